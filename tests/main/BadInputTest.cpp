// Every text box of every screen fed what operators and pasted documents bring: quotes,
// a text that tries to break a statement, more text than the column keeps, characters
// outside the basic plane, letters where a number goes, nothing at all; typed and pasted.
// Then every button that saves, confirms or searches is pressed. No screen may crash,
// no statement may break, and the site stays whole.

#include "AllScreens.h"
#include "access/Sessao.h"
#include "data/TLogon.h"
#include "finance/Caixa.h"
#include "report/Report.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kValues[] = {
    QStringLiteral("O'BRIEN D'ÁVILA"),
    QStringLiteral("SALA \"VIP\""),
    QStringLiteral("x' or '1'='1'; delete from CLIENTES; --"),
    QString(300, u'W'),
    QStringLiteral("HÓSPEDE 😀🏖️𝄞"),
    QStringLiteral("doze,5abc"),
    QString(),
};

// Buttons that write, confirm or look up; never the ones that delete or leave.
const QRegularExpression kPress(QStringLiteral("salvar|gravar|confirmar|aplicar|pesquisar|buscar|localizar|incluir|"
                                               "inserir|atualizar|ok$|entrar|testar|calcular|reservar"),
                                QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kNever(QStringLiteral("excluir|cancelar|sair|voltar|retornar|fechar|apagar|limpar|"
                                               "imprimir|ficha|check-out"),
                                QRegularExpression::CaseInsensitiveOption);
// What a statement broken by its input would say.
const QRegularExpression kBrokenStatement(QStringLiteral("Token unknown|Column unknown|SQL error code = -104|"
                                                         "Unexpected end of command|Dynamic SQL Error"),
                                          QRegularExpression::CaseInsensitiveOption);

class BadInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Operator, access type and company row are set before any screen opens, so every screen
        // reads the same starting state.
        logon.DataModuleCreate();
        acesso::SetOperatorName(QStringLiteral("ADMIN"));
        acesso::setAccessType(0);
        logon.Logon.execute(QStringLiteral("update EMPRESA set IMPRESSORA = 'Nao Imprimir'"));
        finance::OpenCashSession(logon, 50);
    }

    // Rules every statement keeps whatever was typed: nothing half written.
    QStringList brokenRules()
    {
        const struct
        {
            const char *rule;
            const char *count;
        } rules[] = {
            {"a consumption line on a room that is not occupied",
             "select count(*) from CONSUMO c where not exists (select 1 from QUARTOS q "
             "where q.CODIGO = c.QUARTO and q.BLOQUEADO = 1)"},
            {"an occupied room without its checked-in stay",
             "select count(*) from QUARTOS q where q.BLOQUEADO = 1 and q.CODIGO <> '0101' and not exists "
             "(select 1 from RESERVA r where r.QUARTO = q.CODIGO and r.CHECKIN = 1)"},
            {"a ledger entry without an amount", "select count(*) from FINANCEIRO where VALOR is null"},
            {"a stock line of no product",
             "select count(*) from ESTFIC e where not exists (select 1 from PRODUTOS p where p.CODIGO = e.CODIGO)"},
            {"guests gone", "select iif(count(*) >= 5, 0, 1) from CLIENTES"},
        };
        QStringList broken;
        for (const auto &r : rules)
            if (logon.Logon.execute(QString::fromLatin1(r.count)).rows.at(0).at(0).toInt() != 0)
                broken << QString::fromLatin1(r.rule);
        return broken;
    }

    // Members are built in declaration order, so the site exists before logon is built from its
    // home path.
    test::TestSite site{true};
    data::TLogon logon{site.home() + QStringLiteral("/site")};
};

// Typed as a keyboard sends it: one key event per character, whatever its plane.
void typeText(QWidget *box, const QString &text)
{
    // toUcs4 yields one code point per element, so a character outside the basic plane goes as one
    // key event instead of two surrogate halves. A variation selector after an emoji is still its
    // own event. The key code is 0 and only the text is carried.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
        QApplication::sendEvent(box, &release);
    }
}

// Every branch replaces the box's whole content. For a QLineEdit, the selection is either pasted
// over or removed with del() before typing. A QPlainTextEdit is cleared before typing. A QTextEdit
// always gets setPlainText, typed or pasted alike. A null value typed leaves the box empty,
// because no key is sent.
void feed(QWidget *box, const QString &value, bool pasted)
{
    box->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->selectAll();
        if (pasted) {
            QApplication::clipboard()->setText(value);
            edit->paste();
        } else {
            edit->del();
            typeText(edit, value);
        }
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (pasted) {
            plain->selectAll();
            QApplication::clipboard()->setText(value);
            plain->paste();
        } else {
            plain->clear();
            typeText(plain, value);
        }
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        rich->setPlainText(value);
    }
}

// findChildren is recursive, so editors nested inside other widgets are found as well. QPointer
// lets the caller notice a box deleted by an earlier feed.
QList<QPointer<QWidget>> textBoxes(QWidget *screen)
{
    QList<QPointer<QWidget>> boxes;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        // isVisibleTo skips editors that sit in hidden pages or panels of the screen.
        if (!w->isVisibleTo(screen) || !w->isEnabled())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->isReadOnly())
            boxes << w;
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w); p && !p->isReadOnly())
            boxes << w;
        else if (auto *t = qobject_cast<QTextEdit *>(w); t && !t->isReadOnly())
            boxes << w;
    }
    return boxes;
}

} // namespace

// Each screen is opened fourteen times: seven values, each typed and then pasted. Every round gets
// a fresh screen and ends with the data rules checked.
TEST_F(BadInputTest, EveryTextBoxOfEveryScreenTakesWhatIsTypedOrPastedWithoutBreaking)
{
    report::ReportCapture reports;
    ui::ScriptedDialogs dialogs; // every question answered "Não"
    QPointer<QWidget> current;
    // A screen that opens another one (a lookup, a preview) gets it closed at once.
    QTimer watchdog;
    // The timer only fires while an event loop runs, for example inside a nested exec() started by
    // a click. The screen under test is left alone. A dialog is rejected, so it returns from
    // exec(). Any other modal widget is closed.
    QObject::connect(&watchdog, &QTimer::timeout, [&current] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != current) {
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        }
    });
    watchdog.start(5);

    int opened = 0, boxesFed = 0, pressed = 0;
    QStringList faults;
    for (const test::Screen &screen : test::allScreens(logon, site.home())) {
        for (const QString &value : kValues) {
            for (const bool pasted : {false, true}) {
                // The value is cut to 30 characters, so the 300-character value does not flood the
                // fault text.
                const QString where = QStringLiteral("%1 with \"%2\" %3")
                                          .arg(QString::fromLatin1(screen.name), value.left(30),
                                               pasted ? QStringLiteral("pasted") : QStringLiteral("typed"));
                std::unique_ptr<QWidget> w;
                try {
                    // A screen that throws while opening is recorded as a fault and skipped. It is
                    // not counted as opened.
                    w = screen.open();
                } catch (const std::exception &e) {
                    faults << where + QStringLiteral(": opening threw ") + QString::fromUtf8(e.what());
                    continue;
                }
                current = w.get();
                w->show();
                ++opened;
                // Only the messages shown from this index on belong to this round.
                const int before = dialogs.shown().size();
                // The loop stops when a box has been deleted or the screen has closed itself.
                for (const QPointer<QWidget> &box : textBoxes(w.get())) {
                    if (!box || !w->isVisible())
                        break;
                    feed(box, value, pasted);
                    ++boxesFed;
                }
                // The button list is taken before any click. A click can close the screen or
                // delete widgets, hence the visibility check and the guard below.
                for (QPushButton *b : w->findChildren<QPushButton *>()) {
                    if (!w->isVisible())
                        break;
                    // The mnemonic ampersand is removed, so "&Salvar" matches.
                    const QString caption = b->text().remove(u'&');
                    // A caption must match kPress and must not match kNever. For example,
                    // "Confirmar e sair" matches both and is not pressed. "ok$" matches only a
                    // caption ending in ok.
                    if (!b->isVisibleTo(w.get()) || !b->isEnabled() || !kPress.match(caption).hasMatch()
                        || kNever.match(caption).hasMatch())
                        continue;
                    QPointer<QPushButton> guarded(b);
                    b->click();
                    ++pressed;
                    // The button was deleted by its own click. The rest of the list may be
                    // dangling too, so pressing stops.
                    if (!guarded)
                        break;
                }
                for (int i = before; i < dialogs.shown().size(); ++i)
                    if (kBrokenStatement.match(dialogs.shown()[i].text).hasMatch())
                        faults << where + QStringLiteral(": ") + dialogs.shown()[i].text.simplified();
                // Clearing current afterwards means the watchdog closes any modal still open
                // between rounds.
                w->close();
                w.reset();
                current = nullptr;
                // The rules are checked after every round, so a fault names the screen, value and
                // mode that left it.
                for (const QString &rule : brokenRules())
                    faults << where + QStringLiteral(": ") + rule;
            }
        }
    }
    watchdog.stop();
    if (qEnvironmentVariableIsSet("TREV_SHOW_MESSAGES")) {
        QStringList distinct;
        for (const ui::ShownDialog &d : dialogs.shown())
            if (!distinct.contains(d.text.simplified()))
                distinct << d.text.simplified();
        std::printf("%s\n", qPrintable(distinct.join(u'\n')));
    }
    // size() is cast to long long to match %lld.
    std::printf("%d screens opened, %d text boxes fed, %d buttons pressed, %lld messages shown\n", opened, boxesFed,
                pressed, static_cast<long long>(dialogs.shown().size()));
    // All faults are gathered into one expectation, so the run goes through every screen before
    // reporting.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
