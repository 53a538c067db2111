#pragma once
// Small pieces the selection windows share: colours of captions, the chosen selection of a list, clearing a group of
// option buttons, and the blue "Naam Selectie" name box that the windows making a selection keep free.
#include <QList>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QWidget;

namespace plat {
class ItemList;
}

namespace zv {

constexpr quint32 kBlue = 0x00FF0000; // &H00FF0000
constexpr quint32 kCyan = 0x00FFFF00; // &H00FFFF00
constexpr quint32 kGrey = 0x00808080; // &H00808080
constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kStripGreen = 0x00C0FFC0; // the background of the pane strips

// The font of a selection window's controls: the design's 8-point sans serif (the program's own family at that
// size), so that captions fit the places the design gives them.
void setDesignFont(QWidget* window);

// The text colour (0x00BBGGRR) of a label, a check box or a button.
void setTextColour(QWidget* control, quint32 bgr);
// The caption colour of a frame; the controls in it keep the normal text colour unless they set their own.
void setFrameColour(QGroupBox* frame, quint32 bgr);
// The caption of a heading frame: "MS Sans Serif" 9.75 point italic.
void setHeadingFont(QGroupBox* frame);
// The background colour of a picture box.
void setBackColour(QWidget* box, quint32 bgr);

// The position in Selections that the chosen entry of a selection list carries as item data, or -1 when no entry is
// chosen or no selection stands at that position any more.
int chosenSelection(const plat::ItemList& list);

// Takes the choice away from every option button of a group (also from one that is exclusive with the others).
void clearOptions(const QList<QAbstractButton*>& options);

// Shows the selection viewer with the selection just added (the last of Selections) and brings it to the front.
void showNewSelection();

} // namespace zv
