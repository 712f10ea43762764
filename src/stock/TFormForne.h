#pragma once

#include "platform/dataset/Table.h"
#include "ui/common/Tela.h"

#include <QMap>

class QLineEdit;
class QPushButton;

namespace ui {
class Cadastro;
}

namespace stock {

// The supplier register: FORNECEDOR edited row by row through its table dataset.
class TFormForne : public ui::Tela
{
    Q_OBJECT
public:
    // Throws DbError when the table cannot be read.
    explicit TFormForne(QWidget *parent = nullptr);

    ds::Table &table() { return Fornecedor; }
    // The box of a column ("NOME", "EMAIL", ...).
    QLineEdit *edit(const QString &column) const { return m_edits.value(column); }

    void SpeedButton1Click(); // Novo
    void SpeedButton2Click(); // Pesquisar
    void SpeedButton3Click(); // Excluir
    void SpeedButton4Click(); // Voltar
    void BitBtn1Click();      // Salvar

    void done(int result) override;

private:
    ds::Table Fornecedor;
    ui::Cadastro *m_cadastro;
    QMap<QString, QLineEdit *> m_edits;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *BitBtn1;
};

} // namespace stock
