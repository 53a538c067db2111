#pragma once
// Window helpers shared by the windows of the programs.
#include <QPixmap>
#include <QString>

class QColor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace plat {
class Form;
}

namespace common {

// Moves a child window to a random place in the main window's client area, keeping its size:
// left = (client width - width) * r1, top = (client height - height) * r2, r1 then r2 drawn from the
// program's random generator. A window larger than the client area gets a negative position.
void PlaceRandomly(QWidget* window);

// The first step of every window's load handling, where a translated program would put the window's texts into
// its language. The programs speak Dutch only, so it returns at once and changes nothing.
void TranslateForm(QWidget* window);

// Moves a window to the centre of the main window's client area, keeping its size.
void CenterInMainWindow(QWidget* window);

// True when a window with this form name is loaded (visible or hidden); names compared without regard to case.
bool IsFormLoaded(const QString& name);

// Gives the control the program's screen font, and marks it as showing that font.
void ApplyScreenFont(QWidget* control);

// Gives every control that ApplyScreenFont marked, in every open window, the program's screen font as it is now:
// the screen font is one font, changed in place by the options, and what shows it follows the change at once.
void refreshScreenFont();

// Makes the label's font smaller, a point at a time down to 6 points, until its text fits the room the label gives
// it: inside its frame, less its margins and the indent a framed label keeps before its text. Measured with the font
// the label draws with, on the label, and again whenever that font changes (a family the label does not set itself
// follows its window and the application) or the label is shown or resized; each fit starts from the label's size
// at this call. So where the design's font is missing, a wider stand-in still shows the whole caption.
void shrinkToFit(QLabel* label);

// The colour of a label's or a frame's text (its WindowText).
void setTextColour(QWidget* control, const QColor& colour);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit* textBox);
void SelectAllText(QTextEdit* textBox);
void SelectAllText(QPlainTextEdit* textBox);

// The text box (one-line or multi-line) selects its whole text whenever it gets the focus, by key or by mouse: once
// when the focus arrives and again right after, since the mouse press that gave the focus puts the caret where it
// was pressed.
void selectAllOnFocus(QWidget* textBox);

// Puts a stored name into a box that takes `typedLimit` characters by typing: a longer stored name is shown
// whole (the limit grows to its length) rather than cut.
void setStoredName(QLineEdit* box, const QString& name, int typedLimit);

// A window's frame with a title, its system menu and a close button only: no minimise or maximise button. For a
// child window its frame in the main window; for a window outside the main window its own frame, which keeps its
// kind (window or dialog). Call it from the window's load handling: loading makes a window outside the main window
// a plain window again.
void setCloseButtonOnly(plat::Form* window);

// A window with a fixed dialog border: a child window's inner area (where the controls stand) gets the size in
// twips and the frame comes around it; no minimise or maximise button, no resizing. A window outside the main
// window is fixed at that size itself, with the same frame.
void setFixedInnerSizeTwips(plat::Form* window, int widthTwips, int heightTwips);

// The placeholder shown where a picture file cannot be loaded: 200 x 100 pixels in grey shades, the words
// "Afbeelding" and "niet gevonden" in bold black on a white ground.
QPixmap emptyPicture();

// The picture file at path, or emptyPicture() when it cannot be loaded for any reason.
QPixmap LoadPictureOrEmpty(const QString& path);

// Gives every window of the running program its emblem (program().emblemPicture in the program folder) as window
// icon: the main window, the frames of the child windows, message boxes and dialogs. Without it the toolkit
// shows its own logo there. Call it once at start, before the first window is made.
void applyProgramIcon();

} // namespace common
