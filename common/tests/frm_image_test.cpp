/*
 * Tests the picture viewer against a 200 by 100 blue PNG that SetUp writes under the fixture's
 * temporary folder. The tests cover how the viewer is parked when loaded, how it sizes to a
 * percentage, how a one-bit palette picture keeps its colours when scaled, what a missing file
 * shows, and that it closes when another window becomes active.
 */
#include "common/frm_image.h"
#include "window_fixture.h"

#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using common::FrmImage;

namespace {

// Another child window of the program.
class OtherWindow : public plat::Form {
public:
    OtherWindow() : plat::Form(QStringLiteral("frmAnder")) { resize(200, 150); }
};

class PictureViewer : public common::test::SharedWindowTest {
protected:
    void SetUp() override
    {
        SharedWindowTest::SetUp();
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The upper-case file name lets the tests check that the caption is the path in lower
        // case.
        picture = folders.temp() + "/Plaatjes/Molecuul.PNG";
        QDir().mkpath(folders.temp() + "/Plaatjes");
        ASSERT_TRUE(image.save(picture, "PNG"));
    }

    FrmImage* viewer() { return plat::form<FrmImage>("frmImage"); }

    // Outer window size in pixels and the picture's place inside.
    void expectLayout(FrmImage* w, QSize picturePx)
    {
        EXPECT_EQ(w->image()->size(), picturePx);
        // The outer window is 20 pixels wider and 40 taller than the picture, which is centred
        // inside it; the window itself is centred in the client area to within one pixel, that is
        // 15 twips.
        EXPECT_EQ(w->subWindow()->size(), picturePx + QSize(20, 40));
        EXPECT_EQ(w->image()->pos(),
                  QPoint((w->width() - picturePx.width()) / 2, (w->height() - picturePx.height()) / 2));
        const QRect g = w->geometryTwips();
        EXPECT_NEAR(g.left(), (clientTwips().width() - g.width()) / 2, 15);
        EXPECT_NEAR(g.top(), (clientTwips().height() - g.height()) / 2, 15);
        EXPECT_TRUE(w->image()->isVisible());
    }

    QString picture;
};

} // namespace

TEST_F(PictureViewer, ParkedOutOfSightWhenLoaded)
{
    FrmImage* w = viewer();
    // Loaded but not yet shown, the viewer sits at -30000 twips on both axes with its picture
    // hidden.
    EXPECT_EQ(w->geometryTwips().topLeft(), QPoint(-30000, -30000));
    EXPECT_TRUE(w->image()->isHidden());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(w->subWindow()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(PictureViewer, SizesForAPercentage)
{
    struct Case {
        std::optional<double> size;
        QSize picturePx;
    };
    // Size is a percentage of the 200 by 100 picture: 50 gives 100 by 50, 150 gives 300 by 150,
    // and none keeps the natural size. Twips are the pixels times 15.
    const Case cases[] = {
        {50, QSize(100, 50)},
        {std::nullopt, QSize(200, 100)}, // natural size
        {150, QSize(300, 150)},
        {100, QSize(200, 100)},
    };
    for (const Case& c : cases) {
        FrmImage* w = viewer();
        w->ShowPicture(picture, c.size);
        EXPECT_EQ(w->caption(), picture.toLower());
        EXPECT_EQ(w->pictureSizeTwips(), c.picturePx * 15);
        expectLayout(w, c.picturePx);
        // The pixmap stays at the file's 200 by 100 at every percentage while the label takes the
        // scaled size.
        EXPECT_EQ(w->image()->pixmap().size(), QSize(200, 100));
    }
    // The same window each time: each kind of window exists once.
    EXPECT_EQ(plat::windows().loadedNames().count("frmImage"), 1);
}

TEST_F(PictureViewer, APictureOfOneBitWithAPaletteShowsItsOwnColoursAtEveryPercentage)
{
    // Green on the left, red on the right, saved as drawing programs save a picture of two colours.
    const QRgb green = qRgb(0, 128, 0), red = qRgb(200, 30, 40);
    QImage drawn(120, 200, QImage::Format_RGB32);
    drawn.fill(green);
    for (int y = 0; y < 200; ++y)
        for (int x = 60; x < 120; ++x)
            drawn.setPixel(x, y, red);
    const QString twoColours = folders.temp() + "/Plaatjes/Twee kleuren.png";
    // Converting to Format_Mono with these two colours as its table stores a one-bit picture with
    // a two-entry palette.
    ASSERT_TRUE(drawn.convertToFormat(QImage::Format_Mono, {green, red}).save(twoColours, "PNG"));

    for (const double size : {45.0, 50.0, 100.0, 130.0}) {
        FrmImage* w = viewer();
        w->ShowPicture(twoColours, size);
        const QImage shown = w->image()->grab().toImage();
        // The grab has the scaled size, rounded: at 45 percent, 120 by 200 becomes 54 by 90.
        ASSERT_EQ(shown.size(), QSize(qRound(120 * size / 100), qRound(200 * size / 100))) << size;
        const int middle = shown.height() / 2;
        // Sampling a quarter in from each side keeps clear of the boundary between the two halves.
        EXPECT_EQ(QColor(shown.pixel(shown.width() / 4, middle)), QColor(green)) << size;
        EXPECT_EQ(QColor(shown.pixel(shown.width() - 1 - shown.width() / 4, middle)), QColor(red)) << size;
    }
}

TEST_F(PictureViewer, MissingFileShowsTheEmptyPicture)
{
    FrmImage* w = viewer();
    w->ShowPicture("/no/such/Foto.PNG", 50);
    EXPECT_EQ(w->caption(), "/no/such/foto.png");
    EXPECT_EQ(w->image()->pixmap().size(), QSize(200, 100)); // the placeholder
    // The placeholder is laid out like a real 200 by 100 picture at 50 percent.
    expectLayout(w, QSize(100, 50));
}

TEST_F(PictureViewer, ClosesWhenAnotherWindowBecomesActive)
{
    plat::registerWindow("frmAnder", [] { return new OtherWindow; });
    plat::showWindow("frmAnder");
    viewer()->ShowPicture(picture);
    plat::pumpEvents();
    EXPECT_TRUE(plat::IsFormLoaded("frmImage"));

    // Showing frmAnder again makes it the active window, and that closes the viewer.
    plat::showWindow("frmAnder");
    plat::pumpEvents();
    EXPECT_FALSE(plat::IsFormLoaded("frmImage"));
}
