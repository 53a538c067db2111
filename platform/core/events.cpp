/*
 * Counts live BusyScope objects in one shared counter that isBusy and busyDepth read; pumpEvents
 * runs pending Qt events.
 */
#include "platform/core/events.h"

#include <QCoreApplication>

namespace plat {

namespace {
// Not atomic, so every BusyScope must be made and ended on that one thread.
int g_busyDepth = 0; // the user-interface thread only
}

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool isBusy()
{
    return g_busyDepth > 0;
}

int busyDepth()
{
    return g_busyDepth;
}

BusyScope::BusyScope()
{
    ++g_busyDepth;
}

BusyScope::~BusyScope()
{
    --g_busyDepth;
}

} // namespace plat
