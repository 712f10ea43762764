#pragma once

#include "ui/common/Tela.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace registers {

struct DadosEmpresa;

// The company profile: the identification printed on receipts and reports, edited as a
// copy of the EMPRESA row and written back on "Salvar alterações" (or Ctrl+S).
class TFormEmpresa : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError without a data module (data::moduleConnection), or the database's
    // error when the row cannot be read.
    explicit TFormEmpresa(QWidget *parent = nullptr);

    bool alterado() const { return FAlterado; }

    void FormShow() override;
    void EditorChange();
    void btnSalvarClick();
    void btnRecarregarClick();
    void btnFecharClick();
    // Closing by any way (Esc, the header button, the window's own control) asks first.
    void reject() override; // FormCloseQuery

protected:
    void keyPressEvent(QKeyEvent *event) override; // FormKeyDown
    void closeClicked() override { btnFecharClick(); }

private:
    void carregar();
    void atualizarModo();
    bool podeDescartar();
    bool validar();
    bool salvar();
    DadosEmpresa digitados() const;

    bool FAlterado = false;
    bool FCarregando = false;

    QLabel *lblModo;
    QLineEdit *edtEmpresa, *edtEndereco, *edtCidade, *edtUF, *edtCNPJ, *edtIE, *edtTelefone;
    QPushButton *btnSalvar, *btnRecarregar;
};

} // namespace registers
