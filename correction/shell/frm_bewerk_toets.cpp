/*
 * Defines a test: its name, its number of questions, per question whether it is open or closed
 * with its answer letters and its norms, and the bonus, while showing each question's maximum and
 * the total. Changing the count list starts a short single-shot timer, and only its timeout adds
 * or deletes rows, so the rows and the list can briefly disagree until flushRebuild runs. Every
 * row box carries its row index, and the window's event filter uses it to scroll, to normalise a
 * box on leaving and to move between boxes with the arrow keys. Opening a stored test fills the
 * rows from the store, locking the answers and the count when the test is imported or already
 * administered. Saving refuses a nameless test or a closed question without letters, asks about
 * zero norms, then hands every row to saveAnswerKey.
 */
#include "correction/shell/frm_bewerk_toets.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/reports/definition_page.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/administration_store.h"
#include "correction/store/test_key_store.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace mr {

namespace {

// The heading above the rows; BewerkToets adds a note for an imported or administered test.
const QString kHeading = QStringLiteral("Vragen en antwoorden");
const QString kNieuweToets = QStringLiteral("Nieuwe toets");

// A row's panel is 25 pixels high inside; the rows stand 1 pixel apart, the first 1 pixel from the top.
constexpr int kRowHeight = 25;
// One scroll step moves the question panel by one row plus its gap.
constexpr int kRowStep = kRowHeight + 1;

// A row's chosen option is coloured with kChosen and the other with kOther; WerkVraagBij swaps
// them on every update.
const QColor kChosen(0, 0, 255);
const QColor kOther(128, 128, 128);

// A typed norm or bonus as the whole number it stands for, held within what three characters can show.
int wholeValue(const QString& text)
{
    // Rounds half to even, then clamps. For example, "2.5" gives 2, "3.5" gives 4, "1500" gives
    // 999 and "-150" gives -99.
    return int(std::clamp(plat::roundHalfEven(plat::Val(text)), -99.0, 999.0));
}

bool shown(const QWidget* widget)
{
    // Only a box's own hidden flag counts, so a box in a row scrolled out of the viewport still
    // counts as shown.
    return widget && !widget->isHidden();
}

} // namespace

// The print button stays hidden until an imported test is opened, and the scroll bar stays
// disabled with maximum 0 until there are more rows than fit.
FrmBewerkToets::FrmBewerkToets() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(kNieuweToets);
    const plat::ControlBuilder ui(this);

    ui.add<QLabel>(QStringLiteral("lblNaam"), {120, 150, 1200, 255}, QStringLiteral("Naam toets"));
    txtNaam = ui.add<QLineEdit>(QStringLiteral("txtNaam"), {1440, 120, 4500, 315});
    txtNaam->setMaxLength(NameLength);

    lblVragen = ui.add<QLabel>(QStringLiteral("lblVragen"), {120, 600, 6480, 255}, kHeading);
    btPrintDef = ui.add<QPushButton>(QStringLiteral("btPrintDef"), {6720, 540, 1575, 375},
                                     QStringLiteral("Print definitie"), common::kHotTag);
    btPrintDef->hide();

    picHeader = ui.add<QWidget>(QStringLiteral("picHeader"), {120, 990, 8175, 270});
    const plat::ControlBuilder header = ui.in(picHeader);
    header.add<QLabel>(QStringLiteral("lblKopVraag"), {60, 0, 600, 255}, QStringLiteral("Vraag"));
    header.add<QLabel>(QStringLiteral("lblKopVraagtype"), {720, 0, 2000, 255}, QStringLiteral("Vraagtype"));
    header.add<QLabel>(QStringLiteral("lblKopAntwoord"), {2850, 0, 1800, 255}, QStringLiteral("Antwoord(en)"));
    common::setTextColour(
        header.add<QLabel>(QStringLiteral("lblKopNormGoed"), {4830, 0, 720, 255}, QStringLiteral("Norm +")),
        QColor(0, 192, 0));
    common::setTextColour(
        header.add<QLabel>(QStringLiteral("lblKopNormFout"), {5730, 0, 720, 255}, QStringLiteral("Norm --")),
        QColor(255, 0, 0));
    header.add<QLabel>(QStringLiteral("lblKopMaxScore"), {6630, 0, 1200, 255}, QStringLiteral("Max. score"));

    auto* frame = ui.add<QFrame>(QStringLiteral("picFrame"), {120, 1290, 8175, 3120});
    frame->setFrameShape(QFrame::NoFrame);
    picFrame = frame;
    picVragen = ui.in(picFrame).add<QWidget>(QStringLiteral("picVragen"), {0, -15, 8175, 15});
    scrFrame = ui.add<QScrollBar>(QStringLiteral("scrFrame"), {8295, 1290, 255, 3120});
    scrFrame->setOrientation(Qt::Vertical);
    scrFrame->setMinimum(0);
    scrFrame->setMaximum(0);
    scrFrame->setPageStep(4);
    scrFrame->setEnabled(false);

    ui.add<QLabel>(QStringLiteral("lblAantalVragen"), {120, 4590, 1320, 255}, QStringLiteral("Aantal vragen"));
    cmbAantalVragen = ui.add<QComboBox>(QStringLiteral("cmbAantalVragen"), {1500, 4545, 900, 330});
    ui.add<QLabel>(QStringLiteral("lblBonus"), {2640, 4590, 1080, 255}, QStringLiteral("Bonus score"));
    txtBonus = ui.add<QLineEdit>(QStringLiteral("txtBonus"), {3780, 4560, 540, 315}, QStringLiteral("0"));
    txtBonus->setMaxLength(3);
    txtBonus->setAlignment(Qt::AlignRight);
    ui.add<QLabel>(QStringLiteral("lblMaxTotaal"), {4620, 4590, 1560, 255}, QStringLiteral("Max. totaal score"));
    lblTotaalScore = ui.add<QLabel>(QStringLiteral("lblTotaalScore"), {6240, 4590, 735, 255}, QStringLiteral("0"));
    setBold(lblTotaalScore);

    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {5520, 5070, 1335, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    setCancelButton(btAnnuleren);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), {6960, 5070, 1335, 375}, QStringLiteral("Bewaren"),
                                    common::kHotTag);

    // The single-shot timer defers the row rebuild after the count list changes; restarting it
    // within 10 ms moves the rebuild later.
    tmrUnload = new QTimer(this);
    tmrUnload->setObjectName(QStringLiteral("tmrUnload"));
    tmrUnload->setSingleShot(true);
    tmrUnload->setInterval(10);

    common::selectAllOnFocus(txtNaam);
    common::selectAllOnFocus(txtBonus);
    // Only the bonus box, outside the rows, is filtered here; row boxes get the filter in addRow.
    txtBonus->installEventFilter(this);

    connect(txtNaam, &QLineEdit::textChanged, this, &FrmBewerkToets::txtNaam_Change);
    connect(cmbAantalVragen, &QComboBox::currentIndexChanged, this, &FrmBewerkToets::cmbAantalVragen_Click);
    connect(tmrUnload, &QTimer::timeout, this, &FrmBewerkToets::tmrUnload_Timer);
    connect(scrFrame, &QScrollBar::valueChanged, this, &FrmBewerkToets::scrFrame_Change);
    connect(btBewaren, &QPushButton::clicked, this, &FrmBewerkToets::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmBewerkToets::btAnnuleren_Click);
    connect(btPrintDef, &QPushButton::clicked, this, &FrmBewerkToets::btPrintDef_Click);
}

FrmBewerkToets::~FrmBewerkToets() = default;

void FrmBewerkToets::onLoad()
{
    for (int n = 1; n <= MaxQuestions; ++n)
        cmbAantalVragen->addItem(QString::number(n));
    // Index 0 stands for one question; onActivate raises a new test's count later.
    cmbAantalVragen->setCurrentIndex(0);
    AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 8670, 5565);
    common::PlaceRandomly(this);
    m_baseCaption = caption();
    m_firstActivation = true;
}

void FrmBewerkToets::onActivate()
{
    // Only the first activation sets the count and the focus; later activations keep what the user
    // did.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // A new test starts with 8 questions; a stored test keeps its own number.
    if (!m_opened)
        cmbAantalVragen->setCurrentIndex(VisibleRows - 1);
    txtNaam->setFocus();
}

QWidget* FrmBewerkToets::rowPanel(int k) const
{
    return k >= 0 && k < rowCount() ? m_rows[std::size_t(k)].picVraag : nullptr;
}

int FrmBewerkToets::rowOf(const QObject* box) const
{
    // addRow tags each row box with its index; a box without the tag, or with an index beyond the
    // current rows, gives -1.
    const QVariant row = box ? box->property("row") : QVariant();
    if (!row.isValid())
        return -1;
    const int k = row.toInt();
    return k >= 0 && k < rowCount() ? k : -1;
}

// ---- Rows --------------------------------------------------------------------------------------------------

void FrmBewerkToets::addRow(int k)
{
    // Each panel stands 390 units below the previous one inside picVragen. It gets a white
    // background and only click focus, so clicking it takes the focus away from a row box.
    Row row;
    row.picVraag =
        plat::addControl<QWidget>(picVragen, QStringLiteral("picVraag_%1").arg(k), {0, 15 + 390 * k, 8175, 375});
    row.picVraag->setAutoFillBackground(true);
    QPalette white = row.picVraag->palette();
    white.setColor(QPalette::Window, Qt::white);
    row.picVraag->setPalette(white);
    row.picVraag->setFocusPolicy(Qt::ClickFocus);
    const plat::ControlBuilder in(row.picVraag);
    const QString index = QString::number(k);
    row.lblVraagNr = in.add<QLabel>(QStringLiteral("lblVraagNr_") + index, {60, 60, 480, 255}, QString::number(k + 1));
    row.lblVraagNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(row.lblVraagNr);
    row.optOpen = in.add<QRadioButton>(QStringLiteral("optOpen_") + index, {720, 30, 840, 315}, QStringLiteral("Open"));
    row.optGesloten =
        in.add<QRadioButton>(QStringLiteral("optGesloten_") + index, {1560, 30, 1200, 315}, QStringLiteral("Gesloten"));
    // A new row is a closed question with both norms 0; WerkVraagBij decides later whether the
    // norm-- box is shown.
    row.optGesloten->setChecked(true);
    row.txtAntwoord = in.add<QLineEdit>(QStringLiteral("txtAntwoord_") + index, {2850, 30, 1800, 315});
    row.txtAntwoord->setMaxLength(20);
    row.txtNormGoed =
        in.add<QLineEdit>(QStringLiteral("txtNormGoed_") + index, {4830, 30, 720, 315}, QStringLiteral("0"));
    row.txtNormFout =
        in.add<QLineEdit>(QStringLiteral("txtNormFout_") + index, {5730, 30, 720, 315}, QStringLiteral("0"));
    for (QLineEdit* norm : {row.txtNormGoed, row.txtNormFout}) {
        norm->setMaxLength(3);
        norm->setAlignment(Qt::AlignRight);
    }
    row.txtNormFout->hide();
    row.lblMaxScore = in.add<QLabel>(QStringLiteral("lblMaxScore_") + index, {6630, 60, 900, 255}, QStringLiteral("0"));
    row.lblMaxScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(row.lblMaxScore);
    setInputColour(row.optGesloten, kChosen);
    setInputColour(row.optOpen, kOther);

    for (QLineEdit* box : {row.txtAntwoord, row.txtNormGoed, row.txtNormFout}) {
        // The row index lets rowOf, moveFocus and the leave handlers find the row of a box. The
        // lambdas below capture k by value for the same reason.
        box->setProperty("row", k);
        box->installEventFilter(this);
        common::selectAllOnFocus(box);
    }
    connect(row.optOpen, &QRadioButton::clicked, this, [this, k] { optOpen_Click(k); });
    connect(row.optGesloten, &QRadioButton::clicked, this, [this, k] { optGesloten_Click(k); });
    row.picVraag->show();
    m_rows.push_back(row);
}

void FrmBewerkToets::ZetAantalVragen(int n)
{
    n = std::clamp(n, 1, int(MaxQuestions));
    // The focus is moved out of the rows first, so a focused box is not deleted and the FocusOut
    // it gets still normalises its row.
    if (QWidget* focus = QApplication::focusWidget(); focus && picVragen->isAncestorOf(focus))
        cmbAantalVragen->setFocus();
    // Rows are removed only from the end, so rows 0 to n - 1 keep what was typed in them.
    while (rowCount() > n) {
        QWidget* panel = m_rows.back().picVraag;
        m_rows.pop_back();
        delete panel;
    }
    for (int k = rowCount(); k < n; ++k)
        addRow(k);
    picVragen->resize(picVragen->width(), kRowStep * n + 1);
    // With n = VisibleRows + 3 the bar runs 0 to 3; with n at or below VisibleRows it is disabled.
    scrFrame->setMaximum(std::max(0, n - VisibleRows));
    scrFrame->setEnabled(n - VisibleRows > 0);
    // The panel is moved even when the bar's value did not change, because setMaximum only signals
    // a clamped value.
    scrFrame_Change();
    setTabOrderOfRows();
    // The total is recounted because the maxima of removed rows no longer count.
    updateTotal();
    cmbAantalVragen->setFocus();
}

void FrmBewerkToets::setTabOrderOfRows()
{
    // The tab order is rebuilt from the name box through every row's five controls in row order,
    // then the bottom controls; without this, rows added later would come last.
    QWidget* previous = txtNaam;
    for (const Row& row : m_rows) {
        for (QWidget* w : {static_cast<QWidget*>(row.optOpen), static_cast<QWidget*>(row.optGesloten),
                           static_cast<QWidget*>(row.txtAntwoord), static_cast<QWidget*>(row.txtNormGoed),
                           static_cast<QWidget*>(row.txtNormFout)}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }
    for (QWidget* w :
         {static_cast<QWidget*>(cmbAantalVragen), static_cast<QWidget*>(txtBonus), static_cast<QWidget*>(btPrintDef),
          static_cast<QWidget*>(btAnnuleren), static_cast<QWidget*>(btBewaren)}) {
        setTabOrder(previous, w);
        previous = w;
    }
}

void FrmBewerkToets::WerkVraagBij(int k)
{
    if (k < 0 || k >= rowCount())
        return;
    Row& row = m_rows[std::size_t(k)];
    const bool closed = row.optGesloten->isChecked();
    const QString answer = plat::Trim(row.txtAntwoord->text());
    row.txtAntwoord->setVisible(closed);
    // The norm-- box only matters for a closed question with two or more answer letters.
    row.txtNormFout->setVisible(closed && answer.size() > 1);
    if (closed) {
        // For a closed question, the maximum is norm+ times the number of trimmed letters: answer
        // "AC" with norm+ 2 gives 4.
        row.maximum = plat::Val(row.txtNormGoed->text()) * double(answer.size());
        row.lblMaxScore->setText(plat::formatGeneral(row.maximum));
    } else {
        const QString norm = plat::Trim(row.txtNormGoed->text());
        // For an open question, the maximum is norm+ itself, and the label shows the typed text,
        // not a formatted number.
        row.maximum = plat::Val(norm);
        row.lblMaxScore->setText(norm);
    }
    setInputColour(closed ? row.optGesloten : row.optOpen, kChosen);
    setInputColour(closed ? row.optOpen : row.optGesloten, kOther);
    updateTotal();
}

void FrmBewerkToets::updateTotal()
{
    // The bonus plus each row's maximum, rounded half to even after every addition: bonus 5 with
    // maxima 4 and 3 shows 12.
    double total = plat::Val(txtBonus->text());
    for (const Row& row : m_rows)
        total = plat::roundHalfEven(total + row.maximum);
    lblTotaalScore->setText(plat::formatGeneral(total));
}

void FrmBewerkToets::ToonVraag(int k)
{
    // Called when a row box gets the focus, so the row being typed in is scrolled into the
    // viewport.
    scrollRowIntoView(scrFrame, k, VisibleRows);
}

void FrmBewerkToets::scrFrame_Change()
{
    // Value 2 moves the panel to y = -53, two row steps plus the top pixel above the viewport.
    picVragen->move(0, -1 - kRowStep * scrFrame->value());
}

void FrmBewerkToets::cmbAantalVragen_Click()
{
    tmrUnload->start();
}

void FrmBewerkToets::tmrUnload_Timer()
{
    tmrUnload->stop();
    // The count list's index is one less than the number of questions.
    ZetAantalVragen(cmbAantalVragen->currentIndex() + 1);
}

void FrmBewerkToets::flushRebuild()
{
    // Runs a pending rebuild at once, so the rows match the count list before they are filled or
    // read.
    if (tmrUnload->isActive())
        tmrUnload_Timer();
}

// ---- Typing ------------------------------------------------------------------------------------------------

void FrmBewerkToets::txtNaam_Change()
{
    // An empty name shows only the base caption; otherwise " - " and the name are appended.
    const QString name = txtNaam->text();
    setCaption(name.isEmpty() ? m_baseCaption : m_baseCaption + QStringLiteral(" - ") + name);
}

void FrmBewerkToets::txtAntwoord_LostFocus(int k)
{
    leaveRowBox(k, &Row::txtAntwoord, typedAnswerLetters);
}

void FrmBewerkToets::txtNormGoed_LostFocus(int k)
{
    // The norm becomes a whole number within -99 to 999, so "2.6" is left as "3".
    leaveRowBox(k, &Row::txtNormGoed, [](const QString& text) { return QString::number(wholeValue(text)); });
}

void FrmBewerkToets::txtNormFout_LostFocus(int k)
{
    leaveRowBox(k, &Row::txtNormFout, [](const QString& text) { return QString::number(wholeValue(text)); });
}

void FrmBewerkToets::leaveRowBox(int k, QLineEdit* Row::*box, const std::function<QString(const QString&)>& normal)
{
    if (k < 0 || k >= rowCount())
        return;
    QLineEdit* edit = m_rows[std::size_t(k)].*box;
    const QString text = normal(edit->text());
    // The text is only set when normalising changed it, so a box already normal is left untouched.
    if (edit->text() != text)
        edit->setText(text);
    // WerkVraagBij then redoes the row's visibility, maximum and colours, and the total.
    WerkVraagBij(k);
}

void FrmBewerkToets::txtBonus_LostFocus()
{
    // The bonus is stored as a whole number: what the box shows is what is counted and stored.
    txtBonus->setText(QString::number(wholeValue(txtBonus->text())));
    // The total is recounted through the update of row 0.
    WerkVraagBij(0);
}

void FrmBewerkToets::optOpen_Click(int k)
{
    WerkVraagBij(k);
    if (k >= 0 && k < rowCount())
        m_rows[std::size_t(k)].picVraag->setFocus();
}

void FrmBewerkToets::optGesloten_Click(int k)
{
    WerkVraagBij(k);
}

void FrmBewerkToets::leaveBox(QObject* box)
{
    // The bonus box is checked first because it carries no row index.
    if (box == txtBonus) {
        txtBonus_LostFocus();
        return;
    }
    const int k = rowOf(box);
    if (k < 0)
        return;
    const Row& row = m_rows[std::size_t(k)];
    if (box == row.txtAntwoord)
        txtAntwoord_LostFocus(k);
    else if (box == row.txtNormGoed)
        txtNormGoed_LostFocus(k);
    else if (box == row.txtNormFout)
        txtNormFout_LostFocus(k);
}

// The arrow keys between the boxes of the rows; false when the key is left to the box.
bool FrmBewerkToets::moveFocus(QObject* box, int key)
{
    const int k = rowOf(box);
    if (k < 0)
        return false;
    const Row& row = m_rows[std::size_t(k)];
    // The nearest shown box of the same column above (step -1) or below (step 1); none: the focus stays.
    auto nearest = [this, k](QLineEdit* Row::*column, int step) {
        // Rows whose box in this column is hidden are skipped. The key is consumed even when no
        // box is found, so the focus stays.
        for (int i = k + step; i >= 0 && i < rowCount(); i += step)
            if (shown(m_rows[std::size_t(i)].*column)) {
                (m_rows[std::size_t(i)].*column)->setFocus();
                break;
            }
        return true;
    };
    auto go = [](QLineEdit* target) {
        if (!shown(target))
            return false;
        target->setFocus();
        return true;
    };
    if (box == row.txtAntwoord) {
        switch (key) {
        case Qt::Key_Up:
            return nearest(&Row::txtAntwoord, -1);
        case Qt::Key_Down:
            return nearest(&Row::txtAntwoord, 1);
        case Qt::Key_Right:
            // Right only leaves the answer box when the cursor is at its end, so the arrow still
            // moves within the text.
            return row.txtAntwoord->cursorPosition() == row.txtAntwoord->text().size() && go(row.txtNormGoed);
        default:
            return false;
        }
    }
    if (box == row.txtNormGoed) {
        switch (key) {
        case Qt::Key_Left:
            return go(row.txtAntwoord);
        case Qt::Key_Right:
            return go(row.txtNormFout);
        case Qt::Key_Up:
            // On the first or last row the key is consumed and the focus stays; a hidden target
            // leaves the key to the box.
            return k > 0 ? go(m_rows[std::size_t(k - 1)].txtNormGoed) : true;
        case Qt::Key_Down:
            return k + 1 < rowCount() ? go(m_rows[std::size_t(k + 1)].txtNormGoed) : true;
        default:
            return false;
        }
    }
    if (box == row.txtNormFout) {
        switch (key) {
        case Qt::Key_Left:
            return go(row.txtNormGoed);
        case Qt::Key_Up:
            return nearest(&Row::txtNormFout, -1);
        case Qt::Key_Down:
            return nearest(&Row::txtNormFout, 1);
        default:
            return false;
        }
    }
    return false;
}

bool FrmBewerkToets::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // A row box that gets the focus is scrolled into view.
        if (const int k = rowOf(watched); k >= 0)
            ToonVraag(k);
        break;
    case QEvent::FocusOut:
        leaveBox(watched);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only arrows without Shift, Ctrl or Alt move the focus, so Shift+arrow still selects
        // text. The keypad modifier is ignored so keypad arrows count too.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int k = key->key();
        if (plain && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) &&
            moveFocus(watched, k))
            return true;
        break;
    }
    default:
        break;
    }
    return plat::Form::eventFilter(watched, event);
}

// ---- Opening a stored test ---------------------------------------------------------------------------------

void FrmBewerkToets::fillRow(int k)
{
    Row& row = m_rows[std::size_t(k)];
    ToetsVraag vraag;
    bool found = false;
    // Questions are numbered from 1 in the store. A store error or a missing question leaves the
    // row as addRow made it.
    if (reportStoreError(GetToetsVraag(m_toetsID, qint16(k + 1), vraag, found)) || !found)
        return;
    row.txtAntwoord->setText(vraag.Antwoorden);
    row.txtNormGoed->setText(QString::number(vraag.NormPos));
    row.txtNormFout->setText(QString::number(vraag.NormNeg));
    (vraag.VraagOpen ? row.optOpen : row.optGesloten)->setChecked(true);
    if (vraag.questionToolTip)
        row.lblVraagNr->setToolTip(*vraag.questionToolTip);
    if (vraag.answerToolTip)
        row.txtAntwoord->setToolTip(*vraag.answerToolTip);
    // The question and answer texts are not shown in the row; they are kept for the definition
    // page.
    row.questionText = vraag.VraagTekst;
    row.answerText = vraag.AntwoordTekst;
}

void FrmBewerkToets::BewerkToets(qint32 id)
{
    // Set before the first activation, so onActivate keeps the stored question count.
    m_opened = true;
    m_baseCaption = QStringLiteral("Bewerk Toets");
    setCaption(m_baseCaption);
    m_toetsID = id;

    QString name;
    bool imported = false;
    reportStoreError(GetToetsNaam(id, name, imported));
    m_imported = imported;
    // An imported design's name may be longer than the box takes by typing: it is kept whole.
    common::setStoredName(txtNaam, name, NameLength);
    txtNaam_Change();
    btPrintDef->setVisible(m_imported);

    qint16 bonus = 0;
    reportStoreError(GetBonusScore(id, bonus));
    txtBonus->setText(QString::number(bonus));
    qint16 count = 0;
    reportStoreError(CountToetsVragen(id, count));
    bool administered = false;
    reportStoreError(IsToetsAfgenomen(id, administered));
    m_administered = administered;

    // The rows at once; the count list follows without scheduling another rebuild.
    flushRebuild();
    // A stored count of 0 still gives one row.
    const int n = std::clamp(int(count), 1, int(MaxQuestions));
    ZetAantalVragen(n);
    {
        const QSignalBlocker blocker(cmbAantalVragen);
        cmbAantalVragen->setCurrentIndex(n - 1);
    }

    QString heading = kHeading;
    if (m_imported)
        heading += QStringLiteral(" op basis van de ZV toetsdefinitie");
    else if (m_administered)
        heading += QStringLiteral(" (toets is afgenomen)");
    lblVragen->setText(heading);
    for (int k = 0; k < n; ++k) {
        fillRow(k);
        Row& row = m_rows[std::size_t(k)];
        // An imported or administered test keeps its answers read-only, shows only the option that
        // is checked and keeps its count fixed; the norms stay editable.
        const bool locked = m_imported || m_administered;
        row.txtAntwoord->setReadOnly(locked);
        row.optOpen->setVisible(!locked || row.optOpen->isChecked());
        row.optGesloten->setVisible(!locked || row.optGesloten->isChecked());
        WerkVraagBij(k);
    }
    cmbAantalVragen->setEnabled(!m_imported && !m_administered);
}

// ---- Saving ------------------------------------------------------------------------------------------------

void FrmBewerkToets::btBewaren_Click()
{
    // A box that still has the focus counts as left: what it shows is what is checked and stored.
    if (QObject* focus = QApplication::focusWidget(); focus && (rowOf(focus) >= 0 || focus == txtBonus))
        leaveBox(focus);
    // The count list may have changed just before the click, so the rows are rebuilt first to
    // check and store what the list shows.
    flushRebuild();

    QString errors = QStringLiteral("De toets kan niet worden bewaard.") + lineBreak() + lineBreak();
    QString warnings = QStringLiteral("Waarschuwing") + lineBreak() + lineBreak();
    int errorCount = 0;
    int warningCount = 0;
    if (plat::Trim(txtNaam->text()).isEmpty()) {
        errors += QStringLiteral("De toets heeft geen naam.") + lineBreak();
        ++errorCount;
    }
    for (int k = 0; k < rowCount(); ++k) {
        const Row& row = m_rows[std::size_t(k)];
        const QString m = QString::number(k + 1);
        if (shown(row.txtAntwoord) && row.txtAntwoord->text().isEmpty()) {
            errors += QStringLiteral("Vraag ") + m + QStringLiteral(" heeft geen goed antwoord.") + lineBreak();
            ++errorCount;
        }
        // A zero norm+ is only a warning; the user may still save.
        if (plat::Val(row.txtNormGoed->text()) == 0) {
            warnings += QStringLiteral("Vraag ") + m + QStringLiteral(" heeft een 0-score.") + lineBreak();
            ++warningCount;
        }
        // After six errors the list ends with "..." and later rows are not checked, for errors or
        // for warnings.
        if (errorCount > 5) {
            errors += QStringLiteral("...") + lineBreak();
            break;
        }
    }
    warnings += lineBreak() + QStringLiteral("Wilt u deze toets bewaren?");
    if (errorCount > 0) {
        message(errors, plat::Icon::Exclamation);
        return;
    }
    // Errors block saving outright; warnings need a Yes.
    if (warningCount > 0 && message(warnings, plat::Icon::Exclamation, plat::Buttons::YesNo) != plat::Answer::Yes)
        return;

    const QString name = plat::Trim(txtNaam->text());
    int error = 0;
    switch (BewaarToets(error)) {
    case Stored::Saved:
        message(QStringLiteral("Toets '") + name + QStringLiteral("' is bewaard."), plat::Icon::Information);
        unload();
        return;
    case Stored::NameTaken:
        message(QStringLiteral("Fout in bewaren."), plat::Icon::Exclamation);
        message(QStringLiteral("Er is al een toets met deze naam."), plat::Icon::Exclamation);
        txtNaam->setFocus();
        return;
    case Stored::Failed:
        message(QStringLiteral("Fout in bewaren.") + lineBreak() + lineBreak() + plat::err::description(error),
                plat::Icon::Exclamation);
        return;
    }
}

FrmBewerkToets::Stored FrmBewerkToets::BewaarToets(int& error)
{
    QList<ToetsVraag> vragen;
    vragen.reserve(rowCount());
    for (const Row& row : m_rows) {
        ToetsVraag vraag;
        vraag.Antwoorden = row.txtAntwoord->text();
        vraag.VraagOpen = row.optOpen->isChecked();
        // The norms and the bonus are stored as whole numbers within -99 to 999, even when a box
        // still holds other text.
        vraag.NormPos = qint16(wholeValue(row.txtNormGoed->text()));
        vraag.NormNeg = qint16(wholeValue(row.txtNormFout->text()));
        vragen.append(vraag);
    }
    qint32 id = 0;
    // A nonzero result from saveAnswerKey is a store error, kept in error for the message.
    if ((error = saveAnswerKey(m_toetsID, plat::Trim(txtNaam->text()), qint16(wholeValue(txtBonus->text())), m_imported,
                               vragen, id)))
        return Stored::Failed;
    // An id of -1 means the name is already used by another test; the window stays open.
    if (id == -1)
        return Stored::NameTaken;
    // The returned id replaces the one the window holds.
    m_toetsID = id;
    return Stored::Saved;
}

void FrmBewerkToets::btAnnuleren_Click()
{
    unload();
}

void FrmBewerkToets::btPrintDef_Click()
{
    PrintDefinitie();
}

// ---- The definition page -----------------------------------------------------------------------------------

void FrmBewerkToets::PrintDefinitie()
{
    // One entry per row, in row order: the open flag, the stored question text, the answer letters
    // as they stand and the stored answer text.
    reports::TestDefinition definition;
    definition.name = txtNaam->text();
    for (const Row& row : m_rows)
        definition.questions.append(
            {row.optOpen->isChecked(), row.questionText, row.txtAntwoord->text(), row.answerText});
    reports::PrintDefinitie(definition);
}

} // namespace mr
