#pragma once

// A demo site with the data module open on it, an operator logged in and the
// Brazilian number format, as the screens of cash and finance run.

#include "access/Sessao.h"
#include "report/ReportPreview.h"
#include "support/ModuleTest.h"

#include <QApplication>
#include <QTimer>

namespace test {

class FinanceTest : public ModuleTest
{
protected:
    FinanceTest() { acesso::SetOperatorName(QStringLiteral("ADMIN")); }

    int count(const QString &table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    void setPrinting(const QString &impressora, int opcao, int tipo)
    {
        sql(QStringLiteral("update EMPRESA set IMPRESSORA = :I, OPCAO = :O, TIPO = :T"),
            {{QStringLiteral("I"), db::BoundValue::string(impressora)},
             {QStringLiteral("O"), db::BoundValue::integer(opcao)},
             {QStringLiteral("T"), db::BoundValue::integer(tipo)}});
    }

    // A sale line of the stock ledger: what closing a bill takes out of stock.
    void addSaleLine(int productCode, int nota, int caixa, double saida)
    {
        sql(QStringLiteral("insert into ESTFIC (ID, CODIGO, VALOR, DATA, HISTORICO, NFISCAL, CAIXA, SAIDA) values "
                           "(GEN_ID(ESTFIC, 1), :CODIGO, 0, CURRENT_DATE, 'Venda', :NFISCAL, :CAIXA, :SAIDA)"),
            {{QStringLiteral("CODIGO"), db::BoundValue::string(QString::number(productCode))},
             {QStringLiteral("NFISCAL"), db::BoundValue::integer(nota)},
             {QStringLiteral("CAIXA"), db::BoundValue::integer(caixa)},
             {QStringLiteral("SAIDA"), db::BoundValue::dbl(saida)}});
    }

    // A ledger entry of a given day and session, as a check-out writes it.
    void addEntry(const QDate &data, const QString &historico, double valor, int nota, int caixa,
                  const QString &permanencia = QStringLiteral("Hospedagem : 14:00 a 12:00"))
    {
        sql(QStringLiteral("insert into FINANCEIRO (ID, DATA, HORA, HISTORICO, ATENDENTE, VALOR, NOTA, PERMANENCIA, "
                           "CAIXA) values (GEN_ID(FINANCEIRO, 1), :DATA, CURRENT_TIME, :HISTORICO, 'ADMIN', :VALOR, "
                           ":NOTA, :PERMANENCIA, :CAIXA)"),
            {{QStringLiteral("DATA"), db::BoundValue::date(data)},
             {QStringLiteral("HISTORICO"), db::BoundValue::string(historico)},
             {QStringLiteral("VALOR"), db::BoundValue::dbl(valor)},
             {QStringLiteral("NOTA"), db::BoundValue::integer(nota)},
             {QStringLiteral("PERMANENCIA"), db::BoundValue::string(permanencia)},
             {QStringLiteral("CAIXA"), db::BoundValue::integer(caixa)}});
    }
};

// Closes every report preview that opens while it lives, counting them.
class PreviewCloser
{
public:
    PreviewCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *preview = qobject_cast<report::ReportPreview *>(w); preview && preview->isVisible()) {
                    ++m_count;
                    preview->reject();
                }
        });
        m_timer.start(20);
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

// The report's laid-out lines without the print date, which changes with the clock.
inline QStringList linesOf(const QList<QStringList> &pages)
{
    QStringList lines;
    for (const QStringList &page : pages)
        for (const QString &line : page)
            if (!line.startsWith(QLatin1String("Impresso em")))
                lines << line;
    return lines;
}

} // namespace test
