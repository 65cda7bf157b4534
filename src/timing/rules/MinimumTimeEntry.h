#pragma once

// The typed minimum run time of the "Minimum Time" dialog, shared by the single-course and the
// dual-course screens: seconds ("75", "90.5") or minutes and seconds ("1:30", "1:30.5"), "0" for
// none.

#include <QString>
#include <QtGlobal>

namespace pistora {

struct MinimumTimeReading {
    bool Readable = false;
    qint32 Ms = 0; // the minimum in ms when readable, 0 = none
};

// An empty entry, letters, a sign, more than three decimals or a value beyond 32 bits of ms are
// unreadable: the caller keeps the minimum it had.
MinimumTimeReading ReadMinimumTimeEntry(const QString &entry);

// What the screens say when an entry could not be read.
QString MinimumTimeNotReadText(const QString &entry);

} // namespace pistora
