#pragma once
// The five reports of the score-entry window, one entry point each: the window's report method of the same name
// calls it with the window itself (see report_basis.h for what the window provides). Each reads the window, walks
// its pupils where the page needs them (leaving the window on the pupil it showed before), writes one page by the
// frame of MR's pages and shows it in the browser. Nothing is stored.
//
//   "Afdrukken" menu item         entry point
//   "Alleen cijfers"              PrintScoreOverzicht(window, true, false)
//   "Alleen scores"               PrintScoreOverzicht(window, false, true)
//   "Scores en cijfers"           PrintScoreOverzicht(window, true, true)
//   "Scorestrookjes"              PrintScoreStrookjes(window)
//   "Cijferberekening"            PrintWaardering(window)
//   "Scores per vraag"            PrintScoresPerVraag(window)
//   "Tweede correctie"            PrintTweedeCorrectie(window)
#include "correction/reports/report_basis.h"

namespace mr::reports {

// "Resultaten": the pupils with, as asked, their score and their grade (read from the window's labels right after
// each pupil is chosen, nothing else running in between).
void PrintScoreOverzicht(ScoreReportSource& window, bool Cijfers, bool Scores);

// "Scorestrookjes": a strip per pupil.
void PrintScoreStrookjes(ScoreReportSource& window);

// "Cijferberekening": the grade of every score from 0 to the maximum under the grading line as the window shows it
// (saved or not); no walk. A maximum or a box of the grading line outside -32768 .. 32767 is refused with a
// message and no page is made.
void PrintWaardering(ScoreReportSource& window);

// "Scores per vraag": the test's versions are read from the database (GetVersieVragen) for a test with versions;
// a failure to read them is told and no page is made.
void PrintScoresPerVraag(ScoreReportSource& window);

// "Tweede correctie": the grid of every pupil's points per question.
void PrintTweedeCorrectie(ScoreReportSource& window);

} // namespace mr::reports
