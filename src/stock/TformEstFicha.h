#pragma once

#include "ui/common/Tela.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

inline constexpr const char *kFichaTemplate = "FichaEstoque.fr3";

// The stock card of one product: its ledger lines of a period with their totals and the
// current stock, always shown in the preview.
class TformEstFicha : public ui::Tela
{
    Q_OBJECT
public:
    explicit TformEstFicha(QWidget *parent = nullptr);

    void SpeedButton1Click(); // product lookup
    void Edit1Exit();
    void BitBtn1Click(); // Imprimir
    void BitBtn2Click(); // Retornar

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *Edit1;
    QPushButton *SpeedButton1;
    QLabel *Label3;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QPushButton *BitBtn1, *BitBtn2;
};

} // namespace stock
