#pragma once
// ZV_DBConv's start-up.
class QWidget;

namespace dbconv {

// The program's entry: ends at once, without a message or a window, when another copy of ZV_DBConv runs
// (false); otherwise sets the program's values and shows frmConverteerDB, which runs until it is closed
// (true). The window must be registered first.
bool Main();

// Moves a window to the centre of the screen, keeping its size.
void CenterOnScreen(QWidget* form);

// For tests: closes the window without asking and gives up the single-copy lock.
void ShutdownForTests();

} // namespace dbconv
