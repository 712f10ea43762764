/*
 * Edits the company's single identification record. The constructor builds the fields and fills
 * them through carregar; each user edit marks the form as changed through EditorChange; salvar
 * validates, trims and writes the values back. Two flags coordinate this: FCarregando stops change
 * tracking while code fills the fields, and FAlterado drives the Salvar button and the status
 * label through atualizarModo. Every way of reloading or leaving passes through podeDescartar,
 * which first offers to save pending changes. Database errors on save or reload are reported and
 * leave the screen as it was, while a read error in the constructor propagates.
 */
#include "TFormEmpresa.h"

#include "DadosEmpresa.h"

#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/Query.h"
#include "platform/db/DbError.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace registers {

namespace {

// Caption shared by every state shown in lblModo, so the initial text and each later update appear
// under the same heading.
const QString kModoCaption = QStringLiteral("Situação do cadastro");

} // namespace

TFormEmpresa::TFormEmpresa(QWidget *parent)
    : ui::Tela(QStringLiteral("Dados da empresa"), QStringLiteral("Dados da empresa"), parent,
               {.moldura = QStringLiteral("pnlBody"),
                .faixa = QStringLiteral("pnlHeader"),
                .titulo = QStringLiteral("lblTitulo"),
                .fechar = QStringLiteral("btnFechar"),
                .corpo = QStringLiteral("pnlContent"),
                .enterAsTab = true})
{
    setObjectName(QStringLiteral("FormEmpresa"));

    auto *subtitle = new QLabel(QStringLiteral("Mantenha os dados usados em vendas, documentos e relatórios"), body());
    subtitle->setObjectName(QStringLiteral("lblSubtitulo"));
    lblModo = new QLabel(body());
    lblModo->setObjectName(QStringLiteral("lblModo"));
    // Placeholder state until carregar, at the end of the constructor, replaces it through
    // atualizarModo.
    ui::showState(lblModo, kModoCaption, QStringLiteral("Cadastro carregado"));
    auto *atalhos = new QLabel(QStringLiteral("Ctrl+S para salvar  |  Esc para sair"), body());
    atalhos->setObjectName(QStringLiteral("lblAtalhos"));

    btnSalvar = ui::namedButton(body(), QStringLiteral("btnSalvar"), QStringLiteral("Salvar alterações"));
    btnRecarregar = ui::namedButton(body(), QStringLiteral("btnRecarregar"), QStringLiteral("Recarregar"));
    // Turning off auto-default keeps Enter from pressing either button as the dialog's default
    // button.
    for (QPushButton *b : {btnSalvar, btnRecarregar})
        b->setAutoDefault(false);
    auto *actions = new QHBoxLayout;
    actions->addWidget(lblModo);
    actions->addStretch();
    actions->addWidget(atalhos);
    actions->addWidget(btnRecarregar);
    actions->addWidget(btnSalvar);

    auto *section = new QLabel(QStringLiteral("Informações cadastrais"), body());
    section->setObjectName(QStringLiteral("lblSecao"));
    QFont bold = section->font();
    bold.setBold(true);
    section->setFont(bold);

    auto *fields = new QGridLayout;
    int row = 0;
    // Builds one labelled line edit on the next grid row. The label is its buddy, the caption
    // doubles as its accessible name, and ui::limitCharacters applies the length and case limits.
    // Every text change is routed to EditorChange. The row counter is captured by reference, so
    // each call appends below the previous one.
    const auto field = [&](const char *name, const QString &caption, int width, ui::TextCase textCase) {
        auto *edit = new QLineEdit(body());
        edit->setObjectName(QString::fromLatin1(name));
        ui::limitCharacters(edit, width, textCase);
        auto *label = new QLabel(caption, body());
        label->setBuddy(edit);
        edit->setAccessibleName(caption);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
        connect(edit, &QLineEdit::textChanged, this, &TFormEmpresa::EditorChange);
        return edit;
    };
    // Kept as typed: the name, address and city print on every receipt exactly so.
    edtEmpresa = field("edtEmpresa", QStringLiteral("Nome da empresa *"), kEmpresaLength, ui::TextCase::AsTyped);
    edtEmpresa->setToolTip(QStringLiteral("Nome que será exibido nos documentos"));
    edtEndereco = field("edtEndereco", QStringLiteral("Endereço"), kEnderecoLength, ui::TextCase::AsTyped);
    edtCidade = field("edtCidade", QStringLiteral("Cidade"), kCidadeLength, ui::TextCase::AsTyped);
    // UF is upper-cased on entry; digitados upper-cases it again, and salvar writes that
    // normalised value back into the field.
    edtUF = field("edtUF", QStringLiteral("UF"), kEstadoLength, ui::TextCase::Upper);
    edtUF->setMaximumWidth(60);
    edtTelefone = field("edtTelefone", QStringLiteral("Telefone"), kTelefoneLength, ui::TextCase::AsTyped);
    edtCNPJ = field("edtCNPJ", QStringLiteral("CNPJ"), kCnpjLength, ui::TextCase::AsTyped);
    edtCNPJ->setPlaceholderText(QStringLiteral("00.000.000/0000-00"));
    edtCNPJ->setToolTip(QStringLiteral("00.000.000/0000-00"));
    edtIE = field("edtIE", QStringLiteral("Inscrição estadual"), kIEstadualLength, ui::TextCase::AsTyped);

    auto *footer = new QLabel(QStringLiteral("Os dados desta tela são utilizados em impressões e identificação da "
                                             "empresa. Campos marcados com * são obrigatórios."),
                              body());
    footer->setObjectName(QStringLiteral("lblRodape"));
    footer->setWordWrap(true);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(subtitle);
    layout->addLayout(actions);
    layout->addWidget(section);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(footer);

    connect(btnSalvar, &QPushButton::clicked, this, &TFormEmpresa::btnSalvarClick);
    connect(btnRecarregar, &QPushButton::clicked, this, &TFormEmpresa::btnRecarregarClick);

    // A read error is not caught here and propagates out of the constructor.
    carregar();
}

void TFormEmpresa::FormShow()
{
    // screen() can be null before the window is placed, and then the size is left unchanged.
    // Example: on a 1366×768 available area the form becomes 1000×600; on an 800×500 area it
    // becomes 800×500.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(1000, area.width()), std::min(600, area.height()));
    }
}

// Loads the stored record into the fields. FCarregando is raised first so the setText calls below
// do not reach EditorChange and mark the form as changed. If reading throws, the flag is lowered
// before rethrowing, and the fields and FAlterado stay untouched.
void TFormEmpresa::carregar()
{
    DadosEmpresa d;
    FCarregando = true;
    try {
        ds::Query q(data::moduleConnection());
        LerDadosEmpresa(q, d);
    } catch (...) {
        FCarregando = false;
        throw;
    }
    // The fields are filled only after the read succeeded, so a failed reload keeps the previous
    // text on screen.
    edtEmpresa->setText(d.empresa);
    edtEndereco->setText(d.endereco);
    edtCidade->setText(d.cidade);
    edtUF->setText(d.estado);
    edtTelefone->setText(d.telefone);
    edtCNPJ->setText(d.cnpj);
    edtIE->setText(d.iestadual);
    FCarregando = false;
    // Once every field is filled the form counts as unchanged, even though setText emitted
    // textChanged for each one.
    FAlterado = false;
    atualizarModo();
}

// Salvar is enabled only while there are unsaved changes. Unsaved changes take precedence in the
// label. Otherwise a non-blank company name means an existing record and a blank one means a new
// record; for example, an all-empty record shows "Novo cadastro".
void TFormEmpresa::atualizarModo()
{
    btnSalvar->setEnabled(FAlterado);
    QString modo;
    if (FAlterado)
        modo = QStringLiteral("Alterações não salvas");
    else if (!edtEmpresa->text().trimmed().isEmpty())
        modo = QStringLiteral("Cadastro atualizado");
    else
        modo = QStringLiteral("Novo cadastro");
    ui::showState(lblModo, kModoCaption, modo);
}

void TFormEmpresa::EditorChange()
{
    // Text set by carregar or by salvar's write-back is ignored here.
    if (FCarregando)
        return;
    FAlterado = true;
    atualizarModo();
}

// Two rules apply. The company name must be non-blank after trimming, and UF must be empty or
// exactly two characters after trimming. Example: " sp " trims to 2 characters and passes, while
// "S" fails. The first failing field gets focus after a warning.
bool TFormEmpresa::validar()
{
    if (edtEmpresa->text().trimmed().isEmpty()) {
        ui::warning(this, QStringLiteral("Informe o nome da empresa."));
        edtEmpresa->setFocus();
        return false;
    }
    const int uf = edtUF->text().trimmed().size();
    if (uf != 0 && uf != 2) {
        ui::warning(this, QStringLiteral("Informe a UF com duas letras."));
        edtUF->setFocus();
        return false;
    }
    return true;
}

// Snapshot of the fields as they will be stored: every value is trimmed and UF is upper-cased. The
// values are given positionally, so their order must match DadosEmpresa's members rather than the
// on-screen order; telefone comes last here.
DadosEmpresa TFormEmpresa::digitados() const
{
    return {edtEmpresa->text().trimmed(), edtEndereco->text().trimmed(), edtCidade->text().trimmed(),
            edtUF->text().trimmed().toUpper(), edtCNPJ->text().trimmed(), edtIE->text().trimmed(),
            edtTelefone->text().trimmed()};
}

// Returns true only when the values passed validation and were written. A validation failure or a
// DbError returns false with FAlterado still set; any other exception propagates.
bool TFormEmpresa::salvar()
{
    if (!validar())
        return false;
    const DadosEmpresa d = digitados();
    try {
        ds::Query q(data::moduleConnection());
        SalvarDadosEmpresa(q, d);
    } catch (const db::DbError &e) {
        // The changes stay on screen, still marked as unsaved.
        ui::reportFailure(this, QStringLiteral("Não foi possível salvar os dados da empresa."), e);
        return false;
    }
    // The normalised UF is shown in its field, and FCarregando keeps this setText from marking the
    // form as changed again. The other fields keep their text as typed, including any spaces that
    // were trimmed for storage.
    FCarregando = true;
    edtUF->setText(d.estado);
    FCarregando = false;
    FAlterado = false;
    atualizarModo();
    ui::information(this, QStringLiteral("Dados da empresa salvos com sucesso."));
    return true;
}

// Decides whether the current edits may be dropped, and returns true without asking when nothing
// changed. Yes allows leaving only if the save succeeds, No discards, and Cancel keeps the form
// open.
bool TFormEmpresa::podeDescartar()
{
    if (!FAlterado)
        return true;
    switch (ui::questionWithCancel(this,
                                   QStringLiteral("Existem alterações não salvas. Deseja salvá-las antes de sair?"))) {
    case ui::Answer::Yes: return salvar();
    case ui::Answer::No: return true;
    case ui::Answer::Cancel: return false;
    }
    // Reached only for an answer outside the three cases; the form then stays open.
    return false;
}

void TFormEmpresa::btnSalvarClick() { salvar(); }

// Reload first asks about pending changes. A read failure is reported, and the fields keep their
// previous values because carregar fills them only after a successful read.
void TFormEmpresa::btnRecarregarClick()
{
    if (!podeDescartar())
        return;
    try {
        carregar();
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível ler os dados da empresa."), e);
    }
}

void TFormEmpresa::btnFecharClick() { reject(); }

// Returning without calling the base reject keeps the dialog open when the user cancels or the
// save fails.
void TFormEmpresa::reject()
{
    if (podeDescartar())
        ui::Tela::reject();
}

void TFormEmpresa::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+S is tested both as the platform Save sequence and explicitly by key and modifier, so
    // it works even where Save is bound to another key.
    if (event->matches(QKeySequence::Save)
        || (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier))) {
        btnSalvarClick();
        return;
    }
    ui::Tela::keyPressEvent(event);
}

} // namespace registers
