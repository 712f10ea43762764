#pragma once

#include "platform/dataset/Query.h"

#include <QDateTime>
#include "ui/common/Tela.h"

class QTableView;

namespace ds {
class DatasetModel;
}

namespace data {

// The HORA text of a history row: "dd/MM/yy HH:mm:ss", only the date at exactly midnight.
QString historyTimeText(const QDateTime &when);

// Writes one history row (the time now, the operator, the whole action text) on the
// query given. Errors raise DbError to the writer.
void GravarHistorico(ds::Query &q, const QString &operador, const QString &acao);

// The read-only list of the first 200 history rows ("LOG DO SISTEMA").
class TFormHistorico : public ui::Tela
{
    Q_OBJECT
public:
    // Opens the list at once. A database that cannot be read is reported to the operator
    // here, and exec() then returns Rejected without showing the viewer.
    explicit TFormHistorico(QWidget *parent = nullptr);

    int exec() override;

    ds::Query &historico() { return Historico; }

    void SpeedButton3Click();

private:
    ds::Query Historico;
    ds::DatasetModel *m_model;
    bool m_failed = false;

    QTableView *DBGrid1;
};

} // namespace data
