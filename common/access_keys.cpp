/*
 * Picks distinct access letters for a set of captions and writes them back with an "&" before each
 * chosen letter. assignAccessKeyCaptions builds one AccessKeyEntry per caption and sorts the
 * entries so those with fewest letters choose first. FindAccessKeys then drives the recursive
 * TryAccessKey, which holds one letter per entry in UsedLetters along the current path and
 * backtracks to an earlier entry's next letter when a later one finds all of its letters taken.
 * AssignAccessKeys gathers the captions of one tag's controls, runs the assignment and sets the
 * marked captions back in the same order.
 */
#include "common/access_keys.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/windows.h"

#include <QWidget>

namespace common {

namespace {

// The candidate letter of one character, or a null QChar when it is none. Only the plain letters A..Z and a..z
// count: characters whose lower case merely maps onto a plain letter (the dotted capital I, the Kelvin sign)
// are accented or other letters and are skipped, here and where the letter is found again in the caption.
QChar plainLowerLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return c;
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(u - u'A' + u'a'));
    return QChar();
}

void collect(QObject* parent, QList<QObject*>& out)
{
    // The walk is pre-order: a control comes before the controls inside it. Children without a
    // caption are still searched, so a button inside a plain container is found.
    for (QObject* child : parent->children()) {
        if (plat::hasCaption(child))
            out.append(child);
        collect(child, out);
    }
}

} // namespace

QString CandidateLetters(const QString& caption)
{
    QString letters;
    for (QChar c : caption) {
        const QChar l = plainLowerLetter(c);
        // Only the first appearance of each letter is kept: "Save As" gives "save".
        if (!l.isNull() && !letters.contains(l))
            letters.append(l);
    }
    return letters;
}

QString StripAmpersands(const QString& caption)
{
    QString s = caption;
    s.remove(QLatin1Char('&'));
    return s;
}

void SortByLetterCount(std::vector<AccessKeyEntry>& entries)
{
    const int n = int(entries.size());
    for (int i = 0; i + 1 < n; ++i) {
        int fewest = int(entries[i].Letters.size());
        int chosen = -1;
        for (int j = i + 1; j < n; ++j) {
            if (entries[j].Letters.size() < fewest) {
                fewest = int(entries[j].Letters.size());
                chosen = j;
            }
        }
        if (chosen >= 0)
            std::swap(entries[i], entries[chosen]);
    }
}

void TryAccessKey(AccessKeySearch& s, int i)
{
    const int n = int(s.Entries.size());
    if (i >= n) {
        s.SearchDone = true;
        return;
    }
    // Dropped entries are skipped. Running past the last entry means every active entry holds a
    // distinct letter, so the whole search is finished.
    while (!s.Entries[i].Active) {
        ++i;
        if (i >= n) {
            s.SearchDone = true;
            return;
        }
    }
    AccessKeyEntry& e = s.Entries[i];
    if (e.Position == 0)
        e.Position = 1;
    for (;;) {
        const int count = int(e.Letters.size());
        // Position is 1-based; this steps past the letters held by earlier entries on the current
        // path.
        while (e.Position <= count && s.UsedLetters.contains(e.Letters.at(e.Position - 1)))
            ++e.Position;
        // With no free letter left, the entry is dropped for good and control returns to the
        // previous entry. That entry then tries its next letter, with this one skipped.
        if (e.Position > count) {
            e.Position = 0;
            e.Active = false;
        } else {
            s.UsedLetters.append(e.Letters.at(e.Position - 1));
            TryAccessKey(s, i + 1);
        }
        if (s.SearchDone)
            return;
        // On backtracking, the letter is given back to UsedLetters and the next one is tried on
        // the following pass of the loop.
        if (e.Position > 0) {
            s.UsedLetters.chop(1);
            ++e.Position;
        }
        if (!e.Active)
            return;
    }
}

void FindAccessKeys(AccessKeySearch& s)
{
    s.UsedLetters.clear();
    s.SearchDone = false;
    TryAccessKey(s, 0);
    // A run ends unfinished only when the first active entry runs out of letters. The restart
    // resets every position but keeps the Active flags, so dropped entries stay out.
    while (!s.SearchDone) {
        // Every unfinished run dropped at least its first active entry, so this ends.
        for (AccessKeyEntry& e : s.Entries)
            e.Position = 0;
        s.UsedLetters.clear();
        TryAccessKey(s, 0);
    }
}

QString markedCaption(const AccessKeyEntry& e)
{
    if (!e.Active || e.Position < 1 || e.Position > e.Letters.size())
        return e.Caption;
    const QChar letter = e.Letters.at(e.Position - 1);
    // The search runs over the stripped caption, so the index fits the caption written back.
    // Either case matches because plainLowerLetter folds both.
    for (int k = 0; k < e.Caption.size(); ++k) {
        if (plainLowerLetter(e.Caption.at(k)) == letter)
            return e.Caption.left(k) + QLatin1Char('&') + e.Caption.mid(k);
    }
    return e.Caption;
}

QStringList assignAccessKeyCaptions(const QStringList& captions)
{
    AccessKeySearch s;
    for (int k = 0; k < captions.size(); ++k) {
        AccessKeyEntry e;
        e.Caption = StripAmpersands(captions.at(k));
        e.ControlIndex = k;
        // Letters come from the raw caption; "&" is no letter, so they equal the letters of the
        // stripped Caption.
        e.Letters = CandidateLetters(captions.at(k));
        s.Entries.push_back(e);
    }
    // Example: captions "Ab" and "A" give letters "ab" and "a". The sort puts "A" first and it
    // takes a; "Ab" then skips a and takes b, giving "A&b" and "&A".
    SortByLetterCount(s.Entries);
    FindAccessKeys(s);
    QStringList out = captions;
    for (const AccessKeyEntry& e : s.Entries)
        out[e.ControlIndex] = markedCaption(e);
    return out;
}

QList<QObject*> controlCollection(QWidget* window)
{
    QList<QObject*> out;
    if (window)
        collect(window, out);
    return out;
}

void AssignAccessKeys(QWidget* window, const QString& tag)
{
    const QList<QObject*> controls = controlCollection(window);
    QList<QObject*> tagged;
    QStringList captions;
    for (QObject* c : controls) {
        if (plat::tag(c) == tag) {
            tagged.append(c);
            captions.append(plat::controlCaption(c));
        }
    }
    // A window with no control of this tag is left untouched.
    if (tagged.isEmpty())
        return;
    const QStringList marked = assignAccessKeyCaptions(captions);
    // marked follows the order of captions, which matches tagged one for one.
    for (int k = 0; k < tagged.size(); ++k)
        plat::setControlCaption(tagged.at(k), marked.at(k));
}

} // namespace common
