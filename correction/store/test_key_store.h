#pragma once
// Tests (Toetsen), their answer keys (ToetsVragen) and the versions imported with a test from a question bank
// (ZVVersies, ZVVersieVragen) in the open MR database.
//
// A test is typed in MR (ZVVersies 0) or imported (ZVVersies the number of its versions). An imported key
// question carries the bank's QuestionID, its text and the texts of its correct answer items; its letters
// name the correct items ("A" item 1, "B" item 2, ...). A version's letters are the key's letters translated
// to the order in which that version shows the answer items. Stored letters are always canonical
// (NormalizeAnswer).
//
// VersionQuestionsText (GetVersieVragen, written and read with stored_texts.h): one entry per key question that
// occurs in a version, by key number, with its place in each version (by VersieID): the question's position in that
// version and its letters there. Example "1#1,3,B^2,1,AC|2#1,1,^2,2,". A position the database holds as a real or a
// text (a field edited by hand) comes by its leading number, as the text's reader reads it (storedNumber).
//
// Results: 0 or the number of the failing database error (3420 on a closed connection); outputs are set only
// on success. A whole answer key is stored as one by saveAnswerKey; several calls that must stand or fall
// together run inside a StoreTransaction (correction_database.h).
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace plat {
class ItemListInterface;
}

namespace mr {

// One question of a test's answer key as the answer-key editor shows it.
struct ToetsVraag {
    QString Antwoorden; // canonical letters
    bool VraagOpen = false;
    qint16 NormPos = 0;
    qint16 NormNeg = 0;
    QString VraagTekst;    // imported questions only
    QString AntwoordTekst; // imported questions only
    // The tooltips of the row's question label and answer box: the first 200 characters of VraagTekst and of
    // AntwoordTekst when the field has a value; nullopt leaves the tooltip as it is.
    std::optional<QString> questionToolTip;
    std::optional<QString> answerToolTip;
};

// Adds a test and sets `newID` to its ID; when a test of that name exists (case ignored, with full case folding:
// "Één" is "één") nothing is written and `newID` is -1.
int AddToets(const QString& toetsNaam, qint16 zvVersies, qint16 bonusScore, qint32& newID);
// Sets name and bonus of the test (no name check). Nothing when there is no such test.
int UpdateToets(qint32 id, const QString& toetsNaam, qint16 bonusScore);
// Writes the number of the test's stored versions into its ZVVersies. Nothing when there is no such test.
int UpdateVersieCount(qint32 toetsID);
// The separator of the lists of question texts and answer texts that GetVersieVragen gives: the form feed.
inline constexpr QChar TextListSeparator = QChar(12);

// Adds a key question (typed in MR). 0 when stored; else the refusal's error: for instance
// 3022 for a question number the test has already. Nothing is stored then.
int AddToetsVraag(qint32 toetsID, qint16 vraagNr, const QString& antwoorden, bool vraagOpen, qint16 normPos,
                  qint16 normNeg);
// The same for an imported question, with the bank's QuestionID, its text and its correct items' texts. A
// TextListSeparator in either text is stored as a blank, so that the text keeps its place in the text lists.
int AddImportedToetsVraag(qint32 toetsID, qint16 vraagNr, qint32 zvQuestionID, const QString& antwoorden,
                          bool vraagOpen, qint16 normPos, qint16 normNeg, const QString& vraagTekst,
                          const QString& antwoordTekst);
// Stores a test with its answer key as one whole, in one transaction: a failure leaves every test as it was.
// Of each of `vragen` Antwoorden, VraagOpen, NormPos and NormNeg are read; it becomes the key question numbered by
// its place (from 1).
//   toetsID 0: adds the test `naam` (no versions) with `bonusScore` and its key; `savedID` is its new ID, or -1
//     when a test of that name exists (AddToets): nothing is written then.
//   another toetsID: sets name and bonus of the test (UpdateToets: no name check); then for an `imported` test
//     only NormPos and NormNeg of its key questions (answers, types and texts stay), for another test its whole
//     key is replaced. `savedID` is toetsID.
int saveAnswerKey(qint32 toetsID, const QString& naam, qint16 bonusScore, bool imported,
                  const QList<ToetsVraag>& vragen, qint32& savedID);
// Sets NormPos and NormNeg of a key question. Nothing when there is no such question.
int UpdateToetsVraagNorm(qint32 toetsID, qint16 vraagNr, qint16 normPos, qint16 normNeg);
// Deletes the test's whole key.
int DeleteToetsVragen(qint32 toetsID);
// Deletes the test with its key, versions, administrations and their scores.
int DeleteToets(qint32 toetsID);
// Deletes every test of that name (case ignored, with full case folding), each with all that belongs to it, in one
// transaction.
int DeleteToetsByNaam(const QString& naam);

// Adds a version of an imported test from the bank's order text `info` ("[12,3,1,2] [15]": per question its
// QuestionID and, for a closed question, its answer items in the version's order) and sets `versieID` to its
// number (the test's number of versions + 1). Its questions are numbered from 1 in the text's order; each gets
// the key question of its QuestionID and that question's letters translated to the version's item order (a
// key letter whose item the version does not list gives no letter). All in one transaction. A question of the
// version whose QuestionID has no key question of the test makes it fail with 3021 and store nothing: such a
// version could not be scored against the key.
int AddVersie(qint32 toetsID, const QString& versieNaam, const QString& info, qint32& versieID);
// One question of a version's order text: its QuestionID and the numbers of its answer items in the order the
// version shows them (none for an open question); nullopt where the text holds no whole number of 32 bits.
struct VersionEntry {
    std::optional<qint32> questionID;
    QList<std::optional<qint32>> items;
};
// The questions of an order text ("[12,3,1,2] [15]"), in its order: each piece up to a "]" from its last "[" on;
// blanks around the text and the piece after the last "]" are ignored.
QList<VersionEntry> versionEntries(const QString& info);
// The place (from 1) at which a version entry shows the answer item `item`; 0 when it does not show it.
qint32 placeOfItem(const VersionEntry& entry, qint32 item);

// Adds one question of a version.
int AddVersieVraag(qint32 toetsID, qint32 versieID, qint32 vraagNr, qint32 zvQuestionID, qint32 toetsVraagNr,
                   const QString& antwoorden);

// Fills a list or combo box with every test (ToetsNaam, item data the ID) in name order (the order of the list
// boxes, store::sortAsListed), choosing the test chosen before, or `defaultID` when none was; when that test is
// gone the entry at the former position, or beyond the new list the last entry (nothing for an empty list).
// Nothing chosen before and `defaultID` not found: nothing chosen. Choosing raises the list's click once.
int FillToetsenList(plat::ItemListInterface& list, qint32 defaultID);

// The test's name into `toetsNaam` and whether it is imported; when there is no such test, `toetsNaam` is left
// as it was and `imported` is false.
int GetToetsNaam(qint32 toetsID, QString& toetsNaam, bool& imported);
// The test's BonusScore. 3021 when there is no such test.
int GetBonusScore(qint32 id, qint16& bonusScore);
// The number of key questions.
int CountToetsVragen(qint32 toetsID, qint16& count);
// Key question vraagNr of the test into `vraag`, `found` true; when there is none `vraag` is left as it was
// and `found` is false.
int GetToetsVraag(qint32 toetsID, qint16 vraagNr, ToetsVraag& vraag, bool& found);

// Fills a combo box with the test's versions (VersieNaam, item data VersieID, by VersieID), chooses the first
// and sets `hasVersions` true; for a typed test the single entry "<geen versies>" (item data 0), chosen, and
// false. A version's position in this combo is the version position of the score sheets. 3021 when there is
// no such test.
int FillVersiesCombo(plat::ItemListInterface& combo, qint32 toetsID, bool& hasVersions);

// The test's maximum score (per key question NormPos for an open question, NormPos times the number of
// letters for a closed one, plus BonusScore) and its BonusScore. 3021 when there is no such test; 6 (overflow)
// when the maximum does not fit 32 bits.
int GetMaxScore(qint32 toetsID, qint32& maxScore, qint16& bonus);

// The test's VersionQuestionsText and, one item per entry of it in the same order, the key questions'
// VraagTekst and AntwoordTekst joined by TextListSeparator (an empty text keeps its place; a separator inside a
// text, stored before imports kept them out, is given as a blank). All three empty for a test without versions.
int GetVersieVragen(qint32 toetsID, QString& versionQuestionsText, QString& questionTexts, QString& answerTexts);

} // namespace mr
