/*
 * Tests the control helpers against real Qt widgets. A ControlBuilder bound to a parent window
 * adds each kind of control from a name, a rectangle in twips, an optional caption and an optional
 * tag. The seen() helper reads back what a window would see: name, pixel geometry, shown text and
 * tag. Further tests check that labels keep their text literal, that ui.in(container) places
 * controls in the container's own coordinates, and that menus and their actions carry name,
 * caption and tag. They also check that fitToCaption widens a cut-off caption once and leaves a
 * fitting one alone, and that setTabOrder walks into a box's children.
 */
#include "platform/widgets/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// What a window sees of a control: its name, place in pixels, shown text and tag.
struct Seen {
    QString name;
    // Geometry relative to the parent widget, already converted from the twips the builder was
    // given.
    QRect pixels;
    // The text as shownText() reads it; empty for controls that show neither a caption nor
    // editable text.
    QString text;
    QString tag;
};

// A caption wins when the control has one; otherwise the text of a line edit, a plain text edit or
// a combo box is used. Anything else, such as a list box or a scroll bar, reports an empty string.
QString shownText(QWidget* w)
{
    if (plat::hasCaption(w))
        return plat::controlCaption(w);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return QString();
}

Seen seen(QWidget* w)
{
    return {w->objectName(), w->geometry(), shownText(w), plat::tag(w)};
}

TEST(ControlBuilder, EveryKindOfControlGetsNamePlaceCaptionAndTag)
{
    QWidget window;
    const plat::ControlBuilder ui(&window);
    // The rectangle converts at 15 twips per pixel: 120/15 = 8, 240/15 = 16, 1815/15 = 121, 375/15
    // = 25.
    const QRect twips(120, 240, 1815, 375); // 8, 16, 121, 25 pixels
    const QRect pixels(8, 16, 121, 25);
    // The editable combo box is set up a second time once it is editable, and its case below
    // expects "getypt" as its text, while the non-editable cmbKeuze shows nothing for its caption.
    auto* editable = ui.add<QComboBox>("cmbEdit", twips);
    editable->setEditable(true);
    plat::setUpControl(editable, "cmbEdit", twips, "getypt", "");

    struct Case {
        QWidget* control;
        Seen expected;
    };
    // List and combo boxes drop the caption argument ("genegeerd"), a plain text edit shows CRLF
    // as a single LF, and only controls given a tag report one.
    const Case cases[] = {
        {ui.add<QPushButton>("btOK", twips, "OK", "hot"), {"btOK", pixels, "OK", "hot"}},
        {ui.add<QLabel>("lblNaam", twips, "Naam", "hot"), {"lblNaam", pixels, "Naam", "hot"}},
        {ui.add<QLineEdit>("txtNaam", twips, "Jan"), {"txtNaam", pixels, "Jan", ""}},
        {ui.add<QPlainTextEdit>("txtTekst", twips, "a\r\nb"), {"txtTekst", pixels, "a\nb", ""}},
        {ui.add<QCheckBox>("chkOpen", twips, "Open", "hot"), {"chkOpen", pixels, "Open", "hot"}},
        {ui.add<QRadioButton>("optA", twips, "A"), {"optA", pixels, "A", ""}},
        {ui.add<QGroupBox>("Frame1", twips, "Soort"), {"Frame1", pixels, "Soort", ""}},
        {ui.add<QListWidget>("lstVragen", twips, "genegeerd"), {"lstVragen", pixels, "", ""}},
        {ui.add<QComboBox>("cmbKeuze", twips, "genegeerd"), {"cmbKeuze", pixels, "", ""}},
        {editable, {"cmbEdit", pixels, "getypt", ""}},
        {ui.add<QScrollBar>("scrVragen", twips), {"scrVragen", pixels, "", ""}},
    };
    // Each expectation streams the control's name, so a failure points at the case that broke.
    for (const Case& c : cases) {
        const Seen s = seen(c.control);
        EXPECT_EQ(c.control->parentWidget(), &window) << c.expected.name.toStdString();
        EXPECT_EQ(s.name, c.expected.name);
        EXPECT_EQ(s.pixels, c.expected.pixels) << s.name.toStdString();
        EXPECT_EQ(s.text, c.expected.text) << s.name.toStdString();
        EXPECT_EQ(s.tag, c.expected.tag) << s.name.toStdString();
    }
    // A scroll bar built from the builder comes out vertical, with no orientation passed.
    EXPECT_EQ(window.findChild<QScrollBar*>("scrVragen")->orientation(), Qt::Vertical);
}

TEST(ControlBuilder, LabelsShowTheirTextAsItIsAndContainersHoldTheirControls)
{
    QWidget window;
    const plat::ControlBuilder ui(&window);
    // The angle brackets and ampersand must appear as typed, so the label's format is expected to
    // be plain text rather than left to Qt's rich-text detection.
    auto* label = ui.add<QLabel>("lblVraag", {0, 0, 3000, 255}, "<b>5 & 6</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    auto* frame = ui.add<QGroupBox>("Frame1", {120, 120, 3000, 1500}, "Soort");
    // ui.in(frame) converts in the frame's own coordinates: 150/15 = 10, 300/15 = 20, 1500/15 =
    // 100, 255/15 = 17, and the frame becomes the parent.
    auto* option = ui.in(frame).add<QRadioButton>("optOpen", {150, 300, 1500, 255}, "Open");
    EXPECT_EQ(option->parentWidget(), frame);
    EXPECT_EQ(option->geometry(), QRect(10, 20, 100, 17));

    // An empty rectangle leaves the control where the window's resize handling will put it.
    auto* box = plat::addControl<QPlainTextEdit>(&window, "txtShowText", QRect());
    // A widget made with no geometry at all is the reference for where an unplaced control sits.
    QPlainTextEdit unplaced(&window);
    EXPECT_EQ(box->geometry(), unplaced.geometry());
    EXPECT_EQ(box->objectName(), "txtShowText");
}

TEST(ControlBuilder, MenusAndTheirItemsCarryNameAndTag)
{
    QMenuBar bar;
    // The arguments are the object name, the shown caption and the tag; the submenu below gets its
    // parent menu's name as its tag.
    QMenu* bestand = plat::addMenu(&bar, "menuBestand", "Bestand", "menu");
    QMenu* sub = plat::addMenu(bestand, "menuNieuw", "Nieuw", "menuBestand");
    QAction* einde = plat::addMenuItem(bestand, "menuEinde", "Einde", "menuBestand");
    QAction* separator = bestand->addSeparator();

    EXPECT_EQ(bar.actions(), QList<QAction*>({bestand->menuAction()}));
    EXPECT_EQ(bestand->objectName(), "menuBestand");
    EXPECT_EQ(bestand->menuAction()->objectName(), "menuBestand");
    EXPECT_EQ(plat::tag(bestand->menuAction()), "menu");
    EXPECT_EQ(plat::controlCaption(bestand->menuAction()), "Bestand");
    EXPECT_EQ(plat::tag(sub->menuAction()), "menuBestand");
    // The menu's actions follow the order of creation: the submenu's action, the item, then the
    // separator.
    EXPECT_EQ(bestand->actions(), QList<QAction*>({sub->menuAction(), einde, separator}));
    EXPECT_EQ(einde->objectName(), "menuEinde");
    EXPECT_EQ(plat::tag(einde), "menuBestand");

    // The ampersand stays in the action's text as the mnemonic marker.
    plat::setControlCaption(einde, "&Einde");
    EXPECT_EQ(einde->text(), "&Einde");
    EXPECT_TRUE(plat::hasCaption(einde));
    // A separator and a menu bar have no caption, and controlCaption of a widget without one
    // returns an empty string.
    EXPECT_FALSE(plat::hasCaption(separator));
    EXPECT_FALSE(plat::hasCaption(&bar));
    EXPECT_EQ(plat::controlCaption(&bar), "");
}

// The width a caption takes in a control's font, whatever the style adds around it.
int textWidth(const QWidget* control, const QString& caption)
{
    // Qt::TextShowMnemonic measures "&Verwijderen" as the underlined "Verwijderen", so the
    // ampersand adds no width.
    return control->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
}

TEST(ControlBuilder, ACaptionCutOffByItsDesignWidthGetsTheWidthItsFontNeeds)
{
    QWidget window;
    window.resize(600, 200);
    QFont wide = window.font();
    wide.setPointSize(14); // far wider than the small font the design was made for
    window.setFont(wide);
    const plat::ControlBuilder ui(&window);
    // The left edge is 1500/15 = 100 px and the width 975/15 = 65 px, which gives the centre 100 +
    // 65/2 checked below.
    auto* button = ui.add<QPushButton>("btVerwijderen", {1500, 120, 975, 375}, "&Verwijderen");
    auto* option = ui.add<QRadioButton>("optEen", {120, 600, 1500, 255}, "Minstens één onderwerp");
    auto* tick = ui.add<QCheckBox>("chkVraag", {120, 960, 1200, 255}, "Nieuwe vraag na bewaren");
    auto* label = ui.add<QLabel>("lblNaam", {120, 1320, 600, 255}, "Naam Selectie");
    // At x 0 and only 300/15 = 20 px wide, growing about its centre would move its left edge below
    // 0.
    auto* nearEdge = ui.add<QPushButton>("btLinks", {0, 1800, 300, 375}, "Annuleren");
    for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(option), static_cast<QWidget*>(tick),
                             static_cast<QWidget*>(label), static_cast<QWidget*>(nearEdge)}) {
        const QRect before = control->geometry();
        const QString caption = plat::controlCaption(control);
        // This is a precondition of the test, not of fitToCaption: with the 14-point font, each
        // caption must be wider than its design width.
        ASSERT_LT(before.width(), textWidth(control, caption)) << caption.toStdString(); // cut off at first
        // fitToCaption returns true when it changed the geometry; only the width may change, never
        // the top or the height.
        EXPECT_TRUE(plat::fitToCaption(control)) << caption.toStdString();
        const QRect after = control->geometry();
        EXPECT_GE(after.width(), textWidth(control, caption)) << caption.toStdString();
        EXPECT_EQ(after.top(), before.top());
        EXPECT_EQ(after.height(), before.height());
        // A second call finds the caption already fitting and reports no change.
        EXPECT_FALSE(plat::fitToCaption(control)) << caption.toStdString(); // fitted once is fitted
    }
    // A push button grows about its centre; an option, a check box and a label keep their left edge.
    EXPECT_NEAR(button->geometry().center().x(), 100 + 65 / 2, 1);
    EXPECT_EQ(option->x(), 8);
    EXPECT_EQ(tick->x(), 8);
    EXPECT_EQ(label->x(), 8);
    // Growing about the centre never pushes a button out of its parent on the left.
    EXPECT_EQ(nearEdge->x(), 0);
}

TEST(ControlBuilder, ACaptionThatFitsLeavesItsControlAsDesigned)
{
    QWidget window;
    const plat::ControlBuilder ui(&window);
    auto* button = ui.add<QPushButton>("btOK", {120, 120, 3000, 375}, "OK");
    // A button with no caption has nothing to fit, whatever its size.
    auto* empty = ui.add<QPushButton>("btSelect", {120, 600, 150, 255});
    // A line edit's text is content, not a caption: captionWidth is 0 and the control keeps its
    // designed geometry even though the text does not fit.
    auto* text = ui.add<QLineEdit>("txtNaam", {120, 960, 150, 285}, "een lange naam die niet past");
    for (QWidget* control :
         {static_cast<QWidget*>(button), static_cast<QWidget*>(empty), static_cast<QWidget*>(text)}) {
        const QRect before = control->geometry();
        EXPECT_FALSE(plat::fitToCaption(control)) << control->objectName().toStdString();
        EXPECT_EQ(control->geometry(), before) << control->objectName().toStdString();
    }
    EXPECT_EQ(plat::captionWidth(text), 0);
}

TEST(ControlBuilder, ATabOrderPassesThroughTheControlsInsideABoxAndOverAControlThatTakesNoTab)
{
    QWidget window;
    const plat::ControlBuilder ui(&window);
    // A plain QWidget used as a box; it takes part in the tab order only through its children.
    auto* box = ui.add<QWidget>("picVraagMask", {120, 120, 3000, 1500});
    auto* after = ui.add<QLineEdit>("txtOpmerking", {120, 1800, 3000, 285});
    auto* bar = ui.add<QScrollBar>("scrAantal", {3240, 1800, 255, 375});
    bar->setFocusPolicy(Qt::NoFocus);
    auto* last = ui.add<QPushButton>("btOK", {120, 2400, 1200, 375}, "OK");
    auto* first = ui.add<QLineEdit>("txtNaam", {3240, 120, 1200, 285}); // made last, placed first
    auto* paneText = ui.in(box).add<QLineEdit>("txtVraag", {0, 0, 1500, 285});
    auto* paneTick = ui.in(box).add<QCheckBox>("chkGeselecteerd", {0, 360, 1500, 255}, "Geselecteerd");
    // The order lists the box as one stop and includes the scroll bar, which cannot take Tab
    // focus.
    plat::setTabOrder({first, box, after, bar, last});
    // The control Tab goes to next: the next one in the focus chain that takes the focus by Tab.
    const auto next = [](QWidget* w) {
        // The loop steps at least once, so the widget passed in is never returned itself.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Tab from the first control enters the box at its first child instead of stopping on the box.
    EXPECT_EQ(next(first), paneText);
    EXPECT_EQ(next(paneText), paneTick);
    // Leaving the box's last child continues with the control listed after the box.
    EXPECT_EQ(next(paneTick), after);
    // The scroll bar has Qt::NoFocus, so Tab passes over it to the button.
    EXPECT_EQ(next(after), last);
}

} // namespace
