/*
 * Tests the message lookup, the text helpers, the shipped message catalogue, the spacer picture
 * and the window placement helpers. Before each fixture test a small messages.ini is written into
 * fresh folders and program().MessagesFile points at it, so every lookup reads that file; the
 * catalogue test reads the shipped template instead. The window test swaps in a scripted random
 * source, so the two values PlaceRandomly draws are known and its position can be checked.
 */
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/random.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

class MessagesTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        // The [Main] section uses CRLF line ends and [Selectie] plain LF, so lookups are checked
        // against both kinds. msg7 carries a bar, and msg13 names <nr> twice.
        common::program().MessagesFile =
            folders.writeFile("prog/messages.ini",
                              "[Main]\r\nmsg7=Bestand <filename>|niet gevonden\r\nmsg13=Fout <nr>: <message> (<nr>)\r\n"
                              "[Selectie]\nmsg1=Leeg\n");
    }
};

TEST_F(MessagesTest, LookupTurnsBarsIntoLineBreaksAndIgnoresSectionCase)
{
    // The bar in the stored text comes back as CRLF, and <filename> stays as it stands when no
    // fill is given.
    EXPECT_EQ(common::GetMessage("main", 7), "Bestand <filename>\r\nniet gevonden");
    EXPECT_EQ(common::GetMessage("selectie", 1), common::GetMessage("Selectie", 1));
    // An absent number, an absent section and a file that does not exist all give an empty string
    // rather than an error.
    EXPECT_EQ(common::GetMessage("Main", 17), "");
    EXPECT_EQ(common::GetMessage("Nergens", 1), "");
    // The lookup follows MessagesFile at each call: after the switch, the same key that gave text
    // above gives empty.
    common::program().MessagesFile = folders.root() + "/missing.ini";
    EXPECT_EQ(common::GetMessage("Main", 7), "");
}

TEST_F(MessagesTest, PlaceholdersAreFilledOnceInOrder)
{
    // Only the first <nr> is filled and the second stays as text; <message> takes the error
    // description for the same number 53.
    EXPECT_EQ(common::messageText("Main", 13, common::MessageFill::error(53)),
              "Fout 53: " + plat::err::description(53) + " (<nr>)");
    // The file fill replaces <filename>, and the bar still becomes CRLF.
    EXPECT_EQ(common::messageText("Main", 7, common::MessageFill::file("/a/b.kwb")),
              "Bestand /a/b.kwb\r\nniet gevonden");
}

TEST(TextHelpers, ReplaceFirstAndAll)
{
    struct Case {
        QString text, find, replacement, first, all;
    };
    // With "aaa" and a→aa, ReplaceAll gives six a's, so inserted text is not searched again. The
    // "Bestand" case shows matching is case-sensitive. An empty find or an empty text leaves the
    // text unchanged.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaa", "aaaaaa"},
        {"<nr> en <nr>", "<nr>", "5", "5 en <nr>", "5 en 5"},
        {"Bestand bestand", "Bestand", "X", "X bestand", "X bestand"},
        {"abc", "x", "y", "abc", "abc"},
        {"abc", "", "y", "abc", "abc"},
        {"", "a", "b", "", ""},
    };
    for (const Case& c : cases) {
        // The streamed text names the failing case.
        EXPECT_EQ(common::ReplaceFirst(c.text, c.find, c.replacement), c.first) << c.text.toStdString();
        EXPECT_EQ(common::ReplaceAll(c.text, c.find, c.replacement), c.all) << c.text.toStdString();
    }
}

TEST(TextHelpers, CleanName)
{
    // Spaces and brackets are dropped; letters, digits and the dot stay.
    EXPECT_EQ(common::CleanName("Toets 3 (versie A).html"), "Toets3versieA.html");
    // Each listed punctuation and space character is removed, while the accented letter, the dot,
    // the underscore and the digit are kept.
    EXPECT_EQ(common::CleanName(QStringLiteral("/\\:|~!@#$%^&*();,'\"`? -=+[]{}<>é._9")), QStringLiteral("é._9"));
}

TEST(TextHelpers, TranslateOnlyForDutch)
{
    // Any letter case of "Dutch" returns the text as given.
    for (const char* language : {"Dutch", "dutch", "DUTCH"}) {
        common::program().LanguageSetting = language;
        EXPECT_EQ(common::Translate("Selecteer databank"), "Selecteer databank");
    }
    // Every other setting gives an empty string, including an empty one and one with a leading
    // space, so the setting is not trimmed before comparing.
    for (const char* language : {"english", "", " dutch"}) {
        common::program().LanguageSetting = language;
        EXPECT_EQ(common::Translate("Selecteer databank"), "");
    }
}

TEST(TextHelpers, MaxMinClamp)
{
    EXPECT_EQ(common::Clamp(150, 0, 100), 100);
    EXPECT_EQ(common::Clamp(-5, 0, 100), 0);
    // With the lower bound above the upper bound, 5 comes out as 0, the upper bound given.
    EXPECT_EQ(common::Clamp(5, 10, 0), 0);
    // With mixed int and double arguments the result keeps 3.5 rather than truncating it.
    EXPECT_EQ(common::MaxOf(2, 3.5), 3.5);
    EXPECT_EQ(common::MinOf(2, 3.5), 2);
}

// The shipped messages.ini has a text for every message ZV shows, with the placeholders its situation needs.
TEST(ShippedMessages, EveryCatalogueEntryHasItsTextAndPlaceholders)
{
    const QString file = plat::test::templateFile("messages.ini");
    // Without the template file, the rest of the test cannot run.
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    struct Entry {
        const char* section;
        int number;
        QStringList placeholders;
    };
    // Each entry lists exactly the placeholders its text must contain. Any of the four known
    // placeholders that is not listed must be absent.
    QList<Entry> entries{{"Global", 1, {}},
                         {"Main", 1, {"<nr>", "<message>"}},
                         {"Main", 2, {"<filename>"}},
                         {"Main", 3, {"<nr>", "<message>"}},
                         {"Main", 4, {}},
                         {"Main", 5, {"<filename>"}},
                         {"Main", 6, {"<filename>"}},
                         {"Main", 7, {"<filename>"}},
                         {"Main", 8, {"<filename>"}},
                         {"Main", 9, {"<filename>"}},
                         {"Main", 10, {}},
                         {"Main", 11, {}},
                         {"Main", 12, {"<filename>"}},
                         {"Main", 13, {"<nr>", "<message>"}},
                         {"Main", 14, {}},
                         {"Main", 15, {}},
                         {"Main", 16, {}},
                         {"Main", 18, {"<name>"}},
                         {"Main", 19, {}},
                         {"Vraag", 9, {"<nr>"}},
                         {"Toets", 1, {"<filename>"}},
                         {"HTML", 1, {}},
                         {"Selectie", 1, {}},
                         {"Toets", 2, {}}};
    // Vraag 1 to 12 have no placeholders, except 9, which is listed above with <nr>.
    for (int n = 1; n <= 12; ++n)
        if (n != 9)
            entries.append({"Vraag", n, {}});
    for (int n = 1; n <= 5; ++n)
        entries.append({"Beheer", n, {}});
    for (const Entry& e : entries) {
        const QString text = plat::readProfileString(file, e.section, QStringLiteral("msg%1").arg(e.number));
        // A text of only whitespace counts as missing.
        EXPECT_FALSE(text.trimmed().isEmpty()) << e.section << " " << e.number;
        // Each placeholder the situation fills is there; one it does not fill would be shown as it stands.
        for (const QString& p : {QStringLiteral("<nr>"), QStringLiteral("<message>"), QStringLiteral("<filename>"),
                                 QStringLiteral("<name>")})
            EXPECT_EQ(text.contains(p), e.placeholders.contains(p))
                << e.section << " " << e.number << " " << p.toStdString();
    }
    // The numbering of Main skips 17, and that gap must stay empty.
    EXPECT_TRUE(plat::readProfileString(file, "Main", "msg17").isEmpty());
}

TEST(ShippedPictures, SpacerPictureIsOneTransparentPixel)
{
    const QImage pixel(plat::test::templateFile("pixel.gif"));
    ASSERT_FALSE(pixel.isNull());
    EXPECT_EQ(pixel.size(), QSize(1, 1));
    // An alpha of 0 means the single pixel is fully transparent.
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
}

TEST(WindowHelpers, PlaceRandomlyDrawsTwoValuesAndMissingPictureGivesThePlaceholder)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(830, 660);
    main.show();
    // Registering the main window and its area gives the plat placement functions this client area
    // to measure.
    plat::windows().setMainWindow(&main, area);
    auto* child = new QWidget;
    QMdiSubWindow* sub = area->addSubWindow(child);
    sub->resize(200, 100);
    sub->show();
    // Read after showing, so it is the size the placement sees.
    const QSize client = area->viewport()->size();

    // The scripted source yields 0.5 and then 0.25. The scope takes ownership, and the raw pointer
    // is used only while the scope lives.
    auto* scripted = new plat::ScriptedRandom({0.5, 0.25});
    plat::RandomSourceScope scope{std::unique_ptr<plat::RandomSource>(scripted)};
    common::PlaceRandomly(sub);
    EXPECT_EQ(scripted->drawCount(), 2);
    // r1 = 0.5 with a 200-pixel-wide window gives x = (client width − 200) × 0.5; a tolerance of 1
    // covers rounding.
    EXPECT_NEAR(sub->x(), (client.width() - 200) * 0.5, 1.0);
    EXPECT_NEAR(sub->y(), (client.height() - 100) * 0.25, 1.0);
    // Centring puts the window at the same x as the 0.5 draw, and it makes no random draw.
    common::CenterInMainWindow(sub);
    EXPECT_NEAR(sub->x(), (client.width() - 200) / 2.0, 1.0);

    // The registration is removed while the main window still exists.
    plat::windows().reset();

    const QPixmap missing = common::LoadPictureOrEmpty("/no/such/picture.gif");
    // The placeholder is 200 x 100 pixels.
    EXPECT_EQ(missing.size(), QSize(200, 100));
    EXPECT_EQ(common::emptyPicture().toImage(), missing.toImage());
    plat::test::TestFolders folders;
    // A file with a .gif name but content that is no picture also gives the placeholder.
    const QString notAPicture = folders.writeFile("x.gif", "GIF? nee");
    EXPECT_EQ(common::LoadPictureOrEmpty(notAPicture).toImage(), missing.toImage());
}

} // namespace
