#pragma once
// Window helpers shared by the windows of ZV (and, for placement, IsFormLoaded and SelectAllText, MR).
#include <QPixmap>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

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

// Gives the control the program's screen font.
void ApplyScreenFont(QWidget* control);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit* textBox);
void SelectAllText(QTextEdit* textBox);
void SelectAllText(QPlainTextEdit* textBox);

// Makes the label's font smaller, a point at a time down to `smallest` points, until its text fits the room the
// label gives it: inside its frame, less its margins and the indent a framed label keeps before its text. Measured
// with the font the label draws with, on the label, and again whenever that font changes (a family the label does
// not set itself follows its window and the application) or the label is shown or resized; each fit starts from
// the label's size at this call. So a stand-in font that is wider than the design's still shows the whole text.
void fitLabelFont(QLabel* label, int smallest = 6);

// The placeholder shown where a picture file cannot be loaded: 200 x 100 pixels in grey shades, the words
// "Afbeelding" and "niet gevonden" in bold black on a white ground.
QPixmap emptyPicture();

// The picture file at path, or emptyPicture() when it cannot be loaded for any reason.
QPixmap LoadPictureOrEmpty(const QString& path);

} // namespace common
