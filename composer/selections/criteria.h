#pragma once
// What the criteria window holds at one moment, as plain data: the search state the matcher takes from it and the
// description the new selection gets. The window fills one from its controls; tests build one directly.
#include "composer/selections/question_criteria.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zv {

// One entry of a criterion list: its text (a subject or picture name, or a group name with its level tag) and the
// record's ID (the entry's item data).
struct CriteriaEntry {
    QString text;
    qint32 id = 0;
};

struct CriteriaChoice {
    int source = -1;               // item data of the chosen source entry (its position in Selections)
    QList<CriteriaEntry> topics;   // lstOnderwerpen, in list order
    QList<CriteriaEntry> groups;   // lstGroepen
    QList<CriteriaEntry> pictures; // lstAfbeeldingen
    QStringList words;             // lstWoorden, in its (alphabetical) order
    // The all option of each pair is chosen ("Alle onderwerpen", ...).
    bool allTopics = false, allGroups = false, allPictures = false, allWords = false;
    bool andEnabled = false;                               // optEn enabled: two or more criteria in use
    bool andChosen = false;                                // optEn chosen
    bool wantOpen = true, wantClosed = true;               // chkOpenVragen, chkGeslotenVragen ticked
    bool inText = true, inAnswers = true, inRemark = true; // chkVraagtekst, chkAntwoorden, chkOpmerking ticked
};

// The matcher's search state: the lists of the criteria in use with their IDs (and for groups the level masks of
// their tags), the all flags and-ed with their use.
SelectionCriteria criteriaOf(const CriteriaChoice& choice);

// The description of the selection the window would make now (lines ending with the program's LineBreak):
//     Bron: <sel0>
//     Gezocht wordt naar alle volgende eigenschappen:      (only while "En" is enabled; "één van de" unless chosen)
//     (empty line)
//     Onderwerpen (Allemaal)      - <ond7>      (empty line)
//     Groepen  (Minstens één)     - <grp3> [_G_]   (empty line)
//     Afbeeldingen (...)          - <afb5>      (empty line)
//     Woorden (...)   "  [Voorkomend in de vraagtekst, de antwoorden of de opmerking]"   - word   (empty line)
QString criteriaDescription(const CriteriaChoice& choice);

// The end of the "  [Voorkomend in " line for the places words are looked for, "]" included; "" for none.
QString wordPlacesPhrase(bool inText, bool inAnswers, bool inRemark);

} // namespace zv
