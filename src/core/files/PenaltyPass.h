#pragma once

// The race penalty as the reports and the results files ask for it: the range sorted into result
// order first when asked, then the calculation of core/results/Penalty.h; for the national pass
// of a FIS race within a NationalPassScope.

#include "core/files/MainClock.h"
#include "core/results/Penalty.h"

#include <QChar>

namespace pistora {

struct HeaderDataType;
struct SexType;

// Puts RaceLevel "U" (of the current half's header, or of the header given) and USSAPenaltyPass in
// force for its lifetime and the previous level and flag back on every exit; the timed save waits
// meanwhile.
class NationalPassScope {
public:
    NationalPassScope();
    explicit NationalPassScope(HeaderDataType &header);
    ~NationalPassScope();
    NationalPassScope(const NationalPassScope &) = delete;
    NationalPassScope &operator=(const NationalPassScope &) = delete;

private:
    AutosaveHold hold_;
    HeaderDataType &header_;
    QChar level_;
    bool pass_;
};

// The penalty over rows st..fini of the current half (or of the half given): sorted into result
// order first when sortFirst (a parallel alpine race keeps its order; a cross-country race is
// always sorted), and within a NationalPassScope of that half when nationalPass. Failed when the
// sort or the calculation stopped on an error.
PenaltyRecordType PenaltyPass(bool sortFirst, bool nationalPass, int st, int fini);
PenaltyRecordType PenaltyPass(SexType &half, bool sortFirst, bool nationalPass, int st, int fini);

} // namespace pistora
