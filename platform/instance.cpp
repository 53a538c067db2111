/*
 * Single-instance lock by program name and folder: tryAcquire() always succeeds, and destruction
 * runs release().
 */
#include "platform/instance.h"

namespace plat {

InstanceLock::InstanceLock(const QString& programName, const QString& lockFolder) {}
InstanceLock::~InstanceLock() { release(); }
bool InstanceLock::tryAcquire() { return true; }
void InstanceLock::release() {}
QString InstanceLock::defaultLockFolder() { return {}; }

} // namespace plat
