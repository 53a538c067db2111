/*
 * Tests plat helpers for text widgets, window placement, the busy cursor and centring on screen.
 * Text goes into rich, plain and single-line editors as plain text with CRLF turned into LF, and
 * comes back with LF turned into CRLF. The Placement fixture builds a shown MDI area with scroll
 * bars off and one 200 by 100 sub-window, so the viewport is the whole client area and expected
 * positions follow from its size.
 */
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(LineBreaks, TextWidgetsFilledAndReadAtTheBoundary)
{
    QTextEdit rich;
    plat::setWidgetText(&rich, "Vraag <b>1</b>\r\nRegel twee");
    EXPECT_EQ(rich.toPlainText(), "Vraag <b>1</b>\nRegel twee"); // plain text, not markup
    rich.moveCursor(QTextCursor::End);
    QTest::keyClick(&rich, Qt::Key_Return);
    QTest::keyClicks(&rich, "drie");
    // The typed Return is read back as CRLF, like the breaks that were set before it.
    EXPECT_EQ(plat::widgetText(&rich), "Vraag <b>1</b>\r\nRegel twee\r\ndrie");

    QPlainTextEdit plain;
    plat::setWidgetText(&plain, "a\r\nb");
    EXPECT_EQ(plain.toPlainText(), "a\nb");
    EXPECT_EQ(plat::widgetText(&plain), "a\r\nb");

    QLineEdit line;
    plat::setWidgetText(&line, "enkel");
    EXPECT_EQ(plat::widgetText(&line), "enkel");
}

TEST(SelectAll, WholeTextSelected)
{
    QLineEdit line("Aardrijkskunde");
    plat::selectAllText(&line);
    EXPECT_EQ(line.selectionStart(), 0);
    EXPECT_EQ(line.selectedText(), "Aardrijkskunde");

    QTextEdit memo;
    plat::setWidgetText(&memo, "een\r\ntwee");
    plat::selectAllText(&memo);
    EXPECT_EQ(memo.textCursor().selectionStart(), 0);
    EXPECT_EQ(memo.textCursor().selectionEnd(), 8); // "een\ntwee"

    QPlainTextEdit plain;
    plain.setPlainText("abc");
    plat::selectAllText(&plain);
    EXPECT_EQ(plain.textCursor().selectedText(), "abc");
}

namespace {

struct Placement : ::testing::Test {
    void SetUp() override
    {
        // Scroll bars off keep the viewport at the full inner size asserted below.
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(600, 400);
        area.show();
        sub = area.addSubWindow(new QWidget);
        sub->resize(200, 100);
        sub->show();
        ASSERT_EQ(area.viewport()->size(), QSize(600 - 2 * area.frameWidth(), 400 - 2 * area.frameWidth()));
        client = area.viewport()->size();
    }
    QMdiArea area;
    QMdiSubWindow* sub = nullptr;
    QSize client;
};

} // namespace

TEST_F(Placement, CentredInTheClientArea)
{
    plat::centerInMainWindow(sub, &area);
    // Centred means half the free space on each side, rounded down by integer division.
    EXPECT_EQ(sub->pos(), QPoint((client.width() - 200) / 2, (client.height() - 100) / 2));
}

TEST_F(Placement, AtAFractionOfTheFreeClientArea)
{
    struct Case {
        float r1, r2;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {0.999f, 0.7055475f}};
    for (const Case& c : cases) {
        plat::placeInClientArea(sub, c.r1, c.r2, &area);
        // The expected position is the fraction of the free space in twips, 15 per pixel, rounded
        // and turned back into pixels; for example 400 free pixels at 0.5 give 3000 twips, which
        // is 200 pixels.
        const float left = float((client.width() - 200) * 15) * c.r1;
        const float top = float((client.height() - 100) * 15) * c.r2;
        EXPECT_EQ(sub->pos(),
                  QPoint(plat::twipsToPixels(int(std::lround(left))), plat::twipsToPixels(int(std::lround(top)))));
    }
    // A window larger than the client area gets a negative position.
    sub->resize(client.width() + 100, 50);
    plat::placeInClientArea(sub, 0.5f, 0.0f, &area);
    // Free width is -100 pixels, or -1500 twips; half of that is -750 twips, which is -50 pixels.
    EXPECT_EQ(sub->pos().x(), -50);
    EXPECT_EQ(sub->size(), QSize(client.width() + 100, 50)); // the size stays
}

TEST(BusyCursor, HourglassWhileBusyAndNested)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        plat::BusyCursor busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // The inner cursor ending must not remove the outer one: overrides nest.
            plat::BusyCursor inner;
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CenterOnScreen, MiddleOfTheAvailableArea)
{
    QWidget w;
    w.resize(300, 200);
    plat::centerOnScreen(&w);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Compared in tens of pixels, so a few pixels of frame difference do not fail the test.
    EXPECT_EQ(w.frameGeometry().center().x() / 10, available.center().x() / 10);
    EXPECT_EQ(w.frameGeometry().center().y() / 10, available.center().y() / 10);
}
