#include "composer/bank/pane_strip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace zv {

namespace {

// The glide's steps are set one after another without waiting, so nobody sees them; a glide over a long way
// (the code jumping to the far end of thousands of panes) goes the rest of it at once.
constexpr int kMaxGlideSteps = 64;

// The controls of a pane that Tab visits, in creation order.
QList<QWidget*> focusableControls(QWidget* pane)
{
    QList<QWidget*> result;
    for (QWidget* w : pane->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            result.append(w);
    return result;
}

} // namespace

PaneStrip::PaneStrip(QWidget* mask, QScrollBar* scrollBar, const QString& stripName, const Geometry& geometry,
                     Panes panes)
    : QObject(mask),
      m_mask(mask),
      m_bar(scrollBar),
      m_geometry(geometry),
      m_mode(panes)
{
    m_geometry.pitch = std::max(1, m_geometry.pitch);
    m_strip = new QWidget(mask);
    m_strip->setObjectName(stripName);
    m_strip->setGeometry(0, 0, mask->width(), 0);
    m_strip->show();
    mask->installEventFilter(this);

    m_bar->setOrientation(Qt::Vertical);
    m_bar->setRange(0, 0);
    m_bar->setSingleStep(m_geometry.smallChange);
    m_bar->setPageStep(m_geometry.largeChange);
    // The value changes when the thumb is let go; while it is dragged only its position moves.
    m_bar->setTracking(false);
    connect(m_bar, &QScrollBar::valueChanged, this, &PaneStrip::onValueChanged);
    connect(m_bar, &QScrollBar::sliderMoved, this, &PaneStrip::onSliderMoved);
    renewScrollBar();
}

PaneStrip::~PaneStrip() = default;

void PaneStrip::setPaneFactory(Create create, Bind bind, Bind release)
{
    m_create = std::move(create);
    m_bind = std::move(bind);
    m_release = std::move(release);
}

int PaneStrip::stripHeight() const
{
    return m_count * m_geometry.pitch + m_geometry.tail;
}

int PaneStrip::maskHeight() const
{
    return m_mask ? m_mask->height() : 0;
}

int PaneStrip::maximum() const
{
    return m_bar ? m_bar->maximum() : 0;
}

int PaneStrip::paneInView() const
{
    return -m_top / m_geometry.pitch;
}

int PaneStrip::value() const
{
    return m_bar ? m_bar->value() : 0;
}

void PaneStrip::setValue(int value)
{
    if (m_bar)
        m_bar->setValue(value);
}

void PaneStrip::scrollToPane(int index)
{
    setValue(index * m_geometry.pitch);
}

void PaneStrip::home()
{
    setTop(0);
    setValue(0);
}

QWidget* PaneStrip::makePane()
{
    QWidget* pane = m_create ? m_create(m_strip) : new QWidget(m_strip);
    if (pane->parentWidget() != m_strip)
        pane->setParent(m_strip);
    return pane;
}

void PaneStrip::dropPane(QWidget* pane, int index)
{
    if (m_release)
        m_release(pane, index);
    m_indexOf.remove(pane);
}

void PaneStrip::chainFocus(int index)
{
    // Pane i's controls follow those of pane i - 1 in the focus chain (Qt puts a new widget at the chain's end).
    QWidget* previousPane = m_bound.value(index - 1);
    QWidget* current = m_bound.value(index);
    if (!previousPane || !current)
        return;
    const QList<QWidget*> before = focusableControls(previousPane);
    const QList<QWidget*> mine = focusableControls(current);
    if (before.isEmpty() || mine.isEmpty())
        return;
    QWidget* last = before.last();
    for (QWidget* w : mine) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

void PaneStrip::setCount(int count)
{
    count = std::max(0, count);
    const int old = m_count;
    m_count = count;
    if (m_mode == Panes::All) {
        for (int i = old - 1; i >= count; --i) {
            QWidget* pane = m_bound.take(i);
            if (!pane)
                continue;
            dropPane(pane, i);
            delete pane;
        }
        for (int i = old; i < count; ++i) {
            QWidget* pane = makePane();
            m_bound.insert(i, pane);
            m_indexOf.insert(pane, i);
            if (m_bind)
                m_bind(pane, i);
            pane->show();
            chainFocus(i);
        }
    } else {
        for (int i : boundPanes()) {
            if (i < count)
                continue;
            QWidget* pane = m_bound.take(i);
            dropPane(pane, i);
            pane->hide();
            m_spare.append(pane);
        }
    }
    layOut();
    renewScrollBar();
}

void PaneStrip::rebind(int index)
{
    if (QWidget* pane = m_bound.value(index); pane && m_bind)
        m_bind(pane, index);
}

void PaneStrip::rebindAll()
{
    for (int i : boundPanes())
        rebind(i);
}

QWidget* PaneStrip::pane(int index) const
{
    return m_bound.value(index);
}

int PaneStrip::indexOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != m_strip; w = w->parentWidget()) {
        const auto found = m_indexOf.constFind(w);
        if (found != m_indexOf.constEnd())
            return *found;
    }
    return -1;
}

QList<int> PaneStrip::boundPanes() const
{
    QList<int> indices = m_bound.keys();
    std::sort(indices.begin(), indices.end());
    return indices;
}

void PaneStrip::renewScrollBar()
{
    if (!m_bar)
        return;
    const int height = stripHeight();
    const int mask = maskHeight();
    // A value beyond the new maximum is pulled back by the bar itself, which is a change like any other.
    m_bar->setMaximum(std::max(0, height - mask));
    m_bar->setVisible(height > mask);
}

void PaneStrip::setTop(int top)
{
    m_top = top;
    layOut();
}

void PaneStrip::layOut()
{
    if (!m_mask)
        return;
    const int width = m_mask->width();
    const int height = m_mask->height();
    // The strip widget covers the part of the strip that lies in the mask; below the strip the mask shows.
    const QRect logical(0, m_top, width, stripHeight());
    QRect shown = logical.intersected(QRect(0, 0, width, height));
    if (shown.isEmpty())
        shown = QRect(0, std::clamp(m_top, 0, height), width, 0);
    m_strip->setGeometry(shown);
    const int origin = m_top - shown.y(); // the strip's top in the strip widget's coordinates

    if (m_mode == Panes::InView) {
        const int pitch = m_geometry.pitch;
        // Pane i stands in rows i * pitch .. (i + 1) * pitch - 1 of the strip; where panes are a pixel higher than
        // the pitch, that last row is the border the next pane draws over it.
        const int first = std::max(0, -m_top / pitch);
        const int last = std::min(m_count - 1, (-m_top + height - 1) / pitch);
        for (int i : boundPanes()) {
            if (i >= first && i <= last)
                continue;
            QWidget* pane = m_bound.take(i);
            dropPane(pane, i);
            pane->hide();
            m_spare.append(pane);
        }
        for (int i = first; i <= last; ++i) {
            if (m_bound.contains(i))
                continue;
            QWidget* pane = m_spare.isEmpty() ? makePane() : m_spare.takeLast();
            m_bound.insert(i, pane);
            m_indexOf.insert(pane, i);
            pane->move(0, origin + i * pitch);
            if (m_bind)
                m_bind(pane, i);
            pane->show();
        }
    }
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
        it.value()->move(0, origin + it.key() * m_geometry.pitch);
}

void PaneStrip::onSliderMoved(int value)
{
    setTop(-value);
}

void PaneStrip::onValueChanged(int value)
{
    if (m_inChange)
        return;
    m_inChange = true;
    const int pitch = m_geometry.pitch;
    int snapped = ((value + pitch / 2) / pitch) * pitch;
    snapped = std::clamp(snapped, m_bar->minimum(), m_bar->maximum());
    if (snapped != value)
        m_bar->setValue(snapped); // its own change is not handled again

    const int target = -snapped;
    if (m_top != target) {
        const int step = (target > m_top ? 1 : -1) * std::max(1, m_geometry.glideStep);
        int top = m_top;
        for (int n = 0; n < kMaxGlideSteps; ++n) {
            const int next = top + step;
            if ((step > 0 && next > target) || (step < 0 && next < target))
                break;
            top = next;
            setTop(top);
        }
    }
    setTop(target);
    m_inChange = false;
    emit settled(snapped);
}

bool PaneStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mask) {
        if (event->type() == QEvent::Resize) {
            layOut();
            renewScrollBar();
        } else if (event->type() == QEvent::Wheel && m_bar && m_bar->isVisible() && m_bar->isEnabled()) {
            // The wheel over the panes turns the strip's own scroll bar.
            QCoreApplication::sendEvent(m_bar, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zv
