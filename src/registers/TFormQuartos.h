#pragma once

#include "platform/dataset/Query.h"
#include "ui/common/FormParts.h"
#include "ui/common/Tela.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

namespace registers {

// The room register: the entry fields are a working copy of one room, written back by
// "Salvar"; the code (four digits) is the register's key. The room list is read-only.
class TFormQuartos : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the rooms or categories cannot be read.
    explicit TFormQuartos(QWidget *parent = nullptr);

    using NavButton = ui::NavButton;

    ds::Query &rooms() { return TabQuartos; }
    int cat() const { return Cat; }

    void FormShow() override;
    void MaskEdit1Exit();
    void BitBtn1Click();      // Salvar
    void SpeedButton2Click(); // Novo
    void SpeedButton5Click(); // Excluir
    void DBNavigator1Click(NavButton button);
    void SpeedButton8Click(); // Pesquisar
    void SpeedButton6Click(); // Voltar
    void SpeedButton3Click(); // close button of the title bar
    void DBGrid1CellClick(int row);
    void Edit1Change();
    void DBGrid2DblClick(int row);
    void SpeedButton4Click(); // close of the search panel
    void Timer1Timer();
    void BuscaClick();        // the current room into the entry fields

    void done(int result) override; // FormClose

protected:
    void closeClicked() override { SpeedButton3Click(); }

private:
    void setCat(int id);
    void showRoomState(int state);
    // Reads the list again and stands on the room with this id (the first when gone).
    void reload(int id);

    ds::Query TabQuartos;
    ds::Query TabCategoria;
    ds::Query QueryPesquisa;
    int Cat = 0; // the category chosen in the drop-down
    bool m_inCodeRule = false;

    QLineEdit *MaskEdit1; // Codigo
    QLineEdit *Edit2;     // Descrição
    QComboBox *DBLookupComboBox1;
    QCheckBox *CheckBox1; // Em Manutenção
    QPushButton *BitBtn1, *SpeedButton2, *SpeedButton5, *SpeedButton8, *SpeedButton6;
    QWidget *DBNavigator1;
    QToolButton *nbFirst, *nbPrior, *nbNext, *nbLast;
    QTableView *DBGrid1;
    QFrame *Panel3;
    QLabel *Label5;
    QLineEdit *Edit1;
    QPushButton *SpeedButton4;
    QTableView *DBGrid2;
    QTimer *Timer1;
};

} // namespace registers
