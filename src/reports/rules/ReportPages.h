#pragma once

// A text report on paper. The report's lines are cut into printed pages at the page markers: a
// page gets five blank lines of top margin, and each of its lines the print indent (8 blanks, or
// 2 after "$LeftOff" until "$LeftOn"); the indent markers themselves are not printed but count as
// lines of the page, and a page without lines (a marker right after another, or at the end) is
// not a page. Every report starts with the usual indent. Seed cards print differently: every
// line, the markers included, with exactly one leading blank, no top margin, bold at the label
// stock's size.
//
// Each printed page is one print job titled "Alpine/Snowboard/Cross Country Page n" (the number
// counts every page, also those outside the chosen range). The same pages are drawn, one after
// another, into a PDF file. Drawing never wraps a line: a page too wide or too long for the sheet
// is drawn with a font made smaller to fit it, so each page is one sheet (only a page that would
// need a font below 4 point goes on over further sheets of the same job).

#include "reports/rules/ReportWriter.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace pistora {

// How a report's lines print.
struct ReportPrintStyleType {
    bool DoingSeedCards = false;
    SeedCardStock Labels = SeedCardStock::Avery5163;
};
ReportPrintStyleType PrintStyleOf(const TReportWriter &report);

// One printed page: its number (from 1) and its lines as they print.
struct PrintedPageType {
    int Number = 0;
    QStringList Lines;
    bool operator==(const PrintedPageType &) const = default;
};

inline constexpr int PrintTopMarginLines = 5;

QList<PrintedPageType> LayOutPrintedPages(const QStringList &lines, bool doingSeedCards);
int CountPageMarkers(const QStringList &lines);
// "Alpine/Snowboard/Cross Country Page " + page.
QString PrintJobTitle(int page);

// The pages chosen in the print dialog.
struct PageRangeType {
    bool AllPages = true;
    int FromPage = 1;
    int ToPage = 1;
    bool Contains(int page) const { return AllPages || (page >= FromPage && page <= ToPage); }
};

// The report's fixed-pitch font: the carried Liberation Mono (ReportFonts.h), whatever the
// machine has. The preview shows 8 point; printed pages are 10 point, seed cards bold at 16 point
// (22 on the large wide labels).
QFont ReportFixedFont(qreal pointSize, bool bold = false);
QFont ReportPreviewFont();
QFont ReportPrintFont(const ReportPrintStyleType &style);

// Draws one printed page on the device's current sheet (and further sheets when it is longer
// than one). The painter must be active on the device.
void PaintPrintedPage(QPainter &painter, QPagedPaintDevice &device, const PrintedPageType &page, const QFont &font);

// Where printed pages go: one print job per page.
class ReportPageSink {
public:
    virtual ~ReportPageSink();
    // Prints one page as a job of its own; false when the job could not be made.
    virtual bool PrintJob(const QString &jobTitle, const PrintedPageType &page) = 0;
};

struct PrintRunType {
    int PagesCounted = 0;  // every page of the report
    QList<int> Printed;    // the pages sent, in order
    int FailedPage = 0;    // the page whose job failed (printing stopped there); 0 when none did
};
// Sends the pages of the range, one job each, in order; stops at the first job that fails.
PrintRunType PrintReportPages(const QList<PrintedPageType> &pages, const PageRangeType &range, ReportPageSink &sink);

// The pages of the range as one PDF document, on Letter or A4 paper by the system's measurement
// system, with half-inch margins. Empty when nothing could be drawn.
QByteArray ReportPdf(const QList<PrintedPageType> &pages, const PageRangeType &range, const ReportPrintStyleType &style);

} // namespace pistora
