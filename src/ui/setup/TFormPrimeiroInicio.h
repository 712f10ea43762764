#pragma once

#include "ui/common/Tela.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {

// The first start: the home holds no database and no network settings. The operator
// creates the site there (as the site tool does), makes this computer a terminal of a
// server (the network setup screen), points to another home that holds a site (remembered
// for the next starts), or leaves. Accepted means the program goes on with home().
class TFormPrimeiroInicio : public Tela
{
    Q_OBJECT
public:
    explicit TFormPrimeiroInicio(const QString &home, QWidget *parent = nullptr);

    // True when `home` holds neither the database nor a network settings file.
    static bool needed(const QString &home);

    enum class Escolha { Nenhuma, Criado, Terminal, OutraPasta };
    Escolha escolha() const { return m_escolha; }
    // The home the program goes on with: this one, or the other folder chosen.
    QString home() const { return m_home; }

    // Runs once the home folder exists, before the site is created: the program points the
    // engine at the home's lock folder there. Returns why it failed, empty on success.
    void setBeforeCreate(std::function<QString(const QString &home)> hook) { m_beforeCreate = std::move(hook); }
    // Asks for the other home (tests script it); the default is the folder dialog.
    void setFolderChooser(std::function<QString(QWidget *parent)> chooser) { m_chooseFolder = std::move(chooser); }

    void FormShow() override;
    void btnCriarClick();
    void btnTerminalClick();
    void btnOutraPastaClick();

private:
    void refuse(const QString &text, QLineEdit *field);
    QLineEdit *addField(QWidget *parent, QGridLayout *grid, int row, const QString &caption, const QString &name);
    void setWorking(bool working);

    QString m_home;
    Escolha m_escolha = Escolha::Nenhuma;
    std::function<QString(const QString &)> m_beforeCreate;
    std::function<QString(QWidget *)> m_chooseFolder;

    QLabel *lblAviso;
    QGroupBox *grpCriar;
    QLineEdit *edtEmpresa;
    QLineEdit *edtCidade;
    QLineEdit *edtUF;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtConfirmacao;
    QCheckBox *chkDemonstracao;
    QPushButton *btnCriar;
    QLabel *lblProgresso;
    QProgressBar *pbProgresso;
    QPushButton *btnTerminal;
    QPushButton *btnOutraPasta;
    QPushButton *btnSair;
};

} // namespace ui
