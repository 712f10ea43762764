/*
 * Builds and runs the check-out dialog of one room: the constructor lays out the stay fields, a
 * grid over the data module's shared Consumo dataset, the totals and the action buttons. On show,
 * loadAccount reads the room's account with LerConta into m_conta. showAccount then paints the
 * stay fields, and BitBtn2Click paints the totals. Adding a product through TFormInsItens2 and
 * deleting a grid line both end with a fresh loadAccount, so the labels are repainted from a new
 * reading. Printing and closing first settle the bill with fixBillNumber, and done closes the data
 * module's queries as the dialog ends.
 */
#include "TFormSaida.h"

#include "Consumo.h"
#include "TFormFecharConta.h"
#include "TFormInsItens2.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "finance/SaidaRelatorio.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "report/Report.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace stays {

namespace {

// Position of the fourth entry given to setColumns (ID shown as "Ação"); the delegate, the click
// handler and nothing else key on it, so it must move with that entry.
constexpr int kColunaAcao = 3; // NOME, QUANT, VALOR, Ação

// Pads to at least two digits with a leading zero, e.g. 3 gives "03" and 12 gives "12"; wider
// numbers are kept whole.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The "Ação" column: the delete picture centred in each cell; its text stays for screen readers.
class DeleteColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the normal item background, with selection and focus, from a copy whose text is
    // emptied, then a trash icon centred in the cell. The icon side is the row height minus 2,
    // capped at 16: a 24-pixel row gets 16, a 14-pixel row gets 12. The model still returns
    // "Excluir" for the cell; only the painted copy loses it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_TrashIcon);
        const int side = qMin(16, option.rect.height() - 2);
        const QRect r(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        icon.paint(painter, r);
    }
};

} // namespace

// Room code and name are fixed here; Label11's text is later the key for LerConta and for the
// product dialog.
TFormSaida::TFormSaida(const QString &roomCode, const QString &roomName, QWidget *parent)
    : Tela(QStringLiteral("Conferencia do quarto"), QStringLiteral("Conferencia do Quarto"), parent)
{
    setObjectName(QStringLiteral("FormSaida"));
    setMinimumSize(640, 600);
    QWidget *b = body();

    QLabel *quartoCaption = ui::namedLabel(b, QStringLiteral("Label1Quarto"), QStringLiteral("Quarto"));
    Label11 = ui::namedLabel(b, QStringLiteral("Label11"), roomCode);
    Label4 = ui::namedLabel(b, QStringLiteral("Label4"), roomName);
    ui::showState(Label11, quartoCaption->text(), roomCode);
    ui::showState(Label4, QStringLiteral("Nome do quarto"), roomName);

    QLabel *entradaCaption = ui::namedLabel(b, QStringLiteral("Label2"), QStringLiteral("Entrada"));
    QLabel *saidaCaption = ui::namedLabel(b, QStringLiteral("Label3"), QStringLiteral("Saida"));
    QLabel *horario1 = ui::namedLabel(b, QStringLiteral("Label5"), QStringLiteral("Horario"));
    QLabel *horario2 = ui::namedLabel(b, QStringLiteral("Label6"), QStringLiteral("Horario"));
    Label10 = ui::namedLabel(b, QStringLiteral("Label10"));
    Label12 = ui::namedLabel(b, QStringLiteral("Label12"));
    Label8 = ui::namedLabel(b, QStringLiteral("Label8"));
    Label7 = ui::namedLabel(b, QStringLiteral("Label7"));

    QLabel *hospedagemCaption = ui::namedLabel(b, QStringLiteral("Label13"), QStringLiteral("Hospedagem"));
    QLabel *diariaCaption = ui::namedLabel(b, QStringLiteral("Label14"), QStringLiteral("Diaria"));
    QLabel *cobrarCaption = ui::namedLabel(b, QStringLiteral("Label16"), QStringLiteral("Cobrar"));
    Label9 = ui::namedLabel(b, QStringLiteral("Label9"));
    // Starts as "1", and showAccount writes "1" again on every reading.
    Label15 = ui::namedLabel(b, QStringLiteral("Label15"), QStringLiteral("1"));
    Label17 = ui::namedLabel(b, QStringLiteral("Label17"));
    Label18 = ui::namedLabel(b, QStringLiteral("Label18"));
    Label19 = ui::namedLabel(b, QStringLiteral("Label19"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    Label18->setFont(mono);
    Label19->setFont(mono);

    QLabel *consumoCaption = ui::namedLabel(b, QStringLiteral("Label20"), QStringLiteral("Consumo"));
    DBGrid1 = ui::listGrid(b, QStringLiteral("DBGrid1"), QStringLiteral("Consumo"));
    // The model is owned by the form, but the dataset it shows belongs to the data module and is
    // shared with other code that fills it.
    m_model = new ds::DatasetModel(&data::dataModule().Consumo, this);
    const auto number = [](const QString &format) {
        return [format](const QVariant &v) {
            return v.isNull() ? QString() : ui::formatNumber(format, v.value<db::Decimal>().toDouble());
        };
    };
    m_model->setColumns({{QStringLiteral("NOME"), QStringLiteral("Produto")},
                         {QStringLiteral("QUANT"), QStringLiteral("Quant."), number(QStringLiteral("0.###")),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), number(QStringLiteral("0.00")),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("ID"), QStringLiteral("Ação"),
                          [](const QVariant &) { return QStringLiteral("Excluir"); }, Qt::AlignCenter}});
    DBGrid1->setModel(m_model);
    // Parented to the grid, so the grid deletes the delegate.
    DBGrid1->setItemDelegateForColumn(kColunaAcao, new DeleteColumnDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setToolTip(QStringLiteral("Clique em \"Ação\" ou tecle Delete para excluir um item"));
    // The form watches the grid's key presses so Delete removes the current line (see
    // eventFilter).
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::clicked, this, &TFormSaida::DBGrid1CellClick);

    SpeedButton9 = ui::namedButton(b, QStringLiteral("SpeedButton9"), QStringLiteral("F3 - Incluir produto"));
    SpeedButton9->setShortcut(Qt::Key_F3);
    connect(SpeedButton9, &QPushButton::clicked, this, &TFormSaida::SpeedButton9Click);

    QLabel *totalConsumoCaption = ui::namedLabel(b, QStringLiteral("Label22"), QStringLiteral("Total Consumo"));
    QLabel *totalGeralCaption = ui::namedLabel(b, QStringLiteral("Label24"), QStringLiteral("Total Geral"));
    Label23 = ui::namedLabel(b, QStringLiteral("Label23"), QStringLiteral("0.00"));
    Label25 = ui::namedLabel(b, QStringLiteral("Label25"), QStringLiteral("0.00"));
    QFont big = Label25->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label25->setFont(big);
    QLabel *pagoCaption = ui::namedLabel(b, QStringLiteral("LabelPagoTitulo"), QStringLiteral("Pago antecipado"));
    LabelPago = ui::namedLabel(b, QStringLiteral("LabelPago"), QStringLiteral("0.00"));
    LabelSaldoTitulo = ui::namedLabel(b, QStringLiteral("LabelSaldoTitulo"), QStringLiteral("A pagar"));
    LabelSaldo = ui::namedLabel(b, QStringLiteral("LabelSaldo"), QStringLiteral("0.00"));
    LabelSaldo->setFont(big);
    // Hidden holder of the bill number, rewritten by showAccount and fixBillNumber.
    Label26 = ui::namedLabel(b, QStringLiteral("Label26"));
    Label26->hide();

    SpeedButton4 = ui::namedButton(b, QStringLiteral("SpeedButton4"), QStringLiteral("Voltar sem check-out"));
    BitBtn1 = ui::namedButton(b, QStringLiteral("BitBtn1"), QStringLiteral("Imprimir Cupom"));
    BitBtn3 = ui::namedButton(b, QStringLiteral("BitBtn3"), QStringLiteral("Check-out / Pagamento"));
    // With autoDefault off, none of these buttons becomes the dialog's default button when it
    // takes focus, so Enter does not press them.
    for (QPushButton *p : {SpeedButton9, SpeedButton4, BitBtn1, BitBtn3})
        p->setAutoDefault(false);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormSaida::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSaida::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormSaida::BitBtn3Click);

    // Rows: room, entry, exit, stay and charge; the empty fifth column takes the extra width so
    // the four used columns keep their natural size at the left.
    auto *top = new QGridLayout;
    top->setHorizontalSpacing(12);
    top->addWidget(quartoCaption, 0, 0);
    auto *room = new QHBoxLayout;
    room->setSpacing(12);
    room->addWidget(Label11);
    room->addWidget(Label4, 1);
    top->addLayout(room, 0, 1, 1, 3);
    top->addWidget(entradaCaption, 1, 0);
    top->addWidget(Label10, 1, 1);
    top->addWidget(horario1, 1, 2);
    top->addWidget(Label12, 1, 3);
    top->addWidget(saidaCaption, 2, 0);
    top->addWidget(Label8, 2, 1);
    top->addWidget(horario2, 2, 2);
    top->addWidget(Label7, 2, 3);
    top->addWidget(hospedagemCaption, 3, 0);
    top->addWidget(Label9, 3, 1);
    top->addWidget(diariaCaption, 3, 2);
    top->addWidget(Label15, 3, 3);
    top->addWidget(cobrarCaption, 4, 2);
    top->addWidget(Label17, 4, 3);
    top->setColumnStretch(4, 1);

    auto *totals = new QGridLayout;
    totals->addWidget(totalConsumoCaption, 0, 0);
    totals->addWidget(Label23, 0, 1, Qt::AlignRight);
    totals->addWidget(totalGeralCaption, 1, 0);
    totals->addWidget(Label25, 1, 1, Qt::AlignRight);
    totals->addWidget(pagoCaption, 2, 0);
    totals->addWidget(LabelPago, 2, 1, Qt::AlignRight);
    totals->addWidget(LabelSaldoTitulo, 3, 0);
    totals->addWidget(LabelSaldo, 3, 1, Qt::AlignRight);
    auto *totalsRow = new QHBoxLayout;
    totalsRow->addWidget(SpeedButton9, 0, Qt::AlignTop);
    totalsRow->addStretch();
    totalsRow->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton4);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);

    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(top);
    layout->addWidget(Label18);
    layout->addWidget(Label19);
    layout->addWidget(consumoCaption);
    // Stretch 1 gives the grid all extra height.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totalsRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(Label26);
}

void TFormSaida::FormShow()
{
    // When the account cannot be read, the error has already been shown and the dialog stays open
    // without moving focus.
    if (!loadAccount())
        return;
    DBGrid1->setFocus();
}

// VerEmpresa runs before the account is read; LerConta takes the room code from Label11 and the
// current clock. Because m_conta is assigned only when LerConta returns, a DbError or
// ConversionError leaves the previous account and the screen as they were; only a successful
// reading repaints.
bool TFormSaida::loadAccount()
{
    try {
        data::dataModule().VerEmpresa();
        m_conta = LerConta(data::dataModule(), Label11->text(), QDateTime::currentDateTime());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return false;
    } catch (const ui::ConversionError &e) {
        ui::critical(this, e.message());
        return false;
    }
    showAccount();
    return true;
}

void TFormSaida::showAccount()
{
    Label26->setText(QString::number(m_conta.nota));
    ui::showState(Label10, QStringLiteral("Entrada"), m_conta.inicioData.toString(QStringLiteral("dd/MM/yyyy")));
    ui::showState(Label12, QStringLiteral("Horário de entrada"), m_conta.inicioHora);
    // Exit date and time are the moment stored in m_conta.agora when the account was read, not the
    // clock at painting.
    ui::showState(Label8, QStringLiteral("Saída"), m_conta.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    ui::showState(Label7, QStringLiteral("Horário de saída"), m_conta.agora.time().toString(QStringLiteral("hh:mm:ss")));
    ui::showState(Label9, QStringLiteral("Hospedagem"), twoDigits(m_conta.estadia.days));
    ui::showState(Label15, QStringLiteral("Diaria"), QStringLiteral("1"));
    ui::showState(Label17, QStringLiteral("Cobrar"), twoDigits(m_conta.estadia.extra));
    ui::showState(Label18, QStringLiteral("Diária mínima"), m_conta.estadia.minimumLine);
    ui::showState(Label19, QStringLiteral("Excedente"), m_conta.estadia.excessLine);
    // Totals are painted from the same reading as the stay fields.
    BitBtn2Click();
}

// Reads nothing from the database; it only repaints the totals from m_conta. "Troco" is chosen
// only when troco() is strictly greater than a default db::Decimal; otherwise the title is "A
// pagar" and the amount is aPagar(). The title text is reused as the state name of the amount.
void TFormSaida::BitBtn2Click()
{
    ui::showState(Label23, QStringLiteral("Total Consumo"), ui::money(m_conta.consumo));
    ui::showState(Label25, QStringLiteral("Total Geral"), ui::money(m_conta.total));
    ui::showState(LabelPago, QStringLiteral("Pago antecipado"), ui::money(m_conta.pago));
    const bool troco = db::Decimal() < m_conta.troco();
    LabelSaldoTitulo->setText(troco ? QStringLiteral("Troco") : QStringLiteral("A pagar"));
    ui::showState(LabelSaldo, LabelSaldoTitulo->text(), ui::money(troco ? m_conta.troco() : m_conta.aPagar()));
}

void TFormSaida::DBGrid1CellClick(const QModelIndex &index)
{
    // Clicks outside the action column only move the selection.
    if (index.isValid() && index.column() == kColunaAcao)
        deleteLine(index.row());
}

void TFormSaida::deleteLine(int row)
{
    // The grid row is used directly as the index into m_conta.linhas, so both must list lines in
    // the same order; an out-of-range row does nothing.
    if (row < 0 || row >= m_conta.linhas.size())
        return;
    if (!ui::question(this, QStringLiteral("Deseja excluir este registro?")))
        return;
    try {
        ds::Query q(data::dataModule().Logon);
        DeleteConsumptionLine(q, m_conta.linhas.at(row).id);
        // Anything but exactly one deleted row means the line was no longer on the room's open
        // bill; the operator is warned and nothing else is undone.
        if (q.rowsAffected() != 1)
            ui::warning(this, QStringLiteral("O item já não estava na conta do quarto %1: foi excluído ou a conta foi "
                                             "encerrada em outro terminal.")
                                  .arg(m_conta.quarto));
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // Reloads after success, warning or database error alike, so grid and totals match the
    // database again.
    loadAccount();
}

bool TFormSaida::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (DBGrid1->currentIndex().isValid())
            deleteLine(DBGrid1->currentIndex().row());
        // Delete is consumed even when no row is current, so the table view never handles it
        // itself; every other event goes on to Tela.
        return true;
    }
    return Tela::eventFilter(watched, event);
}

void TFormSaida::SpeedButton9Click()
{
    {
        // The inner scope destroys the product dialog before the reload. The bill passed is the
        // one from the last reading, and the reload runs however the dialog was closed.
        TFormInsItens2 form(this);
        form.setRoomCode(Label11->text());
        form.setBillNumber(m_conta.nota);
        form.exec();
    }
    loadAccount();
}

int TFormSaida::fixBillNumber()
{
    try {
        // FixRoomBill returns the bill the room keeps; it is copied into m_conta and the hidden
        // label so the receipt and the closing screen use it.
        const int n = FixRoomBill(data::dataModule(), m_conta.quarto, m_conta.nota);
        m_conta.nota = n;
        Label26->setText(QString::number(n));
        return n;
    } catch (const ContaRecusada &e) {
        ui::warning(this, e.text());
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // Both failures return 0, which BitBtn1Click and BitBtn3Click treat as a reason to stop.
    return 0;
}

void TFormSaida::BitBtn1Click()
{
    // No receipt without a settled bill; the message was already shown.
    if (fixBillNumber() == 0)
        return;
    try {
        data::TLogon &dm = data::dataModule();
        const finance::ReportSettings settings = finance::ReadReportSettings(dm.Empresa);
        report::Report report;
        // The account enters the report through ContaParaRecibo; consumption and company data are
        // the data module's live datasets.
        report.setData(QStringLiteral("frxDBConta"), ContaParaRecibo(m_conta));
        report.setData(QStringLiteral("frxDBConsumo"), dm.Consumo);
        report.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        // Both receipt templates are handed over with the stored report settings; OutputReport
        // receives the choice between them. Only database errors are caught here.
        finance::OutputReport(report, settings, QString::fromLatin1(kReciboTemplate58),
                              QString::fromLatin1(kReciboTemplate80), this);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormSaida::BitBtn3Click()
{
    bool fechada = false;
    if (fixBillNumber() != 0) {
        TFormFecharConta form(m_conta, this);
        form.exec();
        // Read while the closing form still exists; when no bill could be fixed, the closing
        // screen is skipped and the result stays Rejected.
        fechada = form.fechada();
    }
    // Closed or not, the check-out ends with the closing screen.
    done(fechada ? Accepted : Rejected);
}

void TFormSaida::SpeedButton4Click() { reject(); }

// The reject of "Voltar sem check-out" and the call in BitBtn3Click both arrive here, so the
// module's queries are closed before the base class ends the dialog.
void TFormSaida::done(int result)
{
    data::dataModule().FecharConsultas();
    Tela::done(result);
}

void OpenCheckOut(QWidget *parent, const QString &roomCode, const QString &roomName)
{
    // Modal on the stack: returns only after the dialog ends, and its result is not used.
    TFormSaida form(roomCode, roomName, parent);
    form.exec();
}

} // namespace stays
