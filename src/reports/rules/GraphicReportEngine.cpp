/*
 * Turns the shared graphic table and a report's layout into pages and then into a PDF file. The
 * logos change the layout itself, so they must be applied before the report is prepared. Preparing
 * reads rows and styles from the shared GraphicReportData and GraphicReportStyles and also changes
 * the table: it cuts the row count and tracks which rows are styled. Writing needs only the
 * prepared pages.
 */
#include "reports/rules/GraphicReportEngine.h"

#include "core/base/ErrorTrace.h"
#include "core/base/SafeFile.h"
#include "core/model/RaceData.h"
#include "reports/rules/GraphicReportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

const char *const LogoPictures[GraphicLogoCount] = {"P1", "P2", "P3"};

// A logo file as a picture; an empty image when it cannot be read.
QImage loadLogo(const QString &name)
{
    const QString path = ReportGraphicPath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // Turns the picture as its orientation tag says, so that a photo stored sideways prints
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

QStringList ApplyGraphicLogos(TGraphicReport &report, const Array1<QString, GraphicLogoCount> &names,
                              const Array1<bool, GraphicLogoCount> &checked)
{
    QStringList unusable;
    GuardedVoid(Module, 501, [&] {
        for (int logo = 1; logo <= GraphicLogoCount; ++logo) {
            // The object names are indexed from 0, while names and checked run from 1.
            ReportObjectType &picture = report.Layout.Object(QString::fromLatin1(LogoPictures[logo - 1]));
            // Emptied first, so that a logo unticked or unreadable this time does not keep the
            // picture of an earlier call.
            picture.Picture = QImage();
            picture.Visible = checked[logo];
            if (checked[logo]) {
                picture.Picture = loadLogo(names[logo]);
                if (picture.Picture.isNull())
                    unusable << names[logo];
            }
            if (logo == TopLogo) {
                // The top band depends on the file being there, not on its being readable. A
                // missing file collapses the band; an existing file that is no picture keeps the
                // full height with nothing in it. Both are reported as unusable.
                const bool shown = checked[logo] && ReportGraphicExists(names[logo]);
                picture.Visible = shown;
                report.Layout.Band(QStringLiteral("TopGraphicBand")).Height = shown ? TopGraphicBandHeight : 0;
            }
        }
    });
    return unusable;
}

QColor ZebraColour()
{
    QColor colour(0xF0, 0xF0, 0xF0);
    // The palette belongs to a GUI application; without one, as in a console run, the fixed grey
    // is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QColor menuBar = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
        // Lightness runs to 255, so a dark desktop colour of 50 is refused and the grey, at 240,
        // stays.
        if (menuBar.isValid() && menuBar.lightness() >= 200)
            colour = menuBar;
    }
    return colour;
}

PreparedReportType PrepareGraphicReport(TGraphicReport &report, bool zebraStriping)
{
    return Guarded(Module, 502, PreparedReportType(), [&] {
        ReportDataType &table = GraphicReportData;
        // Five rows too many add 5 to LinesLeftOut and bring NumLines down to the maximum.
        // Preparing the same table again then adds nothing, since the count already fits.
        if (table.NumLines > MaxReportLines) {
            table.LinesLeftOut += table.NumLines - MaxReportLines;
            table.NumLines = MaxReportLines;
        }
        table.NumLines = std::max(0, table.NumLines);
        // The report is prepared afresh: every row's style is applied again.
        table.LastStyledLine = 0;
        const QColor shade = ZebraColour();

        ReportDataSourceType data;
        data.RowCount = table.NumLines;
        // Rows are numbered from 0 here but from 1 in the table, hence r + 1. The style is applied
        // only the first time a row comes up, which relies on rows arriving in ascending order;
        // the background is set on each call.
        data.BeforeRow = [&](int r, ReportBandType &band) {
            if (r + 1 > table.LastStyledLine) {
                table.LastStyledLine = r + 1;
                int style = table.Lines[r + 1].Style;
                // A row of a style that does not exist prints in the first.
                if (style < 1 || style > MaxReportStyles)
                    style = 1;
                ApplyReportStyle(band, GraphicReportStyles[style]);
            }
            for (ReportObjectType &o : band.Objects)
                if (o.Name == QStringLiteral("MemoBG")) {
                    // Even r means the first, third and fifth rows are shaded. The others get an
                    // invalid colour, so the shade of the row before does not carry over.
                    o.Fill = zebraStriping && r % 2 == 0 ? shade : QColor();
                    break;
                }
        };
        data.Value = [](const QString &name, int row) { return GraphicReportValue(name, row); };
        data.KeepWithNext = [&](int r) { return table.Lines[r + 1].KeepWithNext; };
        return PrepareReport(report.Layout, data);
    });
}

ReportPdfInfoType GraphicReportPdfInfo(const SexType &half, const QString &reportTitle)
{
    ReportPdfInfoType info;
    info.Author = half.NonComp.Header.ClubName;
    info.Creator = QStringLiteral("Quorvel Pistora Software");
    info.Title = half.NonComp.Header.RaceName;
    info.Subject = reportTitle;
    info.Keywords = {QStringLiteral("Quorvel"), QStringLiteral("USSA"), QStringLiteral("FIS"), QStringLiteral("ACA"),
                     QStringLiteral("Timing Software"), QStringLiteral("Zentrova")};
    return info;
}

bool WriteGraphicReportPdf(const QString &path, const PreparedReportType &report, const ReportPdfInfoType &info,
                           QString *error)
{
    // The guard's false stands for an error caught inside, which sets no reason of its own.
    const bool written = Guarded(Module, 503, false, [&] {
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            if (error)
                *error = QStringLiteral("The folder could not be made: ") + QFileInfo(path).absolutePath();
            return false;
        }
        const QByteArray pdf = PreparedReportPdf(report, info);
        // Checked before the file is touched, so a report that could not be drawn leaves an
        // earlier PDF in place.
        if (pdf.isEmpty()) {
            if (error)
                *error = QStringLiteral("The report could not be drawn.");
            return false;
        }
        return WriteFileSafely(path, pdf, error);
    });
    // Fills in a general reason only where none was given, so the more exact ones set above
    // survive.
    if (!written && error && error->isEmpty())
        *error = QStringLiteral("The file could not be written.");
    return written;
}

} // namespace pistora
