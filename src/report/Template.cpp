/*
 * Parses a JSON report template into Template, Band and ReportObject values, and finds template
 * files on disk. Template::parse reads the top-level page, font, data and group keys, then builds
 * each of the seven named bands through parseBand and parseObject. A problem at any depth is
 * thrown as a ParseError and caught once in parse, which turns it into nullopt plus a message.
 * Every object level rejects unknown keys, and the messages name the path, such as "detail[2]".
 * locateTemplate tries templateFolders() in order and takes the first match.
 */
#include "Template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

// Thrown from any depth of the parse and caught only in Template::parse.
struct ParseError
{
    QString message;
};

// A misspelt key would otherwise be silently ignored and the author left guessing.
void checkKeys(const QJsonObject &o, const QStringList &known, const QString &where)
{
    // The message names where the key was found, such as "template" or "summary[0]", so the author
    // can find it.
    for (const QString &key : o.keys())
        if (!known.contains(key))
            throw ParseError{QStringLiteral("%1: unknown key \"%2\"").arg(where, key)};
}

ReportObject parseObject(const QJsonObject &o, const QString &where)
{
    checkKeys(o, {"text", "line", "x", "y", "width", "height", "align", "size", "bold", "wrap", "frame"}, where);
    ReportObject r;
    // The height is zeroed before "height" is read, so a line's default is 0 rather than -1:
    // {"line":true} gives height 0, while adding "height":2 gives 2.
    if (o.value(QLatin1String("line")).toBool()) {
        r.kind = ReportObject::Kind::Line;
        r.height = 0;
    }
    r.text = o.value(QLatin1String("text")).toString();
    r.x = o.value(QLatin1String("x")).toDouble(0);
    r.y = o.value(QLatin1String("y")).toDouble(0);
    r.width = o.value(QLatin1String("width")).toDouble(-1);
    r.height = o.value(QLatin1String("height")).toDouble(r.height);
    // The match is case-sensitive: a missing align means left, but "Center" is rejected.
    const QString align = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
    if (align == QLatin1String("left"))
        r.align = Align::Left;
    else if (align == QLatin1String("center"))
        r.align = Align::Center;
    else if (align == QLatin1String("right"))
        r.align = Align::Right;
    else
        throw ParseError{QStringLiteral("%1: align must be left, center or right").arg(where)};
    // A size of 0 means the template's own font size is used when the object is drawn.
    r.fontSize = o.value(QLatin1String("size")).toDouble(0);
    r.bold = o.value(QLatin1String("bold")).toBool();
    r.wrap = o.value(QLatin1String("wrap")).toBool();
    r.frame = o.value(QLatin1String("frame")).toBool();
    return r;
}

Band parseBand(const QJsonValue &value, const QString &name)
{
    Band band;
    // A band that is absent is an empty Band, with height 0 and no objects, so isEmpty() is true.
    if (value.isUndefined())
        return band;
    // A band may be given as its list of objects alone.
    const QJsonObject o = value.isArray() ? QJsonObject{{QStringLiteral("objects"), value}} : value.toObject();
    checkKeys(o, {"height", "objects"}, name);
    band.height = o.value(QLatin1String("height")).toDouble(0);
    const QJsonArray objects = o.value(QLatin1String("objects")).toArray();
    for (int i = 0; i < objects.size(); ++i)
        band.objects << parseObject(objects[i].toObject(), QStringLiteral("%1[%2]").arg(name).arg(i));
    return band;
}

} // namespace

std::optional<Template> Template::parse(const QByteArray &json, QString *error)
{
    QJsonParseError jsonError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &jsonError);
    try {
        // This catches both malformed JSON, reported with its byte offset, and valid JSON that is
        // an array or a scalar.
        if (!doc.isObject())
            throw ParseError{jsonError.error != QJsonParseError::NoError
                                 ? QStringLiteral("offset %1: %2").arg(jsonError.offset).arg(jsonError.errorString())
                                 : QStringLiteral("the template is not a JSON object")};
        const QJsonObject o = doc.object();
        checkKeys(o, {"page", "font", "data", "group", "bands"}, QStringLiteral("template"));
        Template t;
        // An absent page means A4, and any other word is an error.
        const QString page = o.value(QLatin1String("page")).toString(QStringLiteral("a4"));
        if (page == QLatin1String("a4"))
            t.page = PageKind::A4;
        else if (page == QLatin1String("roll58"))
            t.page = PageKind::Roll58;
        else if (page == QLatin1String("roll80"))
            t.page = PageKind::Roll80;
        else
            throw ParseError{QStringLiteral("page must be a4, roll58 or roll80")};
        const QJsonObject font = o.value(QLatin1String("font")).toObject();
        // Family and size each fall back to Template's defaults when absent, so a font object may
        // give just one of them.
        t.fontFamily = font.value(QLatin1String("family")).toString(t.fontFamily);
        t.fontSize = font.value(QLatin1String("size")).toDouble(t.fontSize);
        t.data = o.value(QLatin1String("data")).toString();
        t.groupBy = o.value(QLatin1String("group")).toString();
        // Groups split the detail rows of a data source, so a group field without one is
        // meaningless.
        if (!t.groupBy.isEmpty() && t.data.isEmpty())
            throw ParseError{QStringLiteral("group needs data")};

        const QJsonObject bands = o.value(QLatin1String("bands")).toObject();
        // Each band key is paired with the Template field it fills, so one loop parses all seven.
        const std::pair<const char *, Band Template::*> names[] = {
            {"pageHeader", &Template::pageHeader},   {"columnHeader", &Template::columnHeader},
            {"groupHeader", &Template::groupHeader}, {"detail", &Template::detail},
            {"groupFooter", &Template::groupFooter}, {"summary", &Template::summary},
            {"pageFooter", &Template::pageFooter}};
        // Whatever keys are left after the known bands are removed are unknown, and only the first
        // is reported.
        QStringList unknown = bands.keys();
        for (const auto &[name, member] : names) {
            const QString key = QString::fromLatin1(name);
            t.*member = parseBand(bands.value(key), key);
            unknown.removeAll(key);
        }
        if (!unknown.isEmpty())
            throw ParseError{QStringLiteral("unknown band \"%1\"").arg(unknown.first())};
        return t;
    } catch (const ParseError &e) {
        if (error)
            *error = e.message;
        return std::nullopt;
    }
}

QStringList templateFolders()
{
    // A share folder placed relative to the executable's own folder, for an installed layout with
    // bin beside share.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trevandoria/reports");
    // The order is the working folder, the installed folder, then the folder given by
    // TREV_REPORTS_DIR, and the first hit wins.
    return {QDir::currentPath(), QDir::cleanPath(installed), QStringLiteral(TREV_REPORTS_DIR)};
}

QString locateTemplate(const QString &name)
{
    if (name.isEmpty())
        return {};
    // An absolute path is returned only if something exists there, and no folders are searched.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? name : QString();
    for (const QString &folder : templateFolders()) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

} // namespace report
