/*
 * Cuts a report's lines into numbered pages and sends those pages either to a sink as separate
 * print jobs or into one PDF. LayOutPrintedPages comes first. It numbers the pages before a range
 * is applied, so page 3 stays page 3 when pages 1 and 2 are left out. PrintReportPages and
 * ReportPdf then walk the same page list with the same range test. ReportPdf draws each page
 * through PaintPrintedPage, which shrinks the font until the page fits the sheet.
 */
#include "reports/rules/ReportPages.h"

#include "core/base/ErrorTrace.h"
#include "reports/rules/ReportFonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

constexpr qreal PrintPointSize = 10;
constexpr qreal PreviewPointSize = 8;
constexpr qreal SeedCardPointSize = 16;
constexpr qreal BigWideSeedCardPointSize = 22;
// Below this a page is made no smaller; its right end is cut, its last lines go on another sheet.
constexpr qreal SmallestPointSize = 4;

} // namespace

ReportPageSink::~ReportPageSink() = default;

ReportPrintStyleType PrintStyleOf(const TReportWriter &report)
{
    return {report.DoingSeedCards, report.SeedCardLabels};
}

// The page marker is tested before the seed card case, so it also cuts seed card sheets; only the
// indent markers reach those sheets as text. The indent carries over from page to page: after
// "$LeftOff" on page 1, page 2 is narrow too until "$LeftOn" comes.
QList<PrintedPageType> LayOutPrintedPages(const QStringList &lines, bool doingSeedCards)
{
    QList<PrintedPageType> pages;
    GuardedVoid(Module, 401, [&] {
        // The indent starts as it does for every report, whatever the last one printed left.
        bool wideIndent = true;
        int linesOnPage = 0;
        QStringList page;
        auto StartPrintPage = [&] {
            page.clear();
            if (!doingSeedCards)
                for (int i = 0; i < PrintTopMarginLines; ++i)
                    page << QString();
        };
        // linesOnPage leaves out the top margin, so a page holding nothing but its margin is
        // dropped and takes no number. The lines "A", marker, marker, "B" give pages 1 and 2, not
        // 3. A page with just "$LeftOff" has a count of 1 and is kept.
        auto PrintPreparedPage = [&] {
            if (linesOnPage == 0)
                return;
            pages << PrintedPageType{int(pages.size()) + 1, page};
            linesOnPage = 0;
            StartPrintPage();
        };
        StartPrintPage();
        for (const QString &line : lines) {
            if (IsPageMarker(line)) {
                PrintPreparedPage();
                continue;
            }
            if (doingSeedCards)
                page << QLatin1Char(' ') + line;
            else if (line == LeftOffMarker)
                wideIndent = false;
            else if (line == LeftOnMarker)
                wideIndent = true;
            else
                page << QString(wideIndent ? 8 : 2, QLatin1Char(' ')) + line;
            ++linesOnPage;
        }
        // The last page may have no marker after it, so it is closed here; after a final marker
        // this does nothing.
        PrintPreparedPage();
    });
    return pages;
}

// Counts markers, not printed pages: two markers in a row count 2 here, although
// LayOutPrintedPages makes no page between them.
int CountPageMarkers(const QStringList &lines)
{
    return int(std::count_if(lines.begin(), lines.end(), IsPageMarker));
}

QString PrintJobTitle(int page)
{
    return QStringLiteral("Alpine/Snowboard/Cross Country Page ") + QString::number(page);
}

// Kerning is off so that each character takes the same width; the columns of a report are built
// from blanks and would drift otherwise.
QFont ReportFixedFont(qreal pointSize, bool bold)
{
    QFont font = ReportFontFor(QStringLiteral("Courier New"));
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

QFont ReportPreviewFont()
{
    return ReportFixedFont(PreviewPointSize);
}

QFont ReportPrintFont(const ReportPrintStyleType &style)
{
    if (!style.DoingSeedCards)
        return ReportFixedFont(PrintPointSize);
    return ReportFixedFont(style.Labels == SeedCardStock::BigWide ? BigWideSeedCardPointSize : SeedCardPointSize, true);
}

// The font is measured against the sheet, reduced in steps until both width and height fit, and
// then used for the whole page. The sheet's size is read once at the start, so further sheets are
// taken to be equally large.
void PaintPrintedPage(QPainter &painter, QPagedPaintDevice &device, const PrintedPageType &page, const QFont &font)
{
    GuardedVoid(Module, 402, [&] {
        const qreal width = device.width();
        const qreal height = device.height();
        const auto widestLine = [&](const QFontMetricsF &metrics) {
            qreal widest = 0;
            for (const QString &line : page.Lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            return widest;
        };
        // A page is one sheet: too wide or too long for it, it is drawn with a smaller font.
        QFont drawn = font;
        for (int tries = 0; tries < 20 && drawn.pointSizeF() > SmallestPointSize; ++tries) {
            // The metrics are made for the device, so they are in its resolution and can be
            // compared with its width and height.
            const QFontMetricsF metrics(drawn, &device);
            const qreal widest = widestLine(metrics);
            const qreal tall = page.Lines.size() * std::max<qreal>(1, metrics.lineSpacing());
            if (widest <= width && tall <= height)
                break;
            // The tighter of the two ratios wins, with one percent of slack. If the widest line is
            // 600 on a sheet 500 wide, the factor is 500 / 600 * 0.99 = 0.825, and 10 point
            // becomes 8.25.
            qreal factor = 1;
            if (widest > width)
                factor = std::min(factor, width / widest * 0.99);
            if (tall > height)
                factor = std::min(factor, height / tall * 0.99);
            if (factor > 0.99)
                factor = 0.98; // the font's own rounding kept it from fitting: a step smaller
            drawn.setPointSizeF(std::max(SmallestPointSize, drawn.pointSizeF() * factor));
        }
        const QFontMetricsF metrics(drawn, &device);
        const qreal lineHeight = std::max<qreal>(1, metrics.lineSpacing());
        painter.setFont(drawn);
        painter.setPen(Qt::black);
        qreal y = 0;
        for (const QString &line : page.Lines) {
            // Only a page that does not fit even at the smallest size goes on over another sheet.
            if (y + lineHeight > height && y > 0) {
                device.newPage();
                y = 0;
            }
            // drawText takes the baseline, so the ascent is added to the top of the line. An empty
            // line draws nothing but still moves y down.
            if (!line.isEmpty())
                painter.drawText(QPointF(0, y + metrics.ascent()), line);
            y += lineHeight;
        }
    });
}

PrintRunType PrintReportPages(const QList<PrintedPageType> &pages, const PageRangeType &range, ReportPageSink &sink)
{
    PrintRunType run;
    GuardedVoid(Module, 403, [&] {
        for (const PrintedPageType &page : pages) {
            ++run.PagesCounted;
            if (!range.Contains(page.Number))
                continue;
            // The return leaves the lambda and so ends the run. With pages 1 to 5, range 2 to 4
            // and a failure at 3, PagesCounted is 3, Printed holds 2 and FailedPage is 3.
            if (!sink.PrintJob(PrintJobTitle(page.Number), page)) {
                run.FailedPage = page.Number;
                return;
            }
            run.Printed << page.Number;
        }
    });
    return run;
}

QByteArray ReportPdf(const QList<PrintedPageType> &pages, const PageRangeType &range, const ReportPrintStyleType &style)
{
    return Guarded(Module, 404, QByteArray(), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer lives in its own block so that it is destroyed, and the document complete
            // in the buffer, before the bytes are returned. The painter is declared after it and
            // so goes first.
            QPdfWriter writer(&buffer);
            const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
            writer.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
            writer.setCreator(QStringLiteral("Pistora"));
            writer.setTitle(QStringLiteral("Report"));
            QPainter painter;
            if (!painter.begin(&writer))
                return QByteArray();
            const QFont font = ReportPrintFont(style);
            bool first = true;
            for (const PrintedPageType &page : pages) {
                if (!range.Contains(page.Number))
                    continue;
                // The writer starts with a sheet already open, so a new one is asked for just
                // before the second and later chosen pages.
                if (!first)
                    writer.newPage();
                first = false;
                PaintPrintedPage(painter, writer, page, font);
            }
            painter.end();
        }
        return bytes;
    });
}

} // namespace pistora
