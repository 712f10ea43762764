// The first start driven as an operator does: refusals, a creation that leads to a site
// the program opens and logs into, a terminal, another home, and the program itself.

#include "access/Usuarios.h"
#include "data/NetworkSettings.h"
#include "data/TLogon.h"
#include "site/Home.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"
#include "ui/setup/TFormPrimeiroInicio.h"
#include "ui/setup/TFormSetupRede.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using ui::TFormPrimeiroInicio;

namespace {

// Where the remembered home goes during a test: never the user's own ~/.config.
class ConfigFolder
{
public:
    // m_dir is declared first, so it already exists when the constructor body points
    // XDG_CONFIG_HOME at it. It is removed only after the destructor has put the old value back.
    ConfigFolder() : m_old(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit()); }
    ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", m_old); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

struct Screen
{
    // Shown, so focus changes and simulated clicks and keys reach real widgets.
    explicit Screen(const QString &home) : form(home) { form.show(); }
    QLineEdit *edit(const char *name) { return form.findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return form.findChild<QPushButton *>(QLatin1String(name)); }
    void type(const char *name, const QString &text)
    {
        // Selecting all and deleting clears what an earlier case typed, so one Screen can be
        // refilled many times.
        QLineEdit *e = edit(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void fill(const QString &company, const QString &city, const QString &uf, const QString &user,
              const QString &password, const QString &confirmation)
    {
        type("edtEmpresa", company);
        type("edtCidade", city);
        type("edtUF", uf);
        type("edtUsuario", user);
        type("edtSenha", password);
        type("edtConfirmacao", confirmation);
    }
    TFormPrimeiroInicio form;
};

} // namespace

TEST(PrimeiroInicio, SaysWhichFileIsMissingWhereAndIsNeededOnlyWithoutASite)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/pousada");
    // A home that does not even exist yet needs the first start.
    EXPECT_TRUE(TFormPrimeiroInicio::needed(home));
    Screen s(home);
    // The warning names the database file that is missing and the folder it was expected in.
    const QString text = s.form.findChild<QLabel *>(QStringLiteral("lblAviso"))->text();
    EXPECT_TRUE(text.contains(QLatin1String("DBTrevandoria.FDB"))) << text.toStdString();
    EXPECT_TRUE(text.contains(home)) << text.toStdString();

    // A terminal's home holds only the network settings (any case of the name).
    QDir().mkpath(home);
    // The file name is matched in any case, so the upper-case extension still counts. Network
    // settings alone mark the folder as a terminal's home.
    QFile f(home + QStringLiteral("/setuprede.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10.0.0.1\n0\n");
    f.close();
    EXPECT_FALSE(TFormPrimeiroInicio::needed(home));
    test::TestSite site;
    // A complete test site's home needs no first start.
    EXPECT_FALSE(TFormPrimeiroInicio::needed(site.home() + QStringLiteral("/site")));
}

TEST(PrimeiroInicio, RefusesWhatCannotMakeASiteAndCreatesNothing)
{
    struct Case
    {
        const char *what;
        QString company, city, uf, user, password, confirmation;
        QString message;
        const char *focus;
    } cases[] = {
        {"empty name", "  ", "PARATY", "RJ", "ADMIN", "S1", "S1", "Informe o nome da empresa.", "edtEmpresa"},
        {"passwords that differ", "POUSADA", "PARATY", "RJ", "ADMIN", "SEGREDO", "SEGREDA",
         "A senha e a confirmação são diferentes. Digite a mesma senha nos dois campos.", "edtConfirmacao"},
        {"UF that is no state", "POUSADA", "PARATY", "ZZ", "ADMIN", "S1", "S1",
         "Estado \"ZZ\" inválido: use a sigla de um estado brasileiro (ex.: SP).", "edtUF"},
        {"UF of one letter", "POUSADA", "PARATY", "R", "ADMIN", "S1", "S1",
         "Estado \"R\" inválido: use a sigla de um estado brasileiro (ex.: SP).", "edtUF"},
        {"no user", "POUSADA", "PARATY", "RJ", "", "S1", "S1", "Informe o usuário e a senha.", "edtUsuario"},
        {"no password", "POUSADA", "PARATY", "RJ", "ADMIN", " ", " ", "Informe o usuário e a senha.", "edtSenha"},
    };
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/pousada");
    Screen s(home);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        s.fill(c.company, c.city, c.uf, c.user, c.password, c.confirmation);
        ui::ScriptedDialogs dialogs;
        // Each click happens inside its own ScriptedDialogs, so shown() holds only that click's
        // warning.
        QTest::mouseClick(s.button("btnCriar"), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Warning);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        // A result of 0 means the dialog was not accepted and is still waiting for input.
        EXPECT_EQ(s.form.result(), 0);
        EXPECT_EQ(s.form.focusWidget(), s.edit(c.focus));
    }
    // No refusal may create the home folder.
    EXPECT_FALSE(QFileInfo::exists(home)) << "a refused creation made the home";
}

TEST(PrimeiroInicio, CreatesASiteTheProgramOpensAndLogsInto)
{
    QTemporaryDir tmp;
    // Both nested folders are missing, so creation has to make the whole path.
    const QString home = tmp.path() + QStringLiteral("/nova/pousada");
    Screen s(home);
    QStringList preparedFor;
    // The hook runs once, after the home folder exists and before the site is built. It is checked
    // at the end to have received exactly this home.
    s.form.setBeforeCreate([&](const QString &h) {
        // The engine is pointed at the home's lock folder once the folder exists.
        EXPECT_TRUE(QFileInfo(h).isDir());
        preparedFor << h;
        return QString();
    });
    // Everything is typed in lower case. Company, city, state and user name are stored in upper
    // case, while the password keeps its case.
    s.fill(QStringLiteral("pousada do mar"), QStringLiteral("paraty"), QStringLiteral("rj"), QStringLiteral("maria"),
           QStringLiteral("segredo"), QStringLiteral("segredo"));
    // Asking for demonstration data is what gives the new site its rooms.
    s.form.findChild<QCheckBox *>(QStringLiteral("chkDemonstracao"))->setChecked(true);
    ui::ScriptedDialogs dialogs;
    QTest::mouseClick(s.button("btnCriar"), Qt::LeftButton);

    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Information);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("MARIA")));
    EXPECT_EQ(s.form.result(), QDialog::Accepted);
    EXPECT_EQ(s.form.escolha(), TFormPrimeiroInicio::Escolha::Criado);
    EXPECT_EQ(s.form.home(), home);
    EXPECT_EQ(preparedFor, QStringList{home});
    auto *bar = s.form.findChild<QProgressBar *>(QStringLiteral("pbProgresso"));
    // The progress bar ends full, and the label's accessible name reports the site as created.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(s.form.findChild<QLabel *>(QStringLiteral("lblProgresso"))->accessibleName().contains(QLatin1String("Site criado")));

    // What the program does next: the data module opens it and the user logs in.
    data::TLogon logon(home);
    // The created site is opened exactly as the program would open it, and it must not ask to end.
    logon.DataModuleCreate();
    ASSERT_FALSE(logon.endRequested());
    const auto company = logon.Logon.execute(QStringLiteral("select EMPRESA, CIDADE, ESTADO from EMPRESA"));
    ASSERT_EQ(company.rows.size(), 1);
    EXPECT_EQ(company.rows[0][0].toString(), QStringLiteral("POUSADA DO MAR"));
    EXPECT_EQ(company.rows[0][1].toString(), QStringLiteral("PARATY"));
    EXPECT_EQ(company.rows[0][2].toString(), QStringLiteral("RJ"));
    // Logging in with the lower-case user name and the password as typed proves the user was
    // created with that password.
    acesso::SetLoginStatement(logon.Sorquil);
    EXPECT_TRUE(acesso::OpenLoginUser(logon.Sorquil, QStringLiteral("maria"), QStringLiteral("segredo")));
    EXPECT_GT(logon.Logon.execute(QStringLiteral("select count(*) from QUARTOS")).rows[0][0].toInt(), 0) << "no demo rooms";
    EXPECT_FALSE(TFormPrimeiroInicio::needed(home));
}

TEST(PrimeiroInicio, ACreationThatFailsSaysWhyAndLeavesTheScreenUsable)
{
    QTemporaryDir tmp;
    // A regular file stands where a folder is needed, so the home beneath it cannot be created.
    QFile file(tmp.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Screen s(file.fileName() + QStringLiteral("/pousada"));
    s.fill(QStringLiteral("POUSADA"), QStringLiteral("PARATY"), QStringLiteral("RJ"), QStringLiteral("ADMIN"),
           QStringLiteral("S1"), QStringLiteral("S1"));
    ui::ScriptedDialogs dialogs;
    QTest::mouseClick(s.button("btnCriar"), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Critical);
    // The critical message names the file in the way.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("arquivo"))) << dialogs.shown()[0].text.toStdString();
    // After the failure nothing is chosen, and both buttons stay enabled, so the user can try
    // again or leave.
    EXPECT_EQ(s.form.result(), 0);
    EXPECT_EQ(s.form.escolha(), TFormPrimeiroInicio::Escolha::Nenhuma);
    EXPECT_TRUE(s.button("btnCriar")->isEnabled());
    EXPECT_TRUE(s.button("btnSair")->isEnabled());
}

TEST(PrimeiroInicio, TerminalChoiceWritesTheNetworkSettingsThroughTheNetworkScreen)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/pousada");
    Screen s(home);
    bool openedOnTerminal = false;
    // The terminal button opens the network screen as a modal dialog and blocks inside it. A
    // zero-delay timer runs this lambda once that dialog's event loop is running.
    QTimer::singleShot(0, [&] {
        auto *setup = qobject_cast<ui::TFormSetupRede *>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        openedOnTerminal = setup->mode() == ui::TFormSetupRede::Terminal;
        auto *edit = setup->findChild<QLineEdit *>(QStringLiteral("edtServerIP"));
        QTest::keyClicks(edit, QStringLiteral("192.168.001.010"));
        ui::ScriptedDialogs dialogs;
        QTest::mouseClick(setup->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        // If saving did not close the dialog, it is rejected so the outer click can return instead
        // of hanging.
        if (setup->isVisible())
            setup->reject();
    });
    QTest::mouseClick(s.button("btnTerminal"), Qt::LeftButton);
    EXPECT_TRUE(openedOnTerminal);
    EXPECT_EQ(s.form.result(), QDialog::Accepted);
    EXPECT_EQ(s.form.escolha(), TFormPrimeiroInicio::Escolha::Terminal);
    const data::NetworkSettings saved = data::readNetworkSettings(home);
    EXPECT_EQ(saved.serverAddress, QStringLiteral("192.168.1.10"));
    EXPECT_FALSE(saved.serverComputer);
    // Choosing terminal writes only the network settings and creates no database.
    EXPECT_FALSE(QFileInfo::exists(site::databasePath(home)));

    // Going back from the network screen leaves the first start where it was.
    Screen again(tmp.path() + QStringLiteral("/outra"));
    // Cancelling the network screen leaves the first start unaccepted and still on screen.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
    QTest::mouseClick(again.button("btnTerminal"), Qt::LeftButton);
    EXPECT_EQ(again.form.result(), 0);
    EXPECT_TRUE(again.form.isVisible());
}

TEST(PrimeiroInicio, AnotherHomeMustHoldASiteAndIsRememberedAfterTheEnvironment)
{
    ConfigFolder config;
    QTemporaryDir tmp;
    test::TestSite site;
    const QString other = site.home() + QStringLiteral("/site");
    Screen s(tmp.path() + QStringLiteral("/vazia"));
    QString chosen = tmp.path();
    // The injected chooser returns the test's folder without opening a file dialog.
    s.form.setFolderChooser([&](QWidget *) { return chosen; });
    {
        ui::ScriptedDialogs dialogs;
        // The temporary folder holds no site, so the choice is refused with a warning naming the
        // missing database and nothing is remembered.
        QTest::mouseClick(s.button("btnOutraPasta"), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Warning);
        EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("DBTrevandoria.FDB")));
        EXPECT_EQ(s.form.result(), 0);
        EXPECT_TRUE(site::rememberedHome().isEmpty());
    }
    chosen = other;
    ui::ScriptedDialogs dialogs;
    // A folder holding a site is accepted with no dialog, and it becomes the remembered home.
    QTest::mouseClick(s.button("btnOutraPasta"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(s.form.result(), QDialog::Accepted);
    EXPECT_EQ(s.form.escolha(), TFormPrimeiroInicio::Escolha::OutraPasta);
    EXPECT_EQ(s.form.home(), other);

    // The caller's TREVANDORIA_HOME is saved and cleared so each rule can be checked alone.
    // Precedence is the explicit argument first, then the environment variable, then the
    // remembered home.
    const QByteArray env = qgetenv("TREVANDORIA_HOME");
    qunsetenv("TREVANDORIA_HOME");
    EXPECT_EQ(site::resolveHome(), other);
    EXPECT_EQ(site::resolveHome(tmp.path()), tmp.path()) << "--home comes first";
    qputenv("TREVANDORIA_HOME", tmp.path().toLocal8Bit());
    EXPECT_EQ(site::resolveHome(), tmp.path()) << "the environment comes before the remembered home";
    // Restores the variable exactly, unsetting it when it had not been set.
    if (env.isNull())
        qunsetenv("TREVANDORIA_HOME");
    else
        qputenv("TREVANDORIA_HOME", env);
}

TEST(PrimeiroInicio, TheProgramWithoutASiteOpensTheFirstStartInsteadOfFailing)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/pousada");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets its own config folder, so no remembered home from the user or another test
    // can point it at a site.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    // PROGRAM is the path of the built program. The flags make it print the windows it opens and
    // quit as soon as one is shown. It is given up to 120 seconds to finish.
    p.start(QStringLiteral(PROGRAM), {QStringLiteral("--home"), home, QStringLiteral("--report-windows"),
                                      QStringLiteral("--quit-when-shown")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
    // With no site in the given home, the first window it reports must be the first-start screen.
    EXPECT_TRUE(out.startsWith(QStringLiteral("janela: TFormPrimeiroInicio\n"))) << out.toStdString();
    // Quitting from the first start must not create the home folder.
    EXPECT_FALSE(QFileInfo::exists(home)) << "leaving changed nothing";
}
