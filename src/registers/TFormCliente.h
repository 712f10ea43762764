#pragma once

#include "platform/dataset/Table.h"
#include "ui/common/FormParts.h"
#include "ui/common/Tela.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;

namespace registers {

// The guest register: CLIENTES edited row by row, with the CPF as its key (typing a
// known CPF shows that guest). On closing, data::handOverText holds the shown guest's
// id (empty when none), which the reservation form reads.
class TFormCliente : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the table cannot be read.
    explicit TFormCliente(QWidget *parent = nullptr);

    using NavButton = ui::NavButton;

    ds::Table &table() { return TabCliente; }

    void FormShow() override;
    void SpeedButton1Click(); // Novo
    void SpeedButton2Click(); // Pesquisa
    void SpeedButton3Click(); // Excluir
    void SpeedButton4Click(); // Voltar
    void SpeedButton5Click(); // close button of the title bar
    void SpeedButton7Click(); // close of the search panel
    void DBNavigator1Click(NavButton button);
    void BitBtn1Click();      // Salvar
    void DBEdit18Exit();      // the CPF rule
    void Edit1Change();
    void DBGrid2DblClick(int row);

    void done(int result) override; // FormClose

protected:
    void closeClicked() override { SpeedButton5Click(); }

private:
    struct Bound
    {
        QString column;
        QLineEdit *edit;
    };

    QLineEdit *addEdit(QWidget *parent, const QString &name, const QString &caption, const QString &column,
                       int width, ui::TextCase textCase);
    void showCurrent();
    bool hasUnsavedEdits() const;
    // Writes a pending edit; false (the operator told why) when it could not.
    bool saveCurrent();
    void moveTo(int row);
    bool showGuest(int id);
    bool newGuest(); // false (the operator told why) when it could not be written

    ds::Table TabCliente;
    ds::Query QueryPesquisa;
    QList<Bound> m_bound;
    bool m_inCpfRule = false;

    QLineEdit *DBEdit1;  // ID
    QLineEdit *DBEdit2;  // NOME
    QLineEdit *DBEdit18; // CNPJ (CPF)
    QSpinBox *DBSpinEdit1;
    QDateEdit *DBDateEdit1;
    QComboBox *DBComboBox1;
    QWidget *DBNavigator1;
    QToolButton *nbFirst, *nbPrior, *nbNext, *nbLast;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *BitBtn1;
    QFrame *Panel10;
    QFrame *Panel11;
    QLabel *Label20;
    QLineEdit *Edit1;
    QPushButton *SpeedButton7;
    QTableView *DBGrid2;
};

} // namespace registers
