/*
 * Saves, deletes and reads the open bank's subjects, groups and pictures, and tells whether
 * questions still use one of them. Subjects and groups share one code path driven by a
 * CategoryTable naming their table, fields and stored queries; a successful save or delete runs
 * that table's reload to bring the cache up to date. Pictures are measured when saved, their sizes
 * passed through a HiMetric and twips round trip, and read back scaled by their print size, one
 * row at a time or in bulk by ID chunks. Every single-row read goes through openRow, which reports
 * an empty result as NoCurrentRecord.
 */
#include "composer/store/catalogue_store.h"

#include "composer/store/bank_connection.h"
#include "composer/store/caches.h"
#include "platform/core/errors.h"
#include "platform/core/item_list_interface.h"
#include "platform/dao/dao.h"

#include <QImageReader>

#include <climits>
#include <cmath>

namespace zv {

namespace {

using plat::dao::Recordset;

// What differs between subjects and groups: the table, its ID and name fields, the stored queries
// for one row by ID and for the number of questions using an ID, that query's parameter name, and
// the cache loader to run after a change.
struct CategoryTable {
    const char* table;
    const char* idField;
    const char* nameField;
    const char* byIdQuery;
    const char* countQuery;
    const char* countParam;
    void (*reload)();
};

const CategoryTable topics{"Topics", "TopicID",  "TopicName", "Get Topic by ID", "Get NoQuestions by TID",
                           "TID",    &LoadTopics};
const CategoryTable groups{"Groups", "GroupID",  "GroupName", "Get Group by ID", "Get NoQuestions by GID",
                           "GID",    &LoadGroups};

// A query that yields no rows counts as failing with NoCurrentRecord, so the callers stop before
// editing or deleting on an empty recordset.
int openRow(Recordset& rs, const QString& query, const plat::dao::Params& params)
{
    if (int e = CurrentDatabase().openQuery(rs, query, params))
        return e;
    return rs.eof() ? plat::err::NoCurrentRecord : 0;
}

// A new entry is inserted by SQL and takes its ID from the engine's last insert, which the caller
// then sees in c.ID. An existing entry is edited in the row found by its ID. The cache is reloaded
// only after success, so a failed save leaves it as it was.
int saveCategory(const CategoryTable& t, Category& c, bool isNew)
{
    auto& db = CurrentDatabase();
    const QString name = QLatin1String(t.nameField);
    if (isNew) {
        if (int e = db.executeSql(
                QStringLiteral("INSERT INTO %1 (%2, Remark) VALUES (:Name, :Remark)").arg(QLatin1String(t.table), name),
                {{QStringLiteral("Name"), c.Name}, {QStringLiteral("Remark"), c.Remark}}))
            return e;
        c.ID = qint32(db.lastInsertId());
    } else {
        Recordset rs;
        if (int e = openRow(rs, QLatin1String(t.byIdQuery), {{QStringLiteral("ID"), c.ID}}))
            return e;
        // The steps stop at the first failure; cancelUpdate then drops the half-done edit before
        // the error is returned.
        int e = rs.edit();
        if (!e)
            e = rs.setValue(name, c.Name);
        if (!e)
            e = rs.setValue(QStringLiteral("Remark"), c.Remark);
        if (!e)
            e = rs.update();
        if (e) {
            rs.cancelUpdate();
            return e;
        }
    }
    t.reload();
    return 0;
}

// A missing row returns NoCurrentRecord and leaves the cache untouched. There is no check here
// whether questions still use the entry.
int deleteCategory(const CategoryTable& t, const Category& c)
{
    Recordset rs;
    if (int e = openRow(rs, QLatin1String(t.byIdQuery), {{QStringLiteral("ID"), c.ID}}))
        return e;
    if (int e = rs.deleteCurrent())
        return e;
    t.reload();
    return 0;
}

// The count query gives one row with NoQuestions, and the ID is unused only when that row is read
// and the count is 0. Any failure, including no row, goes to error when it is given and makes the
// answer false.
bool isUnused(const QString& query, const QString& param, qint32 id, int* error)
{
    Recordset rs;
    int e = CurrentDatabase().openQuery(rs, query, {{param, id}});
    if (!e && rs.eof())
        e = plat::err::NoCurrentRecord;
    if (error)
        *error = e;
    return !e && rs.longValue(QStringLiteral("NoQuestions")) == 0;
}

// The single-precision value a stored size stands for.
double single(double v)
{
    // Rounds through float: 0.1 becomes about 0.10000000149, the value a single-precision column
    // holds.
    return double(float(v));
}

// Natural pixels -> HiMetric as the picture object reports it -> pixels again through twips (15 per pixel).
double throughHiMetric(int pixels)
{
    // 100 pixels give round(2645.83) = 2646 HiMetric, and back 2646 * 1440 / 2540 / 15 ≈ 100.006
    // pixels.
    const double hiMetric = std::round(pixels * 2540.0 / 96.0);
    return hiMetric * 1440.0 / 2540.0 / 15.0;
}

bool fits16(int v)
{
    return v >= -32768 && v <= 32767;
}

} // namespace

int SaveTopic(Category& topic, bool isNew)
{
    return saveCategory(topics, topic, isNew);
}
int SaveGroup(Category& group, bool isNew)
{
    return saveCategory(groups, group, isNew);
}
int DeleteTopic(const Category& topic)
{
    return deleteCategory(topics, topic);
}
int DeleteGroup(const Category& group)
{
    return deleteCategory(groups, group);
}

bool IsTopicUnused(const Category& topic, int* error)
{
    return isUnused(QLatin1String(topics.countQuery), QLatin1String(topics.countParam), topic.ID, error);
}

bool IsGroupUnused(const Category& group, int* error)
{
    return isUnused(QLatin1String(groups.countQuery), QLatin1String(groups.countParam), group.ID, error);
}

// The list is cleared first, so a failed query leaves it empty; item data is the picture ID.
void FillPictureList(plat::ItemListInterface& list)
{
    list.clear();
    Recordset rs;
    if (CurrentDatabase().openQuery(rs, QStringLiteral("Get Pictures")))
        return;
    for (; !rs.eof(); rs.moveNext())
        list.add(rs.text(QStringLiteral("PictureName")), rs.longValue(QStringLiteral("PictureID")));
}

// The size comes from the image header, and the image is decoded only when the header gives none.
// An empty path, an unreadable file or a zero size takes EmptyPictureWidth by EmptyPictureHeight.
QSizeF measurePicture(const QString& path)
{
    QSize size;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        if (reader.canRead()) {
            size = reader.size();
            if (!size.isValid()) {
                const QImage image = reader.read();
                if (!image.isNull())
                    size = image.size();
            }
        }
    }
    if (!size.isValid() || size.isEmpty())
        size = QSize(EmptyPictureWidth, EmptyPictureHeight);
    return {throughHiMetric(size.width()), throughHiMetric(size.height())};
}

// printSize is a percentage: stored 200 at print size 50 gives floor(0.5 * 200 + 0.5) = 100. A
// result outside int, or NaN (both comparisons fail), returns INT_MIN, which fits16 rejects.
int scalePictureSize(double storedSize, int printSize)
{
    const double r = printSize / 100.0;
    const double v = std::floor(r * single(storedSize) + 0.5);
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return INT_MIN;
    return int(v);
}

// pictureID 0 inserts a new row; any other ID edits that row, or returns NoCurrentRecord when
// there is none. The sizes are measured from the file at every save. No cache is reloaded, and the
// ID of a new row is not returned.
int SavePicture(qint32 pictureID, const QString& name, const QString& path, const QString& remark, qint16 printSize)
{
    const QSizeF size = measurePicture(path);
    const plat::dao::Params fields{{QStringLiteral("PicturePath"), path},
                                   {QStringLiteral("PictureName"), name},
                                   {QStringLiteral("Remark"), remark},
                                   {QStringLiteral("HorSize"), single(size.width())},
                                   {QStringLiteral("VerSize"), single(size.height())},
                                   {QStringLiteral("PrintSize"), int(printSize)}};
    auto& db = CurrentDatabase();
    if (pictureID == 0)
        return db.executeSql(QStringLiteral("INSERT INTO Pictures (PicturePath, PictureName, Remark, HorSize, VerSize, "
                                            "PrintSize) VALUES (:PicturePath, :PictureName, :Remark, :HorSize, "
                                            ":VerSize, :PrintSize)"),
                             fields);
    Recordset rs;
    if (int e = openRow(rs, QStringLiteral("Get Picture By ID"), {{QStringLiteral("ID"), pictureID}}))
        return e;
    int e = rs.edit();
    // Sets the fields in order and stops at the first failure; update runs only when every field
    // was set.
    for (auto it = fields.cbegin(); !e && it != fields.cend(); ++it)
        e = rs.setValue(it.key(), it.value());
    if (!e)
        e = rs.update();
    if (e)
        rs.cancelUpdate();
    return e;
}

namespace {

// Opens the picture's row and reads its name, path and remark; a NULL or missing field leaves its argument as
// it was. False (nothing read) when there is no such row.
bool openPicture(Recordset& rs, qint32 pictureID, QString& name, QString& path, QString& remark)
{
    if (openRow(rs, QStringLiteral("Get Picture By ID"), {{QStringLiteral("ID"), pictureID}}))
        return false;
    auto text = [&](const QString& field, QString& out) {
        if (!rs.isNull(field) && rs.hasField(field))
            out = rs.text(field);
    };
    text(QStringLiteral("PicturePath"), path);
    text(QStringLiteral("PictureName"), name);
    text(QStringLiteral("Remark"), remark);
    return true;
}

// A stored number, or none for NULL and for a text that is no number.
std::optional<double> storedNumber(const Recordset& rs, const QString& field)
{
    const QVariant v = rs.value(field);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// One side of the current picture row in pixels at its print size, by the one rule of both picture readers:
// none when the stored size or the print size cannot be read or the result does not fit 16 bits.
std::optional<qint16> scaledSize(const Recordset& rs, const QString& sizeField)
{
    const std::optional<double> size = storedNumber(rs, sizeField);
    // PrintSize is only checked to be a number here; scalePictureSize then gets it as an int.
    if (!size || !storedNumber(rs, QStringLiteral("PrintSize")))
        return std::nullopt;
    const int v = scalePictureSize(*size, rs.intValue(QStringLiteral("PrintSize")));
    if (!fits16(v))
        return std::nullopt;
    return qint16(v);
}

} // namespace

void GetPicture(qint32 pictureID, QString& name, QString& path, QString& remark, qint16& printSize)
{
    Recordset rs;
    if (!openPicture(rs, pictureID, name, path, remark))
        return;
    // printSize keeps the caller's value when the field is NULL, missing or outside 16 bits.
    if (!rs.isNull(QStringLiteral("PrintSize")) && rs.hasField(QStringLiteral("PrintSize"))) {
        const int v = rs.intValue(QStringLiteral("PrintSize"));
        if (fits16(v))
            printSize = qint16(v);
    }
}

void GetPictureScaled(qint32 pictureID, QString& name, QString& path, QString& remark, qint16& width, qint16& height)
{
    Recordset rs;
    if (!openPicture(rs, pictureID, name, path, remark))
        return;
    // Each side is written only when it can be scaled; otherwise the caller's value stays.
    if (const auto w = scaledSize(rs, QStringLiteral("HorSize")))
        width = *w;
    if (const auto h = scaledSize(rs, QStringLiteral("VerSize")))
        height = *h;
}

// One IN query per chunk. A chunk whose query fails is skipped, so its IDs, like IDs without a
// row, are absent from the result. A side that cannot be scaled stays empty.
QHash<qint32, ScaledPicture> getPicturesScaled(const QList<qint32>& pictureIDs)
{
    QHash<qint32, ScaledPicture> out;
    for (const auto& chunk : store::idChunks(pictureIDs)) {
        plat::dao::Params params;
        const QString in = store::idParams(chunk, params);
        Recordset rs;
        if (CurrentDatabase().openSql(rs,
                                      QStringLiteral("SELECT PictureID, PicturePath, PictureName, Remark, HorSize, "
                                                     "VerSize, PrintSize FROM Pictures WHERE PictureID IN (") +
                                          in + QStringLiteral(")"),
                                      params))
            continue;
        for (; !rs.eof(); rs.moveNext()) {
            ScaledPicture p;
            p.path = rs.text(QStringLiteral("PicturePath"));
            p.name = rs.text(QStringLiteral("PictureName"));
            p.remark = rs.text(QStringLiteral("Remark"));
            p.width = scaledSize(rs, QStringLiteral("HorSize"));
            p.height = scaledSize(rs, QStringLiteral("VerSize"));
            out.insert(qint32(rs.longValue(QStringLiteral("PictureID"))), p);
        }
    }
    return out;
}

// Does not check whether questions still use the picture; IsPictureUnused tells that.
int DeletePicture(qint32 pictureID)
{
    Recordset rs;
    if (int e = openRow(rs, QStringLiteral("Get Picture By ID"), {{QStringLiteral("ID"), pictureID}}))
        return e;
    return rs.deleteCurrent();
}

bool IsPictureUnused(qint32 pictureID, int* error)
{
    return isUnused(QStringLiteral("Get NoQuestions by PID"), QStringLiteral("PID"), pictureID, error);
}

// All listed pictures are read at once, and only rows whose ID was found get the stored name. Rows
// without a picture in the bank keep their text and stay in the list.
void RefreshPictureNames(plat::ItemListInterface& list)
{
    QList<qint32> ids;
    for (int row = 0; row < list.count(); ++row)
        ids.append(qint32(list.itemData(row)));
    const auto pictures = getPicturesScaled(ids);
    for (int row = 0; row < list.count(); ++row) {
        const auto it = pictures.constFind(qint32(list.itemData(row)));
        if (it != pictures.constEnd())
            list.setText(row, it->name);
    }
}

} // namespace zv
