#pragma once
// Registers ZV's child windows with the window registry, so the main window's menu can open them. Each
// window module adds its own registration here as it comes.
namespace zv {

void RegisterComposerWindows();

} // namespace zv
