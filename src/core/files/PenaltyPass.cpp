#include "core/files/PenaltyPass.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"

#include <optional>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

} // namespace

NationalPassScope::NationalPassScope()
    : header_(CurrentHeader()), level_(header_.RaceLevel), pass_(USSAPenaltyPass)
{
    header_.RaceLevel = QLatin1Char('U');
    USSAPenaltyPass = true;
}

NationalPassScope::~NationalPassScope()
{
    USSAPenaltyPass = pass_;
    header_.RaceLevel = level_;
}

PenaltyRecordType PenaltyPass(bool sortFirst, bool nationalPass, int st, int fini)
{
    return Guarded(Module, 3001, PenaltyRecordType{}, [&] {
        std::optional<NationalPassScope> national;
        if (nationalPass)
            national.emplace();
        const HeaderDataType &header = CurrentHeader();
        if (sortFirst && (header.XC || !IsParallelRace(header)))
            SortResultsPointsTieBreak(st, fini);
        return CalculatePenalty(st, fini);
    });
}

} // namespace pistora
