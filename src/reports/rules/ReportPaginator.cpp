/*
 * Keeps the line counter and page number of one report and calls its hooks when a page ends or
 * starts. Begin comes before the first row, and Finish after the last. EndPage still sees the
 * number of the page being closed, as openPage raises it afterwards.
 */
#include "reports/rules/ReportPaginator.h"

#include "core/base/ErrorTrace.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

namespace {
constexpr const char *Module = "Print";
} // namespace

TReportPaginator::TReportPaginator(TReportWriter &writer, PageLimitsType limits)
    : writer_(writer), limits_(limits)
{
}

void TReportPaginator::Begin(int counter)
{
    page_ = 1;
    counter_ = counter;
}

bool TReportPaginator::NextRow(int lines)
{
    counter_ += lines;
    if (counter_ <= limits_.Limit)
        return false;
    closePage();
    openPage();
    // openPage has reset the counter, so the row is counted again for its new page. With limit 50,
    // counter 50 and a row of 2, the counter goes to 52, then 0, then 2.
    counter_ += lines;
    return true;
}

bool TReportPaginator::KeepTogether(int lines)
{
    if (counter_ + lines <= limits_.Limit)
        return false;
    BreakPage();
    return true;
}

void TReportPaginator::BreakPage()
{
    closePage();
    openPage();
}

void TReportPaginator::PadToLimit()
{
    GuardedVoid(Module, 201, [&] {
        if (counter_ < limits_.Limit) {
            writer_.AddBlankLines(limits_.Limit - counter_);
            counter_ = limits_.Limit;
        }
    });
}

void TReportPaginator::Finish()
{
    PadToLimit();
    closePage();
}

void TReportPaginator::closePage()
{
    GuardedVoid(Module, 202, [&] {
        if (EndPage)
            EndPage(*this);
    });
}

void TReportPaginator::openPage()
{
    ++page_;
    counter_ = limits_.CounterAfterHeadings;
    GuardedVoid(Module, 203, [&] {
        if (StartPage)
            StartPage(*this);
    });
}

} // namespace pistora
