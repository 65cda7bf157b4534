#pragma once

// Finding entries of the national and FIS points lists by number. Each scans the list in order
// and takes the first entry that matches; the entry found is copied out whole.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// A national number as the lists compare it: trimmed of blanks and, when longer than one
// character and not starting with a digit, without its first character (X6123456 -> 6123456).
QString NationalNumberForLookup(const QString &number);

// The entry whose national number equals the number prepared as above; a number of one
// character or less finds nothing.
bool FindUSSAByNumber(const USSAListType &list, const QString &number, USSACompType &entry);
// The entry whose trimmed FIS code equals the number trimmed of blanks (no prefix is dropped);
// a number of one character or less finds nothing.
bool FindFISByNumber(const FISListType &list, const QString &number, FISCompType &entry);
// The same test, giving the 1-based position.
bool FindFISIndexByNumber(const FISListType &list, const QString &number, int &index);
// The FIS entry that carries this national number, prepared as for FindUSSAByNumber.
bool FindFISByUSSANumber(const FISListType &list, const QString &number, FISCompType &entry);

} // namespace pistora
