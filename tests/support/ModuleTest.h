#pragma once

// A demo site with the data module open on it and the Brazilian number format, as the
// screens run. A message no test scripted is answered "N" and reported as a failure
// instead of waiting forever.

#include "data/TLogon.h"
#include "support/TestSite.h"
#include "ui/common/MessageBoxes.h"

#include <QLocale>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace test {

class ModuleTest : public ::testing::Test
{
protected:
    ModuleTest() : site(true), dm(site.home() + QStringLiteral("/site"))
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        dm.DataModuleCreate();
    }
    ~ModuleTest() override
    {
        QLocale::setDefault(m_savedLocale);
        for (const ui::ShownDialog &d : m_unexpected.shown())
            ADD_FAILURE() << "unexpected message: " << d.text.toStdString();
    }

    db::ResultSet sql(const QString &statement, const db::Params &params = {})
    {
        return dm.Logon.execute(statement, params);
    }
    // The first column of the first row.
    QVariant scalar(const QString &statement, const db::Params &params = {})
    {
        const db::ResultSet rs = sql(statement, params);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }

    TestSite site;
    data::TLogon dm;

private:
    QLocale m_savedLocale;
    ui::ScriptedDialogs m_unexpected;
};

} // namespace test
