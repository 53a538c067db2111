#pragma once
// The three texts in which MR's store hands a test and an administration to the score window and the reports, each
// with its records, its one reader and its one writer:
//   - the answer key of a test (AnswerKeyText): per version the questions in that version's order;
//   - the score sheet of an administration (ScoreSheetText): per pupil the version he made and his answers;
//   - the version map of an imported test (VersionQuestionsText): per key question where each version asks it.
// Each is a text of up to four levels: entries separated by "|", an entry's parts by "#", the items of a part by "^"
// and an item's fields by ",". No field holds a separator, so a text is read by splitting it; the empty text holds
// no entry and an empty part no item.
//
// The records hold what the text holds. Every number is read by its leading number (plat::Val: "." the decimal point
// whatever the regional settings, blanks between digits skipped, 0 without a number), rounded half to even and held
// within 64 bits, so that whatever the database holds comes through to whoever uses it: a score refuses norms and
// points outside 16 bits (scoring.h), the store refuses what its fields cannot hold.
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace mr {

// A number as the texts read it: the leading number of `text`, rounded half to even and held within 64 bits ("2x"
// gives 2, "1e300" the highest 64-bit number). Also for a number that goes into a text from a field the database
// holds as a real or a text, so that it reaches the text's reader as that reader would read it.
qint64 storedNumber(QStringView text);

// ---- The answer key (AnswerKeyText) ----

// One question of an answer key as a version shows it.
struct KeyQuestion {
    bool open = false;      // an open question earns the points typed for it; a closed one is computed
    QString correctLetters; // the correct letters, canonical (closed questions)
    qint64 normPos = 0;     // points per correct letter; for an open question the most it can earn
    qint64 normNeg = 0;     // points taken off per wrong letter (closed questions)
};

// One entry of an answer key: a version and the questions it lists, question i of the list being question i + 1 of
// that version.
struct KeyVersion {
    QString version;              // the version's VersieID; "0" for the one entry of a test without versions
    QList<KeyQuestion> questions; // as the entry lists them
};

// The entries of an answer key: for a test with versions one per version in ascending VersieID (entry p belongs to
// the version at position p of the version list), for a test without versions the single entry "0".
using AnswerKey = QList<KeyVersion>;

// The entry at this version position of the key (the version at that position of the version list), or for a
// position the key has no entry for a version that lists no question. Valid as long as the key is.
const KeyVersion& versionAt(const AnswerKey& key, qsizetype versionPosition);

// Question i (from 0) of a version: as the version lists it, or beyond its list an open question without letters
// whose norms are 0 (what an empty question text reads as). Valid as long as the version is.
const KeyQuestion& keyQuestion(const KeyVersion& version, qsizetype i);

// Whether the key is that of a test with versions: its first entry names a version other than "0". A key without
// entries has none.
bool hasVersions(const AnswerKey& key);

// Reads an answer key text: entries separated by "|"; an entry is its version field up to its first "#" (all of it
// without one), then its questions after its last "#" (all of it without one), separated by "^"; a question is its
// fields separated by ",": the open flag (only "0" marks a closed question, any other flag, the empty one included,
// an open question), the correct letters, NormPos (the third field) and NormNeg (the last field); a missing field
// reads as the empty text. "1#0,B,1,0^1,,5,0|2#0,AC,1,0^1,,5,0" is a test of two versions whose first question is
// closed (B in version 1, AC in version 2) and whose second is open with at most 5 points.
AnswerKey readAnswerKey(const QString& text);

// The text form of an answer key: the form readAnswerKey reads, each question with its four fields, the open flag
// "1" or "0" and the norms as plain decimal digits; an entry without questions ends in "#".
QString formatAnswerKey(const AnswerKey& key);

// ---- The score sheet (ScoreSheetText) ----

// One answer of a score sheet: the letters ticked (closed question) and the points given (open question).
struct SheetAnswer {
    QString letters;
    qint64 points = 0;
};

// One pupil's entry of a score sheet: the pupil (his LeerlingID), the version position (the position of the version
// he made in the version list, not its VersieID), and his answers, answer i to question i + 1 of that version.
struct SheetEntry {
    qint64 pupil = 0;
    qint64 versionPosition = 0;
    QList<SheetAnswer> answers;
    // The text gave the entry all three parts (its answers possibly none); the store stores nothing of an entry of
    // fewer and reads it no further.
    bool whole = true;
};

// The entries of every pupil of an administration.
using ScoreSheet = QList<SheetEntry>;

// Reads a score sheet text: entries separated by "|"; an entry is the pupil, "#", the version position, "#", then
// the answers separated by "^"; an answer is the letters, "," and the points ("17#1#AB,0^,4|23#0#,0^,0"). An empty
// answer list ("9#0#") holds no answer. The answers are the last "#"-part of an entry of three parts or more; an
// entry of fewer has none, and a missing version position reads as 0. An answer's letters are its text up to the
// first "," (all of it without one), its points the text after the last "," (all of it without one).
ScoreSheet readScoreSheet(const QString& text);

// The text form of a sheet: the form readScoreSheet reads, numbers as plain decimal digits; every entry has its
// three parts (one without answers ends in "#"), an answer without letters or points reads ",0".
QString formatScoreSheet(const ScoreSheet& sheet);

// ---- The version map (VersionQuestionsText) ----

// Where a version asks a key question.
struct VersionPlace {
    QString version;   // the version's VersieID, as the entries of the answer key name their version
    qint64 number = 0; // the question's number in that version, from 1
    QString letters;   // its correct letters in that version
};

// One entry of a version map: a key question and its place in each version that asks it.
struct VersionMapEntry {
    qint64 keyNumber = 0;       // the key question's number (VraagNr)
    QList<VersionPlace> places; // by VersieID
};

using VersionMap = QList<VersionMapEntry>;

// Reads a version map text: entries separated by "|"; an entry is the key question's number up to its first "#"
// (all of it without one), then its places after its last "#" (all of it without one), separated by "^"; a place is
// the VersieID, "," the number in that version, "," the letters, a missing field reading as the empty text
// ("1#1,3,B^2,1,AC|2#1,1,^2,2,").
VersionMap readVersionMap(const QString& text);

// The text form of a version map: the form readVersionMap reads, numbers as plain decimal digits.
QString formatVersionMap(const VersionMap& map);

} // namespace mr
