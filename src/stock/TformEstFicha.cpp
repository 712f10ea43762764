/*
 * Runs the stock card report for one product over a date period. The code is typed or picked from
 * the product search. When focus leaves the field, an event filter runs Edit1Exit, which looks the
 * code up and shows the product name. "Imprimir" repeats the lookup in its own query, lists the
 * ledger lines for the period, and binds the product, lines and company data to the kFichaTemplate
 * report.
 */
#include "TformEstFicha.h"

#include "Produtos.h"
#include "TFormLcPro.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "report/Report.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {
const QString kNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");

QDateEdit *datePicker(QWidget *parent, const QString &name, const QString &caption, const QDate &date)
{
    auto *picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    picker->setAccessibleName(caption);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}
} // namespace

TformEstFicha::TformEstFicha(QWidget *parent)
    : ui::Tela(QStringLiteral("Ficha de movimento do produto"), QStringLiteral("Ficha de movimento do produto"), parent,
               {.titulo = QStringLiteral("LabelTitulo"), .enterAsTab = true})
{
    setObjectName(QStringLiteral("FormEstFicha"));
    resize(520, 260);
    QLabel *label1 = nullptr;
    Edit1 = ui::captionedEdit(body(), label1, QStringLiteral("Label1"), QStringLiteral("Produto"), QStringLiteral("Edit1"));
    // Codes are limited to 14 characters.
    Edit1->setMaxLength(14);
    // Watched by eventFilter, so leaving the field runs the lookup in Edit1Exit.
    Edit1->installEventFilter(this);
    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar produto"));
    SpeedButton1->setText(QStringLiteral("..."));
    // Clicking a button with NoFocus does not take focus from Edit1, so the lookup in Edit1Exit
    // does not run on a half-typed code before the search opens.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto *label2 = new QLabel(QStringLiteral("Nome do Produto"), body());
    Label3 = new QLabel(body());
    Label3->setObjectName(QStringLiteral("Label3"));
    ui::showState(Label3, QStringLiteral("Nome do Produto"), QString());
    auto *label4 = new QLabel(QStringLiteral("Periodo "), body());
    const QDate today = QDate::currentDate();
    // The period starts 30 days before today and ends today.
    DateTimePicker1 = datePicker(body(), QStringLiteral("DateTimePicker1"), QStringLiteral("Periodo: início"), today.addDays(-30));
    DateTimePicker2 = datePicker(body(), QStringLiteral("DateTimePicker2"), QStringLiteral("Periodo: fim"), today);
    label4->setBuddy(DateTimePicker1);

    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Imprimir"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    auto *grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(Label3, 1, 1, 1, 2);
    grid->addWidget(label4, 2, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(DateTimePicker1);
    period->addWidget(DateTimePicker2);
    grid->addLayout(period, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(SpeedButton1, &QPushButton::clicked, this, &TformEstFicha::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TformEstFicha::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TformEstFicha::BitBtn2Click);
}

// Runs the lookup when focus leaves Edit1, except when it leaves because the window lost
// activation or a popup opened; a lookup there could raise the not-found message while the
// operator is away. The event always goes on to the base filter and is never consumed.
bool TformEstFicha::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            Edit1Exit();
    }
    return ui::Tela::eventFilter(watched, event);
}

void TformEstFicha::SpeedButton1Click()
{
    try {
        TFormLcPro busca(this);
        busca.exec();
        // The search result goes into Edit1 as returned, possibly empty.
        Edit1->setText(busca.result());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // The name is cleared because it is filled only when Edit1Exit accepts the code. Returning
    // focus to Edit1 makes the next exit run that lookup.
    ui::showState(Label3, QStringLiteral("Nome do Produto"), QString());
    Edit1->setFocus();
}

// Trims the code in place. An empty code moves focus to "Retornar" without a lookup.
void TformEstFicha::Edit1Exit()
{
    Edit1->setText(Edit1->text().trimmed());
    if (Edit1->text().isEmpty()) {
        BitBtn2->setFocus();
        return;
    }
    ds::Query &q = data::dataModule().Pesquisa;
    bool integer = false;
    // Only text that parses as an integer is looked up, e.g. "000012" parses and goes to
    // FindProductByCode as typed. Text such as "12A" is treated as not found without touching the
    // database.
    Edit1->text().toInt(&integer);
    try {
        if (integer)
            data::FindProductByCode(q, Edit1->text());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return;
    }
    // The shared Pesquisa query is closed once its answer has been read, whether or not the
    // product was found.
    if (!integer || q.isEmpty()) {
        q.close();
        ui::showState(Label3, QStringLiteral("Nome do Produto"), QString());
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), kNaoLocalizado, QStringLiteral("1"));
        Edit1->setFocus();
        return;
    }
    ui::showState(Label3, QStringLiteral("Nome do Produto"), q.field(QStringLiteral("NOME")).asString());
    q.close();
}

void TformEstFicha::BitBtn1Click()
{
    // The code is checked again here and does not rely on Edit1Exit or on Label3, since "Imprimir"
    // can be clicked without leaving the field.
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("  Favor informar um codigo! "), QStringLiteral("1"));
        Edit1->setFocus();
        return;
    }
    data::TLogon &dm = data::dataModule();
    // Local queries on dm.Logon, separate from the shared Pesquisa query, because both are bound
    // to the report.
    ds::Query produto(dm.Logon), linhas(dm.Logon);
    bool integer = false;
    codigo.toInt(&integer);
    try {
        if (integer)
            data::FindProductByCode(produto, codigo);
        // Not found uses the same rule as Edit1Exit: a code that does not parse, or no matching
        // row.
        if (!integer || produto.isEmpty()) {
            ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), kNaoLocalizado, QStringLiteral("1"));
            Edit1->setFocus();
            return;
        }
        // The ledger keeps the product's code without leading zeros: "000012" typed is 12 there.
        ListarFichaEstoque(linhas, produto.field(QStringLiteral("CODIGO")).asInteger(), DateTimePicker1->date(),
                           DateTimePicker2->date());
        // Company data is refreshed after the ledger lines, before dm.Empresa is bound as the
        // report header.
        dm.VerEmpresa();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return;
    }
    report::Report report;
    // A template that fails to load shows its loadError message instead of a preview.
    if (!report.load(QString::fromLatin1(kFichaTemplate))) {
        ui::critical(this, report.loadError());
        return;
    }
    report.setData(QStringLiteral("frxDBProduto"), produto);
    report.setData(QStringLiteral("frxDBEstFic"), linhas);
    report.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
    report.preview(this);
}

void TformEstFicha::BitBtn2Click() { reject(); }

} // namespace stock
