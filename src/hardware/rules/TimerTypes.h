#pragma once

// The serial timer types: for each, the port settings, the inputs and their names, and the input
// mapping it starts with. The index of a type is its place in the set-up window's "Timer" list,
// which the defaults file stores as TimerIndex / TimerIndexTwo.

#include "core/base/Array1.h"
#include "core/records/TimingSetup.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace pistora {

using InputDescriptionType = Array1<QString, TimerMappingInputs>;

struct ExternalTimerType {
    QString Name;  // the list entry
    qint32 Baud = 0; // 0 for "none" (a port opened for "none" uses 2400)
    QChar Parity = QLatin1Char('N'); // 'N', 'E' or 'O'
    quint8 DataBits = 0;
    quint8 StopBits = 0;
    qint32 NumInputs = 0; // inputs the mapping window offers
    TimerMappingType Mapping;  // course 1: single-course codes, course 2: dual-course codes
    InputDescriptionType InputNames;
};

inline constexpr int TimerTypeCount = 25;

// Types worth naming where rules single them out.
namespace TimerKind {
inline constexpr int None = 0;
inline constexpr int TagCp520 = 1;
inline constexpr int TagPtb605 = 2;
inline constexpr int AlgeS4At4800 = 6;
inline constexpr int AlgeS4At2400 = 7;
inline constexpr int AlgeTdC4000 = 12;
inline constexpr int AlgeTimy = 14;
inline constexpr int PtbLibrary = 15; // the PTB605 read through its vendor library
inline constexpr int MicroGateRei2 = 16;
inline constexpr int SummitSrt1000 = 17; // read through its vendor library; timer 1 only
inline constexpr int TagNetTimes = 20;
inline constexpr int OmegaOtr7NetTimes = 21;
inline constexpr int TagCp540NetTimes = 24;
} // namespace TimerKind

// The type of a list index; an index outside 0..24 gives the "none" type.
const ExternalTimerType &ExternalTimer(int index);

// The entries of the timer lists: the 1st timer's, and the 2nd timer's (where the SRT1000, which
// can only be the first timer, reads "- not used -").
QStringList TimerTypeNames();
QStringList SecondTimerTypeNames();

// Types that send run times rather than times of day: their mapping is not used.
bool IsNetTimeTimer(int index);

// The mapping of the "none" type: no input mapped.
TimerMappingType NoInputMapping();

} // namespace pistora
