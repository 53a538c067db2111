// The main of the test programs of libraries with windows: an offscreen QApplication, then GoogleTest.
#include "platform/testsupport/test_run.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return plat::test::runTests();
}
