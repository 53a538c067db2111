// Every store operation on a closed connection fails with an error number and changes nothing.
#include "correction/store/administration_store.h"
#include "correction/store/pupil_store.h"
#include "correction/store/test_key_store.h"
#include "correction/store/tests/fake_list.h"
#include "correction/store/tests/store_fixture.h"

#include <functional>

namespace {

using namespace mrtest;

// Adds nothing to ReporterTest; it only gives the test below a fixture name of its own.
class ClosedConnectionTest : public ReporterTest {};

TEST_F(ClosedConnectionTest, EveryStoreOperationFailsWithAnErrorNumberAndLeavesItsListAlone)
{
    // Closing first makes every call below meet a closed connection. The assertion stops the test
    // if the database stayed open, because the checks would then mean nothing.
    mr::CloseDatabase();
    ASSERT_FALSE(mr::CurrentDatabase().isOpen());
    // The list and the variables below are out-parameters shared by all calls. Each lambda
    // captures them by reference, so a call that wrote into them would show in the checks after
    // it.
    FakeList list;
    bool flag = false;
    qint16 small = 0;
    qint32 id = 0;
    QString text, more, most;
    mr::ToetsVraag vraag;
    mr::Toetsing toetsing;
    // Each entry pairs the operation's name with a call that returns its error number. The name is
    // printed with any failed expectation, so a failing entry can be told apart.
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"SaveGroep", [&] { return mr::SaveGroep(-1, QStringLiteral("3A"), flag); }},
        {"DeleteGroep", [&] { return mr::DeleteGroep(1, flag); }},
        {"FillGroepenList", [&] { return mr::FillGroepenList(list, 1); }},
        {"FillGroepenCombo", [&] { return mr::FillGroepenCombo(list, 1); }},
        {"FillLeerlingenList", [&] { return mr::FillLeerlingenList(list, list, 1); }},
        {"FillLeerlingenCombo", [&] { return mr::FillLeerlingenCombo(list, 0); }},
        {"SaveLeerling", [&] { return mr::SaveLeerling(-1, QStringLiteral("Jan"), QString(), 1, flag); }},
        {"MoveLeerling", [&] { return mr::MoveLeerling(1, 2); }},
        {"GetLeerling", [&] { return mr::GetLeerling(1, text, more); }},
        {"DeleteLeerling", [&] { return mr::DeleteLeerling(1); }},
        {"AddToets", [&] { return mr::AddToets(QStringLiteral("T"), 0, 0, id); }},
        {"UpdateToets", [&] { return mr::UpdateToets(1, QStringLiteral("T"), 0); }},
        {"UpdateVersieCount", [&] { return mr::UpdateVersieCount(1); }},
        {"AddToetsVraag", [&] { return mr::AddToetsVraag(1, 1, QStringLiteral("A"), false, 1, 0); }},
        {"AddImportedToetsVraag",
         [&] { return mr::AddImportedToetsVraag(1, 1, 1, QStringLiteral("A"), false, 1, 0, QString(), QString()); }},
        {"UpdateToetsVraagNorm", [&] { return mr::UpdateToetsVraagNorm(1, 1, 1, 0); }},
        {"DeleteToetsVragen", [&] { return mr::DeleteToetsVragen(1); }},
        {"DeleteToets", [&] { return mr::DeleteToets(1); }},
        {"DeleteToetsByNaam", [&] { return mr::DeleteToetsByNaam(QStringLiteral("T")); }},
        {"AddVersie", [&] { return mr::AddVersie(1, QStringLiteral("v"), QStringLiteral("[1]"), id); }},
        {"AddVersieVraag", [&] { return mr::AddVersieVraag(1, 1, 1, 1, 1, QStringLiteral("A")); }},
        {"FillToetsenList", [&] { return mr::FillToetsenList(list, 1); }},
        {"GetToetsNaam", [&] { return mr::GetToetsNaam(1, text, flag); }},
        {"GetBonusScore", [&] { return mr::GetBonusScore(1, small); }},
        {"CountToetsVragen", [&] { return mr::CountToetsVragen(1, small); }},
        {"GetToetsVraag", [&] { return mr::GetToetsVraag(1, 1, vraag, flag); }},
        {"FillVersiesCombo", [&] { return mr::FillVersiesCombo(list, 1, flag); }},
        {"GetMaxScore", [&] { return mr::GetMaxScore(1, id, small); }},
        {"GetVersieVragen", [&] { return mr::GetVersieVragen(1, text, more, most); }},
        {"GetToetsDefinitie", [&] { return mr::GetToetsDefinitie(1, text); }},
        {"GetVersieDefinitie",
         [&] {
             // GetVersieDefinitie fills a KeyVersion rather than a QString. The entry starts from
             // text and its version is copied back, so the loop's check on text covers this call
             // as well.
             mr::KeyVersion entry{text, {}};
             const int e = mr::GetVersieDefinitie(1, 1, entry);
             text = entry.version;
             return e;
         }},
        {"GetLegeScores", [&] { return mr::GetLegeScores(3, 1, 0, text); }},
        {"SaveToetsing", [&] { return mr::SaveToetsing(1, 1, QDate(2003, 3, 5), 1, 10, 0, 20, 0, id); }},
        {"SaveScores", [&] { return mr::SaveScores(1, QStringLiteral("1#0#A,0")); }},
        {"GetScores", [&] { return mr::GetScores(1, text); }},
        {"GetToetsing", [&] { return mr::GetToetsing(1, toetsing, id); }},
        {"DeleteToetsing", [&] { return mr::DeleteToetsing(1); }},
        {"IsToetsAfgenomen", [&] { return mr::IsToetsAfgenomen(1, flag); }},
        {"FillToetsingenList", [&] { return mr::FillToetsingenList(list, 0, 0); }},
    };
    for (const auto& [name, call] : calls) {
        // Before each call the list holds one row, the text blijft with value 42, at current row 0
        // with no clicks, and text holds the same word. Any change seen afterwards was made by the
        // call.
        list.fill({{QStringLiteral("blijft"), 42}}, 0);
        list.clearClicks();
        text = QStringLiteral("blijft");
        // Every operation must give ConnectionNotOpen, not zero and not another error number.
        EXPECT_EQ(call(), plat::err::ConnectionNotOpen) << name;
        EXPECT_EQ(list.texts(), QStringList{QStringLiteral("blijft")}) << name;
        EXPECT_EQ(list.currentRow(), 0) << name;
        // The clicks were cleared just before the call, so any entry here came from it.
        EXPECT_TRUE(list.clicks().isEmpty()) << name;
        EXPECT_EQ(text, QStringLiteral("blijft")) << name;
    }
    // After every call has run, a second close must give ObjectVariableNotSet instead of closing
    // anything.
    EXPECT_EQ(mr::CloseDatabase(), plat::err::ObjectVariableNotSet);
}

} // namespace
