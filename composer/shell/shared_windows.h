#pragma once
// The small shared windows of ZV: progress, text viewer, options, information and picture viewer.
namespace zv {

// Registers their factories with the window registry and binds the information window to ZV's program-wide
// values. Called once by ZV's start-up, before the main window loads.
void registerSharedWindows();

} // namespace zv
