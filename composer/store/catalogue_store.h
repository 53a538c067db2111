#pragma once
// Subjects, groups and pictures of the open bank.
//
// Saves and deletes return 0 or the error number of the failing database operation and reload the subject or
// group cache only after they succeeded. The usage tests give false on a failure (so nothing in use is ever
// deleted on their word), with the error in *error when given. Picture readers keep what they could read.
#include "composer/store/category.h"

#include <QHash>
#include <QSizeF>
#include <QString>

#include <optional>

namespace plat {
class ItemListInterface;
}

namespace zv {

int SaveTopic(Category& topic, bool isNew); // a new subject gets its TopicID written into topic.ID
int SaveGroup(Category& group, bool isNew);
int DeleteTopic(const Category& topic); // 3021 when no subject has the ID
int DeleteGroup(const Category& group);
bool IsTopicUnused(const Category& topic, int* error = nullptr);
bool IsGroupUnused(const Category& group, int* error = nullptr);

// Empties the list and adds every picture's name with its PictureID as item data; nothing is chosen.
void FillPictureList(plat::ItemListInterface& list);
// Adds a picture (pictureID 0) or changes the picture with that ID, storing its natural size measured from the
// file (the placeholder's size for a file that cannot be loaded).
int SavePicture(qint32 pictureID, const QString& name, const QString& path, const QString& remark, qint16 printSize);
// The stored values; the out variables keep what the caller put in them when there is no such picture.
void GetPicture(qint32 pictureID, QString& name, QString& path, QString& remark, qint16& printSize);
// Name, path, remark, and width and height in pixels at the picture's print size (halves rounded up). The out
// variables keep the caller's values when there is no such picture; a size whose stored size or print size cannot
// be read (NULL, not a number), or that does not fit 16 bits, keeps its variable.
void GetPictureScaled(qint32 pictureID, QString& name, QString& path, QString& remark, qint16& width, qint16& height);
int DeletePicture(qint32 pictureID); // the row only; the file stays. 3021 when there is none
bool IsPictureUnused(qint32 pictureID, int* error = nullptr);
// Gives every entry the current name of the picture in its item data, in place; an entry whose picture is no
// longer stored keeps its text. No entry is added or removed.
void RefreshPictureNames(plat::ItemListInterface& list);

// A picture as a page shows it.
struct ScaledPicture {
    QString name;
    QString path;
    QString remark;
    // Pixels at the print size; none where GetPictureScaled would leave the caller's value as it was (a size
    // or print size that cannot be read, a result beyond 16 bits).
    std::optional<qint16> width;
    std::optional<qint16> height;
};
// GetPictureScaled for many pictures in a few reads, by the same rules; IDs that are not stored are left out.
QHash<qint32, ScaledPicture> getPicturesScaled(const QList<qint32>& pictureIDs);

// The natural size of a picture file in screen pixels, as stored in HorSize and VerSize: measured the way the
// picture management shows it; a file that cannot be loaded gives the placeholder picture's size.
QSizeF measurePicture(const QString& path);
// The placeholder shown for a picture file that cannot be loaded: 200 x 100 pixels.
inline constexpr int EmptyPictureWidth = 200;
inline constexpr int EmptyPictureHeight = 100;

// width = floor(printSize / 100 * size + 0.5), computed on the stored single-precision size.
int scalePictureSize(double storedSize, int printSize);

} // namespace zv
