#pragma once

#include "Checkout.h"
#include "ui/common/Tela.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace stays {

// The account closing ("Fechamento de conta"): the payment method, then the closing
// itself. When the account changed on another terminal since it was shown, the new total
// is shown here and nothing is written until the operator confirms again.
class TFormFecharConta : public ui::Tela
{
    Q_OBJECT
public:
    TFormFecharConta(const Conta &conta, QWidget *parent = nullptr);

    void FormShow() override;
    void BitBtn3Click(); // Confirmar fechamento
    void BitBtn1Click(); // Voltar

    bool fechada() const { return m_fechada; }

private:
    void showTotal();

    Conta m_conta;
    QList<FormaPagamento> m_formas;
    bool m_fechada = false;

    QLabel *Label2;          // bill "0000"
    QLabel *Label7, *Label8; // room code and name
    QLabel *Label9;          // time span
    QLabel *Label4;          // grand total
    QLabel *LabelPagar;      // what is left to pay after the payments on account
    QComboBox *ComboBox1;    // payment methods
    QPushButton *BitBtn3, *BitBtn1;
};

} // namespace stays
