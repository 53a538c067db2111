#pragma once
// The windows of MR's management: registered by name so that the main window's menus and the windows themselves
// find them (plat::showWindow("frmBeheer")). A program or test that runs MR calls it once before the main window
// loads; the score windows and the grade calculator register in the same way (registerScoreWindows, the reports'
// own registration), and their menu items stay disabled until they do.
namespace mr {

// The information window (the shared one, on MR's values), MR's options window, the groups and pupils window, the
// test list, the answer-key editor and the import dialog.
void registerWindows();

// The administration list and the score-entry window (the "Scores" item of the main window's management menu).
void registerScoreWindows();

} // namespace mr
