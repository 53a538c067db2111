// The pane strip on its own: snapping, the scroll bar's range and visibility, dragging, shrinking, the focus chain of
// panes that keep their widgets, and 10,000 panes of which only those in view have widgets.
#include "composer/bank/pane_strip.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using zv::PaneStrip;

namespace {

PaneStrip::Geometry answerBlocks()
{
    return PaneStrip::Geometry{}; // 74 a pane, steps of 74, glide 6
}

PaneStrip::Geometry questionPanes()
{
    PaneStrip::Geometry g;
    g.pitch = 100;
    g.tail = 1;
    g.smallChange = 100;
    g.largeChange = 300;
    g.glideStep = 10;
    return g;
}

// A window with a mask of the given height, a scroll bar beside it and a strip in the mask.
struct Window {
    Window(int maskHeight, const PaneStrip::Geometry& g, PaneStrip::Panes mode)
    {
        root.resize(600, 500);
        mask = new QWidget(&root);
        mask->setGeometry(10, 10, 513, maskHeight);
        bar = new QScrollBar(&root);
        bar->setGeometry(523, 10, 16, maskHeight);
        strip = new PaneStrip(mask, bar, QStringLiteral("picVragen"), g, mode);
    }
    QWidget root;
    QWidget* mask;
    QScrollBar* bar;
    PaneStrip* strip;
};

// Panes of a label showing their number; every pane widget made is counted.
struct LabelledPanes {
    explicit LabelledPanes(PaneStrip* strip, int height)
    {
        strip->setPaneFactory(
            [this, height](QWidget* parent) {
                ++made;
                auto* pane = new QWidget(parent);
                pane->resize(513, height);
                auto* label = new QLabel(pane);
                label->setObjectName(QStringLiteral("lbl"));
                return pane;
            },
            [](QWidget* pane, int index) {
                pane->findChild<QLabel*>(QStringLiteral("lbl"))->setText(QString::number(index + 1));
            });
    }
    int made = 0;
};

QString shown(QWidget* pane)
{
    return pane ? pane->findChild<QLabel*>(QStringLiteral("lbl"))->text() : QString();
}

} // namespace

TEST(PaneStrip, AChangedValueSnapsToTheNearestPaneBoundaryAndTheStripStandsThere)
{
    Window w(74, answerBlocks(), PaneStrip::Panes::All);
    LabelledPanes panes(w.strip, 74);
    w.strip->setCount(4);
    QSignalSpy settled(w.strip, &PaneStrip::settled);
    struct Case {
        int set;
        int snapped;
    };
    const Case cases[] = {{36, 0}, {37, 74}, {100, 74}, {111, 148}, {222, 222}, {185, 222}, {184, 148}};
    for (const Case& c : cases) {
        w.strip->setValue(c.set == w.strip->value() ? c.set + 1 : c.set);
        w.strip->setValue(c.set);
        EXPECT_EQ(w.strip->value(), c.snapped) << c.set;
        EXPECT_EQ(w.strip->stripTop(), -c.snapped) << c.set;
        EXPECT_EQ(w.strip->paneInView(), c.snapped / 74) << c.set;
        // The pane at the mask's top is the one in view.
        EXPECT_EQ(w.strip->pane(c.snapped / 74)->mapTo(w.mask, QPoint(0, 0)).y(), 0) << c.set;
    }
    EXPECT_EQ(settled.last().at(0).toInt(), 148);
}

TEST(PaneStrip, TheScrollBarShowsOnlyWhileTheStripIsHigherThanTheMask)
{
    struct Case {
        const char* what;
        bool questions;
        int count;
        bool visible;
        int maximum;
    };
    const Case cases[] = {
        {"one answer block", false, 1, false, 0},    {"two blocks", false, 2, true, 74},
        {"five blocks", false, 5, true, 296},        {"three question panes", true, 3, false, 0},
        {"four question panes", true, 4, true, 100}, {"no panes", true, 0, false, 0},
    };
    for (const Case& c : cases) {
        Window w(c.questions ? 301 : 74, c.questions ? questionPanes() : answerBlocks(),
                 c.questions ? PaneStrip::Panes::InView : PaneStrip::Panes::All);
        LabelledPanes panes(w.strip, c.questions ? 101 : 74);
        w.root.show();
        w.strip->setCount(c.count);
        EXPECT_EQ(w.bar->isVisible(), c.visible) << c.what;
        EXPECT_EQ(w.bar->maximum(), c.maximum) << c.what;
        EXPECT_EQ(w.strip->stripHeight(), c.count * (c.questions ? 100 : 74) + (c.questions ? 1 : 0)) << c.what;
        EXPECT_EQ(w.bar->singleStep(), c.questions ? 100 : 74) << c.what;
        EXPECT_EQ(w.bar->pageStep(), c.questions ? 300 : 74) << c.what;
    }
}

TEST(PaneStrip, DraggingTheThumbMovesTheStripWithoutSnappingUntilItIsLetGo)
{
    Window w(74, answerBlocks(), PaneStrip::Panes::All);
    LabelledPanes panes(w.strip, 74);
    w.strip->setCount(4);
    w.bar->setSliderDown(true);
    w.bar->setSliderPosition(100);
    EXPECT_EQ(w.strip->stripTop(), -100); // follows the thumb
    EXPECT_EQ(w.strip->value(), 0);
    w.bar->setSliderDown(false); // let go: a change of the value
    EXPECT_EQ(w.strip->value(), 74);
    EXPECT_EQ(w.strip->stripTop(), -74);
}

TEST(PaneStrip, ShrinkingPullsAValueBeyondTheNewMaximumBack)
{
    Window w(74, answerBlocks(), PaneStrip::Panes::All);
    LabelledPanes panes(w.strip, 74);
    w.strip->setCount(4);
    w.strip->setValue(222);
    QSignalSpy settled(w.strip, &PaneStrip::settled);
    w.strip->setCount(3);
    EXPECT_EQ(w.bar->maximum(), 148);
    EXPECT_EQ(w.strip->value(), 148);
    EXPECT_EQ(w.strip->stripTop(), -148);
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(w.strip->pane(3), nullptr);
    EXPECT_EQ(shown(w.strip->pane(2)), "3");
    // Back to one pane: nothing to scroll.
    w.strip->setCount(1);
    EXPECT_EQ(w.strip->value(), 0);
    EXPECT_EQ(w.strip->stripTop(), 0);
    EXPECT_FALSE(w.bar->isVisibleTo(&w.root));
}

TEST(PaneStrip, PanesThatKeepTheirWidgetsFollowEachOtherInTheFocusChain)
{
    QWidget root;
    auto* before = new QPushButton(QStringLiteral("voor"), &root);
    auto* mask = new QWidget(&root);
    mask->setGeometry(0, 30, 513, 74);
    auto* bar = new QScrollBar(&root);
    auto* strip = new PaneStrip(mask, bar, QStringLiteral("picAntwoorden"), answerBlocks(), PaneStrip::Panes::All);
    QList<QLineEdit*> edits;
    strip->setPaneFactory(
        [&](QWidget* parent) {
            auto* pane = new QWidget(parent);
            pane->resize(513, 74);
            edits.append(new QLineEdit(pane));
            return pane;
        },
        [](QWidget*, int) {});
    strip->setCount(1);
    auto* after = new QPushButton(QStringLiteral("na"), &root);
    strip->setCount(3);
    ASSERT_EQ(edits.size(), 3);
    // The controls Tab visits, from the first button on.
    QList<QWidget*> tabbed;
    QWidget* w = before;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            tabbed.append(w);
        w = w->nextInFocusChain();
    } while (w != before);
    EXPECT_EQ(tabbed, (QList<QWidget*>{before, edits[0], edits[1], edits[2], after}));
    EXPECT_EQ(strip->indexOf(edits[2]), 2);
    EXPECT_EQ(strip->indexOf(before), -1);
}

TEST(PaneStrip, TenThousandPanesHaveWidgetsOnlyWhereTheyAreInView)
{
    Window w(301, questionPanes(), PaneStrip::Panes::InView);
    // Each pane's tick lives in plain data; the pane widgets show it and write changes back.
    QList<bool> ticked(10000, false);
    int made = 0;
    w.strip->setPaneFactory(
        [&](QWidget* parent) {
            ++made;
            auto* pane = new QWidget(parent);
            pane->resize(417, 101);
            auto* label = new QLabel(pane);
            label->setObjectName(QStringLiteral("lbl"));
            auto* tick = new QCheckBox(pane);
            tick->setObjectName(QStringLiteral("chk"));
            QObject::connect(tick, &QCheckBox::clicked, tick,
                             [&, tick](bool on) { ticked[w.strip->indexOf(tick)] = on; });
            return pane;
        },
        [&](QWidget* pane, int index) {
            pane->findChild<QLabel*>(QStringLiteral("lbl"))->setText(QString::number(index + 1));
            pane->findChild<QCheckBox*>(QStringLiteral("chk"))->setChecked(ticked[index]);
        });
    w.root.show();
    w.strip->setCount(10000);
    // Rows 0..300 of the strip: panes 1 to 4 (the fourth shows its top border row).
    EXPECT_EQ(w.strip->boundPanes(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(made, 4);
    EXPECT_EQ(w.bar->maximum(), 10000 * 100 - 300);

    w.strip->scrollToPane(5000);
    EXPECT_EQ(w.strip->value(), 500000);
    EXPECT_EQ(w.strip->boundPanes(), (QList<int>{5000, 5001, 5002, 5003}));
    EXPECT_LE(made, 8);
    for (int i : w.strip->boundPanes()) {
        EXPECT_EQ(shown(w.strip->pane(i)), QString::number(i + 1));
        EXPECT_EQ(w.strip->pane(i)->mapTo(w.mask, QPoint(0, 0)).y(), (i - 5000) * 100);
    }
    w.strip->pane(5001)->findChild<QCheckBox*>(QStringLiteral("chk"))->click();
    EXPECT_TRUE(ticked[5001]);

    // Away and back: the widgets are others, the tick is the pane's.
    w.strip->scrollToPane(0);
    EXPECT_EQ(shown(w.strip->pane(0)), "1");
    EXPECT_FALSE(w.strip->pane(0)->findChild<QCheckBox*>(QStringLiteral("chk"))->isChecked());
    w.strip->scrollToPane(5001);
    EXPECT_TRUE(w.strip->pane(5001)->findChild<QCheckBox*>(QStringLiteral("chk"))->isChecked());
    EXPECT_LE(made, 8);

    // The last panes: the strip ends one pixel below the last pane's top border row.
    w.strip->setValue(w.bar->maximum());
    EXPECT_EQ(w.strip->boundPanes(), (QList<int>{9997, 9998, 9999}));
    // Fewer panes: those beyond the end give their widgets back.
    w.strip->setCount(2);
    EXPECT_EQ(w.strip->value(), 0);
    EXPECT_EQ(w.strip->boundPanes(), (QList<int>{0, 1}));
    EXPECT_EQ(w.strip->strip()->height(), 201); // below the strip the mask itself shows
}

TEST(PaneStrip, TheWheelOverThePanesTurnsTheScrollBar)
{
    Window w(74, answerBlocks(), PaneStrip::Panes::All);
    LabelledPanes panes(w.strip, 74);
    w.root.show();
    w.strip->setCount(3);
    const QPointF at(20, 20);
    QWheelEvent down(at, w.mask->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.mask, &down);
    EXPECT_EQ(w.strip->value(), 74);
    EXPECT_EQ(w.strip->stripTop(), -74);
}
