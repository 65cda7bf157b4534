/*
 * Gives all callers one lock, built once even when several threads make the first call together.
 */
#include "core/files/RaceLock.h"

namespace pistora {

QReadWriteLock &RaceLock()
{
    static QReadWriteLock lock(QReadWriteLock::Recursive);
    return lock;
}

} // namespace pistora
