#pragma once
// Administrations of tests (Toetsingen) and the pupils' answers and points (Scores) in the open MR database,
// with the two texts the score-entry window works on, read and written with stored_texts.h.
//
// AnswerKeyText (GetToetsDefinitie): for a test with versions one entry per version by VersieID (entry p belongs to
// position p of the version combo); a test without versions gives the single entry "0" with the key's questions.
// Example "1#0,B,1,0^1,,5,0|2#0,AC,1,0^1,,5,0".
//
// ScoreSheetText (GetLegeScores, GetScores, SaveScores): one entry per pupil, in the pupil order (name without regard
// to case, then ID: the order of the stored query "Get Leerlingen by G_ID" and of FillLeerlingenCombo, which the window
// pairs with the sheet entry by entry), with the position of the pupil's version and one answer per question.
// Example "17#1#AB,0^,4|23#0#,0^,0"; an entry without answers "9#0#".
//
// Results: 0 or the number of the failing database error (3420 on a closed connection); outputs are set only
// on success.
#include "correction/scoring/stored_texts.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace plat {
class ItemListInterface;
}

namespace mr {

// A row of Toetsingen: one administration of a test to a group (GroepID > 0) or to one pupil (GroepID 0, the
// pupil of its Scores rows), with its grading line.
struct Toetsing {
    qint32 ToetsingID = 0;
    qint32 GroepID = 0;
    qint32 ToetsID = 0;
    QDate Datum;
    qint16 BonusCorrectie = 0;
    qint16 LaagsteCijfer = 0;
    qint16 HoogsteCijfer = 0;
    qint16 ScoreLaag = 0;
    qint16 ScoreHoog = 0;
};

// The test's AnswerKeyText.
int GetToetsDefinitie(qint32 toetsID, QString& answerKeyText);
// One version's entry of the AnswerKeyText: the letters from the version, type and norms from the key (the norms as
// stored).
int GetVersieDefinitie(qint32 toetsID, qint32 versieID, KeyVersion& entry);

// An empty ScoreSheetText with `count` answers ",0" per pupil: the pupils of group groepID, or, for groepID
// 0, pupil leerlingID alone (no entry when he does not exist). Every version position is 0.
int GetLegeScores(qint16 count, qint32 groepID, qint32 leerlingID, QString& scoreSheetText);

// Adds an administration (toetsingID 0) or changes administration toetsingID, writing every field and
// BonusCorrectie 0; sets `savedID` to its ToetsingID. 3021 when toetsingID is not 0 and not stored.
int SaveToetsing(qint32 groepID, qint32 toetsID, const QDate& datum, qint16 laagsteCijfer, qint16 hoogsteCijfer,
                 qint16 scoreLaag, qint16 scoreHoog, qint32 toetsingID, qint32& savedID);

// Stores every answer of the sheet in one transaction: for each entry, answer N becomes the row of question
// N + 1 of that pupil (replacing the row there was), with the entry's version position, the answer's letters
// (made canonical) and its points. An entry whose pupil number is below 1, or that has fewer than three parts,
// stores nothing. Rows the sheet does not mention stay. 6 (overflow) when a pupil number does not fit 32 bits or
// a version position or points do not fit 16 bits: nothing is stored then.
int SaveScores(qint32 toetsingID, const QString& scoreSheetText);

// Saves an administration with every answer of its sheet as one, the score-entry window's "Bewaren": SaveToetsing
// of the record's fields (a new administration when toetsing.ToetsingID is 0, its BonusCorrectie not used), then
// the sheet as SaveScores stores it, for the saved administration, in one transaction. Sets `savedID` on success; on
// a failure of either step nothing of it is stored and the result is that step's error.
int saveAdministration(const Toetsing& toetsing, const ScoreSheet& sheet, qint32& savedID);

// The stored administration's ScoreSheetText: per pupil with rows, his rows in question order (a missing row
// leaves no gap); the version position of his last row.
int GetScores(qint32 toetsingID, QString& scoreSheetText);

// The administration into `toetsing`, and its pupil: 0 for a group administration, else the pupil of its
// Scores rows (0 when it has none). 3021 when there is no such administration.
int GetToetsing(qint32 toetsingID, Toetsing& toetsing, qint32& leerlingID);

// Deletes the administration with its answers.
int DeleteToetsing(qint32 toetsingID);

// Whether the test has an administration.
int IsToetsAfgenomen(qint32 toetsID, bool& afgenomen);

// Fills a list with administrations, item data the ToetsingID, nothing chosen afterwards:
//   leerlingID >= 1: those where the pupil has answers, "<ToetsNaam> (d-m-yy)";
//   else groepID >= 1: the group's, "<ToetsNaam> (d-m-yy)";
//   else every group administration "<ToetsNaam> (<GroepNaam>, d-m-yy)", then every individual one with
//   answers "<ToetsNaam> (<LeerlingNaam>, d-m-yy)".
// Each block by test name, administrations of one test in the order they were made.
int FillToetsingenList(plat::ItemListInterface& list, qint32 groepID, qint32 leerlingID);

} // namespace mr
