/*
 * Shows the reservation and check-in dialog that the room board opens after putting "key#mode"
 * into the hand-over text. The mode picks one of three paths: edit an existing reservation by
 * number, make a new reservation for a room, or check in either a reservation arriving today or a
 * walk-in. The rate and date fields feed BtCalcTaxaClick, which recomputes nights, total and fee
 * from the company fee settings read at construction. A floating search panel serves guests, rooms
 * and agreements, with m_search telling which. A payment panel records payments under m_number; a
 * walk-in draws its number at its first payment. Salvar hands record() to SaveReservation or
 * CheckInStay and closes only on success.
 */
#include "TFormFazerReserva.h"

#include "Cobranca.h"
#include "StayScreens.h"
#include "access/Sessao.h"
#include "data/HandOver.h"
#include "data/Lookups.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "finance/Financeiro.h"
#include "finance/SaidaRelatorio.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/db/DbError.h"
#include "report/Report.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/EnterAsTab.h"
#include "ui/common/FormParts.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Valor.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace stays {

using ui::MostrarMensagem;

namespace {

// The three mode texts are compared exactly with what follows '#' in the hand-over text, after
// trimming; any other text matches no branch.
const QString kReservar = QStringLiteral("Reservar Quarto");
const QString kEditando = QStringLiteral("Editando Reserva");
const QString kCheckIn = QStringLiteral("Fazer CheckIn");
// The mask leaves placeholder characters until every digit is typed, so a partly typed date fails
// to parse with kDateFormat and gives an invalid QDate.
const QString kDateMask = QStringLiteral("99/99/9999");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Sets the buddy so the label's shortcut moves focus to the field, and takes the accessible name
// from the text without '&', so "&Quarto" becomes "Quarto".
QLabel *captionFor(QWidget *parent, QWidget *buddy, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u'&'));
    return label;
}



// The accessible name doubles as the tooltip, since most of these buttons show only "..." or "X";
// autoDefault is off so Enter does not press them.
QPushButton *smallButton(QWidget *parent, const QString &name, const QString &caption, const QString &accessible)
{
    QPushButton *b = ui::namedButton(parent, name, caption);
    b->setAccessibleName(accessible);
    b->setToolTip(accessible);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// arrivingReservation is read only in check-in mode; OpenReservationForm passes a positive number
// when the operator chose a reservation arriving today.
TFormFazerReserva::TFormFazerReserva(QWidget *parent, int arrivingReservation)
    : Tela(QStringLiteral("Reserva"), QStringLiteral("Reserva"), parent, ui::TelaPartes::tituloProprio(true)),
      m_busca(data::moduleConnection()), m_formaPaga(data::moduleConnection()),
      m_financeiro(data::moduleConnection()), m_empresa(data::moduleConnection()),
      m_clientes(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormFazerReserva"));
    buildScreen();

    // FormCreate
    const qsizetype hash = data::handOverText.indexOf(u'#');
    const QString key = hash < 0 ? data::handOverText : data::handOverText.left(hash);
    // At most 30 characters after '#' are taken, then trimmed.
    m_mode = hash < 0 ? QString() : data::handOverText.mid(hash + 1, 30).trimmed();
    ui::showState(Label11, QStringLiteral("Reserva N."), QStringLiteral("0"));

    // When editing, the key is the reservation number, and the room cannot be changed.
    if (m_mode == kEditando) {
        titleLabel()->setText(m_mode);
        loadReservation(key.trimmed().toInt());
        ui::showState(Label11, QStringLiteral("Reserva N."), key.trimmed());
        lockRoom();
    } else if (m_mode == kCheckIn) {
        titleLabel()->setText(m_mode);
        BitBtn3->setText(QStringLiteral("Confirmar check-in"));
        BitBtn3->setAccessibleName(BitBtn3->text());
        lockRoom();
        // Check-in of a reservation: m_existing becomes true only if loadReservation found the row
        // and set m_number. If it did not, m_number stays 0 and the stay is handled as a walk-in.
        if (arrivingReservation > 0) {
            loadReservation(arrivingReservation);
            m_existing = m_number > 0;
            ui::showState(Label11, QStringLiteral("Reserva N."), QString::number(m_number));
        } else if (!key.trimmed().isEmpty()) {
            FillRoom(key);
            setDates(data::handOverDate);
            ShowNights();
        }
    } else if (m_mode == kReservar) {
        titleLabel()->setText(m_mode);
        // A new reservation locks the room only when the board handed one over; otherwise the
        // operator picks it.
        if (!key.trimmed().isEmpty())
            lockRoom();
        FillRoom(key);
        setDates(data::handOverDate);
        ShowNights();
    }
    // Names are looked up only after the loads above have set m_guest, m_agreement and the room
    // code.
    showNames();

    // The fee settings are always the current ones, also for an existing reservation.
    try {
        // If the company row is missing or the read fails, m_tipoTaxa, m_porDiaria and m_taxaRate
        // keep their initial values.
        data::OpenCompanySettings(m_empresa);
        if (!m_empresa.isEmpty()) {
            m_tipoTaxa = m_empresa.field(QStringLiteral("TIPOTAXA")).asInteger();
            m_porDiaria = m_empresa.field(QStringLiteral("PORDIARIA")).asInteger();
            m_taxaRate = m_empresa.field(QStringLiteral("TAXA")).asFloat();
        }
        // The combo holds each method's ID as item data. It must be filled before
        // BtFinanceiroClick, because the PAGAMENTO column looks up payment types in it.
        data::ListPaymentMethods(m_formaPaga);
        for (int row = 0; row < m_formaPaga.recordCount(); ++row) {
            m_formaPaga.moveTo(row);
            DBLookupComboBox1->addItem(m_formaPaga.field(QStringLiteral("NOME")).asString().trimmed(),
                                       m_formaPaga.field(QStringLiteral("ID")).asInteger());
        }
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    // The fee line is shown only when TIPOTAXA is non-zero; PORDIARIA 1 shows the fee rate as a
    // percentage, any other value as an amount in R$.
    const bool showFee = m_tipoTaxa != 0;
    LabelTaxas->setVisible(showFee);
    LabelUnidadeTaxa->setVisible(showFee);
    DBText1->setVisible(showFee);
    LabelUnidadeTaxa->setText(m_porDiaria == 1 ? QStringLiteral("%") : QStringLiteral("R$"));

    // Runs after the fee settings are read, because BtCalcTaxaClick uses m_tipoTaxa, m_porDiaria
    // and m_taxaRate.
    BtFinanceiroClick();
    BtCalcTaxaClick();

    // Connected last, so the texts set during construction do not trigger recalculations before
    // the fee settings are read.
    connect(DBEdit2, &QLineEdit::editingFinished, this, &TFormFazerReserva::DBEdit2Exit);
    connect(DBEdit1, &QLineEdit::textChanged, this, [this] { BtCalcTaxaClick(); });
    connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { BtCalcTaxaClick(); });
    connect(MaskEdit2, &QLineEdit::textChanged, this, [this] { BtCalcTaxaClick(); });
}

// Creates and lays out every widget and connects the buttons; it loads no data, and the
// constructor calls it before reading the hand-over text.
void TFormFazerReserva::buildScreen()
{
    QWidget *b = body();
    setMinimumSize(760, 600);

    Label11 = ui::namedLabel(b, QStringLiteral("Label11"), QStringLiteral("0"));
    QLabel *numberCaption = ui::namedLabel(b, QStringLiteral("Label12"), QStringLiteral("Reserva N."));
    ui::showState(Label11, numberCaption->text(), Label11->text());

    DBEdit2 = new QLineEdit(b);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(10);
    QLabel *roomCaption = captionFor(b, DBEdit2, QStringLiteral("Quarto"));
    SpeedButton4 = smallButton(b, QStringLiteral("SpeedButton4"), QStringLiteral("..."), QStringLiteral("Pesquisar quarto"));
    Label10 = ui::namedLabel(b, QStringLiteral("Label10"), QStringLiteral("Selecione um quarto"));

    MaskEdit1 = new QLineEdit(b);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(kDateMask);
    QLabel *arrivalCaption = captionFor(b, MaskEdit1, QStringLiteral("Chegada"));
    MaskEdit2 = new QLineEdit(b);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setInputMask(kDateMask);
    QLabel *departureCaption = captionFor(b, MaskEdit2, QStringLiteral("Saida"));

    Label9 = ui::namedLabel(b, QStringLiteral("Label9"), QStringLiteral("Selecione um convenio"));
    SpeedButton5 = smallButton(b, QStringLiteral("SpeedButton5"), QStringLiteral("..."), QStringLiteral("Pesquisar convênio"));
    QLabel *agreementCaption = ui::namedLabel(b, QStringLiteral("Label8"), QStringLiteral("Convênio"));
    Label7 = ui::namedLabel(b, QStringLiteral("Label7"), QStringLiteral("Selecione um hospede"));
    SpeedButton2 = smallButton(b, QStringLiteral("SpeedButton2"), QStringLiteral("..."), QStringLiteral("Pesquisar hóspede"));
    QLabel *guestCaption = ui::namedLabel(b, QStringLiteral("Label6"), QStringLiteral("Cliente"));
    ui::showState(Label9, agreementCaption->text(), Label9->text());
    ui::showState(Label7, guestCaption->text(), Label7->text());
    ui::showState(Label10, roomCaption->text(), Label10->text());

    DBEdit1 = new QLineEdit(b);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    QLabel *rateCaption = captionFor(b, DBEdit1, QStringLiteral("Valor diaria"));
    Label16 = ui::namedLabel(b, QStringLiteral("Label16"), QStringLiteral("0 dias"));
    Label18 = ui::namedLabel(b, QStringLiteral("Label18"), QStringLiteral("0.00"));
    QLabel *totalCaption = ui::namedLabel(b, QStringLiteral("Label17"), QStringLiteral("Total R$"));
    ui::showState(Label16, QStringLiteral("Diárias"), Label16->text());
    ui::showState(Label18, totalCaption->text(), Label18->text());
    LabelTaxas = ui::namedLabel(b, QStringLiteral("LabelTaxas"), QStringLiteral("Taxas"));
    LabelUnidadeTaxa = ui::namedLabel(b, QStringLiteral("LabelUnidadeTaxa"), QStringLiteral("R$"));
    DBText1 = ui::namedLabel(b, QStringLiteral("DBText1"), QStringLiteral("0,00"));
    ui::showState(DBText1, LabelTaxas->text(), DBText1->text());

    DBMemo1 = new QPlainTextEdit(b);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // With tabChangesFocus, Tab moves to the next field instead of inserting a tab into the notes.
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setMaximumHeight(60);
    QLabel *obsCaption = captionFor(b, DBMemo1, QStringLiteral("Observação"));

    // Creates the plain text fields for trip details, each capped at the given number of
    // characters: 30 for origin, destination and reason, 12 for the others.
    auto tripEdit = [b](const QString &name, int width) {
        auto *e = new QLineEdit(b);
        e->setObjectName(name);
        e->setMaxLength(width);
        return e;
    };
    DBEdit3 = tripEdit(QStringLiteral("DBEdit3"), 30);
    DBEdit4 = tripEdit(QStringLiteral("DBEdit4"), 30);
    DBEdit5 = tripEdit(QStringLiteral("DBEdit5"), 30);
    DBEdit6 = tripEdit(QStringLiteral("DBEdit6"), 12);
    DBEdit7 = tripEdit(QStringLiteral("DBEdit7"), 12);
    DBEdit8 = tripEdit(QStringLiteral("DBEdit8"), 12);
    DBEdit9 = tripEdit(QStringLiteral("DBEdit9"), 12);
    SpinEdit1 = new QSpinBox(b);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit2 = new QSpinBox(b);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    for (QSpinBox *s : {SpinEdit1, SpinEdit2})
        s->setRange(0, 99);

    DBGrid1 = ui::listGrid(b, QStringLiteral("DBGrid1"), QStringLiteral("Pagamentos"));
    m_financeiroModel = new ds::DatasetModel(&m_financeiro, this);
    // Maps each payment's TIPO to the name shown in DBLookupComboBox1 through its item data; a
    // type not in the combo shows empty.
    m_financeiro.addCalculatedField(QStringLiteral("PAGAMENTO"), [this](const ds::Dataset &d, int row) -> QVariant {
        const int tipo = d.value(row, d.fieldIndex(QStringLiteral("TIPO"))).toInt();
        const int i = DBLookupComboBox1->findData(tipo);
        return i < 0 ? QString() : DBLookupComboBox1->itemText(i);
    });
    // DATA is shown as dd/MM/yyyy and a null CREDITO as blank; other values use the money format.
    m_financeiroModel->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"),
                                    [](const QVariant &v) { return v.toDate().toString(kDateFormat); }},
                                   {QStringLiteral("PAGAMENTO"), QStringLiteral("Pagamento")},
                                   {QStringLiteral("CREDITO"), QStringLiteral("Valor"),
                                    [](const QVariant &v) { return v.isNull() ? QString() : ui::money(v.toDouble()); },
                                    Qt::AlignRight | Qt::AlignVCenter}});
    DBGrid1->setModel(m_financeiroModel);
    DBGrid1->setMaximumHeight(110);
    SpeedButton6 = smallButton(b, QStringLiteral("SpeedButton6"), QStringLiteral("Inserir"), QStringLiteral("Inserir"));
    SpeedButton8 = smallButton(b, QStringLiteral("SpeedButton8"), QStringLiteral("Excluir"), QStringLiteral("Excluir"));
    Label23 = ui::namedLabel(b, QStringLiteral("Label23"), QStringLiteral("0,00"));
    QLabel *paidCaption = ui::namedLabel(b, QStringLiteral("Label22"), QStringLiteral("Total Pagamentos"));
    ui::showState(Label23, paidCaption->text(), Label23->text());

    BitBtn3 = ui::namedButton(b, QStringLiteral("BitBtn3"), QStringLiteral("Salvar reserva"));
    BitBtn1 = ui::namedButton(b, QStringLiteral("BitBtn1"), QStringLiteral("Ficha FNRH"));
    for (QPushButton *p : {BitBtn3, BitBtn1})
        p->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    int r = 0;
    grid->addWidget(numberCaption, r, 0);
    grid->addWidget(Label11, r, 1);
    ++r;
    grid->addWidget(roomCaption, r, 0);
    auto *room = new QHBoxLayout;
    room->addWidget(DBEdit2);
    room->addWidget(SpeedButton4);
    room->addWidget(Label10, 1);
    grid->addLayout(room, r, 1, 1, 3);
    ++r;
    grid->addWidget(arrivalCaption, r, 0);
    grid->addWidget(MaskEdit1, r, 1);
    grid->addWidget(departureCaption, r, 2);
    grid->addWidget(MaskEdit2, r, 3);
    ++r;
    grid->addWidget(agreementCaption, r, 0);
    auto *agreement = new QHBoxLayout;
    agreement->addWidget(SpeedButton5);
    agreement->addWidget(Label9, 1);
    grid->addLayout(agreement, r, 1, 1, 3);
    ++r;
    grid->addWidget(guestCaption, r, 0);
    auto *guest = new QHBoxLayout;
    guest->addWidget(SpeedButton2);
    guest->addWidget(Label7, 1);
    grid->addLayout(guest, r, 1, 1, 3);
    ++r;
    grid->addWidget(rateCaption, r, 0);
    grid->addWidget(DBEdit1, r, 1);
    grid->addWidget(Label16, r, 2);
    auto *total = new QHBoxLayout;
    total->addWidget(totalCaption);
    total->addWidget(Label18);
    total->addSpacing(12);
    total->addWidget(LabelTaxas);
    total->addWidget(LabelUnidadeTaxa);
    total->addWidget(DBText1);
    total->addStretch();
    grid->addLayout(total, r, 3);
    ++r;
    const std::pair<QLineEdit *, const char *> trip[] = {
        {DBEdit3, "Ultima Procedência"}, {DBEdit4, "Próximo Destino"}, {DBEdit5, "Motivo da Viagem"},
        {DBEdit6, "Meio de Transporte"}, {DBEdit7, "Placa Veículo"},  {DBEdit8, "Modelo/Marca"},
        {DBEdit9, "Grupo"}};
    // Two caption/field pairs per grid row: col goes 0, 2, then wraps. With seven fields the
    // seventh, Grupo, sits at columns 0–1 of the fourth row and leaves col at 2, so r is not
    // advanced.
    int col = 0;
    for (const auto &[edit, caption] : trip) {
        grid->addWidget(captionFor(b, edit, QString::fromUtf8(caption)), r, col);
        grid->addWidget(edit, r, col + 1);
        col += 2;
        if (col == 4) {
            col = 0;
            ++r;
        }
    }
    // Placed at columns 2–3 of the row where the last trip field left off, filling it.
    grid->addWidget(captionFor(b, SpinEdit1, QStringLiteral("Quant. Adultos")), r, 2);
    grid->addWidget(SpinEdit1, r, 3);
    ++r;
    grid->addWidget(captionFor(b, SpinEdit2, QStringLiteral("Quant. Crianças")), r, 2);
    grid->addWidget(SpinEdit2, r, 3);
    ++r;
    grid->addWidget(obsCaption, r, 0);
    grid->addWidget(DBMemo1, r, 1, 1, 3);
    ++r;
    grid->addWidget(ui::namedLabel(b, QStringLiteral("Label21"), QStringLiteral("Pagamentos")), r, 0);
    grid->addWidget(DBGrid1, r, 1, 1, 3);
    ++r;
    auto *payButtons = new QHBoxLayout;
    payButtons->addWidget(SpeedButton6);
    payButtons->addWidget(SpeedButton8);
    payButtons->addStretch();
    payButtons->addWidget(paidCaption);
    payButtons->addWidget(Label23);
    grid->addLayout(payButtons, r, 1, 1, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The search panel, over the form.
    Panel10 = new QFrame(b);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setFrameShape(QFrame::Box);
    Panel10->setAutoFillBackground(true);
    Label15 = ui::namedLabel(Panel10, QStringLiteral("Label15"), {});
    Edit1 = new QLineEdit(Panel10);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Capped at the length the name search accepts.
    Edit1->setMaxLength(data::kMaxNameSearchText);
    Edit1->setAccessibleName(QStringLiteral("Filtro da pesquisa"));
    DBGrid2 = ui::listGrid(Panel10, QStringLiteral("DBGrid2"), QStringLiteral("Resultado da pesquisa"));
    m_buscaModel = new ds::DatasetModel(&m_busca, this);
    m_buscaModel->setColumns({{QStringLiteral("ID"), QStringLiteral("Codigo")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}});
    DBGrid2->setModel(m_buscaModel);
    SpeedButton9 = smallButton(Panel10, QStringLiteral("SpeedButton9"), QStringLiteral("Novo"), QStringLiteral("Novo"));
    SpeedButton7 = smallButton(Panel10, QStringLiteral("SpeedButton7"), QStringLiteral("X"), QStringLiteral("Fechar pesquisa"));
    auto *searchTop = new QHBoxLayout;
    searchTop->addWidget(Label15, 1);
    searchTop->addWidget(SpeedButton9);
    searchTop->addWidget(SpeedButton7);
    auto *searchLayout = new QVBoxLayout(Panel10);
    searchLayout->addLayout(searchTop);
    searchLayout->addWidget(Edit1);
    searchLayout->addWidget(DBGrid2);
    Panel10->resize(520, 360);
    Panel10->hide();

    // The payment panel, over the form.
    Panel8 = new QFrame(b);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setFrameShape(QFrame::Box);
    Panel8->setAutoFillBackground(true);
    Panel12 = ui::namedLabel(Panel8, QStringLiteral("Panel12"), QStringLiteral("Pagamento da reserva"));
    SpeedButton11 = smallButton(Panel8, QStringLiteral("SpeedButton11"), QStringLiteral("X"), QStringLiteral("Fechar pagamento"));
    DBLookupComboBox1 = new QComboBox(Panel8);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBEdit10 = new QLineEdit(Panel8);
    DBEdit10->setObjectName(QStringLiteral("DBEdit10"));
    DBEdit10->setMaxLength(40); // FINANCEIRO.HISTORICO keeps 40: what is typed is kept whole
    DBEdit11 = new QLineEdit(Panel8);
    DBEdit11->setObjectName(QStringLiteral("DBEdit11"));
    BitBtn2 = ui::namedButton(Panel8, QStringLiteral("BitBtn2"), QStringLiteral("Confirmar pagamento"));
    BitBtn2->setAutoDefault(false);
    auto *payGrid = new QGridLayout(Panel8);
    payGrid->addWidget(Panel12, 0, 0);
    payGrid->addWidget(SpeedButton11, 0, 1, Qt::AlignRight);
    payGrid->addWidget(captionFor(Panel8, DBLookupComboBox1, QStringLiteral("Forma de pagamento")), 1, 0);
    payGrid->addWidget(DBLookupComboBox1, 1, 1);
    payGrid->addWidget(captionFor(Panel8, DBEdit10, QStringLiteral("Historico do pagamento")), 2, 0);
    payGrid->addWidget(DBEdit10, 2, 1);
    payGrid->addWidget(captionFor(Panel8, DBEdit11, QStringLiteral("Valor")), 3, 0);
    payGrid->addWidget(DBEdit11, 3, 1);
    payGrid->addWidget(BitBtn2, 4, 1, Qt::AlignRight);
    Panel8->resize(460, 170);
    Panel8->hide();

    // Descriptions are typed in upper case.
    connect(DBEdit10, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int pos = DBEdit10->cursorPosition();
        DBEdit10->setText(text.toUpper());
        DBEdit10->setCursorPosition(pos);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton2Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton5Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormFazerReserva::Edit1Change);
    // Choosing a row in the results grid picks it, the same way for all three search kinds.
    ui::pickFromGrid(DBGrid2, [this](const QModelIndex &) { DBGrid2DblClick(); });
    connect(SpeedButton9, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton9Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton7Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFazerReserva::BitBtn2Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton11Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TFormFazerReserva::SpeedButton8Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFazerReserva::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFazerReserva::BitBtn1Click);
}

void TFormFazerReserva::FormShow() {}

// Used in edit and check-in modes, and in reservation mode when a room was handed over, so the
// room stays the one handed over or loaded.
void TFormFazerReserva::lockRoom()
{
    DBEdit2->setEnabled(false);
    SpeedButton4->setEnabled(false);
}

// Reads through the shared Reserva query and closes it afterwards. If no row is found, m_number
// and the fields are left unchanged. A DbError is shown, not passed on.
void TFormFazerReserva::loadReservation(int id)
{
    ds::Query &q = data::dataModule().Reserva;
    try {
        data::FindReservationById(q, id);
        if (q.isEmpty()) {
            q.close();
            return;
        }
        m_number = id;
        DBEdit2->setText(q.field(QStringLiteral("QUARTO")).asString().trimmed());
        MaskEdit1->setText(q.field(QStringLiteral("ENTRADA")).asDate().toString(kDateFormat));
        MaskEdit2->setText(q.field(QStringLiteral("SAIDA")).asDate().toString(kDateFormat));
        DBEdit3->setText(q.field(QStringLiteral("ULTPROCEDENCIA")).asString());
        DBEdit4->setText(q.field(QStringLiteral("PROXDESTINO")).asString());
        DBEdit5->setText(q.field(QStringLiteral("MOTIVO")).asString());
        DBEdit6->setText(q.field(QStringLiteral("TRANSPORTE")).asString());
        DBEdit7->setText(q.field(QStringLiteral("PLACA")).asString());
        DBEdit8->setText(q.field(QStringLiteral("MODELO")).asString());
        DBEdit9->setText(q.field(QStringLiteral("GRUPO")).asString());
        SpinEdit1->setValue(q.field(QStringLiteral("ADULTOS")).asInteger());
        SpinEdit2->setValue(q.field(QStringLiteral("CRIANCAS")).asInteger());
        DBMemo1->setPlainText(q.field(QStringLiteral("OBS")).asString());
        // Written in the money format so that dailyRate and record() can read it back with
        // parseAmount.
        DBEdit1->setText(ui::money(q.field(QStringLiteral("DIARIA")).asMoney().toDouble()));
        m_guest = q.field(QStringLiteral("CLIENTE")).asInteger();
        m_agreement = q.field(QStringLiteral("CONVENIO")).asInteger();
        q.close();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

// nameOf returns an empty name when no row is found, and always closes the shared Pesquisa query
// so the next lookup starts clean. Ids of 0 and an empty room code are not looked up at all.
void TFormFazerReserva::showNames()
{
    auto nameOf = [](ds::Query &q, const QString &column) {
        const QString name = q.isEmpty() ? QString() : q.field(column).asString().trimmed();
        q.close();
        return name;
    };
    ds::Query &q = data::dataModule().Pesquisa;
    try {
        if (m_guest != 0) {
            data::FindGuestById(q, m_guest);
            ui::showState(Label7, QStringLiteral("Cliente"), nameOf(q, QStringLiteral("NOME")));
        }
        if (m_agreement != 0) {
            data::FindAgreementById(q, m_agreement);
            ui::showState(Label9, QStringLiteral("Convênio"), nameOf(q, QStringLiteral("NOME")));
        }
        if (!DBEdit2->text().trimmed().isEmpty()) {
            data::FindRoomByCode(q, DBEdit2->text().trimmed());
            ui::showState(Label10, QStringLiteral("Quarto"), nameOf(q, QStringLiteral("NOME")));
        }
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

// An invalid date, such as an empty hand-over date, leaves both fields as they are; a valid one
// gives a departure one day later.
void TFormFazerReserva::setDates(const QDate &arrival)
{
    if (!arrival.isValid())
        return;
    MaskEdit1->setText(arrival.toString(kDateFormat));
    MaskEdit2->setText(arrival.addDays(1).toString(kDateFormat));
}

// These return an invalid QDate while a mask is incomplete; callers pass that on to NightsBetween
// and record().
QDate TFormFazerReserva::arrival() const { return QDate::fromString(MaskEdit1->text(), kDateFormat); }
QDate TFormFazerReserva::departure() const { return QDate::fromString(MaskEdit2->text(), kDateFormat); }

// An empty field counts as a rate of 0 and succeeds. On a parse error it returns false without
// touching value, and shows the message only when tell is set.
bool TFormFazerReserva::dailyRate(double &value, bool tell)
{
    const QString text = DBEdit1->text().trimmed();
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    const ui::ParsedAmount parsed = ui::parseAmount(text);
    if (!parsed.ok()) {
        if (tell)
            MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Valor diaria: ") + parsed.error, QStringLiteral("1"));
        return false;
    }
    value = parsed.value.toDouble();
    return true;
}

// Looks the room up with its rate in PesqBusca. When found, the code is written back in stored
// form, the rate field is overwritten with the room's rate and the room name is shown. When not
// found, what was typed stays.
void TFormFazerReserva::FillRoom(const QString &roomCode)
{
    if (roomCode.trimmed().isEmpty())
        return;
    ds::Query &q = data::dataModule().PesqBusca;
    try {
        FindRoomWithRate(q, roomCode);
        if (!q.isEmpty()) {
            DBEdit2->setText(q.field(QStringLiteral("CODIGO")).asString().trimmed());
            DBEdit1->setText(ui::money(q.field(QStringLiteral("DIARIA")).asMoney().toDouble()));
            ui::showState(Label10, QStringLiteral("Quarto"), q.field(QStringLiteral("NOME")).asString().trimmed());
        }
        q.close();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormFazerReserva::ShowNights() { BtCalcTaxaClick(); }

void TFormFazerReserva::BtCalcTaxaClick()
{
    // The total is the rate times the nights, so a rate of 150 over 2 nights shows 300.
    const int nights = NightsBetween(arrival(), departure());
    ui::showState(Label16, QStringLiteral("Diárias"), QString::number(nights) + QStringLiteral(" dias"));
    double rate = 0;
    // An unreadable rate counts as 0 here, without a message; only Salvar reports it.
    if (!dailyRate(rate, false))
        rate = 0;
    ui::showState(Label18, QStringLiteral("Total R$"), ui::money(rate * nights));
    // The fee rate and the daily rate are passed to StayFee as decimals rounded to 2 places. m_fee
    // keeps the result for record() and the FNRH report.
    const db::Decimal fee = StayFee(m_tipoTaxa, m_porDiaria, db::Decimal::fromDouble(m_taxaRate, 2), nights,
                                    db::Decimal::fromDouble(rate, 2));
    m_fee = fee.toDouble();
    ui::showState(DBText1, QStringLiteral("Taxas"), ui::money(m_fee));
}

void TFormFazerReserva::DBEdit2Exit()
{
    // Leaving the room field loads the typed room, which replaces the rate, and then recalculates.
    FillRoom(DBEdit2->text());
    BtCalcTaxaClick();
}

// Searches

void TFormFazerReserva::openSearch(Search kind)
{
    // m_search is set first, because runSearch and DBGrid2DblClick both switch on it.
    m_search = kind;
    Label15->setText(kind == Search::Guests  ? QStringLiteral("Selecione um Hospede")
                     : kind == Search::Rooms ? QStringLiteral("Selecione um Quarto")
                                             : QStringLiteral("Selecione um Convenio"));
    // Signals are blocked so that clearing the filter does not start a search; the single
    // runSearch below then lists with an empty filter.
    Edit1->blockSignals(true);
    Edit1->clear();
    Edit1->blockSignals(false);
    runSearch();
    // Only guests can be created from the panel, through the guest register.
    SpeedButton9->setVisible(kind == Search::Guests);
    Panel10->move(100, 32);
    Panel10->raise();
    Panel10->show();
    Edit1->setFocus();
}

// Each kind refills the shared m_busca with the filter text; Search::None leaves it as it is.
void TFormFazerReserva::runSearch()
{
    try {
        switch (m_search) {
        case Search::Guests:
            data::SearchGuests(m_busca, Edit1->text());
            break;
        case Search::Rooms:
            data::SearchRoomsWithRate(m_busca, Edit1->text());
            break;
        case Search::Agreements:
            data::SearchAgreements(m_busca, Edit1->text());
            break;
        case Search::None:
            break;
        }
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormFazerReserva::SpeedButton2Click() { openSearch(Search::Guests); }
void TFormFazerReserva::SpeedButton4Click() { openSearch(Search::Rooms); }
void TFormFazerReserva::SpeedButton5Click() { openSearch(Search::Agreements); }
void TFormFazerReserva::Edit1Change() { runSearch(); }

// Closing the query also empties the results grid, which shows m_busca.
void TFormFazerReserva::SpeedButton7Click()
{
    Panel10->hide();
    m_busca.close();
}

// Moves m_busca to the selected grid row, applies the ID and NOME for the current search kind,
// then closes the panel.
void TFormFazerReserva::DBGrid2DblClick()
{
    const QModelIndex current = DBGrid2->currentIndex();
    if (!current.isValid() || m_busca.isEmpty())
        return;
    m_busca.moveTo(current.row());
    const QString id = m_busca.field(QStringLiteral("ID")).asString().trimmed();
    const QString name = m_busca.field(QStringLiteral("NOME")).asString().trimmed();
    switch (m_search) {
    case Search::Guests:
        m_guest = id.toInt();
        ui::showState(Label7, QStringLiteral("Cliente"), name);
        break;
    case Search::Rooms:
        // For rooms the ID column holds the room code; FillRoom loads it and replaces the rate
        // with the room's rate.
        FillRoom(id);
        BtCalcTaxaClick();
        break;
    case Search::Agreements:
        m_agreement = id.toInt();
        ui::showState(Label9, QStringLiteral("Convênio"), name);
        break;
    case Search::None:
        break;
    }
    SpeedButton7Click();
}

// If the id finds no guest, the name shows empty while m_guest still keeps the id.
void TFormFazerReserva::setGuest(int id)
{
    m_guest = id;
    QString name;
    try {
        ds::Query &q = data::dataModule().Pesquisa;
        data::FindGuestById(q, id);
        if (!q.isEmpty())
            name = q.field(QStringLiteral("NOME")).asString().trimmed();
        q.close();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
    ui::showState(Label7, QStringLiteral("Cliente"), name);
}

void TFormFazerReserva::SpeedButton9Click()
{
    // The entry is empty until the main window fills it in. The register returns the guest current
    // when it closed, and 0 clears the selection.
    const auto &open = stayScreens().guestRegister;
    if (!open) {
        ui::information(this, QStringLiteral("O cadastro de clientes ainda não está disponível neste programa."));
        return;
    }
    const int id = open(this);
    setGuest(id);
    SpeedButton7Click();
}

// Payments

void TFormFazerReserva::SpeedButton6Click()
{
    // A payment needs a reservation number. The one exception is check-in, where BitBtn2Click
    // draws the number for a walk-in.
    if (m_number == 0 && m_mode != kCheckIn)
        return;
    // The search and payment buttons are disabled while the payment panel is open.
    SpeedButton2->setEnabled(false);
    SpeedButton5->setEnabled(false);
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
    Panel12->setText(m_mode == kCheckIn ? QStringLiteral("Pagamento no check-in") : QStringLiteral("Pagamento da reserva"));
    // The first payment method is preselected; with no methods the index is -1.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);
    DBEdit10->setText(QStringLiteral("Pagamento Check-In"));
    DBEdit11->setText(QStringLiteral("0,00"));
    Panel8->move(15, 203);
    Panel8->raise();
    Panel8->show();
    DBEdit10->setFocus();
}

void TFormFazerReserva::BitBtn2Click()
{
    // An unreadable amount shows a message; zero or a negative amount closes nothing and saves
    // nothing.
    const ui::ParsedAmount parsed = ui::parseAmount(DBEdit11->text());
    if (!parsed.ok()) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Valor: ") + parsed.error, QStringLiteral("1"));
        return;
    }
    const double valor = parsed.value.toDouble();
    if (valor <= 0)
        return;
    try {
        // A walk-in's payments belong to the stay it creates: its number is drawn now,
        // and the check-in writes the reservation under it.
        if (m_number == 0 && m_mode == kCheckIn) {
            // Drawn only once: later payments find m_number set and reuse it.
            m_number = NewReservationId(data::dataModule().QGeraId);
            ui::showState(Label11, QStringLiteral("Reserva N."), QString::number(m_number));
        }
        // The method's ID comes from the combo's item data.
        const int tipo = DBLookupComboBox1->currentData().toInt();
        // Written through the shared Atualiza query with the guest and the operator's name; the
        // panel stays open if this throws.
        RecordReservationPayment(data::dataModule().Atualiza, DBEdit10->text(), m_number, valor, m_guest, tipo,
                                 acesso::GetOperatorName());
    } catch (const db::DbError &e) {
        ui::showMessage(this, QStringLiteral("Erro ao gravar pagamento da reserva: ") + e.operatorMessage());
        return;
    }
    Panel8->hide();
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
    BtFinanceiroClick();
}

void TFormFazerReserva::SpeedButton11Click()
{
    Panel8->hide();
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
}

// Lists the payments recorded under m_number, shows their credit total and makes the first row
// current.
void TFormFazerReserva::BtFinanceiroClick()
{
    try {
        finance::ListarFinanceiroReserva(m_financeiro, m_number);
        // With no number yet the list would be every number-0 entry ever taken: none is this stay's.
        if (m_number == 0)
            m_financeiro.close();
        ui::showState(Label23, QStringLiteral("Total Pagamentos"), ui::money(finance::SomarCreditos(m_financeiro)));
        if (!m_financeiro.isEmpty())
            m_financeiro.first();
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormFazerReserva::SpeedButton8Click()
{
    // The payment to delete is the row selected in the grid; an empty list or a row without an ID
    // does nothing.
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid() || m_financeiro.isEmpty())
        return;
    m_financeiro.moveTo(current.row());
    const QString id = m_financeiro.field(QStringLiteral("ID")).asString();
    if (id.trimmed().isEmpty())
        return;
    // The amount and reservation number are passed along with the ID; a false result means no row
    // was deleted because another terminal had already removed it.
    const double credito = m_financeiro.field(QStringLiteral("CREDITO")).asMoney().toDouble();
    const QString text = QStringLiteral("Excluir ? ") + m_financeiro.field(QStringLiteral("DATA")).asDate().toString(kDateFormat)
                         + QStringLiteral(" R$  ") + ui::money(credito);
    // Style "2" asks a yes/no question, and only the answer "S" deletes.
    if (MostrarMensagem(QStringLiteral("ATENÇÃO"), text, QStringLiteral("2")) == QStringLiteral("S")) {
        try {
            if (!DeleteReservationPayment(data::dataModule().Atualiza, id.toInt(), credito, m_number,
                                          acesso::GetOperatorName()))
                ui::warning(this, QStringLiteral("Este pagamento já foi excluído em outro terminal."));
        } catch (const db::DbError &e) {
            ui::critical(this, e.operatorMessage());
        }
    }
    // Refreshed after a cancel too, so the grid matches the stored payments.
    BtFinanceiroClick();
}

// Saving

TReservaHotelDados TFormFazerReserva::record() const
{
    // Builds the row to save from the current fields and state. Dates are taken at midnight; an
    // empty rate counts as 0 and an unreadable one becomes 0. Taxas is the m_fee from the last
    // BtCalcTaxaClick.
    TReservaHotelDados r;
    r.ID = m_number;
    r.Quarto = DBEdit2->text().trimmed();
    r.Cliente = m_guest;
    r.Entrada = QDateTime(arrival(), QTime(0, 0));
    r.Saida = QDateTime(departure(), QTime(0, 0));
    double rate = 0;
    const ui::ParsedAmount parsed = ui::parseAmount(DBEdit1->text().trimmed().isEmpty() ? QStringLiteral("0") : DBEdit1->text());
    if (parsed.ok())
        rate = parsed.value.toDouble();
    r.Diaria = rate;
    r.Obs = DBMemo1->toPlainText();
    r.Convenio = m_agreement;
    r.TipoTaxa = m_tipoTaxa;
    r.PorDiaria = m_porDiaria;
    r.UltProcedencia = DBEdit3->text();
    r.ProxDestino = DBEdit4->text();
    r.Motivo = DBEdit5->text();
    r.Transporte = DBEdit6->text();
    r.Placa = DBEdit7->text();
    r.Modelo = DBEdit8->text();
    r.Grupo = DBEdit9->text();
    r.Adultos = SpinEdit1->value();
    r.Criancas = SpinEdit2->value();
    r.Taxas = m_fee;
    return r;
}

// Shows the refusal text, and moves focus to arrival for the refusals about dates.
void TFormFazerReserva::refuse(StayRefusal refusal)
{
    MostrarMensagem(QStringLiteral("ATENÇÃO"), StayRefusalText(refusal), QStringLiteral("1"));
    if (refusal == StayRefusal::DatesConflict || refusal == StayRefusal::InvalidDates
        || refusal == StayRefusal::DepartureNotAfterArrival || refusal == StayRefusal::ArrivalInFuture)
        MaskEdit1->setFocus();
}

// Checks run in this order: the rate must parse, a room must be set, the fee is recalculated, and
// a check-in must have a guest. Only after that is the record saved.
void TFormFazerReserva::BitBtn3Click()
{
    double rate = 0;
    if (!dailyRate(rate, true)) {
        DBEdit1->setFocus();
        return;
    }
    if (DBEdit2->text().trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione o quarto."), QStringLiteral("1"));
        return;
    }
    // Recalculated now so that record().Taxas matches the rate and dates that are being saved.
    BtCalcTaxaClick();
    // Without a guest, the guest search opens so the operator can pick one right away.
    if (m_mode == kCheckIn && m_guest == 0) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione o hospede antes de confirmar o check-in."),
                        QStringLiteral("1"));
        SpeedButton2Click();
        return;
    }
    try {
        StaySaved saved;
        if (m_mode == kEditando && m_number <= 0)
            saved.refusal = StayRefusal::ReservationGone; // never a new booking in its place
        else if (m_mode == kEditando)
            saved = SaveReservation(data::dataModule().Atualiza, record(), acesso::GetOperatorName(), Label11->text());
        else if (m_mode == kReservar)
            saved = SaveReservation(data::dataModule().Atualiza, record(), acesso::GetOperatorName());
        else if (m_mode == kCheckIn)
            saved = CheckInStay(data::dataModule().Atualiza, record(), acesso::GetOperatorName(), QDate::currentDate(),
                                m_existing);
        else
            return;
        if (!saved.ok()) {
            refuse(saved.refusal);
            return;
        }
        // The saved id is kept, since a new reservation or walk-in only gets its number here.
        m_number = saved.id;
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
        return;
    }
    accept();
}

// Prints the FNRH guest form from what is on screen, whether or not it was saved. An unreadable
// rate prints as 0 without a message.
void TFormFazerReserva::BitBtn1Click()
{
    double rate = 0;
    dailyRate(rate, false);
    // The working row, every field under its own name.
    report::MemoryTable checkIn({QStringLiteral("Chegada"), QStringLiteral("Saida"), QStringLiteral("Convenio"),
                                 QStringLiteral("Diaria"), QStringLiteral("Hospede"), QStringLiteral("OBS"),
                                 QStringLiteral("Pagamento"), QStringLiteral("FormaPaga"), QStringLiteral("Reserva"),
                                 QStringLiteral("porDIARIA"), QStringLiteral("TAXA"), QStringLiteral("TIPOTAXA"),
                                 QStringLiteral("ULTPROCEDENCIA"), QStringLiteral("PROXDESTINO"), QStringLiteral("MOTIVO"),
                                 QStringLiteral("TRANSPORTE"), QStringLiteral("PLACA"), QStringLiteral("GRUPO"),
                                 QStringLiteral("MODELO"), QStringLiteral("ADULTOS"), QStringLiteral("CRIANCAS"),
                                 QStringLiteral("Apartamento")});
    // Values must follow the column order above: GRUPO takes DBEdit9 and MODELO takes DBEdit8.
    // Pagamento and FormaPaga are left null.
    checkIn.append({arrival(), departure(), m_agreement, rate, m_guest, DBMemo1->toPlainText(), QVariant(), QVariant(),
                    m_number, m_porDiaria, m_fee, m_tipoTaxa, DBEdit3->text(), DBEdit4->text(), DBEdit5->text(),
                    DBEdit6->text(), DBEdit7->text(), DBEdit9->text(), DBEdit8->text(), SpinEdit1->value(),
                    SpinEdit2->value(), DBEdit2->text().trimmed()});
    try {
        ds::Query &guest = data::dataModule().Clientes;
        // The guest query stays open so the report can read the guest's row.
        data::FindGuestById(guest, m_guest);
        const finance::ReportSettings settings = finance::ReadReportSettings(m_empresa);
        report::Report report;
        report.load(QString::fromLatin1(kFnrhTemplate));
        report.setData(QStringLiteral("frxDBCheCkIn"), std::move(checkIn));
        report.setData(QStringLiteral("frxDBClientes"), guest);
        report.setData(QStringLiteral("frxDBEmpresa"), m_empresa);
        // The same template name is passed for the report and for both names OutputReport takes;
        // settings decides where the output goes.
        finance::OutputReport(report, settings, QString::fromLatin1(kFnrhTemplate), QString::fromLatin1(kFnrhTemplate),
                              this);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

// Opens the form modally. In check-in mode with checkInRequested set, it first looks for a
// reservation arriving today in the handed-over room.
void OpenReservationForm(QWidget *parent)
{
    int arriving = 0;
    const qsizetype hash = data::handOverText.indexOf(u'#');
    const QString mode = hash < 0 ? QString() : data::handOverText.mid(hash + 1, 30).trimmed();
    if (mode == kCheckIn && data::checkInRequested) {
        const QString room = data::handOverText.left(hash).trimmed();
        const ArrivingReservation found = FindArrivingReservation(data::dataModule().Pesquisa, room, QDate::currentDate());
        // If one is found, the operator chooses between checking in that reservation and opening
        // nothing. If none is found, the form opens as a walk-in.
        if (found.id > 0) {
            const QString question = QStringLiteral("O quarto tem a reserva %1 de %2 para hoje. Fazer o check-in dessa "
                                                    "reserva?")
                                         .arg(found.id)
                                         .arg(found.guestName);
            // Any answer other than "S" returns without opening the form.
            if (MostrarMensagem(QStringLiteral("ATENÇÃO"), question, QStringLiteral("2")) != QStringLiteral("S"))
                return;
            arriving = found.id;
        }
    }
    TFormFazerReserva form(parent, arriving);
    form.exec();
}

} // namespace stays
