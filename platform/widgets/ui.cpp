#include "platform/widgets/ui.h"

#include "platform/core/text.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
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
    if (auto* form = qobject_cast<Form*>(window))
        return form->outerWindow();
    return window;
}

QMdiArea* clientArea(QMdiArea* area)
{
    return area ? area : windows().mdiArea();
}

// Moves the window to (left, top) given in twips within the client area.
void moveToTwips(QWidget* window, float left, float top)
{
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
    QWidget* w = outer(window);
    const float clientWidth = float(pixelsToTwips(area->viewport()->width()));
    const float clientHeight = float(pixelsToTwips(area->viewport()->height()));
    const float width = float(pixelsToTwips(w->width()));
    const float height = float(pixelsToTwips(w->height()));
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
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace plat
