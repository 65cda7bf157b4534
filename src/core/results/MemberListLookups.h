#pragma once

// Finding members of the collegiate association's member list (USCSAList, read by
// online/services/USCSALib.h) by what the competitor dialog and the import know of them.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// A national number as the member list keeps it: without a leading ASCII letter.
QString MemberNationalNumber(const QString &number);

// Look-ups (the first matching entry of 1..Count):
// by national number (a leading letter of the number is dropped): its USCSA number and school;
bool FindUSCSAByUSSAID(const QString &number, QString &uscsaNumber, QString &school,
                       const USCSAListType &list = USCSAList);
// by USCSA number (trimmed): its school abbreviation (emptied first);
bool FindUSCSASchoolByID(const QString &uscsaNumber, QString &school, const USCSAListType &list = USCSAList);
// by name and school abbreviation, ignoring case: its USCSA number (left as it was without a match).
bool FindUSCSAIDByNameAndSchool(const QString &name, const QString &school, QString &uscsaNumber,
                                const USCSAListType &list = USCSAList);

} // namespace pistora
