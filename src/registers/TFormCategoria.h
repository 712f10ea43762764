#pragma once

#include "platform/dataset/Table.h"
#include "ui/common/FormParts.h"
#include "ui/common/Tela.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace registers {

// The category register: CATEGORIA edited row by row, with the prices of the first and
// of each further night.
class TFormCategoria : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the table cannot be read.
    explicit TFormCategoria(QWidget *parent = nullptr);

    using NavButton = ui::NavButton;

    ds::Table &table() { return TabCategoria; }

    void FormShow() override;
    void BitBtn1Click();      // Salvar
    void SpeedButton2Click(); // Novo
    void SpeedButton5Click(); // Excluir
    void SpeedButton6Click(); // Voltar
    void SpeedButton3Click(); // close button of the title bar
    void DBNavigator1Click(NavButton button);
    // The price keys, on both price fields: true when the key is to be discarded.
    bool DBEdit2KeyPress(QLineEdit *field, const QKeyEvent &key) const;

    void done(int result) override; // FormClose

protected:
    void closeClicked() override { SpeedButton3Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent();
    bool hasUnsavedEdits() const;
    bool saveCurrent(); // false (the operator told why) when it could not
    void moveTo(int row);

    ds::Table TabCategoria;

    QLineEdit *DBEdit1; // ID
    QLineEdit *DBEdit2; // NOME
    QLineEdit *DBEdit3; // VALOR
    QLineEdit *DBEdit4; // ADCIONAL
    QPushButton *BitBtn1, *SpeedButton2, *SpeedButton5, *SpeedButton6;
    QWidget *DBNavigator1;
    QToolButton *nbFirst, *nbPrior, *nbNext, *nbLast;
    QTableView *DBGrid1;
};

} // namespace registers
