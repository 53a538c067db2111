/*
 * Tests the text viewer window, which is fetched through plat::form, given a title and text, and
 * shown by name. The open helper does those steps and pumps events so that placement and layout
 * settle.
 */
#include "common/frm_bekijk_text.h"
#include "platform/core/random.h"
#include "window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using common::FrmBekijkText;

namespace {

class TextViewer : public common::test::SharedWindowTest {
protected:
    FrmBekijkText* open(const QString& title, const QString& text)
    {
        auto* w = plat::form<FrmBekijkText>("frmBekijkText");
        w->ShowTitle(title);
        w->ShowText(text);
        plat::showWindow("frmBekijkText");
        plat::pumpEvents();
        return w;
    }

    static void press(QWidget* target, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
};

} // namespace

TEST_F(TextViewer, ShowsTheTextUnderItsTitleAtARandomPlace)
{
    // The scripted values 0.5 and 0.25 place the window halfway across and a quarter down the
    // space left over in the client area, as the expected left and top below work out.
    plat::RandomSourceScope random(std::make_unique<plat::ScriptedRandom>(QList<double>{0.5, 0.25}));
    common::program().ScreenFont = QFont("DejaVu Sans", 14);
    EXPECT_EQ(plat::form<FrmBekijkText>("frmBekijkText")->caption(), "Voorbeeld"); // until its user sets one
    FrmBekijkText* w = open("Selectie - Omschrijving", "Onderwerp: Chemie\r\nGroep: 4 havo");
    const Qt::WindowFlags frame = w->subWindow()->windowFlags();
    EXPECT_FALSE(frame & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(w->caption(), "Selectie - Omschrijving");
    // The CR LF pair shows as a single line break.
    EXPECT_EQ(w->textBox()->toPlainText(), "Onderwerp: Chemie\nGroep: 4 havo");
    EXPECT_TRUE(w->textBox()->isReadOnly());
    EXPECT_EQ(w->closeButton()->text(), "&Sluiten");
    EXPECT_EQ(w->textBox()->font().family(), "DejaVu Sans");
    EXPECT_EQ(w->textBox()->font().pointSizeF(), 14);

    const QRect g = w->geometryTwips();
    EXPECT_EQ(g.size(), QSize(6840, 4965));
    EXPECT_NEAR(g.left(), (clientTwips().width() - 6840) * 0.5, 15);
    EXPECT_NEAR(g.top(), (clientTwips().height() - 4965) * 0.25, 15);

    // The text box fills the window but for the button's strip; the button sits in the lower right corner.
    EXPECT_EQ(w->textBox()->geometry(), QRect(4, 4, w->width() - 8, w->height() - 37));
    // Both are measured from the lower right. The text box keeps 4 pixels at the left, top and
    // right and 33 below. The button sits 103 pixels from the right edge and 29 from the bottom.
    EXPECT_EQ(w->closeButton()->pos(), QPoint(w->width() - 103, w->height() - 29));

    // Shown again while open: title and text are replaced.
    open("Ander", "Tweede");
    EXPECT_EQ(w->caption(), "Ander");
    EXPECT_EQ(w->textBox()->toPlainText(), "Tweede");
}

TEST_F(TextViewer, SpringsBackToItsSmallestSize)
{
    FrmBekijkText* w = open("T", "x");
    // 1500 by 750 twips is below the smallest size, so the window comes back to at least 3255 by
    // 1500 twips with the button still in its corner.
    w->resizeTwips(1500, 750);
    plat::pumpEvents();
    const QRect g = w->geometryTwips();
    EXPECT_GE(g.width(), 3255);
    EXPECT_GE(g.height(), 1500);
    EXPECT_EQ(w->closeButton()->pos(), QPoint(w->width() - 103, w->height() - 29));
}

TEST_F(TextViewer, EscapeAndEnterClose)
{
    FrmBekijkText* w = open("T", "x");
    // Escape and Return in the text box close the window just as the Sluiten button does; events
    // are pumped before each new opening.
    press(w->textBox(), Qt::Key_Escape);
    EXPECT_FALSE(plat::IsFormLoaded("frmBekijkText"));
    plat::pumpEvents();

    w = open("T", "x");
    press(w->textBox(), Qt::Key_Return);
    EXPECT_FALSE(plat::IsFormLoaded("frmBekijkText"));
    plat::pumpEvents();

    w = open("T", "x");
    w->closeButton()->click();
    EXPECT_FALSE(plat::IsFormLoaded("frmBekijkText"));
}
