/*
 * Turns a loaded JSON report template, named data sources and variables into a laid-out Document,
 * and sends it to a modal preview, a named printer or a PDF file. load() comes first. setData()
 * and setVariable() store everything under lowercased names, so "Caixa" and "CAIXA" are the same
 * entry and a later call replaces an earlier one. Each output method calls prepare() itself, which
 * lays the report out again and records in m_cancelled whether the progress callback called it
 * off. While a ReportCapture exists, preview() and print() hand it the document instead of showing
 * or printing it, and captures nest.
 */
#include "Report.h"

#include "Render.h"
#include "ReportPreview.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace report {

Destination Destination::fromSettings(const QString &printerSetting, int option)
{
    // Surrounding spaces are dropped first, so " Visualizar " still previews.
    const QString setting = printerSetting.trimmed();
    if (setting == QLatin1String("Nao Imprimir"))
        return {Kind::None, {}};
    // An empty setting is what the settings screen shows as "Visualizar".
    if (setting.isEmpty() || setting == QLatin1String("Visualizar") || option != 1)
        return {Kind::Preview, {}};
    // Only a non-empty name other than the two keywords, with option 1, gets here: ("Caixa", 1)
    // prints to "Caixa", while ("Caixa", 2) previews.
    return {Kind::Printer, setting};
}

bool Report::load(const QString &name)
{
    // The old template and error are cleared before searching, so a failed load leaves isEmpty()
    // true and never a stale message.
    m_name = name;
    m_template.reset();
    m_loadError.clear();
    QFile file(locateTemplate(name));
    // locateTemplate() returns an empty path when nothing matches, so the QFile is left with no
    // name.
    if (file.fileName().isEmpty()) {
        // An absolute name is searched for only in its own folder, so that folder is the only one
        // the message lists.
        const QStringList where = QFileInfo(name).isAbsolute() ? QStringList{QFileInfo(name).absolutePath()}
                                                               : templateFolders();
        m_loadError = QStringLiteral("O modelo de relatório %1 não foi encontrado. Procurado em:\n%2")
                          .arg(QFileInfo(name).fileName(), where.join(u'\n'));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = QStringLiteral("Não foi possível ler o modelo de relatório %1 em %2: %3")
                          .arg(name, QFileInfo(file.fileName()).absolutePath(), file.errorString());
        return false;
    }
    QString error;
    m_template = Template::parse(file.readAll(), &error);
    if (!m_template)
        m_loadError = QStringLiteral("O modelo de relatório %1 em %2 está com defeito: %3")
                          .arg(name, QFileInfo(file.fileName()).absolutePath(), error);
    // A parse failure falls through with m_template empty and the parser's reason in the message.
    return m_template.has_value();
}

void Report::setData(const QString &name, const ds::Dataset &dataset)
{
    m_sources.insert(name.toLower(), std::make_shared<DatasetSource>(dataset));
}

void Report::setData(const QString &name, MemoryTable table)
{
    m_sources.insert(name.toLower(), std::make_shared<MemoryTable>(std::move(table)));
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    m_variables.insert(name.toLower(), value);
}

namespace {

// The busy pointer while a report is laid out: thousands of rows take a while.
struct BusyPointer
{
    BusyPointer()
    {
        // Only a QGuiApplication has a cursor. In a process without one, active stays false, so
        // the destructor restores nothing it never set.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            active = false;
    }
    ~BusyPointer()
    {
        if (active)
            QGuiApplication::restoreOverrideCursor();
    }
    bool active = true;
};

} // namespace

Document Report::prepare() const
{
    // With no template there is nothing to lay out: the empty Document has no pages and is not
    // cancelled.
    if (!m_template)
        return {};
    const BusyPointer busy;
    Document document = layOut(*m_template, m_sources, m_variables,
                  m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime(), m_progress);
    // m_cancelled is mutable so that this const method can record the outcome that output() reads
    // afterwards.
    m_cancelled = document.cancelled;
    return document;
}

void Report::preview(QWidget *parent) const
{
    Document document = prepare();
    if (document.cancelled)
        return;
    if (ReportCapture::s_active) {
        // The document is moved into the capture, because it is not needed here any more.
        ReportCapture::s_active->m_reports << CapturedReport{{Destination::Kind::Preview, {}}, m_name, std::move(document)};
        return;
    }
    ReportPreview preview(std::move(document), m_name, parent);
    preview.exec();
}

bool Report::print(const QString &printerName) const
{
    const Document document = prepare();
    if (document.cancelled)
        return false;
    if (ReportCapture::s_active) {
        // A captured print counts as printed even when the document has no pages.
        ReportCapture::s_active->m_reports << CapturedReport{{Destination::Kind::Printer, printerName}, m_name, document};
        return true;
    }
    // Nothing to print is not a print: the caller must not report it as done.
    if (document.pages.isEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // An unknown printer name gives null info, and the false lets output() fall back to the
    // preview.
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area's corner.
    printer.setFullPage(true);
    printer.setDocName(QFileInfo(m_name).completeBaseName());
    return paintDocument(printer, document);
}

bool Report::exportPdf(const QString &filePath) const
{
    // QSaveFile replaces the target only on commit(), so a cancelled or failed export leaves any
    // existing file untouched; a cancelled layout does not even open it.
    QSaveFile file(filePath);
    const Document document = prepare();
    return !document.cancelled && file.open(QIODevice::WriteOnly) && writePdf(document, &file, QFileInfo(m_name).completeBaseName())
           && file.commit();
}

void Report::output(const Destination &destination, QWidget *parent) const
{
    switch (destination.kind) {
    case Destination::Kind::None:
        return;
    case Destination::Kind::Printer:
        // A print that was called off also returns false, but it must not fall back to the
        // preview.
        if (print(destination.printerName) || m_cancelled)
            return;
        qWarning("printer \"%s\" cannot print; showing the preview", qPrintable(destination.printerName));
        [[fallthrough]];
    case Destination::Kind::Preview:
        preview(parent);
        return;
    }
}

QByteArray CapturedReport::pdf() const
{
    return pdfBytes(document, QFileInfo(templateName).completeBaseName());
}

ReportCapture *ReportCapture::s_active = nullptr;

// Each capture remembers the one that was active before it, so captures must be destroyed in
// reverse order of creation.
ReportCapture::ReportCapture() : m_previous(s_active)
{
    s_active = this;
}

ReportCapture::~ReportCapture()
{
    s_active = m_previous;
}

} // namespace report
