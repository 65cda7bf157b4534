#pragma once

// Equivalent electronic time: the backup timing of ten reference competitors is compared with
// their electronic times, and the average difference corrects the backup time of a competitor
// the electronic timing missed.

#include "core/base/Array1.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

enum class ForerunnerForms; // Lookup.h

inline constexpr int EETReferenceCount = 10;
inline constexpr int EETMissedCount = 3;

// Why a reference did not count (shown beside it by the EET screen).
enum class EETReferenceState {
    Empty,          // no bib given
    NotFound,       // the bib is not in the current half
    NoBackup,       // the reference has no backup value of the kind asked for
    NoElectronic,   // the reference has no electronic time or time of day to compare with
    OutOfRange,     // the difference does not fit (logged)
    Usable,
};

// The result of the last computation.
struct CalcEETType {
    Array1<qint32, EETReferenceCount> GoodDiff; // backup minus electronic: ms (type 0), us (1, 2)
    Array1<QString, EETReferenceCount> GoodDiffString;
    bool EETvalid = false; // all ten references usable
    qint32 EETtot = 0;
    QString EETtotString;
    qint32 EETave = 0;
    QString EETaveString;
    Array1<qint64, EETMissedCount> EETtime; // ms of elapsed time (type 0), us of the time of day
    Array1<EETReferenceState, EETReferenceCount> ReferenceState;
};

extern CalcEETType EETCalculation;

// Rebuilds EETCalculation from EET set n (1..10) of the current half; the bibs are found with the
// forerunner forms in force.
void CalcEET(int n, ForerunnerForms forms);

// "+" or "-" and the magnitude with the decimals of the current half's precision, "0.00" for 0,
// padded left to 13.
QString SignedDiffText(qint32 ms);
// "+" or "-" and the magnitude with four decimals, "0.0000" for 0, padded left to 14.
QString SignedDiffText4(qint64 microseconds);

} // namespace pistora
