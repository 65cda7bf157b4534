#include "reports/windows/ReportPrinting.h"

#include "core/base/ErrorTrace.h"

#include <QPainter>
#include <QPrinter>

namespace pistora {

namespace {
constexpr const char *Module = "Print";
} // namespace

bool QPrinterPageSink::PrintJob(const QString &jobTitle, const PrintedPageType &page)
{
    return Guarded(Module, 801, false, [&] {
        printer_.setDocName(jobTitle);
        if (BeforeJob)
            BeforeJob(printer_, page.Number);
        // Each begin starts a job of its own and each end sends it.
        QPainter painter;
        if (!painter.begin(&printer_))
            return false;
        PaintPrintedPage(painter, printer_, page, font_);
        return painter.end();
    });
}

} // namespace pistora
