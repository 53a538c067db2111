#pragma once
// The small shared windows: progress, text viewer, options, information and picture viewer.
namespace common {

// Registers the five with the window registry (ZV's set; MR registers only the information window, with
// plat::registerForm<common::FrmInfo>()). Called once by the program's main, before the main window loads.
void registerSharedWindows();

} // namespace common
