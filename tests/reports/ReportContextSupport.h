#pragma once

// The report context a test's report routine is given: the form the test set (GraphicReportMode,
// as the graphic report command sets it) and the time precision of the current half.

#include "core/model/RaceData.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

namespace pistora::test {

inline ReportContext CurrentReportContext()
{
    return ReportContextOf(CurrentHeader(), GraphicReportMode);
}

} // namespace pistora::test
