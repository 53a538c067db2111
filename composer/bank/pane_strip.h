#pragma once
// A vertical run of equal panes seen through a clipping viewport, moved by a scroll bar of its own: the answer
// blocks of the question editor and of the question viewer, the question panes of the selection windows.
//
// The strip is a column of count() panes; pane i (from 0) stands i * pitch pixels below the strip's top, and the
// strip is count() * pitch + tail pixels high. The owner sizes the panes: a pane may be a pixel higher than the
// pitch, so that neighbours share a border row (the later pane draws it). The strip stands at top -value() inside the viewport (the "mask"). The scroll bar runs
// from 0 to stripHeight() - mask height and is visible only while the strip is higher than the mask.
//
// Scrolling follows the scroll bar's two events:
//   - while its thumb is dragged, the strip follows at once, without snapping;
//   - every change of its value (an arrow, the track, the end of a drag, the wheel, a value set by the code)
//     snaps the value to the nearest pane boundary, ((value + pitch / 2) / pitch) * pitch, a half pane rounding
//     up; then the strip glides from where it stands to -value in steps of glideStep pixels (set one after
//     another, without waiting), stands at -value, and settled(value) is raised.
//
// The owner makes the panes' widgets: create() makes one pane (a container widget, a child of the strip, sized
// by the owner), bind() shows pane i in such a widget, and release() (optional) is told before a widget stops
// showing its pane (it shows another or is destroyed). Where each pane's state lives is the owner's choice:
//   - Panes::All: every pane has a widget of its own for its whole life (a few panes whose controls take the
//     focus by Tab, like the answer blocks). bind() runs when the pane is made and on rebind(); the panes'
//     focus chains follow each other in pane order, after the controls that come before pane 0.
//   - Panes::InView: only the panes that stand (partly) in the viewport have widgets: a small pool, rebound as
//     the strip moves. A strip of 10,000 panes costs a handful of widgets and opens as fast as one of three.
//     The owner keeps every pane's state (texts, ticks) in plain data indexed by pane, bind() copies it into the
//     widget, and the widgets' own signals write changes back through indexOf():
//
//     // a selection window: 100 pixels a pane (panes 101 high), the strip one pixel higher than its panes
//     PaneStrip::Geometry g;
//     g.pitch = 100; g.tail = 1; g.smallChange = 100; g.largeChange = 300; g.glideStep = 10;
//     m_panes = new PaneStrip(picVraagMask, scrVraag, QStringLiteral("picVragen"), g, PaneStrip::Panes::InView, this);
//     m_panes->setPaneFactory(
//         [this](QWidget* strip) { return makePane(strip); },            // picVraag, lblVraagtekst, chkGeselecteerd
//         [this](QWidget* pane, int i) { showPane(pane, i); });          // texts and tick of question i
//     m_ticked = QList<bool>(ids.size(), true);
//     m_panes->setCount(int(ids.size()));                                 // widgets for three or four panes
//     ... in makePane: connect(chk, &QCheckBox::clicked, this, [this, chk](bool on) {
//             m_ticked[m_panes->indexOf(chk)] = on; });
//
// Counts are int throughout: no limit but the memory of the owner's data.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <functional>

namespace zv {

class PaneStrip : public QObject {
    Q_OBJECT
public:
    struct Geometry {
        int pitch = 74;       // pixels from one pane's top to the next one's
        int tail = 0;         // strip height = count * pitch + tail
        int smallChange = 74; // the scroll bar's arrow step
        int largeChange = 74; // the scroll bar's track step
        int glideStep = 6;    // pixels per step of the glide
    };
    enum class Panes { All, InView };

    using Create = std::function<QWidget*(QWidget* strip)>;
    using Bind = std::function<void(QWidget* pane, int index)>;

    // The mask and the scroll bar are the owner's controls (placed in its design); the strip is made inside the
    // mask under the name stripName. Both become managed by this object, which is a child of the mask.
    PaneStrip(QWidget* mask, QScrollBar* scrollBar, const QString& stripName, const Geometry& geometry, Panes panes);
    ~PaneStrip() override;

    void setPaneFactory(Create create, Bind bind, Bind release = {});

    QWidget* mask() const { return m_mask; }
    QWidget* strip() const { return m_strip; }
    QScrollBar* scrollBar() const { return m_bar; }
    const Geometry& geometry() const { return m_geometry; }

    int count() const { return m_count; }
    // Grows or shrinks the strip at its end (panes keep their indices), then renews the scroll bar: its maximum
    // and visibility. A value beyond the new maximum becomes the maximum, which is a change (a glide). Panes that
    // keep their index keep their widget and are not bound again: after replacing the data behind the panes
    // (another selection shown), call rebindAll().
    void setCount(int count);
    // Shows the panes again from the owner's data: one pane, or every pane that has a widget.
    void rebind(int index);
    void rebindAll();

    // The widget that shows pane `index`, nullptr when none does (out of view in InView mode, or no such pane).
    QWidget* pane(int index) const;
    // The pane shown by this widget or by the pane widget that holds it; -1 for any other widget.
    int indexOf(const QWidget* widget) const;
    // The indices of the panes that have widgets now, ascending.
    QList<int> boundPanes() const;

    int stripHeight() const;
    int maskHeight() const;
    int maximum() const;
    // The strip's top inside the mask: 0 or negative.
    int stripTop() const { return m_top; }
    // The first pane standing at or below the mask's top edge after a settled change: (-top) / pitch.
    int paneInView() const;

    int value() const;
    // Sets the scroll bar's value as the code does: when it differs, the change handling runs (snap, glide).
    void setValue(int value);
    // The value at which pane `index` stands at the mask's top (index * pitch), set as setValue does.
    void scrollToPane(int index);
    // Puts the strip at its top at once (no glide) and the scroll bar at 0; settled(0) when the value changed.
    void home();

signals:
    // The strip stands at -value after a change of the scroll bar's value.
    void settled(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onValueChanged(int value);
    void onSliderMoved(int value);
    void renewScrollBar();
    void setTop(int top);
    void layOut();
    QWidget* makePane();
    void dropPane(QWidget* pane, int index);
    void chainFocus(int index);

    QPointer<QWidget> m_mask;
    QPointer<QScrollBar> m_bar;
    QWidget* m_strip = nullptr;
    Geometry m_geometry;
    Panes m_mode;
    Create m_create;
    Bind m_bind;
    Bind m_release;
    int m_count = 0;
    int m_top = 0;
    bool m_inChange = false;
    QHash<int, QWidget*> m_bound;         // pane index -> widget
    QHash<const QWidget*, int> m_indexOf; // widget -> pane index
    QList<QWidget*> m_spare;              // InView: widgets out of use, kept for reuse
};

} // namespace zv
