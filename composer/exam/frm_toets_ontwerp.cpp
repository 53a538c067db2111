/*
 * Edits the content of a test design: its title, foreword, afterword, remark and name, and the
 * order of its questions, taken either from a chosen selection (cmbBronSelectie_Click) or from a
 * stored design (BewerkToetsDef). The questions live in m_rows, while a fixed set of row views in
 * m_views is re-bound by bindRows to whichever rows meet the 195-pixel box, as the scroll bar
 * moves a strip of rows (picVragen) upward inside it. m_current is the selected row: the up and
 * down buttons change it, and the move buttons swap a fixed question with its neighbour.
 * shownDesign gathers the texts and rows into a TestDef for the preview and for SaveTestDef.
 * m_busy and m_suppress make handlers ignore input while rows are rebuilt or exchanged, and the
 * long runs poll m_close and end with closeIfAsked.
 */
#include "composer/exam/frm_toets_ontwerp.h"

#include "common/access_keys.h"
#include "common/frm_progress.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/exam/frm_toets_overzicht.h"
#include "composer/exam/html.h"
#include "composer/exam/pages.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zv {

namespace {

const QString kCaption = QStringLiteral("Nieuwe toets - Inhoud");
// The progress message both for a rebuild from a selection and for the preview.
const QString kReading = QStringLiteral("Inlezen van gegevens.");
// The background of the selected row; every other bound row takes the window's button colour.
const QColor kCurrentRowColour(0, 255, 255);
constexpr int kTipLength = 100;
// The visible box is this many pixels high; it is built as kViewHeight * 15 in the builder's
// units, just as each row panel is RowHeight * 15.
constexpr int kViewHeight = 195;

// The tooltip of a row: the question's text, cut to its first 100 characters and " ..." when it is longer.
QString rowTip(const Question& question)
{
    // A text of exactly 100 characters is kept whole, with no ellipsis.
    if (question.QuestionText.size() > kTipLength)
        return question.QuestionText.left(kTipLength) + QStringLiteral(" ...");
    return question.QuestionText;
}

// The pictures of the four row buttons: an arrow (select the row above or below) or an arrow with a bar behind
// it (move the question), in the colour of a caption, and of a disabled caption while the button is disabled (the
// style's own greying of a black picture leaves it dark enough to look usable).
QIcon arrowIcon(bool up, bool move)
{
    // The same shape is drawn for each colour, so the active and the disabled picture match
    // exactly.
    const auto arrow = [up, move](const QColor& colour) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // For the up arrow the tip is at y 3 and the base at y 10, so the bar at y 10 to 14 sits
        // under it; the down arrow mirrors this with tip 13, base 6 and the bar at y 2 to 6.
        const int tip = up ? 3 : 13, base = up ? 10 : 6;
        painter.drawPolygon(QPolygon({QPoint(8, tip), QPoint(14, base), QPoint(2, base)}));
        if (move)
            painter.drawRect(up ? QRect(5, 10, 6, 4) : QRect(5, 2, 6, 4));
        return pixmap;
    };
    const QPalette palette = QApplication::palette();
    // The first picture serves every mode; the second replaces it only in QIcon::Disabled.
    QIcon icon(arrow(palette.color(QPalette::Active, QPalette::ButtonText)));
    icon.addPixmap(arrow(palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    return icon;
}

void setRowColour(QWidget* w, const QColor& colour)
{
    // Both the Window and the Button role are set, so the row's panel and its checkbox, which each
    // fill their own background, show the same colour.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

} // namespace

FrmToetsOntwerp::FrmToetsOntwerp() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(kCaption);
    const plat::ControlBuilder ui(this);

    // Rectangles are x, y, width and height in the builder's units; pixel sizes such as
    // kViewHeight and RowHeight are multiplied by 15 to match them.
    auto* frToets = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 60, 9960, 5760}, QStringLiteral(" Toets "));
    const plat::ControlBuilder toets = ui.in(frToets);
    toets.add<QLabel>(QStringLiteral("Label1"), {120, 300, 1815, 255}, QStringLiteral("Titel"));
    txtTitel = toets.add<QLineEdit>(QStringLiteral("txtTitel"), {120, 540, 4560, 315});
    txtTitel->setMaxLength(255);
    toets.add<QLabel>(QStringLiteral("Label2"), {120, 960, 1815, 255}, QStringLiteral("Voorwoord"));
    txtVoorwoord = toets.add<QPlainTextEdit>(QStringLiteral("txtVoorwoord"), {120, 1200, 4560, 1815});
    txtVoorwoord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    toets.add<QLabel>(QStringLiteral("Label3"), {120, 3120, 1815, 255}, QStringLiteral("Nawoord"));
    txtNawoord = toets.add<QPlainTextEdit>(QStringLiteral("txtNawoord"), {120, 3360, 4560, 1515});
    txtNawoord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    toets.add<QLabel>(QStringLiteral("Label4"), {120, 4980, 1815, 255}, QStringLiteral("Opmerking"));
    txtOpmerking = toets.add<QLineEdit>(QStringLiteral("txtOpmerking"), {120, 5220, 4560, 315});
    txtOpmerking->setMaxLength(255);

    auto* frBron = toets.add<QGroupBox>(QStringLiteral("Frame2"), {4920, 240, 4920, 675}, QStringLiteral(" Bron "));
    cmbBronSelectie = ui.in(frBron).add<QComboBox>(QStringLiteral("cmbBronSelectie"), {120, 270, 4680, 315});
    // The list's item data are indexes into Selections, which cmbBronSelectie_Click reads back.
    m_bron = new plat::ItemList(cmbBronSelectie, true);

    auto* frNaam = toets.add<QGroupBox>(QStringLiteral("Frame3"), {4920, 1020, 4920, 675}, QStringLiteral(" Naam "));
    txtToetsNaam = ui.in(frNaam).add<QLineEdit>(QStringLiteral("txtToetsNaam"), {120, 270, 4680, 315});
    txtToetsNaam->setMaxLength(20);

    auto* frVolgorde = toets.add<QGroupBox>(QStringLiteral("Frame4"), {4920, 1800, 4920, 3735},
                                            QStringLiteral(" Volgorde van de vragen "));
    const plat::ControlBuilder volgorde = ui.in(frVolgorde);
    // picVenster is the fixed viewport; picVragen, its child, is the strip holding every row
    // panel, which placeStrip moves up by the scroll value; it stays hidden and one unit high
    // until rowsChanged sizes it.
    picVenster = volgorde.add<QWidget>(QStringLiteral("picVenster"), {120, 300, 3840, kViewHeight * 15});
    picVragen = ui.in(picVenster).add<QWidget>(QStringLiteral("picVragen"), {0, 0, 3840, 15});
    picVragen->hide();
    scrVraag = volgorde.add<QScrollBar>(QStringLiteral("scrVraag"), {3960, 300, 255, kViewHeight * 15});
    // The bar counts from 1 and stays at 1..1 until rowsChanged sets the real range; each arrow
    // click or page click moves exactly one row.
    scrVraag->setRange(1, 1);
    scrVraag->setSingleStep(RowHeight);
    scrVraag->setPageStep(RowHeight);
    scrVraag->hide();
    btUp = volgorde.add<QPushButton>(QStringLiteral("btUp"), {4320, 300, 480, 480});
    btDragUp = volgorde.add<QPushButton>(QStringLiteral("btDragUp"), {4320, 900, 480, 480});
    btDragDown = volgorde.add<QPushButton>(QStringLiteral("btDragDown"), {4320, 2145, 480, 480});
    btDown = volgorde.add<QPushButton>(QStringLiteral("btDown"), {4320, 2745, 480, 480});
    btUp->setIcon(arrowIcon(true, false));
    btDragUp->setIcon(arrowIcon(true, true));
    btDragDown->setIcon(arrowIcon(false, true));
    btDown->setIcon(arrowIcon(false, false));
    // The four row buttons stay disabled until selectRow sets them for a current row.
    for (QPushButton* b : {btUp, btDragUp, btDragDown, btDown}) {
        b->setIconSize(QSize(16, 16));
        b->setEnabled(false);
    }

    QFont bold = font();
    bold.setBold(true);
    // Each view is built once and reused for whatever row bindRows gives it; bindRow moves its
    // panel to that row's place in the strip.
    for (std::size_t k = 0; k < m_views.size(); ++k) {
        RowView& view = m_views[k];
        view.pic = ui.in(picVragen).add<QWidget>(QStringLiteral("picVraag"), {0, 0, 3840, RowHeight * 15});
        view.pic->setAutoFillBackground(true);
        const plat::ControlBuilder row = ui.in(view.pic);
        view.vraagNr = row.add<QLabel>(QStringLiteral("lblVraagNr"), {60, 30, 540, 300});
        view.vraagNr->setFont(bold);
        view.vraagNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        view.nr = row.add<QLabel>(QStringLiteral("lblNr"), {660, 30, 540, 300});
        view.nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette blue = view.nr->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        view.nr->setPalette(blue);
        view.openGesloten = row.add<QLabel>(QStringLiteral("lblOpenGesloten"), {1320, 30, 960, 300});
        view.vast =
            row.add<QCheckBox>(QStringLiteral("chkVast"), {2340, 30, 1440, 300}, QStringLiteral("Vaste positie"));
        view.vast->setAutoFillBackground(true);
        // Presses on the panel and its labels reach eventFilter, which selects the row; the
        // checkbox is left out so that its own click toggles the mark.
        for (QWidget* w : {view.pic, static_cast<QWidget*>(view.vraagNr), static_cast<QWidget*>(view.nr),
                           static_cast<QWidget*>(view.openGesloten)})
            w->installEventFilter(this);
        // The view's row is read at click time, because after scrolling the same view shows a
        // different row.
        connect(view.vast, &QCheckBox::clicked, this,
                [this, k](bool checked) { chkVast_Click(m_views[k].row, checked); });
        view.pic->hide();
    }

    btVoorbeeld = ui.add<QPushButton>(QStringLiteral("btVoorbeeld"), {6240, 5940, 1215, 375},
                                      QStringLiteral("Voorbeeld"), common::kHotTag);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), {7560, 5940, 1215, 375}, QStringLiteral("Bewaren"),
                                    common::kHotTag);
    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {8880, 5940, 1215, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    // Preview and save stay off until rows have been built from a source or a stored design.
    btVoorbeeld->setEnabled(false);
    btBewaren->setEnabled(false);

    // Tab order runs through the text fields, the source and the name, then the checkboxes of the
    // views in build order, then the bar, the row buttons and the command buttons.
    QList<QWidget*> chain = {txtTitel, txtVoorwoord, txtNawoord, txtOpmerking, cmbBronSelectie, txtToetsNaam};
    for (const RowView& view : m_views)
        chain.append(view.vast);
    chain << scrVraag << btUp << btDragUp << btDragDown << btDown << btVoorbeeld << btBewaren << btSluiten;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    connect(m_bron, &plat::ItemList::clicked, this, [this] { cmbBronSelectie_Click(); });
    connect(txtToetsNaam, &QLineEdit::textChanged, this, [this] { txtToetsNaam_Change(); });
    connect(txtTitel, &QLineEdit::textChanged, this, [this] { txtTitel_Change(); });
    connect(scrVraag, &QScrollBar::valueChanged, this, &FrmToetsOntwerp::scrVraag_Change);
    connect(scrVraag, &QScrollBar::sliderMoved, this, &FrmToetsOntwerp::scrVraag_Scroll);
    // Releasing the slider runs the change handler again with the slider up, so the strip snaps to
    // a row boundary.
    connect(scrVraag, &QScrollBar::sliderReleased, this, [this] { scrVraag_Change(scrVraag->value()); });
    connect(btUp, &QPushButton::clicked, this, &FrmToetsOntwerp::btUp_Click);
    connect(btDown, &QPushButton::clicked, this, &FrmToetsOntwerp::btDown_Click);
    connect(btDragUp, &QPushButton::clicked, this, &FrmToetsOntwerp::btDragUp_Click);
    connect(btDragDown, &QPushButton::clicked, this, &FrmToetsOntwerp::btDragDown_Click);
    connect(btVoorbeeld, &QPushButton::clicked, this, &FrmToetsOntwerp::btVoorbeeld_Click);
    connect(btBewaren, &QPushButton::clicked, this, &FrmToetsOntwerp::btBewaren_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmToetsOntwerp::btSluiten_Click);
}

FrmToetsOntwerp::~FrmToetsOntwerp() = default;

// ---- Load, activation, close -----------------------------------------------------------------------------

void FrmToetsOntwerp::onLoad()
{
    common::TranslateForm(this);
    common::AssignAccessKeys(this, common::kHotTag);
    // The inner size is fixed in twips, matching the frame and button rectangles built in the
    // constructor.
    common::setFixedInnerSizeTwips(this, 10200, 6480);
    common::PlaceRandomly(this);
    m_firstActivation = true;
    // Only the four text boxes take the screen font; the labels and lists keep the form's font.
    for (QWidget* box : {static_cast<QWidget*>(txtTitel), static_cast<QWidget*>(txtVoorwoord),
                         static_cast<QWidget*>(txtNawoord), static_cast<QWidget*>(txtOpmerking)})
        common::ApplyScreenFont(box);
}

void FrmToetsOntwerp::onActivate()
{
    // The refill chooses the previous source again; that choice must not rebuild the rows.
    const bool suppressed = m_suppress;
    // The old flag is restored rather than cleared, so an activation during a rebuild that already
    // raised m_suppress leaves it raised.
    m_suppress = true;
    FillSelectionList(*m_bron);
    m_suppress = suppressed;
    if (m_firstActivation) {
        cmbBronSelectie->setFocus();
        m_firstActivation = false;
    }
}

void FrmToetsOntwerp::onUnload(bool& cancel)
{
    // The close helper gets m_busy to decide on cancel; the long runs poll m_close.asked() and
    // finish with closeIfAsked.
    m_close.onUnload(m_busy, cancel);
}

bool FrmToetsOntwerp::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press on a view bound to a row (row above 0) is taken and consumed; every other
    // event, and presses on unbound views, go on to the form.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const RowView& view : m_views) {
            if (view.row > 0 && (watched == view.pic || watched == view.vraagNr || watched == view.nr ||
                                 watched == view.openGesloten)) {
                picVraag_Click(view.row);
                return true;
            }
        }
    }
    return plat::Form::eventFilter(watched, event);
}

// ---- Rows --------------------------------------------------------------------------------------------------

void FrmToetsOntwerp::buildRows(const QList<TestDefQuestion>& questions, const QString& progressTitle,
                                const QString& progressMessage)
{
    // Rows are gathered in a local list and replace m_rows only after the progress window and busy
    // cursor have ended with the inner block.
    QList<Row> rows;
    {
        common::ProgressRun run(this, progressTitle, progressMessage);
        plat::BusyCursor hourglass;
        QList<qint32> ids;
        ids.reserve(questions.size());
        for (const TestDefQuestion& q : questions)
            ids.append(q.QuestionID);
        // All questions are read in a single call; each row then looks its own question up by id.
        const PageQuestions read = readPageQuestions(ids, false);
        const int n = int(questions.size());
        rows.reserve(n);
        for (int i = 1; i <= n; ++i) {
            // A cancelled progress or a close request ends the loop early, and the rows made so
            // far still replace m_rows.
            if (!run.step(i, n) || m_close.asked())
                break; // the window is to close: what is built no longer matters
            Row row;
            row.question = read.question(ids[i - 1]);
            row.question.QuestionID = ids[i - 1]; // the row keeps the question it was given
            // The 1-based position in the source, with a trailing space for the right-aligned
            // label; it travels with the question when rows are exchanged, so the column shows
            // where each question came from.
            row.sourceNumber = QString::number(i) + QLatin1Char(' ');
            row.fixed = questions[i - 1].FixedPosition;
            row.toolTip = rowTip(row.question);
            rows.append(std::move(row));
        }
    }
    m_rows = std::move(rows);
    // No row is selected after a rebuild; the callers select row 1 once the busy block is over.
    m_current = 0;
    rowsChanged();
}

void FrmToetsOntwerp::rowsChanged()
{
    const int n = rowCount();
    // With RowHeight 24 and eight rows in view, as the comments here have it, 20 rows give (20 -
    // 8) * 24 + 1 = 289, a value that puts row 13 at the top and shows rows 13 to 20.
    const int maximum = (n - RowsInView) * RowHeight + 1;
    // Fewer than eight rows leave nothing to scroll; the bar keeps its minimum.
    scrVraag->setRange(1, std::max(1, maximum));
    scrVraag->setVisible(maximum > RowsInView);
    // The strip is one pixel taller than its rows, matching the +1 in the bar's values.
    picVragen->resize(picVragen->width(), n * RowHeight + 1);
    picVragen->show();
    // The strip is placed with the bar's present value, as the new range may have changed it.
    placeStrip(scrVraag->value());
    // With rows present the buttons keep their state until the caller selects a row.
    if (n == 0) {
        for (QPushButton* b : {btUp, btDragUp, btDragDown, btDown})
            b->setEnabled(false);
    }
}

void FrmToetsOntwerp::placeStrip(int value)
{
    // bindRows reads this position back from picVragen->y() to find the rows in view.
    picVragen->move(0, -value);
    bindRows();
}

void FrmToetsOntwerp::bindRows()
{
    // The rows whose 24 pixels meet the box: the strip stands at -value, the box is 195 pixels high.
    const int top = -picVragen->y();
    // For value 25 with RowHeight 24: first = 25 / 24 + 1 = 2 and last = (25 + 194) / 24 + 1 = 10,
    // as strip pixels 25 to 219 are in view, and row 10 covers 216 to 239.
    const int first = std::max(1, top / RowHeight + 1);
    const int last = std::min(rowCount(), (top + kViewHeight - 1) / RowHeight + 1);
    int row = first;
    // Views get the rows from first to last in order; any views left over get 0 and are hidden.
    for (RowView& view : m_views)
        bindRow(view, row <= last ? row++ : 0);
}

void FrmToetsOntwerp::bindRow(RowView& view, int row)
{
    view.row = row;
    // An unbound view gets its plain names back, so only views showing a row carry an indexed name
    // such as picVraag(3), and no two widgets ever share one.
    if (row == 0) {
        view.pic->hide();
        view.pic->setObjectName(QStringLiteral("picVraag"));
        view.vraagNr->setObjectName(QStringLiteral("lblVraagNr"));
        view.nr->setObjectName(QStringLiteral("lblNr"));
        view.openGesloten->setObjectName(QStringLiteral("lblOpenGesloten"));
        view.vast->setObjectName(QStringLiteral("chkVast"));
        return;
    }
    const Row& r = m_rows[row - 1];
    const QString index = QLatin1Char('(') + QString::number(row) + QLatin1Char(')');
    view.pic->setObjectName(QStringLiteral("picVraag") + index);
    view.vraagNr->setObjectName(QStringLiteral("lblVraagNr") + index);
    view.nr->setObjectName(QStringLiteral("lblNr") + index);
    view.openGesloten->setObjectName(QStringLiteral("lblOpenGesloten") + index);
    view.vast->setObjectName(QStringLiteral("chkVast") + index);
    // The panel goes to its row's offset inside the strip; the strip's own position does the
    // scrolling.
    view.pic->move(0, (row - 1) * RowHeight);
    view.vraagNr->setText(QString::number(row) + QLatin1Char(' '));
    view.nr->setText(r.sourceNumber);
    view.openGesloten->setText(r.question.Open ? QStringLiteral("Open") : QStringLiteral("Gesloten"));
    view.vast->setChecked(r.fixed);
    for (QWidget* w : {view.pic, static_cast<QWidget*>(view.vraagNr), static_cast<QWidget*>(view.nr),
                       static_cast<QWidget*>(view.openGesloten), static_cast<QWidget*>(view.vast)})
        w->setToolTip(r.toolTip);
    // The colour follows m_current, so the bindRows in selectRow moves the highlight to the new
    // row.
    const QColor colour = row == m_current ? kCurrentRowColour : palette().color(QPalette::Button);
    setRowColour(view.pic, colour);
    setRowColour(view.vast, colour);
    view.pic->show();
}

void FrmToetsOntwerp::selectRow(int row)
{
    // A row outside 1 to rowCount leaves the selection and the buttons as they are.
    if (row < 1 || row > rowCount())
        return;
    m_current = row;
    bindRows();
    const int n = rowCount();
    btUp->setEnabled(m_current > 1);
    btDown->setEnabled(m_current < n);
    const bool fixed = m_rows[m_current - 1].fixed;
    // A question can be moved only while it is marked fixed.
    btDragUp->setEnabled(fixed && btUp->isEnabled());
    btDragDown->setEnabled(fixed && btDown->isEnabled());
}

void FrmToetsOntwerp::keepCurrentRowInView()
{
    const int r = m_current;
    // Keeps the value between (r - RowsInView) * RowHeight + 1 and (r - 1) * RowHeight + 1; with
    // RowHeight 24, eight rows in view and r = 10 that is 49 to 217, so a value of 1 becomes 49
    // and shows rows 3 to 10. Setting it runs scrVraag_Change, which places the strip.
    scrVraag->setValue(common::Clamp(scrVraag->value(), (r - RowsInView) * RowHeight + 1, (r - 1) * RowHeight + 1));
}

// Both arguments are 1-based row numbers, and callers check that both are in range.
void FrmToetsOntwerp::exchangeRows(int a, int b)
{
    // The question, its source number, its mark and its tooltip travel; the positions stay.
    std::swap(m_rows[a - 1], m_rows[b - 1]);
}

void FrmToetsOntwerp::picVraag_Click(int row)
{
    // Presses are ignored while rows are built or exchanged.
    if (m_busy || m_suppress)
        return;
    selectRow(row);
}

void FrmToetsOntwerp::chkVast_Click(int row, bool checked)
{
    // The row comes from the view at click time; an unbound view (row 0) does nothing.
    if (row < 1 || row > rowCount())
        return;
    if (m_busy || m_suppress) {
        bindRows(); // the rows are being rebuilt: the box shows the row's mark again
        return;
    }
    // Storing the mark before selecting the row sets the move buttons from the new mark, so
    // checking Vaste positie on a row enables moving it at once.
    m_rows[row - 1].fixed = checked;
    selectRow(row);
}

// ---- Scrolling ---------------------------------------------------------------------------------------------

void FrmToetsOntwerp::scrVraag_Change(int value)
{
    // While the slider is held the strip follows it pixel by pixel; snapping waits for the
    // release, which calls here again.
    if (scrVraag->isSliderDown()) {
        scrVraag_Scroll(value);
        return;
    }
    // Snapped to the nearest row boundary.
    const int snapped = ((value + RowHeight / 2) / RowHeight) * RowHeight + 1;
    // With RowHeight 24: 30 gives (30 + 12) / 24 * 24 + 1 = 25, and 25 gives 25 again, so the
    // second pass places the strip; a snap outside the range is dropped and the value is used as
    // it is.
    if (snapped != value && snapped >= scrVraag->minimum() && snapped <= scrVraag->maximum()) {
        scrVraag->setValue(snapped); // comes back here with the snapped value
        return;
    }
    placeStrip(value);
}

void FrmToetsOntwerp::scrVraag_Scroll(int value)
{
    placeStrip(value);
}

// ---- Buttons -----------------------------------------------------------------------------------------------

void FrmToetsOntwerp::btUp_Click()
{
    // A current row of 0 (none selected) also fails this test, so nothing happens.
    if (m_busy || m_current <= 1)
        return;
    selectRow(m_current - 1);
    keepCurrentRowInView();
}

void FrmToetsOntwerp::btDown_Click()
{
    if (m_busy || m_current < 1 || m_current >= rowCount())
        return;
    selectRow(m_current + 1);
    keepCurrentRowInView();
}

void FrmToetsOntwerp::btDragUp_Click()
{
    // Only a fixed question moves; its neighbour, fixed or not, takes its old place.
    if (m_busy || m_current <= 1 || !m_rows[m_current - 1].fixed)
        return;
    // m_suppress is raised across the swap and the reselection, so picVraag_Click and
    // chkVast_Click turn away any clicks that arrive meanwhile.
    m_suppress = true;
    exchangeRows(m_current, m_current - 1);
    // The selection follows the moved question to its new row, and the view is then scrolled to
    // keep it shown.
    selectRow(m_current - 1);
    m_suppress = false;
    keepCurrentRowInView();
}

void FrmToetsOntwerp::btDragDown_Click()
{
    // The mirror of btDragUp_Click: the current question must be fixed and must have a row below
    // it.
    if (m_busy || m_current < 1 || m_current >= rowCount() || !m_rows[m_current - 1].fixed)
        return;
    m_suppress = true;
    exchangeRows(m_current, m_current + 1);
    selectRow(m_current + 1);
    m_suppress = false;
    keepCurrentRowInView();
}

void FrmToetsOntwerp::updateSaveButton()
{
    // Whether the rows came from a selection or from the stored design: a name, a title and a question.
    btBewaren->setEnabled(!m_busy && !txtToetsNaam->text().isEmpty() && !txtTitel->text().isEmpty() &&
                          !m_rows.isEmpty());
}

void FrmToetsOntwerp::txtToetsNaam_Change()
{
    updateSaveButton();
}

void FrmToetsOntwerp::txtTitel_Change()
{
    updateSaveButton();
}

void FrmToetsOntwerp::cmbBronSelectie_Click()
{
    // The refill in onActivate rechooses the source with m_suppress raised, which lands here and
    // returns without rebuilding.
    if (m_suppress || m_busy)
        return;
    const int chosen = m_bron->currentRow();
    if (chosen < 0)
        return;
    // The item's data is an index into Selections; any index outside it is ignored.
    const qint64 index = m_bron->itemData(chosen);
    if (index < 0 || index >= Selections.size())
        return;
    const Selection& source = Selections[index];
    // At most Count ids are used, and never more than the list holds; an empty source leaves the
    // rows as they were.
    const int n = int(std::min<qsizetype>(source.Count, source.QuestionIDs.size()));
    if (n <= 0)
        return;
    QList<TestDefQuestion> questions;
    questions.reserve(n);
    for (int i = 0; i < n; ++i)
        questions.append({source.QuestionIDs[i], false}); // every mark cleared
    {
        // m_busy is held for the block so other handlers return early; Close is disabled too, and
        // the bar goes back to the top so the new strip starts at row 1.
        BusyGuard busy(m_busy);
        btVoorbeeld->setEnabled(false);
        btBewaren->setEnabled(false);
        btSluiten->setEnabled(false);
        scrVraag->setValue(1);
        buildRows(questions, caption(), kReading);
    }
    // A close asked during the build is carried out now, and the form is left as it is.
    if (m_close.closeIfAsked(this))
        return;
    btVoorbeeld->setEnabled(true);
    btSluiten->setEnabled(true);
    updateSaveButton();
    // Row 1 becomes current, and the move buttons are set from its mark, which a source always
    // leaves cleared.
    selectRow(1);
}

void FrmToetsOntwerp::BewerkToetsDef(qint32 TestID)
{
    if (m_busy)
        return;
    {
        BusyGuard busy(m_busy);
        // The field updates still call updateSaveButton, which keeps Save off while m_busy is set;
        // m_suppress makes the source list's handler ignore any choice made meanwhile.
        m_suppress = true;
        plat::BusyCursor hourglass;
        m_design = GetTestDef(TestID);
        setCaption(QStringLiteral("Bewerk Toets - Inhoud ") + m_design.TestName);
        plat::setWidgetText(txtToetsNaam, m_design.TestName);
        plat::setWidgetText(txtTitel, m_design.Title);
        plat::setWidgetText(txtVoorwoord, m_design.Header);
        plat::setWidgetText(txtNawoord, m_design.Footer);
        plat::setWidgetText(txtOpmerking, m_design.Remark);
        scrVraag->setValue(1);
        buildRows(m_design.Questions, QStringLiteral("Bewerk Toets"), QStringLiteral("Inlezen van gegevens"));
        m_suppress = false;
    }
    if (m_close.closeIfAsked(this))
        return;
    // Row 1 is selected as a click would select it, the move buttons set for it.
    selectRow(1);
    // In edit mode btBewaren_Click asks mayChangeDesign first and has SaveTestDef update the
    // design instead of adding one.
    txtToetsNaam->setReadOnly(true); // the name of a stored design does not change
    m_editMode = true;
    btVoorbeeld->setEnabled(true);
    btSluiten->setEnabled(true);
    updateSaveButton();
}

void FrmToetsOntwerp::btVoorbeeld_Click()
{
    if (m_busy)
        return;
    // The page is closed before the progress window ends, and is shown only when every question
    // was written and no close was asked.
    QString path;
    int result = 0;
    bool complete = true;
    {
        BusyGuard busy(m_busy);
        common::ProgressRun run(this, caption() + QStringLiteral(" - Voorbeeld"), kReading);
        common::html::Page page(zvPageSettings());
        path = page.open();
        // The step callback returns false on a cancelled progress or a close request, which stops
        // the writing and leaves complete false.
        complete = writeDesignPreview(page, shownDesign(), caption() + QStringLiteral(" - Voorbeeld Toets"),
                                      [&](int done, int total) { return run.step(done, total) && !m_close.asked(); });
        result = page.close();
    }
    if (m_close.closeIfAsked(this) || !complete)
        return;
    showWrittenPage(path, result);
}

TestDef FrmToetsOntwerp::shownDesign() const
{
    // Starting from m_design keeps its other fields, such as TestID for a stored design; the texts
    // and the question list come from the window.
    TestDef design = m_design;
    design.TestName = plat::widgetText(txtToetsNaam);
    design.Title = plat::widgetText(txtTitel);
    design.Header = plat::widgetText(txtVoorwoord);
    design.Footer = plat::widgetText(txtNawoord);
    design.Remark = plat::widgetText(txtOpmerking);
    design.Questions.clear();
    // Questions are stored in the order shown, each with its fixed mark.
    for (const Row& row : std::as_const(m_rows))
        design.Questions.append({row.question.QuestionID, row.fixed});
    return design;
}

void FrmToetsOntwerp::btBewaren_Click()
{
    // The enabled check makes a direct call meet the same conditions as the button: not busy, with
    // a name, a title and rows.
    if (m_busy || !btBewaren->isEnabled())
        return;
    // A new design skips this check; a stored one is saved only when mayChangeDesign agrees.
    if (m_editMode && !mayChangeDesign(m_design.TestID, QStringLiteral("Het toetsontwerp kon niet worden bewaard")))
        return;
    int result = 0;
    {
        plat::BusyCursor hourglass;
        TestDef design = shownDesign();
        // The second argument is true for a new design; 0 means success, and only then does
        // m_design take the design as SaveTestDef left it.
        result = SaveTestDef(design, !m_editMode);
        if (result == 0)
            m_design = design;
    }
    if (result) {
        common::reportFailure(QStringLiteral("Het toetsontwerp kon niet worden bewaard"), result);
        return;
    }
    // On success the overview window is shown and this one unloads; on failure the window stays
    // open with the user's edits.
    plat::showWindow(QString::fromLatin1(FrmToetsOverzicht::Name));
    unload();
}

void FrmToetsOntwerp::btSluiten_Click()
{
    // Unloading goes through onUnload, where m_close handles a close that comes while the window
    // is busy.
    unload();
}

void FrmToetsOntwerp::BewaarAlsTekst()
{
    // These four handlers only sound the system beep.
    QApplication::beep();
}
void FrmToetsOntwerp::BewaarInDatabank()
{
    QApplication::beep();
}
void FrmToetsOntwerp::PrintToets()
{
    QApplication::beep();
}
void FrmToetsOntwerp::PrintAntwoordBlad()
{
    QApplication::beep();
}

// ---- For tests ---------------------------------------------------------------------------------------------

FrmToetsOntwerp::RowControls FrmToetsOntwerp::rowControls(int row) const
{
    // Only a row bound to a view has controls; a row scrolled out of the box, or row 0, gets an
    // empty set.
    for (const RowView& view : m_views)
        if (row > 0 && view.row == row)
            return {view.pic, view.vraagNr, view.nr, view.openGesloten, view.vast};
    return {};
}

qint32 FrmToetsOntwerp::rowQuestionID(int row) const
{
    // A row outside 1 to rowCount gives 0 rather than an id.
    return row >= 1 && row <= rowCount() ? m_rows[row - 1].question.QuestionID : 0;
}

bool FrmToetsOntwerp::rowFixed(int row) const
{
    return row >= 1 && row <= rowCount() && m_rows[row - 1].fixed;
}

QString FrmToetsOntwerp::rowToolTip(int row) const
{
    return row >= 1 && row <= rowCount() ? m_rows[row - 1].toolTip : QString();
}

} // namespace zv
