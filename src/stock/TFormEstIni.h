#pragma once

#include "ui/common/Tela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

// In a quantity box a typed point becomes the decimal comma.
void pointBecomesComma(QLineEdit *edit);

// The initial stock of a product that has no stock lines yet. Closing it, by any means,
// records the quantity shown (not a number: 0) as the product's stock.
class TFormEstIni : public ui::Tela
{
    Q_OBJECT
public:
    TFormEstIni(const QString &codigo, const QString &nome, QWidget *parent = nullptr);

    void BitBtn1Click(); // Confirmar
    void done(int result) override;

private:
    QString m_codigo;
    bool m_recorded = false;

    QLabel *Label2, *Label3, *Label4;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
};

} // namespace stock
