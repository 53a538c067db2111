// The grade table calculator driven through its controls: the design values, the maximum copied into the two
// highest scores on leaving its box, the whole text selected on entering a box, Enter and Esc, the page of typed
// values, and a maximum that does not fit.
#include "correction/reports/frm_bereken_cijfers.h"
#include "platform/core/events.h"
#include "platform/widgets/windows.h"
#include "report_fixtures.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace reportstest;
using mr::reports::FrmBerekenCijfers;

namespace {

class GradeCalculator : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        main = std::make_unique<plat::MdiMainWindow>(QStringLiteral("frmMR"));
        main->resize(1000, 760);
        main->show();
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        mr::reports::registerReportWindows();
        plat::pumpEvents();
    }

    void TearDown() override
    {
        plat::windows().reset();
        main.reset();
        ReportTest::TearDown();
    }

    // Opens the window as the main window's menu item does.
    FrmBerekenCijfers* open()
    {
        auto* w = static_cast<FrmBerekenCijfers*>(plat::showWindow(QStringLiteral("frmBerekenCijfers")));
        plat::pumpEvents();
        return w;
    }

    template <class T = QLineEdit>
    static T* control(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Gives the box the focus as the Tab key does and types the text over what it holds.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<plat::MdiMainWindow> main;
};

TEST_F(GradeCalculator, OpensWithItsDesignValuesAndItsCaptions)
{
    FrmBerekenCijfers* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Cijfers berekenen");
    const QList<QPair<const char*, QString>> boxes = {
        {"txtNaam", ""},           {"txtMaxScore", "100"},      {"txtLaagsteCijfer", "1"}, {"txtHoogsteCijfer", "10"},
        {"txtLaagsteScoreA", "0"}, {"txtHoogsteScoreA", "100"}, {"txtLaagsteScoreC", "0"}, {"txtHoogsteScoreC", "100"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(control(w, name)->text(), text) << name;
    EXPECT_EQ(control<QGroupBox>(w, "Frame2")->title(), "Soepele beoordeling (A)");
    EXPECT_EQ(control<QGroupBox>(w, "Frame1")->title(), "Strenge beoordeling (C)");
    EXPECT_EQ(control<QLabel>(w, "lbl(0)")->text(), "Maximum score is");
    // Both buttons got an access letter of their own.
    const QString print = control<QPushButton>(w, "btAfdrukken")->text();
    const QString close = control<QPushButton>(w, "btAnnuleren")->text();
    EXPECT_EQ(QString(print).remove('&'), "Berekening afdrukken");
    EXPECT_EQ(QString(close).remove('&'), "Sluiten");
    EXPECT_TRUE(print.contains('&') && close.contains('&'));
    EXPECT_NE(print.at(print.indexOf('&') + 1).toLower(), close.at(close.indexOf('&') + 1).toLower());
    // A fixed border: neither minimise nor maximise.
    const Qt::WindowFlags flags = w->subWindow()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(GradeCalculator, TheDesignValuesGiveFourEqualGradingsInBlocksOfTwentySix)
{
    FrmBerekenCijfers* w = open();
    QTest::mouseClick(control<QPushButton>(w, "btAfdrukken"), Qt::LeftButton);
    const QStringList lines = onlyPageLines();
    EXPECT_EQ(lines.at(2), "  <TITLE>Cijferberekening voor ''</TITLE>");
    EXPECT_EQ(lines.count("  <TD ALIGN=\"center\" VALIGN=\"top\">"), 4);
    EXPECT_EQ(lines.count("    </TABLE>"), 4);
    // Each block starts with its first score: 0, 26, 52, 78.
    qsizetype at = 0;
    for (int first : {0, 26, 52, 78}) {
        at = lines.indexOf("  <TD ALIGN=\"center\" VALIGN=\"top\">", at + 1);
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.at(at + 12), QString("        <TD CLASS=\"cijfer\">%1</TD>").arg(first));
    }
    auto gradesOf = [&lines](int score) {
        const qsizetype row = lines.indexOf(QString("        <TD CLASS=\"cijfer\">%1</TD>").arg(score));
        return row < 0 ? QStringList() : lines.mid(row + 1, 3);
    };
    const QList<QPair<int, QString>> expected = {{0, "1"}, {50, "5,5"}, {100, "10"}, {25, "3,3"}};
    for (const auto& [score, grade] : expected) {
        const QString cell = "        <TD CLASS=\"cijfer\">&nbsp;" + grade + "&nbsp;</TD>";
        EXPECT_EQ(gradesOf(score), QStringList({cell, cell, cell})) << score;
    }
    EXPECT_EQ(lines.mid(lines.size() - 6),
              QStringList({"  </TD>", "  </TR>", "</TABLE>", "<HR>", "</BODY>", "</HTML>"}));
}

TEST_F(GradeCalculator, AboveFiftyEachOfTheFourBlocksHoldsAQuarterAHalfGoingToTheEvenNeighbour)
{
    FrmBerekenCijfers* w = open();
    struct Case {
        const char* maximum;
        QList<int> firstScores; // the first score of each block
    };
    const Case cases[] = {
        {"50", {0, 10, 20, 30, 40, 50}}, // up to 50: blocks of 10
        {"51", {0, 14, 28, 42}},         // 54 / 4 = 13.5: 14
        {"55", {0, 14, 28, 42}},         // 58 / 4 = 14.5: 14
        {"57", {0, 15, 30, 45}},         // 60 / 4 = 15
        {"59", {0, 16, 32, 48}},         // 62 / 4 = 15.5: 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        typeInto(control(w, "txtMaxScore"), c.maximum);
        QTest::mouseClick(control<QPushButton>(w, "btAfdrukken"), Qt::LeftButton);
        const QStringList lines = onlyPageLines();
        QList<int> firstScores;
        for (qsizetype at = lines.indexOf("  <TD ALIGN=\"center\" VALIGN=\"top\">"); at >= 0;
             at = lines.indexOf("  <TD ALIGN=\"center\" VALIGN=\"top\">", at + 1))
            firstScores.append(lines.value(at + 12).section('>', 1).section('<', 0, 0).toInt());
        EXPECT_EQ(firstScores, c.firstScores);
        for (const QString& file : pageFiles())
            QFile::remove(QDir(pageFolder()).filePath(file));
    }
}

TEST_F(GradeCalculator, LeavingTheMaximumCopiesItIntoBothHighestScoresEveryTime)
{
    FrmBerekenCijfers* w = open();
    QLineEdit* max = control(w, "txtMaxScore");
    QLineEdit* highA = control(w, "txtHoogsteScoreA");
    QLineEdit* highC = control(w, "txtHoogsteScoreC");
    typeInto(max, "40");
    EXPECT_EQ(highA->text(), "100"); // not while typing
    typeInto(highA, "35");
    EXPECT_EQ(highA->text(), "35");
    EXPECT_EQ(highC->text(), "40");
    // Typing in another box keeps the value until the maximum box is left again.
    typeInto(control(w, "txtNaam"), "Toets");
    EXPECT_EQ(highA->text(), "35");
    typeInto(max, "4x");
    typeInto(control(w, "txtLaagsteCijfer"), "2");
    EXPECT_EQ(highA->text(), "4x"); // copied unchanged, whatever it holds
    EXPECT_EQ(highC->text(), "4x");
}

TEST_F(GradeCalculator, EnteringABoxSelectsItsWholeTextSoTypingReplacesIt)
{
    FrmBerekenCijfers* w = open();
    QLineEdit* grade = control(w, "txtHoogsteCijfer");
    grade->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade->selectedText(), "10");
    // Also when a mouse press gave the focus.
    QLineEdit* low = control(w, "txtLaagsteScoreC");
    QTest::mouseClick(low, Qt::LeftButton, {}, QPoint(3, low->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(low->hasFocus());
    EXPECT_EQ(low->selectedText(), "0");
}

TEST_F(GradeCalculator, TypedValuesGiveTheirPage)
{
    FrmBerekenCijfers* w = open();
    typeInto(control(w, "txtMaxScore"), "5.5"); // read as 6, a half to the even neighbour
    typeInto(control(w, "txtLaagsteCijfer"), "-2");
    typeInto(control(w, "txtHoogsteCijfer"), "8.5");
    typeInto(control(w, "txtLaagsteScoreA"), "4");
    typeInto(control(w, "txtHoogsteScoreA"), "2");
    typeInto(control(w, "txtLaagsteScoreC"), ".5");
    EXPECT_EQ(control(w, "txtHoogsteScoreC")->text(), "5.5");
    // Enter in a box presses "Berekening afdrukken".
    QTest::keyClick(control(w, "txtLaagsteScoreC"), Qt::Key_Return);
    EXPECT_EQ(onlyPage(), golden("berekening_zonder_naam.html"));
    EXPECT_TRUE(plat::IsFormLoaded("frmBerekenCijfers"));
}

TEST_F(GradeCalculator, AMaximumBeyondSixteenBitsIsRefusedWithoutAPage)
{
    FrmBerekenCijfers* w = open();
    for (const QString& maximum : {QStringLiteral("32768"), QStringLiteral("-40000"), QStringLiteral("1e9")}) {
        typeInto(control(w, "txtMaxScore"), maximum);
        dialogs.expectMessage()
            .textContains("(" + maximum + ")")
            .textContains("-32768 tot en met 32767")
            .title("Merabel")
            .icon(plat::Icon::Exclamation);
        QTest::mouseClick(control<QPushButton>(w, "btAfdrukken"), Qt::LeftButton);
        dialogs.verifyAllAnswered();
    }
    EXPECT_TRUE(pageFiles().isEmpty());
    // The largest that fits, and a negative one (an empty table).
    for (const QString& maximum : {QStringLiteral("32767"), QStringLiteral("-3")}) {
        typeInto(control(w, "txtMaxScore"), maximum);
        w->btAfdrukken_Click();
    }
    ASSERT_EQ(pageFiles().size(), 2);
}

TEST_F(GradeCalculator, EscapeClosesItAndTheNextOpeningShowsTheDesignValues)
{
    FrmBerekenCijfers* w = open();
    typeInto(control(w, "txtNaam"), "Toets H4");
    // The menu item brings the open window to the front with its values.
    EXPECT_EQ(open(), w);
    EXPECT_EQ(control(w, "txtNaam")->text(), "Toets H4");
    QTest::keyClick(control(w, "txtNaam"), Qt::Key_Escape);
    plat::pumpEvents();
    EXPECT_FALSE(plat::IsFormLoaded("frmBerekenCijfers"));
    EXPECT_TRUE(pageFiles().isEmpty());
    FrmBerekenCijfers* again = open();
    EXPECT_EQ(control(again, "txtNaam")->text(), "");
}

} // namespace
