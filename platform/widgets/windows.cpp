#include "platform/widgets/windows.h"

#include "platform/core/program_state.h"
#include "platform/core/text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace plat {

namespace {

// A test finds no window loaded and no window registered, as a program before its main registers them.
const StateReset resetRegistry(ResetStage::Windows, [] {
    windows().reset();
    // Windows closed by the test before are deleted now, not in the middle of the next test.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
});

} // namespace

namespace {
void installAccessKeyFilter();
}

// ---- Twips ------------------------------------------------------------------------------------------------

int twipsToPixels(int twips)
{
    // Nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

QRect twipsToPixels(const QRect& twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}

QRect pixelsToTwips(const QRect& pixels)
{
    return QRect(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
                 pixelsToTwips(pixels.height()));
}

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// ---- Tag --------------------------------------------------------------------------------------------------

void setTag(QObject* object, const QString& tag)
{
    object->setProperty("tag", tag);
}

QString tag(const QObject* object)
{
    return object ? object->property("tag").toString() : QString();
}

// ---- Form -------------------------------------------------------------------------------------------------

Form::Form(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    installAccessKeyFilter();
}

Form::~Form()
{
    WindowRegistry::instance().released(this);
}

QMdiSubWindow* Form::subWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* Form::outerWindow()
{
    if (QMdiSubWindow* sub = subWindow())
        return sub;
    return this;
}

void Form::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowTitle(caption);
}

QString Form::caption() const
{
    return windowTitle();
}

void Form::setGeometryTwips(int left, int top, int width, int height)
{
    outerWindow()->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void Form::moveTwips(int left, int top)
{
    outerWindow()->move(twipsToPixels(left), twipsToPixels(top));
}

void Form::resizeTwips(int width, int height)
{
    outerWindow()->resize(twipsToPixels(width), twipsToPixels(height));
}

QRect Form::geometryTwips()
{
    return pixelsToTwips(outerWindow()->geometry());
}

void Form::setDefaultButton(QAbstractButton* button)
{
    if (auto* old = qobject_cast<QPushButton*>(m_defaultButton.data()))
        old->setDefault(false);
    m_defaultButton = button;
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true);
}

void Form::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

void Form::showAndRaise()
{
    if (QMdiSubWindow* sub = subWindow()) {
        const bool wasHidden = sub->isHidden();
        show();
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        if (!isAncestorOf(QApplication::focusWidget()))
            sub->setFocus();
        // The client area may have made the hidden frame its active one already (when the main window
        // was activated), and then announces nothing now that it is shown.
        if (wasHidden && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
            queueActivate();
        return;
    }
    show();
    raise();
    activateWindow();
}

bool Form::unload()
{
    if (m_closing)
        return true;
    if (QMdiSubWindow* sub = subWindow())
        return sub->close() || m_closing;
    return close() || m_closing;
}

void Form::queueActivate()
{
    if (m_activatePending || m_closing)
        return;
    m_activatePending = true;
    QTimer::singleShot(0, this, [this] { runActivate(); });
}

void Form::runActivate()
{
    m_activatePending = false;
    if (m_closing)
        return;
    if (QMdiSubWindow* sub = subWindow()) {
        // Another window may have come to the front within the same command; only the active one counts,
        // and a hidden window is never activated.
        if (sub->isHidden() || (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub))
            return;
    } else if (isHidden()) {
        return;
    }
    onActivate();
}

namespace {

bool isClickable(QAbstractButton* b)
{
    return b && b->isEnabled() && b->isVisible();
}

// The window (form) that holds the keyboard focus, or nullptr.
Form* focusedForm()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<Form*>(w))
            return f;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The button of the focused window whose underlined letter is Alt+key, or nullptr. Only Alt alone counts.
QAbstractButton* accessKeyButton(const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const int k = key->key();
    if (!((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)))
        return nullptr;
    Form* form = focusedForm();
    if (!form)
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(k)));
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (isClickable(b) && QKeySequence::mnemonic(b->text()) == wanted)
            return b;
    }
    return nullptr;
}

// Gives a window's own access letters priority over the menu bar: Alt with the underlined letter of a button
// in the window that has the focus presses that button, also when a menu title uses the same letter (the
// window's letters are assigned without looking at the menu bar's). Other letters still reach the menus.
class AccessKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        if (watched != QApplication::focusWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        QAbstractButton* button = accessKeyButton(key);
        if (!button)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // Keeps the menu bar's shortcut from taking the key; the key press follows and presses the button.
            e->accept();
            return true;
        }
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

void installAccessKeyFilter()
{
    static QPointer<AccessKeyFilter> filter;
    if (!filter && qApp) {
        filter = new AccessKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

bool Form::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Keys reach the form when the control that had them did not use them.
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            QWidget* focus = QApplication::focusWidget();
            if (auto* push = qobject_cast<QPushButton*>(focus); push && isAncestorOf(push) && isClickable(push)) {
                push->click();
                return true;
            }
            if (qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
                break;
            if (isClickable(m_defaultButton)) {
                m_defaultButton->click();
                return true;
            }
        } else if (mods == Qt::NoModifier && key->key() == Qt::Key_Escape) {
            if (isClickable(m_cancelButton)) {
                m_cancelButton->click();
                return true;
            }
        }
        break;
    }
    case QEvent::WindowActivate:
        if (isWindow())
            queueActivate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    bool cancel = false;
    onUnload(cancel);
    if (cancel) {
        e->ignore();
        return;
    }
    m_closing = true;
    e->accept();
    WindowRegistry::instance().released(this);
    if (QMdiSubWindow* sub = subWindow()) {
        // Closed directly (not through its frame): the frame goes with it.
        sub->hide();
        sub->deleteLater();
    } else {
        deleteLater();
    }
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    onResize();
}

// ---- Registry ---------------------------------------------------------------------------------------------

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry* registry = new WindowRegistry; // lives as long as the program
    return *registry;
}

void WindowRegistry::setMainWindow(QWidget* mainWindow, QMdiArea* area)
{
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
    m_mainWindow = mainWindow;
    m_area = area;
    if (m_area)
        connect(m_area, &QMdiArea::subWindowActivated, this, &WindowRegistry::onSubWindowActivated);
}

void WindowRegistry::registerWindow(const QString& name, FormFactory factory)
{
    for (auto& entry : m_factories) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(factory);
            return;
        }
    }
    m_factories.append({name, std::move(factory)});
}

bool WindowRegistry::isRegistered(const QString& name) const
{
    return std::any_of(m_factories.begin(), m_factories.end(),
                       [&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool WindowRegistry::isLoaded(const QString& name) const
{
    if (m_mainWindow && m_mainWindow->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return find(name) != nullptr;
}

Form* WindowRegistry::find(const QString& name) const
{
    for (const QPointer<Form>& f : m_loaded)
        if (f && !f->m_closing && f->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Form* WindowRegistry::load(const QString& name)
{
    if (Form* f = find(name))
        return f;
    auto it = std::find_if(m_factories.begin(), m_factories.end(),
                           [&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == m_factories.end() || !it->second)
        return nullptr;
    Form* f = it->second();
    if (!f)
        return nullptr;
    if (f->objectName().isEmpty())
        f->setObjectName(it->first);
    m_loaded.append(f);

    if (!f->isTopLevelForm() && m_area) {
        QMdiSubWindow* sub = m_area->addSubWindow(f);
        sub->setWindowTitle(f->windowTitle());
        sub->hide();
    } else {
        f->setParent(f->isTopLevelForm() ? m_mainWindow.data() : nullptr, Qt::Window);
        f->setAttribute(Qt::WA_DeleteOnClose, false); // closeEvent deletes it (after the close handling)
        f->hide();
    }
    emit windowLoaded(f->objectName());
    QPointer<Form> guard(f);
    f->onLoad();
    return guard && !guard->m_closing ? guard.data() : nullptr;
}

Form* WindowRegistry::show(const QString& name)
{
    Form* f = load(name);
    if (f)
        f->showAndRaise();
    return f;
}

bool WindowRegistry::unload(const QString& name)
{
    Form* f = find(name);
    return f ? f->unload() : true;
}

int WindowRegistry::loadedCount() const
{
    int n = m_mainWindow ? 1 : 0;
    for (const QPointer<Form>& f : m_loaded)
        if (f && !f->m_closing)
            ++n;
    return n;
}

QStringList WindowRegistry::loadedNames() const
{
    QStringList names;
    for (const QPointer<Form>& f : m_loaded)
        if (f && !f->m_closing)
            names << f->objectName();
    return names;
}

bool WindowRegistry::closeAll()
{
    const QList<QPointer<Form>> forms = m_loaded;
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        if (*it && !(*it)->m_closing && !(*it)->unload())
            return false;
    }
    return true;
}

void WindowRegistry::reset()
{
    const QList<QPointer<Form>> forms = m_loaded;
    m_loaded.clear();
    for (const QPointer<Form>& f : forms) {
        if (!f)
            continue;
        f->m_closing = true;
        if (QMdiSubWindow* sub = f->subWindow())
            delete sub;
        else
            delete f.data();
    }
    m_factories.clear();
    setMainWindow(nullptr, nullptr);
}

void WindowRegistry::released(Form* form)
{
    const int before = int(m_loaded.size());
    m_loaded.removeIf([form](const QPointer<Form>& f) { return !f || f == form; });
    if (int(m_loaded.size()) != before && form)
        emit windowUnloaded(form->objectName());
}

void WindowRegistry::onSubWindowActivated(QMdiSubWindow* sub)
{
    if (!sub)
        return;
    if (auto* f = qobject_cast<Form*>(sub->widget()))
        f->queueActivate();
}

void registerWindow(const QString& name, FormFactory factory)
{
    windows().registerWindow(name, std::move(factory));
}

bool isRegistered(const QString& name)
{
    return windows().isRegistered(name);
}

bool IsFormLoaded(const QString& name)
{
    return windows().isLoaded(name);
}

Form* findWindow(const QString& name)
{
    return windows().find(name);
}

Form* loadWindow(const QString& name)
{
    return windows().load(name);
}

Form* showWindow(const QString& name)
{
    return windows().show(name);
}

bool unloadWindow(const QString& name)
{
    return windows().unload(name);
}

int loadedCount()
{
    return windows().loadedCount();
}

// ---- Window list ------------------------------------------------------------------------------------------

WindowList::WindowList(QMenu* menu, QMenu* holder, QMdiArea* area) : QObject(menu), m_menu(menu), m_area(area)
{
    if (holder)
        connect(holder, &QMenu::aboutToShow, this, &WindowList::refill);
    // Keeps the entries current when the list itself opens (it has entries then: its item was enabled).
    connect(menu, &QMenu::aboutToShow, this, &WindowList::refill);
    if (area)
        area->viewport()->installEventFilter(this);
    refill();
}

QMenu* WindowList::menu() const
{
    return m_menu;
}

bool WindowList::refill()
{
    if (!m_menu)
        return false;
    m_menu->clear();
    if (m_area) {
        for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
            // A window without a caption (the information window and its start-up logo) has no name to list.
            if (!sub->isVisible() || sub->windowTitle().isEmpty())
                continue;
            QAction* action = m_menu->addAction(sub->windowTitle());
            action->setCheckable(true);
            action->setChecked(sub == m_area->activeSubWindow());
            QPointer<QMdiSubWindow> target(sub);
            QPointer<QMdiArea> area(m_area);
            connect(action, &QAction::triggered, this, [area, target] {
                if (area && target)
                    area->setActiveSubWindow(target);
            });
        }
    }
    const bool hasEntries = !m_menu->actions().isEmpty();
    m_menu->menuAction()->setEnabled(hasEntries);
    return hasEntries;
}

void WindowList::popup(const QPoint& globalPos)
{
    if (refill())
        m_menu->popup(globalPos);
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: the events the viewport gets while the client area is destroyed (when it is no
    // client area any more) pass without the area being looked at.
    if (event->type() == QEvent::MouseButtonPress && m_area && watched == m_area->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Main window ------------------------------------------------------------------------------------------

void MdiMainWindow::setBackColor(quint32 bgr)
{
    m_backColor = bgr;
    m_area->setBackground(QBrush(colorFromBgr(bgr)));
}

MdiMainWindow::MdiMainWindow(const QString& name, QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName(name);
    setCentralWidget(m_area);
    // When the active child closes, the child that was active before it comes to the front and is activated (as
    // the window that opened an editor gets the focus back when the editor closes), not the oldest child.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    windows().setMainWindow(this, m_area);
}

MdiMainWindow::~MdiMainWindow()
{
    if (windows().mainWindow() == this)
        windows().setMainWindow(nullptr, nullptr);
}

bool MdiMainWindow::closeChildren()
{
    return windows().closeAll();
}

bool MdiMainWindow::event(QEvent* e)
{
    // A desktop without a window manager never activates a new window by itself; ask for it once, so the
    // first activation (and what the program does then) is not left waiting for a click.
    if (e->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, [this] {
            if (!isActiveWindow())
                activateWindow();
        });
    }
    if (e->type() == QEvent::WindowActivate && !m_activatePending) {
        m_activatePending = true;
        QTimer::singleShot(0, this, [this] {
            m_activatePending = false;
            onActivate();
        });
    }
    return QMainWindow::event(e);
}

void MdiMainWindow::closeEvent(QCloseEvent* e)
{
    if (!closeChildren()) {
        e->ignore();
        return;
    }
    bool cancel = false;
    onUnload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

} // namespace plat
