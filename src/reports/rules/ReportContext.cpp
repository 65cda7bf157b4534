#include "reports/rules/ReportContext.h"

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

} // namespace pistora
