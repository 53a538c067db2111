/*
 * Entry points that turn a score window's data into its printed pages, each first reading the
 * administration from the ScoreReportSource. The pupil-based pages walk the pupils through
 * walkPupils with a chosen WalkEvents and stop silently when it returns false. The grading page
 * instead checks the maximum and the grading line, and refuses with a message quoting the failing
 * text. Each page object is a temporary that shows itself.
 */
#include "correction/reports/print_reports.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "correction/reports/results_pages.h"
#include "correction/reports/score_strips_page.h"
#include "correction/reports/scores_per_question_page.h"
#include "correction/reports/second_correction_page.h"
#include "correction/store/test_key_store.h"
#include "platform/core/errors.h"
#include "platform/widgets/dialogs.h"

namespace mr::reports {

namespace {

// HighestGrade and None both fall through to the highest grade's text, so a failure with no box
// named quotes that box.
const QString& gradingBoxText(const GradingLineTexts& boxes, GradingBox box)
{
    switch (box) {
    case GradingBox::LowestScore:
        return boxes.lowestScore;
    case GradingBox::HighestScore:
        return boxes.highestScore;
    case GradingBox::LowestGrade:
        return boxes.lowestGrade;
    case GradingBox::HighestGrade:
    case GradingBox::None:
        break;
    }
    return boxes.highestGrade;
}

// Reads the administration, walks the pupils and shows the page made of them (nothing when the window went away).
template <class ReportPageType, class... Options>
void printWalked(ScoreReportSource& window, WalkEvents events, Options... options)
{
    // The administration is read before the walk. It and the walked pupils are moved into the
    // page, followed by any extra options.
    ScoreAdministration administration = window.reportAdministration();
    QList<ScorePupil> pupils;
    if (!walkPupils(window, events, &pupils))
        return;
    ReportPageType(std::move(administration), std::move(pupils), options...).show();
}

} // namespace

void PrintScoreOverzicht(ScoreReportSource& window, bool Cijfers, bool Scores)
{
    // Cijfers and Scores reach ResultsPage's constructor after the administration and pupils. This
    // page walks with no events.
    printWalked<ResultsPage>(window, WalkEvents::None, Cijfers, Scores);
}

void PrintScoreStrookjes(ScoreReportSource& window)
{
    printWalked<ScoreStripsPage>(window, WalkEvents::AfterWalk);
}

void PrintWaardering(ScoreReportSource& window)
{
    ScoreAdministration administration = window.reportAdministration();
    qint16 maximum = 0;
    // The maximum is checked before the grading line, so a bad maximum is reported first and the
    // line is not read.
    if (readWholeNumber(administration.maxScoreText, &maximum) != plat::err::Ok) {
        refuseOutOfRange(QStringLiteral("De maximale score"), administration.maxScoreText);
        return;
    }
    GradingLine line;
    GradingBox failed = GradingBox::None;
    // On failure `failed` names the box, and that box's typed text goes into the message.
    if (readGradingLine(administration.gradingLine, &line, &failed) != plat::err::Ok) {
        refuseOutOfRange(QStringLiteral("Een waarde van de waardering"),
                         gradingBoxText(administration.gradingLine, failed));
        return;
    }
    GradeCalculationPage(std::move(administration), maximum, line).show();
}

void PrintScoresPerVraag(ScoreReportSource& window)
{
    ScoreAdministration administration = window.reportAdministration();
    QList<ScorePupil> pupils;
    if (!walkPupils(window, WalkEvents::AfterEachPupil, &pupils))
        return;
    VersionQuestions versions;
    // Version texts are read only when the answer key has versions; otherwise versions stays
    // default-constructed.
    if (hasVersions(administration.answerKey)) {
        QString map;
        QString questionTexts;
        QString answerTexts;
        // A nonzero error code from GetVersieVragen stops the page with a failure message that
        // carries the code.
        if (const int error = GetVersieVragen(administration.testID, map, questionTexts, answerTexts)) {
            common::reportFailure(QStringLiteral("De versies van de toets konden niet worden gelezen"), error);
            return;
        }
        versions.map = readVersionMap(map);
        // One text per entry of the map; an empty list still has its one place.
        versions.questionTexts = questionTexts.split(TextListSeparator);
        versions.answerTexts = answerTexts.split(TextListSeparator);
    }
    ScoresPerQuestionPage(std::move(administration), std::move(pupils), std::move(versions)).show();
}

void PrintTweedeCorrectie(ScoreReportSource& window)
{
    // The second-correction page walks with an event after each pupil, like the
    // scores-per-question page.
    printWalked<SecondCorrectionPage>(window, WalkEvents::AfterEachPupil);
}

} // namespace mr::reports
