#pragma once

// The blocks the results and penalty reports print above and below their rows: the title block
// (the top of every page), the race header (the top of the first page, with the report's own
// title) and the page footer (the end of every page, with the report's footer code and the page
// number, ending with the page marker). They write into TheReport().

#include <QString>

namespace pistora {

void ResultsTitleBlock();
void ResultsRaceHeader(const QString &description);
void ResultsPageFooter(int footerCode, int page);

} // namespace pistora
