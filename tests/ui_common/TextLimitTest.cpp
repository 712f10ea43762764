// Length limits of typed and pasted text count characters, so an emoji is never cut.

#include "ui/common/FormParts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clears the edit, then pastes through the clipboard, so the limit is tested on pasted text as
// well as on typed text.
QString pasted(QLineEdit &edit, const QString &text)
{
    edit.clear();
    QApplication::clipboard()->setText(text);
    edit.paste();
    return edit.text();
}

} // namespace

TEST(TextLimit, PastedAndTypedTextStopsAtWholeCharacters)
{
    // The smile is one character but takes two UTF-16 units, so a limit that counted units would
    // cut it in half.
    const QString smile = QString::fromUtf8("😀");
    struct Case
    {
        QString text;
        bool upper;
        QString expected;
    } cases[] = {
        {smile.repeated(12), false, smile.repeated(10)},
        {QStringLiteral("abcdefghi") + smile + smile, false, QStringLiteral("abcdefghi") + smile},
        {QStringLiteral("ação") + smile, true, QStringLiteral("AÇÃO") + smile},
        {QStringLiteral("abcdefghijkl"), true, QStringLiteral("ABCDEFGHIJ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLineEdit edit;
        ui::limitCharacters(&edit, 10, c.upper ? ui::TextCase::Upper : ui::TextCase::AsTyped);
        const QString got = pasted(edit, c.text);
        EXPECT_EQ(got, c.expected) << got.toStdString();
        // No '?' may appear in the UTF-8 form, and the character count must stay within the limit
        // of 10.
        EXPECT_FALSE(got.toUtf8().contains('?'));
        EXPECT_LE(ui::characterCount(got), 10);
    }
    QLineEdit typed;
    ui::limitCharacters(&typed, 3, ui::TextCase::Upper);
    typed.show();
    // Typing stops at three characters, and each one is uppercased as it is typed.
    QTest::keyClicks(&typed, QStringLiteral("abcde"));
    EXPECT_EQ(typed.text(), QStringLiteral("ABC"));
}
