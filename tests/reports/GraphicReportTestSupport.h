#pragma once

// What the graphic report tests share: a fixture that starts every graphic report global afresh,
// a race whose results a report can list, a results table filled the way a results report fills
// it, logo files, and the PDFs read back and rendered with the poppler tools.

#include "core/model/RaceData.h"
#include "reports/ReportTestSupport.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "support/CleanProgram.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace pistora::test {

// Every graphic report global back at its start.
inline void ResetGraphicReport()
{
    GraphicReport() = TGraphicReport();
    ClearReportData();
    ClearReportStyles();
    GraphicReportOptions = GraphicReportOptionsType();
    GraphicReportMode = false;
}

class GraphicReportTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ResetGraphicReport();
    }
    void TearDown() override
    {
        ResetGraphicReport();
        CleanProgramTest::TearDown();
    }
};

// "Racer 001, Anna" .. with bib n, team by n, a run time growing with n.
inline void FillResultsHalf(int count)
{
    SexType &half = CurrentHalf();
    HeaderDataType &h = half.NonComp.Header;
    h.RaceName = QStringLiteral("Valley Cup");
    h.ClubName = QStringLiteral("Valley Ski Club");
    h.SkiAreaName = QStringLiteral("North Peak");
    h.Country = QStringLiteral("USA");
    h.NumRuns = 1;
    h.RaceLevel = u'U';
    h.RaceType = 3;
    half.NumberComps = count;
    for (int n = 1; n <= count; ++n) {
        CompetitorType &c = half.Comp[n];
        c = CompetitorType();
        c.Bib = QString::number(n);
        c.Name = QStringLiteral("Racer %1, Anna").arg(n, 3, 10, QLatin1Char('0'));
        c.Team = n % 2 ? QStringLiteral("USA") : QStringLiteral("CAN");
    }
}

inline QString ResultTime(int n)
{
    return QStringLiteral("1:%1.%2").arg(10 + n / 100, 2, 10, QLatin1Char('0')).arg(n % 100, 2, 10, QLatin1Char('0'));
}

// Columns and rows the way a results report writes them: rank, bib, name, nation, time.
inline void FillResultsTable(int first, int last)
{
    TGraphicReport &report = GraphicReport();
    ClearReportStyles();
    report.SetHeaderField(QStringLiteral("ReportTypeEdit"), QStringLiteral("UNOFFICIAL RESULTS"), true);
    report.SetHeaderField(QStringLiteral("RaceNameEdit"), CurrentHeader().RaceName, true);
    report.SetHeaderField(QStringLiteral("RunNumEdit"), QString(), true);
    report.SetForNumRuns(1);
    report.SetRaceData(1, QStringLiteral("Technical Delegate"), QStringLiteral("Smith, Jo"), QStringLiteral("USA"), true);
    report.SetBottomBands(true, true);
    report.SetHeaderField(QStringLiteral("TD2"), QStringLiteral("Smith, Jo  ___________"), true);
    report.SetHeaderField(QStringLiteral("LegendEdit"), QStringLiteral("DNF Did not finish"), true);
    report.SetHeaderField(QStringLiteral("FooterInfoEdit"), QStringLiteral("1/2/2025 / North Peak (USA) / U1234"), true);
    int item = 0;
    int left = 40;
    report.SetField(item, left, 40, 10, false, u'R', QStringLiteral("Rank"));
    report.SetField(item, left, 30, 10, true, u'R', QStringLiteral("Bib"));
    report.SetField(item, left, 200, 10, true, u'L', QStringLiteral("Name"));
    report.SetField(item, left, 40, 10, false, u'L', QStringLiteral("NAT"));
    report.SetField(item, left, 60, 0, false, u'R', QStringLiteral("Time"));
    report.SetReportStyle(1);
    const SexType &half = CurrentHalf();
    for (int n = first; n <= last; ++n) {
        ReportLineType &row = AddReportLine(1);
        row.Cells[1] = QString::number(n - first + 1);
        row.Cells[2] = half.Comp[n].Bib;
        row.Cells[3] = half.Comp[n].Name;
        row.Cells[4] = half.Comp[n].Team;
        row.Cells[5] = ResultTime(n);
    }
}

// A picture file of one colour.
inline bool WriteLogo(const QString &path, int width, int height, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

inline bool HavePdfToPpm()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The text of each page of a PDF, in reading order (pdftotext's layout mode).
inline QStringList PdfPages(const QString &path)
{
    QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QStringList pages = text.split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Page `page` of a PDF rendered by pdftoppm at `dpi`; a null image when it did not render.
inline QImage RenderPdfPage(const QString &path, int page, int dpi = 48)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-singlefile"), path, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}

// Whether an image holds a pixel near the colour inside the rectangle (in the image's pixels).
inline bool HasColourIn(const QImage &image, const QRect &area, QColor colour, int tolerance = 40)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

} // namespace pistora::test
