/*
 * Writes HTML pages of test questions into a temporary folder and shows them in the browser. One
 * page object, held in a function-local static, is the current page that the free Write…HTML
 * functions append to. OpenHTMLFile replaces it, and currentHTMLPage creates it on first use.
 * writeBlock renders one question as a table: the bold number label from the current profile, the
 * text, numbered items for a closed question, and its pictures in a right-hand column. Pictures
 * are copied into the temporary folder at most once per page and file name, tracked in a second
 * static. Both statics are cleared by a StateReset.
 */
#include "composer/exam/html.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "composer/exam/numbering.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/core/program_state.h"
#include "platform/widgets/dialogs.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace zv {

namespace {

common::html::PageSettings zvSettings()
{
    // An empty program name or file prefix falls back to fixed values.
    const auto& p = common::program();
    // Never the bare temporary folder: the exit routine empties this folder.
    return {p.ProgramName.isEmpty() ? QStringLiteral("Zolvano") : p.ProgramName,
            p.TempFilePrefix.isEmpty() ? QStringLiteral("ZV") : p.TempFilePrefix};
}

std::unique_ptr<common::html::Page>& openPage()
{
    // Only one page is open at a time. Assigning a new one destroys the previous Page object.
    static std::unique_ptr<common::html::Page> page;
    return page;
}

// What one page has copied into the temporary folder already, so a picture shown by several questions of the
// page is copied once. Pictures of different folders may share a file name: the copy under a name is made
// again whenever another picture took that name in between, so what lies there afterwards is the picture of
// the last block that showed that name, as when every block copies its own pictures.
struct PageCopies {
    const common::html::Page* page = nullptr;
    QString pagePath;
    bool pixelCopied = false;
    QHash<QString, QString> copiedAs; // file name in the temporary folder -> path of the picture copied there
};

PageCopies& pageCopies()
{
    static PageCopies copies;
    return copies;
}

PageCopies& copiesFor(const common::html::Page& page)
{
    PageCopies& copies = pageCopies();
    // Both the address and the path are compared. A new Page at a reused address, or the same page
    // under a new path, then starts with an empty record and copies its pictures again.
    if (copies.page != &page || copies.pagePath != page.path()) {
        copies = PageCopies{};
        copies.page = &page;
        copies.pagePath = page.path();
    }
    return copies;
}

// A test starts without an open page.
const plat::StateReset resetPage(plat::ResetStage::Store, [] {
    openPage().reset();
    pageCopies() = {};
});

QString fontLine(int blanks, const QFont& font)
{
    return QString(blanks, QLatin1Char(' ')) + QStringLiteral("<FONT FACE=\"") + font.family() +
           QStringLiteral("\" STYLE=\"font-size:") + QString::number(roundedPointSize(font)) + QStringLiteral("pt\">");
}

void writeBlock(common::html::Page& page, const Question& question, int number,
                const QHash<qint32, ScaledPicture>& pictures)
{
    const QFont font = common::program().PrintFont;
    const TestProfile& profile = CurrentProfile;
    PageCopies& copies = copiesFor(page);
    // The layout pixel is copied once per page record, before the first block is written.
    if (!copies.pixelCopied) {
        copies.pixelCopied = true;
        common::html::copyReplacing(plat::programFile(QStringLiteral("pixel.gif")), HTMLTempFolder(),
                                    QStringLiteral("pixel.gif"));
    }

    page.line(fontLine(2, font));
    page.line(
        QStringLiteral("  <TABLE BORDER=\"0\" ALIGN=\"center\" WIDTH=\"90%\" CELLSPACING=\"0\" CELLPADDING=\"0\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD VALIGN=\"top\">"));
    page.line(fontLine(8, font));
    // The heading is QHead, the label of the number in QStyle, and QTail, in bold, followed by two
    // line breaks.
    page.line(QStringLiteral("        <B>") + profile.QHead + NumberLabel(number, profile.QStyle) + profile.QTail +
              QStringLiteral("</B><BR><BR>"));
    QString text = question.QuestionText;
    // Only carriage returns become line breaks; line feeds stay in the text as they are.
    text.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
    page.line(QStringLiteral("        ") + text + QStringLiteral("<BR><BR>"));
    // Only closed questions list their items. The items are numbered from 1 in the profile's
    // answer style.
    if (!question.Open) {
        page.line(QStringLiteral("      <TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">"));
        for (qsizetype i = 0; i < question.Items.size(); ++i) {
            page.line(QStringLiteral("        <TR>"));
            page.line(QStringLiteral("          <TD>"));
            page.line(fontLine(12, font));
            page.line(QStringLiteral("            ") + profile.AHead + NumberLabel(int(i + 1), profile.AStyle) +
                      profile.ATail);
            page.line(QStringLiteral("            </FONT>"));
            page.line(QStringLiteral("          </TD>"));
            page.line(QStringLiteral("          <TD WIDTH=\"8\">&nbsp;</TD>"));
            page.line(QStringLiteral("          <TD>"));
            page.line(fontLine(12, font));
            page.line(QStringLiteral("            ") + question.Items[i].ItemText);
            page.line(QStringLiteral("            </FONT>"));
            page.line(QStringLiteral("          </TD>"));
            page.line(QStringLiteral("        </TR>"));
        }
        page.line(QStringLiteral("      </TABLE>"));
    }
    page.line(QStringLiteral("        </FONT>"));
    page.line(QStringLiteral("      </TD>"));
    if (question.HasPictures) {
        page.line(QStringLiteral("      <TD ALIGN=\"right\" VALIGN=\"top\">"));
        for (qint32 id : question.Pictures) {
            // A picture that is not stored any more shows as an empty reference of size 0.
            const ScaledPicture picture = pictures.value(id);
            const QString name = pagePicture(page, picture);
            page.line(QStringLiteral("        <IMG BORDER=\"0\" VSPACE=\"6\" HSPACE=\"6\" SRC=\"") + name +
                      QStringLiteral("\" WIDTH=\"") + QString::number(picture.width.value_or(0)) +
                      QStringLiteral("\" HEIGHT=\"") + QString::number(picture.height.value_or(0)) +
                      QStringLiteral("\">"));
        }
        page.line(QStringLiteral("      </TD>"));
    }
    page.line(QStringLiteral("    </TR>"));
    page.line(QStringLiteral("  </TABLE><BR><HR WIDTH=\"90%\" ALIGN=\"center\"><BR>"));
    page.line(QStringLiteral("  </FONT>"));
}

} // namespace

common::html::PageSettings zvPageSettings()
{
    return zvSettings();
}

namespace {

// Files of the page folder that no picture copy may replace: the layout pixel and the program's pages.
bool isPageFolderFile(const QString& name)
{
    if (name == QLatin1String("pixel.gif"))
        return true;
    // The pattern is the prefix, one to four hexadecimal digits and ".html". With prefix ZV it
    // matches "ZV1A.html" but not "ZV12345.html". It is built once, from the settings in force at
    // the first call.
    static const QRegularExpression pageName(
        QStringLiteral("^%1[0-9A-F]{1,4}\\.html$").arg(QRegularExpression::escape(zvSettings().prefix)));
    return pageName.match(name).hasMatch();
}

} // namespace

QString pagePicture(const common::html::Page& page, const ScaledPicture& picture)
{
    const QString name = plat::safeFileName(picture.path);
    // An empty name gets no copy, and the image gets an empty source.
    if (name.isEmpty())
        return name;
    // A bank picture may bear any file name: a copy never replaces the page being written, another page of the
    // folder or the layout pixel. The page then shows it as a missing picture.
    if (isPageFolderFile(name) || name == QFileInfo(page.path()).fileName())
        return name;
    PageCopies& copies = copiesFor(page);
    const auto done = copies.copiedAs.constFind(name);
    // A copy is made when the name is new on this page, or was last used for another path. For
    // example, a/x.png, then b/x.png, then a/x.png copies three times, while a/x.png twice copies
    // once.
    if (done == copies.copiedAs.constEnd() || *done != picture.path) {
        copies.copiedAs.insert(name, picture.path);
        common::html::copyReplacing(picture.path, HTMLTempFolder(), name); // a failed copy shows as a missing picture
    }
    return name;
}

QString HTMLTempFolder()
{
    return common::html::tempFolder(zvSettings().programName);
}

QString NewHTMLFileName()
{
    QString path;
    // A nonzero result from newPageFile means no file name was made, and an empty path is
    // returned.
    if (plat::newPageFile(HTMLTempFolder(), zvSettings().prefix, &path))
        return {};
    return path;
}

common::html::Page& currentHTMLPage()
{
    auto& page = openPage();
    // The page is created on first use when no OpenHTMLFile has run, so writes never go through a
    // null pointer.
    if (!page)
        page = std::make_unique<common::html::Page>(zvSettings());
    return *page;
}

QString OpenHTMLFile()
{
    // The previous page is dropped here. copiesFor sees a new object or path and starts a fresh
    // copy record.
    openPage() = std::make_unique<common::html::Page>(zvSettings());
    return openPage()->open();
}

void WriteHTMLLine(const QString& text)
{
    currentHTMLPage().line(text);
}

int CloseHTMLFile()
{
    return currentHTMLPage().close();
}

void WriteHTMLHead(const QString& title)
{
    currentHTMLPage().head(title);
}

void WriteHTMLHeadWithAlert(const QString& title, const QString& notice)
{
    WriteHTMLHeadWithAlert(currentHTMLPage(), title, notice);
}

void WriteHTMLHeadWithAlert(common::html::Page& page, const QString& title, const QString& notice)
{
    // The head gets a script that defines ShowMessage. The body's ONLOAD calls it, so the notice
    // pops up as the page loads.
    page.headStart(title);
    page.line(QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\">"));
    page.line(QStringLiteral("<!--"));
    page.line(QStringLiteral("  function ShowMessage() {"));
    page.line(QStringLiteral("    alert('") + notice + QStringLiteral("');"));
    page.line(QStringLiteral("  }"));
    page.line(QStringLiteral("//-->"));
    page.line(QStringLiteral("</SCRIPT>"));
    page.line(QString());
    page.line(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" ONLOAD=\"ShowMessage()\">"));
}

void WriteHTMLTail()
{
    currentHTMLPage().tail();
}

int roundedPointSize(const QFont& font, double extra)
{
    double size = font.pointSizeF();
    if (size <= 0)
        size = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 10.0;
    // Halves round up: 10.5 points with extra 0 gives floor(11.0) = 11.
    return int(std::floor(size + extra + 0.5));
}

void WriteQuestionHTML(common::html::Page& page, const Question& question, int number)
{
    QHash<qint32, ScaledPicture> pictures;
    // Pictures are read only for a question that has them; otherwise writeBlock gets an empty
    // table.
    if (question.HasPictures)
        pictures = getPicturesScaled(question.Pictures);
    writeBlock(page, question, number, pictures);
}

void WriteQuestionHTML(common::html::Page& page, const Question& question, int number,
                       const QHash<qint32, ScaledPicture>& pictures)
{
    writeBlock(page, question, number, pictures);
}

void WriteQuestionHTML(const Question& question, int number)
{
    WriteQuestionHTML(currentHTMLPage(), question, number);
}

void WriteQuestionHTMLByID(qint32 questionID, int number)
{
    Question question;
    GetQuestion(questionID, question);
    WriteQuestionHTML(question, number);
}

PageQuestions readPageQuestions(const QList<qint32>& questionIDs, bool withPictures)
{
    PageQuestions read;
    // The questions are read in one call and looked up by ID in question().
    read.questions = getQuestions(questionIDs);
    if (withPictures) {
        QList<qint32> pictureIDs;
        // The pictures of all questions go into one list, so they are read and scaled in one call.
        for (const auto& q : std::as_const(read.questions))
            if (q.HasPictures)
                pictureIDs.append(q.Pictures);
        read.pictures = getPicturesScaled(pictureIDs);
    }
    return read;
}

Question PageQuestions::question(qint32 id) const
{
    const auto it = questions.constFind(id);
    if (it != questions.constEnd())
        return *it;
    Question missing;
    GetQuestion(id, missing); // the empty question of an ID that is not in the bank
    // HasPictures is cleared so that writeBlock writes no picture column for a question that was
    // not found.
    missing.HasPictures = false;
    return missing;
}

void writeQuestionsHTML(common::html::Page& page, const QList<qint32>& questionIDs, int firstNumber)
{
    const PageQuestions read = readPageQuestions(questionIDs);
    // Numbers run on from firstNumber in the order of the IDs: firstNumber 1 with three IDs gives
    // 1, 2 and 3. An ID given twice is written twice, each time with its own number.
    for (qsizetype i = 0; i < questionIDs.size(); ++i)
        writeBlock(page, read.question(questionIDs[i]), int(firstNumber + i), read.pictures);
}

void WriteSelectionHTML(int index)
{
    // An index outside Selections writes nothing.
    if (index < 0 || index >= Selections.size())
        return;
    const Selection& s = Selections[index];
    // Only the first Count IDs are written, numbered from 1. A negative Count writes none, and a
    // Count larger than the list writes all of them.
    writeQuestionsHTML(currentHTMLPage(), s.QuestionIDs.mid(0, std::max(0, s.Count)), 1);
}

void ShowInBrowser(const QString& path)
{
    // When the browser fails to start, the fallback is run.
    common::html::openInBrowser(path, common::html::AfterFailedStart::RunFallback);
}

bool showWrittenPage(const QString& path, int closeResult)
{
    return common::html::showWrittenPage(path, closeResult, common::html::AfterFailedStart::RunFallback);
}

} // namespace zv
