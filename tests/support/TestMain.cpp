// One main for every test program: a QApplication (offscreen under ctest) and
// the program's own Firebird settings, as the program itself prepares them.

#include "platform/db/FirebirdEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test sites live in temporary folders: a private lock folder of this user serves them all.
    const QString problem = db::prepareFirebirdEnvironment(QCoreApplication::applicationDirPath());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    return RUN_ALL_TESTS();
}
