#pragma once
// What a window's frame offers the user, read from the window flags of its outer window (the MDI frame of a child
// window, else the window itself): the flags are what the toolkit draws for a child window and what it hands the
// window manager for a top-level one.
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace plat::test {

// The frame in words, separated by blanks, in this order: "title" (a title bar), "close", "minimise", "maximise"
// (its buttons) and "fixed" (its size cannot be changed); a frameless window gives "".
// For example "title close fixed" for a fixed dialog border with a close button only.
QString frameOf(QWidget* window);

// A window name and the frame (frameOf) the window has once loaded.
using FrameRow = QPair<QString, QString>;
// Loads every window of the table through the window registry and expects its frame.
void expectFrames(const QList<FrameRow>& frames);

} // namespace plat::test
