#pragma once
// The main window's place on the screen as the programs keep it in [Position] of their settings file:
//   Left, Top, Width, Height   the window's frame (title bar and borders included) in twips, in the normal state
//   State                      0 normal, 2 maximized (a minimized window is written as 0)
// The frame is what is kept, not the client area inside it: a window placed at its client area would put its
// title bar above the top of the screen, out of reach of the mouse.
#include <QRect>

class QWidget;

namespace common {

// What [Position] holds for the next start. Values outside what a window can take (out of the 16-bit range, a
// width or height below 1, garbage) give the default placement; a State other than 1 (minimized) or 2
// (maximized) gives the normal state.
struct Placement {
    bool useStored = false; // all four values usable and different from 0
    QRect twips;            // the frame's left, top, width, height in twips when useStored
    int state = 0;          // 0 normal, 1 minimized, 2 maximized
};
Placement readPlacement();

// The frame in pixels the placement gives: the stored one, or the default left 75, top 75, width = screen width
// - 150, height = screen height - 570 twips (the primary screen).
QRect placementFrame(const Placement& placement);

// Places the main window's frame as the placement says and gives it the stored state. Call it before the window
// is first shown: the window manager then puts the frame where it was asked.
void applyPlacement(QWidget* mainWindow, const Placement& placement);

// Writes State, puts the window into its normal state, then writes Left, Top, Width and Height of its frame in
// the normal state.
void writePlacement(QWidget* mainWindow);

} // namespace common
