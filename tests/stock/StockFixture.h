#pragma once

#include "support/ModuleTest.h"

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

namespace test {

// The demo site with its data module, without the demo's products and stock lines, and the few
// statements the stock tests set their scene with.
class StockFixture : public ModuleTest
{
protected:
    StockFixture()
    {
        dm.Logon.execute(QStringLiteral("delete from ESTFIC"));
        dm.Logon.execute(QStringLiteral("delete from PRODUTOS"));
    }

    void addProduct(int code, const QString &name, const QString &estgeral, const QVariant &classe = {},
                    const QString &valor = QStringLiteral("1"), const QString &medio = QStringLiteral("1"))
    {
        dm.Logon.execute(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, VALOR, CUSTO, MEDIO, "
                                        "ESTGERAL) values (:C, :C, :N, :CLASSE, 'UN', :V, :M, :M, :E)"),
                         {{QStringLiteral("C"), db::BoundValue::integer(code)},
                          {QStringLiteral("N"), db::BoundValue::string(name)},
                          {QStringLiteral("CLASSE"), classe.isNull() ? db::BoundValue::null()
                                                                     : db::BoundValue::integer(classe.toInt())},
                          {QStringLiteral("V"), db::BoundValue::decimal(*db::Decimal::parse(valor))},
                          {QStringLiteral("M"), db::BoundValue::decimal(*db::Decimal::parse(medio))},
                          {QStringLiteral("E"), db::BoundValue::decimal(*db::Decimal::parse(estgeral))}});
    }

    // The first column of the first row, as text ("" for null or no row); decimals with a
    // point and no trailing zeros ("2.75").
    QString texto(const QString &sql)
    {
        const db::ResultSet rs = dm.Logon.execute(sql);
        if (rs.rows.isEmpty() || rs.rows.front().front().isNull())
            return {};
        const QVariant v = rs.rows.front().front();
        if (v.userType() != qMetaTypeId<db::Decimal>())
            return v.toString();
        QString text = v.value<db::Decimal>().toString();
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
};

// Acts on the next modal window of type T once it shows (a screen opened with exec()).
template<class T>
void onNextModal(std::function<void(T *)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *form = qobject_cast<T *>(QApplication::activeModalWidget()))
            act(form);
    });
}

} // namespace test
