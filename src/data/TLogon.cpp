#include "TLogon.h"

#include "NetworkSettings.h"
#include "TFormErro.h"
#include "platform/db/Credentials.h"
#include "site/Home.h"
#include "site/SchemaScript.h"
#include "site/SitePassword.h"
#include "ui/common/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace data {

namespace {
QString g_serverIp;
TLogon *g_instance = nullptr;

// Why this computer's database file cannot be opened, in words the operator can act on.
QString localOpenFailure(const QString &home, const QString &path, const db::DbError *error)
{
    const QFileInfo file(path);
    QString reason;
    if (!file.exists()) {
        reason = QStringLiteral("O arquivo não existe. Para criar o banco de dados deste local, use:\n"
                                "trevandoria-site create --home %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(home).absoluteFilePath()));
    } else if (!file.isReadable() || !file.isWritable()) {
        reason = QStringLiteral("Sem permissão para ler e gravar o arquivo (dono: %1). Peça ao administrador que "
                                "dê a este usuário acesso a ele.")
                     .arg(file.owner());
    } else if (error) {
        reason = error->operatorMessage();
    }
    return QStringLiteral("Não foi possível abrir o banco de dados deste computador:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

void SetServerIP(const QString &address) { g_serverIp = address; }
QString GetServerIP() { return g_serverIp; }

TLogon::TLogon(const QString &home, QObject *parent) : QObject(parent), m_home(home)
{
    // A network site's own password when its home keeps one; the fixed one otherwise.
    Logon.setCredentials(db::kUser, site::connectionPassword(home));
    setDesignTimeStatements();
    g_instance = this;
}

TLogon::~TLogon()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TLogon *TLogon::instance() { return g_instance; }

void TLogon::setDesignTimeStatements()
{
    QGeraId.addSql(QStringLiteral("select"));
    QGeraId.addSql(QStringLiteral("  *"));
    QGeraId.addSql(QStringLiteral("from"));
    QGeraId.addSql(QStringLiteral(" GeraId"));
    const std::pair<ds::Query *, const char *> statements[] = {
        {&Clientes, "Select * from Clientes"},
        {&Sorquil, "select * from Sorquil"},
        {&Empresa, "Select * from empresa"},
        {&Reserva, "select * from RESERVA"},
        {&Categoria, "select * from Categoria"},
        {&Quartos, "select * from Quartos"},
        {&TipoReserva, "select * from TipoReserva"},
        {&Produtos, "select * from Produtos"},
        {&Tipos, "select * from Tipos"},
        {&Fornecedor, "select * from Fornecedor"},
        {&Navegar, "select Codigo,Nome  from produtos order by nome"},
        {&ESTFIC, "select estfic.*,produtos.nome from ESTFIC left join produtos on estfic.codigo = produtos.codigo"},
        {&Servicos, "select * from Servicos"},
        {&Consumo, "select * from consumo"},
        {&Caixa, "select * from Caixa"},
        {&FINANCEIRO, "select * from FINANCEIRO"},
    };
    for (const auto &[query, sql] : statements)
        query->addSql(QString::fromUtf8(sql));
    ESTFIC.addCalculatedField(QStringLiteral("TOTAL"), ESTFICCalcFields);
}

QVariant TLogon::ESTFICCalcFields(const ds::Dataset &d, int row)
{
    const int valor = d.fieldIndex(QStringLiteral("VALOR"));
    const int saida = d.fieldIndex(QStringLiteral("SAIDA"));
    if (valor < 0 || saida < 0)
        return {};
    // A null price or quantity reads as 0, so an incoming line totals 0.
    try {
        return QVariant::fromValue(
            db::multiply(d.value(row, valor).value<db::Decimal>(), d.value(row, saida).value<db::Decimal>()));
    } catch (const db::DbError &) {
        return {};
    }
}

QString TLogon::localDatabaseString() const { return site::databasePath(m_home); }

QString TLogon::serverDatabaseString(const QString &address) const
{
    return address + u':' + site::databasePath(m_home);
}

void TLogon::DataModuleCreate()
{
    // A SetupRede.ini in the home marks a network installation; without it the
    // database is opened on this computer by the embedded engine.
    QString written;
    if (!findNetworkSettingsFile(m_home).isEmpty())
        written = readNetworkSettings(m_home).serverAddress.trimmed();
    const std::optional<QString> address = checkedServerEndpoint(written);
    SetServerIP(address.value_or(written));
    if (written.isEmpty()) {
        openLocal();
        return;
    }
    // An address that is no IPv4 is not tried: like a server that does not answer, it
    // goes to the problem screen, never silently to this computer's database.
    if (address) {
        Logon.setDatabase(serverDatabaseString(*address));
        try {
            Logon.open();
            bringSchemaUpToDate();
            return;
        } catch (const db::DbError &) {
            // The problem screen names the server; the operator decides.
        }
    }

    const ProblemChoice choice = m_problemScreen ? m_problemScreen(nullptr) : TFormErro::ask(nullptr);
    if (choice == ProblemChoice::Abort) {
        m_endRequested = true;
        return;
    }
    openLocal();
}

void TLogon::openLocal()
{
    const QString path = localDatabaseString();
    Logon.setDatabase(path);
    try {
        // A missing file is said as such: the engine would only report an I/O error.
        if (QFileInfo::exists(path)) {
            Logon.open();
            bringSchemaUpToDate();
            return;
        }
        ui::critical(nullptr, localOpenFailure(m_home, path, nullptr));
    } catch (const db::DbError &e) {
        ui::critical(nullptr, localOpenFailure(m_home, path, &e));
    }
    m_endRequested = true;
    m_exitCode = 1;
}

void TLogon::bringSchemaUpToDate()
{
    try {
        site::upgradeSchema(Logon);
    } catch (const db::DbError &e) {
        // Told at start rather than by the first screen that needs what is missing.
        ui::warning(nullptr, QStringLiteral("Não foi possível atualizar o banco de dados para esta versão do "
                                            "programa: %1").arg(e.message()));
    }
}

void TLogon::VerEmpresa()
{
    Empresa.clearSql();
    Empresa.addSql(QStringLiteral("select * from Empresa"));
    Empresa.open();
}

QString TLogon::VerPeriodo()
{
    VerEmpresa();
    return QStringLiteral("24");
}

int TLogon::GeraNota()
{
    // Bills and reservations share one number series.
    Atualiza3.clearSql();
    Atualiza3.addSql(QStringLiteral("SELECT GEN_ID(RESERVA,1) AS teste FROM GeraID"));
    Atualiza3.open();
    const int n = Atualiza3.field(QStringLiteral("teste")).asInteger();
    Atualiza3.close();
    return n;
}

void TLogon::FecharConsultas()
{
    for (ds::Query *q : {&Pesquisa, &Atualiza, &Atualiza3, &Atualiza2, &Clientes, &Sorquil}) {
        try {
            q->close();
        } catch (...) {
            // One that fails to close must not keep the others open.
        }
    }
}

} // namespace data
