/*
 * Shared machinery for the score-entry reports: the pupil walk that collects the window's records,
 * the frame ReportPage uses to write and show a page, and small HTML writers several pages use.
 * walkPupils holds a BusyScope for its whole run. It notes the chosen pupil, chooses and reads
 * each pupil in list order, and chooses the noted pupil again. Where events run, a QPointer on the
 * window tells whether the window was destroyed; the walk then returns false and hands over no
 * records. ReportPage::show opens a page file, fills it through write and passes the path and the
 * close result to showWrittenPage.
 */
#include "correction/reports/report_basis.h"

#include "common/program_context.h"
#include "platform/core/events.h"
#include "platform/widgets/dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace mr::reports {

namespace {

// Lets the window repaint and finish what it queued; clicks and keys wait until the report is done.
void letWindowEventsRun()
{
    // Pending user input stays queued until a later event loop run, so the walk cannot be steered
    // halfway through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

ScoreReportSource::~ScoreReportSource() = default;

bool walkPupils(ScoreReportSource& source, WalkEvents events, QList<ScorePupil>* pupils)
{
    // A second page may not start while this one lets events run.
    const plat::BusyScope busy;
    const QPointer<QWidget> window(source.reportWindow());
    // A window that was already null when the walk began is not watched: gone() then stays false
    // and the walk runs to its end.
    const bool guarded = !window.isNull();
    auto gone = [&] { return guarded && window.isNull(); };

    // Read before any choice is made; -1 means no pupil was chosen.
    const int before = source.reportChosenPupil();
    const int count = source.reportPupilCount();
    QList<ScorePupil> read;
    // qMax keeps reserve from getting a negative count.
    read.reserve(qMax(count, 0));
    for (int j = 0; j < count; ++j) {
        source.reportChoosePupil(j);
        if (events == WalkEvents::AfterEachPupil) {
            // Events run between choosing and reading, so the read sees the window as repainted
            // for that pupil. If the window is gone, the noted pupil is not chosen again and
            // *pupils is left as it was.
            letWindowEventsRun();
            if (gone())
                return false;
        }
        read.append(source.reportShownPupil());
    }
    // A noted position outside 0 .. count - 1, such as -1, is not restored and the last pupil
    // stays chosen. With count 3 and before 1, the choices are 0, 1, 2, then 1.
    if (before >= 0 && before < count)
        source.reportChoosePupil(before);
    if (events == WalkEvents::AfterWalk) {
        letWindowEventsRun();
        if (gone())
            return false;
    }
    *pupils = std::move(read);
    return true;
}

ReportPage::~ReportPage() = default;

void ReportPage::write(common::html::Page& page) const
{
    // The order matters: head, then the style sheet, then the body opening, the subclass body and
    // the closing tail.
    WriteHTMLHeadOnly(page, title());
    writeStyleSheet(page, styleClasses(), styleIndent());
    page.line(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">"));
    writeBody(page);
    page.tail();
}

bool ReportPage::show() const
{
    // open() gives the path of the new file; close()'s result goes with it to showWrittenPage,
    // which decides whether the browser is asked.
    common::html::Page page(pageSettings());
    const QString path = page.open();
    write(page);
    return showWrittenPage(path, page.close());
}

QString administrationTitle(const QString& beginning, const ScoreAdministration& administration)
{
    // With beginning "Resultaten toets '", test "Rekenen" and group "7a", this gives "Resultaten
    // toets 'Rekenen' voor 7a".
    return beginning + administration.testName + QStringLiteral("' voor ") +
           (administration.groupAdministration ? administration.groupName : administration.pupilText);
}

QString dateText(const ScoreAdministration& administration, const QString& separator)
{
    return QString::number(administration.day) + separator + QString::number(administration.month) + separator +
           QString::number(administration.year);
}

void writeOverviewHeader(common::html::Page& page, const QString& heading, const ScoreAdministration& administration)
{
    auto row = [&page](const QString& name, const QString& value) {
        page.line(QStringLiteral("    <TR>"));
        page.line(QStringLiteral("      <TD CLASS=\"headertitel\"><B>") + name + QStringLiteral("</B></TD>"));
        page.line(QStringLiteral("      <TD CLASS=\"headerinfo\">") + value + QStringLiteral("</TD>"));
        page.line(QStringLiteral("    </TR>"));
    };
    page.line(QStringLiteral("  <H2>") + heading + QStringLiteral("</H2>"));
    page.line(QStringLiteral("  <TABLE BORDER=\"0\">"));
    row(QStringLiteral("Toets"), administration.testName);
    if (administration.groupAdministration)
        row(QStringLiteral("Groep"), administration.groupName);
    else
        row(QStringLiteral("Leerling"), administration.pupilText);
    row(QStringLiteral("Datum"), dateText(administration, QStringLiteral(" - ")));
    page.line(QStringLiteral("  </TABLE>"));
    page.line(QStringLiteral("  <BR><BR>"));
}

void writeScoreTable(common::html::Page& page, int maximum, int rowsPerBlock, int cellPadding,
                     const QStringList& heading, const std::function<void(int score)>& row)
{
    auto endBlock = [&page] {
        page.line(QStringLiteral("    </TABLE>"));
        page.line(QStringLiteral("  </TD>"));
    };
    page.line(QStringLiteral("<TABLE BORDER=\"0\" CELLSPACING=\"5\" WIDTH=\"100%\">"));
    page.line(QStringLiteral("  <TR>"));
    // Example with maximum 23 and rowsPerBlock 10: blocks open at 0, 10 and 20 and close after 9
    // and 19. Score 23 leaves the last block open, so the test after the loop closes it.
    // rowsPerBlock must be above zero for the modulo.
    for (int score = 0; score <= maximum; ++score) {
        if (score % rowsPerBlock == 0) {
            page.line(QStringLiteral("  <TD ALIGN=\"center\" VALIGN=\"top\">"));
            page.line(QStringLiteral("    <TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"") +
                      QString::number(cellPadding) + QStringLiteral("\">"));
            for (const QString& line : heading)
                page.line(line);
        }
        row(score);
        if ((score + 1) % rowsPerBlock == 0)
            endBlock();
    }
    // Without the first test a negative maximum would end a block that never began.
    if (maximum >= 0 && (maximum + 1) % rowsPerBlock != 0)
        endBlock();
    page.line(QStringLiteral("  </TR>"));
    page.line(QStringLiteral("</TABLE>"));
    page.line(QStringLiteral("<HR>"));
}

QString classCell(const QString& style, const QString& text)
{
    return QStringLiteral("<TD CLASS=\"") + style + QStringLiteral("\">") + text + QStringLiteral("</TD>");
}

void writeInnerRow(common::html::Page& page, const QStringList& cells)
{
    page.line(QStringLiteral("          <TR>"));
    for (const QString& cell : cells)
        page.line(QStringLiteral("            ") + cell);
    page.line(QStringLiteral("          </TR>"));
}

void refuseOutOfRange(const QString& what, const QString& text)
{
    const common::ProgramContext& ctx = common::program();
    // The message has the offending name and text, a program line break and "De pagina wordt niet
    // gemaakt.". It uses the program name as caption, an OK button and an exclamation icon.
    plat::dialogs().message(what + QStringLiteral(" (") + text +
                                QStringLiteral(") ligt buiten het bereik van -32768 tot en met 32767.") +
                                ctx.LineBreak + QStringLiteral("De pagina wordt niet gemaakt."),
                            ctx.ProgramName, plat::Buttons::Ok, plat::Icon::Exclamation);
}

} // namespace mr::reports
