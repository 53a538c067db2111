/*
 * Enters or changes one administration of a test for a group or one pupil. "Leg Vast" on the
 * Toetsing tab loads the answer key, builds a row per question, takes an empty sheet from the
 * store and opens the Score and Waardering tabs; BewerkScore reaches the same state from a stored
 * administration. Leaving a row box writes the shown pupil's answers into m_sheet and recomputes
 * score and grade. The four Waardering boxes give the grading line that the graph samples through
 * GraphEvents. Bewaren stores administration and sheet together; m_busy keeps the pupil and
 * version handlers from running while a test loads or while either is at work.
 */
#include "correction/shell/frm_bewerk_score.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/reports/print_reports.h"
#include "correction/shell/main_menus.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/administration_store.h"
#include "correction/store/pupil_store.h"
#include "correction/store/test_key_store.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mr {

namespace {

const QString kNieuweScore = QStringLiteral("Nieuwe Score");
const QString kBewerkScore = QStringLiteral("Bewerk score");
const QString kAntwoorden = QStringLiteral("Antwoorden");
const QString kDatumToetsing = QStringLiteral("Datum toetsing");
// A month's row is its number minus one; its data is the number itself.
const QStringList kMonths{QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                          QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                          QStringLiteral("Juli"),    QStringLiteral("Augustus"), QStringLiteral("September"),
                          QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
// The year list runs at least to this year, and always to next year.
constexpr int kLastListedYear = 2020;

// A question row is 23 pixels high inside; the rows stand 1 pixel apart, the first 1 pixel below the strip's top.
constexpr int kRowHeight = 23;
// The distance from one row's top to the next; rows, the strip and the scrolling are reckoned in
// these steps.
constexpr int kRowStep = kRowHeight + 1;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
// Colour of the date label while the chosen day, month and year make no date.
const QColor kInvalidDate(255, 20, 20);
const QColor kLightGrey(192, 192, 192);

QString number(qint64 value)
{
    return QString::number(value);
}

// The keypad modifier is ignored, so Enter on the numeric keypad counts as a plain Enter.
bool plainKey(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The stored properties of the graph in the window's design; the control's defaults for every other one.
qograph::PropertyBag graphDesign()
{
    qograph::PropertyBag bag;
    bag.write(QStringLiteral("HorValueName"), QString());
    bag.write(QStringLiteral("HorGridEnabled"), true);
    bag.write(QStringLiteral("VerValueName"), QStringLiteral("     ^ cijfer      --> score"));
    bag.write(QStringLiteral("VerIntervalHi"), 10.0);
    bag.write(QStringLiteral("VerTickDistance"), 1.0);
    bag.write(QStringLiteral("VerGridEnabled"), true);
    bag.write(QStringLiteral("FuncEvalDensity"), 0.2);
    bag.write(QStringLiteral("BackColor"), 0xE0E0E0);
    bag.write(QStringLiteral("TickColor"), 0xC00000);
    bag.write(QStringLiteral("GridColor"), 0x00C0C0);
    bag.write(QStringLiteral("AxisColor"), 0xC00000);
    bag.write(QStringLiteral("GridLineStyle"), 2);
    bag.write(QStringLiteral("Interactive"), false);
    bag.write(QStringLiteral("WantDrawnEvent"), false);
    bag.write(QStringLiteral("VerAsympEnabled"), false);
    return bag;
}

// The window sees every key before its controls do: PgUp and PgDn walk the pupils wherever the focus is.
class KeyPreview : public QObject {
public:
    // Installed on the whole application, so it sees key presses before the focused control does;
    // as a child of the window it is destroyed with it, and Qt drops a destroyed object from the
    // filter list.
    KeyPreview(QWidget* window, std::function<bool(QObject*, QKeyEvent*)> handler)
        : QObject(window),
          m_window(window),
          m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key travels from the focus widget up to its parents; the window looks at it once, where it starts.
        QWidget* focus = QApplication::focusWidget();
        // Keys meant for other windows, and any key while this window is disabled, pass untouched;
        // a true from the handler eats the key.
        if (watched != focus || !m_window->isAncestorOf(focus) || !m_window->isEnabled())
            return false;
        return m_handler(watched, static_cast<QKeyEvent*>(event));
    }

private:
    QWidget* m_window;
    std::function<bool(QObject*, QKeyEvent*)> m_handler;
};

} // namespace

// Builds the three tabs; Score and Waardering stay disabled until the choice is fixed. Each tab
// caption also goes to a hidden label, so that onLoad can give the tabs access letters along with
// the buttons.
FrmBewerkScore::FrmBewerkScore() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(kNieuweScore);
    const plat::ControlBuilder ui(this);

    tabScore = ui.add<QTabWidget>(QStringLiteral("tabScore"), {120, 120, 8760, 5760});
    const QStringList tabs{QStringLiteral("Toetsing"), QStringLiteral("Score"), QStringLiteral("Waardering")};
    const QStringList pages{QStringLiteral("pageToetsing"), QStringLiteral("pageScore"),
                            QStringLiteral("pageWaardering")};
    QList<QWidget*> pageWidgets;
    for (int t = 0; t < tabs.size(); ++t) {
        auto* page = new QWidget;
        page->setObjectName(pages.at(t));
        tabScore->addTab(page, tabs.at(t));
        pageWidgets.append(page);
    }
    buildToetsingTab(pageWidgets.at(0));
    buildScoreTab(pageWidgets.at(1));
    buildWaarderingTab(pageWidgets.at(2));
    tabScore->setTabEnabled(1, false);
    tabScore->setTabEnabled(2, false);

    btAfdrukken = ui.add<QPushButton>(QStringLiteral("btAfdrukken"), {120, 6000, 1695, 375},
                                      QStringLiteral("Afdrukken..."), common::kHotTag);
    // Printing and saving need a fixed choice; legVastSteps enables them.
    btAfdrukken->setEnabled(false);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), {5760, 6000, 1455, 375}, QStringLiteral("Bewaren"),
                                    common::kHotTag);
    btBewaren->setEnabled(false);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {7425, 6000, 1455, 375}, QStringLiteral("Sluiten"),
                                      common::kHotTag);
    setCancelButton(btAnnuleren);
    for (int t = 0; t < tabs.size(); ++t) {
        QLabel* label = ui.add<QLabel>(QStringLiteral("lbltab_%1").arg(t), {0, 0, 15, 15}, tabs.at(t), common::kHotTag);
        label->hide();
        lbltab.append(label);
    }
    connectHandlers();
}

void FrmBewerkScore::connectHandlers()
{
    new KeyPreview(this, [this](QObject* watched, QKeyEvent* key) { return handleKey(watched, key); });
    // toggled fires for the button switched off as well; only the one switched on acts.
    connect(optGroep, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optGroep_Click();
    });
    connect(optIndividueel, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optIndividueel_Click();
    });
    // Any change of group, pupil, test or date checks the choice again.
    for (plat::ItemList* choice : {m_groepen, m_leerlingen, m_toetsen, m_dag, m_maand, m_jaar})
        connect(choice, &plat::ItemList::clicked, this, &FrmBewerkScore::ControleerKeuze);
    connect(btLegVast, &QPushButton::clicked, this, &FrmBewerkScore::btLegVast_Click);
    connect(btOpnieuw, &QPushButton::clicked, this, &FrmBewerkScore::btOpnieuw_Click);
    connect(tabScore, &QTabWidget::currentChanged, this, &FrmBewerkScore::tabScore_Click);
    connect(m_leerlingen2, &plat::ItemList::clicked, this, &FrmBewerkScore::cmbLeerlingen2_Click);
    connect(m_versies, &plat::ItemList::clicked, this, &FrmBewerkScore::cmbVersies_Click);
    connect(scrFrame, &QScrollBar::valueChanged, this, &FrmBewerkScore::scrFrame_Change);
    connect(btAfdrukken, &QPushButton::clicked, this, &FrmBewerkScore::btAfdrukken_Click);
    connect(btBewaren, &QPushButton::clicked, this, &FrmBewerkScore::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmBewerkScore::btAnnuleren_Click);
}

FrmBewerkScore::~FrmBewerkScore()
{
    // The graph no longer reports to m_graphEvents, whose window is going away.
    if (m_graph)
        m_graph->setEventSink(nullptr);
    // The boxes are destroyed after this window's own part: their last focus change is no longer its business.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->removeEventFilter(this);
}

void FrmBewerkScore::buildToetsingTab(QWidget* page)
{
    const plat::ControlBuilder in(page);
    optGroep = in.add<QRadioButton>(QStringLiteral("optGroep"), {240, 300, 2280, 285}, QStringLiteral("Groepsscore"),
                                    common::kHotTag);
    // A group score is the default; cmbGroepen and cmbLeerlingen share one place and the radio
    // buttons show one of them.
    optGroep->setChecked(true);
    optIndividueel = in.add<QRadioButton>(QStringLiteral("optIndividueel"), {240, 660, 2280, 285},
                                          QStringLiteral("Individuele score"), common::kHotTag);
    cmbGroepen = in.add<QComboBox>(QStringLiteral("cmbGroepen"), {2640, 270, 3720, 315});
    cmbLeerlingen = in.add<QComboBox>(QStringLiteral("cmbLeerlingen"), {2640, 270, 3720, 315});
    cmbLeerlingen->hide();
    lblToets = in.add<QLabel>(QStringLiteral("lblToets"), {240, 1230, 2280, 255}, QStringLiteral("Voor toets"));
    cmbToetsen = in.add<QComboBox>(QStringLiteral("cmbToetsen"), {2640, 1200, 3720, 315});
    lblDatum = in.add<QLabel>(QStringLiteral("lblDatum"), {240, 1770, 2280, 255}, kDatumToetsing);
    cmbDag = in.add<QComboBox>(QStringLiteral("cmbDag"), {2640, 1740, 780, 315});
    cmbMaand = in.add<QComboBox>(QStringLiteral("cmbMaand"), {3480, 1740, 1680, 315});
    cmbJaar = in.add<QComboBox>(QStringLiteral("cmbJaar"), {5220, 1740, 1140, 315});
    btOpnieuw = in.add<QPushButton>(QStringLiteral("btOpnieuw"), {6600, 240, 1815, 375}, QStringLiteral("Opnieuw"),
                                    common::kHotTag);
    btOpnieuw->setEnabled(false);
    btLegVast = in.add<QPushButton>(QStringLiteral("btLegVast"), {6600, 720, 1815, 375}, QStringLiteral("Leg Vast"),
                                    common::kHotTag);

    m_groepen = new plat::ItemList(cmbGroepen);
    m_leerlingen = new plat::ItemList(cmbLeerlingen);
    m_toetsen = new plat::ItemList(cmbToetsen);
    m_dag = new plat::ItemList(cmbDag);
    m_maand = new plat::ItemList(cmbMaand);
    m_jaar = new plat::ItemList(cmbJaar);
}

void FrmBewerkScore::buildScoreTab(QWidget* page)
{
    const plat::ControlBuilder in(page);
    in.add<QLabel>(QStringLiteral("lbl_11"), {240, 270, 1080, 255}, QStringLiteral("Leerling"));
    cmbLeerlingen2 = in.add<QComboBox>(QStringLiteral("cmbLeerlingen2"), {1320, 240, 3960, 315});
    common::setTextColour(in.add<QLabel>(QStringLiteral("lbl_0"), {1320, 600, 3960, 255},
                                         QStringLiteral("vorige/volgende leerling: PgUp/PgDn")),
                          kBlue);

    frameAntwoorden = in.add<QGroupBox>(QStringLiteral("frameAntwoorden"), {240, 960, 5160, 3420}, kAntwoorden);
    const plat::ControlBuilder frame = in.in(frameAntwoorden);
    frame.add<QLabel>(QStringLiteral("lbl_17"), {120, 300, 600, 255}, QStringLiteral("Nr"));
    frame.add<QLabel>(QStringLiteral("lbl_15"), {900, 300, 2520, 255}, QStringLiteral("Antwoord"));
    frame.add<QLabel>(QStringLiteral("lbl_12"), {3540, 300, 900, 255}, QStringLiteral("Score"));
    // The row geometry is in pixels and the builder's rectangles take it times 15: VisibleRows
    // steps of 24 pixels plus the 1-pixel edge.
    auto* viewport = frame.add<QFrame>(QStringLiteral("picFrame"), {120, 600, 4620, (kRowStep * VisibleRows + 1) * 15});
    viewport->setFrameShape(QFrame::NoFrame);
    viewport->setAutoFillBackground(true);
    QPalette grey = viewport->palette();
    grey.setColor(QPalette::Window, kLightGrey);
    viewport->setPalette(grey);
    picFrame = viewport;
    // The strip starts 1 pixel above the viewport, so its first row, 1 pixel below the strip's
    // top, lines up with the viewport's top; it is sized for one row until MaakVraagRegels sizes
    // it for the test.
    picVragen = in.in(picFrame).add<QWidget>(QStringLiteral("picVragen"), {0, -15, 4620, 15 * (kRowStep + 1)});
    scrFrame = frame.add<QScrollBar>(QStringLiteral("scrFrame"), {4740, 600, 255, (kRowStep * VisibleRows + 1) * 15});
    scrFrame->setOrientation(Qt::Vertical);
    // No range until a test has rows; a page is VisibleRows rows, and the value counts rows
    // scrolled.
    scrFrame->setRange(0, 0);
    scrFrame->setPageStep(VisibleRows);
    scrFrame->setEnabled(false);

    in.add<QLabel>(QStringLiteral("lbl_14"), {5640, 1080, 2880, 255}, QStringLiteral("Gemaakte versie"));
    cmbVersies = in.add<QComboBox>(QStringLiteral("cmbVersies"), {5640, 1380, 2880, 315});
    in.add<QLabel>(QStringLiteral("lbl_13"), {5640, 1980, 1080, 255}, QStringLiteral("Punten"));
    lblScore = in.add<QLabel>(QStringLiteral("lblScore"), {6720, 1980, 1800, 255}, QStringLiteral("0"));
    setBold(lblScore);
    in.add<QLabel>(QStringLiteral("lbl_16"), {5640, 2400, 1080, 255}, QStringLiteral("Cijfer"));
    lblCijfer = in.add<QLabel>(QStringLiteral("lblCijfer"), {6720, 2400, 1800, 255}, QStringLiteral("0"));
    setBold(lblCijfer);

    m_leerlingen2 = new plat::ItemList(cmbLeerlingen2);
    m_versies = new plat::ItemList(cmbVersies);
    // Row 0 is part of the design.
    addRow(0);
    // Hidden until a test with questions is loaded.
    m_rows.front().picVraag->hide();
}

void FrmBewerkScore::buildWaarderingTab(QWidget* page)
{
    const plat::ControlBuilder in(page);
    auto* frameToets = in.add<QGroupBox>(QStringLiteral("frameToets"), {240, 180, 4140, 1215}, QStringLiteral("Toets"));
    const plat::ControlBuilder toets = in.in(frameToets);
    toets.add<QLabel>(QStringLiteral("lbl_9"), {120, 360, 1680, 255}, QStringLiteral("Maximale score is"));
    lblMaxScore = toets.add<QLabel>(QStringLiteral("lblMaxScore"), {1800, 360, 720, 255}, QStringLiteral("100"));
    toets.add<QLabel>(QStringLiteral("lbl_10"), {120, 780, 480, 255}, QStringLiteral("incl."));
    lblBonusScore = toets.add<QLabel>(QStringLiteral("lblBonusScore"), {600, 780, 720, 255}, QStringLiteral("0"));
    toets.add<QLabel>(QStringLiteral("lbl_6"), {1320, 780, 1500, 255}, QStringLiteral("bonuspunten."));
    for (QLabel* figure : {lblMaxScore, lblBonusScore}) {
        setBold(figure);
        figure->setAlignment(Qt::AlignCenter);
    }
    // The bonus line on the graph has the colour of the bonus.
    common::setTextColour(lblBonusScore, kRed);
    setFrameTitleColour(frameToets, kBlue);

    auto* frame1 = in.add<QGroupBox>(QStringLiteral("Frame1"), {240, 1620, 4140, 1335}, QStringLiteral("Waardering"));
    const plat::ControlBuilder line = in.in(frame1);
    // Builds one line "<first> [grade] bij [score] punten." and returns its two boxes; the label
    // numbers only name the labels.
    auto sentence = [&line](int top, const QString& first, int firstLabel, const QString& gradeName,
                            const QString& grade, int bijLabel, const QString& scoreName, const QString& score,
                            int puntenLabel) {
        line.add<QLabel>(QStringLiteral("lbl_%1").arg(firstLabel), {120, top + 30, 1500, 255}, first);
        auto* gradeBox = line.add<QLineEdit>(gradeName, {1620, top, 540, 315}, grade);
        line.add<QLabel>(QStringLiteral("lbl_%1").arg(bijLabel), {2220, top + 30, 300, 255}, QStringLiteral("bij"));
        auto* scoreBox = line.add<QLineEdit>(scoreName, {2520, top, 540, 315}, score);
        line.add<QLabel>(QStringLiteral("lbl_%1").arg(puntenLabel), {3120, top + 30, 900, 255},
                         QStringLiteral("punten."));
        return std::pair{gradeBox, scoreBox};
    };
    const auto [laagsteCijfer, laagsteScore] =
        sentence(360, QStringLiteral("Laagste cijfer is"), 2, QStringLiteral("txtLaagsteCijfer"), QStringLiteral("1"),
                 8, QStringLiteral("txtLaagsteScore"), QStringLiteral("0"), 4);
    const auto [hoogsteCijfer, hoogsteScore] =
        sentence(810, QStringLiteral("Hoogste cijfer is"), 3, QStringLiteral("txtHoogsteCijfer"), QStringLiteral("10"),
                 7, QStringLiteral("txtHoogsteScore"), QStringLiteral("100"), 5);
    // The highest-score line on the graph has the colour of the highest score.
    setInputColour(hoogsteScore, kBlue);
    setFrameTitleColour(frame1, kBlue);
    // Each LineBox pairs a box with the text it last held as accepted; leaveGradingBox puts that
    // text back when new input is refused.
    m_laagsteCijfer = {laagsteCijfer, laagsteCijfer->text()};
    m_hoogsteCijfer = {hoogsteCijfer, hoogsteCijfer->text()};
    m_laagsteScore = {laagsteScore, laagsteScore->text()};
    m_hoogsteScore = {hoogsteScore, hoogsteScore->text()};
    for (QLineEdit* box : {laagsteCijfer, hoogsteCijfer, laagsteScore, hoogsteScore}) {
        common::selectAllOnFocus(box);
        // Focus in and out of these boxes reach eventFilter.
        box->installEventFilter(this);
    }

    // The graph answers its samples from the grading line, so the boxes come first.
    m_graph = makeGradingGraph(page);
    // The graph may have no widget of its own; it is placed only when it has one.
    if (QWidget* graph = m_graph->widget())
        plat::setUpControl(graph, QStringLiteral("Graph"), {4500, 180, 4080, 4860}, QString(), QString());
    m_graph->setEventSink(&m_graphEvents);
    m_graph->loadProperties(graphDesign());
}

// ---- Loading and activation --------------------------------------------------------------------------------

void FrmBewerkScore::onLoad()
{
    // The tabs get their access letters together with the buttons, through labels that carry their captions.
    for (int t = 0; t < lbltab.size(); ++t)
        lbltab.at(t)->setText(tabScore->tabText(t));
    // AssignAccessKeys marks the labels' captions; the loop below copies the marked captions back
    // to the tabs and empties the labels.
    AssignAccessKeys(this, common::kHotTag);
    for (int t = 0; t < lbltab.size(); ++t) {
        tabScore->setTabText(t, lbltab.at(t)->text());
        lbltab.at(t)->clear();
    }
    common::setFixedInnerSizeTwips(this, 9000, 6495);
    common::PlaceRandomly(this);
    // Each load starts as an unstored, unchanged administration with no version shown.
    m_versionPositionShown = -1;
    m_administration = 0;
    m_stored = false;
    m_changed = false;
    fillDateLists();
    graphPut(qograph::dispid::FuncColor, {0, 0});
    graphPut(qograph::dispid::FuncWidth, {0, 3});
}

void FrmBewerkScore::onActivate()
{
    // Only the first activation fills the lists and returns to the first tab; every activation
    // checks the choice again.
    if (m_choiceState == ChoiceState::NotActivated) {
        reportStoreError(FillGroepenCombo(*m_groepen, 0));
        reportStoreError(FillLeerlingenCombo(*m_leerlingen, 0));
        reportStoreError(FillToetsenList(*m_toetsen, 0));
        m_choiceState = ChoiceState::Choosing;
        tabScore->setCurrentIndex(0);
        tabScore->setTabEnabled(1, false);
        tabScore->setTabEnabled(2, false);
    }
    ControleerKeuze();
}

void FrmBewerkScore::fillDateLists()
{
    // Every day 1 to 31 is offered in every month; a day the month lacks makes chosenDate invalid
    // and ControleerKeuze flags it.
    for (int day = 1; day <= 31; ++day)
        m_dag->add(number(day), day);
    for (int month = 0; month < kMonths.size(); ++month)
        m_maand->add(kMonths.at(month), month + 1);
    const QDate today = QDate::currentDate();
    // Example: the list ends at 2020 or at next year, whichever is later.
    const int lastYear = std::max(kLastListedYear, today.year() + 1);
    for (int year = kFirstYear; year <= lastYear; ++year)
        m_jaar->add(number(year), year);
    selectDate(today);
}

void FrmBewerkScore::selectDate(const QDate& date)
{
    // Rows are positions: day d at row d-1, month m at row m-1, year y at row y-kFirstYear.
    m_dag->setCurrentRow(date.day() - 1);
    m_maand->setCurrentRow(date.month() - 1);
    // A year's position gives the year: the list grows to hold a later one. A year before the list's first has no
    // place: no year is chosen, so the date counts as impossible until one is.
    for (int year = kFirstYear + m_jaar->count(); year <= date.year(); ++year)
        m_jaar->add(number(year), year);
    m_jaar->setCurrentRow(date.year() >= kFirstYear ? date.year() - kFirstYear : -1);
}

QDate FrmBewerkScore::chosenDate() const
{
    const int day = m_dag->currentRow();
    const int month = m_maand->currentRow();
    const int year = m_jaar->currentRow();
    // A missing part gives a null date; a full one can still be invalid, as 31 with February.
    if (day < 0 || month < 0 || year < 0)
        return QDate();
    return QDate(kFirstYear + year, month + 1, day + 1);
}

bool FrmBewerkScore::dateIsValid() const
{
    return chosenDate().isValid();
}

// ---- The choice ----------------------------------------------------------------------------------------------

void FrmBewerkScore::ControleerKeuze()
{
    // Only the first tab shows the choice; on the others there is nothing to check.
    if (tabScore->currentIndex() != 0)
        return;
    const plat::BusyCursor busy;
    // Leg Vast is enabled while choosing only with a test and, for the checked radio button, a
    // group or a pupil.
    if (m_choiceState == ChoiceState::Choosing) {
        const bool test = m_toetsen->currentRow() >= 0;
        const bool who = optGroep->isChecked() ? m_groepen->currentRow() >= 0
                                               : optIndividueel->isChecked() && m_leerlingen->currentRow() >= 0;
        btLegVast->setEnabled(test && who);
    }
    // The date label warns at once, in red, whatever the state of the choice.
    if (dateIsValid()) {
        lblDatum->setText(kDatumToetsing);
        common::setTextColour(lblDatum, Qt::black);
    } else {
        lblDatum->setText(QStringLiteral("Ongeldige datum!"));
        common::setTextColour(lblDatum, kInvalidDate);
    }
}

void FrmBewerkScore::optGroep_Click()
{
    cmbLeerlingen->hide();
    cmbGroepen->show();
    ControleerKeuze();
}

void FrmBewerkScore::optIndividueel_Click()
{
    cmbGroepen->hide();
    cmbLeerlingen->show();
    ControleerKeuze();
}

void FrmBewerkScore::setChoiceControlsEnabled(bool enabled)
{
    // The label of the test list goes off with the controls it names.
    for (QWidget* control :
         {static_cast<QWidget*>(optGroep), static_cast<QWidget*>(optIndividueel), static_cast<QWidget*>(cmbGroepen),
          static_cast<QWidget*>(cmbLeerlingen), static_cast<QWidget*>(cmbToetsen), static_cast<QWidget*>(lblToets)})
        control->setEnabled(enabled);
}

void FrmBewerkScore::btLegVast_Click()
{
    // A stored administration already has its test and sheet; only a new one loads the test and
    // asks the store for an empty sheet for the group's pupils or the one pupil.
    if (!m_stored) {
        const int test = m_toetsen->currentRow();
        if (test < 0)
            return;
        m_test = qint32(m_toetsen->itemData(test));
        // LaadToets builds the rows and the version list; a store failure or a refused maximum
        // leaves the choice open.
        if (!LaadToets())
            return;
        const bool group = optGroep->isChecked();
        const qint32 groepID = group ? qint32(m_groepen->itemData(m_groepen->currentRow())) : 0;
        const qint32 leerlingID = group ? 0 : qint32(m_leerlingen->itemData(m_leerlingen->currentRow()));
        QString sheet;
        // reportStoreError gives true when the store failed, which stops Leg Vast before anything
        // is fixed.
        if (reportStoreError(GetLegeScores(qint16(m_questionCount), groepID, leerlingID, sheet)))
            return;
        // m_sheet is replaced by the sheet read from the store's text.
        m_sheet = readScoreSheet(sheet);
    }
    legVastSteps();
}

void FrmBewerkScore::legVastSteps()
{
    // From here on the choice is locked; setUpGraph needs m_maxScore from LaadToets and draws the
    // line from the grading boxes.
    m_choiceState = ChoiceState::Fixed;
    frameAntwoorden->setTitle(kAntwoorden);
    setChoiceControlsEnabled(false);
    btOpnieuw->setEnabled(true);
    btLegVast->setEnabled(false);
    tabScore->setTabEnabled(1, true);
    tabScore->setTabEnabled(2, true);
    btBewaren->setEnabled(true);
    btAfdrukken->setEnabled(true);
    setUpGraph();
    enableTweedeCorrectie();
}

void FrmBewerkScore::enableTweedeCorrectie()
{
    // The second-correction overview is for a test without versions: its answer key's only entry is version "0".
    MainMenus* main = mainMenus();
    // Without the main window's menus nothing changes.
    if (QAction* item = main ? main->menuAction(QStringLiteral("menuAfdrukkenTweedeCorrectie")) : nullptr)
        item->setEnabled(!m_key.isEmpty() && !hasVersions(m_key));
}

bool FrmBewerkScore::LaadToets()
{
    qint16 count = 0;
    qint32 maximum = 0;
    qint16 bonus = 0;
    QString key;
    // Each store call reports its own failure; the first failure stops the loading before anything
    // is changed.
    if (reportStoreError(CountToetsVragen(m_test, count)) || reportStoreError(GetMaxScore(m_test, maximum, bonus)) ||
        reportStoreError(GetToetsDefinitie(m_test, key)))
        return false;
    // m_maxScore is 16-bit: a maximum such as 40000 is refused before anything is changed.
    if (maximum < std::numeric_limits<qint16>::min() || maximum > std::numeric_limits<qint16>::max()) {
        message(QStringLiteral("De maximale score van deze toets is ") + number(maximum) + QStringLiteral(".") +
                    lineBreak() + QStringLiteral("Scores en cijfers kunnen alleen worden berekend tot en met ") +
                    number(std::numeric_limits<qint16>::max()) + QStringLiteral(" punten."),
                plat::Icon::Exclamation);
        return false;
    }
    // While the rows and versions are filled, m_busy keeps cmbVersies_Click and
    // cmbLeerlingen2_Click from showing a pupil against a half-loaded key.
    m_busy = Busy::LoadingTest;
    MaakVraagRegels(count);
    bool hasVersions = false;
    reportStoreError(FillVersiesCombo(*m_versies, m_test, hasVersions));
    m_maxScore = qint16(maximum);
    m_bonus = bonus;
    // The answer key is read once per test; versionAt and keyQuestion look into it per version and
    // question.
    m_key = readAnswerKey(key);
    lblMaxScore->setText(number(m_maxScore));
    lblBonusScore->setText(number(m_bonus));
    // The score ends of the grading line follow the test, 0 and its maximum; the grade boxes keep
    // what they held.
    m_laagsteScore.box->setText(QStringLiteral("0"));
    m_hoogsteScore.box->setText(number(m_maxScore));
    m_busy = Busy::Idle;
    return true;
}

void FrmBewerkScore::btOpnieuw_Click()
{
    if (message(QStringLiteral("Alle score- en waarderingsgegevens die zijn ingevuld") + lineBreak() +
                    QStringLiteral("zullen worden gewist.") + lineBreak() + lineBreak() +
                    QStringLiteral("Wilt u doorgaan?"),
                plat::Icon::Exclamation, plat::Buttons::YesNo) != plat::Answer::Yes)
        return;
    // Test, key and sheet are dropped; the rows stay until the next Leg Vast rebuilds them through
    // LaadToets.
    m_test = 0;
    m_key.clear();
    m_sheet.clear();
    m_choiceState = ChoiceState::Choosing;
    setChoiceControlsEnabled(true);
    btOpnieuw->setEnabled(false);
    btLegVast->setEnabled(true);
    tabScore->setTabEnabled(1, false);
    tabScore->setTabEnabled(2, false);
    btBewaren->setEnabled(false);
    btAfdrukken->setEnabled(false);
}

// ---- The question rows ---------------------------------------------------------------------------------------

void FrmBewerkScore::addRow(int i)
{
    Row row;
    const QString index = number(i);
    // Row i's top is 1 + 24·i pixels inside the strip, times 15 for the builder; row 2, for
    // instance, stands at 49 pixels.
    row.picVraag = plat::addControl<QWidget>(picVragen, QStringLiteral("picVraag_") + index,
                                             {0, 15 * (1 + kRowStep * i), 4620, 15 * kRowHeight});
    row.picVraag->setAutoFillBackground(true);
    QPalette white = row.picVraag->palette();
    white.setColor(QPalette::Window, Qt::white);
    row.picVraag->setPalette(white);
    const plat::ControlBuilder in(row.picVraag);
    row.lblVraagNr = in.add<QLabel>(QStringLiteral("lblVraagNr_") + index, {60, 45, 600, 255}, number(i + 1));
    row.lblVraagNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(row.lblVraagNr);
    row.txtAntwoord = in.add<QLineEdit>(QStringLiteral("txtAntwoord_") + index, {900, 15, 2520, 315});
    row.txtAntwoord->setMaxLength(20);
    row.txtScore = in.add<QLineEdit>(QStringLiteral("txtScore_") + index, {3540, 15, 900, 315}, QStringLiteral("0"));
    row.txtScore->setMaxLength(3);
    row.txtScore->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {row.txtAntwoord, row.txtScore}) {
        // The row property lets rowOf find a box's row; textEdited fires only for typing, so only
        // the teacher's input marks the score as changed.
        box->setProperty("row", i);
        box->installEventFilter(this);
        common::selectAllOnFocus(box);
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    }
    QLineEdit* score = row.txtScore;
    // textChanged fires on setText too, so computed scores are also bold when they are not zero.
    connect(score, &QLineEdit::textChanged, this, [score](const QString& text) {
        QFont font = score->font();
        font.setBold(plat::Val(text) != 0);
        score->setFont(font);
    });
    row.picVraag->show();
    m_rows.push_back(row);
}

void FrmBewerkScore::MaakVraagRegels(int n)
{
    // A negative count counts as zero.
    n = std::max(n, 0);
    // Boxes that go must not hold the focus while they go.
    if (QWidget* focus = QApplication::focusWidget(); focus && picVragen->isAncestorOf(focus))
        cmbLeerlingen2->setFocus();
    // Row 0 is never deleted; deleting a row's panel deletes its two boxes with it.
    while (rowCount() > std::max(n, 1)) {
        Row row = m_rows.back();
        m_rows.pop_back();
        row.txtAntwoord->removeEventFilter(this);
        row.txtScore->removeEventFilter(this);
        delete row.picVraag;
    }
    for (int i = rowCount(); i < n; ++i)
        addRow(i);
    // A test without questions shows no rows (row 0 of the design stays, hidden).
    m_rows.front().picVraag->setVisible(n > 0);
    // The strip is 24 pixels per question plus the 1-pixel edge; with n questions the scroll bar
    // runs from 0 to n-VisibleRows and is enabled only when there are more rows than fit.
    picVragen->resize(picVragen->width(), kRowStep * n + 1);
    scrFrame->setRange(0, std::max(0, n - VisibleRows));
    scrFrame->setEnabled(n - VisibleRows > 0);
    m_questionCount = n;
    // The tab order follows the rows that exist now.
    setTabOrderOfRows();
    // Puts the strip at the scroll position the new range allows.
    scrFrame_Change();
}

void FrmBewerkScore::setTabOrderOfRows()
{
    // Tab order: the pupil list, then each row's answer and score box, then the version list.
    QWidget* previous = cmbLeerlingen2;
    for (int i = 0; i < m_questionCount; ++i) {
        const Row& row = m_rows[std::size_t(i)];
        setTabOrder(previous, row.txtAntwoord);
        setTabOrder(row.txtAntwoord, row.txtScore);
        previous = row.txtScore;
    }
    setTabOrder(previous, cmbVersies);
}

void FrmBewerkScore::scrFrame_Change()
{
    // Each scroll step moves the strip up one row; the extra pixel keeps the strip's top edge out
    // of sight. Example: value 3 puts the strip at -73.
    picVragen->move(0, -1 - kRowStep * scrFrame->value());
}

void FrmBewerkScore::ToonVraagRegel(int i)
{
    // scrollRowIntoView moves scrFrame, whose change moves the strip.
    scrollRowIntoView(scrFrame, i, VisibleRows);
    picFrame->update();
}

void FrmBewerkScore::focusRow(int i)
{
    if (i < 0 || i >= m_questionCount)
        return;
    const Row& row = m_rows[std::size_t(i)];
    // An open question's answer box is read-only, so its row takes the focus in the score box.
    if (!row.txtAntwoord->isReadOnly() && row.txtAntwoord->isEnabled())
        row.txtAntwoord->setFocus();
    else
        row.txtScore->setFocus();
}

int FrmBewerkScore::rowOf(const QObject* box) const
{
    const QVariant row = box ? box->property("row") : QVariant();
    if (!row.isValid())
        return -1;
    const int i = row.toInt();
    if (i < 0 || i >= rowCount())
        return -1;
    const Row& r = m_rows[std::size_t(i)];
    // The box must still be the one in that row: a box with a stale or foreign row number gives
    // -1.
    return box == r.txtAntwoord || box == r.txtScore ? i : -1;
}

bool FrmBewerkScore::rowIsOpen(int i) const
{
    // Open questions are the rows whose answer box ZetVersie made read-only.
    return m_rows[std::size_t(i)].txtAntwoord->isReadOnly();
}

int FrmBewerkScore::rowMaximum(int i) const
{
    // The rows show the version chosen in cmbVersies.
    return shownNorm(keyQuestion(versionAt(m_key, m_versies->currentRow()), i).normPos);
}

// ---- The pupils --------------------------------------------------------------------------------------------------

void FrmBewerkScore::tabScore_Click(int newTab)
{
    // Each time the Score tab is entered the pupil list is filled again and the first row takes
    // the focus.
    if (newTab != 1)
        return;
    fillPupilList();
    focusRow(0);
}

void FrmBewerkScore::fillPupilList()
{
    m_leerlingen2->clear();
    // A group score lists the group's pupils; an individual one copies the chosen pupil, or lists
    // nobody when none is chosen.
    if (optGroep->isChecked()) {
        cmbLeerlingen2->setEnabled(true);
        reportStoreError(FillLeerlingenCombo(*m_leerlingen2, qint32(m_groepen->itemData(m_groepen->currentRow()))));
    } else if (const int pupil = m_leerlingen->currentRow(); pupil >= 0) {
        m_leerlingen2->add(m_leerlingen->text(pupil), m_leerlingen->itemData(pupil));
    }
    // Every pupil of the list has his entry in the sheet from now on, an empty one when he had none.
    for (int p = 0; p < m_leerlingen2->count(); ++p)
        sheetEntryOf(p);
    m_leerlingen2->setCurrentRow(0);
}

SheetEntry* FrmBewerkScore::sheetEntryOf(int pupil)
{
    // Out-of-range rows, as -1 from an empty list, give null.
    if (pupil < 0 || pupil >= m_leerlingen2->count())
        return nullptr;
    const qint64 id = m_leerlingen2->itemData(pupil);
    for (SheetEntry& entry : m_sheet)
        if (entry.pupil == id)
            return &entry;
    // A pupil without an entry gets one at version position 0 with an empty answer per question;
    // the pointer returned points into m_sheet.
    m_sheet.append({id, 0, QList<SheetAnswer>(m_questionCount)});
    return &m_sheet.last();
}

int FrmBewerkScore::versionPositionOf(const SheetEntry& entry) const
{
    // A stored position the version list does not hold falls back to the first version: with two
    // versions, position 3 gives 0.
    return entry.versionPosition >= 0 && entry.versionPosition < m_versies->count() ? int(entry.versionPosition) : 0;
}

void FrmBewerkScore::cmbLeerlingen2_Click()
{
    // Ignored while the test is loading or a pupil or version is being shown; m_busy also tells
    // ToonLeerling why it runs.
    if (m_busy != Busy::Idle)
        return;
    m_busy = Busy::ShowingPupil;
    ToonLeerling();
    m_busy = Busy::Idle;
}

void FrmBewerkScore::cmbVersies_Click()
{
    // With one version or none, or when the shown version is chosen again, there is nothing to
    // redraw.
    if (m_busy != Busy::Idle || m_versies->count() <= 1 || m_versies->currentRow() == m_versionPositionShown)
        return;
    m_versionPositionShown = m_versies->currentRow();
    m_busy = Busy::ChangingVersion;
    ToonLeerling();
    m_busy = Busy::Idle;
}

void FrmBewerkScore::ToonLeerling()
{
    const SheetEntry* entry = sheetEntryOf(m_leerlingen2->currentRow());
    if (!entry)
        return;
    if (m_busy == Busy::ShowingPupil) {
        // Showing a pupil puts the version list on his stored version; with an empty list that is
        // row -1.
        const int versionPosition = std::min(versionPositionOf(*entry), m_versies->count() - 1);
        m_versies->setCurrentRow(versionPosition);
        m_versionPositionShown = versionPosition;
    }
    ZetVersie();
    // A change of version throws away the pupil's answers and records the new version: answers to
    // one version mean nothing in another.
    if (m_busy == Busy::ChangingVersion)
        WisAntwoorden();
    LaadAntwoorden();
}

void FrmBewerkScore::ZetVersie()
{
    const int versionPosition = m_versies->currentRow();
    if (m_versies->count() > 1)
        frameAntwoorden->setTitle(QStringLiteral("Antwoorden voor ") + m_versies->text(versionPosition));
    const KeyVersion& key = versionAt(m_key, versionPosition);
    for (int i = 0; i < m_questionCount; ++i) {
        const Row& row = m_rows[std::size_t(i)];
        const KeyQuestion& question = keyQuestion(key, i);
        const bool closed = !question.open;
        // Closed question: letters are typed and the score box, read-only, shows computed points.
        // Open question: the answer box, read-only and disabled, shows the maximum, and points are
        // typed in the score box.
        row.txtAntwoord->setReadOnly(!closed);
        row.txtAntwoord->setEnabled(closed);
        row.txtAntwoord->setFocusPolicy(closed ? Qt::StrongFocus : Qt::NoFocus);
        row.txtScore->setReadOnly(closed);
        row.txtScore->setFocusPolicy(closed ? Qt::ClickFocus : Qt::StrongFocus);
        row.txtScore->setText(QStringLiteral("0"));
        if (closed) {
            row.txtAntwoord->setText(QString());
            row.txtAntwoord->setToolTip(QStringLiteral("vraag ") + number(i + 1) + QStringLiteral(": ") +
                                        question.correctLetters);
        } else {
            // A question the version does not list has no maximum to show.
            row.txtAntwoord->setToolTip(QString());
            // Example: an open question worth 4 shows "max. 4 pt.".
            row.txtAntwoord->setText(QStringLiteral("max. ") +
                                     (i < key.questions.size() ? number(shownNorm(question.normPos)) : QString()) +
                                     QStringLiteral(" pt."));
        }
    }
}

void FrmBewerkScore::LaadAntwoorden()
{
    const SheetEntry* entry = sheetEntryOf(m_leerlingen2->currentRow());
    if (!entry)
        return;
    const KeyVersion& key = versionAt(m_key, versionPositionOf(*entry));
    const QList<SheetAnswer> answers = entry->answers;
    for (int i = 0; i < std::min(int(answers.size()), m_questionCount); ++i) {
        const Row& row = m_rows[std::size_t(i)];
        const SheetAnswer& answer = answers.at(i);
        if (!keyQuestion(key, i).open) {
            row.txtAntwoord->setText(answer.letters);
        } else {
            const int maximum = rowMaximum(i);
            // Stored points above the question's maximum are shown as the maximum: 7 with a
            // maximum of 4 shows 4.
            row.txtScore->setText(
                number(answer.points > maximum ? maximum : plat::toInt16Clamped(double(answer.points))));
        }
    }
    // Written back at once, so the shown values, capped ones included, are what the sheet holds.
    BewaarAntwoorden();
    ToonScore();
}

void FrmBewerkScore::WisAntwoorden()
{
    if (SheetEntry* entry = sheetEntryOf(m_leerlingen2->currentRow())) {
        entry->versionPosition = m_versies->currentRow();
        entry->answers = QList<SheetAnswer>(m_questionCount);
    }
}

void FrmBewerkScore::BewaarAntwoorden()
{
    SheetEntry* entry = sheetEntryOf(m_leerlingen2->currentRow());
    if (!entry)
        return;
    QList<SheetAnswer> answers;
    answers.reserve(m_questionCount);
    for (int i = 0; i < m_questionCount; ++i) {
        const Row& row = m_rows[std::size_t(i)];
        // A read-only answer box marks an open question: its points come from the score box,
        // clamped to 16 bits; a closed question keeps its letters and 0 points.
        if (row.txtAntwoord->isReadOnly())
            answers.append({QString(), plat::toInt16Clamped(plat::Val(row.txtScore->text()))});
        else
            answers.append({row.txtAntwoord->text(), 0});
    }
    entry->answers = std::move(answers);
    // An individual administration's sheet is the one pupil's entry.
    if (!optGroep->isChecked())
        m_sheet = ScoreSheet{*entry};
}

// ---- Scores and grades -------------------------------------------------------------------------------------------

std::optional<qint16> FrmBewerkScore::BerekenScore(int pupil, int versionPosition)
{
    const SheetEntry* entry = sheetEntryOf(pupil);
    QList<Answer> answers;
    // A pupil without an entry is scored with no answers.
    if (entry && sheetAnswers(*entry, m_questionCount, &answers) != plat::err::Ok)
        return std::nullopt;
    // A norm beyond 16 bits leaves the score unknown, as points beyond them do.
    const ScoreResult result = computeScore(versionAt(m_key, versionPosition), m_questionCount, answers, m_bonus);
    if (result.error != plat::err::Ok)
        return std::nullopt;
    // For the pupil on screen the rows' score boxes get the points per question.
    if (pupil >= 0 && pupil == m_leerlingen2->currentRow())
        for (int i = 0; i < m_questionCount; ++i)
            m_rows[std::size_t(i)].txtScore->setText(number(result.points.at(i)));
    return result.total;
}

std::optional<qint16> FrmBewerkScore::pupilScore(int pupil)
{
    // Each pupil is scored with his own stored version, not the one the list shows.
    return BerekenScore(pupil, versionPositionOf(*sheetEntryOf(pupil)));
}

std::optional<GradingLine> FrmBewerkScore::gradingLine(GradingBox* failed) const
{
    const GradingLineTexts texts{m_laagsteScore.box->text(), m_hoogsteScore.box->text(), m_laagsteCijfer.box->text(),
                                 m_hoogsteCijfer.box->text()};
    GradingLine line;
    // failed, when given, learns which box could not be read.
    if (readGradingLine(texts, &line, failed) != plat::err::Ok)
        return std::nullopt;
    return line;
}

std::optional<double> FrmBewerkScore::BerekenCijfer(qint16 score)
{
    const std::optional<GradingLine> line = gradingLine();
    if (!line)
        return std::nullopt;
    return computeGrade(score, *line);
}

void FrmBewerkScore::ToonScore()
{
    // Scored with the version the list shows, which ToonLeerling set to the pupil's own.
    const std::optional<qint16> score = BerekenScore(m_leerlingen2->currentRow(), m_versies->currentRow());
    const std::optional<double> grade = score ? BerekenCijfer(*score) : std::nullopt;
    // A score beyond 16 bits, or a grading line that cannot be read, shows no number that could be taken for one.
    lblScore->setText(score ? scoreLabelText(*score, m_maxScore) : QStringLiteral("?/") + number(m_maxScore));
    lblCijfer->setText(grade ? plat::formatGeneral(*grade) : QStringLiteral("?"));
}

// ---- Boxes and keys ----------------------------------------------------------------------------------------------

bool FrmBewerkScore::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus changes are taken here; every event still goes on to the form's own filter.
    if (event->type() == QEvent::FocusIn)
        boxFocused(watched);
    else if (event->type() == QEvent::FocusOut)
        boxLeft(watched);
    return plat::Form::eventFilter(watched, event);
}

void FrmBewerkScore::boxFocused(QObject* box)
{
    for (LineBox* line : {&m_laagsteCijfer, &m_hoogsteCijfer, &m_laagsteScore, &m_hoogsteScore})
        if (box == line->box)
            line->accepted = line->box->text();
    const int i = rowOf(box);
    if (i < 0)
        return;
    const Row& row = m_rows[std::size_t(i)];
    auto* edit = static_cast<QLineEdit*>(box);
    if (edit->isReadOnly()) {
        // A locked box hands the focus to the other box of its row.
        (edit == row.txtAntwoord ? row.txtScore : row.txtAntwoord)->setFocus();
        return;
    }
    // An editable row box scrolls its row into view.
    ToonVraagRegel(i);
}

void FrmBewerkScore::boxLeft(QObject* box)
{
    if (box == m_laagsteCijfer.box)
        txtLaagsteCijfer_LostFocus();
    else if (box == m_hoogsteCijfer.box)
        txtHoogsteCijfer_LostFocus();
    else if (box == m_laagsteScore.box)
        txtLaagsteScore_LostFocus();
    else if (box == m_hoogsteScore.box)
        txtHoogsteScore_LostFocus();
    else if (const int i = rowOf(box); i >= 0 && box == m_rows[std::size_t(i)].txtAntwoord)
        txtAntwoord_LostFocus(i);
    else if (i >= 0)
        txtScore_LostFocus(i);
}

void FrmBewerkScore::txtAntwoord_LostFocus(int i)
{
    if (i < 0 || i >= m_questionCount)
        return;
    QLineEdit* box = m_rows[std::size_t(i)].txtAntwoord;
    if (box->isReadOnly())
        return;
    // The typed text is turned into answer letters; the box is rewritten only when that changes
    // it.
    const QString letters = typedAnswerLetters(box->text());
    if (box->text() != letters)
        box->setText(letters);
    BewaarAntwoorden();
    ToonScore();
}

void FrmBewerkScore::txtScore_LostFocus(int i)
{
    // Closed rows' scores are computed, not typed.
    if (i < 0 || i >= m_questionCount || !rowIsOpen(i))
        return;
    QLineEdit* box = m_rows[std::size_t(i)].txtScore;
    const double points = std::floor(plat::Val(box->text()));
    const int maximum = rowMaximum(i);
    // Held within 0 and the question's maximum before it is turned into a whole number.
    const int value = points < 0 ? 0 : points > maximum ? maximum : int(points);
    if (box->text() != number(value))
        box->setText(number(value));
    BewaarAntwoorden();
    ToonScore();
}

bool FrmBewerkScore::handleKey(QObject* watched, QKeyEvent* key)
{
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // PgUp and PgDn walk the pupils on the Score tab wherever the focus is in the window.
    if (tabScore->currentIndex() == 1 && mods == Qt::NoModifier && (k == Qt::Key_PageUp || k == Qt::Key_PageDown))
        return walkPupils(k == Qt::Key_PageUp ? -1 : 1);
    // Enter in the pupil list goes to the first question.
    if (watched == cmbLeerlingen2 && plainKey(key) && isEnter(key)) {
        focusRow(0);
        return true;
    }
    const int i = rowOf(watched);
    // The arrow keys below act only in row boxes; other controls keep their own handling of them.
    if (i < 0)
        return false;
    if (mods == Qt::NoModifier && k == Qt::Key_Up) {
        focusRow(i - 1);
        return true;
    }
    if (mods == Qt::NoModifier && k == Qt::Key_Down) {
        focusRow(i + 1);
        return true;
    }
    // Ctrl+Up and Ctrl+Down jump to the first and last question.
    if (mods == Qt::ControlModifier && k == Qt::Key_Up) {
        focusRow(0);
        return true;
    }
    if (mods == Qt::ControlModifier && k == Qt::Key_Down) {
        focusRow(m_questionCount - 1);
        return true;
    }
    // Enter in a row box runs its leave step, saving and recomputing, while the focus stays.
    if (mods == Qt::NoModifier && isEnter(key)) {
        boxLeft(watched);
        return true;
    }
    return false;
}

bool FrmBewerkScore::walkPupils(int step)
{
    const int target = m_leerlingen2->currentRow() + step;
    // At either end the key is not eaten and goes on to the control.
    if (target < 0 || target >= m_leerlingen2->count())
        return false;
    m_leerlingen2->setCurrentRow(target);
    return true;
}

// ---- The grading line and the graph ------------------------------------------------------------------------------

void FrmBewerkScore::refuseOutOfRange(const QString& what)
{
    message(what + QStringLiteral(" moet een geheel getal tussen ") + number(std::numeric_limits<qint16>::min()) +
                QStringLiteral(" en ") + number(std::numeric_limits<qint16>::max()) + QStringLiteral(" zijn."),
            plat::Icon::Exclamation);
}

std::optional<double> FrmBewerkScore::leaveGradingBox(LineBox& line)
{
    const QString typed = line.box->text();
    qint16 value = 0;
    // readWholeNumber must give a 16-bit whole number; "40000" is refused.
    if (readWholeNumber(typed, &value) != plat::err::Ok) {
        // A number the grading line cannot hold is not taken: the box gets back what it had. While the refusal was
        // on screen another box may have been left and have drawn the line with the refused number, so the line is
        // drawn again from the boxes as they now stand.
        refuseOutOfRange(QStringLiteral("Een cijfer of score van de waardering"));
        line.box->setText(line.accepted);
        TekenWaardering();
        return std::nullopt;
    }
    // The box shows the whole number the grading line uses, whatever the teacher typed ("7,5" counts as 7).
    const QString used = number(value);
    if (typed != used)
        line.box->setText(used);
    line.accepted = used;
    // The caller gets the value as typed, not the rounded one the box now shows.
    return plat::Val(typed);
}

void FrmBewerkScore::txtLaagsteCijfer_LostFocus()
{
    const std::optional<double> grade = leaveGradingBox(m_laagsteCijfer);
    if (!grade)
        return;
    // The graph's vertical range starts at 0, or lower when the lowest grade is negative: -2 gives
    // -2, 1 gives 0.
    graphPut(qograph::dispid::VerIntervalLo, {*grade < 0 ? *grade : 0.0});
    letPaintingRun();
    TekenWaardering();
}

void FrmBewerkScore::txtHoogsteCijfer_LostFocus()
{
    // The vertical range takes the grade as typed; the grades take it rounded.
    const std::optional<double> grade = leaveGradingBox(m_hoogsteCijfer);
    if (!grade)
        return;
    graphPut(qograph::dispid::VerIntervalHi, {*grade});
    letPaintingRun();
    TekenWaardering();
}

void FrmBewerkScore::txtLaagsteScore_LostFocus()
{
    // Leaving a score box only redraws; the vertical range follows the grades, not the scores.
    if (leaveGradingBox(m_laagsteScore))
        TekenWaardering();
}

void FrmBewerkScore::txtHoogsteScore_LostFocus()
{
    if (leaveGradingBox(m_hoogsteScore))
        TekenWaardering();
}

void FrmBewerkScore::letPaintingRun()
{
    // The control repaints its new range before the line is drawn again; clicks and keys wait, so nothing the user
    // does runs in the middle of this handler.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int FrmBewerkScore::graphCall(int32_t dispid, const QVariantList& args)
{
    // Without a graph every call reports ObjectVariableNotSet.
    return m_graph ? m_graph->invoke(dispid, qograph::InvokeKind::Method, args) : qograph::error::ObjectVariableNotSet;
}

int FrmBewerkScore::graphPut(int32_t dispid, const QVariantList& args)
{
    return m_graph ? m_graph->invoke(dispid, qograph::InvokeKind::PropertyPut, args)
                   : qograph::error::ObjectVariableNotSet;
}

QVariant FrmBewerkScore::graphGet(int32_t dispid)
{
    QVariant value;
    // Without a graph the value is empty.
    if (m_graph)
        m_graph->invoke(dispid, qograph::InvokeKind::PropertyGet, {}, &value);
    return value;
}

void FrmBewerkScore::setUpGraph()
{
    using namespace qograph::dispid;
    // The horizontal axis runs from 0 to an end derived from the maximum score, with ticks derived
    // from that end; the function is evaluated from 0 to the maximum.
    graphPut(HorIntervalLo, {0.0});
    graphPut(HorIntervalHi, {graphHorizontalEnd(m_maxScore)});
    graphPut(HorTickDistance, {graphTickDistance(graphGet(HorIntervalHi).toDouble())});
    graphPut(FuncEvalIntervalLo, {0.0});
    graphPut(FuncEvalIntervalHi, {double(m_maxScore)});
    graphPut(FuncEvalDensity, {1.0});
    // MakeFunction comes after the ranges, and TekenWaardering draws the lines over it.
    graphCall(MakeFunction);
    TekenWaardering();
}

void FrmBewerkScore::TekenWaardering()
{
    using namespace qograph::dispid;
    const std::optional<GradingLine> line = gradingLine();
    // Reloading the function makes the graph ask for its samples again, answered by
    // GraphEvents::onEvent from the current grading line.
    graphCall(ReloadFunctions);
    graphCall(Clear);
    // The vertical lines span the graph's current vertical range.
    const QVariant lo = graphGet(VerIntervalLo);
    const QVariant hi = graphGet(VerIntervalHi);
    const auto colour = [](QWidget* control, QPalette::ColorRole role) {
        return qint64(plat::bgrFromColor(control->palette().color(role)));
    };
    const double bonus = m_bonus;
    // A vertical line at the bonus score across the whole vertical range, in the bonus label's
    // colour.
    graphCall(GraphLine, {bonus, lo, bonus, hi, colour(lblBonusScore, QPalette::WindowText), 1});
    // The highest-score line, in its box's colour, only when the grading line can be read.
    if (line) {
        const double highest = line->highestScore;
        graphCall(GraphLine, {highest, lo, highest, hi, colour(m_hoogsteScore.box, QPalette::Text), 1});
    }
}

void FrmBewerkScore::GraphEvents::onEvent(int32_t eventId, const QVariantList& args)
{
    // Only AskForValue with at least three arguments is answered; the third is the sample's x.
    if (eventId != qograph::eventid::AskForValue || args.size() < 3)
        return;
    // x is rounded to the nearest whole score: 12.5 gives 13, 12.4 gives 12.
    const double x = std::floor(args.at(2).toDouble() + 0.5);
    if (!(x >= std::numeric_limits<qint16>::min() && x <= std::numeric_limits<qint16>::max()))
        return;
    // A sample the grading line cannot answer stays unknown: the curve shows a gap there.
    if (const std::optional<double> grade = m_window.BerekenCijfer(qint16(x)))
        m_window.graphCall(qograph::dispid::SetFunctionValue, {args.at(0), args.at(1), *grade});
}

// ---- Saving and closing ------------------------------------------------------------------------------------------

void FrmBewerkScore::btBewaren_Click()
{
    const plat::BusyCursor busy;
    // On success the window becomes the edit of a stored administration: Opnieuw and Leg Vast go,
    // and the changes count as saved.
    if (!BewaarToetsing())
        return;
    btOpnieuw->hide();
    btLegVast->hide();
    setCaption(kBewerkScore);
    m_stored = true;
    m_changed = false;
}

bool FrmBewerkScore::BewaarToetsing()
{
    // Checks run in order: the date, the grading line, every score fitting, then the zero-score
    // question; the first that fails stops the save.
    if (!dateIsValid()) {
        message(QStringLiteral("De datum van de toetsing bestaat niet.") + lineBreak() +
                    QStringLiteral("Kies eerst een geldige datum; de score is niet bewaard."),
                plat::Icon::Exclamation);
        return false;
    }
    GradingBox failedBox = GradingBox::None;
    const std::optional<GradingLine> line = gradingLine(&failedBox);
    if (!line) {
        refuseOutOfRange(QStringLiteral("Een cijfer of score van de waardering"));
        return false;
    }
    // An individual administration has group 0.
    const qint32 groepID = optGroep->isChecked() ? qint32(m_groepen->itemData(m_groepen->currentRow())) : 0;

    if (!scoresFit())
        return false;
    QString zeroScores;
    for (int p = 0; p < m_leerlingen2->count(); ++p)
        if (pupilScore(p) == m_bonus)
            zeroScores += m_leerlingen2->text(p) + QStringLiteral(" heeft een 0-score") + lineBreak();
    if (!zeroScores.isEmpty() && message(zeroScores + lineBreak() + QStringLiteral("Wilt u deze score bewaren?"),
                                         plat::Icon::Question, plat::Buttons::YesNo) != plat::Answer::Yes)
        return false;

    // The administration and its answers are stored as one: a failure leaves what was stored before.
    const Toetsing toetsing{.ToetsingID = m_administration,
                            .GroepID = groepID,
                            .ToetsID = m_test,
                            .Datum = chosenDate(),
                            .LaagsteCijfer = line->lowestGrade,
                            .HoogsteCijfer = line->highestGrade,
                            .ScoreLaag = line->lowestScore,
                            .ScoreHoog = line->highestScore};
    qint32 saved = 0;
    // saveAdministration returns 0 on success; the ID it returns is kept, so a later save passes
    // it instead of the initial 0.
    if (const int error = saveAdministration(toetsing, m_sheet, saved)) {
        message(QStringLiteral("De score is niet bewaard.") + lineBreak() + lineBreak() + plat::err::description(error),
                plat::Icon::Critical);
        return false;
    }
    m_administration = saved;
    message(QStringLiteral("De score is bewaard."), plat::Icon::Information);
    return true;
}

bool FrmBewerkScore::scoresFit()
{
    // The first pupil whose total cannot be computed is named and stops the check.
    for (int p = 0; p < m_leerlingen2->count(); ++p) {
        if (!pupilScore(p)) {
            message(QStringLiteral("De score van ") + m_leerlingen2->text(p) +
                        QStringLiteral(" is te groot om te verwerken (meer dan ") +
                        number(std::numeric_limits<qint16>::max()) + QStringLiteral(" punten)."),
                    plat::Icon::Exclamation);
            return false;
        }
    }
    return true;
}

void FrmBewerkScore::btAnnuleren_Click()
{
    unload();
}

void FrmBewerkScore::onUnload(bool& cancel)
{
    // Typing that was not saved is never dropped without the question, however the window is closed.
    if (btBewaren->isEnabled() && m_changed) {
        const QString question =
            m_stored ? QStringLiteral("De score is veranderd.") + lineBreak() +
                           QStringLiteral("Wilt u dit scherm sluiten zonder deze wijzigingen te bewaren?")
                     : QStringLiteral("Wilt u dit scherm sluiten zonder deze nieuwe score te bewaren?");
        // Saying no keeps the window, and the disabled windows stay disabled.
        if (message(question, plat::Icon::Question, plat::Buttons::YesNo) != plat::Answer::Yes) {
            cancel = true;
            return;
        }
    }
    // Undoes the disabling done before this window was opened.
    enableAllWindows();
}

void FrmBewerkScore::enableAllWindows()
{
    for (const QString& name : plat::windows().loadedNames()) {
        if (plat::Form* window = plat::findWindow(name)) {
            window->outerWindow()->setEnabled(true);
            // Both the outer window and the form are enabled.
            window->setEnabled(true);
        }
    }
}

void FrmBewerkScore::btAfdrukken_Click()
{
    // The main window's print menu opens at the mouse.
    if (MainMenus* main = mainMenus())
        main->menuAfdrukken()->popup(QCursor::pos());
}

// ---- A stored administration -------------------------------------------------------------------------------------

void FrmBewerkScore::BewerkScore(qint32 Toetsing_ID, qint32 /*LeerlingID*/)
{
    const plat::BusyCursor busy;
    Toetsing toetsing;
    qint32 pupil = 0;
    if (reportStoreError(GetToetsing(Toetsing_ID, toetsing, pupil)))
        return;
    m_stored = true;
    m_administration = Toetsing_ID;
    setCaption(kBewerkScore);
    btOpnieuw->hide();
    btLegVast->hide();

    // A group ID above 0 marks a group score; an individual one needs its pupil in the list, which
    // chooseData reports.
    const bool group = toetsing.GroepID > 0;
    m_groepen->clear();
    reportStoreError(FillGroepenCombo(*m_groepen, toetsing.GroepID));
    m_leerlingen->clear();
    reportStoreError(FillLeerlingenCombo(*m_leerlingen, toetsing.GroepID));
    const bool pupilFound = group || (pupil > 0 && m_leerlingen->chooseData(pupil));
    m_toetsen->clear();
    reportStoreError(FillToetsenList(*m_toetsen, toetsing.ToetsID));
    (group ? optGroep : optIndividueel)->setChecked(true);
    setChoiceControlsEnabled(false);
    // selectDate extends the year list when the stored year is past its end.
    selectDate(toetsing.Datum);
    QString sheet;
    reportStoreError(GetScores(Toetsing_ID, sheet));
    // The stored scores replace whatever sheet there was.
    m_sheet = readScoreSheet(sheet);
    m_test = toetsing.ToetsID;
    // LaadToets sets the score boxes of the grading line for the test; the stored values are put
    // over them after legVastSteps.
    if (!LaadToets())
        return;
    legVastSteps();

    m_laagsteCijfer.box->setText(number(toetsing.LaagsteCijfer));
    m_hoogsteCijfer.box->setText(number(toetsing.HoogsteCijfer));
    m_laagsteScore.box->setText(number(toetsing.ScoreLaag));
    m_hoogsteScore.box->setText(number(toetsing.ScoreHoog));
    // The vertical range follows the stored grades at once, as leaving the two grade boxes makes it.
    graphPut(qograph::dispid::VerIntervalLo, {std::min(0.0, double(toetsing.LaagsteCijfer))});
    graphPut(qograph::dispid::VerIntervalHi, {double(toetsing.HoogsteCijfer)});
    TekenWaardering();

    if (!pupilFound)
        message(QStringLiteral("De leerling van deze individuele score bestaat niet meer."), plat::Icon::Information);
    m_choiceState = ChoiceState::Fixed;
    // Switching to the Score tab fires tabScore_Click through currentChanged; when it is already
    // current no signal comes, so it is called directly.
    if (tabScore->currentIndex() == 1)
        tabScore_Click(1);
    else
        tabScore->setCurrentIndex(1);
    // The loading itself counts as no change.
    m_changed = false;
    enableTweedeCorrectie();
}

// ---- Reports -------------------------------------------------------------------------------------------------------

void FrmBewerkScore::PrintScoreOverzicht(bool Cijfers, bool Scores)
{
    // Every report but the grading one needs each pupil's score, so scoresFit comes first.
    if (scoresFit())
        reports::PrintScoreOverzicht(m_reportSource, Cijfers, Scores);
}

void FrmBewerkScore::PrintScoreStrookjes()
{
    if (scoresFit())
        reports::PrintScoreStrookjes(m_reportSource);
}

void FrmBewerkScore::PrintWaardering()
{
    reports::PrintWaardering(m_reportSource);
}

void FrmBewerkScore::PrintScoresPerVraag()
{
    if (scoresFit())
        reports::PrintScoresPerVraag(m_reportSource);
}

void FrmBewerkScore::PrintTweedeCorrectie()
{
    if (scoresFit())
        reports::PrintTweedeCorrectie(m_reportSource);
}

reports::ScoreAdministration FrmBewerkScore::ReportSource::reportAdministration()
{
    reports::ScoreAdministration administration;
    const int test = m_window.m_toetsen->currentRow();
    // The report reads the choice from the lists: the year is kFirstYear plus its row.
    administration.testID = qint32(m_window.m_toetsen->itemData(test));
    administration.testName = m_window.m_toetsen->text(test);
    administration.groupAdministration = m_window.optGroep->isChecked();
    administration.groupName = m_window.m_groepen->text(m_window.m_groepen->currentRow());
    administration.pupilText = m_window.m_leerlingen->text(m_window.m_leerlingen->currentRow());
    administration.day = m_window.m_dag->currentRow() + 1;
    administration.month = m_window.m_maand->currentRow() + 1;
    administration.year = kFirstYear + m_window.m_jaar->currentRow();
    administration.maxScoreText = m_window.lblMaxScore->text();
    administration.bonusScoreText = m_window.lblBonusScore->text();
    // The grading line goes as the boxes' texts, as shown.
    administration.gradingLine = {m_window.m_laagsteScore.box->text(), m_window.m_hoogsteScore.box->text(),
                                  m_window.m_laagsteCijfer.box->text(), m_window.m_hoogsteCijfer.box->text()};
    for (int versionPosition = 0; versionPosition < m_window.m_versies->count(); ++versionPosition)
        administration.versionNames.append(m_window.m_versies->text(versionPosition));
    // The whole key is passed along with every version's name.
    administration.answerKey = m_window.m_key;
    administration.questionCount = m_window.m_questionCount;
    return administration;
}

int FrmBewerkScore::ReportSource::reportPupilCount()
{
    return m_window.m_leerlingen2->count();
}

int FrmBewerkScore::ReportSource::reportChosenPupil()
{
    return m_window.m_leerlingen2->currentRow();
}

void FrmBewerkScore::ReportSource::reportChoosePupil(int j)
{
    // The report walks the pupils by setting the pupil list's current row.
    m_window.m_leerlingen2->setCurrentRow(j);
}

reports::ScorePupil FrmBewerkScore::ReportSource::reportShownPupil()
{
    reports::ScorePupil pupil;
    const int shown = m_window.m_leerlingen2->currentRow();
    pupil.entryText = m_window.m_leerlingen2->text(shown);
    pupil.scoreText = m_window.lblScore->text();
    pupil.gradeText = m_window.lblCijfer->text();
    // No version chosen counts as position 0.
    pupil.versionPosition = std::max(m_window.m_versies->currentRow(), 0);
    // The reports that walk have checked that every score fits.
    pupil.total = m_window.BerekenScore(shown, m_window.m_versies->currentRow()).value_or(0);
    for (int i = 0; i < m_window.m_questionCount; ++i) {
        const Row& row = m_window.m_rows[std::size_t(i)];
        // Each row's answer text, score text and whether it is an open question.
        pupil.rows.append({row.txtAntwoord->text(), row.txtScore->text(), row.txtAntwoord->isReadOnly()});
    }
    return pupil;
}

} // namespace mr
