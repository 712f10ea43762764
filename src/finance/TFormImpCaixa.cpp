/*
 * Lets the operator pick one cash session from a list that is refilled each time the window is
 * shown, then print that session's report. FormShow asks ListarCaixa to load the data module's
 * Caixa query and turns each row into a combo entry that carries the session number as item data;
 * chosenSession reads that number back. BitBtn3Click builds the report from MontarCDSCaixa for the
 * chosen session under one cancellable progress, adds the Empresa, FINANCEIRO and ESTFIC datasets,
 * and hands it to OutputReport. Database errors on either path are shown to the operator instead
 * of leaving the method.
 */
#include "TFormImpCaixa.h"
#include "ui/common/FormParts.h"

#include "Caixa.h"
#include "SaidaRelatorio.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Progresso.h"

#include <functional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

TFormImpCaixa::TFormImpCaixa(QWidget *parent)
    : ui::Tela(QStringLiteral("Impressao de caixa"), QStringLiteral("Imprimir Caixa"), parent)
{
    setObjectName(QStringLiteral("FormImpCaixa"));
    setMinimumWidth(420);

    Label2 = new QLabel(QStringLiteral("Selecione um movimento de caixa"), body());
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox1 = new QComboBox(body());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(Label2->text());
    Label2->setBuddy(ComboBox1);

    BitBtn3 = ui::namedButton(body(), QStringLiteral("BitBtn3"), QStringLiteral("Imprimir caixa"));
    BitBtn2 = ui::namedButton(body(), QStringLiteral("BitBtn2"), QStringLiteral("Voltar"));
    connect(BitBtn3, &QPushButton::clicked, this, &TFormImpCaixa::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormImpCaixa::BitBtn2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Label2);
    layout->addWidget(ComboBox1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TFormImpCaixa::FormShow()
{
    // The combo is cleared before the try, so a failed read leaves an empty list and chosenSession
    // returns 0 instead of a session from an earlier show.
    ComboBox1->clear();
    try {
        data::TLogon &dm = data::dataModule();
        ListarCaixa(dm);
        ds::Query &caixa = dm.Caixa;
        // Walks every row of the data module's Caixa query as ListarCaixa left it, so the entries
        // keep the query's order.
        for (caixa.first(); !caixa.eof(); caixa.next()) {
            const int id = caixa.field(QStringLiteral("ID")).asInteger();
            // A null or invalid DATA shows as empty text between the two separators.
            const QDate data = caixa.field(QStringLiteral("DATA")).asDate();
            // The number travels with the entry, so sessions past 99999 are chosen right.
            ComboBox1->addItem(ui::formatNumber(QStringLiteral("00000"), id) + u' '
                                   + (data.isValid() ? ui::dateToText(data) : QString()) + u' '
                                   + caixa.field(QStringLiteral("ATEND")).asString(),
                               id);
        }
        // An entry is selected only when one exists; an empty list keeps index -1, so
        // chosenSession gives 0.
        if (ComboBox1->count() > 0)
            ComboBox1->setCurrentIndex(0);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

int TFormImpCaixa::chosenSession() const
{
    // The number comes from the item data, not from the displayed text, so it stays exact whatever
    // its width.
    return ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentData().toInt();
}

void TFormImpCaixa::BitBtn3Click()
{
    try {
        data::TLogon &dm = data::dataModule();
        report::Report report;
        // The one dialog is passed by reference, first to MontarCDSCaixa and later to the report,
        // so both steps update it and see the same cancel flag.
        ui::ProgressoCancelavel progress(this, QStringLiteral("ProgressoRelatorio"), QStringLiteral("Imprimir Caixa"),
                                         QStringLiteral("Montando o relatório do caixa..."));
        // MontarCDSCaixa runs to its end or to a cancel before setData takes its result, which is
        // why the cancel is checked right after.
        report.setData(QStringLiteral("frxDBCaixa"), MontarCDSCaixa(dm, chosenSession(), std::ref(progress)));
        if (progress.cancelado()) {
            progress.fechar();
            // Part of a session would show part of its total: nothing is printed.
            ListarCaixa(dm);
            ui::information(this, QStringLiteral("Relatório cancelado."));
            return;
        }
        // The printer settings are read from Empresa before that dataset is bound to the report.
        const ReportSettings settings = ReadReportSettings(dm.Empresa);
        report.setData(QStringLiteral("frxDBEmpresa"), dm.Empresa);
        report.setData(QStringLiteral("frxDBReceber"), dm.FINANCEIRO);
        report.setData(QStringLiteral("frxDBFicha"), dm.ESTFIC);
        // The same progress goes on while the lines are laid out.
        report.setProgress(std::ref(progress));
        // Both template names are passed, and OutputReport chooses between them with the settings.
        OutputReport(report, settings, QString::fromLatin1(kCaixaTemplate58), QString::fromLatin1(kCaixaTemplate80),
                     this);
        progress.fechar();
        // A cancel during layout only informs the operator; the dialog is closed first in both
        // cases.
        if (report.cancelled())
            ui::information(this, QStringLiteral("Relatório cancelado."));
        // The Caixa query is read again after every print, whether it completed or was cancelled;
        // the combo itself is not refilled.
        ListarCaixa(dm);
    } catch (const db::DbError &e) {
        ui::critical(this, e.operatorMessage());
    }
}

void TFormImpCaixa::BitBtn2Click() { reject(); }

} // namespace finance
