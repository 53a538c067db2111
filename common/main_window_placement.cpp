/*
 * Reads the main window's frame and state from [Position] of the settings file, turns them into a
 * pixel frame (stored, or a default taken from the primary screen), applies it to the window, and
 * writes it back. readPlacement feeds placementFrame and applyPlacement, which must run before the
 * window is first shown; writePlacement is the way back and leaves the window in its normal state.
 */
#include "common/main_window_placement.h"

#include "common/program_context.h"
#include "platform/core/text.h"
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace common {

namespace {

const QString kPosition = QStringLiteral("Position");

// A stored placement number: a whole 16-bit number, or nothing usable.
bool readPlacementValue(const QString& key, qint16& out)
{
    // The setting's text goes through plat::Val and then plat::toInt16; any nonzero result from
    // toInt16 makes the value count as unusable.
    return plat::toInt16(plat::Val(ReadSetting(kPosition, key)), &out) == 0;
}

} // namespace

Placement readPlacement()
{
    Placement placement;
    qint16 left = 0, top = 0, width = 0, height = 0;
    const bool readable =
        readPlacementValue(QStringLiteral("Left"), left) && readPlacementValue(QStringLiteral("Top"), top) &&
        readPlacementValue(QStringLiteral("Width"), width) && readPlacementValue(QStringLiteral("Height"), height);
    // A Left or Top of exactly 0 also counts as unset. For example, Left=0 Top=120 Width=9000
    // Height=6000 gives the default frame.
    if (readable && left != 0 && top != 0 && width > 0 && height > 0) {
        placement.useStored = true;
        placement.twips = QRect(left, top, width, height);
    }
    qint16 state = 0;
    // The state is read even when the frame is not, so a stored State of 2 still maximizes a
    // window that has the default frame.
    if (readPlacementValue(QStringLiteral("State"), state) && (state == 1 || state == 2))
        placement.state = state;
    return placement;
}

QRect placementFrame(const Placement& placement)
{
    if (placement.useStored)
        return plat::twipsToPixels(placement.twips);
    // Without a primary screen, an 800 by 600 pixel screen is assumed.
    QRect screen(0, 0, 800, 600);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    // The frame starts 75 twips in from the left and top, is 150 twips narrower than the screen
    // (75 on each side) and is 570 twips shorter.
    return plat::twipsToPixels(
        QRect(75, 75, plat::pixelsToTwips(screen.width()) - 150, plat::pixelsToTwips(screen.height()) - 570));
}

void applyPlacement(QWidget* mainWindow, const Placement& placement)
{
    plat::placeFrame(mainWindow, placementFrame(placement));
    // The frame is placed first and the state is set after it; a stored State of 0 also clears any
    // state the window had.
    if (placement.state == 2)
        mainWindow->setWindowState(Qt::WindowMaximized);
    else if (placement.state == 1)
        mainWindow->setWindowState(Qt::WindowMinimized);
    else
        mainWindow->setWindowState(Qt::WindowNoState);
}

void writePlacement(QWidget* mainWindow)
{
    // A minimized window is stored as normal; a maximized one keeps its normal frame beside the state. The values
    // are written as they are, also when they do not fit 16 bits (they then read back as missing).
    const bool maximized = mainWindow->windowState() & Qt::WindowMaximized;
    WriteSetting(kPosition, QStringLiteral("State"), maximized ? QStringLiteral("2") : QStringLiteral("0"));
    // The normal frame is taken before the state is changed, so a maximized window stores the
    // frame it returns to, not the whole screen.
    const QRect normal = plat::pixelsToTwips(plat::normalFrameGeometry(mainWindow));
    mainWindow->setWindowState(Qt::WindowNoState);
    WriteSetting(kPosition, QStringLiteral("Left"), QString::number(normal.left()));
    WriteSetting(kPosition, QStringLiteral("Top"), QString::number(normal.top()));
    WriteSetting(kPosition, QStringLiteral("Width"), QString::number(normal.width()));
    WriteSetting(kPosition, QStringLiteral("Height"), QString::number(normal.height()));
}

} // namespace common
