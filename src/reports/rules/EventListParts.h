#pragma once

// What the lists of cross-country, judged and parallel events (and the times for proofing) share:
// the pages that repeat only the title block and their column headings, and the technical
// delegate's signature block.

#include <QString>

#include <functional>

namespace pistora {

struct ReportContext;
class TReportPaginator;

class TReportWriter;

// Page 1 closes with a blank line before its footer; every later page opens with the title block
// and the headings.
void SetTitledPageHooks(TReportPaginator &pages, const ReportContext &context, const std::function<void()> &headings);

// The pages of the lists that end in a closing block (the judged and parallel final results): a
// page closes with the blank lines `blankLinesBefore(counter)` gives and its footer, the next one
// opens with a blank line, `heading`, `rule` and a blank line. Lines wider than 80 columns
// (`narrow`) keep the narrow indent, and their footers print between the markers. Once closing,
// a page closes with its footer alone and the next one opens with five blank lines.
class ClosingListPages {
public:
    ClosingListPages(TReportPaginator &pages, const ReportContext &context, const QString &heading, const QString &rule,
                     std::function<int(int counter)> blankLinesBefore, bool narrow = false);
    ClosingListPages(const ClosingListPages &) = delete;
    ClosingListPages &operator=(const ClosingListPages &) = delete;

    // After the last row: when more than `limit` lines are in use, the page is padded and closed
    // and the closing block starts the next one, its counter at 5.
    void StartClosing(int limit);

private:
    TReportPaginator &pages_;
    bool closing_ = false;
};

// A blank line, "TECHNICAL DELEGATE", a blank line and the delegate's name (with his FIS number
// when set), right of column 48: four lines.
void WriteDelegateSignature(const ReportContext &context, TReportWriter &report);

} // namespace pistora
