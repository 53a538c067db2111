/*
 * Converts texts between their stored form and Qt's text widgets, selects widget text, and places
 * windows: inside an MDI client area by a fraction of its free space (computed in twips), centred
 * on a screen, or so that a top-level window's outer frame covers a wanted rectangle. placeFrame
 * attaches a FrameKeeper child to the window. The keeper filters the window's events until the
 * window manager reports non-null borders, then fits the client area into the wanted frame once
 * and keeps recording the normal-state borders. normalFrameGeometry reads these back, so it can
 * give the normal frame while the window is maximized or minimized. BusyCursor pushes the wait
 * cursor on construction and pops it on destruction.
 */
#include "platform/widgets/ui.h"

#include "platform/core/text.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMargins>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace plat {

void setWidgetText(QTextEdit* edit, const QString& stored)
{
    edit->setPlainText(toWidgetText(stored));
}

void setWidgetText(QPlainTextEdit* edit, const QString& stored)
{
    edit->setPlainText(toWidgetText(stored));
}

void setWidgetText(QLineEdit* edit, const QString& stored)
{
    edit->setText(toWidgetText(stored));
}

QString widgetText(const QTextEdit* edit)
{
    return fromWidgetText(edit->toPlainText());
}

QString widgetText(const QPlainTextEdit* edit)
{
    return fromWidgetText(edit->toPlainText());
}

QString widgetText(const QLineEdit* edit)
{
    return fromWidgetText(edit->text());
}

void selectAllText(QLineEdit* edit)
{
    // setSelection takes a start and a length, so start 0 with the full length selects everything.
    edit->setSelection(0, int(edit->text().size()));
}

void selectAllText(QTextEdit* edit)
{
    edit->selectAll();
}

void selectAllText(QPlainTextEdit* edit)
{
    edit->selectAll();
}

namespace {

QWidget* outer(QWidget* window)
{
    // A Form shown in an MDI frame is moved through that frame, so the frame and not the inner
    // widget lands at the position.
    if (auto* form = qobject_cast<Form*>(window))
        return form->outerWindow();
    return window;
}

QMdiArea* clientArea(QMdiArea* area)
{
    // The fallback may itself be null when no main window is registered; placeInClientArea checks
    // the result.
    return area ? area : windows().mdiArea();
}

// Moves the window to (left, top) given in twips within the client area.
void moveToTwips(QWidget* window, float left, float top)
{
    // Twips are rounded to whole numbers before conversion, e.g. 1117.5 twips becomes 1118, and
    // (1118 + 7) / 15 gives 75 pixels.
    outer(window)->move(twipsToPixels(int(std::lround(left))), twipsToPixels(int(std::lround(top))));
}

} // namespace

void centerInMainWindow(QWidget* window, QMdiArea* area)
{
    // Halving and taking half are the same single-precision operation.
    placeInClientArea(window, 0.5f, 0.5f, area);
}

void placeInClientArea(QWidget* window, float r1, float r2, QMdiArea* area)
{
    area = clientArea(area);
    if (!window || !area)
        return;
    // The outer window's size is measured because that is the widget moveToTwips moves.
    QWidget* w = outer(window);
    const float clientWidth = float(pixelsToTwips(area->viewport()->width()));
    const float clientHeight = float(pixelsToTwips(area->viewport()->height()));
    const float width = float(pixelsToTwips(w->width()));
    const float height = float(pixelsToTwips(w->height()));
    // Example: a viewport of 600 px (9000 twips), a window of 200 px (3000 twips) and r1 = 0.5
    // give a left of 3000 twips, which is 200 px.
    moveToTwips(window, (clientWidth - width) * r1, (clientHeight - height) * r2);
}

void centerOnScreen(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // The frame size is used so the whole frame is centred. Integer halving truncates: with an
    // available width of 1920 and a frame of 801, the x offset is 559.
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

namespace {

QMargins frameMarginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // All four margins are zero until the window manager has framed the window; FrameKeeper::look
    // takes null margins as "borders not known yet".
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

QSize clientSizeIn(const QSize& frame, const QMargins& margins)
{
    // Clamped to 1 so that a frame smaller than its borders still yields a valid client size.
    return QSize(std::max(1, frame.width() - margins.left() - margins.right()),
                 std::max(1, frame.height() - margins.top() - margins.bottom()));
}

bool inNormalState(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Keeps a top-level window's wanted frame until the window manager has told its borders, then fits the client
// area into it; remembers the borders of the normal state for the normal frame of a maximized window.
class FrameKeeper : public QObject {
public:
    // The keeper is parented to the window, so it is deleted with it; its object name lets
    // frameKeeper find it again.
    explicit FrameKeeper(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("plat_frameKeeper"));
        window->installEventFilter(this);
    }

    void want(const QRect& frame)
    {
        m_wanted = frame;
        m_pending = true;
        m_window->move(frame.topLeft()); // a window's position is its frame's
        // The margins here may still be zero; look() then either fits at once or waits for a later
        // event.
        m_window->resize(clientSizeIn(frame.size(), frameMarginsOf(m_window)));
        look();
    }

    bool pending() const { return m_pending; }
    QRect wanted() const { return m_wanted; }
    QMargins normalMargins() const { return m_normalMargins; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            look();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void look()
    {
        // m_fitting stops re-entry from the Move and Resize events that the resize and move below
        // send. Non-normal states are skipped because their borders differ.
        if (m_fitting || !inNormalState(m_window))
            return;
        const QMargins margins = frameMarginsOf(m_window);
        if (margins.isNull())
            return;
        // The borders are recorded even when nothing is pending, so a later maximized query uses
        // the latest normal borders.
        m_normalMargins = margins;
        if (!m_pending)
            return;
        m_pending = false;
        m_fitting = true;
        // Example: a wanted size of 800x600 with margins (8, 31, 8, 8) gives a client size of
        // 784x561.
        m_window->resize(clientSizeIn(m_wanted.size(), margins));
        m_window->move(m_wanted.topLeft());
        m_fitting = false;
    }

    QWidget* m_window;
    QRect m_wanted;
    QMargins m_normalMargins;
    bool m_pending = false;
    bool m_fitting = false;
};

FrameKeeper* frameKeeper(QWidget* window, bool create)
{
    // Only direct children are searched. Without create, this returns null for a window never
    // passed to placeFrame.
    auto* keeper = window->findChild<FrameKeeper*>(QStringLiteral("plat_frameKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper && create)
        keeper = new FrameKeeper(window);
    return keeper;
}

} // namespace

void placeFrame(QWidget* window, const QRect& frame)
{
    if (window)
        frameKeeper(window, true)->want(frame);
}

QRect normalFrameGeometry(QWidget* window)
{
    FrameKeeper* keeper = frameKeeper(window, false);
    // Framed by no window manager yet (or only ever maximized): the frame asked for is still the one that holds.
    if (keeper && keeper->pending())
        return keeper->wanted();
    if (inNormalState(window))
        return window->frameGeometry();
    const QMargins margins =
        keeper && !keeper->normalMargins().isNull() ? keeper->normalMargins() : frameMarginsOf(window);
    // normalGeometry is the client rectangle, so the margins are added back: (100, 100, 784x561)
    // with margins (8, 31, 8, 8) gives (92, 69, 800x600).
    return window->normalGeometry().marginsAdded(margins);
}

BusyCursor::BusyCursor()
{
    // Qt stacks override cursors, so nested BusyCursor objects each push one and pop their own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace plat
