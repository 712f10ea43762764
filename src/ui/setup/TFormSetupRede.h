#pragma once

#include "ui/common/Tela.h"


class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

// Network setup: this computer as the server computer or as a terminal with the
// server's IPv4 address. A successful save ends the program so the next start
// uses the new setting.
class TFormSetupRede : public Tela
{
    Q_OBJECT
public:
    explicit TFormSetupRede(const QString &home, QWidget *parent = nullptr);

    enum Mode { Terminal = 0, Servidor = 1 };
    Mode mode() const;
    QString terminalIP() const { return FTerminalIP; }

    void FormShow() override;
    void btnSaveClick();

    // Opens on "Terminal" whatever the file says (the first start, for a terminal).
    void chooseTerminal();
    // What the operator is told after a save; by default that the program ends to apply it.
    void setSavedText(const QString &text) { m_savedText = text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrentSetting();
    void applyMode(bool fromClick);
    bool validateInput(QString &address, bool &server);
    void refuse(const QString &text, bool selectAll);

    QString m_home;
    QString FTerminalIP;
    QString m_savedText;

    QLabel *lblDescription;
    QGroupBox *rgComputerType;
    QButtonGroup *m_choice;
    QRadioButton *rbTerminal;
    QRadioButton *rbServidor;
    QLabel *lblServerIP;
    QLineEdit *edtServerIP;
    QLabel *lblIPHint;
    QFrame *pnlModeInfo;
    QLabel *lblModeInfoTitle;
    QLabel *lblModeInfo;
    QPushButton *btnSave;
    QPushButton *btnCancel;
};

} // namespace ui
