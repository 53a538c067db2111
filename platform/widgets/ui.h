#pragma once
// Small helpers at the boundary between the windows and Qt: line breaks of multi-line texts,
// selecting text, placing windows in the main window's client area, the busy cursor.
#include <QRect>
#include <QString>

class QLineEdit;
class QMdiArea;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace plat {

// ---- Line breaks: stored texts use CR LF, Qt's text widgets use LF. ----------------------------------------
// Filling converts with plat::toWidgetText, reading with plat::fromWidgetText (platform/core/text.h).

void setWidgetText(QTextEdit* edit, const QString& stored); // plain text
void setWidgetText(QPlainTextEdit* edit, const QString& stored);
void setWidgetText(QLineEdit* edit, const QString& stored);
QString widgetText(const QTextEdit* edit); // with CR LF
QString widgetText(const QPlainTextEdit* edit);
QString widgetText(const QLineEdit* edit);

// Selects the whole text (start 0, length = the text's length).
void selectAllText(QLineEdit* edit);
void selectAllText(QTextEdit* edit);
void selectAllText(QPlainTextEdit* edit);

// ---- Placing windows in the main window's client area. -----------------------------------------------------
// window is a plat::Form (its MDI frame is moved) or any widget; area nullptr = the registry's MDI area.
// Sizes keep; a window larger than the client area gets a negative position.

// left = (client width - width) / 2, top = (client height - height) / 2.
void centerInMainWindow(QWidget* window, QMdiArea* area = nullptr);
// left = (client width - width) * r1, top = (client height - height) * r2, r1 and r2 in [0, 1), computed in
// single precision in twips, then converted to pixels. The random placement draws r1 then r2 from the
// program's generator and passes them here.
void placeInClientArea(QWidget* window, float r1, float r2, QMdiArea* area = nullptr);

// Centres a top-level window on the screen it is on (the primary screen when it has none), keeping its size.
void centerOnScreen(QWidget* window);

// ---- Top-level windows and their frame. --------------------------------------------------------------------
// The frame is the window with the title bar and borders the window manager draws around it.

// Places a top-level window so that its frame covers `frame` (pixels). Call it before the window is first shown:
// the window manager then puts the frame's top-left corner there. The borders are known only once the window
// manager has framed the window; until then the window keeps the wanted frame and fits its client area into it
// as soon as they are known, once (what the user does with the window afterwards stays).
void placeFrame(QWidget* window, const QRect& frame);

// The rectangle the window's frame covers in the normal state, also while the window is maximized or minimized.
QRect normalFrameGeometry(QWidget* window);

// ---- Busy cursor. -----------------------------------------------------------------------------------------

// Shows the hourglass for its lifetime (nests).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace plat
