#pragma once
// The answer items of a closed question as a strip of answer blocks, one block in view at a time: the editable
// strip of the question editor and its read-only twin in the question viewer.
//
// A block (74 pixels high, 2 pixels wider than the mask, block i at (i - 1) * 74 in the strip) holds the label
// "Antwoord  " with the block's number beside it, the answer text, and its mark right of the text: the option
// buttons "Goed" and "Fout" in the editor, the label "Goed" or "Fout" in the viewer. In the editor's mask of 513
// pixels the text is 433 pixels wide and the marks stand at 440; a narrower mask narrows the text. The blocks are
// panes of a PaneStrip (one widget per block) whose state lives here as the list of items: texts as stored (CR LF
// line ends) and marks.
//
// Numbers of blocks count from 1, as the windows show them.
#include "composer/bank/pane_strip.h"
#include "composer/store/question.h"

#include <QList>
#include <QObject>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace zv {

class AnswerStrip : public QObject {
    Q_OBJECT
public:
    enum class Mode { Edit, View };

    static constexpr int BlockHeight = 74;
    static constexpr int MaskWidth = 513; // the editor's

    // mask: the viewport (the window's picAntwoordMask, one block high, at its final width); bar: scrAntwoorden.
    // The strip starts with
    //     // block 1, empty and marked "Goed". The editor glides in steps of 6 pixels, the viewer in steps of 3.
    AnswerStrip(QWidget* mask, QScrollBar* bar, Mode mode);

    PaneStrip* panes() const { return m_panes; }

    // AnswerCount.
    int count() const { return int(m_items.size()); }
    // CurrentAnswer: the target of "Verwijderen", the block the focus moves to.
    int current() const { return m_current; }
    void setCurrent(int number);

    const QList<QuestionItem>& items() const { return m_items; }
    QString text(int number) const;
    bool isCorrect(int number) const;
    void setText(int number, const QString& stored);
    void setCorrect(int number, bool correct);

    // Appends an empty block marked "Fout"; block 1 keeps its mark.
    void addBlock();
    // Removes block `number`: the blocks after it move up one place (texts and marks), the last block goes. The
    // strip's scroll bar is renewed; a value beyond its new maximum glides to the new last block.
    void removeBlock(int number);
    // One block per item, in order (at least one block: an empty list leaves block 1 empty, marked "Fout"), the
    // strip at its top.
    void setItems(const QList<QuestionItem>& items);

    // Glides the strip to the block and makes it current (the value of the block's top).
    void scrollToBlock(int number);

    // The controls of a block (nullptr for a block that does not exist or, in the viewer, a control it has not).
    QWidget* block(int number) const;
    QPlainTextEdit* textBox(int number) const;
    QLabel* numberLabel(int number) const;
    QRadioButton* goedButton(int number) const;
    QRadioButton* foutButton(int number) const;
    QLabel* markLabel(int number) const;

    // Gives every answer text box the screen font again (the options may have changed it).
    void applyScreenFont();

signals:
    // The user typed in an answer text or clicked a mark (the editor's Changed).
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBlock(QWidget* strip);
    void bindBlock(QWidget* block, int index);
    int numberOf(const QWidget* widget) const { return m_panes->indexOf(widget) + 1; }
    void markClicked(QWidget* button, bool goed);

    Mode m_mode;
    PaneStrip* m_panes;
    QList<QuestionItem> m_items;
    int m_current = 1;
    bool m_binding = false;
};

// The label "Goed" or "Fout" of a mark.
QString markText(bool correct);

} // namespace zv
