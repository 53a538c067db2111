#pragma once
// Exams in the open bank: test designs, test versions and test profiles.
//
// Results: procedures that return int give 0 or the error number of the failing database or file operation;
// a failed write of several rows leaves nothing of it behind.
#include "composer/store/exam_records.h"
#include "composer/store/version_info.h"

#include <QStringList>

namespace plat {
class ItemListInterface;
}
namespace plat::dao {
class Recordset;
}

namespace zv {

// The one profile of the program, used by all numbering in the output. The built-in default until LoadProfile.
extern TestProfile CurrentProfile;

// ---- Designs ----

// Stores the design with its question rows (Position 1..n in list order) in one transaction; a new design gets
// its TestID written back. Then reloads TestDefCache. A failure leaves the bank, the cache and (for a new
// design) the record's TestID as they were.
int SaveTestDef(TestDef& design, bool isNew);
// Deletes the design's TestsDef row (its question rows go with it). The caller reloads TestDefCache.
int DeleteTestDef(const TestDef& design);
// The stored design; the empty design (TestID 0, no questions) when there is none.
TestDef GetTestDef(qint32 testID);
// The number of stored versions of the design; 0 when none. A count that cannot be read gives 1, so that every
// caller takes the design for one with versions (which is never changed or deleted); `error`, when given,
// receives 0 or the failure.
int CountTestVersions(qint32 testID, int* error = nullptr);
// Copies the picture file of every picture of every question of the design into the folder (given with or
// without a closing "/" or "\") under its file name, replacing files of that name. Pictures whose path has no
// usable file name are passed over. Stops at the first failing copy and returns its error. An empty folder name
// is refused (76) and nothing is copied.
// `keep` names files of the folder that a picture copy never replaces (the saved page, its layout pixel): a
// picture of such a name is passed over.
int CopyTestPictures(qint32 testID, const QString& folder, const QStringList& keep = {});

// Places a design's question rows (Position, question) as a design read from the bank holds them: one element
// per row, each row at Position - 1; rows whose Position lies outside 1..rows are passed over.
void placeTestDefQuestions(TestDef& design, const QList<std::pair<int, TestDefQuestion>>& rows);
// The design fields (TestID, TestName, Title, Header, Footer, Remark) of the current TestsDef row; no questions.
TestDef testDefFromRow(const plat::dao::Recordset& rs);

// ---- Versions ----

// Appends the design's questions in Position order, unshuffled: QuestionID, FixedPosition, and from each
// question Open, FixedAnswers and ItemOrder 1..k for its k answer items. Keeps what could be read.
void PrepareTestVersion(TestVersion& version);
// Numbers the version one above the design's highest stored version (1 for the first), writes that number
// into version.Version and stores it with its order text. 0, or the failure (the record's Version is then
// left as it was); a highest stored number that is no whole number below 32767 is refused with 6 (overflow)
// and nothing is stored.
int SaveNewTestVersion(TestVersion& version);
// Reads Date and the stored order of (TestID, Version) into the record. 3021 when there is no such version.
int LoadTestVersion(TestVersion& version);
// Deletes that stored version. 3021 when there is no such version.
int DeleteTestVersion(qint32 testID, qint16 version);
// Fills a list with the design's versions, "Versie n  (dd-mm-yyyy)" with item data n, choosing the chosen
// version again.
void FillVersionList(qint32 testID, plat::ItemListInterface& list);

// ---- Profiles ----

// Makes the built-in default current, then the stored profile of that name (found without regard to case: full
// case folding, so "Één" finds "één"; the first in table order).
void LoadProfile(const QString& name);
// Stores CurrentProfile under its name, changing the profile of that name (without regard to case) or adding
// one. 0 or the failure.
int SaveCurrentProfile();
// Deletes the stored profile named like CurrentProfile (3021 when there is none); CurrentProfile stays.
int DeleteCurrentProfile();
// Fills a list with the stored profiles' names in table order and chooses the current profile: the first
// entry while the built-in default is current, else the entry of its name (without regard to case).
void FillProfileList(plat::ItemListInterface& list);

} // namespace zv
