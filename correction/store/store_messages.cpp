/*
 * Keeps the installed reporter in one file-level pointer; reportMessage hands each message to it,
 * or writes it to the log with the prefix "Merabel:" when none is installed.
 */
#include "correction/store/store_messages.h"

#include <QtDebug>

namespace mr {

namespace {
StoreReporter* installed = nullptr;
} // namespace

StoreReporter::~StoreReporter() = default;

StoreReporter* setStoreReporter(StoreReporter* reporter)
{
    StoreReporter* previous = installed;
    installed = reporter;
    return previous;
}

void reportMessage(const QString& text, MessageIcon icon)
{
    if (installed)
        installed->report({text, icon});
    else
        qWarning().noquote() << "Merabel:" << text;
}

} // namespace mr
