#include "platform/testsupport/test_run.h"

#include "platform/core/program_state.h"
#include "platform/testsupport/template_copy.h"

#include <QFile>

#include <gtest/gtest.h>

namespace plat::test {

namespace {

// Every test, whatever its fixture, starts and ends on a program as fresh as a new process: a test cannot pass
// or fail by what the test before it left behind, in any order.
class FreshProgramState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { plat::resetForTests(); }
    void OnTestEnd(const ::testing::TestInfo&) override { plat::resetForTests(); }
};

} // namespace

int runTests()
{
    if (qEnvironmentVariableIsEmpty("ZOLVANO_PROGRAM_DIR"))
        qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(builtProgramFolder()));
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
    return RUN_ALL_TESTS();
}

} // namespace plat::test
