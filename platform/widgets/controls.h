#pragma once
// Building a window's controls: one call per control names its type, parent, object name (the control's name in
// the design), place and size in twips, caption and tag.
//
//     FrmOpties::FrmOpties() : plat::Form(QStringLiteral("frmOpties"))
//     {
//         plat::ControlBuilder ui(this);
//         btOK = ui.add<QPushButton>("btOK", {4920, 2550, 1095, 375}, "OK", "hot");
//         txtBrowser = ui.add<QLineEdit>("txtBrowser", {2040, 2040, 3975, 375});
//         auto* frame = ui.add<QGroupBox>("Frame1", {120, 3000, 3000, 1500}, "Soort vraag");
//         optOpen = ui.in(frame).add<QRadioButton>("optOpen", {120, 240, 1500, 255}, "Open", "hot");
//         lstVragen = ui.add<QListWidget>("lstVragen", {3240, 3000, 2775, 1500});
//         connect(btOK, &QPushButton::clicked, this, &FrmOpties::btOK_Click);
//     }
//
// The controls of the designs and their Qt types: command button QPushButton, label QLabel (always plain text, so
// an "&" or "<" of the data shows as itself), text box QLineEdit (multi-line: QPlainTextEdit), list box
// QListWidget, combo box QComboBox, option button QRadioButton, check box QCheckBox, frame QGroupBox, picture box
// QWidget or QLabel (a QLabel shows a picture), image QLabel, scroll bar QScrollBar (vertical; set the
// orientation for a horizontal one). Menus: addMenu and addMenuItem below.
//
// The rectangle is left, top, width and height in twips (15 to the pixel) relative to the parent; an empty QRect()
// leaves the control where Qt puts it, for controls the window's resize handling places. The caption is what the
// control shows: the text of a button, label, option or check box, a frame's title, the first text of a text box
// or of an editable combo box; other controls have none and ignore it. The tag is the dynamic property "tag"
// (plat::tag), e.g. "hot" for controls that get access letters. Everything else (fonts, read-only, alignment,
// list adapters, signals) is set on the returned pointer.
#include "platform/widgets/windows.h"

#include <QList>
#include <QRect>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace plat {

// Names, places and labels a new control of the parent: objectName `name`, geometry `twips`, the caption, the tag.
void setUpControl(QWidget* control, const QString& name, const QRect& twips, const QString& caption,
                  const QString& tag);

// A new control of type T on `parent`, set up as above.
template <class T>
T* addControl(QWidget* parent, const QString& name, const QRect& twips, const QString& caption = QString(),
              const QString& tag = QString())
{
    auto* control = new T(parent);
    setUpControl(control, name, twips, caption, tag);
    return control;
}

// The same with the parent given once: a builder per window (or per frame or picture box holding controls).
class ControlBuilder {
public:
    explicit ControlBuilder(QWidget* parent) : m_parent(parent) {}

    template <class T>
    T* add(const QString& name, const QRect& twips, const QString& caption = QString(),
           const QString& tag = QString()) const
    {
        return addControl<T>(m_parent, name, twips, caption, tag);
    }

    // A builder for the controls inside a container control (a frame, a picture box).
    ControlBuilder in(QWidget* container) const { return ControlBuilder(container); }

    QWidget* parent() const { return m_parent; }

private:
    QWidget* m_parent;
};

// ---- Menus: a menu and the item that opens it carry the same name; items carry their menu's tag. ----------------

// A menu titled `caption` at the end of the menu bar or of another menu (a submenu).
QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption, const QString& tag);
QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, const QString& tag);
// A command at the end of a menu.
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag);

// ---- Captions, as the access letters and the builder read and write them. -----------------------------------

// True for controls with a caption: buttons of every kind, labels, frames and menu items (not separators).
bool hasCaption(const QObject* control);
// The caption, "" for a control without one.
QString controlCaption(const QObject* control);
// Sets the caption; does nothing for a control without one.
void setControlCaption(QObject* control, const QString& caption);

// ---- Tab order. ----------------------------------------------------------------------------------------------

// Puts the controls in this tab order. A control that takes no focus by Tab itself (a picture box holding panes,
// a frame) stands for the controls inside it that do, in their order of creation; one that holds none is left
// out, so the controls on either side of it still follow each other.
void setTabOrder(const QList<QWidget*>& order);

// ---- Captions in the control's real font. --------------------------------------------------------------------
// The designs' sizes were made for a small font; where the font in use is wider, a caption would be cut off.

// The width a push button, option button, check box or label needs to show its whole caption in its own font
// (the access letter's ampersand takes no room); 0 for other controls.
int captionWidth(const QWidget* control);
// Widens a control whose caption does not fit to captionWidth, never narrowing it: a push button grows about its
// centre (held inside its parent on the left), other controls keep their left edge. Returns whether it grew.
bool fitToCaption(QWidget* control);
// For a control that cannot grow (its neighbours hold the room), with a caption that changes while it is shown:
// the control's font is its parent's again, and then smaller, half a point at a time down to 6 points, until
// the caption fits the control's width.
void fitCaptionFont(QWidget* control);

} // namespace plat
