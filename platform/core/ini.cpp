#include "platform/core/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace plat {

namespace ini {

namespace {

// Windows-1252 for the bytes 0x80..0x9F (the rest equals Latin-1). Unassigned bytes map to themselves.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const uchar b = uchar(ch);
        out += (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Line {
    QString text;
    QString eol; // "\n", "\r\n" or "" for a last line without a line end
};

std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype nl = text.indexOf(u'\n', start);
        if (nl < 0) {
            lines.push_back({text.mid(start), QString()});
            break;
        }
        qsizetype end = nl;
        QString eol = QStringLiteral("\n");
        if (end > start && text.at(end - 1) == u'\r') {
            --end;
            eol = QStringLiteral("\r\n");
        }
        lines.push_back({text.mid(start, end - start), eol});
        start = nl + 1;
    }
    return lines;
}

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key lines: the text after the first "=", trimmed
};

Parsed parseLine(const QString& line)
{
    Parsed p;
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.front() == u';')
        return p;
    if (t.front() == u'[') {
        qsizetype close = t.lastIndexOf(u']');
        p.kind = Kind::Section;
        p.name = trimBlanks(close > 0 ? t.mid(1, close - 1) : t.mid(1));
        return p;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return p;
    p.kind = Kind::Key;
    p.name = trimBlanks(t.left(eq));
    p.value = trimBlanks(t.mid(eq + 1));
    return p;
}

QString finishValue(QStringView v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    const qsizetype nul = v.indexOf(QChar(0));
    if (nul >= 0)
        v = v.left(nul);
    if (v.size() > kProfileValueMax) {
        qsizetype cut = kProfileValueMax;
        if (v[cut - 1].isHighSurrogate())
            --cut; // never leave half a character
        v = v.left(cut);
    }
    return v.toString();
}

QString dominantEol(const std::vector<Line>& lines)
{
    for (const Line& l : lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return QStringLiteral("\n");
}

} // namespace

QString decodeFileText(const QByteArray& bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Each line on its own: a file written as UTF-8 into which one Windows-1252 line found its way (an older
    // program, a hand edit) keeps its UTF-8 lines readable, and the next write stores them unchanged.
    QString text;
    text.reserve(data.size());
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        end = end < 0 ? data.size() : end + 1;
        const QByteArray line = data.sliced(start, end - start);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        text += utf8.hasError() ? fromWindows1252(line) : decoded;
        start = end;
    }
    return text;
}

QString lookup(const QString& fileText, const QString& section, const QString& key)
{
    const QStringView wantSection = trimBlanks(section);
    const QStringView wantKey = trimBlanks(key);
    if (wantSection.isEmpty() || wantKey.isEmpty())
        return {};
    // Only the first section of the name counts; a later section of the same name is never read.
    bool inSection = false;
    bool seen = false;
    for (const Line& line : splitLines(fileText)) {
        const Parsed p = parseLine(line.text);
        if (p.kind == Kind::Section) {
            if (inSection)
                break;
            inSection = !seen && sameName(p.name, wantSection);
            seen = seen || inSection;
        } else if (p.kind == Kind::Key && inSection && sameName(p.name, wantKey)) {
            return finishValue(p.value);
        }
    }
    return {};
}

bool isStorable(const QString& section, const QString& key, const QString& value)
{
    auto hasBreak = [](const QString& s) { return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0)); };
    const QStringView k = trimBlanks(key);
    const QStringView s = trimBlanks(section);
    if (k.isEmpty() || s.isEmpty())
        return false;
    if (hasBreak(section) || hasBreak(key) || hasBreak(value))
        return false;
    if (s.contains(u']') || k.contains(u'=') || k.front() == u';' || k.front() == u'[')
        return false;
    return true;
}

QString withValue(const QString& fileText, const QString& section, const QString& key, const QString& value)
{
    const QStringView wantSection = trimBlanks(section);
    const QStringView wantKey = trimBlanks(key);
    std::vector<Line> lines = splitLines(fileText);
    const QString eol = dominantEol(lines);

    // As for reading, only the first section of the name counts.
    int firstHeader = -1; // the first section of this name
    int insertAfter = -1; // the last key line (or the header) of that section
    bool inSection = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        const Parsed p = parseLine(lines[i].text);
        if (p.kind == Kind::Section) {
            if (inSection)
                break;
            if (firstHeader < 0 && sameName(p.name, wantSection)) {
                inSection = true;
                firstHeader = i;
                insertAfter = i;
            }
        } else if (p.kind == Kind::Key && inSection) {
            if (sameName(p.name, wantKey)) {
                // Replace the value in place; the key keeps its spelling and indentation.
                const QString& t = lines[i].text;
                qsizetype indent = 0;
                while (indent < t.size() && isBlank(t.at(indent)))
                    ++indent;
                lines[i].text = t.left(indent) + p.name.toString() + u'=' + value;
                QString out;
                for (const Line& l : lines)
                    out += l.text + l.eol;
                return out;
            }
            insertAfter = i;
        }
    }

    const QString keyLine = wantKey.toString() + u'=' + value;
    if (firstHeader >= 0) {
        // The new line takes over the line end of the line it follows; only the file's last line can
        // lack one, and then the file keeps ending without a line end.
        Line added{keyLine, lines[insertAfter].eol};
        if (added.eol.isEmpty())
            lines[insertAfter].eol = eol;
        lines.insert(lines.begin() + insertAfter + 1, added);
    } else {
        if (!lines.empty() && lines.back().eol.isEmpty())
            lines.back().eol = eol;
        lines.push_back({u'[' + wantSection.toString() + u']', eol});
        lines.push_back({keyLine, eol});
    }
    QString out;
    for (const Line& l : lines)
        out += l.text + l.eol;
    return out;
}

} // namespace ini

QString readProfileString(const QString& file, const QString& section, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ini::lookup(ini::decodeFileText(f.readAll()), section, key);
}

bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (file.isEmpty() || !ini::isStorable(section, key, value))
        return false;
    QString oldText;
    bool hadBom = false;
    bool existed = false;
    {
        QFile f(file);
        if (f.exists()) {
            existed = true;
            // A file we cannot read is never replaced by one holding only the new key.
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray bytes = f.readAll();
            if (f.error() != QFileDevice::NoError)
                return false;
            hadBom = bytes.startsWith("\xEF\xBB\xBF");
            oldText = ini::decodeFileText(bytes);
        } else {
            const QString folder = QFileInfo(file).absolutePath();
            if (!QDir().mkpath(folder))
                return false;
        }
    }
    const QString newText = ini::withValue(oldText, section, key, value);
    if (existed && newText == oldText)
        return true;
    QByteArray bytes = newText.toUtf8();
    if (hadBom)
        bytes.prepend("\xEF\xBB\xBF");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        out.commit();
        return false;
    }
    return out.commit();
}

} // namespace plat
