/*
 * Runs the stock position report dialog. The radio choice is between products with stock only, the
 * default, and all products. Printing fills a local query through ListarBalancoEstoque and
 * refreshes the company data. It then loads the kBalancoTemplate template, binds both datasets
 * under the names the template uses, and shows the preview.
 */
#include "TformEstBalanco.h"

#include "Produtos.h"

#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "report/Report.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stock {

TformEstBalanco::TformEstBalanco(QWidget *parent)
    : ui::Tela(QStringLiteral("Posicao atual do estoque"), QStringLiteral("Posicao atual do estoque"), parent)
{
    setObjectName(QStringLiteral("FormEstBalanco"));
    resize(420, 240);
    auto *RadioGroup1 = new QGroupBox(QStringLiteral("Filtro do estoque"), body());
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(RadioGroup1->title());
    RadioSomente = new QRadioButton(QStringLiteral("Somente com estoque"), RadioGroup1);
    RadioSomente->setObjectName(QStringLiteral("RadioSomente"));
    RadioSomente->setAccessibleName(RadioSomente->text());
    // "Somente com estoque" is the default filter.
    RadioSomente->setChecked(true);
    RadioTodos = new QRadioButton(QStringLiteral("Todos os produtos"), RadioGroup1);
    RadioTodos->setObjectName(QStringLiteral("RadioTodos"));
    RadioTodos->setAccessibleName(RadioTodos->text());
    auto *choices = new QVBoxLayout(RadioGroup1);
    choices->addWidget(RadioSomente);
    choices->addWidget(RadioTodos);

    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Imprimir relatorio"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Voltar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(RadioGroup1);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TformEstBalanco::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TformEstBalanco::BitBtn2Click);
}

// The data is read before the template is loaded, so a database error stops the print before any
// report is built. A template that fails to load shows its loadError message instead of a preview.
void TformEstBalanco::BitBtn1Click()
{
    data::TLogon &dm = data::dataModule();
    ds::Query rows(dm.Logon);
    try {
        // true keeps only the products with stock; false lists them all.
        ListarBalancoEstoque(rows, RadioSomente->isChecked());
        dm.VerEmpresa();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return;
    }
    report::Report report;
    if (!report.load(QString::fromLatin1(kBalancoTemplate))) {
        ui::critical(this, report.loadError());
        return;
    }
    // The dataset names must match the ones used inside the template.
    report.setData(QStringLiteral("frxDBRelatorio"), rows);
    report.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
    report.preview(this);
}

void TformEstBalanco::BitBtn2Click() { reject(); }

} // namespace stock
