#pragma once

// The lock of the open race. The race belongs to the main thread, which alone writes it. The
// companion server's connection threads read it to build their packets; they hold this lock for
// reading meanwhile, and clearing the race or reading a race file into it holds it for writing,
// so such a reader never sees a half-read race. Main-thread code that only reads needs no lock.
// The lock is recursive: reading a file clears the race under the same lock.

#include <QReadWriteLock>

namespace pistora {

QReadWriteLock &RaceLock();

} // namespace pistora
