/*
 * Edits supplier rows of the FORNECEDOR table one at a time. The constructor ties a read-only ID
 * box and one edit per kCampos entry to the table through a ui::Cadastro, which also drives the
 * record navigator, shows the current row and saves. Each button handler first calls discard on
 * the Cadastro, so typing not yet saved is dropped before the table moves. A search runs
 * TFormBuscaFor, whose chosen CODIGO comes back in data::handOverText.
 */
#include "TFormForne.h"

#include "TFormBuscaFor.h"

#include "data/HandOver.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "ui/common/Cadastro.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {

// One editable column: the table column, its caption, the most characters limitCharacters allows
// and the case it forces.
struct Campo
{
    const char *column;
    const char *caption;
    int width;
    ui::TextCase textCase;
};

// Entries appear on screen in this order, one grid row each, below the code box.
constexpr Campo kCampos[] = {
    {"NOME", "Fornecedor", 40, ui::TextCase::Upper},
    {"ENDERECO", "Endereço", 40, ui::TextCase::Upper},
    {"CIDADE", "Cidade", 20, ui::TextCase::Upper},
    {"ESTADO", "Estado", 2, ui::TextCase::Upper},
    {"CEP", "CEP", 9, ui::TextCase::Upper},
    {"CNPJ", "CNPJ/CPF", 20, ui::TextCase::Upper},
    {"ESTADUAL", "I Estadual/Identidade", 18, ui::TextCase::Upper},
    {"FONE", "Telefone", 18, ui::TextCase::Upper},
    {"FAX", "Fax", 18, ui::TextCase::Upper},
    {"EMAIL", "Email", 40, ui::TextCase::Lower},
    {"CONTATO", "Contato", 40, ui::TextCase::Upper},
};

} // namespace

TFormForne::TFormForne(QWidget *parent)
    : ui::Tela(QStringLiteral("Cadastro de fornecedor"), QStringLiteral("Cadastro de Fornecedor"), parent,
               {.fechar = QStringLiteral("SpeedButton5"), .enterAsTab = true}),
      Fornecedor(data::moduleConnection(), QStringLiteral("FORNECEDOR"))
{
    setObjectName(QStringLiteral("FormForne"));
    resize(620, 520);
    m_cadastro = new ui::Cadastro(Fornecedor, this, QStringLiteral("o fornecedor"));

    auto *fields = new QGridLayout;
    QLabel *label = nullptr;
    QLineEdit *codigo = ui::captionedEdit(body(), label, QStringLiteral("Label13"), QStringLiteral("Codigo"),
                                          QStringLiteral("DBEdit1"));
    codigo->setReadOnly(true);
    codigo->setMaximumWidth(100);
    // ID is only displayed, converted to text, and it is also kept in m_edits so that edit("ID")
    // finds it.
    m_cadastro->bindShown(codigo, QStringLiteral("ID"), [](const QVariant &v) { return v.toString(); });
    m_edits.insert(QStringLiteral("ID"), codigo);
    fields->addWidget(label, 0, 0);
    fields->addWidget(codigo, 0, 1, Qt::AlignLeft);
    // Numbering starts at 2 because DBEdit1 is the code box, and each field goes on grid row n -
    // 1, below the code on row 0. For example, NOME becomes Label2/DBEdit2 on row 1 and CONTATO,
    // the eleventh entry, becomes DBEdit12 on row 11.
    int n = 2;
    for (const Campo &c : kCampos) {
        const QString column = QString::fromLatin1(c.column);
        QLineEdit *e = ui::captionedEdit(body(), label, QStringLiteral("Label%1").arg(n),
                                         QString::fromUtf8(c.caption), QStringLiteral("DBEdit%1").arg(n));
        ui::limitCharacters(e, c.width, c.textCase);
        m_cadastro->bindEdit(e, column);
        m_edits.insert(column, e);
        fields->addWidget(label, n - 1, 0);
        fields->addWidget(e, n - 1, 1);
        ++n;
    }

    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    m_cadastro->bindNavigator(nav);
    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("Novo"));
    SpeedButton2 = ui::namedButton(body(), QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar"));
    SpeedButton3 = ui::namedButton(body(), QStringLiteral("SpeedButton3"), QStringLiteral("Excluir"));
    SpeedButton4 = ui::namedButton(body(), QStringLiteral("SpeedButton4"), QStringLiteral("Voltar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        buttons->addWidget(b);
    buttons->addWidget(nav.widget);
    buttons->addStretch();
    buttons->addWidget(SpeedButton4);
    auto *save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addLayout(save);
    layout->addStretch();

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormForne::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormForne::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormForne::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormForne::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormForne::BitBtn1Click);

    // A DbError from open or first leaves the constructor, as the header states.
    Fornecedor.open();
    Fornecedor.first();
    m_cadastro->showCurrent();
}

void TFormForne::SpeedButton1Click()
{
    m_cadastro->discard();
    try {
        // The generator value becomes both ID and CODIGO. The row is posted at once, so the new
        // supplier exists with just those two columns until the operator fills and saves it.
        const int n = static_cast<int>(data::NextGeneratorValue(data::dataModule().Pesquisa, QStringLiteral("FORNECEDOR")));
        Fornecedor.insert();
        Fornecedor.setValue(QStringLiteral("ID"), n);
        Fornecedor.setValue(QStringLiteral("CODIGO"), n);
        Fornecedor.post();
    } catch (const db::DbError &e) {
        // The insert is dropped if the generator, setValue or post failed.
        Fornecedor.cancel();
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir o fornecedor."), e);
    }
    m_cadastro->showCurrent();
    // NOME is one of the kCampos columns, so this lookup finds a box.
    m_edits.value(QStringLiteral("NOME"))->setFocus();
}

void TFormForne::SpeedButton2Click()
{
    m_cadastro->discard();
    // Cleared first so that only what this search leaves behind is read below.
    data::handOverText.clear();
    try {
        TFormBuscaFor busca(this);
        busca.exec();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return;
    }
    // An empty or blank result means no supplier was chosen, and the current row stays.
    const QString codigo = data::handOverText.trimmed();
    if (!codigo.isEmpty())
        m_cadastro->locate(QStringLiteral("CODIGO"), codigo);
}

void TFormForne::SpeedButton3Click()
{
    m_cadastro->discard();
    // There is nothing to delete when no row is current or the row has no CODIGO.
    if (Fornecedor.currentRow() < 0 || Fornecedor.field(QStringLiteral("CODIGO")).isNull())
        return;
    // Only the answer "S" goes on to the removal.
    if (ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Esse Registro ?"), QStringLiteral("2"))
        != QLatin1String("S"))
        return;
    try {
        // Products of the supplier keep their FORNECEDOR.
        Fornecedor.remove();
    } catch (const db::DbError &e) {
        ui::reportFailure(this, QStringLiteral("Não foi possível excluir o fornecedor."), e);
    }
    // The screen is refreshed whether the removal worked or not.
    m_cadastro->showCurrent();
}

void TFormForne::SpeedButton4Click() { reject(); }

void TFormForne::BitBtn1Click() { m_cadastro->save(); }

void TFormForne::done(int result)
{
    // Any pending insert or edit on the table is cancelled on close, so closing without Salvar
    // loses unsaved changes.
    Fornecedor.cancel();
    ui::Tela::done(result);
}

} // namespace stock
