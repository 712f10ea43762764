/*
 * Validates the options and builds a new site: the home folder, a Firebird database made from
 * every schema statement, the company row, a master user and, optionally, demo data. Before
 * touching anything it refuses an existing database and checks that the nearest existing folder is
 * writable. It then makes the folders and probes the home with a temporary file. If a database
 * error occurs afterwards, it deletes the database file if it made it and the folders it made, and
 * rethrows as SiteError.
 */
#include "SiteCreator.h"

#include "DemoData.h"
#include "LargeDemo.h"
#include "Home.h"
#include "SchemaScript.h"
#include "platform/db/Connection.h"
#include "platform/db/Credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace site {

using db::BoundValue;

namespace {

void checkLength(const QString &what, const QString &value, int max, SiteField field)
{
    // Length is counted in QString units: a 45-character company name gives "tem 45 caracteres; o
    // máximo é 40."
    if (value.size() > max)
        throw SiteError(QStringLiteral("%1 tem %2 caracteres; o máximo é %3.").arg(what).arg(value.size()).arg(max),
                        field);
}

// The 26 states and the Federal District: a pair of letters that is none of them would be
// printed on every guest registration form.
bool isBrazilianState(const QString &uf)
{
    static const QStringList states = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    // Case is ignored, so "sp" is accepted.
    return states.contains(uf.toUpper());
}

// The nearest folder that exists, to test where the home can be created.
QString existingAncestor(const QString &path)
{
    QFileInfo info(path);
    // Climbs until something exists; at the root the parent equals the path itself and the loop
    // stops. For example, home /srv/a/b with only /srv present returns /srv.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

// Removes the folders made for the home, from the home up to the one that existed.
void removeCreatedFolders(const QString &home, const QString &existed)
{
    QString dir = home;
    // rmdir removes only empty folders, so the climb stops at the first one holding anything. With
    // home /srv/a/b and existed /srv, it removes b, then a, and stops at /srv.
    while (dir != existed && dir.startsWith(existed) && QDir().rmdir(dir))
        dir = QFileInfo(dir).absolutePath();
}

} // namespace

// Checks run in this order, so the first failing field is the one reported. Lengths are checked on
// the trimmed values, which are what createSite stores.
void validate(const SiteOptions &o)
{
    if (o.home.trimmed().isEmpty())
        throw SiteError(QStringLiteral("Informe a pasta do site (--home)."), SiteField::Home);
    if (o.company.trimmed().isEmpty())
        throw SiteError(QStringLiteral("Informe o nome da empresa."), SiteField::Company);
    checkLength(QStringLiteral("O nome da empresa"), o.company.trimmed(), 40, SiteField::Company);
    checkLength(QStringLiteral("O endereço"), o.address.trimmed(), 40, SiteField::Address);
    checkLength(QStringLiteral("A cidade"), o.city.trimmed(), 20, SiteField::City);
    const QString uf = o.state.trimmed();
    // The state may be left empty; only a non-empty one must be a valid abbreviation.
    if (!uf.isEmpty() && !isBrazilianState(uf))
        throw SiteError(QStringLiteral("Estado \"%1\" inválido: use a sigla de um estado brasileiro (ex.: SP).").arg(uf),
                        SiteField::State);
    if (o.user.trimmed().isEmpty())
        throw SiteError(QStringLiteral("Informe o usuário e a senha."), SiteField::User);
    if (o.password.trimmed().isEmpty())
        throw SiteError(QStringLiteral("Informe o usuário e a senha."), SiteField::Password);
    checkLength(QStringLiteral("O usuário"), o.user.trimmed(), 15, SiteField::User);
    checkLength(QStringLiteral("A senha"), o.password.trimmed(), 10, SiteField::Password);
}

void createSite(const SiteOptions &o, const std::function<void(const QString &)> &progress)
{
    // `progress` is optional; each message goes through this guard.
    auto say = [&](const QString &s) {
        if (progress)
            progress(s);
    };
    validate(o);
    const QString home = QFileInfo(o.home).absoluteFilePath();
    const QString dbPath = databasePath(home);
    // This check comes before any folder is made, so an existing database is never touched.
    if (QFileInfo::exists(dbPath))
        throw SiteError(QStringLiteral("Já existe um banco de dados em %1; nada foi alterado.").arg(dbPath));
    if (QFileInfo::exists(home) && !QFileInfo(home).isDir())
        throw SiteError(QStringLiteral("%1 existe e não é uma pasta.").arg(home));

    // Computed before mkpath so the cleanup knows which folders are new; when the home already
    // exists, ancestor equals home and nothing is removed.
    const QString ancestor = existingAncestor(home);
    {
        // Probe the folder that will hold the file: a clear message beats Firebird's I/O error.
        const QFileInfo a(ancestor);
        if (!a.isDir() || !a.isWritable())
            throw SiteError(QStringLiteral("Sem permissão para escrever em %1.").arg(ancestor));
    }
    if (!QDir().mkpath(home))
        throw SiteError(QStringLiteral("Não foi possível criar a pasta %1.").arg(home));
    {
        // The probe tests the home itself, which may already exist with permissions other than its
        // ancestor's; the temporary file is deleted when it leaves scope.
        QTemporaryFile probe(home + QStringLiteral("/.probe-XXXXXX"));
        if (!probe.open()) {
            removeCreatedFolders(home, ancestor);
            throw SiteError(QStringLiteral("Sem permissão para escrever em %1.").arg(home));
        }
    }

    // The file is deleted on failure only if this call created it; a failure inside createDatabase
    // leaves any file there alone.
    bool created = false;
    try {
        say(QStringLiteral("Criando o banco de dados %1").arg(dbPath));
        db::Connection::createDatabase(dbPath, db::kUser, db::kPassword);
        created = true;

        db::Connection conn;
        conn.setDatabase(dbPath);
        conn.setCredentials(db::kUser, db::kPassword);
        const QStringList statements = schemaStatements();
        say(QStringLiteral("Criando as tabelas (%1 comandos)").arg(statements.size()));
        for (const QString &sql : statements)
            conn.executeScript(sql);

        say(QStringLiteral("Gravando a empresa e o usuário"));
        // The columns the options do not cover get fixed defaults; all text is stored upper-cased.
        conn.execute(QStringLiteral("insert into EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, TIPOTAXA, TAXA, PORDIARIA, "
                                    "OPCAO, TIPO, IMPRESSORA, CAIXA, TOLERANCA) values (:EMPRESA, :ENDERECO, :CIDADE, "
                                    ":ESTADO, 0, 0, 0, 0, 0, 'Visualizar', 0, 0)"),
                     {{QStringLiteral("EMPRESA"), BoundValue::string(o.company.trimmed().toUpper())},
                      {QStringLiteral("ENDERECO"), BoundValue::string(o.address.trimmed().toUpper())},
                      {QStringLiteral("CIDADE"), BoundValue::string(o.city.trimmed().toUpper())},
                      {QStringLiteral("ESTADO"), BoundValue::string(o.state.trimmed().toUpper())}});
        // The user's ID is taken from the SENHA generator, and MASTER 'S' gives full access.
        conn.execute(QStringLiteral("insert into SORQUIL (ID, NOME, SENHA, MASTER, SISTEMA) "
                                    "values (GEN_ID(SENHA,1), :NOME, :SENHA, 'S', 0)"),
                     {{QStringLiteral("NOME"), BoundValue::string(o.user.trimmed().toUpper())},
                      {QStringLiteral("SENHA"), BoundValue::string(o.password.trimmed().toUpper())}});
        // A positive largeRooms selects the ten-year hotel scaled to that many rooms, with `say`
        // forwarded as its progress.
        if (o.demo && o.largeRooms > 0) {
            say(QStringLiteral("Gravando o hotel de demonstração com dez anos de movimento"));
            insertLargeDemo(conn, LargeSize::scaled(o.largeRooms), say);
        } else if (o.demo) {
            say(QStringLiteral("Gravando a pousada de demonstração"));
            insertDemoData(conn);
        }
        conn.close();
        say(QStringLiteral("Site criado em %1").arg(home));
    } catch (const db::DbError &e) {
        if (created)
            QFile::remove(dbPath);
        // The folders are removed whether or not the database file was created.
        removeCreatedFolders(home, ancestor);
        throw SiteError(QStringLiteral("Falha ao criar o site: %1").arg(e.message()));
    }
}

} // namespace site
