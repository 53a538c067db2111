/*
 * Implements the window helpers shared by the programs' windows: placement in the main window's
 * client area, the screen font, label font fitting, selecting the whole text on focus, fixed
 * close-only frames and the picture placeholder. Several helpers attach a QObject to a widget as
 * its child and event filter, so the helper is deleted with the widget and keeps reacting to that
 * widget's events. ApplyScreenFont marks controls with a dynamic property, and refreshScreenFont
 * later finds them by that property among all widgets, so only controls that went through
 * ApplyScreenFont follow a font change.
 */
#include "common/window_helpers.h"

#include "common/program_context.h"
#include "platform/core/folders.h"
#include "platform/core/random.h"
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace common {

void PlaceRandomly(QWidget* window)
{
    // r1 is drawn before r2, and that order decides which value sets the horizontal position; the
    // test with scripted values 0.5 and then 0.25 relies on it.
    const float r1 = float(plat::random().next());
    const float r2 = float(plat::random().next());
    plat::placeInClientArea(window, r1, r2);
}

void TranslateForm(QWidget*) {}

void CenterInMainWindow(QWidget* window)
{
    plat::centerInMainWindow(window);
}

bool IsFormLoaded(const QString& name)
{
    return plat::IsFormLoaded(name);
}

namespace {

// The dynamic property name that ApplyScreenFont sets and refreshScreenFont reads; both must use
// this one key.
constexpr char kShowsScreenFont[] = "showsScreenFont";

} // namespace

void ApplyScreenFont(QWidget* control)
{
    // A null control is ignored, so a caller may pass a child lookup that found nothing.
    if (!control)
        return;
    control->setFont(program().ScreenFont);
    control->setProperty(kShowsScreenFont, true);
}

void refreshScreenFont()
{
    // This walks every widget of the application, so a marked control in any window is reached;
    // unmarked widgets keep their own font.
    for (QWidget* control : QApplication::allWidgets())
        if (control->property(kShowsScreenFont).toBool())
            control->setFont(program().ScreenFont);
}

namespace {

// The font that shows the label's whole text: `font` made smaller, a point at a time down to `smallest` points,
// until the text fits the width the label draws it in, as the label itself computes that width: a framed label
// without an indent of its own keeps half an "x" of its font free before the text.
QFont fittedFont(const QLabel* label, QFont font, int smallest)
{
    const Qt::Alignment aligned = label->alignment();
    const auto room = [&](const QFontMetrics& metrics) {
        // The room is the contents width less the margin on both sides.
        int width = label->contentsRect().width() - 2 * label->margin();
        int indent = label->indent();
        // A negative indent means the label chooses its own. With a frame, that is half the width
        // of "x" less the margin: an "x" 7 pixels wide with margin 0 gives 3.
        if (indent < 0 && label->frameWidth() > 0)
            indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
        // Only left- or right-aligned text loses the indent; centred text keeps the full width.
        if (indent > 0 && (aligned & (Qt::AlignLeft | Qt::AlignRight)))
            width -= indent;
        return width;
    };
    for (;;) {
        const QFontMetrics metrics(font, label);
        // The size limit is checked first, so the loop ends even for text that never fits. Wanted
        // 10 and smallest 6 tries 10, 9, 8 and 7, and gives 6 at worst. A pixel-sized font reports
        // pointSize −1 and is returned as it is.
        if (font.pointSize() <= smallest || metrics.horizontalAdvance(label->text()) <= room(metrics))
            return font;
        font.setPointSize(font.pointSize() - 1);
    }
}

// Keeps a label's font fitted: the font a label draws with is settled only once it sits in its window (a family
// it does not set itself comes from the window and the application), and changes with them.
class LabelFontFitter : public QObject {
public:
    // The fitter is the label's child, so it is deleted with the label. The wanted size is the
    // label's point size at this moment, and every later fit starts from it rather than from a
    // font already shrunk.
    LabelFontFitter(QLabel* label, int smallest)
        : QObject(label),
          m_label(label),
          m_wanted(label->font().pointSize()),
          m_smallest(smallest)
    {
        label->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_fitting blocks re-entry: the setFont inside fit sends the label a FontChange, which
        // would otherwise start another fit.
        if (watched == m_label && !m_fitting &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::Show || event->type() == QEvent::Resize))
            fit();
        // Returning false lets the label handle every event as usual.
        return false;
    }

private:
    void fit()
    {
        m_fitting = true;
        // Polishing first applies the style and the inherited font, so the family measured is the
        // family drawn.
        m_label->ensurePolished();
        // The current family and other attributes are kept, but the size goes back to the wanted
        // one. A font change from outside is followed, and an earlier shrink is undone before
        // fitting again.
        QFont wanted = m_label->font();
        wanted.setPointSize(m_wanted);
        const QFont fitted = fittedFont(m_label, wanted, m_smallest);
        // Setting the font only when it differs avoids a needless FontChange and relayout.
        if (fitted != m_label->font())
            m_label->setFont(fitted);
        m_fitting = false;
    }

    QLabel* m_label;
    int m_wanted;
    int m_smallest;
    bool m_fitting = false;
};

} // namespace

void shrinkToFit(QLabel* label)
{
    // The label owns the fitter through its QObject parent; 6 is the smallest point size allowed.
    new LabelFontFitter(label, 6);
}

void setTextColour(QWidget* control, const QColor& colour)
{
    // The palette is copied so that its other roles stay as they were.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void SelectAllText(QLineEdit* textBox)
{
    plat::selectAllText(textBox);
}

void SelectAllText(QTextEdit* textBox)
{
    plat::selectAllText(textBox);
}

void SelectAllText(QPlainTextEdit* textBox)
{
    plat::selectAllText(textBox);
}

namespace {

void selectWholeText(QObject* textBox)
{
    // Any widget that is none of the three text box kinds is left alone.
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        plat::selectAllText(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
        plat::selectAllText(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(textBox))
        plat::selectAllText(rich);
}

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Selecting at once covers focus that arrives by key.
            selectWholeText(watched);
            // The QPointer becomes null if the box is deleted before the zero-delay timer fires.
            QPointer<QWidget> box(qobject_cast<QWidget*>(watched));
            // The zero-delay timer runs after the pending mouse press has placed the caret, then
            // selects again, but only if the box still has the focus.
            QTimer::singleShot(0, this, [box] {
                if (box && box->hasFocus())
                    selectWholeText(box);
            });
        }
        // Returning false lets the focus event still reach the box.
        return false;
    }
};

} // namespace

void selectAllOnFocus(QWidget* textBox)
{
    // The filter object is the box's child, so it is removed with the box.
    textBox->installEventFilter(new SelectAllOnFocus(textBox));
}

void setStoredName(QLineEdit* box, const QString& name, int typedLimit)
{
    // The limit is set before the text because QLineEdit cuts text to its maximum length. For
    // example, typedLimit 20 and a 25-character name give a limit of 25; a shorter name keeps 20.
    box->setMaxLength(std::max(typedLimit, int(name.size())));
    box->setText(name);
}

void setCloseButtonOnly(plat::Form* window)
{
    constexpr Qt::WindowFlags closeOnly =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A child window's flags go on its QMdiSubWindow frame, and Qt::SubWindow keeps that frame
    // inside the area.
    if (QMdiSubWindow* sub = window->subWindow())
        sub->setWindowFlags(Qt::SubWindow | closeOnly);
    else if (window->isWindow())
        window->setWindowFlags(window->windowType() | closeOnly);
}

void setFixedInnerSizeTwips(plat::Form* window, int widthTwips, int heightTwips)
{
    const int width = plat::twipsToPixels(widthTwips);
    const int height = plat::twipsToPixels(heightTwips);
    window->resize(width, height);
    setCloseButtonOnly(window);
    QMdiSubWindow* sub = window->subWindow();
    if (!sub) {
        window->setFixedSize(width, height);
        return;
    }
    // Polishing settles the frame's contents margins before they are read.
    sub->ensurePolished();
    const QMargins frame = sub->contentsMargins();
    // The frame's size is the inner size plus its margins: inner 400 x 300 with margins 4, 23, 4,
    // 4 gives 408 x 327.
    sub->setFixedSize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
}

QPixmap emptyPicture()
{
    // Built on the first call and kept in a function-local static, so every later call returns the
    // same pixmap.
    static const QPixmap picture = [] {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            QFont font(QStringLiteral("Sans Serif"));
            font.setPixelSize(18);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 18, 200, 30), Qt::AlignCenter, QStringLiteral("Afbeelding"));
            painter.drawText(QRect(0, 52, 200, 30), Qt::AlignCenter, QStringLiteral("niet gevonden"));
        }
        // Sixteen shades of grey, as a small indexed picture.
        QList<QRgb> greys;
        for (int i = 0; i < 16; ++i)
            greys.append(qRgb(i * 17, i * 17, i * 17));
        // Sixteen greys from 0 to 255 in steps of 17 keep the white ground and the black text
        // exact, while antialiased edges map to the greys between them.
        return QPixmap::fromImage(image.convertToFormat(QImage::Format_Indexed8, greys));
    }();
    return picture;
}

QPixmap LoadPictureOrEmpty(const QString& path)
{
    // An empty path gives the placeholder without any attempt to read.
    if (path.isEmpty())
        return emptyPicture();
    QImageReader reader(path);
    const QImage image = reader.read();
    // A missing file, an unreadable file and content in no known format all come back as a null
    // image.
    if (image.isNull())
        return emptyPicture();
    return QPixmap::fromImage(image);
}

void applyProgramIcon()
{
    QPixmap emblem(plat::programFile(program().emblemPicture));
    if (emblem.isNull()) {
        // Rather no picture at all than the toolkit's logo.
        emblem = QPixmap(16, 16);
        emblem.fill(Qt::transparent);
    }
    QApplication::setWindowIcon(QIcon(emblem));
}

} // namespace common
