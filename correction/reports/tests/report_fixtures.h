#pragma once
// Administrations as the score-entry window would hand them to the reports, a stand-in for the window that records
// how a report walks its pupils, and the pages a test makes in MR's temporary folder.
//
// "Biologie H3": imported with two versions, group 3A of three pupils, bonus 3, maximum 12, on 14-3-2025, graded
// 1 at 0 points to 10 at 12 points. Key question 1 is closed (letters AC in version 1, BD in version 2, NormPos 2,
// NormNeg 1), key question 2 open (NormPos 5); version 2 asks them the other way round.
//   [1] Anna de Wit   version 1: AC -> 4, open 3         total 10, grade 8,5
//   [2] Bram Jansen   version 2: open 5, BC -> 2 - 1     total 9,  grade 7,8
//   Carla Smit        version 1: nothing, open 0         total 3,  grade 3,3
// "Rekenen toets 2": typed in MR (no versions), group 4B, bonus 1, maximum 6, on 2-10-2024. Question 1 closed
// (B, NormPos 1, NormNeg 0), question 2 open (NormPos 4).
//   [12] Jan de Vries  B -> 1, open 2    total 4
//   Piet Bakker        AB -> 1, open 4   total 6
//   [3] Sara Yilmaz    nothing, open 0   total 1
#include "common/html_page.h"
#include "common/program_context.h"
#include "correction/reports/report_basis.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace reportstest {

using mr::reports::ScoreAdministration;
using mr::reports::ScorePupil;
using mr::reports::ScoreRow;

inline ScoreRow closedRow(const QString& answer, const QString& points)
{
    return {answer, points, false};
}

inline ScoreRow openRow(const QString& maximum, const QString& points)
{
    return {QStringLiteral("max. ") + maximum + QStringLiteral(" pt."), points, true};
}

inline ScoreAdministration biologyAdministration()
{
    ScoreAdministration a;
    a.testID = 1;
    a.testName = QStringLiteral("Biologie H3");
    a.groupAdministration = true;
    a.groupName = QStringLiteral("3A");
    a.pupilText = QStringLiteral("[1] Anna de Wit  (3A)");
    a.day = 14;
    a.month = 3;
    a.year = 2025;
    a.maxScoreText = QStringLiteral("12");
    a.bonusScoreText = QStringLiteral("3");
    a.gradingLine = {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("10")};
    a.versionNames = {QStringLiteral("Versie 1  (3-2-25)"), QStringLiteral("Versie 2  (3-2-25)")};
    a.answerKey = mr::readAnswerKey(QStringLiteral("1#0,AC,2,1^1,,5,0|2#1,,5,0^0,BD,2,1"));
    a.questionCount = 2;
    return a;
}

inline QList<ScorePupil> biologyPupils()
{
    return {
        {QStringLiteral("[1] Anna de Wit"),
         QStringLiteral("10/12"),
         QStringLiteral("8,5"),
         0,
         10,
         {closedRow(QStringLiteral("AC"), QStringLiteral("4")), openRow(QStringLiteral("5"), QStringLiteral("3"))}},
        {QStringLiteral("[2] Bram Jansen"),
         QStringLiteral("9/12"),
         QStringLiteral("7,8"),
         1,
         9,
         {openRow(QStringLiteral("5"), QStringLiteral("5")), closedRow(QStringLiteral("BC"), QStringLiteral("1"))}},
        {QStringLiteral("Carla Smit"),
         QStringLiteral("3/12"),
         QStringLiteral("3,3"),
         0,
         3,
         {closedRow(QString(), QStringLiteral("0")), openRow(QStringLiteral("5"), QStringLiteral("0"))}},
    };
}

// Anna alone, as an individual administration shows her.
inline ScoreAdministration annaAdministration()
{
    ScoreAdministration a = biologyAdministration();
    a.groupAdministration = false;
    return a;
}

inline QList<ScorePupil> annaPupils()
{
    QList<ScorePupil> pupils = {biologyPupils().first()};
    pupils.first().entryText = QStringLiteral("[1] Anna de Wit  (3A)");
    return pupils;
}

inline ScoreAdministration arithmeticAdministration()
{
    ScoreAdministration a;
    a.testID = 2;
    a.testName = QStringLiteral("Rekenen toets 2");
    a.groupAdministration = true;
    a.groupName = QStringLiteral("4B");
    a.day = 2;
    a.month = 10;
    a.year = 2024;
    a.maxScoreText = QStringLiteral("6");
    a.bonusScoreText = QStringLiteral("1");
    a.gradingLine = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("10")};
    a.versionNames = {QStringLiteral("<geen versies>")};
    a.answerKey = mr::readAnswerKey(QStringLiteral("0#0,B,1,0^1,,4,0"));
    a.questionCount = 2;
    return a;
}

inline QList<ScorePupil> arithmeticPupils()
{
    return {
        {QStringLiteral("[12] Jan de Vries"),
         QStringLiteral("4/6"),
         QStringLiteral("7"),
         0,
         4,
         {closedRow(QStringLiteral("B"), QStringLiteral("1")), openRow(QStringLiteral("4"), QStringLiteral("2"))}},
        {QStringLiteral("Piet Bakker"),
         QStringLiteral("6/6"),
         QStringLiteral("10"),
         0,
         6,
         {closedRow(QStringLiteral("AB"), QStringLiteral("1")), openRow(QStringLiteral("4"), QStringLiteral("4"))}},
        {QStringLiteral("[3] Sara Yilmaz"),
         QStringLiteral("1/6"),
         QStringLiteral("2,5"),
         0,
         1,
         {closedRow(QString(), QStringLiteral("0")), openRow(QStringLiteral("4"), QStringLiteral("0"))}},
    };
}

// The score-entry window as the reports see it: an administration and its pupils. It records every choice of a
// pupil and, for each pupil read, whether window events ran between his choice and the reading (a choice posts
// the repaint a real window would get).
class FakeScoreWindow : public mr::reports::ScoreReportSource {
public:
    FakeScoreWindow(ScoreAdministration administration, QList<ScorePupil> pupils, int chosen = 0)
        : administration(std::move(administration)),
          pupils(std::move(pupils)),
          chosen(chosen),
          window(std::make_unique<QWidget>())
    {
    }

    ScoreAdministration reportAdministration() override { return administration; }
    int reportPupilCount() override { return int(pupils.size()); }
    int reportChosenPupil() override { return chosen; }
    void reportChoosePupil(int j) override
    {
        chosen = j;
        choices.append(j);
        repainted = false;
        QTimer::singleShot(0, window.get(), [this] { repainted = true; });
        if (onChoose)
            onChoose(j);
    }
    ScorePupil reportShownPupil() override
    {
        readAfterRepaint.append(repainted);
        return pupils.value(chosen);
    }
    QWidget* reportWindow() override { return window.get(); }

    // Lets what the last choice posted run.
    void settle() { QCoreApplication::processEvents(); }

    ScoreAdministration administration;
    QList<ScorePupil> pupils;
    int chosen;
    std::unique_ptr<QWidget> window;
    std::function<void(int)> onChoose;
    QList<int> choices;
    QList<bool> readAfterRepaint;
    bool repainted = false;
};

// A test in its own folders with Merabel's program values, Dutch number formats, a browser that starts, and
// every message box scripted.
class ReportTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        common::ProgramContext& ctx = common::program();
        ctx.ProgramName = QStringLiteral("Merabel");
        ctx.TempFilePrefix = QStringLiteral("MR");
        ctx.MessagesFile = common::defaultMessagesFile();
        ctx.BrowserCommand = QStringLiteral("true");
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    }

    void TearDown() override { QLocale::setDefault(savedLocale); }

    // MR's temporary folder and the page files in it.
    static QString pageFolder() { return common::html::tempFolder(QStringLiteral("Merabel")); }
    static QStringList pageFiles()
    {
        return QDir(pageFolder()).entryList({QStringLiteral("MR*.html")}, QDir::Files, QDir::Name);
    }

    // The bytes of the one page the test made (fails unless there is exactly one).
    static QByteArray onlyPage()
    {
        const QStringList files = pageFiles();
        EXPECT_EQ(files.size(), 1) << files.join(QStringLiteral(", ")).toStdString();
        if (files.size() != 1)
            return {};
        QFile file(QDir(pageFolder()).filePath(files.first()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static QStringList onlyPageLines()
    {
        const QStringList files = pageFiles();
        EXPECT_EQ(files.size(), 1);
        return files.size() == 1 ? plat::test::pageLines(QDir(pageFolder()).filePath(files.first())) : QStringList();
    }

    // A page written by hand, byte for byte as the program must write it.
    static QByteArray golden(const QString& name)
    {
        QFile file(QStringLiteral(REPORTS_GOLDEN_DIR "/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // The whole page of a page object, as lines.
    static QStringList linesOf(const mr::reports::ReportPage& page)
    {
        common::html::Page file(mr::reports::pageSettings());
        const QString path = file.open();
        page.write(file);
        EXPECT_EQ(file.close(), 0);
        const QStringList lines = plat::test::pageLines(path);
        QFile::remove(path);
        return lines;
    }

    plat::test::ScopedScriptedDialogs dialogs;
    QLocale savedLocale;
};

// The first line and the lines after the first line equal to `from` up to and including the first line equal to
// `to` after it (empty when not found).
inline QStringList linesBetween(const QStringList& lines, const QString& from, const QString& to, int start = 0)
{
    const qsizetype first = lines.indexOf(from, start);
    if (first < 0)
        return {};
    const qsizetype last = lines.indexOf(to, first + 1);
    return last < 0 ? QStringList() : lines.mid(first, last - first + 1);
}

} // namespace reportstest
