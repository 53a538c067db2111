#pragma once
// Small pieces the selection windows share: colours of captions (beside the bank windows' blue and frame colour),
// the chosen selection of a list, clearing a group of option buttons, and the blue "Naam Selectie" name box that the
// windows making a selection keep free.
#include "composer/bank/bank_helpers.h"

#include <QColor>
#include <QList>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QWidget;

namespace plat {
class ItemList;
}

namespace zv {

inline const QColor kCyan(0, 255, 255);   // &H00FFFF00
inline const QColor kGrey(128, 128, 128); // &H00808080
inline const QColor kBlack(0, 0, 0);
constexpr quint32 kStripGreen = 0x00C0FFC0; // the background of the pane strips

// The font of a selection window's controls: the design's 8-point sans serif (the program's own family at that
// size), so that captions fit the places the design gives them.
void setDesignFont(QWidget* window);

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
