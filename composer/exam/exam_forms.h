#pragma once
// What the windows of designs, versions and profiles share: their tab chains, their busy handling, the
// store's failures told to the user, and the program-wide choice of the print dialog.
#include "platform/widgets/windows.h"

#include <initializer_list>

class QWidget;

namespace zv {

// Makes the tab order follow the list.
void setTabChain(std::initializer_list<QWidget*> widgets);

// The long handlers of a window (building rows, writing a page) run with the window marked busy: meanwhile its
// own triggers are ignored and a request to close it is held back until the handler has finished, so the window
// is never destroyed under a running handler (pending events run inside those handlers).
class BusyGuard {
public:
    // False when the window was busy already: the caller returns at once.
    explicit BusyGuard(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~BusyGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

// The close handling of a window with long handlers: while busy the close is refused and remembered, and
// closeIfAsked (at the end of the handler) closes the window then.
class DeferredClose {
public:
    // In onUnload: refuses (cancel) while busy and remembers the request.
    void onUnload(bool busy, bool& cancel)
    {
        if (busy) {
            m_asked = true;
            cancel = true;
        }
    }
    bool asked() const { return m_asked; }
    // After the long handler: closes the window when a close was asked meanwhile. True when it did.
    bool closeIfAsked(plat::Form* form);

private:
    bool m_asked = false;
};

// A design that has versions is not changed: its versions, and the answer keys made from them, would no longer
// match it. True when the design has none; otherwise tells the user why it stays as it is (or that its versions
// could not be counted, `failure` then heading the message) and gives false.
bool mayChangeDesign(qint32 testID, const QString& failure);

// The one choice of the print dialog confirmed last in this run (0 until the first confirmation).
qint16& LastPrintMode();

} // namespace zv
