#pragma once
// The messages MR's store itself tells the user: a refused database file, a failed upgrade, and the outcome of
// moving a pupil. The store holds no widgets, so it hands each message to a reporter that the program
// installs at start-up; MR's shell shows it through the dialog service as a message box with the OK button,
// the message's icon and the program name ("Merabel") as title. Without an installed reporter a message is
// only written to the log.
//
// Messages are handed over when the operation has settled: a success message only after its changes were
// committed.
#include <QString>

namespace mr {

enum class MessageIcon { Exclamation, Critical };

struct StoreMessage {
    QString text; // lines separated by CR LF
    MessageIcon icon = MessageIcon::Exclamation;
};

class StoreReporter {
public:
    virtual ~StoreReporter();
    virtual void report(const StoreMessage& message) = 0;
};

// Installs the reporter (not owned; it must outlive its use); nullptr removes it. Returns the one before.
StoreReporter* setStoreReporter(StoreReporter* reporter);

// Hands a message to the installed reporter.
void reportMessage(const QString& text, MessageIcon icon);

// Installs a reporter for the lifetime of this object and puts the previous one back afterwards.
class ScopedStoreReporter {
public:
    explicit ScopedStoreReporter(StoreReporter& reporter) : m_previous(setStoreReporter(&reporter)) {}
    ~ScopedStoreReporter() { setStoreReporter(m_previous); }
    ScopedStoreReporter(const ScopedStoreReporter&) = delete;
    ScopedStoreReporter& operator=(const ScopedStoreReporter&) = delete;

private:
    StoreReporter* m_previous;
};

} // namespace mr
