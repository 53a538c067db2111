#pragma once
// "Zolvano toetsdefinitie": an imported test as the answer-key editor shows it, for reading beside the question
// bank's texts. A box with the test's name, then a box per question: its number and type, the question's text, its
// correct letters (a rule for an open question) and the texts of its correct answer items. The name and the texts
// go into the page unchanged.
//
// The answer-key editor's method of the same name reads its rows into a TestDefinition and calls PrintDefinitie.
#include <QList>
#include <QString>

namespace mr::reports {

// One question of the definition, in the order of the answer key.
struct DefinitionQuestion {
    bool open = false;
    QString questionText; // the question bank's text of the question
    QString letters;      // the correct letters as the answer box shows them
    QString answerText;   // the texts of the correct answer items
};

struct TestDefinition {
    QString name; // as the name box shows it, untrimmed
    QList<DefinitionQuestion> questions;
};

// Writes the page by the frame of MR's pages and shows it in the browser. Nothing is stored.
void PrintDefinitie(const TestDefinition& definition);

} // namespace mr::reports
