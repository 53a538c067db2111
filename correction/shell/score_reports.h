#pragma once
// What the main window's "Afdrukken" menu calls on the score-entry window frmBewerkScore: its five report methods.
// The score-entry window derives from this beside plat::Form; the menu finds the loaded window by its name and
// calls these through it (a click while no score-entry window is loaded does nothing).
namespace mr {

class ScoreReports {
public:
    virtual ~ScoreReports();
    virtual void PrintScoreOverzicht(bool Cijfers, bool Scores) = 0;
    virtual void PrintScoreStrookjes() = 0;
    virtual void PrintWaardering() = 0;
    virtual void PrintScoresPerVraag() = 0;
    virtual void PrintTweedeCorrectie() = 0;
};

} // namespace mr
