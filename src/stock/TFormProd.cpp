/*
 * Runs the product register screen. One table dataset over PRODUTOS feeds both the edit fields,
 * through a ui::Cadastro binder, and the grid, through a DatasetModel, so both show the same
 * current row. The group and supplier combos are filled once from the m_listas query before the
 * table opens. "Novo" writes a row at once, using a generator value as both ID and CODIGO, and
 * records it in m_criados. "Salvar" checks the name and price, copies the typed amounts into the
 * row, saves it, and opens the initial stock dialog when the product has no stock movements.
 * Closing cancels any pending edit and passes each recorded "Novo" row to ExcluirProdutoSemNome.
 */
#include "TFormProd.h"

#include "Produtos.h"
#include "TFormEstIni.h"
#include "TFormLcPro.h"

#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/Cadastro.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Valor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
const QString kId = QStringLiteral("ID");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kNome = QStringLiteral("NOME");

double number(const QVariant &v)
{
    return v.userType() == qMetaTypeId<db::Decimal>() ? v.value<db::Decimal>().toDouble() : v.toDouble();
}

// A null stock shows as an empty field, not as a zero.
QString quantityText(const QVariant &v) { return v.isNull() ? QString() : ui::formatNumber(QStringLiteral("0.###"), number(v)); }

// Makes a combo and its buddy label. The label goes at (row, column) and the combo at (row, column
// + 1). The caption also becomes the combo's accessible name.
QComboBox *combo(QWidget *parent, const QString &name, const QString &caption, QGridLayout *grid, int row, int column)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

} // namespace

TFormProd::TFormProd(QWidget *parent)
    : ui::Tela(QStringLiteral("Cadastro de produtos"), QStringLiteral("Cadastro de Produtos"), parent,
               {.fechar = QStringLiteral("SpeedButton3"), .enterAsTab = true}),
      Produtos(data::moduleConnection(), QStringLiteral("PRODUTOS")), m_listas(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormProd"));
    resize(820, 620);
    // Built before any field exists, because every bind call below goes through it.
    m_cadastro = new ui::Cadastro(Produtos, this, QStringLiteral("o produto"));

    auto *fields = new QGridLayout;
    // Puts the label in the given column and the edit one column to its right. The label's object
    // name is "Label_" plus the edit's name, e.g. "Label_DBEdit3".
    const auto edit = [&](const char *name, const QString &caption, int row, int column) {
        QLabel *label = nullptr;
        QLineEdit *e = ui::captionedEdit(body(), label, QStringLiteral("Label_%1").arg(QString::fromLatin1(name)), caption,
                                         QString::fromLatin1(name));
        fields->addWidget(label, row, column);
        fields->addWidget(e, row, column + 1);
        return e;
    };
    // Read only, because the code comes from the generator in SpbAdicionarClick.
    DBEdit1 = edit("DBEdit1", QStringLiteral("Codigo"), 0, 0);
    DBEdit1->setReadOnly(true);
    // Shows the code padded to six digits, so 12 shows as "000012". A null code shows blank.
    m_cadastro->bindShown(DBEdit1, kCodigo, [](const QVariant &v) {
        return v.isNull() ? QString() : ui::formatNumber(QStringLiteral("000000"), v.toDouble());
    });
    DBEdit2 = edit("DBEdit2", QStringLiteral("Nome Produto (*)"), 1, 0);
    // Product names are limited to 40 characters and forced to upper case.
    ui::limitCharacters(DBEdit2, 40, ui::TextCase::Upper);
    m_cadastro->bindEdit(DBEdit2, kNome);
    DBLookupComboBox1 = combo(body(), QStringLiteral("DBLookupComboBox1"), QStringLiteral("Grupo/Familia"), fields, 2, 0);
    m_cadastro->bindCombo(DBLookupComboBox1, QStringLiteral("CLASSE"));
    DBComboBox1 = combo(body(), QStringLiteral("DBComboBox1"), QStringLiteral("Unidade (*)"), fields, 3, 0);
    // Each entry is shown in full, and its first two characters are kept as the item data.
    for (const char *unidade : kUnidades)
        DBComboBox1->addItem(QString::fromUtf8(unidade), QString::fromUtf8(unidade).left(2));
    m_cadastro->bindCombo(DBComboBox1, QStringLiteral("UNIDADE"));
    DBLookupComboBox2 = combo(body(), QStringLiteral("DBLookupComboBox2"), QStringLiteral("Fornec"), fields, 4, 0);
    m_cadastro->bindCombo(DBLookupComboBox2, QStringLiteral("FORNECEDOR"));
    DBEdit3 = edit("DBEdit3", QStringLiteral("Custo (*)"), 0, 2);
    // Amounts are only displayed through the binder; takeAmounts writes them back when saving.
    m_cadastro->bindShown(DBEdit3, QStringLiteral("CUSTO"), ui::moneyText);
    DBEdit4 = edit("DBEdit4", QStringLiteral("Vlr Avista (*)"), 1, 2);
    m_cadastro->bindShown(DBEdit4, QStringLiteral("VALOR"), ui::moneyText);
    DBEdit5 = edit("DBEdit5", QStringLiteral("Custo Medio"), 2, 2);
    DBEdit5->setReadOnly(true);
    m_cadastro->bindShown(DBEdit5, QStringLiteral("MEDIO"), ui::moneyText);
    DBEdit6 = edit("DBEdit6", QStringLiteral("Estoque Atual"), 3, 2);
    DBEdit6->setReadOnly(true);
    // Read only here. After the initial stock dialog, reopen in BitBtn1Click reloads it.
    m_cadastro->bindShown(DBEdit6, QStringLiteral("ESTGERAL"), quantityText);
    // A typed amount is checked as a whole when saving; typing marks the row as edited.
    for (QLineEdit *e : {DBEdit3, DBEdit4})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Starts an edit only on a real row in browse state. When the row is already being
            // inserted or edited, or there is no row (-1), nothing changes.
            if (Produtos.state() == ds::Table::State::Browse && Produtos.currentRow() >= 0)
                Produtos.edit();
        });

    DBGrid1 = ui::listGrid(body(), QStringLiteral("DBGrid1"), QStringLiteral("Produtos"));
    // The last column is not stretched, so NOME keeps the fixed 330 width set below (column 1).
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    auto *model = new ds::DatasetModel(&Produtos, this);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    model->setColumns({{kCodigo, kCodigo, {}, right},
                       {kNome, kNome},
                       {QStringLiteral("UNIDADE"), QStringLiteral("UND")},
                       {QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), ui::moneyText, right},
                       {QStringLiteral("VALOR"), QStringLiteral("VALOR"), ui::moneyText, right}});
    DBGrid1->setModel(model);
    DBGrid1->setColumnWidth(1, 330);
    m_cadastro->bindGrid(DBGrid1);

    Label9 = new QLabel(body());
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10 = new QLabel(QStringLiteral("(*) campos obrigatórios"), body());
    Label10->setObjectName(QStringLiteral("Label10"));
    const ui::Navegador nav = ui::recordNavigator(body(), QStringLiteral("DBNavigator1"));
    m_cadastro->bindNavigator(nav);
    SpbAdicionar = ui::namedButton(body(), QStringLiteral("SpbAdicionar"), QStringLiteral("Novo"));
    SpbExcluir = ui::namedButton(body(), QStringLiteral("SpbExcluir"), QStringLiteral("Excluir"));
    SpbSair = ui::namedButton(body(), QStringLiteral("SpbSair"), QStringLiteral("Sair"));
    SpeedButton6 = ui::namedButton(body(), QStringLiteral("SpeedButton6"), QStringLiteral("Pesquisar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Salvar"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpbAdicionar, SpbExcluir, SpeedButton6})
        buttons->addWidget(b);
    buttons->addWidget(nav.widget);
    buttons->addStretch();
    buttons->addWidget(SpbSair);
    auto *footer = new QHBoxLayout;
    footer->addWidget(Label9);
    footer->addStretch();
    footer->addWidget(Label10);
    footer->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addLayout(footer);
    layout->addWidget(DBGrid1, 1);

    connect(SpbAdicionar, &QPushButton::clicked, this, &TFormProd::SpbAdicionarClick);
    connect(SpbExcluir, &QPushButton::clicked, this, &TFormProd::SpbExcluirClick);
    connect(SpbSair, &QPushButton::clicked, this, &TFormProd::SpbSairClick);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormProd::SpeedButton6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormProd::BitBtn1Click);

    // The lists load before the table opens, so the combos already hold their items when
    // showCurrent shows the first row.
    loadLists();
    Produtos.open();
    Produtos.first();
    m_cadastro->showCurrent();
    showCount();
}

// m_listas is reused for both lists. Each Listar call fills it, fill walks every row, adding NOME
// as the text and the key column as the item data, and then closes it for the next call. Groups
// are keyed by ID and suppliers by CODIGO.
void TFormProd::loadLists()
{
    const auto fill = [this](QComboBox *box, const QString &key) {
        for (m_listas.first(); !m_listas.eof(); m_listas.next())
            box->addItem(m_listas.field(kNome).asString(), m_listas.field(key).value());
        m_listas.close();
    };
    ListarGruposPorNome(m_listas);
    fill(DBLookupComboBox1, kId);
    ListarFornecedoresPorNome(m_listas);
    fill(DBLookupComboBox2, kCodigo);
}

void TFormProd::FormShow() { DBEdit2->setFocus(); }

void TFormProd::showCount()
{
    // Counts PRODUTOS through the shared Pesquisa query, e.g. 37 rows shows "Total Itens : 00037".
    // A database error shows dashes instead of letting the error leave the screen.
    try {
        const qint64 n = data::CountRows(data::dataModule().Pesquisa, QStringLiteral("PRODUTOS"));
        ui::showState(Label9, QStringLiteral("Total de itens"),
                      QStringLiteral("Total Itens : ") + ui::formatNumber(QStringLiteral("00000"), double(n)));
    } catch (const db::DbError &) {
        ui::showState(Label9, QStringLiteral("Total de itens"), QStringLiteral("Total Itens : -----"));
    }
}

void TFormProd::SpbAdicionarClick()
{
    // Any pending edit is dropped before a new row is inserted.
    m_cadastro->discard();
    try {
        // The same generator value becomes both ID and CODIGO. The row is posted at once, so it
        // exists in the database before the operator types a name.
        const int n = static_cast<int>(data::NextGeneratorValue(data::dataModule().Pesquisa, QStringLiteral("PRODUTOS")));
        Produtos.insert();
        Produtos.setValue(kId, n);
        Produtos.setValue(kCodigo, n);
        Produtos.post();
        // Recorded only after the post succeeds, so done never tries to remove a row that was not
        // written.
        m_criados.insert(n);
        // The posted row goes back into edit, so the name and amounts the operator types still
        // need "Salvar".
        Produtos.edit();
    } catch (const db::DbError &e) {
        // On failure the pending insert is cancelled. The display, count and focus are refreshed
        // on both paths.
        Produtos.cancel();
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir o produto."), e);
    }
    m_cadastro->showCurrent();
    showCount();
    DBEdit2->setFocus();
}

// Works through CUSTO and VALOR in that order. Text equal to the stored value as formatted by
// moneyText is left alone. Empty text sets the column to null. Anything else is parsed, and a
// parse failure shows "Custo: " or "Vlr Avista: " followed by the parser's error, focuses that
// field and returns false. An amount already set earlier in the loop stays in the row.
bool TFormProd::takeAmounts()
{
    struct Amount
    {
        QLineEdit *edit;
        const char *column;
        const char *caption;
    };
    for (const Amount &a : {Amount{DBEdit3, "CUSTO", "Custo"}, Amount{DBEdit4, "VALOR", "Vlr Avista"}}) {
        const QString column = QString::fromLatin1(a.column);
        const QString typed = a.edit->text().trimmed();
        if (typed == ui::moneyText(Produtos.field(column).value()))
            continue; // as stored
        if (typed.isEmpty()) {
            Produtos.setValue(column, QVariant());
            continue;
        }
        const ui::ParsedAmount amount = ui::parseAmount(typed);
        if (!amount.ok()) {
            ui::MostrarMensagem(kAtencao, QString::fromLatin1(a.caption) + QStringLiteral(": ") + amount.error,
                                QStringLiteral("1"));
            a.edit->setFocus();
            return false;
        }
        Produtos.setValue(column, QVariant::fromValue(amount.value));
    }
    return true;
}

void TFormProd::BitBtn1Click()
{
    // With no current row there is nothing to save.
    if (Produtos.currentRow() < 0)
        return;
    if (DBEdit2->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Obrigatório informar o Nome do produto"), QStringLiteral("1"));
        DBEdit2->setFocus();
        return;
    }
    if (DBEdit4->text().trimmed().isEmpty()) {
        ui::MostrarMensagem(kAtencao, QStringLiteral("Obrigatório informar o Valor do produto"), QStringLiteral("1"));
        DBEdit4->setFocus();
        return;
    }
    // The amounts are copied into the row only after the required-field checks pass.
    if (!takeAmounts())
        return;
    // A row that was not written gets no initial stock: the edit stays for the operator.
    if (!m_cadastro->save())
        return;
    // Read after the save, from the row just written.
    const int codigo = Produtos.field(kCodigo).asInteger();
    const QVariant id = Produtos.field(kId).value();
    try {
        // The code goes as text. A count of zero or less means the product has never moved, so the
        // modal initial stock dialog opens with its code and name.
        if (data::CountStockMovements(data::dataModule().Pesquisa, QString::number(codigo)) <= 0) {
            TFormEstIni inicial(QString::number(codigo), Produtos.field(kNome).asString(), this);
            inicial.exec();
            // The initial stock wrote the product's stock: show it.
            m_cadastro->reopen(id);
        }
    } catch (const db::DbError &e) {
        // The count below is refreshed even when this check fails.
        ui::critical(this, e.operatorMessage());
    }
    showCount();
}

void TFormProd::SpbExcluirClick()
{
    // Any pending edit is dropped first. Deleting needs a current row with a non-null ID and an
    // "S" answer to the confirmation.
    m_cadastro->discard();
    if (Produtos.currentRow() >= 0 && !Produtos.field(kId).isNull()
        && ui::MostrarMensagem(kAtencao, QStringLiteral("Deseja Excluir Esse Registro ?"), QStringLiteral("2"))
               == QLatin1String("S")) {
        try {
            // Removes by CODIGO through the Atualiza query and reports one of three outcomes. Only
            // NaConta and NaoEncontrado show a message.
            switch (ExcluirProduto(data::dataModule().Atualiza, Produtos.field(kCodigo).asInteger())) {
            case ExclusaoProduto::Excluido: break;
            case ExclusaoProduto::NaConta:
                ui::MostrarMensagem(kAtencao,
                                    QStringLiteral("Este produto está na conta de um apartamento ocupado e não pode "
                                                   "ser excluído."),
                                    QStringLiteral("1"));
                break;
            case ExclusaoProduto::NaoEncontrado:
                ui::MostrarMensagem(kAtencao, QStringLiteral("O produto já foi excluído em outro terminal."),
                                    QStringLiteral("1"));
                break;
            }
            // Reloads after every outcome, so the grid matches the database even when the product
            // was already gone or was kept.
            m_cadastro->reopen();
        } catch (const db::DbError &e) {
            ui::reportFailure(this, QStringLiteral("Não foi possível excluir o produto."), e);
        }
    }
    showCount();
}

// Opens the modal product search and jumps to the chosen CODIGO. An empty, trimmed result means
// nothing was chosen and the row stays. A database error from the search is shown, and focus still
// returns to the name.
void TFormProd::SpeedButton6Click()
{
    QString codigo;
    try {
        TFormLcPro busca(this);
        busca.exec();
        codigo = busca.result().trimmed();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    if (!codigo.isEmpty())
        m_cadastro->locate(kCodigo, codigo);
    DBEdit2->setFocus();
}

void TFormProd::SpbSairClick() { reject(); }

void TFormProd::keyPressEvent(QKeyEvent *event)
{
    // F2 opens the same search as the "Pesquisar" button. Every other key goes to the base screen.
    if (event->key() == Qt::Key_F2) {
        SpeedButton6Click();
        return;
    }
    ui::Tela::keyPressEvent(event);
}

void TFormProd::done(int result)
{
    // Cancelling first keeps an edit in progress from reaching the database while the screen
    // closes.
    Produtos.cancel();
    // Only the rows this screen created and left unnamed: another terminal may be naming its own.
    for (const int id : std::as_const(m_criados)) {
        // Each row is tried on its own, so one failure does not stop the rest.
        try {
            ExcluirProdutoSemNome(data::dataModule().Atualiza, id);
        } catch (const db::DbError &) {
            // Left for the next closing: an unnamed row harms no report.
        }
    }
    // Cleared so a second call to done does not repeat the deletions.
    m_criados.clear();
    ui::Tela::done(result);
}

} // namespace stock
