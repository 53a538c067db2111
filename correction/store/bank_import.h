#pragma once
// What the import reads of a question bank (a ZV database file) and writes into MR's database: the bank check, the
// designs that have versions, a design's answer key and versions, and the import as one whole.
//
// The bank is opened read-only on a connection of its own (SourceBank); it is never changed.
#include "correction/store/store_support.h"
#include "platform/dao/database.h"

#include <QList>
#include <QString>

namespace mr::bank {

// SourceBank::OpenBronDatabank's result for a database that is no question bank of version 2.3 or later.
inline constexpr int BankRefused = -1;

// One question of a design in the bank with its correct items: what the import stores as a key question.
struct DesignQuestion {
    qint16 number = 0;     // its position in the design
    qint32 questionID = 0; // the bank's QuestionID
    QString letters;       // "A" for item 1, "B" for item 2, ... of its correct items
    bool open = false;
    QString questionText;
    QString itemTexts; // the texts of its correct items joined by ","
};

// One stored version of a design.
struct BankVersion {
    QString number; // the bank's version number, "2"
    QString name;   // "Versie 2  (5-3-02)"
    QString info;   // the version's order text
};

// Why a design cannot become an answer key whose versions are scored against it.
struct DesignFault {
    enum class Kind {
        None,
        // `position` (1 to the design's number of questions) has no question with a correct item.
        PositionWithoutKey,
        // The closed question at `position` has its correct item numbered `item`, outside 1 to 26: no letter names it.
        ItemWithoutLetter,
        // Version `version` lists a question that the design does not hold.
        VersionQuestionUnknown,
        // Version `version` shows a correct item of the closed question at `position` as its item number `item`,
        // beyond 26: no letter names it there.
        VersionItemWithoutLetter,
    };
    Kind kind = Kind::None;
    int position = 0;
    qint64 item = 0;
    QString version;
};

struct Design {
    QList<DesignQuestion> questions; // by position
    QList<BankVersion> versions;     // by version number
    // The first fault found: positions in order, then the versions in order; Kind::None for a sound design.
    DesignFault fault;
};

// The question bank an import reads: one file at a time, on a connection of its own, opened read-only.
class SourceBank {
public:
    // Opens the file read-only, letting go of the bank opened before, and checks it: the first row of its Version
    // table must name the program "Zolvano" (exactly) and a version whose leading number is at least 2.3. 0,
    // BankRefused, or the error met (not a database, no Version table, ...).
    int OpenBronDatabank(const QString& path);

    // The designs of the bank that have at least one version, by name as the list boxes sort
    // (store::sortAsListed): text TestName, ID TestID.
    int LaadBronToetsen(QList<store::ListEntry>& designs);

    // Reads the design's answer key (its questions with their correct items, by position and item) and its
    // versions, and looks for what would keep them from being scored.
    int readDesign(qint32 testID, Design& design);

    // Lets go of the bank; nothing when none is open.
    void close();

private:
    plat::dao::Database m_bank;
};

// Stores the design in MR's database as the test `name` (bonus 0, norms 1 and 0), with its versions, all in one
// transaction: a failure leaves nothing behind. `replace` first deletes every test of that name with all that
// hangs on it. newID is the new test's ID, or -1 (nothing written) when a test of that name exists and `replace`
// is false.
int writeImport(const QString& name, const Design& design, bool replace, qint32& newID);

} // namespace mr::bank
