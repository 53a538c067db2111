/*
 * Tests the information window in its two shapes: a frameless logo that a timer unloads, and an
 * information panel with the version and the database path. The window reports the logo through
 * the program context's setter and reads the version and path from it; the last test binds its own
 * values through common::program().
 */
#include "common/frm_info.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using common::FrmInfo;

namespace {

class InfoWindow : public common::test::SharedWindowTest {
protected:
    FrmInfo* info() { return plat::form<FrmInfo>("frmInfo"); }

    void expectCentred(FrmInfo* w)
    {
        const QRect g = w->geometryTwips();
        // Within the pixel the twips round to.
        EXPECT_NEAR(g.left(), (clientTwips().width() - g.width()) / 2, 15);
        EXPECT_NEAR(g.top(), (clientTwips().height() - g.height()) / 2, 15);
    }
};

} // namespace

TEST_F(InfoWindow, LogoShowsForItsTimeThenCloses)
{
    FrmInfo* w = info();
    ASSERT_NE(w, nullptr);
    w->ShowLogo();
    EXPECT_TRUE(logoShowing);
    EXPECT_TRUE(w->showingLogo());
    EXPECT_FALSE(w->showingInfo());
    EXPECT_TRUE(w->subWindow()->isVisible());
    EXPECT_TRUE(w->subWindow()->windowFlags() & Qt::FramelessWindowHint);
    // 5310 by 1035 twips is 354 by 69 pixels.
    EXPECT_EQ(w->geometryTwips().size(), QSize(5310, 1035));
    expectCentred(w);
    EXPECT_TRUE(w->logoTimer()->isActive());
    EXPECT_EQ(w->logoTimer()->interval(), 5000);

    // The slot is called directly instead of waiting 5000 milliseconds; it clears the logo flag
    // and unloads the window.
    w->tmrLogo_Timer(); // the timer fires
    EXPECT_FALSE(logoShowing);
    EXPECT_FALSE(plat::IsFormLoaded("frmInfo"));
}

TEST_F(InfoWindow, InformatieTurnsTheLogoIntoThePanel)
{
    const QString path = "/home/docent/Documenten/Toetsen/Scheikunde/vierde klas/vragenbank-2024.kwb";
    databasePath = path;
    info()->ShowLogo();
    FrmInfo* w = info();
    // ShowInfo on the window that shows the logo reshapes it into the panel. The logo flag drops
    // and the timer stops, so the window stays loaded.
    w->ShowInfo();
    EXPECT_FALSE(logoShowing);
    EXPECT_FALSE(w->logoTimer()->isActive()); // the timer no longer closes it
    EXPECT_TRUE(w->showingInfo());
    EXPECT_FALSE(w->showingLogo());
    EXPECT_EQ(w->geometryTwips().size(), QSize(4215, 3735));
    expectCentred(w);
    EXPECT_TRUE(plat::IsFormLoaded("frmInfo"));

    EXPECT_TRUE(w->versionLine().startsWith(" Versie 2.3   "));
    auto* dbCaption = w->findChild<QLabel*>("Label3_3");
    ASSERT_NE(dbCaption, nullptr);
    EXPECT_EQ(dbCaption->text(), "gebruikte databank");
    EXPECT_EQ(w->databaseBox()->text(), path);
    EXPECT_TRUE(w->databaseBox()->isReadOnly());
    EXPECT_EQ(w->databaseBox()->cursorPosition(), path.size()); // the end of a long path is in view
    EXPECT_EQ(w->okButton()->text(), "&OK");

    w->okButton()->click();
    EXPECT_FALSE(plat::IsFormLoaded("frmInfo"));
    EXPECT_FALSE(logoShowing);
}

TEST_F(InfoWindow, ClosedWhileTheLogoShowsClearsTheFlag)
{
    info()->ShowLogo();
    EXPECT_TRUE(logoShowing);
    // Unloading by name while the logo shows must clear the flag too, not only the timer.
    plat::unloadWindow("frmInfo");
    EXPECT_FALSE(logoShowing);
}

TEST_F(InfoWindow, ValuesAreTheBoundProgramsAndPicturesAreLoaded)
{
    // Another program fills the context with its own values.
    common::ProgramContext& other = common::program();
    bool flag = false;
    other.ProgramVersion = QStringLiteral("1.2");
    other.databasePath = [] { return QStringLiteral("/data/mr.kwb"); };
    other.setLogoShowing = [&flag](bool b) { flag = b; };

    FrmInfo* w = info();
    w->ShowLogo();
    // The flag captured here follows the setter bound above.
    EXPECT_TRUE(flag);
    EXPECT_TRUE(w->versionLine().startsWith(" Versie 1.2   "));
    EXPECT_EQ(w->databaseBox()->text(), "/data/mr.kwb");
    // Each of the three picture labels has a pixmap loaded.
    for (const char* name : {"picLogo", "Image2", "Image1"}) {
        auto* label = w->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->pixmap().isNull()) << name;
    }
    w->tmrLogo_Timer();
    EXPECT_FALSE(flag);
}
