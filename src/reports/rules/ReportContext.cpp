/*
 * Builds the context handed to the report routines and resolves which half it speaks of;
 * ReportContextOf leaves Half null, which ReportHalf reads as the current half.
 */
#include "reports/rules/ReportContext.h"

#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"

namespace pistora {

ReportContext ReportContextOf(const HeaderDataType &header, bool graphic)
{
    ReportContext context;
    context.Graphic = graphic;
    context.TimePrecision = TimePrecisionOf(header);
    return context;
}

ReportContext NationalPassOf(ReportContext context)
{
    context.NationalPass = true;
    return context;
}

const SexType &ReportHalf(const ReportContext &context)
{
    return context.Half ? *context.Half : CurrentHalf();
}

} // namespace pistora
