#pragma once
// frmBewerkScore, the score-entry window: one administration of a test, to a group ("Groepsscore") or to one pupil
// ("Individuele score"), on a date.
//   - "Toetsing": group or pupil, test and date; "Leg Vast" fixes the choice (the date stays free).
//   - "Score": the pupils one by one (PgUp/PgDn), the version each made, per question the letters ticked (closed) or
//     the points earned (open); score and grade follow every answer.
//   - "Waardering": the grading line (lowest and highest grade at the lowest and highest score), drawn on the graph
//     control with the bonus and highest-score lines.
// "Bewaren" stores the administration and every answer as one; "Afdrukken..." shows the main window's report menu,
// whose items call this window's report methods.
//
// The window owns the answer key (one record per version, read from the store's AnswerKeyText when the test is loaded)
// and the score sheet (one record per pupil, read from the store's ScoreSheetText and handed to the store on saving)
// from "Leg Vast", or from BewerkScore, until it closes; the reports get both as records. Pupils are paired with the
// sheet's entries by their LeerlingID; a pupil of the list without an entry gets an empty one (no letters, 0 points).
// While it is open every other window but the main window is disabled (the administration list disabled them); when
// it unloads every window is enabled again.
#include "correction/reports/report_basis.h"
#include "correction/scoring/scoring.h"
#include "correction/shell/grading_graph.h"
#include "correction/shell/score_reports.h"
#include "platform/widgets/windows.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace plat {
class ItemList;
}

namespace mr {

class FrmBewerkScore : public plat::Form, public ScoreReports {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBewerkScore";
    // Rows in view in the viewport of the question rows.
    static constexpr int VisibleRows = 7;

    // Where the choice on the tab "Toetsing" stands.
    enum class ChoiceState {
        NotActivated, // the window has not been active yet: its lists are still empty
        Choosing,     // "Leg Vast" is enabled as the choice allows
        Fixed,        // "Leg Vast" fixed the choice, or a stored administration was opened
    };

    FrmBewerkScore();
    ~FrmBewerkScore() override;

    // Opens the stored administration Toetsing_ID. LeerlingID is not used: the pupil of an individual administration
    // comes from the database.
    void BewerkScore(qint32 Toetsing_ID, qint32 LeerlingID);

    // The score of the pupil at position `pupil` of cmbLeerlingen2 under the version at `versionPosition` of
    // cmbVersies: the bonus plus every question's points. For the pupil shown, each question's points go into the
    // score box of its row. nullopt when the score, or a question's points, do not fit 16 bits.
    std::optional<qint16> BerekenScore(int pupil, int versionPosition);
    // The grade of a score along the grading line of the four boxes as they stand. nullopt while a box holds a number
    // outside -32768 .. 32767.
    std::optional<double> BerekenCijfer(qint16 score);
    // Shows the score of the pupil shown (score "/" maximum) and its grade.
    void ToonScore();

    // The report methods of the main window's "Afdrukken" menu. The reports that walk the pupils refuse, with a
    // message, an administration in which a pupil's score does not fit 16 bits.
    void PrintScoreOverzicht(bool Cijfers, bool Scores) override;
    void PrintScoreStrookjes() override;
    void PrintWaardering() override;
    void PrintScoresPerVraag() override;
    void PrintTweedeCorrectie() override;

    // Handlers.
    void optGroep_Click();
    void optIndividueel_Click();
    void ControleerKeuze();
    void btLegVast_Click();
    void btOpnieuw_Click();
    void btBewaren_Click();
    void btAnnuleren_Click();
    void btAfdrukken_Click();
    void tabScore_Click(int newTab);
    void cmbLeerlingen2_Click();
    void cmbVersies_Click();
    void scrFrame_Change();
    void txtAntwoord_LostFocus(int i);
    void txtScore_LostFocus(int i);
    void txtLaagsteCijfer_LostFocus();
    void txtHoogsteCijfer_LostFocus();
    void txtLaagsteScore_LostFocus();
    void txtHoogsteScore_LostFocus();

    // Read by the tests and the benchmarks.
    QString answerKeyText() const { return formatAnswerKey(m_key); }
    QString scoreSheetText() const { return formatScoreSheet(m_sheet); }
    qint32 toetsID() const { return m_test; }
    qint32 toetsingID() const { return m_administration; }
    int questionCount() const { return m_questionCount; }
    qint16 maxScore() const { return m_maxScore; }
    qint16 bonusScore() const { return m_bonus; }
    bool isStored() const { return m_stored; }
    bool isChanged() const { return m_changed; }
    ChoiceState choiceState() const { return m_choiceState; }
    int rowCount() const { return int(m_rows.size()); }
    GradingGraph* graph() const { return m_graph.get(); }
    int firstYear() const { return kFirstYear; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kFirstYear = 2000;

    // The window as the reports read it: the administration from its controls, and its pupils one by one, each
    // chosen in cmbLeerlingen2 and read from the rows and labels that show him.
    class ReportSource final : public reports::ScoreReportSource {
    public:
        explicit ReportSource(FrmBewerkScore& window) : m_window(window) {}
        reports::ScoreAdministration reportAdministration() override;
        int reportPupilCount() override;
        int reportChosenPupil() override;
        void reportChoosePupil(int j) override;
        reports::ScorePupil reportShownPupil() override;
        QWidget* reportWindow() override { return &m_window; }

    private:
        FrmBewerkScore& m_window;
    };

    // Where the graph control's events go: AskForValue is answered with the grade of the sample's score.
    class GraphEvents final : public qograph::EventSink {
    public:
        explicit GraphEvents(FrmBewerkScore& window) : m_window(window) {}
        void onEvent(int32_t eventId, const QVariantList& args) override;

    private:
        FrmBewerkScore& m_window;
    };

    // What the window is busy with; a click on the pupil list or the version list meanwhile does nothing more.
    enum class Busy {
        Idle,
        ShowingPupil,    // another pupil was chosen: the version stored for him is chosen with him
        ChangingVersion, // the pupil's version was changed: his answers are wiped
        LoadingTest,     // the rows and the version list are being made for the test
    };

    struct Row {
        QWidget* picVraag = nullptr;
        QLabel* lblVraagNr = nullptr;
        QLineEdit* txtAntwoord = nullptr;
        QLineEdit* txtScore = nullptr;
    };
    // One box of the grading line: the text it had when it got the focus comes back when a number outside 16 bits
    // is left in it.
    struct LineBox {
        QLineEdit* box = nullptr;
        QString accepted;
    };

    // The window's keys and the handlers of its controls.
    void connectHandlers();
    void buildToetsingTab(QWidget* page);
    void buildScoreTab(QWidget* page);
    void buildWaarderingTab(QWidget* page);
    void fillDateLists();
    void selectDate(const QDate& date);
    bool dateIsValid() const;
    QDate chosenDate() const;

    // Fixing the choice, for a new administration and for a stored one.
    bool LaadToets();
    void legVastSteps();
    void setChoiceControlsEnabled(bool enabled);
    void enableTweedeCorrectie();
    void MaakVraagRegels(int n);
    void addRow(int i);
    void setTabOrderOfRows();
    void ToonVraagRegel(int i);
    void focusRow(int i);
    void fillPupilList();

    // The pupil shown and his entry of the score sheet.
    void ToonLeerling();
    void ZetVersie();
    void LaadAntwoorden();
    void WisAntwoorden();
    void BewaarAntwoorden();
    bool BewaarToetsing();
    // False, after telling the user, when a pupil's score does not fit 16 bits.
    bool scoresFit();
    // BerekenScore of the pupil at this position of cmbLeerlingen2 (0 to its count - 1) with the version of his
    // sheet entry.
    std::optional<qint16> pupilScore(int pupil);
    // The sheet entry of the pupil at this position of cmbLeerlingen2 (an empty one is added when he has none), or
    // nullptr. The entry stays valid until the sheet gains or loses an entry.
    SheetEntry* sheetEntryOf(int pupil);
    // The version position of a sheet entry, held within the version list (0 when it lies outside).
    int versionPositionOf(const SheetEntry& entry) const;
    bool rowIsOpen(int i) const;
    int rowMaximum(int i) const;

    // The grading line of the four boxes, or nullopt (with the first box outside 16 bits) when it cannot be read.
    std::optional<GradingLine> gradingLine(GradingBox* failed = nullptr) const;
    // Takes the number of a grading box that was left, which then shows the whole number the line uses, and gives
    // the number as typed; or refuses it (the box gets back what it had) and gives nullopt.
    std::optional<double> leaveGradingBox(LineBox& box);
    void refuseOutOfRange(const QString& what);

    // The graph control.
    void setUpGraph();
    void TekenWaardering();
    int graphCall(int32_t dispid, const QVariantList& args = {});
    int graphPut(int32_t dispid, const QVariantList& args);
    QVariant graphGet(int32_t dispid);
    void letPaintingRun();

    // Keys and boxes.
    bool handleKey(QObject* watched, QKeyEvent* key);
    bool walkPupils(int step);
    int rowOf(const QObject* box) const;
    void boxFocused(QObject* box);
    void boxLeft(QObject* box);
    void enableAllWindows();

    QTabWidget* tabScore;
    // Toetsing
    QRadioButton* optGroep;
    QRadioButton* optIndividueel;
    QComboBox* cmbGroepen;
    QComboBox* cmbLeerlingen;
    QLabel* lblToets;
    QComboBox* cmbToetsen;
    QPushButton* btOpnieuw;
    QPushButton* btLegVast;
    QLabel* lblDatum;
    QComboBox* cmbDag;
    QComboBox* cmbMaand;
    QComboBox* cmbJaar;
    // Score
    QComboBox* cmbLeerlingen2;
    QGroupBox* frameAntwoorden;
    QWidget* picFrame;
    QWidget* picVragen;
    QScrollBar* scrFrame;
    QComboBox* cmbVersies;
    QLabel* lblScore;
    QLabel* lblCijfer;
    // Waardering
    QLabel* lblMaxScore;
    QLabel* lblBonusScore;
    LineBox m_laagsteCijfer;
    LineBox m_hoogsteCijfer;
    LineBox m_laagsteScore;
    LineBox m_hoogsteScore;
    // Below the tabs
    QPushButton* btAfdrukken;
    QPushButton* btBewaren;
    QPushButton* btAnnuleren;
    QList<QLabel*> lbltab;

    plat::ItemList* m_groepen;
    plat::ItemList* m_leerlingen;
    plat::ItemList* m_toetsen;
    plat::ItemList* m_dag;
    plat::ItemList* m_maand;
    plat::ItemList* m_jaar;
    plat::ItemList* m_leerlingen2;
    plat::ItemList* m_versies;
    std::unique_ptr<GradingGraph> m_graph;
    GraphEvents m_graphEvents{*this};
    ReportSource m_reportSource{*this};
    std::vector<Row> m_rows;

    qint32 m_test = 0;
    qint32 m_administration = 0;
    int m_questionCount = 0;
    qint16 m_maxScore = 0;
    qint16 m_bonus = 0;
    bool m_stored = false;
    bool m_changed = false;
    ChoiceState m_choiceState = ChoiceState::NotActivated;
    int m_versionPositionShown = -1;
    Busy m_busy = Busy::Idle;
    // The answer key read once when the test is loaded: one record per version, in the order of cmbVersies (a
    // position without an entry, versionAt, shows every row as an open question without a maximum).
    AnswerKey m_key;
    ScoreSheet m_sheet;
};

} // namespace mr
