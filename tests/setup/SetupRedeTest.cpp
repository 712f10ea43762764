// The network setup screen driven as an operator does, and the file it writes.

#include "data/NetworkSettings.h"
#include "ui/common/MessageBoxes.h"
#include "ui/setup/TFormSetupRede.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using ui::TFormSetupRede;

namespace {

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

// Fails the test when the file cannot be created; empty content still leaves a file of zero bytes.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Builds the form for a home folder and shows it, then looks up its widgets by object name;
// findChild gives nullptr for a name the form lacks, and the pointers belong to the form's
// children.
struct Screen
{
    explicit Screen(const QString &home) : form(home)
    {
        form.show();
        edit = form.findChild<QLineEdit *>(QStringLiteral("edtServerIP"));
        terminal = form.findChild<QRadioButton *>(QStringLiteral("rgComputerType0"));
        server = form.findChild<QRadioButton *>(QStringLiteral("rgComputerType1"));
        save = form.findChild<QPushButton *>(QStringLiteral("btnSave"));
    }
    // On the indicator: a radio button only takes clicks on its indicator and caption.
    static void choose(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Select-all then Delete empties the box first, so the text replaces the old contents;
    // keyClicks sends real key presses, so the field's key filter sees every character.
    void type(const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    TFormSetupRede form;
    QLineEdit *edit;
    QRadioButton *terminal;
    QRadioButton *server;
    QPushButton *save;
};

} // namespace

// A missing file opens as server with 127.0.0.1. An empty file opens as terminal with an empty
// box. " 1 " is trimmed to server, while "01" stays terminal, so the role is compared as text, not
// as a number.
TEST(SetupRede, OpensInTheModeTheFileSays)
{
    struct Case
    {
        const char *what;
        const char *content; // nullptr: no file
        TFormSetupRede::Mode mode;
        const char *box;
    } cases[] = {
        {"no file", nullptr, TFormSetupRede::Servidor, "127.0.0.1"},
        {"empty file", "", TFormSetupRede::Terminal, ""},
        {"role 1 with blanks", "127.0.0.1\n 1 \n", TFormSetupRede::Servidor, "127.0.0.1"},
        {"role 2", "192.168.1.10\n2\n", TFormSetupRede::Terminal, "192.168.1.10"},
        {"role 01", "192.168.1.10\n01\n", TFormSetupRede::Terminal, "192.168.1.10"},
        {"one line", "192.168.1.10\n", TFormSetupRede::Terminal, "192.168.1.10"},
    };
    // A fresh folder per case, so no case reads a file left by another.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        if (c.content)
            writeFile(home.path() + QStringLiteral("/SetupRede.ini"), c.content);
        Screen s(home.path());
        EXPECT_EQ(s.form.mode(), c.mode);
        EXPECT_EQ(s.edit->text(), QString::fromLatin1(c.box));
        // The address box can be edited only in terminal mode.
        EXPECT_EQ(s.edit->isEnabled(), c.mode == TFormSetupRede::Terminal);
    }
}

TEST(SetupRede, TerminalAddressSurvivesASwitchToServerAndBack)
{
    QTemporaryDir home;
    // The name is written in lower case, yet the screen must open as terminal: otherwise it would
    // be in server mode and its box disabled, and the typed address below would not get in.
    writeFile(home.path() + QStringLiteral("/setuprede.ini"), "");
    Screen s(home.path());
    s.type(QStringLiteral("192.168.1.10"));
    Screen::choose(s.server);
    // Server mode shows the fixed local address, but the typed one is kept for the way back.
    EXPECT_EQ(s.edit->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.form.findChild<QLabel *>(QStringLiteral("lblModeInfoTitle"))->text(), QStringLiteral("Computador servidor"));
    Screen::choose(s.terminal);
    EXPECT_EQ(s.edit->text(), QStringLiteral("192.168.1.10"));
    // Letters cannot be typed at all.
    QTest::keyClicks(s.edit, QStringLiteral("abc"));
    EXPECT_EQ(s.edit->text(), QStringLiteral("192.168.1.10"));
}

TEST(SetupRede, RefusesAddressesThatAreNotAServersAndKeepsTheScreen)
{
    const QString invalid = QStringLiteral("O endereço informado não é um IPv4 válido.\nUse quatro números entre 0 e "
                                           "255, por exemplo: 192.168.1.10.");
    const QString own = QStringLiteral("Esse endereço aponta para o próprio terminal.\nInforme o IPv4 do computador "
                                       "servidor na rede local.");
    const std::pair<const char *, QString> cases[] = {
        {"", QStringLiteral("Informe o endereço IPv4 do computador servidor.")},
        {"192.168.1", invalid},
        {"192.168.1.10.5", invalid},
        {"192.168.1.256", invalid},
        {"192..1.10", invalid},
        {"1.2.3.4.", invalid},
        {"127.0.0.5", own},
        {"0.0.0.0", own},
        {"255.255.255.255", own},
        // Pasted: the key filter never sees it, the check on saving does.
        {"servidor", invalid},
        {"192.168.1.1a", invalid},
        {"1.2.3.4:3050", invalid},
    };
    QTemporaryDir home;
    writeFile(home.path() + QStringLiteral("/SetupRede.ini"), "10.0.0.9\n0\n");
    Screen s(home.path());
    // Each case runs typed, then pasted. A value with anything but digits and dots is not typed,
    // because the filter would drop those characters and a different text would be checked; that
    // gives 9 typed runs and 12 pasted.
    for (const bool pasted : {false, true}) {
        for (const auto &[text, message] : cases) {
            SCOPED_TRACE(std::string(text) + (pasted ? " pasted" : " typed"));
            const QString value = QString::fromLatin1(text);
            if (!pasted && value.contains(QRegularExpression(QStringLiteral("[^0-9.]"))))
                continue; // cannot be typed
            // A new recorder for each case, so a count of 1 means this click showed one dialog.
            ui::ScriptedDialogs dialogs;
            if (pasted) {
                s.edit->selectAll();
                // Put in as one insertion over the selection, not as key presses.
                s.edit->insert(value);
            } else {
                s.type(value);
            }
            QTest::mouseClick(s.save, Qt::LeftButton);
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Warning);
            EXPECT_EQ(dialogs.shown()[0].text, message);
            // A result of 0 means the click did not accept the dialog.
            EXPECT_EQ(s.form.result(), 0);
        }
    }
    // After all 21 refused saves, the file still holds its original two lines byte for byte.
    EXPECT_EQ(readFile(home.path() + QStringLiteral("/SetupRede.ini")), QStringLiteral("10.0.0.9\n0\n"));
}

TEST(SetupRede, SavesTheNormalisedAddressOrTheServerLinesAnew)
{
    struct Case
    {
        bool server;
        const char *typed;
        const char *file;
    } cases[] = {
        {false, "010.000.000.001", "10.0.0.1\n0\n"},
        {false, "192.168.001.010", "192.168.1.10\n0\n"},
        {true, "192.168.1.10", "127.0.0.1\n1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir home;
        // Upper-case name, so saving must rewrite this file rather than add one spelt differently.
        writeFile(home.path() + QStringLiteral("/SETUPREDE.INI"), "old\nold\nold\n");
        Screen s(home.path());
        s.type(QString::fromLatin1(c.typed));
        if (c.server)
            Screen::choose(s.server);
        ui::ScriptedDialogs dialogs;
        QTest::mouseClick(s.save, Qt::LeftButton);
        EXPECT_EQ(s.form.result(), QDialog::Accepted);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Information);
        EXPECT_EQ(readFile(home.path() + QStringLiteral("/SETUPREDE.INI")), QString::fromLatin1(c.file));
        // Exactly one file remains: no second name and no leftover file beside it.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST(SetupRede, SaveIntoAFolderThatCannotBeMadeShowsTheErrorAndStaysOpen)
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + QStringLiteral("/file"), "x");
    // "file" is a plain file, so the folder "file/home" can never be created under it.
    Screen s(tmp.path() + QStringLiteral("/file/home"));
    ui::ScriptedDialogs dialogs;
    QTest::mouseClick(s.save, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível salvar a configuração de rede.\n\n")));
    // The message names the folder that failed.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("file/home")));
    EXPECT_EQ(s.form.result(), 0);
}

// Round trip: what the screen saves must read back through the start-up reader, already in the
// form checkedServerAddress gives.
TEST(SetupRede, EveryAddressTheScreenSavesIsTheOneStartUpUses)
{
    for (const char *typed : {"1.2.3.4", "0010.0.0.1", "10.0.0.1", "192.168.100.200"}) {
        SCOPED_TRACE(typed);
        QTemporaryDir home;
        Screen s(home.path());
        // With no file the screen opens in server mode, so terminal is chosen first to enable the
        // box.
        Screen::choose(s.terminal);
        s.type(QString::fromLatin1(typed));
        ui::ScriptedDialogs dialogs;
        QTest::mouseClick(s.save, Qt::LeftButton);
        ASSERT_EQ(s.form.result(), QDialog::Accepted);
        const data::NetworkSettings saved = data::readNetworkSettings(home.path());
        EXPECT_EQ(data::checkedServerAddress(saved.serverAddress), std::optional<QString>(saved.serverAddress));
        // "0010.0.0.1" must be saved as whatever checkedServerAddress makes of the typed text.
        EXPECT_EQ(saved.serverAddress, *data::checkedServerAddress(QString::fromLatin1(typed)));
    }
}
