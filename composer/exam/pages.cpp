/*
 * Writes the design preview, the test page and the answer sheet onto a page the caller has opened,
 * in head, body and tail order. Each writer first reads every question it needs in one
 * readPageQuestions call. It then walks the questions and calls the progress function once per
 * question, returning false at once when that function says stop. The test page and the answer
 * sheet skip a question that is missing from the read hash, but it keeps its number, so later
 * questions keep the numbers the version gives them. itemsInVersionOrder puts the items of closed
 * questions into version order.
 */
#include "composer/exam/pages.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "composer/exam/html.h"
#include "composer/exam/numbering.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"

namespace zv {

namespace {

// The questions a version names, read together, and their pictures.
PageQuestions readQuestions(const TestVersion& version, bool withPictures)
{
    QList<qint32> ids;
    ids.reserve(version.Questions.size());
    for (const TestVersionQuestion& q : version.Questions)
        ids.append(q.QuestionID);
    return readPageQuestions(ids, withPictures);
}

// Opens a FONT tag that the caller closes with </FONT>; Arial at 11 gives <FONT FACE="Arial"
// STYLE="font-size:11pt">.
QString fontAttributes(const QFont& font, int size)
{
    return QStringLiteral("<FONT FACE=\"") + font.family() + QStringLiteral("\" STYLE=\"font-size:") +
           QString::number(size) + QStringLiteral("pt\">");
}

bool report(const PageProgress& progress, qsizetype done, qsizetype total)
{
    // With no progress function set, writing always goes on.
    return !progress || progress(int(done), int(total));
}

} // namespace

QList<QuestionItem> itemsInVersionOrder(const Question& question, const TestVersionQuestion& entry)
{
    // An open entry or an empty order keeps the stored order. Otherwise each order number picks an
    // item counted from 1: order {3,1,2} over three items gives items 3, 1, 2, and {3,5,1} gives
    // 3, 1 because 5 names no item.
    if (entry.Open || entry.ItemOrder.isEmpty())
        return question.Items;
    QList<QuestionItem> items;
    items.reserve(entry.ItemOrder.size());
    for (const qint16 number : entry.ItemOrder) {
        if (number >= 1 && number <= question.Items.size())
            items.append(question.Items[number - 1]);
    }
    return items;
}

QString testPageNotice()
{
    // The doubled backslash puts a backslash and an "n" into the text, which the head's script
    // reads as a line break.
    return common::Translate(QStringLiteral("Melding van ") + common::program().ProgramName +
                             QStringLiteral("\\n\\nU kunt de afdrukfunctie van uw browser\\ngebruiken om de toets af "
                                            "te drukken."));
}

QString answerSheetNotice()
{
    return common::Translate(
        QStringLiteral("U kunt de afdrukfunctie van uw browser gebruiken om de toets af te drukken."));
}

bool writeDesignPreview(common::html::Page& page, const TestDef& design, const QString& title,
                        const PageProgress& progress)
{
    page.head(title);
    page.line(QStringLiteral("<H2>") + design.Title + QStringLiteral("</H2>"));
    page.line(design.Header + QStringLiteral("<BR><BR>"));
    QList<qint32> ids;
    ids.reserve(design.Questions.size());
    for (const TestDefQuestion& q : design.Questions)
        ids.append(q.QuestionID);
    // A question that is not in the bank comes back from read.question as an empty question, and
    // it is still written under its number.
    const PageQuestions read = readPageQuestions(ids);
    const qsizetype total = ids.size();
    for (qsizetype i = 0; i < total; ++i) {
        // Progress is counted from 1 and reported before each question, so a stop leaves the page
        // without that question and without the footer and tail.
        if (!report(progress, i + 1, total))
            return false;
        WriteQuestionHTML(page, read.question(ids[i]), int(i + 1), read.pictures);
        page.line(QStringLiteral("<BR><BR>"));
    }
    page.line(design.Footer);
    page.tail();
    return true;
}

bool writeTestPage(common::html::Page& page, const TestDef& design, const TestVersion& version, bool printForm,
                   const QString& previewTitle, const PageProgress& progress)
{
    const QFont font = common::program().PrintFont;
    // With a 10.5-point print font this gives 11 points, and the large size 10.5 + 4 = 14.5 rounds
    // to 15 points for the title.
    const QString normal = fontAttributes(font, roundedPointSize(font));
    const QString large = fontAttributes(font, roundedPointSize(font, 4));
    const PageQuestions read = readQuestions(version, true);

    // The print form carries the notice, and its title is a single space.
    if (printForm)
        WriteHTMLHeadWithAlert(page, QStringLiteral(" "), testPageNotice());
    else
        page.head(previewTitle);
    page.line(QStringLiteral("<CENTER>") + large + design.Title + QStringLiteral("</FONT></CENTER>"));
    page.line(QStringLiteral("<CENTER>") + normal + QStringLiteral("versie ") + QString::number(version.Version) +
              QStringLiteral("</FONT></CENTER><BR>"));
    page.line(QStringLiteral("<TABLE BORDER=\"0\" ALIGN=\"center\" WIDTH=\"90%\"><TR><TD>") + normal + design.Header +
              QStringLiteral("<BR></FONT></TD></TR></TABLE>"));
    page.line(QStringLiteral("<BR><HR ALIGN=\"center\" WIDTH=\"90%\"><BR>"));
    const qsizetype total = version.Questions.size();
    for (qsizetype i = 0; i < total; ++i) {
        if (!report(progress, i + 1, total))
            return false;
        const TestVersionQuestion& entry = version.Questions[i];
        const auto found = read.questions.constFind(entry.QuestionID);
        // The place number i + 1 is used up anyway, so the questions that follow keep the numbers
        // the version gives them.
        if (found == read.questions.constEnd())
            continue; // a question that is not in the bank any more
        // Works on a copy so that reordering the items leaves the read hash untouched.
        Question question = *found;
        question.Items = itemsInVersionOrder(question, entry);
        WriteQuestionHTML(page, question, int(i + 1), read.pictures);
    }
    page.line(QStringLiteral("<BR><TABLE BORDER=\"0\" ALIGN=\"center\" WIDTH=\"90%\"><TR><TD>") + normal +
              design.Footer + QStringLiteral("</FONT></TD></TR></TABLE>"));
    page.tail();
    return true;
}

bool writeAnswerSheet(common::html::Page& page, const TestDef& design, const TestVersion& version, const QString& title,
                      bool withQuestionText, bool withRemarks, bool withPictures, const PageProgress& progress)
{
    // The labels follow whatever profile is current when the sheet is written.
    const TestProfile& profile = CurrentProfile;
    const PageQuestions read = readQuestions(version, withPictures);

    WriteHTMLHeadWithAlert(page, title, answerSheetNotice());
    page.line(QStringLiteral("<H1><CENTER>Antwoordblad</CENTER></H1>"));
    page.line(QStringLiteral("<H2>") + design.Title + QStringLiteral(" -- versie ") + QString::number(version.Version) +
              QStringLiteral("</H2>"));
    page.line(design.Remark + QStringLiteral("<BR><BR><BR><BR>"));
    const qsizetype total = version.Questions.size();
    for (qsizetype i = 0; i < total; ++i) {
        const TestVersionQuestion& entry = version.Questions[i];
        const auto found = read.questions.constFind(entry.QuestionID);
        if (found == read.questions.constEnd()) {
            // Progress is still reported for a skipped question, so the count reaches the total.
            if (!report(progress, i + 1, total))
                return false;
            continue; // a question that is not in the bank any more
        }
        const Question& question = *found;
        page.line(
            QStringLiteral("<TABLE BORDER=\"0\" ALIGN=\"center\" WIDTH=\"90%\" CELLSPACING=\"0\" CELLPADDING=\"0\">"));
        page.line(QStringLiteral("  <TR>"));
        page.line(QStringLiteral("    <TD ALIGN=\"left\" VALIGN=\"top\">"));
        if (!report(progress, i + 1, total))
            return false;
        page.line(QStringLiteral("      <DL>"));
        const QList<QuestionItem> items = itemsInVersionOrder(question, entry);
        page.line(QStringLiteral("      <DT><B>") + profile.QHead + NumberLabel(int(i + 1), profile.QStyle) +
                  profile.QTail + QStringLiteral("</B><BR>"));
        page.line(QStringLiteral("      <DD>"));
        if (withQuestionText)
            page.line(question.QuestionText + QStringLiteral("<BR>"));
        if (withRemarks && !question.Remark.isEmpty())
            page.line(QStringLiteral("      <I>") + question.Remark + QStringLiteral("</I><BR>"));
        // Only correct items are written. A closed item's label is its place k + 1 in version
        // order, which matches the lettering on the test page; open questions show the model
        // answer without a label.
        for (qsizetype k = 0; k < items.size(); ++k) {
            if (!items[k].Correct)
                continue;
            if (question.Open)
                page.line(QStringLiteral("      <B>") + items[k].ItemText + QStringLiteral("</B><BR>"));
            else
                page.line(QStringLiteral("      <B>") + profile.AHead + NumberLabel(int(k + 1), profile.AStyle) +
                          profile.ATail + items[k].ItemText + QStringLiteral("</B><BR>"));
        }
        page.line(QStringLiteral("      </DL>"));
        page.line(QStringLiteral("    </TD>"));
        // A question without pictures gets an empty cell, so every row has the same two cells when
        // pictures are asked for.
        if (withPictures) {
            if (question.HasPictures) {
                page.line(QStringLiteral("    <TD ALIGN=\"right\" VALIGN=\"top\">"));
                for (const qint32 id : question.Pictures) {
                    // An ID that was not read gives a default picture, which is written with width
                    // and height 0.
                    const ScaledPicture picture = read.pictures.value(id);
                    page.line(QStringLiteral("      <IMG BORDER=\"0\" VSPACE=\"6\" HSPACE=\"6\" SRC=\"") +
                              pagePicture(page, picture) + QStringLiteral("\" WIDTH=\"") +
                              QString::number(picture.width.value_or(0)) + QStringLiteral("\" HEIGHT=\"") +
                              QString::number(picture.height.value_or(0)) + QStringLiteral("\">"));
                }
                page.line(QStringLiteral("    </TD>"));
            } else {
                page.line(QStringLiteral("    <TD>&nbsp;</TD>"));
            }
        }
        page.line(QStringLiteral("  </TR>"));
        page.line(QStringLiteral("</TABLE>"));
        page.line(QStringLiteral("<HR>"));
    }
    page.tail();
    return true;
}

} // namespace zv
