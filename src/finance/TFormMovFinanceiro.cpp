/*
 * Prints the financial movement between two chosen dates. The window owns its own FINANCEIRO and
 * Empresa queries on the module connection. The print button loads FINANCEIRO for the period,
 * reads the printer settings from Empresa, binds both datasets to the report and outputs it under
 * a cancellable progress. Database errors are shown to the operator, and the window stays open
 * either way.
 */
#include "TFormMovFinanceiro.h"
#include "ui/common/FormParts.h"

#include "Financeiro.h"
#include "SaidaRelatorio.h"
#include "data/ModuleConnection.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Progresso.h"

#include <functional>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {
// Both pickers share this setup: a calendar popup and a dd/MM/yyyy display.
QDateEdit *newDatePicker(const QString &name, const QDate &date, QWidget *parent)
{
    auto *picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}
} // namespace

TFormMovFinanceiro::TFormMovFinanceiro(QWidget *parent)
    : ui::Tela(QStringLiteral("Movimento financeiro"), QStringLiteral("Movimento Financeiro"), parent),
      FINANCEIRO(data::moduleConnection()), Empresa(data::moduleConnection())
{
    setObjectName(QStringLiteral("FormMovFinanceiro"));
    setMinimumWidth(440);

    const QDate today = QDate::currentDate();
    // This is the first day of the current month. The end picker gets
    // first.addMonths(1).addDays(-1), the month's last day: in February of a leap year, 1 February
    // plus one month is 1 March, and one day less is 29 February.
    const QDate first(today.year(), today.month(), 1);
    Label2 = new QLabel(QStringLiteral("Periodo"), body());
    Label2->setObjectName(QStringLiteral("Label2"));
    DateTimePicker1 = newDatePicker(QStringLiteral("DateTimePicker1"), first, body());
    DateTimePicker1->setAccessibleName(QStringLiteral("Data inicial"));
    Label2->setBuddy(DateTimePicker1);
    Label3 = new QLabel(QStringLiteral("a"), body());
    Label3->setObjectName(QStringLiteral("Label3"));
    DateTimePicker2 = newDatePicker(QStringLiteral("DateTimePicker2"), first.addMonths(1).addDays(-1), body());
    DateTimePicker2->setAccessibleName(QStringLiteral("Data final"));
    Label3->setBuddy(DateTimePicker2);

    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Imprimir relatorio"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Voltar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMovFinanceiro::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMovFinanceiro::BitBtn2Click);

    auto *period = new QHBoxLayout;
    period->addWidget(Label2);
    // Stretch factor 1 on both pickers shares the spare width between them, while the captions
    // keep their own size.
    period->addWidget(DateTimePicker1, 1);
    period->addWidget(Label3);
    period->addWidget(DateTimePicker2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(period);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TFormMovFinanceiro::BitBtn1Click()
{
    try {
        ListarFinanceiroPeriodo(FINANCEIRO, DateTimePicker1->date(), DateTimePicker2->date());
        // The settings are read before the report and its progress are created, so a DbError here
        // stops the run before any dialog appears.
        const ReportSettings settings = ReadReportSettings(Empresa);
        report::Report report;
        report.setData(QStringLiteral("frxDBFinanceiro"), FINANCEIRO);
        report.setData(QStringLiteral("frxDBEmpresa"), Empresa);
        // The progress is created only after the data is loaded, so it tracks and can cancel only
        // the layout done inside OutputReport.
        ui::ProgressoCancelavel progress(this, QStringLiteral("ProgressoRelatorio"),
                                         QStringLiteral("Movimento Financeiro"),
                                         QStringLiteral("Montando o relatório do período..."));
        report.setProgress(std::ref(progress));
        OutputReport(report, settings, QString::fromLatin1(kFinanceiroTemplate58),
                     QString::fromLatin1(kFinanceiroTemplate80), this);
        // The dialog is closed before any message after a finished or a cancelled run; on a
        // DbError this line is skipped and the progress object ends with the try block.
        progress.fechar();
        if (report.cancelled())
            ui::information(this, QStringLiteral("Relatório cancelado."));
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormMovFinanceiro::BitBtn2Click() { reject(); }

} // namespace finance
