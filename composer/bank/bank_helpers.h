#pragma once
// Small pieces the question-bank windows share: the look of their captions and frames, the report of a change
// the store refused, the level tag of a group entry, a typing limit for multi-line boxes, a window-level key
// handler, and the file extensions of the picture dialogs; the picture boxes' own pieces (preview_picture.h) come
// along.
#include "common/window_helpers.h"
#include "composer/bank/preview_picture.h"
#include "composer/store/category.h"
#include "composer/store/question.h"

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>

#include <functional>

class QGroupBox;
class QKeyEvent;
class QInputMethodEvent;
class QMimeData;
class QWidget;

namespace plat {
class Form;
class ItemList;
class ItemListInterface;
} // namespace plat

namespace zv {

// ---- Look ----

// The blue (&H00FF0000) of the captions and frames of the bank and selection windows.
inline const QColor kBlue(0, 0, 255);

// Blue text for a label or another control's caption.
void setBlue(QWidget* control);
// Makes the label's font smaller until its text fits (the shared window helper).
using common::shrinkToFit;
// The caption colour of a frame; the controls in it keep the normal text colour unless they set their own.
void setFrameColour(QGroupBox* frame, const QColor& colour);
// Pixels of the design, as twips for the control builder.
QRect px(int left, int top, int width, int height);
// The window as a fixed dialog, its inner area `widthTwips` by `heightTwips`: common::setFixedInnerSizeTwips
// under the name the bank and selection windows call it by.
void fixDialogFrame(plat::Form* form, int widthTwips, int heightTwips);

// ---- Failures ----

// Tells the user that the bank refused a save or a deletion: message 13 of section "Main" with the error's
// number and description, critical icon, the program name as title. The window that asked keeps its input.
void reportStoreFailure(int error);

// True when the subject or group cache holds an entry with this ID (a question may link to one that is gone).
bool isCached(const QList<Category>& cache, qint32 id);

// Fills the three lists of a question as the editor and the viewer show them: subject names, group names with
// their level tag, and (when HasPictures) picture names, each with its record's ID; links to records that are no
// longer in the bank are left out.
void fillQuestionLists(const Question& question, plat::ItemListInterface& topics, plat::ItemListInterface& groups,
                       plat::ItemListInterface& pictures);

// ---- Level tags: "Klas 3 [G]" ----

// " [E]", " [G]" or " [M]" for level 1, 2 or 3; " [?]" for a level an older bank may hold outside them (the tag
// keeps its four characters).
QString levelTag(int level);
// The level of a tagged entry from its second-to-last character compared exactly: "E" 1, "G" 2, "M" 3, else 0.
int levelOfEntry(const QString& entry);

// ---- Text boxes ----

// A multi-line text box that takes at most limit() characters as stored (a line end counts as CR LF, two
// characters) from typing, pasting and dropping; what the code puts in it stays whole (a longer stored text is
// shown as it is and can be shortened).
class LimitedTextBox : public QPlainTextEdit {
public:
    explicit LimitedTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many stored characters of `text` may replace the selection.
    QString fitting(const QString& text) const;
    int m_limit = 0; // 0: no limit
};
// Stored names in one-line boxes: the shared rule of every program (common/window_helpers.h).
using common::setStoredName;

// Calls `handler` with every key pressed while the focus is inside `form`, before the control with the focus
// sees it; a handler that returns true swallows the key.
void installKeyPreview(plat::Form* form, std::function<bool(QKeyEvent*)> handler);

// Copies every entry (text and item data) of one list into another, which is emptied first.
void copyListEntries(const plat::ItemList& from, plat::ItemList& to);

// ---- Pictures ----

// The file extensions (lower case, no dot) of the picture dialogs: `first` in its order, then every other format
// this system's picture reader knows, alphabetically, each once.
QStringList pictureExtensions(const QStringList& first);

} // namespace zv
