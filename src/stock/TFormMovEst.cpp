/*
 * Records stock entries (movement code 1) and exits (code 0) for one product at a time. Leaving
 * the product box looks the code up with the data module's Pesquisa query and keeps the code and
 * the general stock in m_produto. Leaving the movement-code box shows which kind was chosen, and
 * it shows cost and price only for an entry. Confirme checks every input, writes through
 * EntradaEstoque or SaidaEstoque on the Atualiza query and, on success, clears the boxes tied to
 * the product for the next movement. An event filter turns focus changes into the enter and leave
 * handlers.
 */
#include "TFormMovEst.h"

#include "Estoque.h"
#include "TFormEstIni.h"
#include "TFormLcPro.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Valor.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
const QString kLegenda = QStringLiteral("(0) Saida / (1) Entrada");
const QString kNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");

double number(const db::Decimal &d) { return d.toDouble(); }

} // namespace

TFormMovEst::TFormMovEst(QWidget *parent)
    : ui::Tela(QStringLiteral("Movimenta Estoque"), QStringLiteral("Movimenta Estoque"), parent,
               {.titulo = QStringLiteral("LabelTitulo"), .enterAsTab = true})
{
    setObjectName(QStringLiteral("FormMovEst"));
    resize(560, 420);
    auto *grid = new QGridLayout;
    int row = 0;
    // Adds a caption and an edit on the next grid row and returns both, so the callers for Custo
    // and Venda can keep the caption in order to hide it.
    const auto edit = [&](const char *name, const QString &caption) {
        QLabel *label = nullptr;
        QLineEdit *e = ui::captionedEdit(body(), label, QStringLiteral("Label_%1").arg(QString::fromLatin1(name)),
                                         caption, QString::fromLatin1(name));
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
        return std::pair{e, label};
    };
    // Adds a caption and a value label on the next grid row, with the value blank to start with.
    const auto shown = [&](const char *name, const QString &caption) {
        auto *caption_ = new QLabel(caption, body());
        auto *label = new QLabel(body());
        label->setObjectName(QString::fromLatin1(name));
        ui::showState(label, caption, QString());
        grid->addWidget(caption_, row, 0);
        grid->addWidget(label, row, 1);
        ++row;
        return label;
    };
    Edit1 = edit("Edit1", QStringLiteral("Produto")).first;
    Edit1->setMaxLength(14);
    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar produto"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The lookup button sits on row 0, beside the product box. It takes no focus, so clicking it
    // does not trigger the product box's focus-out lookup.
    grid->addWidget(SpeedButton1, 0, 2);
    Label3 = shown("Label3", QStringLiteral("Nome do Produto"));
    Label5 = shown("Label5", QStringLiteral("Estoque Atual"));
    MaskEdit1 = edit("MaskEdit1", QStringLiteral("Data")).first;
    MaskEdit1->setInputMask(QStringLiteral("99/99/99"));
    Edit2 = edit("Edit2", QStringLiteral("Historico")).first;
    ui::limitCharacters(Edit2, kHistoricoEstoqueLength, ui::TextCase::Upper);
    MaskEdit2 = edit("MaskEdit2", QStringLiteral("Cod Movimento")).first;
    // The mask allows a single digit. Only 0 and 1 are accepted later.
    MaskEdit2->setInputMask(QStringLiteral("9"));
    Label8 = new QLabel(body());
    Label8->setObjectName(QStringLiteral("Label8"));
    ui::showState(Label8, QStringLiteral("Movimento"), kLegenda);
    // row - 1 is the movement-code row just added, so the legend sits beside that box.
    grid->addWidget(Label8, row - 1, 2);
    Edit3 = edit("Edit3", QStringLiteral("Quantidade")).first;
    std::tie(Edit4, LabelCusto) = edit("Edit4", QStringLiteral("Custo"));
    std::tie(Edit5, LabelVenda) = edit("Edit5", QStringLiteral("Venda"));
    // Quantity, cost and price take up to 20 characters, and a typed point in them becomes a
    // comma.
    for (QLineEdit *e : {Edit3, Edit4, Edit5}) {
        e->setMaxLength(20);
        pointBecomesComma(e);
    }

    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("&Confirme"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"));
    BitBtn1->setAccessibleName(QStringLiteral("Confirme"));
    BitBtn2->setAccessibleName(QStringLiteral("Retornar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    Edit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormMovEst::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMovEst::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMovEst::BitBtn2Click);
}

void TFormMovEst::FormShow() { Edit1->setFocus(); }

bool TFormMovEst::eventFilter(QObject *watched, QEvent *event)
{
    const auto byOperator = [event] {
        // The cast is valid only for focus events. Each test below checks the event type before it
        // calls this.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        // A message box or the lookup dialog taking the focus is not the operator leaving.
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (watched == Edit1 && event->type() == QEvent::FocusIn && byOperator())
        Edit1Enter();
    else if (watched == Edit1 && event->type() == QEvent::FocusOut && byOperator())
        Edit1Exit();
    else if (watched == MaskEdit2 && event->type() == QEvent::FocusOut && byOperator())
        MaskEdit2Exit();
    // Every event still goes on to the base filter. Nothing is consumed here.
    return ui::Tela::eventFilter(watched, event);
}

void TFormMovEst::Edit1Enter()
{
    // Entering the code box re-enables the movement code, cost and price boxes.
    ui::showState(Label5, QStringLiteral("Estoque Atual"), QStringLiteral("0.0"));
    for (QLineEdit *e : {MaskEdit2, Edit4, Edit5})
        e->setEnabled(true);
}

void TFormMovEst::Edit1Exit()
{
    bool integer = false;
    // An integer code is normalised, so " 007 " becomes "7". A code that is not an integer is kept
    // trimmed and refused below.
    const int n = Edit1->text().trimmed().toInt(&integer);
    Edit1->setText(integer ? QString::number(n) : Edit1->text().trimmed());
    // The history, the date and the movement code stay: consecutive movements share them.
    for (QLineEdit *e : {Edit3, Edit4, Edit5})
        e->clear();
    ui::showState(Label3, QStringLiteral("Nome do Produto"), QString());
    ui::showState(Label5, QStringLiteral("Estoque Atual"), QString());
    // The product is forgotten before the new lookup, so a failed or empty lookup leaves no
    // product for Confirme to use.
    m_produto.reset();
    if (Edit1->text().isEmpty()) {
        // An empty code sends the focus to Retornar instead of reporting an error.
        BitBtn2->setFocus();
        return;
    }
    ds::Query &q = data::dataModule().Pesquisa;
    if (!integer) {
        ui::MostrarMensagem(kAtencao, kNaoLocalizado, QStringLiteral("1"));
        Edit1->setFocus();
        return;
    }
    try {
        data::FindProductByCode(q, Edit1->text());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        Edit1->setFocus();
        return;
    }
    if (q.isEmpty()) {
        // Pesquisa is the data module's shared query, so it is closed both when nothing is found
        // and after the row has been read.
        q.close();
        ui::MostrarMensagem(kAtencao, kNaoLocalizado, QStringLiteral("1"));
        Edit1->setFocus();
        return;
    }
    // The code and the stock are copied out before the query is closed below.
    m_produto = Produto{q.field(QStringLiteral("CODIGO")).asString(), q.field(QStringLiteral("ESTGERAL")).asDecimal()};
    ui::showState(Label3, QStringLiteral("Nome do Produto"), q.field(QStringLiteral("NOME")).asString());
    const auto money = [&q](const char *column) {
        const ds::Field f = q.field(QString::fromLatin1(column));
        return f.isNull() ? QString() : ui::formatNumber(QStringLiteral("0.00"), f.asDecimal().toDouble());
    };
    // Cost and price start from the product's stored values, and a null value leaves the box
    // empty.
    Edit4->setText(money("CUSTO"));
    Edit5->setText(money("VALOR"));
    ui::showState(Label5, QStringLiteral("Estoque Atual"),
                  ui::formatNumber(QStringLiteral("#,##0.###"), number(m_produto->estgeral)));
    q.close();
}

void TFormMovEst::SpeedButton1Click()
{
    try {
        TFormLcPro busca(this);
        busca.exec();
        // The code is read however the lookup closed. It is empty when nothing was listed.
        Edit1->setText(busca.result());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    Edit1->setFocus();
}

void TFormMovEst::MaskEdit2Exit()
{
    const QString code = MaskEdit2->text().trimmed();
    const bool entrada = code == QLatin1String("1");
    // Any other code, including an empty box, keeps the focus in the movement-code box.
    if (!entrada && code != QLatin1String("0")) {
        MaskEdit2->setFocus();
        return;
    }
    ui::showState(Label8, QStringLiteral("Movimento"), entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida"));
    // The cost and price boxes and their captions are visible only for an entry.
    for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(LabelCusto),
                       static_cast<QWidget *>(LabelVenda)})
        w->setVisible(entrada);
}

void TFormMovEst::refuse(const QString &text, QLineEdit *where)
{
    ui::MostrarMensagem(kAtencao, text, QStringLiteral("1"));
    where->setFocus();
}

void TFormMovEst::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    // The product is looked up again when none is held or the typed code differs from the one
    // looked up. For example, typing 12 after 7 was looked up, without leaving the box, re-runs
    // the lookup for 12.
    if (!m_produto || m_produto->codigo != Edit1->text().trimmed()) {
        // A code typed but not looked up (or not found): no stock to move from.
        Edit1Exit();
        if (!m_produto)
            return;
    }
    const QString code = MaskEdit2->text().trimmed();
    const bool entrada = code == QLatin1String("1");
    if (!entrada && code != QLatin1String("0"))
        return refuse(QStringLiteral("Informe o código do movimento: 0 para Saida ou 1 para Entrada."), MaskEdit2);

    const std::optional<db::Decimal> quantidade = db::Decimal::parse(Edit3->text());
    if (!quantidade)
        return refuse(QStringLiteral("A quantidade informada não é um número."), Edit3);
    // Decimal() is zero, so zero and negative quantities are refused.
    if (!(db::Decimal() < *quantidade))
        return refuse(QStringLiteral("A quantidade deve ser maior que zero."), Edit3);
    try {
        // A quantity that kEscalaEstoque decimals cannot hold changes when rescaled and is
        // refused. A rescale that throws means the value is too large.
        if (!(quantidade->rescaled(kEscalaEstoque) == *quantidade))
            return refuse(QStringLiteral("A quantidade pode ter no máximo %1 casas decimais.").arg(kEscalaEstoque), Edit3);
    } catch (const db::DbError &) {
        return refuse(QStringLiteral("A quantidade informada é grande demais."), Edit3);
    }

    // A cost or price that is not a number would be stored as the product's price.
    const auto amount = [this](QLineEdit *e, const QString &caption, bool required) -> std::optional<db::Decimal> {
        // An empty box gives zero when the amount is optional. When it is required, it gives
        // "informe o valor". Text that does not parse shows the parser's own error.
        const QString typed = e->text().trimmed();
        if (typed.isEmpty() && !required)
            return db::Decimal();
        const ui::ParsedAmount a = ui::parseAmount(typed);
        if (typed.isEmpty() || !a.ok()) {
            refuse(caption + QStringLiteral(": ")
                       + (typed.isEmpty() ? QStringLiteral("informe o valor.") : a.error),
                   e);
            return std::nullopt;
        }
        return a.value;
    };
    // For an exit the cost stays zero. An entry must have a cost.
    std::optional<db::Decimal> custo = db::Decimal();
    if (entrada && !(custo = amount(Edit4, QStringLiteral("Custo"), true)))
        return;
    // The price is required only for an entry. An exit with an empty price passes zero.
    const std::optional<db::Decimal> preco = amount(Edit5, QStringLiteral("Venda"), entrada);
    if (!preco)
        return;

    QDate data;
    try {
        data = ui::textToDate(MaskEdit1->text());
    } catch (const ui::ConversionError &) {
        // A date that cannot be converted becomes today, and today is written back into the box so
        // the operator sees what was stored.
        data = QDate::currentDate();
        MaskEdit1->setText(ui::dateToText(data));
    }
    // A blank history is stored as "->". Otherwise the text is stored as typed, untrimmed.
    const QString historico = Edit2->text().trimmed().isEmpty() ? QStringLiteral("->") : Edit2->text();

    try {
        ds::Query &q = data::dataModule().Atualiza;
        if (entrada)
            EntradaEstoque(q, m_produto->codigo, *quantidade, *custo, *preco, data, historico);
        else
            SaidaEstoque(q, m_produto->codigo, *quantidade, *preco, data, historico);
    } catch (const db::DbError &e) {
        // Nothing was written: what was typed stays to be corrected.
        ui::reportFailure(this, QStringLiteral("O movimento não foi gravado."), e);
        return;
    }
    // Only the product, the quantity, the cost and the price are cleared. The date, the history
    // and the movement code carry over to the next movement.
    for (QLineEdit *e : {Edit1, Edit3, Edit4, Edit5})
        e->clear();
    m_produto.reset();
    ui::showState(Label3, QStringLiteral("Nome do Produto"), QString());
    ui::showState(Label5, QStringLiteral("Estoque Atual"), QString());
    Edit1->setFocus();
}

void TFormMovEst::BitBtn2Click() { reject(); }

void TFormMovEst::done(int result)
{
    // Closes the data module's queries when the dialog closes.
    data::dataModule().FecharConsultas();
    ui::Tela::done(result);
}

} // namespace stock
