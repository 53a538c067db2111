#pragma once
// What the five reports of the score-entry window (frmBewerkScore) have in common: the plain records the window
// hands over, the walk over its pupils, the page object every report page is written by, and the pieces of text
// several pages share.
//
// For the score-entry window. A small object over the window implements ScoreReportSource (five small methods that
// read the window's controls and choose a pupil), and each of the window's report methods calls one entry point of
// print_reports.h with it:
//
//     class ReportSource : public mr::reports::ScoreReportSource {   // holds the window
//         mr::reports::ScoreAdministration reportAdministration() override;  // read the controls, see below
//         int reportPupilCount() override { return window.cmbLeerlingen2->count(); }
//         int reportChosenPupil() override { return window.cmbLeerlingen2->currentIndex(); }
//         void reportChoosePupil(int j) override { window.cmbLeerlingen2->setCurrentIndex(j); }  // shows him at once
//         mr::reports::ScorePupil reportShownPupil() override;                // read the pupil's labels and rows
//         QWidget* reportWindow() override { return &window; }
//     };
//     void FrmBewerkScore::PrintScoresPerVraag() { mr::reports::PrintScoresPerVraag(m_reportSource); }
//
// The report reads the administration once, then (for the reports that walk) notes the chosen pupil, chooses every
// pupil in list order and reads him, and chooses the noted pupil again; the pages are written from the records.
#include "correction/reports/mr_page.h"
#include "correction/scoring/scoring.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace mr::reports {

// ---- The records the score-entry window hands over ----

// The administration as the window shows it at the moment of the report (saved or not).
struct ScoreAdministration {
    qint32 testID = 0;               // the item data of the chosen entry of cmbToetsen
    QString testName;                // the text of the chosen entry of cmbToetsen
    bool groupAdministration = true; // optGroep is set ("Groepsscore"); else an individual administration
    QString groupName;               // the text of the chosen entry of cmbGroepen (group administrations)
    QString pupilText;               // the text of the chosen entry of cmbLeerlingen (individual administrations)
    int day = 1;                     // the position of the chosen entry of cmbDag plus 1
    int month = 1;                   // the position of the chosen entry of cmbMaand plus 1
    int year = 2000;                 // 2000 plus the position of the chosen entry of cmbJaar
    QString maxScoreText;            // the text of lblMaxScore: the maximum score, bonus included
    QString bonusScoreText;          // the text of lblBonusScore
    GradingLineTexts gradingLine;    // the texts of txtLaagsteScore, txtHoogsteScore, txtLaagsteCijfer,
                                     // txtHoogsteCijfer on the tab "Waardering"
    QStringList versionNames;        // the entry texts of cmbVersies in order ("<geen versies>" alone for a test
                                     // without versions)
    AnswerKey answerKey;             // the window's answer key
    int questionCount = 0;           // n, the number of question rows
};

// One question row of the pupil shown.
struct ScoreRow {
    QString answer;    // the text of txtAntwoord(i)
    QString points;    // the text of txtScore(i)
    bool open = false; // txtAntwoord(i) is locked: an open question
};

// The pupil the window shows, read right after he was chosen in cmbLeerlingen2.
struct ScorePupil {
    QString entryText;       // his entry text in cmbLeerlingen2
    QString scoreText;       // the text of lblScore: score, "/", maximum
    QString gradeText;       // the text of lblCijfer
    int versionPosition = 0; // the position of the chosen entry of cmbVersies (0 for a test without versions)
    qint16 total = 0;        // BerekenScore of the pupil under that version position: his score, bonus included
    QList<ScoreRow> rows;    // question rows 0 .. n - 1, in the order of his version
};

// What a report needs of the score-entry window.
class ScoreReportSource {
public:
    virtual ~ScoreReportSource();
    // The administration's record, read from the controls as they stand.
    virtual ScoreAdministration reportAdministration() = 0;
    // The number of entries of cmbLeerlingen2, and the position of its chosen entry (-1 for none).
    virtual int reportPupilCount() = 0;
    virtual int reportChosenPupil() = 0;
    // Chooses entry j of cmbLeerlingen2 as the user's choice does: the window shows that pupil at once.
    virtual void reportChoosePupil(int j) = 0;
    // The pupil the window shows now.
    virtual ScorePupil reportShownPupil() = 0;
    // The window itself: a walk that lets window events run stops when it is gone.
    virtual QWidget* reportWindow() = 0;
};

// ---- The pupil walk ----

// When a walk lets pending window events run (never user input: the walk must not be steered by clicks and keys
// that arrive meanwhile).
enum class WalkEvents {
    None,           // read each pupil right after choosing him; nothing runs in between
    AfterWalk,      // as None, and once more after the pupil noted before the walk has been chosen again
    AfterEachPupil, // after choosing each pupil, before reading him (the window repaints during the walk)
};

// Notes the chosen pupil, chooses and reads every pupil in list order, then chooses the noted pupil again.
// Returns false (the records incomplete) when the window went away while events ran.
bool walkPupils(ScoreReportSource& source, WalkEvents events, QList<ScorePupil>* pupils);

// ---- Pages ----

// One page of MR: its title, its style sheet and its body, written by the frame of every MR page.
class ReportPage {
public:
    virtual ~ReportPage();

    // The whole page into an open page file: head, style sheet, body start, body, tail.
    void write(common::html::Page& page) const;
    // The frame: a new page file holding the whole page, shown in the browser; a page that could not be
    // written is told to the user instead. Returns whether the browser was asked to show it.
    bool show() const;

    virtual QString title() const = 0;

protected:
    virtual QList<StyleClass> styleClasses() const = 0;
    // The indent of the style sheet's rules.
    virtual int styleIndent() const = 0;
    // The lines after "<BODY BGCOLOR=\"#FFFFFF\">".
    virtual void writeBody(common::html::Page& page) const = 0;
};

// ---- Shared pieces ----

// The title of the administration's pages that name it: the fixed beginning, the test's name, "' voor " and the
// group's name or, for an individual administration, the pupil's text.
QString administrationTitle(const QString& beginning, const ScoreAdministration& administration);

// The date as day, month and four-digit year without leading zeros, joined by the separator ("-" or " - ").
QString dateText(const ScoreAdministration& administration, const QString& separator);

// The header table of the overviews ("Scores per vraag", "Tweede correctie"): "<H2>" title, the rows Toets,
// Groep or Leerling, Datum ("d - m - yyyy"), then "  <BR><BR>".
void writeOverviewHeader(common::html::Page& page, const QString& heading, const ScoreAdministration& administration);

// The table of the scores 0 .. maximum in blocks of `rowsPerBlock` rows placed side by side:
// "<TABLE BORDER=\"0\" CELLSPACING=\"5\" WIDTH=\"100%\">" and "  <TR>"; a block begins before every score that is a
// multiple of rowsPerBlock with "  <TD ALIGN=\"center\" VALIGN=\"top\">", "    <TABLE BORDER=\"1\" CELLSPACING=\"0\"
// CELLPADDING=\"<cellPadding>\">" and the heading lines; `row` writes each score's row; a block ends after every
// score whose successor is a multiple of rowsPerBlock, and after the last score when still open, with
// "    </TABLE>" and "  </TD>"; then "  </TR>", "</TABLE>" and "<HR>". A negative maximum gives no block at all.
void writeScoreTable(common::html::Page& page, int maximum, int rowsPerBlock, int cellPadding,
                     const QStringList& heading, const std::function<void(int score)>& row);

// "<TD CLASS=\"<style>\">" + text + "</TD>".
QString classCell(const QString& style, const QString& text);
// A row of an inner table: "          <TR>", each cell after twelve blanks, "          </TR>".
void writeInnerRow(common::html::Page& page, const QStringList& cells);

// Tells the user that a value the report needs lies outside -32768 .. 32767 and that the page is not made.
void refuseOutOfRange(const QString& what, const QString& text);

} // namespace mr::reports
