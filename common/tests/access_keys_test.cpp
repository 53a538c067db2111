/*
 * Checks the choice of access-key letters: each caption in a set gets an ampersand before one
 * letter that no other caption in the set uses, and captions with fewer candidate letters choose
 * first, taking their first free letter. The pure caption function is run over fixed sets, then
 * the helpers, then the routine that rewrites the captions of a window's controls or menu actions
 * whose tag property matches.
 */
#include "common/access_keys.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using common::assignAccessKeyCaptions;

namespace {

struct CaptionCase {
    const char* name;
    QStringList captions; // in control order
    QStringList expected;
};

} // namespace

TEST(AccessKeys, CaptionSetsGetTheirLetters)
{
    // Worked through the options window: OK has two candidates and takes o, Annuleren (six) takes
    // a, Lettertype HTML (eight) takes l, Selecteer Browser (nine) takes s, Lettertype Zolvano
    // (eleven) finds l taken and takes e, and Achtergrondkleur (thirteen) finds a taken and takes
    // c.
    const CaptionCase cases[] = {
        {"buttons", {"OK", "Annuleren"}, {"&OK", "&Annuleren"}},
        {"menu bar",
         {"Bestand", "Databank", "Selectie", "Toets", "Algemeen", "Actieve schermen"},
         {"&Bestand", "&Databank", "&Selectie", "&Toets", "&Algemeen", "A&ctieve schermen"}},
        {"menuBestand",
         {"Selecteer databank", "Maak backup", "Maak lege databank", "Einde"},
         {"&Selecteer databank", "&Maak backup", "M&aak lege databank", "&Einde"}},
        {"menuDatabank",
         {"Nieuwe vraag", "Beheer onderwerpen", "Beheer groepen", "Beheer afbeeldingen"},
         {"&Nieuwe vraag", "B&eheer onderwerpen", "&Beheer groepen", "Be&heer afbeeldingen"}},
        {"menuSelectie", {"Nieuwe selectie", "Overzicht"}, {"&Nieuwe selectie", "&Overzicht"}},
        {"menuNieuweSelectie",
         {"Eigenschappen", "Handmatig", "Samenstellen"},
         {"&Eigenschappen", "&Handmatig", "&Samenstellen"}},
        {"menuToets",
         {"Nieuw toetsontwerp", "Maak toets", "Beheer toetsprofielen", "Overzicht toetsen"},
         {"&Nieuw toetsontwerp", "&Maak toets", "&Beheer toetsprofielen", "&Overzicht toetsen"}},
        {"menuAlgemeen", {"Informatie", "Opties"}, {"&Informatie", "&Opties"}},
        {"options window",
         {"Achtergrondkleur", "Lettertype Zolvano", "Lettertype HTML", "Selecteer Browser", "Annuleren", "OK"},
         {"A&chtergrondkleur", "L&ettertype Zolvano", "&Lettertype HTML", "&Selecteer Browser", "&Annuleren", "&OK"}},
        {"single button", {"Sluiten"}, {"&Sluiten"}},
        {"design ampersands are dropped", {"Op&slaan", "&&x&"}, {"&Opslaan", "&x"}},
        {"mark before the first occurrence in either case", {"Toets", "tT"}, {"T&oets", "&tT"}},
        {"capital at the start", {"Toets"}, {"&Toets"}},
        {"no plain letter", {"12 ?", "\u00e9\u00e8", ""}, {"12 ?", "\u00e9\u00e8", ""}},
        // Letters whose lower case is a plain letter are no plain letters themselves.
        {"dotted capital I and the Kelvin sign", {"\u0130\u212a", "\u0130lk"}, {"\u0130\u212a", "\u0130&lk"}},
        {"every entry dropped", {"a", "b", "ab"}, {"a", "b", "ab"}},
        {"only the first of three gets a letter", {"ab", "ab", "ab"}, {"a&b", "ab", "ab"}},
        {"fewer letters than possible", {"x", "x", "xy"}, {"x", "x", "&xy"}},
        {"more controls than letters", {"a1", "a2", "a3"}, {"a1", "a2", "&a3"}},
        {"none", {}, {}},
    };
    // The expected captions also show that ampersands already in a caption are stripped before
    // marking, and that a caption without any plain letter comes back unchanged.
    for (const CaptionCase& c : cases)
        EXPECT_EQ(assignAccessKeyCaptions(c.captions), c.expected) << c.name;
}

TEST(AccessKeys, Helpers)
{
    // Candidate letters are the distinct plain letters, lowered, in order of first appearance: the
    // space and the repeated c and e are dropped, leaving eleven.
    EXPECT_EQ(common::CandidateLetters("Actieve schermen"), "actievshrmn");
    EXPECT_EQ(common::CandidateLetters("Zo 12, ZO \u00e9!"), "zo");
    EXPECT_EQ(common::CandidateLetters("\u0130nfo \u212a\u00c5"), "nfo");
    EXPECT_EQ(common::StripAmpersands("&&x&"), "x");

    // The sort swaps, so equal counts do not keep their order.
    std::vector<common::AccessKeyEntry> entries;
    const QStringList titles = {"Bestand", "Databank", "Selectie", "Toets", "Algemeen", "Actieve schermen"};
    for (const QString& t : titles)
        entries.push_back({t, int(entries.size()), common::CandidateLetters(t), 0, true});
    // The candidate counts are Toets 4, Databank 6, Selectie 6, Algemeen 6, Bestand 7 and Actieve
    // schermen 11, so the expected order runs from fewest to most.
    common::SortByLetterCount(entries);
    QStringList order;
    for (const auto& e : entries)
        order << e.Caption;
    EXPECT_EQ(order, QStringList({"Toets", "Databank", "Selectie", "Algemeen", "Bestand", "Actieve schermen"}));

    // The search over the helpers alone (as another program's own routine uses them).
    common::AccessKeySearch s;
    for (const char* t : {"ab", "ab", "ab"})
        s.Entries.push_back({t, int(s.Entries.size()), common::CandidateLetters(t), 0, true});
    s.UsedLetters = "zz"; // stale state from an earlier run is cleared
    s.SearchDone = true;
    // Three identical captions cannot all get distinct letters: only the first ends active, with
    // position 2, which markedCaption turns into a&b, and the second is inactive with position 0.
    common::FindAccessKeys(s);
    EXPECT_TRUE(s.SearchDone);
    EXPECT_TRUE(s.Entries[0].Active);
    EXPECT_EQ(s.Entries[0].Position, 2);
    EXPECT_FALSE(s.Entries[1].Active);
    EXPECT_EQ(s.Entries[1].Position, 0);
    EXPECT_EQ(common::markedCaption(s.Entries[0]), "a&b");
    EXPECT_EQ(common::markedCaption(s.Entries[2]), "ab");
}

TEST(AccessKeys, WindowControlsWithTheTag)
{
    QWidget w;
    auto* ok = new QPushButton("OK", &w);
    auto* hidden = new QPushButton("Annuleren", &w);
    hidden->hide();
    auto* other = new QCheckBox("Alles", &w);   // differs only in case: not taken
    auto* opt = new QRadioButton("&Ander", &w); // design ampersand is dropped
    auto* untagged = new QPushButton("&Vast", &w);
    ok->setProperty("tag", common::kHotTag);
    hidden->setProperty("tag", common::kHotTag);
    other->setProperty("tag", "Hot");
    opt->setProperty("tag", common::kHotTag);

    // Only controls whose tag equals the tag exactly take part, hidden ones included: OK (two
    // letters) takes o, Ander (five, once its design ampersand is stripped) takes a, and Annuleren
    // (six) finds a taken and takes n. The untagged control keeps its own ampersand.
    common::AssignAccessKeys(&w, common::kHotTag);
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(opt->text(), "&Ander");        // fewer letters: chosen before Annuleren
    EXPECT_EQ(hidden->text(), "A&nnuleren"); // a hidden control takes part
    EXPECT_EQ(other->text(), "Alles");
    EXPECT_EQ(untagged->text(), "&Vast");

    // Running it again gives the same captions.
    common::AssignAccessKeys(&w, common::kHotTag);
    // Because existing ampersands are stripped before the letters are chosen again, the captions
    // come out unchanged.
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(hidden->text(), "A&nnuleren");
    EXPECT_EQ(opt->text(), "&Ander");
}

TEST(AccessKeys, MenusGetLettersPerTag)
{
    QMainWindow w;
    auto* bestand = w.menuBar()->addMenu("Bestand");
    auto* algemeen = w.menuBar()->addMenu("Algemeen");
    bestand->menuAction()->setProperty("tag", "menu");
    algemeen->menuAction()->setProperty("tag", "menu");
    auto* selecteer = bestand->addAction("Selecteer databank");
    bestand->addSeparator();
    auto* einde = bestand->addAction("Einde");
    auto* info = algemeen->addAction("Informatie");
    auto* opties = algemeen->addAction("Opties");
    auto* schermen = algemeen->addMenu("Actieve schermen");
    for (QAction* a : {selecteer, einde})
        a->setProperty("tag", "menuBestand");
    for (QAction* a : {info, opties})
        a->setProperty("tag", "menuAlgemeen");
    schermen->menuAction()->setProperty("tag", "menu");

    // Each tag forms a separate set, so letters may repeat across sets. The menu bar titles and
    // the Actieve schermen submenu share the tag menu, where Algemeen's a pushes Actieve schermen
    // to c. Each menu's items are lettered apart from the titles.
    for (const char* tag : {"menu", "menuBestand", "menuAlgemeen"})
        common::AssignAccessKeys(&w, tag);
    EXPECT_EQ(bestand->title(), "&Bestand");
    EXPECT_EQ(algemeen->title(), "&Algemeen");
    EXPECT_EQ(schermen->title(), "A&ctieve schermen");
    EXPECT_EQ(selecteer->text(), "&Selecteer databank");
    EXPECT_EQ(einde->text(), "&Einde");
    EXPECT_EQ(info->text(), "&Informatie");
    EXPECT_EQ(opties->text(), "&Opties");
}
