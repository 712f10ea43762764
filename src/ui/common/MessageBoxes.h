#pragma once

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <optional>

class QWidget;

namespace ui {

// The standard message boxes. Screens call these instead of QMessageBox so that tests
// can script them. An empty title takes the kind's usual caption.
void showMessage(QWidget *parent, const QString &text); // plain box titled with the program name
void information(QWidget *parent, const QString &text, const QString &title = {});
void warning(QWidget *parent, const QString &text, const QString &title = {});
void critical(QWidget *parent, const QString &text, const QString &title = {});
// "Sim" / "Não"; true for "Sim".
bool question(QWidget *parent, const QString &text, const QString &title = {});
// "Sim" / "Não" / "Cancelar", for a choice that may also be called off.
enum class Answer { Yes, No, Cancel };
Answer questionWithCancel(QWidget *parent, const QString &text, const QString &title = {});

// The colour dialog, opened on `initial`: the colour confirmed, or nullopt when cancelled.
std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial, const QString &title = {});

enum class DialogKind {
    MessageOk,    // MostrarMensagem kind "1"
    MessageYesNo, // MostrarMensagem any other kind
    Plain,
    Information,
    Warning,
    Critical,
    Question,
    QuestionCancel, // questionWithCancel: answers "S", "N" or "C"
    Colour,
};

struct ShownDialog
{
    DialogKind kind;
    QString title;  // as the caller gave it (a message box's default caption when none)
    QString text;
    QString answer; // "S" or "N"
};

// Test seam: while one exists, MostrarMensagem and the boxes above show no window.
// Each dialog is recorded; a yes/no one takes the next queued answer ("N" when the
// queue is empty), a yes/no/cancel one too ("C" when empty), any other answers "S" (its
// Ok) without using the queue. The colour
// dialog takes the next queued colour, and is cancelled when that queue is empty.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answer(const QString &sOrN) { m_answers.enqueue(sOrN); }
    void answerColour(const QColor &colour) { m_colours.enqueue(colour); }
    const QList<ShownDialog> &shown() const { return m_shown; }
    qsizetype pendingAnswers() const { return m_answers.size(); }

    // The scripted answer, or nullopt when no script is installed and a window must show.
    static std::optional<QString> intercept(DialogKind kind, const QString &title, const QString &text);
    // The scripted colour (invalid: cancelled), or nullopt when a window must show.
    static std::optional<QColor> interceptColour(const QString &title);

private:
    QQueue<QString> m_answers;
    QQueue<QColor> m_colours;
    QList<ShownDialog> m_shown;
    ScriptedDialogs *m_previous;
};

} // namespace ui
