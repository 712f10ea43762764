/*
 * Adds one consumption item to the bill of the room whose code setRoomCode put in Label1. FormShow
 * looks up that room once and takes its bill number when the room is occupied. A product code,
 * typed in Edit1 or picked from the search dialog, goes through showProduct, which fills the name
 * and price labels and records the code in m_shownCode. Leaving Edit1 for another field of this
 * window triggers the same lookup through eventFilter. BitBtn1Click repeats the lookup when the
 * typed code differs from the one shown, checks the code, quantity and price, and hands them with
 * the room and bill to IncluirConsumoNaConta. The one query m_produto serves both the room and the
 * product lookups and is closed after each.
 */
#include "TFormInsItens2.h"

#include "Consumo.h"
#include "ReservaHotel.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "platform/db/DbError.h"
#include "stock/TFormLcPro.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/EnterAsTab.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stays {

namespace {

// Caption Label4 shows before any product has been looked up.
const QString kNomeInicial = QStringLiteral("Nome do Produto");

} // namespace

TFormInsItens2::TFormInsItens2(QWidget *parent)
    : Tela(QStringLiteral(".: Inserir Itens :."), QStringLiteral("Incluir Consumo"), parent, ui::TelaPartes::tituloProprio()),
      m_produto(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormInsItens2"));
    setMinimumWidth(460);

    Label5 = ui::namedLabel(body(), QStringLiteral("Label5"), QStringLiteral("Quarto"));
    Label1 = ui::namedLabel(body(), QStringLiteral("Label1"), {});
    Label1->setAccessibleDescription(Label5->text());

    Edit1 = ui::captionedEdit(body(), Label3, QStringLiteral("Label3"), QStringLiteral("Produto"), QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    // Caps the length of the code the operator can type into the box.
    ui::limitCharacters(Edit1, data::kMaxCodeSearchText);
    // Lets eventFilter see Edit1 losing focus, so the product is looked up as the operator leaves
    // the box.
    Edit1->installEventFilter(this);
    SpeedButton1 = ui::namedButton(body(), QStringLiteral("SpeedButton1"), QStringLiteral("F2"));
    SpeedButton1->setAccessibleName(QStringLiteral("F2 - Pesquisar produto"));
    SpeedButton1->setToolTip(QStringLiteral("Pesquisar produto"));
    SpeedButton1->setShortcut(Qt::Key_F2);
    SpeedButton1->setAutoDefault(false);
    // The button never takes focus, so pressing it or F2 causes no focus-out on Edit1 and no
    // lookup of a half-typed code before the search opens.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormInsItens2::SpeedButton1Click);

    Label4 = ui::namedLabel(body(), QStringLiteral("Label4"), kNomeInicial);
    Label4->setAccessibleDescription(QStringLiteral("Nome do produto"));

    Edit3 = ui::captionedEdit(body(), Label6, QStringLiteral("Label6"), QStringLiteral("Quantidade"), QStringLiteral("Edit3"));
    // Quantity starts at 1, so a single item needs only a product code.
    Edit3->setText(QStringLiteral("1"));
    Edit3->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));

    Label7 = ui::namedLabel(body(), QStringLiteral("Label7"), QStringLiteral("Valor"));
    Label2 = ui::namedLabel(body(), QStringLiteral("Label2"), QStringLiteral("0,00"));
    Label2->setAccessibleDescription(Label7->text());

    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("F11-Retornar"));
    BitBtn2->setShortcut(Qt::Key_F11);
    // Enter moves between fields; it must not confirm by itself.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormInsItens2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormInsItens2::BitBtn2Click);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(Edit1, 1);
    code->addWidget(SpeedButton1);
    grid->addLayout(code, 1, 1);
    grid->addWidget(Label4, 2, 1);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(Edit3, 3, 1);
    grid->addWidget(Label7, 4, 0);
    grid->addWidget(Label2, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    new ui::EnterAsTab(this);
}

void TFormInsItens2::setRoomCode(const QString &roomCode) { Label1->setText(roomCode); }

void TFormInsItens2::FormShow()
{
    // The bill is fetched only while m_bill is negative. If the room is missing or not marked
    // Ocupado, m_bill keeps its value.
    if (m_bill < 0) {
        try {
            data::FindRoomByCode(m_produto, Label1->text());
            if (!m_produto.isEmpty() && m_produto.field(QStringLiteral("BLOQUEADO")).asInteger() == Ocupado)
                m_bill = m_produto.field(QStringLiteral("NOTA")).asInteger();
            // Closed so the same query is free for the product lookups that follow.
            m_produto.close();
        } catch (const db::DbError &e) {
            ui::critical(this, e.operatorMessage());
        }
    }
    Edit1->setFocus();
}

bool TFormInsItens2::showProduct(const QString &code)
{
    // Recorded even when the lookup fails; Edit1Exit and SpeedButton1Click clear it in that case.
    m_shownCode = code;
    bool isInteger = false;
    // A code that is not an integer, e.g. "12a", never reaches the database: the labels are
    // blanked and false is returned.
    code.toInt(&isInteger);
    if (isInteger) {
        try {
            data::FindProductByCode(m_produto, code);
            if (!m_produto.isEmpty()) {
                // The price is shown in the "0.00" pattern; BitBtn1Click later reads the price
                // back from this label, not from the database.
                Label2->setText(ui::formatNumber(QStringLiteral("0.00"), m_produto.field(QStringLiteral("VALOR")).asFloat()));
                Label4->setText(m_produto.field(QStringLiteral("NOME")).asString());
                m_produto.close();
                return true;
            }
            m_produto.close();
        } catch (const db::DbError &e) {
            ui::critical(this, e.operatorMessage());
        }
    }
    Label2->clear();
    Label4->clear();
    return false;
}

void TFormInsItens2::Edit1Exit()
{
    const QString code = Edit1->text().trimmed();
    // An empty box is left as it is, with no message and no lookup.
    if (code.isEmpty())
        return;
    if (showProduct(code)) {
        Edit3->setFocus();
        return;
    }
    // An unknown code empties the box and puts focus back in it, so the operator cannot move on
    // with a stale code.
    Edit1->clear();
    m_shownCode.clear();
    Edit1->setFocus();
}

void TFormInsItens2::SpeedButton1Click()
{
    QString code;
    try {
        stock::TFormLcPro lookup(this);
        lookup.exec();
        // An empty result, as well as a search that failed with a database error, leaves the box
        // empty and m_shownCode cleared.
        code = lookup.result();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // showProduct is called only when the search returned a code.
    const bool found = !code.isEmpty() && showProduct(code);
    Edit1->setText(found ? code : QString());
    if (!found)
        m_shownCode.clear();
    Edit1->setFocus();
}

void TFormInsItens2::BitBtn1Click()
{
    // A code typed and confirmed without leaving the box is looked up first, so the line
    // never carries another product's name and price.
    if (Edit1->text().trimmed() != m_shownCode)
        Edit1Exit();

    bool codeOk = false;
    // Validation reads the box again, because the lookup above may have emptied it.
    Edit1->text().trimmed().toInt(&codeOk);
    const std::optional<db::Decimal> quantidade = NumeroDigitado(Edit3->text());
    const std::optional<db::Decimal> valor = NumeroDigitado(Label2->text());
    if (!codeOk || !quantidade || !valor) {
        ui::MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Verifique, codigo, quantidade ou valor do produto"),
                            QStringLiteral("1"));
        return;
    }
    try {
        if (!IncluirConsumoNaConta(data::dataModule(), Label1->text(), m_bill, Label4->text(), *quantidade, *valor,
                                   Edit1->text())) {
            ui::MostrarMensagem(QStringLiteral("ATENÇÃO"),
                                QStringLiteral("A conta do quarto %1 já foi encerrada. O item não foi incluído.")
                                    .arg(Label1->text()),
                                QStringLiteral("1"));
            reject();
            return;
        }
    } catch (const db::DbError &e) {
        // A database error keeps the screen open with its fields intact, so the operator can
        // confirm again or return.
        ui::reportFailure(this, QStringLiteral("Não foi possível incluir o item."), e);
        return;
    }
    accept();
}

void TFormInsItens2::BitBtn2Click() { reject(); }

bool TFormInsItens2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        // Only a move to another field of this window counts as leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window (ActiveWindowFocusReason), to a popup, or while the form is
        // hidden does not count as leaving the box, so no lookup or refocus happens then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            Edit1Exit();
    }
    // The base class still receives every event, including the focus-outs handled above.
    return Tela::eventFilter(watched, event);
}

} // namespace stays
