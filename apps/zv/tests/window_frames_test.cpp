// The frame of every window of ZV as its main registers them: the buttons of its title bar and whether it can be
// resized.
#include "apps/zv/zv_program.h"
#include "composer/exam/frm_print_settings.h"
#include "composer/shell/tests/zv_fixture.h"
#include "platform/testsupport/window_frames.h"

namespace zv::test {
namespace {

class WindowFramesTest : public ZvTest {};

TEST_F(WindowFramesTest, EveryWindowHasTheFrameOfItsDesign)
{
    registerProgramWindows();
    startWith(newBank());
    const QString fixedCloseOnly = "title close fixed";
    plat::test::expectFrames({
        {"frmVraag", fixedCloseOnly},
        {"frmBekijkVraag", fixedCloseOnly},
        {"frmSelecteerOnderwerpen", fixedCloseOnly},
        {"frmSelecteerGroepen", fixedCloseOnly},
        {"frmSelecteerAfbeeldingen", fixedCloseOnly},
        {"frmBeheerOnderwerpen", fixedCloseOnly},
        {"frmEditOnderwerp", fixedCloseOnly},
        {"frmBeheerGroepen", fixedCloseOnly},
        {"frmEditGroep", fixedCloseOnly},
        {"frmBeheerAfbeeldingen", fixedCloseOnly},
        {"frmNieuweSelectieDef", fixedCloseOnly},
        {"frmNieuwSelectieWoord", "title fixed"}, // the word is added or cancelled: no close box
        {"frmSelecteerSelectieOnderwerpen", fixedCloseOnly},
        {"frmSelecteerSelectieGroepen", fixedCloseOnly},
        {"frmSelecteerSelectieAfbeeldingen", "title close minimise fixed"},
        {"frmNieuweSelectieSamenstellen", fixedCloseOnly},
        {"frmNieuweSelectieHand", fixedCloseOnly},
        {"frmBekijkSelectie", fixedCloseOnly},
        {"frmSelectieOverzicht", fixedCloseOnly},
        {"frmSelectieNaamWijzigen", fixedCloseOnly},
        {"frmToetsOntwerp", fixedCloseOnly},
        {"frmToetsExemplaren", fixedCloseOnly},
        {"frmToetsOverzicht", fixedCloseOnly},
        {"frmBeheerToetsProfielen", fixedCloseOnly},
        {"frmEditToetsProfiel", fixedCloseOnly},
        {"frmOpties", fixedCloseOnly},
        {"frmBekijkText", "title close"},
        {"frmImage", "title close"},
        {"frmProgress", "title close"},
        {"frmInfo", ""},
    });

    // "Toets afdrukken" is a dialog without a control box.
    qint16 mode = 0, number = 0;
    FrmPrintSettings print(mode, number);
    EXPECT_EQ(plat::test::frameOf(&print), "title fixed");
}

} // namespace
} // namespace zv::test
