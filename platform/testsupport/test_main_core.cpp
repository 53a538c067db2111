// The main of the test programs of the widget-free libraries (platform/core, platform/dao, the stores): only a
// QCoreApplication, and Qt Widgets is not linked, so a widget that slips into such a library fails its tests'
// build.
#include "platform/testsupport/test_run.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return plat::test::runTests();
}
