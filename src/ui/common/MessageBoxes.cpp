/*
 * Wraps QMessageBox and QColorDialog behind functions that each go through one helper, which picks
 * the icon and default caption for the kind, lets ScriptedDialogs answer instead, and otherwise
 * runs a modal box with Portuguese captions, reducing the result to "S", "N" or "C". The public
 * wrappers turn that string into nothing, a bool or an Answer. ScriptedDialogs objects stack
 * through one file-level pointer: construction installs one over the previous, destruction
 * restores the previous, and the static intercept functions only consult the innermost one.
 */
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>

namespace ui {

namespace {

// The innermost live ScriptedDialogs, null when none; they must be destroyed in reverse order of
// construction for the restore to be right.
ScriptedDialogs *script = nullptr;

// Yes and Ok give "S"; No, Cancel and any other result give "N".
QString answerOf(QMessageBox::StandardButton button)
{
    return button == QMessageBox::Yes || button == QMessageBox::Ok ? QStringLiteral("S") : QStringLiteral("N");
}

QString box(DialogKind kind, QWidget *parent, const QString &text, const QString &title)
{
    struct Look
    {
        QMessageBox::Icon icon;
        QString caption;
    };
    const Look look = [&]() -> Look {
        switch (kind) {
        case DialogKind::Information: return {QMessageBox::Information, QStringLiteral("Informação")};
        case DialogKind::Warning: return {QMessageBox::Warning, QStringLiteral("Aviso")};
        case DialogKind::Critical: return {QMessageBox::Critical, QStringLiteral("Erro")};
        case DialogKind::Question:
        case DialogKind::QuestionCancel: return {QMessageBox::Question, QStringLiteral("Confirmação")};
        // MessageOk, MessageYesNo, Plain and Colour land here: no icon, titled with the program
        // name.
        default: return {QMessageBox::NoIcon, QApplication::applicationDisplayName()};
        }
    }();
    // The recorded title is this shown one, so a script sees the default caption when none was
    // given.
    const QString shownTitle = title.isEmpty() ? look.caption : title;
    if (const auto scripted = ScriptedDialogs::intercept(kind, shownTitle, text))
        return *scripted;

    const bool yesNo = kind == DialogKind::Question || kind == DialogKind::QuestionCancel;
    const bool cancel = kind == DialogKind::QuestionCancel;
    QMessageBox::StandardButtons buttons = yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    if (cancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox dialog(look.icon, shownTitle, text, buttons, parent);
    if (yesNo) {
        dialog.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        dialog.button(QMessageBox::No)->setText(QStringLiteral("Não"));
        // Enter answers Sim.
        dialog.setDefaultButton(QMessageBox::Yes);
    } else {
        dialog.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    if (cancel) {
        dialog.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        // Escape answers Cancelar.
        dialog.setEscapeButton(QMessageBox::Cancel);
    }
    const auto button = static_cast<QMessageBox::StandardButton>(dialog.exec());
    // With Cancelar offered, anything other than Sim or Não, such as Cancelar or closing the box,
    // gives "C".
    if (cancel && button != QMessageBox::Yes && button != QMessageBox::No)
        return QStringLiteral("C");
    return answerOf(button);
}

} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    box(DialogKind::Plain, parent, text, {});
}

void information(QWidget *parent, const QString &text, const QString &title)
{
    box(DialogKind::Information, parent, text, title);
}

void warning(QWidget *parent, const QString &text, const QString &title)
{
    box(DialogKind::Warning, parent, text, title);
}

void critical(QWidget *parent, const QString &text, const QString &title)
{
    box(DialogKind::Critical, parent, text, title);
}

bool question(QWidget *parent, const QString &text, const QString &title)
{
    // True only for "S"; any other scripted string reads as Não.
    return box(DialogKind::Question, parent, text, title) == u"S";
}

Answer questionWithCancel(QWidget *parent, const QString &text, const QString &title)
{
    const QString answer = box(DialogKind::QuestionCancel, parent, text, title);
    // Any string other than "S" or "N", from a box or a script, reads as Cancel.
    return answer == u"S" ? Answer::Yes : answer == u"N" ? Answer::No : Answer::Cancel;
}

std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? QStringLiteral("Escolher cor") : title;
    const std::optional<QColor> scripted = ScriptedDialogs::interceptColour(shownTitle);
    // QColorDialog::getColor returns an invalid colour on cancel, as an empty script queue does,
    // so both end as nullopt.
    const QColor colour = scripted ? *scripted : QColorDialog::getColor(initial, parent, shownTitle);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

ScriptedDialogs::ScriptedDialogs() : m_previous(script)
{
    script = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    script = m_previous;
}

// Question and MessageYesNo take the next queued answer or "N"; QuestionCancel takes it or "C";
// every other kind answers "S" and leaves the queue alone. The answer is recorded as dequeued,
// whatever string it is.
std::optional<QString> ScriptedDialogs::intercept(DialogKind kind, const QString &title, const QString &text)
{
    if (!script)
        return std::nullopt;
    const bool yesNo = kind == DialogKind::MessageYesNo || kind == DialogKind::Question;
    QString answer = QStringLiteral("S");
    if (yesNo)
        answer = script->m_answers.isEmpty() ? QStringLiteral("N") : script->m_answers.dequeue();
    else if (kind == DialogKind::QuestionCancel)
        answer = script->m_answers.isEmpty() ? QStringLiteral("C") : script->m_answers.dequeue();
    script->m_shown.append({kind, title, text, answer});
    return answer;
}

std::optional<QColor> ScriptedDialogs::interceptColour(const QString &title)
{
    if (!script)
        return std::nullopt;
    const QColor colour = script->m_colours.isEmpty() ? QColor() : script->m_colours.dequeue();
    // An invalid colour is recorded with empty text and "N"; a valid one with its name, such as
    // "#ff0000", and "S".
    script->m_shown.append({DialogKind::Colour, title, colour.isValid() ? colour.name() : QString(),
                            colour.isValid() ? QStringLiteral("S") : QStringLiteral("N")});
    return colour;
}

} // namespace ui
