/*
 * Dialog that shows whether the cash session is open and opens or closes it. FormShow reads the
 * company row and passes the session number, date and opening value to showState. showState
 * remembers that number and switches between two modes: a closed cash shows the amount box and the
 * button to open, and an open one shows its opening value and the button to close. BitBtn3Click
 * reads the mode from the button's caption and acts only on the session the operator saw. When
 * another terminal changed the state in the meantime, it shows the message and reloads. Keystrokes
 * in the amount box pass through eventFilter, which asks Edit1KeyPress about the text that would
 * result.
 */
#include "TFormCaixa.h"
#include "ui/common/FormParts.h"

#include "Caixa.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/Decimal.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Valor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {
// The button's caption doubles as the mode: BitBtn3Click compares it with kFechar to decide
// whether to close or open.
const QString kFechar = QStringLiteral("Fechar o Caixa ?");
const QString kAbrir = QStringLiteral("Abrir um Caixa ?");

QLabel *newLabel(const QString &name, const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}
} // namespace

TFormCaixa::TFormCaixa(QWidget *parent)
    : ui::Tela(QStringLiteral("Movimento de caixa"), QStringLiteral("Abertura e Fechamento de Caixa"), parent)
{
    setObjectName(QStringLiteral("FormCaixa"));
    setMinimumWidth(420);

    Label2 = newLabel(QStringLiteral("Label2"), QStringLiteral("Estado do caixa"), body());
    Label3 = newLabel(QStringLiteral("Label3"), QStringLiteral("Numero do movimento"), body());
    Label4 = newLabel(QStringLiteral("Label4"), QStringLiteral("Data do movimento"), body());
    Label5 = newLabel(QStringLiteral("Label5"), QStringLiteral("Abertura com R$"), body());
    // Labels 6 to 9 are filled by showState, and the bold marks them as values rather than
    // captions.
    Label6 = newLabel(QStringLiteral("Label6"), {}, body(), true);
    Label7 = newLabel(QStringLiteral("Label7"), {}, body(), true);
    Label8 = newLabel(QStringLiteral("Label8"), {}, body(), true);
    Label9 = newLabel(QStringLiteral("Label9"), {}, body(), true);

    Edit1 = new QLineEdit(body());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label5->text());
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->installEventFilter(this);
    Label5->setBuddy(Edit1);

    BitBtn3 = ui::namedButton(body(), QStringLiteral("BitBtn3"), QStringLiteral("Confirmar"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Voltar"));
    // No default button: a stray Enter must neither open nor close the cash.
    BitBtn3->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCaixa::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCaixa::BitBtn2Click);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label6, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Label7, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(Label8, 2, 1);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(Label9, 3, 1);
    // Label9 and Edit1 share one cell. showState makes exactly one of them visible: the opening
    // value when open, the amount box when closed.
    grid->addWidget(Edit1, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TFormCaixa::showState(int caixa, const QString &data, const QString &valor)
{
    m_shownCash = caixa;
    // Session number 0 means the cash is closed; any other number is the open session.
    const bool open = caixa != 0;
    Label6->setText(open ? QStringLiteral("CAIXA ABERTO") : QStringLiteral("CAIXA FECHADO"));
    Label7->setText(QString::number(caixa));
    Label8->setText(data);
    Label9->setText(valor);
    Label9->setVisible(open);
    Edit1->setVisible(!open);
    // The caption set here is what the next click reads as the mode.
    BitBtn3->setText(open ? kFechar : kAbrir);
    BitBtn3->setAccessibleName(BitBtn3->text());
    // This re-enables the button after FormShow disabled it on a failed read.
    BitBtn3->setEnabled(true);
}

void TFormCaixa::FormShow()
{
    Edit1->setText(QStringLiteral("0"));
    try {
        data::TLogon &dm = data::dataModule();
        dm.VerEmpresa();
        // An empty company row counts as a closed cash, session 0, with no date.
        const int caixa = dm.Empresa.isEmpty() ? 0 : dm.Empresa.field(QStringLiteral("CAIXA")).asInteger();
        const QDate data = dm.Empresa.isEmpty() ? QDate() : dm.Empresa.field(QStringLiteral("DATA")).asDate();
        const QString dataText = data.isValid() ? ui::dateToText(data) : QString();
        const QString valor = caixa != 0
                                  ? ui::formatNumber(QStringLiteral("0.00"), dm.Empresa.field(QStringLiteral("VALOR")).asFloat())
                                  : QString();
        showState(caixa, dataText, valor);
        if (Edit1->isVisible())
            Edit1->setFocus();
        // The default "0" is selected so the first digit typed replaces it.
        Edit1->selectAll();
    } catch (const db::DbError &e) {
        // Without the state nothing may be opened or closed.
        m_shownCash = -1;
        BitBtn3->setEnabled(false);
        ui::critical(this, e.operatorMessage());
    }
}

// Example: with text "12" the comma is accepted, but with "12,5" a second comma is refused. The
// check below 128 refuses digits from other scripts. text is the box's text with any selection
// already removed.
bool TFormCaixa::Edit1KeyPress(const QString &text, QChar key)
{
    if (key.isDigit() && key.unicode() < 128)
        return true;
    if (key == u'\b' || key == u'\r' || key == u'\n')
        return true;
    return key == u',' && !text.contains(u',');
}

bool TFormCaixa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Only typed characters are filtered: Tab, Delete, Escape, arrows and shortcuts
        // stay the edit's and the window's own.
        if (typed.size() == 1 && typed.at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The selection is removed first, because a typed key replaces it. Example: in "1,50"
            // with ",50" selected, a comma is allowed, since what remains, "1", has none.
            QString rest = Edit1->text();
            if (Edit1->hasSelectedText())
                rest.remove(Edit1->selectionStart(), Edit1->selectedText().size());
            // Returning true consumes the event, so a refused character never reaches the box.
            if (!Edit1KeyPress(rest, typed.at(0)))
                return true;
        }
    }
    return ui::Tela::eventFilter(watched, event);
}

void TFormCaixa::BitBtn3Click()
{
    const bool closing = BitBtn3->text() == kFechar;
    // The amount is parsed in both modes but is checked only when opening; closing ignores it.
    const ui::ParsedAmount amount = ui::parseAmount(Edit1->text());
    if (!closing && !amount.ok()) {
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), amount.error, QStringLiteral("1"));
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    try {
        data::TLogon &dm = data::dataModule();
        // Act only on the state the operator is looking at: the record layer refuses when
        // another terminal opened or closed the cash since this window read it.
        if (closing)
            CloseCashSession(dm, m_shownCash);
        else
            OpenCashSession(dm, amount.value.toDouble());
        // The dialog closes only after the record layer accepted the action; the failure branches
        // keep it open.
        accept();
    } catch (const CashStateChanged &e) {
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), e.message(), QStringLiteral("1"));
        // Re-reading refreshes the shown state, the remembered session and the caption, so the
        // next click acts on the current state.
        FormShow();
    } catch (const db::DbError &e) {
        ui::critical(this, (closing ? QStringLiteral("Não foi possível fechar o caixa.\n\n")
                                    : QStringLiteral("Não foi possível abrir o caixa.\n\n"))
                               + e.operatorMessage());
    }
}

void TFormCaixa::BitBtn2Click() { reject(); }

} // namespace finance
