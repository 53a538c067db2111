#pragma once
// Selection descriptions: how a selection came about, written with tags instead of names and expanded to the
// current names whenever it is shown, so a selection, subject, group or picture that gets another name shows under
// its new name in every description.
//
// A tag is an opener, a number in plain decimal digits and ">": "<sel3>" the selection now at position 3 of
// Selections, "<ond7>" subject 7, "<grp2>" group 2, "<afb5>" picture 5. Lines end with the program's LineBreak.
#include <QString>

namespace zv {

QString selectionTag(int position);   // "<sel" + position + ">"
QString topicTag(qint32 topicID);     // "<ond" + ID + ">"
QString groupTag(qint32 groupID);     // "<grp" + ID + ">"
QString pictureTag(qint32 pictureID); // "<afb" + ID + ">"

// The description with every tag replaced by the current name: four passes in the order "<sel", "<ond", "<afb",
// "<grp", each scanning from the start and going on just after each name it inserts (so a later pass expands a tag
// inside a name an earlier one inserted). A selection position outside the list, or an ID that names nothing,
// gives an empty name. An opener without a ">" after it ends its pass and the rest of the text stays as it is; a
// tag whose number does not fit 32 bits is left as written.
QString ExpandDescription(const QString& description);

// "Handmatige selectie uit <sel" + the source's position + ">.", and when the remark is not empty a line break and
// the remark as typed.
QString handDescription(int sourcePosition, const QString& remark);

// The three ways two selections are combined.
enum class CombineOperation { Union, Intersection, Difference };

// "Vragen uit <sel" + a + ">" + the operation's joiner + "<sel" + b + ">.": " en vragen uit ", " die ook voorkomen
// in " or " die niet voorkomen in ".
QString combinedDescription(int first, CombineOperation operation, int second);

} // namespace zv
