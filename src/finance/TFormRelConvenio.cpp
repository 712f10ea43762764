/*
 * Builds the agreement report for one agreement, one status filter and a date period, then shows
 * it in the preview. The constructor fills the agreement combo from the Convenios query, with each
 * ID as item data, and then closes the query. m_relatorio performs the run and keeps the figures
 * of the reservation it worked on last; mostrarUltima copies them to the six labels and the
 * statement memo. BitBtn2Click runs m_relatorio.executar with a cancellable progress whose
 * callback also refreshes the reservation label. Only a completed run is bound to the report and
 * output.
 */
#include "TFormRelConvenio.h"

#include "SaidaRelatorio.h"

#include "data/ModuleConnection.h"
#include "stays/Convenios.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Progresso.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace finance {

namespace {

// Runs longer than this show their progress and can be called off.
constexpr int kProgressFrom = 50;

// Creates a dd/MM/yyyy date picker with a calendar popup and sets its accessible name at the same
// time.
QDateEdit *newDatePicker(const QString &name, const QString &accessibleName, const QDate &date, QWidget *parent)
{
    auto *picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    picker->setAccessibleName(accessibleName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

} // namespace

TFormRelConvenio::TFormRelConvenio(QWidget *parent)
    : ui::Tela(QStringLiteral("Relatorio por convenio"), QStringLiteral("Relatorio por Convenio"), parent),
      m_relatorio(data::moduleConnection()), Convenios(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormRelConvenio"));
    setMinimumSize(640, 560);

    auto *convenioCaption = new QLabel(QStringLiteral("Selecione um convenio"), body());
    DBLookupComboBox1 = new QComboBox(body());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setAccessibleName(convenioCaption->text());
    convenioCaption->setBuddy(DBLookupComboBox1);
    // The agreements are read only once, while the window is built; a DbError here leaves the
    // constructor.
    stays::ListarConvenios(Convenios);
    for (Convenios.first(); !Convenios.eof(); Convenios.next())
        DBLookupComboBox1->addItem(Convenios.field(QStringLiteral("NOME")).asString(),
                                   Convenios.field(QStringLiteral("ID")).asInteger());
    // The query is closed once its rows are copied, so from here on the combo items alone hold
    // each name and ID.
    Convenios.close();
    // With no agreements the index stays -1, and BitBtn2Click refuses to run with a warning.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);

    auto *filtro = new QGroupBox(QStringLiteral("Filtro"), body());
    filtro->setObjectName(QStringLiteral("RadioGroup1"));
    auto *filtroLayout = new QHBoxLayout(filtro);
    auto *filtroGroup = new QButtonGroup(this);
    int index = 0;
    const auto radio = [&](const char *name, const QString &caption) {
        auto *b = new QRadioButton(caption, filtro);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        filtroLayout->addWidget(b);
        // index grows inside the lambda, so the buttons get ids 0 to 3 in creation order;
        // BitBtn2Click reads each button's checked state, not these ids.
        filtroGroup->addButton(b, index++);
        return b;
    };
    RadioReservados = radio("RadioReservados", QStringLiteral("Reservados"));
    RadioOcupados = radio("RadioOcupados", QStringLiteral("Ocupados"));
    RadioCheckout = radio("RadioCheckout", QStringLiteral("Check-out"));
    RadioTodos = radio("RadioTodos", QStringLiteral("Todos"));
    RadioTodos->setChecked(true);

    const QDate today = QDate::currentDate();
    auto *periodoCaption = new QLabel(QStringLiteral("Periodo"), body());
    DateTimePicker1 = newDatePicker(QStringLiteral("DateTimePicker1"), QStringLiteral("Periodo"), today, body());
    periodoCaption->setBuddy(DateTimePicker1);
    auto *aCaption = new QLabel(QStringLiteral("a"), body());
    // The period starts as today through 30 days later.
    DateTimePicker2 = newDatePicker(QStringLiteral("DateTimePicker2"), QStringLiteral("a"), today.addDays(30), body());
    aCaption->setBuddy(DateTimePicker2);

    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Relatorio por convenio"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Voltar"));
    connect(BitBtn2, &QPushButton::clicked, this, &TFormRelConvenio::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelConvenio::BitBtn1Click);

    // The value labels start empty; mostrarUltima at the end of the constructor fills them with
    // what m_relatorio holds before any run.
    const auto shown = [this](const char *name) {
        auto *l = new QLabel(body());
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblReserva = shown("lblReserva");
    lblQuarto = shown("lblQuarto");
    lblPagamentos = shown("lblPagamentos");
    lblDias = shown("lblDias");
    lblDiarias = shown("lblDiarias");
    lblAPagar = shown("lblAPagar");
    Memo1 = new QPlainTextEdit(body());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Extrato da reserva"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *inputs = new QGridLayout;
    inputs->addWidget(convenioCaption, 0, 0);
    inputs->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    inputs->addWidget(filtro, 1, 0, 1, 4);
    inputs->addWidget(periodoCaption, 2, 0);
    inputs->addWidget(DateTimePicker1, 2, 1);
    inputs->addWidget(aCaption, 2, 2, Qt::AlignCenter);
    inputs->addWidget(DateTimePicker2, 2, 3);
    auto *values = new QGridLayout;
    values->addWidget(lblReserva, 0, 0);
    values->addWidget(lblQuarto, 0, 1);
    values->addWidget(lblPagamentos, 0, 2);
    values->addWidget(lblDias, 1, 0);
    values->addWidget(lblDiarias, 1, 1);
    values->addWidget(lblAPagar, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(inputs);
    layout->addLayout(values);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    mostrarUltima();
}

void TFormRelConvenio::mostrarUltima()
{
    // Each label gets a caption and a value through ui::showState, amounts go through ui::money,
    // and the statement lines are joined one per memo line.
    const RelConvenio &r = m_relatorio;
    ui::showState(lblReserva, QStringLiteral("Reserva N."), QString::number(r.reserva));
    ui::showState(lblQuarto, QStringLiteral("Quarto"), r.quarto);
    ui::showState(lblPagamentos, QStringLiteral("Total Pagamentos"), ui::money(r.totalPagamentos));
    ui::showState(lblDias, QStringLiteral("dias"), QString::number(r.dias));
    ui::showState(lblDiarias, QStringLiteral("Diarias"), ui::money(r.totalDiarias));
    ui::showState(lblAPagar, QStringLiteral("A pagar"), ui::money(r.aPagar));
    Memo1->setPlainText(r.extrato.join(u'\n'));
}

void TFormRelConvenio::BitBtn2Click()
{
    if (DBLookupComboBox1->currentIndex() < 0) {
        ui::warning(this, QStringLiteral("Selecione um convênio."));
        return;
    }
    Memo1->clear();
    // kProgressFrom is handed to the dialog as the threshold that decides whether it appears.
    ui::ProgressoCancelavel progress(this, QStringLiteral("ProgressoRelatorio"), QStringLiteral("Relatorio por convenio"),
                                     QStringLiteral("Processando as reservas do convênio..."), kProgressFrom);
    // Wraps the dialog's callback. When the dialog returns false, that false goes back to executar
    // so the run stops. While reservations remain, the label shows the reservation m_relatorio is
    // working on: at 3 of 10 the label is refreshed, at 10 of 10 it is not.
    const auto progresso = [&](int feitas, int total) {
        if (!progress(feitas, total))
            return false;
        if (feitas < total)
            ui::showState(lblReserva, QStringLiteral("Reserva N."), QString::number(m_relatorio.reserva));
        return true;
    };
    bool completed = false;
    try {
        completed = m_relatorio.executar(DBLookupComboBox1->currentData().toInt(), DBLookupComboBox1->currentText(),
                                         RadioTodos->isChecked()       ? 3
                                         : RadioReservados->isChecked() ? 0
                                         : RadioOcupados->isChecked()   ? 1
                                                                        : 2,
                                         DateTimePicker1->date(), DateTimePicker2->date(), progresso);
    } catch (const db::DbError &e) {
        // On failure the dialog is closed and the labels show what m_relatorio holds after the
        // partial run; then the error is reported.
        progress.fechar();
        mostrarUltima();
        ui::reportFailure(this, QStringLiteral("Não foi possível montar o relatório por convênio."), e);
        return;
    }
    progress.fechar();
    // After a finished or cancelled run the reservation number is set to 0, so that label shows 0
    // while the other figures of the last reservation stay on screen.
    m_relatorio.reserva = 0;
    mostrarUltima();
    if (!completed) {
        // A part of the agreement would show a part of its total: nothing is shown.
        ui::information(this, QStringLiteral("Relatório cancelado."));
        return;
    }

    // All six datasets come from m_relatorio as executar filled them.
    report::Report report;
    report.setData(QStringLiteral("frxDBRelatorio"), m_relatorio.Relatorio);
    report.setData(QStringLiteral("frxDBCheckin"), m_relatorio.CheckIn);
    report.setData(QStringLiteral("frxDBEmpresa"), m_relatorio.Empresa);
    report.setData(QStringLiteral("frxDBFinanceiro"), m_relatorio.Financeiro);
    report.setData(QStringLiteral("frxDBConsumo"), m_relatorio.Consumo);
    report.setData(QStringLiteral("frxDBCliente"), m_relatorio.Cliente);
    // The title is built from the agreement name shown in the combo.
    report.setVariable(QStringLiteral("TITULO"), TituloRelatorio(DBLookupComboBox1->currentText()));
    // Always the preview, whatever the printer settings say.
    ReportSettings preview;
    preview.impressora = QStringLiteral("Visualizar");
    // The same template name fills both width slots, so the printer width does not change the
    // layout.
    const QString name = QString::fromLatin1(kRelatorioConvenioTemplate);
    OutputReport(report, preview, name, name, this);
}

void TFormRelConvenio::BitBtn1Click() { reject(); }

} // namespace finance
