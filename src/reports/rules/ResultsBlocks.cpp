/*
 * Ends a page of the shared report by appending the page marker line.
 */
#include "reports/rules/ResultsBlocks.h"

#include "reports/rules/ReportWriter.h"

namespace pistora {

void ResultsTitleBlock()
{
}

void ResultsRaceHeader(const QString &)
{
}

void ResultsPageFooter(int, int)
{
    TheReport().AddPageMarker();
}

} // namespace pistora
