#pragma once
// Windows of the programs: a registry that keeps at most one instance per window name, a base class for
// the child windows (load, activate, query-unload and resize handling, default and cancel buttons), a main
// window base that holds the children in a QMdiArea and closes them through their own close handling,
// twips, and the "tag" property.
//
// Life of a child window:
//   registerWindow("frmVraag", [] { return new FrmVraag; });   // once, from the program's main
//   auto* w = plat::form<FrmVraag>("frmVraag");                 // loads it when not loaded (onLoad runs once)
//   w->SetTopic(3);                                             // public methods before or after showing
//   plat::showWindow("frmVraag");                               // shows it and brings it to the front
//   -> onActivate() runs once the current command has finished (a queued call), so it finds SetTopic done.
//   w->close() / plat::unloadWindow("frmVraag")                 // onUnload(cancel) may refuse; else the name
//                                                                // is released and the window deleted
#include <QAbstractButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QMenu;

namespace plat {

// ---- Twips: 15 twips per pixel on both axes. -------------------------------------------------------------

// Rounds to the nearest pixel (halves away from zero).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QRect twipsToPixels(const QRect& twips);
QRect pixelsToTwips(const QRect& pixels);

// Places a control at left, top with width, height, all in twips (relative to its parent).
void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);

// ---- The "tag" dynamic property (on widgets, actions, any QObject). ----------------------------------------

void setTag(QObject* object, const QString& tag);
QString tag(const QObject* object); // "" when none

// ---- Child windows. --------------------------------------------------------------------------------------

// Base class of every child window (and of the few top-level windows). The window name is the objectName.
// Geometry in twips (left, top, width, height) is the outer window's: the MDI subwindow frame for an MDI
// child, the widget itself for a top-level window.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    QString formName() const { return objectName(); }

    // True for a window that is not a child of the main window (shown as a top-level window). Set before
    // the window is loaded through the registry.
    bool isTopLevelForm() const { return m_topLevel; }
    void setTopLevelForm(bool topLevel) { m_topLevel = topLevel; }

    // The MDI frame holding this window, or nullptr (top-level, or not in an MDI area).
    QMdiSubWindow* subWindow() const;
    // The widget that is moved and sized as "the window": the MDI frame, else this.
    QWidget* outerWindow();

    // Caption of the window (and of its MDI frame).
    void setCaption(const QString& caption);
    QString caption() const;

    // Geometry of the outer window in twips.
    void setGeometryTwips(int left, int top, int width, int height);
    void moveTwips(int left, int top);
    void resizeTwips(int width, int height);
    QRect geometryTwips();

    // Enter clicks the default button (unless the focus is on another push button, which Enter clicks, or on
    // a multi-line text box); Escape clicks the cancel button. Either may be nullptr.
    void setDefaultButton(QAbstractButton* button);
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* defaultButton() const { return m_defaultButton; }
    QAbstractButton* cancelButton() const { return m_cancelButton; }

    // Shows the window and brings it to the front (activating its MDI frame).
    void showAndRaise();

    // Closes the window through its close handling (onUnload may refuse). Returns true when it closed.
    // After a successful close the name is released and the object is deleted later (deleteLater).
    bool unload();

    // True once the window has accepted its close (until it is deleted): it is on its way out.
    bool isClosing() const { return m_closing; }

protected:
    // Runs once, when the registry creates the window (the MDI frame exists already, hidden).
    virtual void onLoad() {}
    // Runs after the command that activated the window has finished, each time it becomes the active
    // window (the active MDI subwindow, or the active top-level window for a top-level form).
    virtual void onActivate() {}
    // Query-close: set cancel to keep the window open (e.g. unsaved changes).
    virtual void onUnload(bool& cancel) {}
    // The window's size changed (also once when it is first shown).
    virtual void onResize() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class WindowRegistry;
    void queueActivate();
    void runActivate();

    bool m_topLevel = false;
    bool m_activatePending = false;
    bool m_closing = false;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
};

// ---- The registry. ---------------------------------------------------------------------------------------

using FormFactory = std::function<Form*()>;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    static WindowRegistry& instance();

    // The main window and its MDI area, where child windows live. The main window counts as loaded.
    void setMainWindow(QWidget* mainWindow, QMdiArea* area);
    QWidget* mainWindow() const { return m_mainWindow; }
    QMdiArea* mdiArea() const { return m_area; }

    // Factories by window name (names compared without regard to case). A second registration replaces
    // the first.
    void registerWindow(const QString& name, FormFactory factory);
    bool isRegistered(const QString& name) const;

    // True when a window of this name is loaded (visible or hidden), the main window included.
    bool isLoaded(const QString& name) const;
    Form* find(const QString& name) const;
    // The loaded window, created through its factory (onLoad runs) when it was not loaded. nullptr for an
    // unregistered name.
    Form* load(const QString& name);
    // load + show + bring to front. Returns the window (nullptr for an unregistered name).
    Form* show(const QString& name);
    // Closes the window through its close handling; true when it is gone (or was not loaded).
    bool unload(const QString& name);

    // The main window (when set) plus every loaded window, hidden ones included.
    int loadedCount() const;
    // Names of the loaded windows (not the main window), in load order.
    QStringList loadedNames() const;

    // Closes every loaded window through its own close handling, most recently loaded first. Stops at the
    // first window that refuses and returns false (the windows closed before it stay closed).
    bool closeAll();

    // For tests: deletes every loaded window without asking, forgets the main window and every factory.
    void reset();

signals:
    void windowLoaded(const QString& name);
    void windowUnloaded(const QString& name);

private:
    friend class Form;
    void released(Form* form);
    void onSubWindowActivated(QMdiSubWindow* sub);

    QPointer<QWidget> m_mainWindow;
    QPointer<QMdiArea> m_area;
    QList<QPair<QString, FormFactory>> m_factories;
    QList<QPointer<Form>> m_loaded;
};

inline WindowRegistry& windows()
{
    return WindowRegistry::instance();
}

void registerWindow(const QString& name, FormFactory factory);
// Registers a window class under its name T::Name, made with its default constructor:
//     plat::registerForm<common::FrmOpties>();
template <class T>
void registerForm()
{
    registerWindow(QString::fromLatin1(T::Name), [] { return new T; });
}
bool isRegistered(const QString& name);
// True when a window with this name is loaded (visible or hidden); case-insensitive ("FRMVRAAG").
bool IsFormLoaded(const QString& name);
Form* findWindow(const QString& name);
Form* loadWindow(const QString& name);
Form* showWindow(const QString& name);
bool unloadWindow(const QString& name);
int loadedCount();

// The window of this name cast to its class, loaded first when it is not loaded (a public method called on
// a window that is not loaded loads it). nullptr when the name is not registered or the class differs.
template <class T>
T* form(const QString& name)
{
    return dynamic_cast<T*>(windows().load(name));
}

// ---- The window list. ------------------------------------------------------------------------------------

// The window list of a main window ("Actieve schermen"): a menu with one checkable entry per visible child
// window of the client area that has a caption, the active one checked; choosing an entry activates that
// window. The list is filled whenever the menu that holds it opens, so its item is enabled only while there is
// a window to list: the toolkit never shows again a pop-up menu that was once opened empty, so an empty list
// is never opened. A right click on the client area's empty background shows the list as a pop-up menu.
class WindowList : public QObject {
    Q_OBJECT
public:
    // `menu` is the list, `holder` the menu it is an item of (nullptr: none), `area` the client area.
    WindowList(QMenu* menu, QMenu* holder, QMdiArea* area);

    QMenu* menu() const;

    // Fills the list from the open windows and enables its item when it has entries. Returns whether it has.
    bool refill();
    // Fills the list and shows it at globalPos, when it has entries.
    void popup(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QMdiArea> m_area;
};

// ---- The main window. ------------------------------------------------------------------------------------

// Base of the programs' main windows: a QMdiArea as central widget, registered with the registry as the
// main window. Closing it first closes every child window through its own close handling; a child that
// refuses cancels the whole close. Then onUnload runs (which may also refuse).
class MdiMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiMainWindow(const QString& name, QWidget* parent = nullptr);
    ~MdiMainWindow() override;

    QMdiArea* mdiArea() const { return m_area; }

    // The background colour of the client area as the program stores it (0x00BBGGRR). A value with bits above
    // the colour bits is kept as given and shown by its colour bits (plat::colorFromBgr). 0 until set.
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 bgr);

    // Closes every child window through its close handling; false when one refused (nothing more closed).
    bool closeChildren();

protected:
    // Runs after the command that activated the main window has finished (queued), each time the main
    // window becomes the active top-level window (also when a message box or another top-level window
    // closes); work to be done once belongs behind a first-time flag. Child windows are not activated
    // again by this.
    virtual void onActivate() {}
    // Runs after every child has closed; set cancel to keep the main window open.
    virtual void onUnload(bool& cancel) {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_area;
    quint32 m_backColor = 0;
    bool m_activatePending = false;
    bool m_shownOnce = false;
};

} // namespace plat
