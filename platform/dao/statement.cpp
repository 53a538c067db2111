// Statement helpers: the first keyword of an SQL text, value binding and reading, identifier quoting.
#include "platform/dao/statement.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <sqlite3.h>

namespace plat::dao::detail {

QString firstKeyword(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (i + 1 < n && sql.at(i) == u'-' && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            // The newline ending the comment is left for the blank-skipping loop on the next pass.
            continue;
        }
        if (i + 1 < n && sql.at(i) == u'/' && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return QString();
            i = end + 2;
            continue;
        }
        break;
    }
    qsizetype j = i;
    while (j < n && (sql.at(j).isLetter() || sql.at(j) == u'_'))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

Kind kindOf(const QString& keyword)
{
    if (keyword.isEmpty())
        return Kind::None;
    if (keyword == QLatin1String("SELECT"))
        return Kind::Select;
    if (keyword == QLatin1String("INSERT"))
        return Kind::Insert;
    if (keyword == QLatin1String("UPDATE"))
        return Kind::Update;
    if (keyword == QLatin1String("DELETE"))
        return Kind::Delete;
    return Kind::Other;
}

namespace {

// A list of IDs as one JSON array ("[3,17,42]"), for json_each.
template <typename Id>
QByteArray jsonArray(const QList<Id>& ids)
{
    QByteArray out;
    // About seven bytes per ID plus the brackets are reserved up front; longer IDs only make the
    // array grow.
    out.reserve(ids.size() * 7 + 2);
    out += '[';
    // Twenty-four bytes hold any 64-bit integer in decimal with its sign, so to_chars cannot run
    // short here.
    char digits[24];
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i)
            out += ',';
        const auto end = std::to_chars(digits, digits + sizeof digits, ids[i]).ptr;
        out.append(digits, end - digits);
    }
    out += ']';
    return out;
}

// The JSON array of a QVariant holding a list of IDs; false for any other value.
bool idListJson(const QVariant& v, QByteArray& json)
{
    // Only these two exact list types count; a QVariantList of numbers goes on to storageForm's
    // default branch.
    if (v.metaType() == QMetaType::fromType<QList<qint32>>()) {
        json = jsonArray(*static_cast<const QList<qint32>*>(v.constData()));
        return true;
    }
    if (v.metaType() == QMetaType::fromType<QList<qint64>>()) {
        json = jsonArray(*static_cast<const QList<qint64>*>(v.constData()));
        return true;
    }
    return false;
}

} // namespace

// Normalizes a program value to what bindVariant writes. Invalid stays invalid (NULL), integers of
// every width become qlonglong, float becomes double, dates become text, byte arrays stay as they
// are, and other types become their string form. For example, true gives 1, QDate(2024, 3, 1)
// gives "2024-03-01", and QList<qint32>{3, 17} gives "[3,17]".
QVariant storageForm(const QVariant& v)
{
    if (!v.isValid())
        return QVariant();
    if (QByteArray json; idListJson(v, json))
        return QVariant(QString::fromLatin1(json));
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return QVariant(v.toString()); // a null QString is stored as ""
    case QMetaType::Bool:
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(v.toLongLong());
    case QMetaType::ULongLong:
        return QVariant(qlonglong(v.toULongLong()));
    case QMetaType::Double:
        return QVariant(v.toDouble());
    case QMetaType::Float:
        return QVariant(double(v.toFloat()));
    case QMetaType::QByteArray:
        return v;
    case QMetaType::QDate:
        return QVariant(v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        // A space separates date and time instead of ISO's "T", which is the stored form whose
        // date part the recordset's dateText reads.
        return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default:
        // A null value of an unlisted type binds as NULL instead of as the text of its string
        // form.
        if (v.isNull())
            return QVariant();
        return QVariant(v.toString());
    }
}

// Returns SQLite's own result code. An ID list is checked before storageForm, so its JSON bytes
// are bound directly as UTF-8 text without a round trip through QString. SQLITE_TRANSIENT makes
// the engine copy each buffer, which is needed because the local QByteArrays end when this
// returns.
int bindVariant(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (QByteArray json; idListJson(value, json))
        return sqlite3_bind_text64(stmt, index, json.constData(), sqlite3_uint64(json.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    const QVariant v = storageForm(value);
    if (!v.isValid())
        return sqlite3_bind_null(stmt, index);
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    // Everything else storageForm gives, in practice a QString, binds as UTF-8 text with its byte
    // length, so embedded NUL characters survive.
    default: {
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

QVariant columnVariant(sqlite3_stmt* stmt, int col)
{
    // Follows the storage class of this row's cell rather than the declared column type, so one
    // column can yield different QVariant types row by row.
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT: {
        // The text is fetched before its byte length, and that length, not a terminating NUL,
        // bounds the string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, col)));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, col)));
    }
    default:
        return QVariant();
    }
}

namespace {
char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}
} // namespace

// Compares byte by byte while both sides are ASCII, lowering A–Z on each side. The first non-ASCII
// unit on either side switches to a full case-insensitive QString comparison of the whole names.
// "topicname" matches "TopicName", "A " does not match "A", and a null pointer matches nothing.
bool sameName(const char* utf8, const QString& name)
{
    if (!utf8)
        return false;
    // Names are nearly always plain ASCII: compared in place, without making a string of the column name.
    qsizetype i = 0;
    for (; utf8[i] && i < name.size(); ++i) {
        const char16_t a = name.at(i).unicode();
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (a >= 0x80 || b >= 0x80)
            return QString::fromUtf8(utf8).compare(name, Qt::CaseInsensitive) == 0;
        if (asciiLower(a) != asciiLower(b))
            return false;
    }
    // The names are equal only when both run out together; a name that is a prefix of the other
    // fails here.
    return !utf8[i] && i == name.size();
}

// Inner double quotes are doubled, so my"tab becomes "my""tab".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

bool hasRidColumn(sqlite3_stmt* stmt)
{
    // sqlite3_stricmp ignores ASCII case, so "_RID" counts as well.
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        if (sqlite3_stricmp(sqlite3_column_name(stmt, i), "_rid") == 0)
            return true;
    return false;
}

// Strips one leading prefix only: ":ID" gives "ID", "::ID" gives ":ID", and "" stays "".
QStringView bareName(const QString& key)
{
    if (!key.isEmpty() && (key.front() == u':' || key.front() == u'@' || key.front() == u'$'))
        return QStringView(key).mid(1);
    return QStringView(key);
}

} // namespace plat::dao::detail
