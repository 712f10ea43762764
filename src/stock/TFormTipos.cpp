/*
 * Runs the product groups register over TIPOS. The fields and grid are bound to the Tipos dataset
 * through ui::Cadastro, as in the product screen. Unlike products, "Novo" only inserts an unposted
 * row carrying a generator ID; "Salvar" writes it through the binder, and done cancels whatever
 * was not saved. "Excluir" asks for confirmation and removes the current row straight from the
 * table.
 */
#include "TFormTipos.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "ui/common/Cadastro.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

TFormTipos::TFormTipos(QWidget *parent)
    : ui::Tela(QStringLiteral("Grupos de produtos"), QStringLiteral("Grupos de Produtos"), parent,
               {.fechar = QStringLiteral("SpeedButton5"), .enterAsTab = true}),
      Tipos(data::moduleConnection(), QStringLiteral("TIPOS"))
{
    setObjectName(QStringLiteral("FormTipos"));
    resize(560, 460);
    m_cadastro = new ui::Cadastro(Tipos, this, QStringLiteral("o grupo"));

    QLabel *label1 = nullptr, *label2 = nullptr;
    // Read only, because the ID comes from the generator in SpeedButton1Click.
    DBEdit1 = ui::captionedEdit(body(), label1, QStringLiteral("Label2"), QStringLiteral("Codigo"), QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(100);
    DBEdit2 = ui::captionedEdit(body(), label2, QStringLiteral("Label3"), QStringLiteral("Descrição"),
                                QStringLiteral("DBEdit2"));
    // Group names are limited to 20 characters and forced to upper case.
    ui::limitCharacters(DBEdit2, 20, ui::TextCase::Upper);
    // The ID is shown as plain text, without the zero padding of the product code.
    m_cadastro->bindShown(DBEdit1, QStringLiteral("ID"), [](const QVariant &v) { return v.toString(); });
    m_cadastro->bindEdit(DBEdit2, QStringLiteral("NOME"));

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Grupos de Produtos"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto *model = new ds::DatasetModel(&Tipos, this);
    // The ID column appears under the heading "CODIGO".
    model->setColumns({{QStringLiteral("ID"), QStringLiteral("CODIGO"), {}, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÂO")}});
    DBGrid1->setModel(model);
    m_cadastro->bindGrid(DBGrid1);
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    m_cadastro->bindNavigator(nav);

    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("Novo"));
    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Excluir"));
    SpeedButton4 = ui::namedButton(body(), QStringLiteral("SpeedButton4"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));

    auto *fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    fields->addWidget(label2, 1, 0);
    fields->addWidget(DBEdit2, 1, 1);
    fields->addWidget(BitBtn1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(nav.widget);
    buttons->addStretch();
    buttons->addWidget(SpeedButton4);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormTipos::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormTipos::SpeedButton2Click);
    // The "Voltar" button (SpeedButton4) runs SpeedButton3Click, which closes the dialog.
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormTipos::SpeedButton3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTipos::BitBtn1Click);

    // Opens on the first group so the fields are filled from the start.
    Tipos.open();
    Tipos.first();
    m_cadastro->showCurrent();
}

void TFormTipos::SpeedButton1Click()
{
    // Any pending edit is dropped before a new row is inserted.
    m_cadastro->discard();
    try {
        // The generator value is set as ID, but the row is not posted; it reaches the database
        // only through "Salvar".
        const int id = static_cast<int>(data::NextGeneratorValue(data::dataModule().Pesquisa, QStringLiteral("TIPOS")));
        Tipos.insert();
        Tipos.setValue(QStringLiteral("ID"), id);
    } catch (const db::DbError &e) {
        // On a generator or insert error, the half-started insert is cancelled.
        Tipos.cancel();
        ui::critical(this, e.operatorMessage());
    }
    m_cadastro->showCurrent();
    DBEdit2->setFocus();
}

void TFormTipos::SpeedButton2Click()
{
    // After discarding, a row with a null ID or no current row returns without asking.
    m_cadastro->discard();
    if (Tipos.currentRow() < 0 || Tipos.field(QStringLiteral("ID")).isNull())
        return;
    if (ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Esse Registro  ?"),
                            QStringLiteral("2"))
        != QLatin1String("S"))
        return;
    try {
        // Products of the group keep their CLASSE; the stock position lists them without a group.
        Tipos.remove();
    } catch (const db::DbError &e) {
        // After success or failure, showCurrent shows whatever row the table now has.
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir o grupo."), e);
    }
    m_cadastro->showCurrent();
}

void TFormTipos::SpeedButton3Click() { reject(); }

// Validation, the write and any error message are left to the binder; its result is not used here.
void TFormTipos::BitBtn1Click() { m_cadastro->save(); }

void TFormTipos::done(int result)
{
    // What was not saved is discarded.
    Tipos.cancel();
    ui::Tela::done(result);
}

} // namespace stock
