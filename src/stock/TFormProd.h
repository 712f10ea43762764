#pragma once

#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "ui/common/Tela.h"

#include <QSet>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class Cadastro;
}

namespace stock {

// The product register: PRODUTOS edited row by row through its table dataset, with the
// group, unit and supplier chosen from lists. Saving a product without stock lines asks
// for its initial stock.
class TFormProd : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the tables cannot be read.
    explicit TFormProd(QWidget *parent = nullptr);

    ds::Table &table() { return Produtos; }

    void FormShow() override;
    void SpbAdicionarClick(); // Novo
    void BitBtn1Click();      // Salvar
    void SpbExcluirClick();   // Excluir
    void SpeedButton6Click(); // Pesquisar (F2)
    void SpbSairClick();      // Sair

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showCount();
    void loadLists();
    // The typed amounts into the row; false (the operator told why) when one is not a number.
    bool takeAmounts();

    ds::Table Produtos;
    ds::Query m_listas;
    ui::Cadastro *m_cadastro;
    // The "Novo" rows of this screen: the unnamed ones among them are removed on closing.
    QSet<int> m_criados;

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6;
    QComboBox *DBLookupComboBox1, *DBComboBox1, *DBLookupComboBox2;
    QLabel *Label9, *Label10;
    QTableView *DBGrid1;
    QPushButton *SpbAdicionar, *SpbExcluir, *SpbSair, *SpeedButton6, *BitBtn1;
};

} // namespace stock
