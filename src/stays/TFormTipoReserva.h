#pragma once

#include "platform/dataset/Table.h"
#include "ui/common/FormParts.h"
#include "ui/common/Tela.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace stays {

// The agreements register: TIPORESERVA edited row by row, with a search by name.
class TFormTipoReserva : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the table cannot be read.
    explicit TFormTipoReserva(QWidget *parent = nullptr);

    using NavButton = ui::NavButton;

    ds::Table &table() { return TabTipoReserva; }
    ds::Query &searchResults() { return QueryPesquisa; }

    void FormShow() override;
    void BitBtn1Click();      // Salvar
    void SpeedButton2Click(); // Novo
    void SpeedButton5Click(); // Excluir
    void SpeedButton6Click(); // Voltar
    void SpeedButton8Click(); // Pesquisar
    void SpeedButton4Click(); // close button of the search panel
    void SpeedButton3Click(); // close button of the title bar
    void Edit1Change();
    void DBGrid2DblClick(int row);
    void DBNavigator1Click(NavButton button);

    void done(int result) override; // FormClose

protected:
    void closeClicked() override { SpeedButton3Click(); }

private:
    void showCurrent();
    bool hasUnsavedEdits() const;
    bool saveCurrent(); // false (the operator told why) when it could not
    void moveTo(int row);

    ds::Table TabTipoReserva;
    ds::Query QueryPesquisa;

    QLineEdit *DBEdit1; // ID
    QLineEdit *DBEdit2; // NOME
    QLineEdit *DBEdit3; // CONTATO
    QLineEdit *DBEdit4; // FONE
    QPlainTextEdit *DBMemo1; // OBS
    QPushButton *BitBtn1, *SpeedButton2, *SpeedButton5, *SpeedButton6, *SpeedButton8;
    QWidget *DBNavigator1;
    QToolButton *nbFirst, *nbPrior, *nbNext, *nbLast;
    QTableView *DBGrid1;
    QFrame *Panel10;
    QLabel *Label15;
    QLineEdit *Edit1;
    QTableView *DBGrid2;
    QPushButton *SpeedButton4;
};

} // namespace stays
