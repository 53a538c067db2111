// The frame of every window of MR as its main registers them: the buttons of its title bar and whether it can be
// resized.
#include "apps/mr/mr_program.h"
#include "correction/shell/tests/mr_fixture.h"
#include "platform/testsupport/window_frames.h"

namespace mr::test {
namespace {

class WindowFramesTest : public MrTest {};

TEST_F(WindowFramesTest, EveryWindowHasTheFrameOfItsDesign)
{
    registerProgramWindows();
    startOnNewDatabase();
    const QString fixedCloseOnly = "title close fixed";
    plat::test::expectFrames({
        {"frmOpties", fixedCloseOnly},
        {"frmBeheer", fixedCloseOnly},
        {"frmBeheerToetsen", fixedCloseOnly},
        {"frmBewerkToets", fixedCloseOnly},
        {"frmImporteerToets", fixedCloseOnly}, // a dialog of its own, outside the main window
        {"frmBeheerScores", fixedCloseOnly},
        {"frmBewerkScore", fixedCloseOnly},
        {"frmBerekenCijfers", fixedCloseOnly},
        {"frmInfo", ""},
    });
    EXPECT_EQ(plat::findWindow("frmImporteerToets")->windowType(), Qt::Dialog);
}

} // namespace
} // namespace mr::test
