/*
 * Builds the test-definition page as HTML. DefinitionPage supplies the title, six style classes
 * and a body of bordered boxes, and PrintDefinitie makes one and shows it. writeBox writes each
 * box, putting one-cell rows from writeInnerRow inside a bordered outer table. The page holds the
 * definition only by reference, so it is used only within PrintDefinitie's call.
 */
#include "correction/reports/definition_page.h"

#include "correction/reports/report_basis.h"

namespace mr::reports {

namespace {

// A box: an outer table with one cell holding an inner table of one-cell rows.
void writeBox(common::html::Page& page, const QStringList& cells)
{
    page.line(QStringLiteral("  <TABLE BORDER=\"1\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD>"));
    page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    // Every cell becomes its own row of the inner table; an empty list gives an inner table with
    // no rows.
    for (const QString& cell : cells)
        writeInnerRow(page, {cell});
    page.line(QStringLiteral("        </TABLE>"));
    page.line(QStringLiteral("      </TD>"));
    page.line(QStringLiteral("    </TR>"));
    page.line(QStringLiteral("  </TABLE>"));
}

class DefinitionPage : public ReportPage {
public:
    explicit DefinitionPage(const TestDefinition& definition) : m_definition(definition) {}

    QString title() const override
    {
        return QStringLiteral("Zolvano toetsdefinitie van '") + m_definition.name + QStringLiteral("'");
    }

protected:
    QList<StyleClass> styleClasses() const override
    {
        const QString left = QStringLiteral("left");
        return {{QStringLiteral("headertitel"), QStringLiteral("bold small arial"), left},
                {QStringLiteral("headerinfo"), QStringLiteral("small arial"), left},
                {QStringLiteral("vraagtitel"), QStringLiteral("bold smaller arial"), left},
                {QStringLiteral("vraagtekst"), QStringLiteral("smaller arial"), left},
                {QStringLiteral("vraagantwoord"), QStringLiteral("bold smaller arial"), left},
                {QStringLiteral("vraagantwoordtekst"), QStringLiteral("smaller arial"), left}};
    }
    int styleIndent() const override { return 2; }

    void writeBody(common::html::Page& page) const override
    {
        writeBox(page, {classCell(QStringLiteral("headertitel"), QStringLiteral("Zolvano toetsdefinitie")),
                        classCell(QStringLiteral("headerinfo"), m_definition.name)});
        // Questions are numbered from 1 by the pre-increment, in list order; the third one is
        // titled "Vraag 3 (open)" or "Vraag 3 (gesloten)".
        int number = 0;
        for (const DefinitionQuestion& question : m_definition.questions) {
            const QString type = question.open ? QStringLiteral("open") : QStringLiteral("gesloten");
            // A line break separates each question's box from the box above it.
            page.line(QStringLiteral("  <BR>"));
            // The trailing &nbsp; keeps the text cell from being empty when the question has no
            // text. An open question shows a horizontal rule where a closed one shows its correct
            // letters.
            writeBox(
                page,
                {classCell(QStringLiteral("vraagtitel"), QStringLiteral("Vraag ") + QString::number(++number) +
                                                             QStringLiteral(" (") + type + QStringLiteral(")")),
                 classCell(QStringLiteral("vraagtekst"), question.questionText + QStringLiteral("&nbsp;")),
                 classCell(QStringLiteral("vraagantwoord"), question.open ? QStringLiteral("<HR>") : question.letters),
                 classCell(QStringLiteral("vraagantwoordtekst"), question.answerText)});
        }
    }

private:
    // This is a reference, not a copy, so the definition must stay alive while the page is written
    // and shown.
    const TestDefinition& m_definition;
};

} // namespace

void PrintDefinitie(const TestDefinition& definition)
{
    // The temporary page writes and shows itself within this statement, while the caller's
    // definition is still alive.
    DefinitionPage(definition).show();
}

} // namespace mr::reports
