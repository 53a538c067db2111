/*
 * Builds the criteria window "Nieuwe selectie - Eigenschappen", its word window, and the search
 * that turns the criteria into a new selection. The window holds four criteria lists, a source
 * selection and option pairs. The pickers fill the subjects, groups and pictures through the
 * Update methods and read them back through the Lees methods; the word window adds words through
 * VoegWoordToe. WerkKnoppenBij recomputes the enabled options and commands after each change.
 * "Maak selectie" takes a snapshot of the state with choice() and criteriaOf, runs searchSelection
 * over the source in chunks under a progress window, and reports the outcome without touching the
 * window again.
 */
#include "composer/selections/frm_nieuwe_selectie_def.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/frm_bekijk_text.h"
#include "common/frm_progress.h"
#include "common/messages.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/selections/criteria_pickers.h"
#include "composer/selections/descriptions.h"
#include "composer/selections/matcher.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <utility>

namespace zv {

namespace {

// This is the title of every message shown after a search.
const QString kMaakSelectie = QStringLiteral("Maak Selectie");

// Questions read and decided per step of the search; between steps the progress window lets events run.
constexpr qsizetype kSearchChunk = 250;

// kept is the size of the new selection (0 when nothing matched, and then none is added); error
// holds a store error code, 0 when there was none.
struct SearchOutcome {
    int kept = 0;
    int error = 0;
    bool abandoned = false; // the bank closed under the search (the program ends): nothing more to do
};

// The search of "Maak selectie": the questions of the source that match, kept in the source's order, added as a new
// selection under `name` when there are any. Works on copies only, so the window that started it may close
// meanwhile.
SearchOutcome searchSelection(const SelectionCriteria& criteria, int source, const QString& name,
                              const QString& description)
{
    SearchOutcome outcome;
    // The criteria go to the store first; a failure there ends the search before any progress
    // window appears.
    if (int e = ReadSelectionCriteria(criteria)) {
        outcome.error = e;
        return outcome;
    }
    // The new selection starts as a copy of the source, so every field other than name,
    // description, questions and count comes from the source.
    Selection copy = Selections[source];
    copy.Name = name;
    copy.Description = description;
    // A list of its own, so the loop does not depend on Selections while events run between
    // chunks.
    const QList<qint32> ids = copy.QuestionIDs.mid(0, copy.Count);
    QList<qint32> kept;
    {
        // The progress run is scoped to the loop and ends before EndSelectionSearch is called.
        common::ProgressRun run(nullptr, QStringLiteral("Selectie maken"), QStringLiteral("Zoeken naar vragen"));
        for (qsizetype at = 0; at < ids.size(); at += kSearchChunk) {
            int e = 0;
            // Each chunk is decided at once and its matches are appended in turn, which keeps the
            // source's order. With 600 IDs the chunks are 0 to 249, 250 to 499 and 500 to 599.
            kept += questionsMatching(ids.mid(at, kSearchChunk), &e);
            // Checked after the store call and again after the progress step, because the step is
            // where events run.
            if (searchAbandoned()) {
                outcome.abandoned = true;
                break;
            }
            // An error in one chunk ends the search; the matches found so far are not used.
            if (e) {
                outcome.error = e;
                break;
            }
            // Progress counts questions done, capped at the total: with 600 IDs the steps report
            // 250, 500 and 600 of 600.
            run.step(double(std::min(at + kSearchChunk, ids.size())), double(ids.size()));
            if (searchAbandoned()) {
                outcome.abandoned = true;
                break;
            }
        }
    }
    // This is called on every path out of the loop, including an error or abandonment.
    EndSelectionSearch();
    if (outcome.error || outcome.abandoned)
        return outcome;
    // A question deleted from the bank during the search has left "Alle vragen": it does not join the new one.
    const QList<qint32>& all = Selections[0].QuestionIDs;
    // Position 0 of Selections is taken as "Alle vragen"; its IDs go into a set so each lookup is
    // quick.
    const QSet<qint32> inBank(all.cbegin(), all.cend());
    // removeIf keeps the order of the questions that remain.
    kept.removeIf([&](qint32 id) { return !inBank.contains(id); });
    // An empty result adds nothing; the caller reads kept == 0 as "nothing found".
    if (!kept.isEmpty()) {
        copy.QuestionIDs = kept;
        copy.Count = int(kept.size());
        AddSelection(copy);
    }
    // After the bank filter, so a question deleted during the search is not counted.
    outcome.kept = int(kept.size());
    return outcome;
}

QList<CriteriaEntry> entriesOf(const plat::ItemList& list)
{
    QList<CriteriaEntry> entries;
    for (int row = 0; row < list.count(); ++row)
        entries.append({list.text(row), qint32(list.itemData(row))});
    return entries;
}

// A pair of options ("at least one", "all") by the number of entries of its list.
void setPair(qsizetype entries, QRadioButton* one, QRadioButton* all)
{
    // With no entries, neither option applies.
    if (entries == 0) {
        one->setEnabled(false);
        all->setEnabled(false);
    } else if (entries == 1) {
        one->setEnabled(false);
        all->setEnabled(true);
        all->setChecked(true);
    } else {
        one->setEnabled(true);
        all->setEnabled(true);
    }
}

} // namespace

FrmNieuweSelectieDef::FrmNieuweSelectieDef() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Nieuwe selectie - Eigenschappen"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);

    Frame5 = ui.add<QGroupBox>(QStringLiteral("Frame5"), {120, 120, 4095, 5775}, QStringLiteral(" Wat  zoeken "));
    const plat::ControlBuilder wat = ui.in(Frame5);
    Frame3 = wat.add<QGroupBox>(QStringLiteral("Frame3"), {120, 240, 3855, 855}, QStringLiteral(" Onderwerpen "));
    lstOnderwerpen = wat.in(Frame3).add<QListWidget>(QStringLiteral("lstOnderwerpen"), {120, 240, 2055, 450});
    // The same kHotTag is given to AssignAccessKeys in onLoad, which uses it on these captions.
    btSelecteerOnderwerpen =
        wat.in(Frame3).add<QPushButton>(QStringLiteral("btSelecteerOnderwerpen"), {2640, 240, 1095, 375},
                                        QStringLiteral("Selecteren"), common::kHotTag);
    Frame4 = wat.add<QGroupBox>(QStringLiteral("Frame4"), {120, 1200, 3855, 855}, QStringLiteral(" Groepen "));
    lstGroepen = wat.in(Frame4).add<QListWidget>(QStringLiteral("lstGroepen"), {120, 240, 2055, 450});
    btSelecteerGroepen = wat.in(Frame4).add<QPushButton>(QStringLiteral("btSelecteerGroepen"), {2640, 240, 1095, 375},
                                                         QStringLiteral("Selecteren"), common::kHotTag);
    Frame10 = wat.add<QGroupBox>(QStringLiteral("Frame10"), {120, 2160, 3855, 855}, QStringLiteral(" Afbeeldingen "));
    lstAfbeeldingen = wat.in(Frame10).add<QListWidget>(QStringLiteral("lstAfbeeldingen"), {120, 240, 2055, 450});
    btSelecteerAfbeeldingen =
        wat.in(Frame10).add<QPushButton>(QStringLiteral("btSelecteerAfbeeldingen"), {2640, 240, 1095, 375},
                                         QStringLiteral("Selecteren"), common::kHotTag);
    Frame2 = wat.add<QGroupBox>(QStringLiteral("Frame2"), {120, 3240, 3855, 1455}, QStringLiteral(" Woorden "));
    const plat::ControlBuilder woorden = wat.in(Frame2);
    lstWoorden = woorden.add<QListWidget>(QStringLiteral("lstWoorden"), {120, 240, 2055, 645});
    btNieuwWoord = woorden.add<QPushButton>(QStringLiteral("btNieuwWoord"), {120, 960, 975, 375},
                                            QStringLiteral("Nieuw"), common::kHotTag);
    btWoordVerwijderen = woorden.add<QPushButton>(QStringLiteral("btWoordVerwijderen"), {1200, 960, 975, 375},
                                                  QStringLiteral("Verwijderen"), common::kHotTag);
    lblZoekenIn =
        woorden.add<QLabel>(QStringLiteral("lblZoekenIn"), {2280, 240, 1335, 255}, QStringLiteral("Zoeken in"));
    chkVraagtekst = woorden.add<QCheckBox>(QStringLiteral("chkVraagtekst"), {2280, 480, 1335, 255},
                                           QStringLiteral("Vraagtekst"), common::kHotTag);
    chkAntwoorden = woorden.add<QCheckBox>(QStringLiteral("chkAntwoorden"), {2280, 720, 1335, 255},
                                           QStringLiteral("Antwoorden"), common::kHotTag);
    chkOpmerking = woorden.add<QCheckBox>(QStringLiteral("chkOpmerking"), {2280, 960, 1335, 255},
                                          QStringLiteral("Opmerking"), common::kHotTag);
    Frame9 = wat.add<QGroupBox>(QStringLiteral("Frame9"), {120, 4800, 3855, 855}, QStringLiteral(" Soort vragen "));
    chkOpenVragen = wat.in(Frame9).add<QCheckBox>(QStringLiteral("chkOpenVragen"), {120, 240, 3615, 255},
                                                  QStringLiteral("Open vragen"), common::kHotTag);
    chkGeslotenVragen = wat.in(Frame9).add<QCheckBox>(QStringLiteral("chkGeslotenVragen"), {120, 480, 3615, 255},
                                                      QStringLiteral("Gesloten vragen"), common::kHotTag);

    Frame6 = ui.add<QGroupBox>(QStringLiteral("Frame6"), {4320, 120, 2895, 4575}, QStringLiteral(" Hoe  zoeken "));
    const plat::ControlBuilder hoe = ui.in(Frame6);
    Frame7 = hoe.add<QGroupBox>(QStringLiteral("Frame7"), {120, 240, 2655, 735}, QStringLiteral(" Bron "));
    cmbBronSelectie = hoe.in(Frame7).add<QComboBox>(QStringLiteral("cmbBronSelectie"), {120, 270, 2415, 315});
    Frame8 = hoe.add<QGroupBox>(QStringLiteral("Frame8"), {120, 1080, 2655, 3375}, QStringLiteral(" Voorwaarden "));
    const plat::ControlBuilder voorwaarden = hoe.in(Frame8);
    optEn = voorwaarden.add<QRadioButton>(QStringLiteral("optEn"), {120, 240, 735, 315}, QStringLiteral("En"),
                                          common::kHotTag);
    optOf = voorwaarden.add<QRadioButton>(QStringLiteral("optOf"), {840, 240, 735, 315}, QStringLiteral("Of"),
                                          common::kHotTag);
    // Each pair in a borderless picture box of its own, so that each is a group of its own.
    auto pair = [&](const char* box, int top, int height, const char* oneName, const char* oneCaption,
                    const char* allName, const char* allCaption, QRadioButton*& one, QRadioButton*& all) {
        // Builds one option pair in a box of its own at `top`. `height` is the height of both
        // buttons; the box starts 495 high.
        auto* picture = voorwaarden.add<QWidget>(QString::fromLatin1(box), {120, top, 2340, 495});
        const plat::ControlBuilder in = voorwaarden.in(picture);
        // The captions are read as UTF-8 because they hold accented letters.
        one = in.add<QRadioButton>(QString::fromLatin1(oneName), {0, 0, 2295, height}, QString::fromUtf8(oneCaption),
                                   common::kHotTag);
        all = in.add<QRadioButton>(QString::fromLatin1(allName), {0, 240, 2295, height}, QString::fromUtf8(allCaption),
                                   common::kHotTag);
    };
    pair("Picture2", 600, 255, "optEenOnderwerp", "Minstens één onderwerp", "optAlleOnderwerpen", "Alle onderwerpen",
         optEenOnderwerp, optAlleOnderwerpen);
    pair("Picture1", 1320, 255, "optEenGroep", "Minstens één groep", "optAlleGroepen", "Alle groepen", optEenGroep,
         optAlleGroepen);
    pair("Picture4", 2040, 195, "optEenAfbeelding", "Minstens één afbeelding", "optAlleAfbeeldingen",
         "Alle afbeeldingen", optEenAfbeelding, optAlleAfbeeldingen);
    pair("Picture3", 2760, 195, "optEenWoord", "Minstens één woord", "optAlleWoorden", "Alle woorden", optEenWoord,
         optAlleWoorden);

    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {4320, 4800, 2895, 1095}, QStringLiteral(" Resultaat "));
    const plat::ControlBuilder resultaat = ui.in(Frame1);
    lbl4 = resultaat.add<QLabel>(QStringLiteral("lbl4"), {120, 360, 1455, 255}, QStringLiteral("Naam Selectie"));
    btNieuw = resultaat.add<QPushButton>(QStringLiteral("btNieuw"), {1560, 240, 1215, 315},
                                         QStringLiteral("Nieuwe naam"), common::kHotTag);
    txtSelectieNaam = resultaat.add<QLineEdit>(QStringLiteral("txtSelectieNaam"), {120, 600, 2655, 285},
                                               QStringLiteral("Selectie 1"));
    // A selection name is held to 30 characters.
    txtSelectieNaam->setMaxLength(30);

    btOmschrijving = ui.add<QPushButton>(QStringLiteral("btOmschrijving"), {7320, 3960, 1335, 375},
                                         QStringLiteral("Omschrijving"), common::kHotTag);
    btMaakSelectie = ui.add<QPushButton>(QStringLiteral("btMaakSelectie"), {7320, 4440, 1335, 375},
                                         QStringLiteral("Maak selectie"), common::kHotTag);
    btWissen = ui.add<QPushButton>(QStringLiteral("btWissen"), {7320, 5040, 1335, 375}, QStringLiteral("Wissen"),
                                   common::kHotTag);
    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {7320, 5520, 1335, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    setCancelButton(btSluiten);

    // Colours and fonts of the design: the three heading frames cyan and italic, the others blue.
    for (QGroupBox* heading : {Frame5, Frame6, Frame1}) {
        setFrameColour(heading, kCyan);
        setHeadingFont(heading);
    }
    for (QGroupBox* frame : {Frame3, Frame4, Frame10, Frame2, Frame9, Frame7, Frame8})
        setFrameColour(frame, kBlue);
    setBlue(lbl4);
    common::setTextColour(lblZoekenIn, kGrey);
    // In a font wider than the design's every caption still shows whole; an option pair's box grows with it.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        plat::fitToCaption(button);
    for (const auto& [one, all] :
         {std::pair{optEenOnderwerp, optAlleOnderwerpen}, std::pair{optEenGroep, optAlleGroepen},
          std::pair{optEenAfbeelding, optAlleAfbeeldingen}, std::pair{optEenWoord, optAlleWoorden}}) {
        QWidget* box = one->parentWidget();
        // The box is widened to fit the wider of its two fitted buttons, never narrowed; right() +
        // 1 turns the last pixel column into a width.
        box->resize(std::max({box->width(), one->geometry().right() + 1, all->geometry().right() + 1}), box->height());
    }

    // From here on the lists and the source combo are read and filled through these wrappers.
    m_topics = new plat::ItemList(lstOnderwerpen);
    m_groups = new plat::ItemList(lstGroepen);
    m_pictures = new plat::ItemList(lstAfbeeldingen);
    m_words = new plat::ItemList(lstWoorden, true);
    m_source = new plat::ItemList(cmbBronSelectie, true);

    // The window starts with every place and both kinds of question ticked, the places greyed
    // until there is a word, and each pair on "at least one". That option and En/Of stay disabled
    // until WerkKnoppenBij sees entries.
    for (QCheckBox* box : {chkVraagtekst, chkAntwoorden, chkOpmerking, chkOpenVragen, chkGeslotenVragen})
        box->setChecked(true);
    for (QCheckBox* box : {chkVraagtekst, chkAntwoorden, chkOpmerking})
        box->setEnabled(false);
    for (QRadioButton* first : {optEenOnderwerp, optEenGroep, optEenAfbeelding, optEenWoord})
        first->setChecked(true);
    for (QRadioButton* option : {optEn, optOf, optEenOnderwerp, optAlleOnderwerpen, optEenGroep, optAlleGroepen,
                                 optEenAfbeelding, optAlleAfbeeldingen, optEenWoord, optAlleWoorden})
        option->setEnabled(false);
    // There is nothing yet to delete, describe or make; WerkKnoppenBij takes over the last two
    // buttons.
    btWoordVerwijderen->setEnabled(false);
    btOmschrijving->setEnabled(false);
    btMaakSelectie->setEnabled(false);

    // The tab order of the design: what is seen, from top left to bottom right.
    QWidget* order[] = {lstOnderwerpen,
                        btSelecteerOnderwerpen,
                        lstGroepen,
                        btSelecteerGroepen,
                        lstAfbeeldingen,
                        btSelecteerAfbeeldingen,
                        lstWoorden,
                        btNieuwWoord,
                        btWoordVerwijderen,
                        chkVraagtekst,
                        chkAntwoorden,
                        chkOpmerking,
                        chkOpenVragen,
                        chkGeslotenVragen,
                        cmbBronSelectie,
                        optEn,
                        optOf,
                        optEenOnderwerp,
                        optAlleOnderwerpen,
                        optEenGroep,
                        optAlleGroepen,
                        optEenAfbeelding,
                        optAlleAfbeeldingen,
                        optEenWoord,
                        optAlleWoorden,
                        btNieuw,
                        txtSelectieNaam,
                        btOmschrijving,
                        btMaakSelectie,
                        btWissen,
                        btSluiten};
    // Links each widget to the next, so Tab follows the order of the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(btSelecteerOnderwerpen, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btSelecteerOnderwerpen_Click);
    connect(btSelecteerGroepen, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btSelecteerGroepen_Click);
    connect(btSelecteerAfbeeldingen, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btSelecteerAfbeeldingen_Click);
    connect(btNieuwWoord, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btNieuwWoord_Click);
    // A click in the word list only drives the delete button.
    connect(m_words, &plat::ItemList::clicked, this, &FrmNieuweSelectieDef::lstWoorden_Click);
    connect(btWoordVerwijderen, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btWoordVerwijderen_Click);
    // A ticked place changes makeAllowed, so every toggle recomputes the buttons.
    for (QCheckBox* box : {chkVraagtekst, chkAntwoorden, chkOpmerking})
        connect(box, &QCheckBox::toggled, this, &FrmNieuweSelectieDef::WerkKnoppenBij);
    // Wired to toggled, so the rule that one kind stays ticked also holds when code unticks a box.
    connect(chkOpenVragen, &QCheckBox::toggled, this, &FrmNieuweSelectieDef::chkOpenVragen_Click);
    connect(chkGeslotenVragen, &QCheckBox::toggled, this, &FrmNieuweSelectieDef::chkGeslotenVragen_Click);
    for (QRadioButton* option : {optEn, optOf, optEenOnderwerp, optAlleOnderwerpen, optEenGroep, optAlleGroepen,
                                 optEenAfbeelding, optAlleAfbeeldingen, optEenWoord, optAlleWoorden})
        connect(option, &QRadioButton::clicked, this, &FrmNieuweSelectieDef::WerkKnoppenBij);
    // Choosing a source can make the make command possible.
    connect(m_source, &plat::ItemList::clicked, this, &FrmNieuweSelectieDef::WerkKnoppenBij);
    connect(txtSelectieNaam, &QLineEdit::textChanged, this, &FrmNieuweSelectieDef::txtSelectieNaam_Change);
    connect(btNieuw, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btNieuw_Click);
    connect(btWissen, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btWissen_Click);
    connect(btOmschrijving, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btOmschrijving_Click);
    connect(btMaakSelectie, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btMaakSelectie_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmNieuweSelectieDef::btSluiten_Click);
}

void FrmNieuweSelectieDef::onLoad()
{
    fixDialogFrame(this, 8775, 5985);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    FillSelectionList(*m_source); // every selection, none chosen
    // The name field starts with NewSelectionName rather than the design's "Selectie 1".
    txtSelectieNaam->setText(NewSelectionName());
}

void FrmNieuweSelectieDef::onActivate()
{
    // The focus goes to the source only on the first activation; later activations leave it where
    // the user had it.
    if (m_firstActivation) {
        m_firstActivation = false;
        cmbBronSelectie->setFocus();
    }
    FillSelectionList(*m_source); // choosing the source again re-evaluates the buttons
    // Only the subject and group lists are refreshed here; the pictures list is left as it stands.
    VerversLijsten();
    // The refill may have lost the source and the renewal emptied a list: never leave a command on stale state.
    WerkKnoppenBij();
}

void FrmNieuweSelectieDef::VerversLijsten()
{
    RefreshTopicList(*m_topics);
    RefreshGroupList(*m_groups, 5);
}

// ---- Public methods --------------------------------------------------------------------------------------------

void FrmNieuweSelectieDef::UpdateOnderwerpen(const plat::ItemList& list)
{
    // The picker's chosen list replaces the subjects, and the buttons then follow the new count;
    // the group and picture versions below work the same way.
    copyListEntries(list, *m_topics);
    WerkKnoppenBij();
}

void FrmNieuweSelectieDef::UpdateGroepen(const plat::ItemList& list)
{
    copyListEntries(list, *m_groups);
    WerkKnoppenBij();
}

void FrmNieuweSelectieDef::UpdateAfbeeldingen(const plat::ItemList& list)
{
    copyListEntries(list, *m_pictures);
    WerkKnoppenBij();
}

void FrmNieuweSelectieDef::LeesOnderwerpen(plat::ItemList& list) const
{
    // This is the other direction: it fills the picker's list from this window's subjects.
    copyListEntries(*m_topics, list);
}

void FrmNieuweSelectieDef::LeesGroepen(plat::ItemList& list) const
{
    copyListEntries(*m_groups, list);
}

void FrmNieuweSelectieDef::LeesAfbeeldingen(plat::ItemList& list) const
{
    copyListEntries(*m_pictures, list);
}

void FrmNieuweSelectieDef::VoegWoordToe(const QString& word)
{
    // The first word makes the places to search available.
    m_words->add(word);
    placesAvailable(true);
    WerkKnoppenBij();
}

// Greys or enables the three places, with the label colour to match; their ticks are left as they
// are.
void FrmNieuweSelectieDef::placesAvailable(bool words)
{
    for (QCheckBox* box : {chkVraagtekst, chkAntwoorden, chkOpmerking})
        box->setEnabled(words);
    common::setTextColour(lblZoekenIn, words ? kBlack : kGrey);
}

// ---- The state of the window ----------------------------------------------------------------------------------

CriteriaChoice FrmNieuweSelectieDef::choice() const
{
    CriteriaChoice c;
    // The source is the row's item data, not the row number, and -1 when nothing is chosen.
    c.source = m_source->currentRow() < 0 ? -1 : int(m_source->itemData(m_source->currentRow()));
    c.topics = entriesOf(*m_topics);
    c.groups = entriesOf(*m_groups);
    c.pictures = entriesOf(*m_pictures);
    // Words are taken as text only; they carry no ID.
    for (int row = 0; row < m_words->count(); ++row)
        c.words.append(m_words->text(row));
    c.allTopics = optAlleOnderwerpen->isChecked();
    c.allGroups = optAlleGroepen->isChecked();
    c.allPictures = optAlleAfbeeldingen->isChecked();
    c.allWords = optAlleWoorden->isChecked();
    // andEnabled records whether En/Of applied at all, that is, whether two or more pairs were in
    // use. andChosen is read even while the option is greyed.
    c.andEnabled = optEn->isEnabled();
    c.andChosen = optEn->isChecked();
    c.wantOpen = chkOpenVragen->isChecked();
    c.wantClosed = chkGeslotenVragen->isChecked();
    c.inText = chkVraagtekst->isChecked();
    c.inAnswers = chkAntwoorden->isChecked();
    c.inRemark = chkOpmerking->isChecked();
    return c;
}

QString FrmNieuweSelectieDef::MaakOmschrijving() const
{
    // The description is in tag form; it is expanded only where it is shown.
    return criteriaDescription(choice());
}

bool FrmNieuweSelectieDef::makeAllowed() const
{
    const QString name = txtSelectieNaam->text();
    // Counts the criteria lists that have entries: subjects and words filled in gives 2.
    const int criteria = int(m_topics->count() > 0) + int(m_groups->count() > 0) + int(m_pictures->count() > 0) +
                         int(m_words->count() > 0);
    const bool placeTicked = chkVraagtekst->isChecked() || chkAntwoorden->isChecked() || chkOpmerking->isChecked();
    // Every part must hold: a name that is given and not used by any selection, a chosen source,
    // at least one criterion, and, when there are words, at least one place ticked.
    return !name.isEmpty() && FindSelection(name) == -1 && chosenSelection(*m_source) >= 0 && criteria >= 1 &&
           (m_words->count() == 0 || placeTicked);
}

void FrmNieuweSelectieDef::WerkKnoppenBij()
{
    // The pairs come first, because En/Of counts the pairs whose "all" option was left enabled.
    setPair(m_words->count(), optEenWoord, optAlleWoorden);
    setPair(m_groups->count(), optEenGroep, optAlleGroepen);
    setPair(m_topics->count(), optEenOnderwerp, optAlleOnderwerpen);
    setPair(m_pictures->count(), optEenAfbeelding, optAlleAfbeeldingen);
    // For example, subjects and pictures filled in with groups and words empty gives 2, so En and
    // Of become available.
    const int inUse = int(optAlleWoorden->isEnabled()) + int(optAlleGroepen->isEnabled()) +
                      int(optAlleOnderwerpen->isEnabled()) + int(optAlleAfbeeldingen->isEnabled());
    optEn->setEnabled(inUse >= 2);
    optOf->setEnabled(inUse >= 2);
    // "Omschrijving" depends only on makeAllowed, so it stays available while a search runs.
    const bool allowed = makeAllowed();
    // One search at a time in the whole program.
    btMaakSelectie->setEnabled(allowed && !searchRunning());
    btOmschrijving->setEnabled(allowed);
}

// ---- Handlers ------------------------------------------------------------------------------------------------

void FrmNieuweSelectieDef::btSelecteerOnderwerpen_Click()
{
    plat::showWindow(QString::fromLatin1(FrmSelecteerSelectieOnderwerpen::Name));
}

void FrmNieuweSelectieDef::btSelecteerGroepen_Click()
{
    plat::showWindow(QString::fromLatin1(FrmSelecteerSelectieGroepen::Name));
}

void FrmNieuweSelectieDef::btSelecteerAfbeeldingen_Click()
{
    plat::showWindow(QString::fromLatin1(FrmSelecteerSelectieAfbeeldingen::Name));
}

void FrmNieuweSelectieDef::btNieuwWoord_Click()
{
    plat::showWindow(QString::fromLatin1(FrmNieuwSelectieWoord::Name));
}

void FrmNieuweSelectieDef::lstWoorden_Click()
{
    // With nothing chosen in the list, there is nothing to delete.
    btWoordVerwijderen->setEnabled(m_words->currentRow() >= 0);
}

void FrmNieuweSelectieDef::btWoordVerwijderen_Click()
{
    const int row = m_words->currentRow();
    if (row < 0)
        return;
    m_words->remove(row);
    // The choice stays on the same row, or moves to the new last row when the last one went:
    // removing row 2 of three leaves row 1, and an emptied list gives -1.
    m_words->setCurrentRow(std::min(row, m_words->count() - 1));
    btWoordVerwijderen->setEnabled(m_words->currentRow() >= 0);
    // With the last word gone, the places are greyed again.
    placesAvailable(m_words->count() > 0);
    WerkKnoppenBij();
}

// Unticking "Open vragen" ticks "Gesloten vragen"; that box's own handler then finds itself ticked
// and stops, so the two never bounce back and forth.
void FrmNieuweSelectieDef::chkOpenVragen_Click()
{
    // One kind of question always stays ticked.
    if (!chkOpenVragen->isChecked())
        chkGeslotenVragen->setChecked(true);
}

void FrmNieuweSelectieDef::chkGeslotenVragen_Click()
{
    // The mirror case: unticking closed questions ticks the open ones.
    if (!chkGeslotenVragen->isChecked())
        chkOpenVragen->setChecked(true);
}

// Only the make command follows the name as it is typed; the description button keeps its state
// until the next WerkKnoppenBij.
void FrmNieuweSelectieDef::txtSelectieNaam_Change()
{
    btMaakSelectie->setEnabled(makeAllowed() && !searchRunning());
}

void FrmNieuweSelectieDef::btNieuw_Click()
{
    // Refills the sources and draws a new name, then recomputes the buttons against both.
    FillSelectionList(*m_source);
    txtSelectieNaam->setText(NewSelectionName());
    WerkKnoppenBij();
}

void FrmNieuweSelectieDef::btWissen_Click()
{
    m_topics->clear();
    m_groups->clear();
    m_words->clear();
    // A clean start: the pictures go as well, and the places to search are greyed with the words gone.
    m_pictures->clear();
    FillSelectionList(*m_source);
    // With no source chosen after the refill, the make command goes grey.
    m_source->setCurrentRow(-1);
    for (QCheckBox* box : {chkVraagtekst, chkAntwoorden, chkOpmerking})
        box->setChecked(true);
    placesAvailable(false);
    chkOpenVragen->setChecked(true);
    chkGeslotenVragen->setChecked(true);
    btWoordVerwijderen->setEnabled(false);
    txtSelectieNaam->setText(NewSelectionName());
    // The buttons are recomputed for the cleared state before the focus returns to the source.
    WerkKnoppenBij();
    cmbBronSelectie->setFocus();
}

void FrmNieuweSelectieDef::btOmschrijving_Click()
{
    if (chosenSelection(*m_source) < 0)
        return; // never a description without a source
    // With no text viewer nothing is shown.
    auto* viewer = plat::form<common::FrmBekijkText>(QString::fromLatin1(common::FrmBekijkText::Name));
    if (!viewer)
        return;
    viewer->ShowTitle(caption() + QStringLiteral(" - Omschrijving"));
    // The viewer gets the expanded text, with the current names in place of the tags.
    viewer->ShowText(ExpandDescription(MaakOmschrijving()));
    viewer->showAndRaise();
}

void FrmNieuweSelectieDef::btMaakSelectie_Click()
{
    // Greyed at once so a second click does nothing; on the early returns it stays grey until
    // WerkKnoppenBij runs again.
    btMaakSelectie->setEnabled(false);
    const int source = chosenSelection(*m_source);
    if (source < 0 || searchRunning())
        return;
    // Everything the search needs is taken now: later changes in this window (or its closing) do not reach it.
    const QString name = txtSelectieNaam->text();
    // criteriaOf and MaakOmschrijving read the window at the same moment, so the search and its
    // description match.
    const SearchOutcome outcome = searchSelection(criteriaOf(choice()), source, name, MaakOmschrijving());
    // From here on this window may be gone: only the outcome is used.
    if (outcome.abandoned)
        return;
    if (outcome.error) {
        // Message 13 of "Main", with the store's error code filled in.
        common::showMessage(QStringLiteral("Main"), 13, kMaakSelectie, plat::Buttons::Ok, plat::Icon::Critical,
                            common::MessageFill::error(outcome.error));
        return;
    }
    // When nothing matched, only message 1 of "selectie" is shown; no selection was added.
    if (outcome.kept == 0) {
        common::showMessage(QStringLiteral("selectie"), 1, kMaakSelectie, plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    // This is reached only when a selection was added.
    showNewSelection();
}

void FrmNieuweSelectieDef::btSluiten_Click()
{
    unload();
}

// ---- The word window -------------------------------------------------------------------------------------------

FrmNieuwSelectieWoord::FrmNieuwSelectieWoord() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Nieuw zoekwoord"));
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 120, 2655, 735}, QStringLiteral(" Woord "));
    txtWoord = ui.in(Frame1).add<QLineEdit>(QStringLiteral("txtWoord"), {120, 240, 2415, 285});
    // A word is held to 30 characters, like the selection name.
    txtWoord->setMaxLength(30);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {480, 960, 1095, 375}, QStringLiteral("Annuleren"),
                                      common::kHotTag);
    btToevoegen = ui.add<QPushButton>(QStringLiteral("btToevoegen"), {1680, 960, 1095, 375},
                                      QStringLiteral("Toevoegen"), common::kHotTag);
    // The button stays grey until something other than blanks is typed.
    btToevoegen->setEnabled(false);
    setFrameColour(Frame1, kBlue);
    setCancelButton(btAnnuleren);
    setDefaultButton(btToevoegen);
    setTabOrder(txtWoord, btAnnuleren);
    setTabOrder(btAnnuleren, btToevoegen);

    connect(txtWoord, &QLineEdit::textChanged, this, &FrmNieuwSelectieWoord::txtWoord_Change);
    connect(btToevoegen, &QPushButton::clicked, this, &FrmNieuwSelectieWoord::btToevoegen_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &FrmNieuwSelectieWoord::btAnnuleren_Click);
}

void FrmNieuwSelectieWoord::onLoad()
{
    fixDialogFrame(this, 2880, 1455);
    if (QMdiSubWindow* sub = subWindow()) // no close box: the word is added or cancelled
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtWoord);
    common::installAccentComposer(this);
}

void FrmNieuwSelectieWoord::onActivate()
{
    // Each activation starts with an empty field, so a word typed earlier never comes back.
    txtWoord->clear();
    txtWoord->setFocus();
}

void FrmNieuwSelectieWoord::txtWoord_Change()
{
    // Blanks alone do not count: typing only spaces leaves "Toevoegen" grey.
    btToevoegen->setEnabled(!plat::Trim(txtWoord->text()).isEmpty());
}

void FrmNieuwSelectieWoord::btToevoegen_Click()
{
    // Trimmed again here, so the word goes in without surrounding blanks.
    const QString word = plat::Trim(txtWoord->text());
    if (word.isEmpty())
        return;
    // When the criteria window is gone the word is dropped, and this window closes anyway.
    if (auto* criteria = plat::form<FrmNieuweSelectieDef>(QString::fromLatin1(FrmNieuweSelectieDef::Name)))
        criteria->VoegWoordToe(word);
    unload();
}

void FrmNieuwSelectieWoord::btAnnuleren_Click()
{
    unload();
}

} // namespace zv
