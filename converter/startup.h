#pragma once
// ZV_DBConv's start-up.
class QWidget;

namespace dbconv {

// The program's entry: ends at once, without a message or a window, when another copy of ZV_DBConv runs
// (false); otherwise sets the program's values and shows frmConverteerDB, which runs until it is closed
// (true). The window must be registered first. plat::resetForTests() gives the single-copy lock up again.
bool Main();

// Moves a window to the centre of the screen, keeping its size.
void CenterOnScreen(QWidget* form);

} // namespace dbconv
