#pragma once

// What the lists of cross-country, judged and parallel events share: the pages that repeat only
// the title block and their column headings, and the technical delegate's signature block.

#include <functional>

namespace pistora {

struct ReportContext;
class TReportPaginator;

class TReportWriter;

// Page 1 closes with a blank line before its footer; every later page opens with the title block
// and the headings.
void SetTitledPageHooks(TReportPaginator &pages, const ReportContext &context, const std::function<void()> &headings);

// A blank line, "TECHNICAL DELEGATE", a blank line and the delegate's name (with his FIS number
// when set), right of column 48: four lines.
void WriteDelegateSignature(const ReportContext &context, TReportWriter &report);

} // namespace pistora
