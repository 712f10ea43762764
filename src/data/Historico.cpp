/*
 * Writes rows of the HISTORICO log and shows the first 200 of them in a read-only grid dialog.
 * historyTimeText formats the HORA text that GravarHistorico stores. The dialog's constructor
 * opens its query at once and records a failure, so exec() can refuse to show.
 */
#include "Historico.h"

#include "ui/common/FormParts.h"
#include "ModuleConnection.h"
#include "platform/dataset/DatasetModel.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/MessageBoxes.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace data {

QString historyTimeText(const QDateTime &when)
{
    const QString date = when.date().toString(ui::shortDateFormat);
    // Exactly midnight, to the millisecond, gives the date alone; 00:00:00.001 gives the date and
    // "00:00:00".
    if (when.time().msecsSinceStartOfDay() == 0)
        return date;
    return date + u' ' + when.time().toString(QStringLiteral("HH:mm:ss"));
}

void GravarHistorico(ds::Query &q, const QString &operador, const QString &acao)
{
    q.clearSql();
    q.addSql(QStringLiteral("insert into HISTORICO (ID, HORA, OPERADOR, ACAO)"));
    // The ID comes from the generator HISTORICO; HORA is bound as text, not as a timestamp.
    q.addSql(QStringLiteral("values (GEN_ID(HISTORICO,1), :HORA, :OPERADOR, :ACAO)"));
    q.param(QStringLiteral("HORA")).setString(historyTimeText(QDateTime::currentDateTime()));
    q.param(QStringLiteral("OPERADOR")).setString(operador);
    q.param(QStringLiteral("ACAO")).setString(acao);
    q.execSql();
}

TFormHistorico::TFormHistorico(QWidget *parent)
    : ui::Tela(QStringLiteral("LOG DO SISTEMA"), QStringLiteral("LOG DO SISTEMA"), parent),
      Historico(moduleConnection())
{
    setObjectName(QStringLiteral("TFormHistorico"));
    resize(820, 520);

    QFrame *Panel2 = body();
    DBGrid1 = ui::listGrid(Panel2, QStringLiteral("DBGrid1"), QStringLiteral("LOG DO SISTEMA"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(DBGrid1);

    // The viewer shows what the database returns first; it asks for no order.
    Historico.addSql(QStringLiteral("SELECT first 200 * FROM Historico "));
    m_model = new ds::DatasetModel(&Historico, this);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_model->setColumns({{QStringLiteral("ID"), QStringLiteral("REG_N."), {}, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("HORA"), QStringLiteral("HORA"), {}, left},
                         {QStringLiteral("OPERADOR"), QStringLiteral("OPERADOR"), {}, left},
                         {QStringLiteral("ACAO"), QStringLiteral("ACAO"), {}, left}});
    DBGrid1->setModel(m_model);
    // A failure is shown to the operator over the parent and kept in m_failed, leaving the dialog
    // built but empty.
    try {
        Historico.open();
    } catch (const db::DbError &e) {
        ui::critical(parent, e.operatorMessage());
        m_failed = true;
    }
    // The widths are set after setModel, once the grid has its columns; the last column stretches.
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 150);
    DBGrid1->setColumnWidth(2, 130);
}

int TFormHistorico::exec()
{
    // A failed open returns Rejected without ever showing the dialog.
    return m_failed ? QDialog::Rejected : QDialog::exec();
}

void TFormHistorico::SpeedButton3Click() { close(); }

} // namespace data
