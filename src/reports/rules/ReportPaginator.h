#pragma once

// The page logic every text report shares. A report keeps a line counter that starts below its
// first-page headings; before each row it counts the row's lines, and when the counter passes the
// report's own limit (40 to 53 lines, by report) the page is closed with the page footer (footer
// code and page number) and the next page is opened with the title block and column headings.
// After the last row the page is padded with blank lines up to the limit and closed with the last
// footer, so every page of a report is equally long.
//
// The paginator holds the counter, the page number and the report's limits; what a page's end and
// start look like is the report's own, given as two hooks:
//
//     TReportPaginator pages(report, {.Limit = 40, .FooterCode = 0});
//     pages.EndPage = [context](TReportPaginator &p) {
//         p.Writer().AddBlankLines(p.Counter() > 41 ? 1 : 2);
//         WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer());   // ends with the page marker
//     };
//     pages.StartPage = [context](TReportPaginator &p) { WriteReportTitle(context, p.Writer()); ...; };
//     ...write the first page's headings...
//     pages.Begin(3);                       // lines the first page's headings count
//     for (row : rows) { pages.NextRow(); writer.AddLine(row); }
//     pages.Finish();
//
// The hooks write through the writer like any other line; they do not count. A hook that fails
// is recorded in the error trace and the report goes on with the next page.

#include <functional>

namespace pistora {

class TReportWriter;

struct PageLimitsType {
    // A page takes rows while the counter is at most Limit.
    int Limit = 50;
    // The report's number in its page footers.
    int FooterCode = 0;
    // What the counter is on a following page once its headings are written, before the row
    // that opened it is counted (most reports count only their rows: 0).
    int CounterAfterHeadings = 0;
};

class TReportPaginator {
public:
    TReportPaginator(TReportWriter &writer, PageLimitsType limits);

    // Closes a page: the lines before the footer, the footer and its page marker.
    std::function<void(TReportPaginator &)> EndPage;
    // Opens a following page: the title block and the column headings.
    std::function<void(TReportPaginator &)> StartPage;

    // Page 1 starts with its headings written: `counter` is what they count.
    void Begin(int counter);
    // Counts a row of `lines` lines before it is written. When the counter then passes the
    // limit, the page is closed and the next one opened first, and the row counts on the new
    // page. Returns true when a new page was opened.
    bool NextRow(int lines = 1);
    // Counts lines that are written without a page check (a heading kept with the rows below it).
    void Count(int lines) { counter_ += lines; }
    // Keeps a block of `lines` lines on one page: opens the next page first when the block would
    // pass the limit. Returns true when it did.
    bool KeepTogether(int lines);
    // Closes this page and opens the next one now.
    void BreakPage();
    // Pads the page with blank lines until the counter reaches the limit.
    void PadToLimit();
    // After the last row: pads the page to the limit and closes it with the last footer.
    void Finish();

    TReportWriter &Writer() const { return writer_; }
    int Page() const { return page_; }
    int Counter() const { return counter_; }
    int Limit() const { return limits_.Limit; }
    int FooterCode() const { return limits_.FooterCode; }

private:
    void closePage();
    void openPage();

    TReportWriter &writer_;
    PageLimitsType limits_;
    int page_ = 1;
    int counter_ = 0;
};

} // namespace pistora
