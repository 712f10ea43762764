#pragma once

#include "ui/common/Tela.h"

#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace ui {

// The appearance screen: one colour (ten swatches or any other) and a ribbon accent,
// shown in a live preview, stored in the company row and put into effect at once by
// "Aplicar e salvar". Closing with unsaved changes asks first.
class TFormConfCor : public Tela
{
    Q_OBJECT
public:
    // Throws DbError without the program's connection.
    explicit TFormConfCor(QWidget *parent = nullptr);

    struct Tema
    {
        const char *nome;
        int cor;
    };
    static const Tema kTemas[10];
    static int corDoTema(int tag); // any other tag gives the default colour
    // "$00946900  •  RGB(0, 105, 148)"
    static QString textoDaCor(int cor);

    int corSelecionada() const { return FCorSelecionada; }
    bool alterado() const { return FAlterado; }

    void FormShow() override;
    void TemaClick(int tag);
    void btnCorPersonalizadaClick();
    void cbMenuChange();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnFecharClick();
    bool FormCloseQuery(); // true when the window may close
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override; // FormKeyDown
    void closeClicked() override { btnFecharClick(); }

private:
    void selecionarCor(int cor);
    void pintarPreview();

    db::Connection &m_connection;
    int FCorSelecionada;
    bool FAlterado = false;

    QFrame *pnlPaleta, *pnlEspaco, *pnlVisualizacao;
    QFrame *pnlPreviewHeader, *pnlPreviewBody, *pnlPreviewCard, *pnlPreviewButton;
    QList<QPushButton *> m_swatches;
    QList<QLabel *> m_titulos, m_dicas;
    QPushButton *btnCorPersonalizada, *btnSalvar, *btnCancelar;
    QComboBox *cbMenu;
    QLabel *lblCorValor;
};

} // namespace ui
