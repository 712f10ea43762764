#pragma once

#include "ui/common/Tela.h"
#include "platform/dataset/Query.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace ds {
class DatasetModel;
}

namespace stock {

// Picks a product by part of its name. The caller shows it modally and, once it has
// closed, reads the highlighted product's code from Label1 (empty when none was listed).
class TFormLcPro : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError without a data module.
    explicit TFormLcPro(QWidget *parent = nullptr);

    // The code the dialog hands back: Label1's text.
    QString result() const;

    void FormShow() override;
    void Edit1Change();
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(const QString &text);
    void showCurrentCode();

    // Two result sets: a search that fails leaves the one on screen as it was.
    ds::Query m_rows[2];
    ds::DatasetModel *m_models[2];
    int m_shown = 0;

    QLabel *Label2;
    QLineEdit *Edit1;
    QTableView *DBGrid1;
    QLabel *Label1;
};

} // namespace stock
