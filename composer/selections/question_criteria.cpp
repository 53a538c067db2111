/*
 * Tests one question against a selection's criteria as pure functions. questionMeetsCriteria
 * applies the open/closed filter first, then MatchCriteria walks topics, groups, pictures and
 * words in that order. Each criterion reduces its list through decide, either every entry present
 * or at least one, and MatchCriteria stops at the first outcome that settles the mode. Group
 * entries also carry a level mask, which levelMask derives from the entry's text.
 */
#include "composer/selections/question_criteria.h"

#include <algorithm>

namespace zv {

namespace {

// Item by item, "every item present" or "at least one present".
template <typename Present>
bool decide(bool all, qsizetype count, Present present)
{
    // An entry whose presence differs from `all` settles the answer. With all=false, presences
    // {no, yes} return true at i=1; with all=true, {yes, no} return false at i=1. No entries at
    // all (count 0) return `all` itself.
    for (qsizetype i = 0; i < count; ++i) {
        if (present(i) != all)
            return !all;
    }
    return all;
}

bool matchGroup(const SelectionCriteria& c, const Question& q, qsizetype i)
{
    const qint32 id = c.GroupIDs[i];
    // A group without a mask (LevelMasks shorter than GroupIDs) gets mask 0, so it then matches
    // only a link whose level lies outside 1 to 3.
    const quint8 mask = i < c.LevelMasks.size() ? c.LevelMasks[i] : 0;
    for (const QuestionGroup& g : q.Groups) {
        if (g.GroupID != id)
            continue;
        switch (g.Level) { // the first link of the group decides
        // Level n tests bit 1 << (n - 1): mask 5 (easy and hard) accepts levels 1 and 3 and
        // rejects level 2.
        case 1:
            return mask & 1;
        case 2:
            return mask & 2;
        case 3:
            return mask & 4;
        default:
            return true;
        }
    }
    return false;
}

// The texts a word is looked for in, each in lower case once per question.
struct LoweredTexts {
    QString text, remark;
    QStringList items;
};

bool matchWord(const SelectionCriteria& c, const LoweredTexts& t, const QString& word)
{
    if (word.isEmpty())
        return true;
    if (c.SearchText && t.text.contains(word))
        return true;
    if (c.SearchRemark && t.remark.contains(word))
        return true;
    if (c.SearchAnswers)
        return std::any_of(t.items.cbegin(), t.items.cend(), [&](const QString& item) { return item.contains(word); });
    return false;
}

} // namespace

quint8 levelMask(const QString& groupEntry)
{
    const qsizetype n = groupEntry.size();
    quint8 mask = 0;
    const quint8 bits[] = {1, 2, 4};
    for (int place = 0; place < 3; ++place) {
        // For "Klas 3 [E_M]" (12 characters) the places are 8, 9 and 10, holding E, _ and M, so
        // the mask is 1 | 4 = 5.
        const qsizetype at = n - 4 + place; // 0-based: the fourth-, third- and second-last characters
        if (at >= 0 && groupEntry.at(at) != u'_')
            mask |= bits[place];
    }
    return mask;
}

bool ContainsText(const QString& word, const QString& text)
{
    if (word.isEmpty())
        return true;
    return text.toLower().contains(word.toLower());
}

bool wantsKind(const SelectionCriteria& c, bool open)
{
    // With neither WantOpen nor WantClosed set, no question is wanted.
    return (c.WantOpen && open) || (c.WantClosed && !open);
}

bool MatchCriteria(const SelectionCriteria& c, const Question& q)
{
    bool result = true;
    // The criteria in their fixed order; words, always the last, decide on their own.
    auto step = [&](bool outcome, bool& decided) {
        result = outcome;
        // Or mode stops at the first criterion that holds, And mode at the first that fails. When
        // neither happens, result keeps the outcome of the last criterion tested, so Or mode with
        // failing topics and groups and nothing else in use returns false.
        if (c.AndMode ? !outcome : outcome)
            decided = true;
    };
    bool decided = false;
    if (c.UseTopics) {
        step(decide(c.AllTopics, c.TopicIDs.size(), [&](qsizetype i) { return q.Topics.contains(c.TopicIDs[i]); }),
             decided);
        if (decided)
            return result;
    }
    if (c.UseGroups) {
        step(decide(c.AllGroups, c.GroupIDs.size(), [&](qsizetype i) { return matchGroup(c, q, i); }), decided);
        if (decided)
            return result;
    }
    if (c.UsePictures) {
        step(decide(c.AllPictures, c.PictureIDs.size(),
                    [&](qsizetype i) { return q.Pictures.contains(c.PictureIDs[i]); }),
             decided);
        if (decided)
            return result;
    }
    if (c.UseWords) {
        LoweredTexts lowered;
        if (c.SearchText)
            lowered.text = q.QuestionText.toLower();
        if (c.SearchRemark)
            lowered.remark = q.Remark.toLower();
        if (c.SearchAnswers)
            for (const QuestionItem& item : q.Items)
                lowered.items.append(item.ItemText.toLower());
        return decide(c.AllWords, c.Words.size(),
                      [&](qsizetype i) { return matchWord(c, lowered, c.Words[i].toLower()); });
    }
    return result;
}

bool questionMeetsCriteria(const SelectionCriteria& c, const Question& q)
{
    return wantsKind(c, q.Open) && MatchCriteria(c, q);
}

} // namespace zv
