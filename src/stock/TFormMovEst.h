#pragma once

#include "platform/db/Decimal.h"
#include "ui/common/Tela.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

// Goods coming in (code 1) or going out (code 0), one product at a time, through the
// stock ledger's movements.
class TFormMovEst : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFormMovEst(QWidget *parent = nullptr);

    void FormShow() override;
    void Edit1Enter();        // entering the code box
    void Edit1Exit();         // leaving it: the product is looked up
    void SpeedButton1Click(); // product lookup
    void MaskEdit2Exit();     // leaving the movement code
    void BitBtn1Click();      // Confirme
    void BitBtn2Click();      // Retornar

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Produto
    {
        QString codigo;
        db::Decimal estgeral;
    };
    // What the operator is told when an input is refused; nothing is written then.
    void refuse(const QString &text, QLineEdit *where);

    std::optional<Produto> m_produto; // the product looked up

    QLineEdit *Edit1;     // Produto
    QPushButton *SpeedButton1;
    QLabel *Label3;       // Nome do Produto
    QLabel *Label5;       // Estoque Atual
    QLineEdit *MaskEdit1; // Data
    QLineEdit *Edit2;     // Historico
    QLineEdit *MaskEdit2; // Cod Movimento
    QLabel *Label8;       // legend
    QLineEdit *Edit3;     // Quantidade
    QLineEdit *Edit4;     // Custo
    QLineEdit *Edit5;     // Venda
    QLabel *LabelCusto, *LabelVenda;
    QPushButton *BitBtn1, *BitBtn2;
};

} // namespace stock
