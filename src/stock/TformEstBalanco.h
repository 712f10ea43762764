#pragma once

#include "ui/common/Tela.h"

class QPushButton;
class QRadioButton;

namespace stock {

inline constexpr const char *kBalancoTemplate = "BalancoEstoque.fr3";

// The stock position report: every product (or those with stock) by group, valued at
// the sale price and at the average cost, always shown in the preview.
class TformEstBalanco : public ui::Tela
{
    Q_OBJECT
public:
    explicit TformEstBalanco(QWidget *parent = nullptr);

    void BitBtn1Click(); // Imprimir relatorio
    void BitBtn2Click(); // Voltar

private:
    QRadioButton *RadioSomente, *RadioTodos;
    QPushButton *BitBtn1, *BitBtn2;
};

} // namespace stock
