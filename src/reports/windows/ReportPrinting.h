#pragma once

// Printed pages to a printer: each page is a print job of its own, titled with its page number,
// so a jam or a cancelled job costs one page and the pages can be printed again one by one.

#include "reports/rules/ReportPages.h"

#include <QFont>

#include <functional>

class QPrinter;

namespace pistora {

class QPrinterPageSink : public ReportPageSink {
public:
    QPrinterPageSink(QPrinter &printer, const QFont &font) : printer_(printer), font_(font) {}

    // Called before each job starts.
    std::function<void(QPrinter &printer, int page)> BeforeJob;

    bool PrintJob(const QString &jobTitle, const PrintedPageType &page) override;

private:
    QPrinter &printer_;
    QFont font_;
};

} // namespace pistora
