#pragma once
// Groups (Groepen) and pupils (Leerlingen) of the open MR database: adding, renaming and deleting them with
// their uniqueness rules, filling the lists that show them, and moving a pupil to another group.
//
// A group's name is unique by exact, case-sensitive comparison ("3a" and "3A" may both exist); a pupil is
// unique by the exact pair of name and number (the empty number for a pupil without one). Lists show a pupil as
// "[" + Nummer + "] " + Naam, or Naam alone without a number; the list of all pupils adds "  (" + group + ")".
// List entries carry the row's ID as item data.
//
// Results: 0 or the number of the failing database error (3420 on a closed connection); outputs are set only
// on success. A filler that fails leaves its list as it was.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace plat {
class ItemListInterface;
}

namespace mr {

// The marks of a multi-selection list box, beside its entries (plat::ItemListInterface): MR's shell
// implements it over the same widget as the entries.
class ListMarksInterface {
public:
    virtual ~ListMarksInterface();
    // The marked rows, in ascending order.
    virtual QList<int> markedRows() const = 0;
    // Marks a row and raises the list's click once, as a user's marking does.
    virtual void mark(int row) = 0;
};

// How a pupil is shown: "[12] Jan" with a number, "Jan" without (the list of all pupils adds "  (3A)").
QString pupilCaption(const QString& naam, const QString& nummer);

// Adds a group (groepID -1) or renames group groepID, and sets `saved` true. When another group has exactly
// this name nothing is written and `saved` is false; a group's own name gives true without writing.
// 3021 for an ID (other than -1) that is not stored.
int SaveGroep(qint32 groepID, const QString& naam, bool& saved);

// Deletes the group and sets `deleted` true; while the group has a pupil nothing is deleted and `deleted` is
// false. 3021 when there is no such group. The group's administrations stay.
int DeleteGroep(qint32 groepID, bool& deleted);

// Fill a list box (FillGroepenList) or a combo box (FillGroepenCombo) with every group in name order (the order
// of the list boxes, store::sortAsListed), choosing again the group that was chosen, or, when none was, the group
// `defaultID`. When that group is gone: the entry at the former position; beyond the new list, the last entry
// (list) or nothing (combo). Nothing chosen before and no `defaultID` found: nothing is chosen. Choosing raises
// the list's click once.
int FillGroepenList(plat::ItemListInterface& list, qint32 defaultID);
int FillGroepenCombo(plat::ItemListInterface& combo, qint32 defaultID);

// Fills a multi-selection list with the pupils of the group (groepID 0: every pupil, without group names) in the
// pupil order (name, then ID), and marks again every pupil that was marked.
int FillLeerlingenList(plat::ItemListInterface& list, ListMarksInterface& marks, qint32 groepID);

// Fills a combo box with the pupils of the group in the pupil order (the order of the score sheets), or with
// every pupil and his group's name (groepID 0). Chooses the pupil chosen before; when he is gone the entry at
// the former position, or nothing.
int FillLeerlingenCombo(plat::ItemListInterface& combo, qint32 groepID);

// Adds a pupil to group groepID (leerlingID -1), or changes name and number of pupil leerlingID (his group
// stays), and sets `saved` true. When another pupil has exactly this name and number nothing is written and
// `saved` is false; the pupil's own name and number give true without writing. 3021 for an ID (other than -1)
// that is not stored.
int SaveLeerling(qint32 leerlingID, const QString& naam, const QString& nummer, qint32 groepID, bool& saved);

// Moves the pupil to group groepID, in one transaction:
//   - every administration of his old group gets an individual copy (group 0, same test, date and grading line)
//     and his answers in it move to the copy;
//   - he gets an empty answer (no letters, 0 points, version position 0) for every question number of every
//     administration of the new group that has answers, where he has none yet;
//   - his group becomes groepID.
// After the commit, when there were administrations, one message (exclamation icon) lists them: the old
// group's under "<Naam> heeft voor de volgende toetsingen uit de oude groep" / "een eigen score gekregen: ",
// then an empty line, the new group's under "<Naam> heeft voor de volgende toetsingen" / "van de nieuwe groep
// een 0-score gekregen:", each administration as "<ToetsNaam> (d-m-yy)", in the order they were made.
// 3021 when there is no such pupil; moving a pupil to his own group changes nothing.
int MoveLeerling(qint32 leerlingID, qint32 groepID);

// Name and number of the pupil, as stored (not as a list shows them). 3021 when there is no such pupil.
int GetLeerling(qint32 leerlingID, QString& naam, QString& nummer);

// Deletes the pupil with his answers; nothing when there is no such pupil.
int DeleteLeerling(qint32 leerlingID);
// Deletes each of the pupils with his answers (DeleteLeerling), all in one transaction: when one deletion fails,
// no pupil is deleted.
int deletePupils(const QList<qint32>& leerlingIDs);

} // namespace mr
