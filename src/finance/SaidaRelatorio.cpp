/*
 * Reads the company's printing settings and sends a report where they point: nowhere, to a
 * preview, or straight to a named printer. The roll width picks between two templates, and a
 * printer failure falls back to the preview.
 */
#include "SaidaRelatorio.h"

#include "data/Lookups.h"
#include "platform/dataset/Query.h"
#include "ui/common/MessageBoxes.h"

namespace finance {

ReportSettings ReportSettings::fromCompany(const ds::Dataset &empresa)
{
    ReportSettings s;
    // With no company row the defaults stay: no printer name, option 0 and type 0, which selects
    // the 58 mm template.
    if (empresa.isEmpty())
        return s;
    s.impressora = empresa.field(QStringLiteral("IMPRESSORA")).asString();
    s.opcao = empresa.field(QStringLiteral("OPCAO")).asInteger();
    s.tipo = empresa.field(QStringLiteral("TIPO")).asInteger();
    return s;
}

QString ReportSettings::templateFor(const QString &template58, const QString &template80) const
{
    // Only type 1 selects the 80 mm template; any other value selects the 58 mm one.
    return tipo == 1 ? template80 : template58;
}

report::Destination ReportSettings::destination() const
{
    return report::Destination::fromSettings(impressora, opcao);
}

ReportSettings ReadReportSettings(ds::Query &q)
{
    data::OpenCompanySettings(q);
    return ReportSettings::fromCompany(q);
}

bool OutputReport(report::Report &report, const ReportSettings &settings, const QString &template58,
                  const QString &template80, QWidget *parent)
{
    const report::Destination destination = settings.destination();
    // The destination is checked before the template is loaded, so a "none" setting loads nothing
    // and reports no error.
    if (destination.kind == report::Destination::Kind::None)
        return false;
    if (!report.load(settings.templateFor(template58, template80))) {
        ui::critical(parent, report.loadError());
        return false;
    }
    if (destination.kind == report::Destination::Kind::Printer) {
        if (report.print(destination.printerName))
            return true;
        if (report.cancelled())
            return false; // the operator called it off: no complaint, no preview
        ui::critical(parent, QStringLiteral("Não foi possível imprimir na impressora \"%1\".\n"
                                            "Verifique se ela está instalada e ligada. O relatório será mostrado na tela.")
                                 .arg(destination.printerName));
    }
    // Reached for a preview setting and after a failed print. The result is false when the
    // operator cancelled the preview.
    report.preview(parent);
    return !report.cancelled();
}

} // namespace finance
