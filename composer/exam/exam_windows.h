#pragma once
// The windows of test designs, versions and profiles.
namespace zv {

// Registers frmToetsOntwerp, frmToetsExemplaren, frmToetsOverzicht, frmBeheerToetsProfielen and
// frmEditToetsProfiel with the window registry; the main window's "Toets" menu then offers them. Called once by
// ZV's main, before the main window loads.
void registerExamWindows();

} // namespace zv
