#include "reports/rules/PenaltyResult.h"

#include "reports/rules/ReportWriter.h"

namespace pistora {

CreateReptScope::CreateReptScope(bool createTheReport)
{
    TheReport().CreateRept = createTheReport;
}

CreateReptScope::~CreateReptScope()
{
    TheReport().CreateRept = true;
}

} // namespace pistora
