/*
 * Calculates a penalty over a range of rows, after an optional sort and optionally with the header
 * and a global flag switched to national values. The overload without a half picks the current one
 * and then takes the same path.
 */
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

NationalPassScope::NationalPassScope() : NationalPassScope(CurrentHeader()) {}

// Members are set in the order of their declaration: the hold comes first and is released last, so
// the altered level exists only while timed saving is held.
NationalPassScope::NationalPassScope(HeaderDataType &header)
    : header_(header), level_(header_.RaceLevel), pass_(USSAPenaltyPass)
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
    return Guarded(Module, 3002, PenaltyRecordType{}, [&] {
        return PenaltyPass(CurrentHalf(), sortFirst, nationalPass, st, fini);
    });
}

PenaltyRecordType PenaltyPass(SexType &half, bool sortFirst, bool nationalPass, int st, int fini)
{
    return Guarded(Module, 3001, PenaltyRecordType{}, [&] {
        HeaderDataType &header = half.NonComp.Header;
        // Lives to the end of the lambda, so sort and calculation both see the national values,
        // and an exception restores them too.
        std::optional<NationalPassScope> national;
        if (nationalPass)
            national.emplace(header);
        if (sortFirst && (header.XC || !IsParallelRace(header)))
            SortResultsPointsTieBreak(half, st, fini);
        return CalculatePenalty(half, st, fini);
    });
}

} // namespace pistora
