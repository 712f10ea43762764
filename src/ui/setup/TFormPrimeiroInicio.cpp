/*
 * Builds the first-start dialog shown when the home folder holds neither the site database nor a
 * network settings file. It turns the operator's choice into an Escolha and a home folder. The
 * constructor lays out a creation group with progress label and bar, plus three lower buttons.
 * Each button handler calls accept() only after its path succeeds, and leaves m_escolha and m_home
 * for the caller to read. Creating validates the typed options, checks the confirmation, disables
 * the form, runs the optional m_beforeCreate hook and then site::createSite, whose progress
 * callback advances the bar. The terminal path hands over to TFormSetupRede, and the other-folder
 * path asks m_chooseFolder, tests the folder with holdsSite and remembers it through
 * site::rememberHome.
 */
#include "TFormPrimeiroInicio.h"

#include "TFormSetupRede.h"
#include "data/NetworkSettings.h"
#include "site/Home.h"
#include "site/SiteCreator.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
// Caption shared by every showState call on lblProgresso, so the idle, running and failed states
// all read under the same heading.
const QString kProgressCaption = QStringLiteral("Andamento");

// A folder counts as a site when the database file exists there or a network settings file is
// found. Either one alone is enough, so a terminal folder holding only network settings also
// counts.
bool holdsSite(const QString &home)
{
    return QFileInfo::exists(site::databasePath(home)) || !data::findNetworkSettingsFile(home).isEmpty();
}
} // namespace

// The screen is needed exactly when holdsSite finds nothing, the same test btnOutraPastaClick
// applies to a folder the operator picks.
bool TFormPrimeiroInicio::needed(const QString &home) { return !holdsSite(home); }

// m_home is stored absolute, so the path shown in lblAviso, handed to the hook and used for
// creation does not depend on the working directory.
TFormPrimeiroInicio::TFormPrimeiroInicio(const QString &home, QWidget *parent)
    : Tela(QStringLiteral("Primeiro início"), QStringLiteral("PRIMEIRO INÍCIO"), parent, TelaPartes::tituloProprio()),
      m_home(QFileInfo(home).absoluteFilePath())
{
    setObjectName(QStringLiteral("TFormPrimeiroInicio"));
    setMinimumWidth(560);
    // The default chooser is the folder dialog opened at the user's home directory.
    // setFolderChooser replaces it, and an empty result is taken as cancel.
    m_chooseFolder = [](QWidget *p) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Pasta do site"), QDir::homePath());
    };

    QFrame *body = this->body();
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(16, 8, 16, 12);

    lblAviso = new QLabel(QStringLiteral("Não há banco de dados nesta pasta: o arquivo %1 não está em\n%2\n\nCrie o site "
                                         "aqui, use este computador como terminal de um servidor ou indique a pasta "
                                         "de um site que já existe.")
                              .arg(QLatin1String(site::kDatabaseFileName), QDir::toNativeSeparators(m_home)),
                          body);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    // The accessible name repeats the whole notice, so a screen reader announces it with the
    // label.
    lblAviso->setAccessibleName(lblAviso->text());
    content->addWidget(lblAviso);

    grpCriar = new QGroupBox(QStringLiteral("Criar o site nesta pasta"), body);
    grpCriar->setObjectName(QStringLiteral("grpCriar"));
    auto *grid = new QGridLayout(grpCriar);
    // Rows 0 to 5 hold the six label and field pairs, and the checkbox, Create button, progress
    // label and bar follow in rows 6 to 9.
    edtEmpresa = addField(grpCriar, grid, 0, QStringLiteral("Nome da empresa"), QStringLiteral("edtEmpresa"));
    edtCidade = addField(grpCriar, grid, 1, QStringLiteral("Cidade"), QStringLiteral("edtCidade"));
    edtUF = addField(grpCriar, grid, 2, QStringLiteral("UF"), QStringLiteral("edtUF"));
    edtUsuario = addField(grpCriar, grid, 3, QStringLiteral("Primeiro usuário"), QStringLiteral("edtUsuario"));
    edtSenha = addField(grpCriar, grid, 4, QStringLiteral("Senha"), QStringLiteral("edtSenha"));
    edtConfirmacao = addField(grpCriar, grid, 5, QStringLiteral("Confirme a senha"), QStringLiteral("edtConfirmacao"));
    // The widths of the columns they fill; names and passwords are kept in upper case.
    limitCharacters(edtEmpresa, 40, TextCase::Upper);
    limitCharacters(edtCidade, 20, TextCase::Upper);
    limitCharacters(edtUF, 2, TextCase::Upper);
    limitCharacters(edtUsuario, 15, TextCase::Upper);
    limitCharacters(edtSenha, 10, TextCase::Upper);
    limitCharacters(edtConfirmacao, 10, TextCase::Upper);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    // The first user starts as ADMIN, which the operator may overwrite.
    edtUsuario->setText(QStringLiteral("ADMIN"));
    chkDemonstracao = new QCheckBox(QStringLiteral("Incluir dados de demonstração (quartos, hóspedes, produtos)"), grpCriar);
    chkDemonstracao->setObjectName(QStringLiteral("chkDemonstracao"));
    grid->addWidget(chkDemonstracao, 6, 1);
    btnCriar = namedButton(grpCriar, QStringLiteral("btnCriar"), QStringLiteral("Criar o site"));
    // Create is the default button, so Enter in any field starts creation. The lower buttons turn
    // autoDefault off below so that focusing them does not take Enter away from it.
    btnCriar->setDefault(true);
    grid->addWidget(btnCriar, 7, 1, Qt::AlignRight);
    lblProgresso = new QLabel(grpCriar);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblProgresso->setWordWrap(true);
    // Starts with only the caption and an empty line; the bar stays at 0 until creation sets its
    // range.
    showState(lblProgresso, kProgressCaption, {});
    pbProgresso = new QProgressBar(grpCriar);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setAccessibleName(QStringLiteral("Andamento da criação do site"));
    pbProgresso->setValue(0);
    grid->addWidget(lblProgresso, 8, 0, 1, 2);
    grid->addWidget(pbProgresso, 9, 0, 1, 2);
    content->addWidget(grpCriar);

    auto *buttons = new QHBoxLayout;
    btnTerminal = namedButton(body, QStringLiteral("btnTerminal"), QStringLiteral("Terminal de um servidor..."));
    btnOutraPasta = namedButton(body, QStringLiteral("btnOutraPasta"), QStringLiteral("Usar outra pasta..."));
    btnSair = namedButton(body, QStringLiteral("btnSair"), QStringLiteral("Sair"));
    for (QPushButton *b : {btnTerminal, btnOutraPasta, btnSair}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 2 falls after Terminal and Usar outra pasta, so the stretch pushes Sair to the right
    // edge.
    buttons->insertStretch(2);
    content->addSpacing(8);
    content->addLayout(buttons);

    // Tab order runs down the fields, then the checkbox, Create, and the lower buttons left to
    // right.
    setTabOrder(edtEmpresa, edtCidade);
    setTabOrder(edtCidade, edtUF);
    setTabOrder(edtUF, edtUsuario);
    setTabOrder(edtUsuario, edtSenha);
    setTabOrder(edtSenha, edtConfirmacao);
    setTabOrder(edtConfirmacao, chkDemonstracao);
    setTabOrder(chkDemonstracao, btnCriar);
    setTabOrder(btnCriar, btnTerminal);
    setTabOrder(btnTerminal, btnOutraPasta);
    setTabOrder(btnOutraPasta, btnSair);

    connect(btnCriar, &QPushButton::clicked, this, &TFormPrimeiroInicio::btnCriarClick);
    connect(btnTerminal, &QPushButton::clicked, this, &TFormPrimeiroInicio::btnTerminalClick);
    connect(btnOutraPasta, &QPushButton::clicked, this, &TFormPrimeiroInicio::btnOutraPastaClick);
    // Sair rejects without touching m_escolha, so the caller sees Nenhuma.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit *TFormPrimeiroInicio::addField(QWidget *parent, QGridLayout *grid, int row, const QString &caption,
                                         const QString &name)
{
    QLabel *label = nullptr;
    // The label name swaps the field's first three characters for lbl: edtCidade gives lblCidade.
    QLineEdit *edit = captionedEdit(parent, label, QStringLiteral("lbl") + name.mid(3), caption, name);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// Focus starts on the first creation field each time the dialog shows.
void TFormPrimeiroInicio::FormShow() { edtEmpresa->setFocus(); }

// The warning comes first, then the offending field is focused and selected for retyping. A null
// field only warns.
void TFormPrimeiroInicio::refuse(const QString &text, QLineEdit *field)
{
    warning(this, text);
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

// Disables or enables the creation group and the three lower buttons together, so nothing else can
// be clicked while creation runs.
void TFormPrimeiroInicio::setWorking(bool working)
{
    for (QWidget *w : {static_cast<QWidget *>(grpCriar), static_cast<QWidget *>(btnTerminal),
                       static_cast<QWidget *>(btnOutraPasta), static_cast<QWidget *>(btnSair)})
        w->setEnabled(!working);
    // The progress stays readable while the rest waits.
    lblProgresso->setEnabled(true);
    pbProgresso->setEnabled(true);
}

void TFormPrimeiroInicio::btnCriarClick()
{
    // Fields go into SiteOptions as typed. The confirmation is not part of them and is compared
    // separately below.
    site::SiteOptions o;
    o.home = m_home;
    o.company = edtEmpresa->text();
    o.city = edtCidade->text();
    o.state = edtUF->text();
    o.user = edtUsuario->text();
    o.password = edtSenha->text();
    o.demo = chkDemonstracao->isChecked();
    try {
        site::validate(o);
    } catch (const site::SiteError &e) {
        // The error's field picks the edit to focus. Any field value the switch does not list
        // leaves it null, so refuse only warns.
        QLineEdit *field = nullptr;
        switch (e.field()) {
        case site::SiteField::Company: field = edtEmpresa; break;
        case site::SiteField::City: field = edtCidade; break;
        case site::SiteField::State: field = edtUF; break;
        case site::SiteField::User: field = edtUsuario; break;
        case site::SiteField::Password: field = edtSenha; break;
        default: break;
        }
        refuse(e.message(), field);
        return;
    }
    // The site tool has no confirmation: a typing slip here would lock the operator out.
    if (edtSenha->text().trimmed() != edtConfirmacao->text().trimmed()) {
        // Both entries are trimmed before comparing, so blanks typed around either one are not a
        // mismatch.
        refuse(QStringLiteral("A senha e a confirmação são diferentes. Digite a mesma senha nos dois campos."),
               edtConfirmacao);
        return;
    }

    // From here on the form is disabled, and each exit below either re-enables it on failure or
    // accepts the dialog.
    setWorking(true);
    // One step to prepare the folder, then one for each line the creation reports.
    pbProgresso->setRange(0, o.demo ? 6 : 5);
    pbProgresso->setValue(0);
    // Each reported line is shown under the caption, steps the bar by one and repaints at once.
    // User input is excluded from that event processing, so clicks cannot reach the form while it
    // works.
    const auto say = [this](const QString &line) {
        showState(lblProgresso, kProgressCaption, line);
        pbProgresso->setValue(pbProgresso->value() + 1);
        // Painted now: the creation runs on this thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The preparing line takes the first step, so the bar reads 1 before createSite reports
    // anything; with demo data that leaves 5 of the 6 steps to its lines.
    say(QStringLiteral("Preparando a pasta %1").arg(QDir::toNativeSeparators(m_home)));
    try {
        // Without a hook the folder is not made here. With one, mkpath makes it and any missing
        // parents first, because the hook works inside it.
        if (m_beforeCreate) {
            QDir().mkpath(m_home);
            const QString problem = m_beforeCreate(m_home);
            // A message from the hook becomes a SiteError, so it ends the same way as a failed
            // creation below.
            if (!problem.isEmpty())
                throw site::SiteError(problem);
        }
        site::createSite(o, say);
    } catch (const site::SiteError &e) {
        setWorking(false);
        pbProgresso->setValue(0);
        showState(lblProgresso, kProgressCaption, QStringLiteral("O site não foi criado."));
        critical(this, e.message());
        return;
    }
    // Filled to the end on success, whatever number of lines createSite reported.
    pbProgresso->setValue(pbProgresso->maximum());
    information(this, QStringLiteral("Site criado em %1.\nEntre com o usuário %2 e a senha escolhida.")
                          .arg(QDir::toNativeSeparators(m_home), o.user.trimmed().toUpper()));
    m_escolha = Escolha::Criado;
    accept();
}

void TFormPrimeiroInicio::btnTerminalClick()
{
    // The network screen is forced to Terminal and given a different after-save text. Cancelling
    // it returns here with nothing chosen.
    TFormSetupRede setup(m_home, this);
    setup.chooseTerminal();
    setup.setSavedText(QStringLiteral("Configuração de rede salva.\nO programa vai se conectar ao computador servidor."));
    if (setup.exec() != QDialog::Accepted)
        return;
    m_escolha = Escolha::Terminal;
    accept();
}

void TFormPrimeiroInicio::btnOutraPastaClick()
{
    // Without a chooser, or when it returns empty, nothing changes.
    const QString chosen = m_chooseFolder ? m_chooseFolder(this) : QString();
    if (chosen.isEmpty())
        return;
    // Made absolute before testing and storing, as the constructor does with its own home.
    const QString folder = QFileInfo(chosen).absoluteFilePath();
    // A folder without a site is refused with a warning naming both files looked for, and the
    // dialog stays open.
    if (!holdsSite(folder)) {
        warning(this, QStringLiteral("A pasta %1 não tem um site: nem o banco de dados %2 nem %3.")
                          .arg(QDir::toNativeSeparators(folder), QLatin1String(site::kDatabaseFileName),
                               QLatin1String(site::kNetworkSettingsFileName)));
        return;
    }
    // The folder is remembered before m_home changes, so if that fails the dialog keeps the
    // original home and stays open.
    const QString error = site::rememberHome(folder);
    if (!error.isEmpty()) {
        critical(this, QStringLiteral("A pasta não pôde ser lembrada para os próximos inícios.\n\n") + error);
        return;
    }
    m_home = folder;
    m_escolha = Escolha::OutraPasta;
    accept();
}

} // namespace ui
