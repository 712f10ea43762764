/*
 * A dialog that edits the CATEGORIA table: a navigator, a grid over the table and four edits
 * mirror its current row. The description goes into the row on every keystroke, while the two
 * prices go in only when saved, after parsing. showCurrent copies the row back into the edits with
 * their signals blocked. saveCurrent is the gate for moving rows, adding a record and the Salvar
 * button. Deleting checks rooms first, then runs a guarded delete and reopens the table.
 */
#include "TFormCategoria.h"

#include "Quartos.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Valor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace registers {

namespace {

// Column names of CATEGORIA, shared by the grid, the edits and the saves.
const QString kId = QStringLiteral("ID");
const QString kNome = QStringLiteral("NOME");
const QString kValor = QStringLiteral("VALOR");
const QString kAdcional = QStringLiteral("ADCIONAL");
const QString kAtencao = QStringLiteral("ATENÇÃO");

// Links the label to its field for mnemonic focus and gives the field the same accessible name.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

// A null price shows blank rather than a zero. Others use the locale's separator with two
// decimals, so 12.5 shows as "12,50" under a Brazilian locale.
QString price(const QVariant &v) { return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 2); }

} // namespace

TFormCategoria::TFormCategoria(QWidget *parent)
    : ui::Tela(QStringLiteral("Categorias de hospedagem"), QStringLiteral("Categorias de Hospedagem"), parent,
               {.fechar = QStringLiteral("SpeedButton3"), .enterAsTab = true}),
      TabCategoria(data::moduleConnection(), QStringLiteral("CATEGORIA"))
{
    setObjectName(QStringLiteral("FormCategoria"));

    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Novo"));
    SpeedButton5 = ui::namedButton(body(), QStringLiteral("SpeedButton5"), QStringLiteral("Excluir"));
    SpeedButton6 = ui::namedButton(body(), QStringLiteral("SpeedButton6"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    // With autoDefault off, pressing Enter does not click whichever button last had focus.
    for (QPushButton *b : {SpeedButton2, SpeedButton5, SpeedButton6, BitBtn1})
        b->setAutoDefault(false);
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    DBNavigator1 = nav.widget;
    nbFirst = nav.first;
    nbPrior = nav.prior;
    nbNext = nav.next;
    nbLast = nav.last;
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(SpeedButton2);
    toolbar->addWidget(SpeedButton5);
    toolbar->addWidget(DBNavigator1);
    toolbar->addStretch();
    toolbar->addWidget(SpeedButton6);

    const auto lineEdit = [this](const char *name) {
        auto *e = new QLineEdit(body());
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    DBEdit1 = lineEdit("DBEdit1");
    // The code comes from the generator and is never typed.
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(100);
    DBEdit2 = lineEdit("DBEdit2");
    ui::limitCharacters(DBEdit2, 40, ui::TextCase::Upper);
    DBEdit3 = lineEdit("DBEdit3");
    DBEdit4 = lineEdit("DBEdit4");
    auto *dados = new QGridLayout;
    dados->addWidget(caption(body(), QStringLiteral("Codigo"), DBEdit1), 0, 0);
    dados->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    dados->addWidget(caption(body(), QStringLiteral("Descrição"), DBEdit2), 1, 0);
    dados->addWidget(DBEdit2, 1, 1);
    dados->addWidget(caption(body(), QStringLiteral("Valor 1 diaria"), DBEdit3), 2, 0);
    dados->addWidget(DBEdit3, 2, 1, Qt::AlignLeft);
    dados->addWidget(caption(body(), QStringLiteral("Demais diarias"), DBEdit4), 3, 0);
    dados->addWidget(DBEdit4, 3, 1, Qt::AlignLeft);
    dados->addWidget(BitBtn1, 3, 2);

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Categorias cadastradas"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The price columns go through price(), so the grid and the edits show the same text.
    auto *list = new ds::DatasetModel(&TabCategoria, this);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    list->setColumns({{kId, QStringLiteral("Codigo"), {}, right},
                      {kNome, QStringLiteral("DESCRIÇÂO")},
                      {kValor, kValor, price, right},
                      {kAdcional, kAdcional, price, right}});
    DBGrid1->setModel(list);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(toolbar);
    layout->addLayout(dados);
    layout->addWidget(DBGrid1, 1);

    connect(SpeedButton2, &QPushButton::clicked, this, &TFormCategoria::SpeedButton2Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormCategoria::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormCategoria::SpeedButton6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCategoria::BitBtn1Click);
    ui::connectNavigator(nbFirst, nbPrior, nbNext, nbLast, this, [this](NavButton b) { DBNavigator1Click(b); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { moveTo(i.row()); });
    // textEdited fires only for the user's typing, not for the setText in showCurrent. With no
    // current row, the typed name is not written anywhere.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TabCategoria.currentRow() >= 0)
            TabCategoria.setValue(kNome, text);
    });
    // A typed price reaches the row when it is saved, checked as a whole amount.
    for (QLineEdit *e : {DBEdit3, DBEdit4}) {
        // The filter sends their key presses through DBEdit2KeyPress.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Typing a price only puts a browsed row into edit mode, so saveCurrent sees unsaved
            // edits; the value itself is written there.
            if (TabCategoria.state() == ds::Table::State::Browse && TabCategoria.currentRow() >= 0)
                TabCategoria.edit();
        });
    }
    // Every move or reopen of the table repaints the edits.
    connect(&TabCategoria, &ds::Dataset::currentChanged, this, &TFormCategoria::showCurrent);
    connect(&TabCategoria, &ds::Dataset::reset, this, &TFormCategoria::showCurrent);

    TabCategoria.open();
    TabCategoria.first();
    showCurrent();
}

void TFormCategoria::FormShow()
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // At most 1000 by 600, shrunk to the screen's available area.
        resize(std::min(1000, area.width()), std::min(600, area.height()));
    }
}

// Returns true to swallow the key. Digits pass, and a comma passes only while the field has none.
// Other printable characters and multi-character text are swallowed, and non-printable keys pass.
// For example, "," typed into "12,5" is swallowed, but typed into "125" it passes.
bool TFormCategoria::DBEdit2KeyPress(QLineEdit *field, const QKeyEvent &key) const
{
    const QString text = key.text();
    // Keys that type nothing (moving, Enter to the next field) are not the price's business.
    if (text.isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Return
        || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab)
        return false;
    if (text.size() != 1)
        return true;
    const QChar c = text.front();
    if (c >= u'0' && c <= u'9')
        return false;
    if (c == u',')
        return field->text().contains(u',');
    return !c.isPrint() ? false : true;
}

bool TFormCategoria::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two price edits are filtered, and a swallowed key never reaches the edit.
    if (event->type() == QEvent::KeyPress && (watched == DBEdit3 || watched == DBEdit4))
        if (DBEdit2KeyPress(static_cast<QLineEdit *>(watched), *static_cast<QKeyEvent *>(event)))
            return true;
    return ui::Tela::eventFilter(watched, event);
}

void TFormCategoria::showCurrent()
{
    const bool has = TabCategoria.currentRow() >= 0;
    // Signals stay blocked while the edits are filled, so no connected handler reacts to the
    // repaint.
    const QSignalBlocker b1(DBEdit2), b2(DBEdit3), b3(DBEdit4);
    DBEdit1->setText(has ? TabCategoria.field(kId).asString() : QString());
    DBEdit2->setText(has ? TabCategoria.field(kNome).asString() : QString());
    DBEdit3->setText(has ? price(TabCategoria.field(kValor).value()) : QString());
    DBEdit4->setText(has ? price(TabCategoria.field(kAdcional).value()) : QString());
}

bool TFormCategoria::hasUnsavedEdits() const
{
    // The table's Edit or Insert state is what counts as unsaved, whatever the edits show.
    return TabCategoria.state() == ds::Table::State::Edit || TabCategoria.state() == ds::Table::State::Insert;
}

bool TFormCategoria::saveCurrent()
{
    // A browsed row has nothing to post, so the caller may go on.
    if (!hasUnsavedEdits())
        return true;
    if (DBEdit2->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Informe a descrição da categoria antes de salvar."), QStringLiteral("1"));
        DBEdit2->setFocus();
        return false;
    }
    struct Preco
    {
        QLineEdit *edit;
        const QString &column;
        const char *caption;
    };
    for (const Preco &p : {Preco{DBEdit3, kValor, "Valor 1 diaria"}, Preco{DBEdit4, kAdcional, "Demais diarias"}}) {
        const QString typed = p.edit->text().trimmed();
        // An empty price counts as zero. A failed parse shows the field's caption with the
        // parser's error, focuses the field and stops before anything is posted.
        const ui::ParsedAmount amount = ui::parseAmount(typed.isEmpty() ? QStringLiteral("0") : typed);
        if (!amount.ok()) {
            ui::MostrarMensagem(kAtencao, QString::fromUtf8(p.caption) + QStringLiteral(": ") + amount.error,
                                QStringLiteral("1"));
            p.edit->setFocus();
            return false;
        }
        // Each price is written as soon as it parses, so if the second fails, the first is already
        // in the unposted row.
        TabCategoria.setValue(p.column, amount.value.toDouble());
    }
    try {
        TabCategoria.post();
    } catch (const db::DbError &e) {
        // What was typed stays on screen, to be corrected or abandoned with "Voltar".
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar a categoria."), e);
        return false;
    }
    // Shows the row as stored, with prices re-formatted to two decimals.
    showCurrent();
    return true;
}

void TFormCategoria::moveTo(int row)
{
    // Out-of-range rows, the current row and a failed save all stay put. The edits are repainted
    // unless unsaved typing must stay on screen.
    if (row < 0 || row >= TabCategoria.recordCount() || row == TabCategoria.currentRow() || !saveCurrent()) {
        if (!hasUnsavedEdits())
            showCurrent();
        return;
    }
    TabCategoria.moveTo(row);
}

void TFormCategoria::DBNavigator1Click(NavButton button)
{
    // Whatever row navigatorRow yields passes the same checks as a grid click.
    moveTo(ui::navigatorRow(button, TabCategoria.currentRow(), TabCategoria.recordCount()));
}

void TFormCategoria::BitBtn1Click() { saveCurrent(); }

void TFormCategoria::SpeedButton2Click()
{
    // Pending edits are saved first, and a failed save keeps the user on that row.
    if (!saveCurrent())
        return;
    try {
        // The id comes from the CATEGORIA generator through the module's Pesquisa query and is set
        // on the new row before anything is typed.
        const int id = static_cast<int>(data::NextGeneratorValue(data::dataModule().Pesquisa, QStringLiteral("CATEGORIA")));
        TabCategoria.insert();
        TabCategoria.setValue(kId, id);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir a categoria."), e);
        return;
    }
    showCurrent();
    DBEdit2->setFocus();
}

void TFormCategoria::SpeedButton5Click()
{
    if (TabCategoria.state() == ds::Table::State::Insert) {
        // A category not yet saved: abandoned, nothing to ask.
        TabCategoria.cancel();
        showCurrent();
        return;
    }
    // Unsaved edits of an existing row are discarded before the deletion is considered.
    TabCategoria.cancel();
    showCurrent();
    // No current row, or a row without an id, leaves nothing to delete.
    if (TabCategoria.currentRow() < 0 || TabCategoria.field(kId).isNull())
        return;
    const int id = TabCategoria.field(kId).asInteger();
    ds::Query &q = data::dataModule().Pesquisa;
    // A room's stays are charged from its category: a room without one would be charged 0,00.
    const auto emUso = [](int n) {
        return n == 1 ? QStringLiteral("Esta categoria não pode ser excluída: um quarto a usa.")
                      : QStringLiteral("Esta categoria não pode ser excluída: %1 quartos a usam.").arg(n);
    };
    try {
        // Checked first, so the user is never asked about a category that cannot go.
        if (const int n = QuartosDaCategoria(q, id); n > 0) {
            ui::MostrarMensagem(kAtencao, emUso(n), QStringLiteral("1"));
            return;
        }
        const QString question = QStringLiteral("Deseja Excluir Esse Registro  ?\n\nCategoria %1 - %2")
                                     .arg(TabCategoria.field(kId).asString(), TabCategoria.field(kNome).asString());
        // Only the answer "S" goes on.
        if (ui::MostrarMensagem(kAtencao, question, QStringLiteral("2")) != QLatin1String("S"))
            return;
        // The row is remembered so the cursor stays at the same position after the reopen, or
        // lands on the new last row: deleting row 4 of 5 rows gives row 3.
        const int row = TabCategoria.currentRow();
        const bool removed = ExcluirCategoria(q, id);
        // Reopened whether or not the delete went, so the list shows what is there now.
        TabCategoria.open();
        TabCategoria.moveTo(std::min(row, TabCategoria.recordCount() - 1));
        // No row affected means a room took the category after the check, or another terminal
        // deleted it; the count tells which.
        if (!removed) {
            const int n = QuartosDaCategoria(q, id);
            ui::MostrarMensagem(kAtencao,
                                n > 0 ? emUso(n) : QStringLiteral("A categoria já foi excluída em outro terminal."),
                                QStringLiteral("1"));
        }
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir a categoria."), e);
    }
    showCurrent();
}

void TFormCategoria::SpeedButton6Click() { reject(); }
void TFormCategoria::SpeedButton3Click() { reject(); }

void TFormCategoria::done(int result)
{
    // Closing discards what was not saved.
    if (TabCategoria.isOpen()) {
        // Cancel drops any unposted edit or insert before the table closes.
        TabCategoria.cancel();
        TabCategoria.close();
    }
    ui::Tela::done(result);
}

} // namespace registers
