#pragma once
// The small routines every window of MR uses: MR's own Translate and access-key assignment, MR's message boxes,
// the marks of multi-selection lists as the store fills them, and showing a window modally.
#include "correction/store/pupil_store.h"
#include "platform/widgets/dialogs.h"

#include <QString>

class QColor;
class QGroupBox;
class QScrollBar;
class QWidget;

namespace plat {
class Form;
class ItemList;
} // namespace plat

namespace mr {

// MR shows every text as it is: the text itself.
QString Translate(const QString& text);

// Gives every control of the window whose tag equals `tag` (exact, case counts) its own access letter, chosen among
// the letters of its caption. A control for which no free letter is found keeps its caption exactly as it was (an
// "&" included); a window without controls, or without a control of that tag, stays as it is.
void AssignAccessKeys(QWidget* window, const QString& tag);

// The program's line break (CR LF), for the lines of a message.
QString lineBreak();

// A message box titled with the program's name ("Merabel") unless another title is given; returns the answer.
plat::Answer message(const QString& text, plat::Icon icon, plat::Buttons buttons = plat::Buttons::Ok,
                     const QString& title = QString());

// A failed operation of the store (error not 0) told to the user: "Onverwachte fout <n>:", an empty line and the
// error's description, critical icon. Returns whether there was a failure.
bool reportStoreError(int error);

// The marks of a multi-selection list box over the same widget as its entries: the store's fillers mark rows with
// it, and every mark raises the list's click as a user's marking does.
class ListMarks : public ListMarksInterface {
public:
    explicit ListMarks(plat::ItemList& list) : m_list(list) {}
    QList<int> markedRows() const override;
    void mark(int row) override;

private:
    plat::ItemList& m_list;
};

// The answer letters that an answer box keeps of what was typed in it (NormalizeAnswer of the trimmed text): only
// a to z become A to Z. The toolkit's upper-casing is not used: its full rules would turn "ß" into "SS", "ſ" into
// "S", "ı" into "I" and "ﬁ" into "FI", letters that NormalizeAnswer would then keep.
QString typedAnswerLetters(const QString& text);

// The colour of a radio button or a text box: its caption (common::setTextColour) and what it shows of its value, the
// mark of a radio button and the text of a text box (its Text).
void setInputColour(QWidget* control, const QColor& colour);
// The control's text in bold.
void setBold(QWidget* control);
// A frame whose title has its own colour (common::setTextColour): the controls inside keep the window's text colours
// unless they have their own.
void setFrameTitleColour(QGroupBox* frame, const QColor& colour);

// Rows of a viewport scrolled by a scroll bar whose value is the row at the top: row `row` comes into view, as
// the top row when it lies above, as the bottom one of `visibleRows` when it lies below. Nothing while the bar is
// disabled (every row is in view).
void scrollRowIntoView(QScrollBar* bar, int row, int visibleRows);

// Puts an entry in front of the entries a list holds (a "<alle ...>" entry before what a store filled in). The
// list ends without a choice and raises nothing.
void putInFront(plat::ItemList& list, const QString& text, qint64 itemData);

// Loads and shows the registered window as a modal window and returns when it has closed (at once when the name is
// not registered).
void showModal(const QString& formName);

} // namespace mr
