// One main for every test program: an offscreen QApplication, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZOLVANO_PROGRAM_DIR"))
        qputenv("ZOLVANO_PROGRAM_DIR", ZOLVANO_TEST_PROGRAM_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
