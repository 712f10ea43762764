#pragma once

#include "platform/dataset/Query.h"
#include "ui/common/Tela.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace stock {

// Picks a supplier by part of its name. However it closes, the highlighted supplier's
// CODIGO (empty when none is listed) is left in data::handOverText.
class TFormBuscaFor : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError without a data module.
    explicit TFormBuscaFor(QWidget *parent = nullptr);

    void FormShow() override;
    void Edit1Change();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ds::Query Fornecedores;

    QLabel *Label2;
    QLineEdit *Edit1;
    QTableView *DBGrid1;
};

} // namespace stock
