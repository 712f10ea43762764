#pragma once

#include "platform/dataset/Table.h"
#include "ui/common/Tela.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class Cadastro;
}

namespace stock {

// The product groups register: TIPOS edited row by row through its table dataset.
class TFormTipos : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the table cannot be read.
    explicit TFormTipos(QWidget *parent = nullptr);

    ds::Table &table() { return Tipos; }

    void SpeedButton1Click(); // Novo
    void SpeedButton2Click(); // Excluir
    void SpeedButton3Click(); // Voltar
    void BitBtn1Click();      // Salvar

    void done(int result) override;

private:
    ds::Table Tipos;
    ui::Cadastro *m_cadastro;

    QLineEdit *DBEdit1, *DBEdit2;
    QTableView *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton4, *BitBtn1;
};

} // namespace stock
