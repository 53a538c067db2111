/*
 * Builds and runs the grade calculator window. The constructor places the controls in twips,
 * chains the focus order and watches the maximum box, and onLoad sizes and places the window when
 * it opens. Leaving the maximum box copies its text into both highest-score boxes. The print
 * button reads every box through readValues into GradeTableValues and hands them to
 * GradeTablePage, which writes and shows the page. A maximum that readWholeNumber rejects stops
 * the print with refuseOutOfRange.
 */
#include "correction/reports/frm_bereken_cijfers.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace mr::reports {

namespace {

// The window's inner area, where the controls are placed.
constexpr int innerWidth = 7440;
// The controls fit inside this area: the buttons' bottom edge is 2460 + 375 = 2835 and the top
// frame's right edge is 120 + 7200 = 7320.
constexpr int innerHeight = 2955;

const QColor lightGrey(0xC0, 0xC0, 0xC0);
const QColor blue(0x00, 0x00, 0xFF);

// A frame with a blue title whose own labels keep the window's black.
QGroupBox* blueFrame(const plat::ControlBuilder& ui, const QString& name, const QRect& twips, const QString& caption)
{
    auto* frame = ui.add<QGroupBox>(name, twips, caption);
    common::setTextColour(frame, blue);
    return frame;
}

QLabel* label(const plat::ControlBuilder& ui, int index, const QRect& twips, const QString& caption,
              const QColor& color = Qt::black)
{
    // The index gives names such as lbl(12); the indices 0 to 12 are each used once in the window.
    // The colour is always set, black by default, so a label does not take the blue of the frame
    // it sits in.
    auto* l = ui.add<QLabel>(QStringLiteral("lbl(%1)").arg(index), twips, caption);
    common::setTextColour(l, color);
    return l;
}

// The frame of one grading: "bij" [lowest score] "punten." on the row of the lowest grade, "bij" [highest score]
// "punten." on the row of the highest grade; the four labels take the given indices, the boxes end in `grading`.
QGroupBox* gradingFrame(const plat::ControlBuilder& ui, const QString& name, int left, const QString& caption,
                        const std::array<int, 4>& labels, const QString& grading, QLineEdit** lowest,
                        QLineEdit** highest)
{
    // Both grading frames share top 1020, width 2400 and height 1275 and differ only in their left
    // edge. The builder from ui.in places the frame's labels and boxes inside the frame.
    QGroupBox* frame = blueFrame(ui, name, {left, 1020, 2400, 1275}, caption);
    const plat::ControlBuilder in = ui.in(frame);
    const QString bij = QStringLiteral("bij");
    const QString punten = QStringLiteral("punten.");
    label(in, labels[0], {120, 390, 315, 255}, bij);
    *lowest = in.add<QLineEdit>(QStringLiteral("txtLaagsteScore") + grading, {480, 330, 735, 315}, QStringLiteral("0"));
    label(in, labels[1], {1320, 390, 855, 255}, punten);
    label(in, labels[2], {120, 870, 315, 255}, bij);
    *highest =
        in.add<QLineEdit>(QStringLiteral("txtHoogsteScore") + grading, {480, 810, 735, 315}, QStringLiteral("100"));
    label(in, labels[3], {1320, 870, 855, 255}, punten);
    return frame;
}

} // namespace

FrmBerekenCijfers::FrmBerekenCijfers() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Cijfers berekenen"));
    // The window colour becomes light grey, and autofill makes the form paint that background.
    QPalette background = palette();
    background.setColor(QPalette::Window, lightGrey);
    setPalette(background);
    setAutoFillBackground(true);

    const plat::ControlBuilder ui(this);
    Frame3 = blueFrame(ui, QStringLiteral("Frame3"), {120, 60, 7200, 795}, QStringLiteral("Toets"));
    const plat::ControlBuilder test = ui.in(Frame3);
    label(test, 12, {120, 330, 615, 255}, QStringLiteral("Naam"), blue);
    txtNaam = test.add<QLineEdit>(QStringLiteral("txtNaam"), {780, 270, 2895, 315});
    label(test, 0, {3780, 330, 1695, 255}, QStringLiteral("Maximum score is"), blue);
    txtMaxScore = test.add<QLineEdit>(QStringLiteral("txtMaxScore"), {5520, 270, 615, 315}, QStringLiteral("100"));
    label(test, 11, {6225, 330, 855, 255}, QStringLiteral("punten."), blue);

    // Each row reads as a sentence: "Laagste cijfer is" 1, "bij" 0 "punten." for A, "bij" 0 "punten." for C.
    label(ui, 2, {120, 1410, 1635, 255}, QStringLiteral("Laagste cijfer is"));
    txtLaagsteCijfer =
        ui.add<QLineEdit>(QStringLiteral("txtLaagsteCijfer"), {1800, 1350, 495, 315}, QStringLiteral("1"));
    label(ui, 3, {120, 1890, 1635, 255}, QStringLiteral("Hoogste cijfer is"));
    txtHoogsteCijfer =
        ui.add<QLineEdit>(QStringLiteral("txtHoogsteCijfer"), {1800, 1830, 495, 315}, QStringLiteral("10"));

    // Grading A takes label indices 1 and 4 to 6, and C takes 7 to 10. Their left edges, 2400 and
    // 4920, put the two frames beside the grade boxes.
    Frame2 = gradingFrame(ui, QStringLiteral("Frame2"), 2400, QStringLiteral("Soepele beoordeling (A)"), {1, 4, 5, 6},
                          QStringLiteral("A"), &txtLaagsteScoreA, &txtHoogsteScoreA);
    Frame1 = gradingFrame(ui, QStringLiteral("Frame1"), 4920, QStringLiteral("Strenge beoordeling (C)"), {7, 8, 9, 10},
                          QStringLiteral("C"), &txtLaagsteScoreC, &txtHoogsteScoreC);

    btAfdrukken = ui.add<QPushButton>(QStringLiteral("btAfdrukken"), {3960, 2460, 2160, 375},
                                      QStringLiteral("Berekening afdrukken"), common::kHotTag);
    // The print button takes the form's default role and Sluiten its cancel role.
    setDefaultButton(btAfdrukken);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {6225, 2460, 1095, 375}, QStringLiteral("Sluiten"),
                                      common::kHotTag);
    setCancelButton(btAnnuleren);

    // The focus walks the boxes row by row, then the two buttons.
    m_boxes = {txtNaam,          txtMaxScore,      txtLaagsteCijfer, txtLaagsteScoreA,
               txtLaagsteScoreC, txtHoogsteCijfer, txtHoogsteScoreA, txtHoogsteScoreC};
    QWidget* previous = nullptr;
    // Each widget is chained after the one before it: first the eight boxes in m_boxes order, then
    // the two buttons. The first widget has no predecessor, hence the null check.
    for (QWidget* next : QList<QWidget*>(m_boxes.begin(), m_boxes.end()) + QList<QWidget*>{btAfdrukken, btAnnuleren}) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : m_boxes)
        common::selectAllOnFocus(box);
    // Only the maximum box is filtered, so eventFilter reacts to the focus loss of this one box.
    txtMaxScore->installEventFilter(this);

    connect(btAfdrukken, &QPushButton::clicked, this, &FrmBerekenCijfers::btAfdrukken_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmBerekenCijfers::btAnnuleren_Click);
}

void FrmBerekenCijfers::onLoad()
{
    // Access keys, the fixed inner size and a random position are applied on load, when every
    // control already exists.
    common::AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, innerWidth, innerHeight);
    common::PlaceRandomly(this);
}

bool FrmBerekenCijfers::eventFilter(QObject* watched, QEvent* event)
{
    // A focus loss while the form is closing is ignored, so closing leaves the highest-score boxes
    // as they were.
    if (watched == txtMaxScore && event->type() == QEvent::FocusOut && !isClosing()) {
        // Leaving the box for another control; not the whole program losing the focus to another one.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtMaxScore_LostFocus();
    }
    // The event is always passed on, so the box still handles its own focus loss.
    return plat::Form::eventFilter(watched, event);
}

void FrmBerekenCijfers::txtMaxScore_LostFocus()
{
    // Every time, whatever the two boxes held.
    txtHoogsteScoreA->setText(txtMaxScore->text());
    txtHoogsteScoreC->setText(txtMaxScore->text());
}

void FrmBerekenCijfers::btAfdrukken_Click()
{
    PrintBerekening();
}

void FrmBerekenCijfers::btAnnuleren_Click()
{
    unload();
}

bool FrmBerekenCijfers::readValues(GradeTableValues* values) const
{
    GradeTableValues read;
    // Only the maximum is checked. A failure returns before *values is touched, and
    // PrintBerekening then shows its message.
    if (readWholeNumber(txtMaxScore->text(), &read.maximum) != plat::err::Ok)
        return false;
    read.name = txtNaam->text();
    // The remaining boxes are read by Val with no result to check, so none of them can refuse the
    // page.
    read.lowestGrade = plat::Val(txtLaagsteCijfer->text());
    read.highestGrade = plat::Val(txtHoogsteCijfer->text());
    read.lowestScoreA = plat::Val(txtLaagsteScoreA->text());
    read.highestScoreA = plat::Val(txtHoogsteScoreA->text());
    read.lowestScoreC = plat::Val(txtLaagsteScoreC->text());
    read.highestScoreC = plat::Val(txtHoogsteScoreC->text());
    *values = std::move(read);
    return true;
}

void FrmBerekenCijfers::PrintBerekening()
{
    GradeTableValues values;
    if (!readValues(&values)) {
        // The message names the maximum and quotes the box's text as typed.
        refuseOutOfRange(QStringLiteral("De maximale score"), txtMaxScore->text());
        return;
    }
    // The values are moved into the temporary page, which shows itself; the window keeps no copy.
    GradeTablePage(std::move(values)).show();
}

void registerReportWindows()
{
    plat::registerForm<FrmBerekenCijfers>();
}

} // namespace mr::reports
