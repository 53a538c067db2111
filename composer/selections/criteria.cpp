/*
 * Turns a CriteriaChoice into the matcher's SelectionCriteria and into the text that describes the
 * selection. criteriaOf derives each Use flag from whether its list holds entries and and-s the
 * All flags with it. criteriaDescription writes the source line, the optional and/or line, then
 * one block per list that holds entries, each headed with howMany and closed by an empty line.
 */
#include "composer/selections/criteria.h"

#include "common/program_context.h"
#include "composer/selections/descriptions.h"

#include <functional>

namespace zv {

namespace {

QString howMany(bool all)
{
    return all ? QStringLiteral("Allemaal") : QStringLiteral("Minstens één");
}

QList<qint32> idsOf(const QList<CriteriaEntry>& entries)
{
    QList<qint32> ids;
    ids.reserve(entries.size());
    for (const CriteriaEntry& e : entries)
        ids.append(e.id);
    return ids;
}

} // namespace

SelectionCriteria criteriaOf(const CriteriaChoice& choice)
{
    SelectionCriteria c;
    c.UseTopics = !choice.topics.isEmpty();
    c.UseGroups = !choice.groups.isEmpty();
    c.UsePictures = !choice.pictures.isEmpty();
    c.UseWords = !choice.words.isEmpty();
    // An All flag counts only while its list is in use, so an empty list with its all option
    // chosen yields false.
    c.AllTopics = choice.allTopics && c.UseTopics;
    c.AllGroups = choice.allGroups && c.UseGroups;
    c.AllPictures = choice.allPictures && c.UsePictures;
    c.AllWords = choice.allWords && c.UseWords;
    c.AndMode = choice.andChosen;
    c.WantOpen = choice.wantOpen;
    c.WantClosed = choice.wantClosed;
    c.SearchText = choice.inText;
    c.SearchAnswers = choice.inAnswers;
    c.SearchRemark = choice.inRemark;
    c.TopicIDs = idsOf(choice.topics);
    c.GroupIDs = idsOf(choice.groups);
    // One mask per group, in the same order as GroupIDs, taken from the entry's text with its
    // level tag.
    for (const CriteriaEntry& e : choice.groups)
        c.LevelMasks.append(levelMask(e.text));
    c.PictureIDs = idsOf(choice.pictures);
    c.Words = choice.words;
    return c;
}

QString wordPlacesPhrase(bool inText, bool inAnswers, bool inRemark)
{
    QStringList places;
    if (inText)
        places.append(QStringLiteral("de vraagtekst"));
    if (inAnswers)
        places.append(QStringLiteral("de antwoorden"));
    if (inRemark)
        places.append(QStringLiteral("de opmerking"));
    // The caller's line opens the bracket, so every case but none closes it here: two places join
    // with " of ", three as "A, B of C".
    switch (places.size()) {
    case 0:
        // With no place chosen, the caller's line stays an open bracket with nothing after it.
        return {};
    case 1:
        return places[0] + QLatin1Char(']');
    case 2:
        return places[0] + QStringLiteral(" of ") + places[1] + QLatin1Char(']');
    default:
        return places[0] + QStringLiteral(", ") + places[1] + QStringLiteral(" of ") + places[2] + QLatin1Char(']');
    }
}

QString criteriaDescription(const CriteriaChoice& choice)
{
    const QString lb = common::program().LineBreak;
    QString text = QStringLiteral("Bron: ") + selectionTag(choice.source) + lb;
    if (choice.andEnabled)
        text += QStringLiteral("Gezocht wordt naar ") +
                (choice.andChosen ? QStringLiteral("alle") : QStringLiteral("één van de")) +
                QStringLiteral(" volgende eigenschappen:") + lb;
    text += lb;
    // Appends one block to text; an empty list writes nothing, not even its heading or its empty
    // line.
    auto list = [&](const QString& heading, bool all, const QList<CriteriaEntry>& entries,
                    const std::function<QString(const CriteriaEntry&)>& line) {
        if (entries.isEmpty())
            return;
        text += heading + howMany(all) + QLatin1Char(')') + lb;
        for (const CriteriaEntry& e : entries)
            text += QStringLiteral("- ") + line(e) + lb;
        text += lb;
    };
    list(QStringLiteral("Onderwerpen ("), choice.allTopics, choice.topics,
         [](const CriteriaEntry& e) { return topicTag(e.id); });
    list(QStringLiteral("Groepen  ("), choice.allGroups, choice.groups,
         [](const CriteriaEntry& e) { return groupTag(e.id) + QLatin1Char(' ') + e.text.right(5); });
    list(QStringLiteral("Afbeeldingen ("), choice.allPictures, choice.pictures,
         [](const CriteriaEntry& e) { return pictureTag(e.id); });
    // Words are written without the lambda because their block has the extra places line and holds
    // plain strings.
    if (!choice.words.isEmpty()) {
        text += QStringLiteral("Woorden (") + howMany(choice.allWords) + QLatin1Char(')') + lb;
        text += QStringLiteral("  [Voorkomend in ") +
                wordPlacesPhrase(choice.inText, choice.inAnswers, choice.inRemark) + lb;
        for (const QString& word : choice.words)
            text += QStringLiteral("- ") + word + lb;
        text += lb;
    }
    return text;
}

} // namespace zv
