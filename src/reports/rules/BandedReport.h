#pragma once

// The banded layout engine of the graphic reports. A report is a page set-up and a list of bands
// holding positioned objects (memos, lines, pictures, frames). Preparing it lays the bands out
// on pages:
//
//   - the page header band and its chain of child bands open every page; a band marked
//     FirstPageOnly takes no room and prints nothing from the second page on;
//   - the master data band prints once per data row, a hook setting up its objects for the row
//     first; a row that does not fit above the page footer goes to the next page, and so does a
//     heading row whose next row would not fit below it;
//   - the report summary band and its child chain follow the last row, pushed down so that they
//     end just above the page footer of the last page; when they do not fit in the room left they
//     start a page of their own;
//   - the page footer band closes every page at the foot of the printable area.
//
// A band that is not visible prints nothing and neither do its children; a band of height 0
// prints none of its objects. Positions and sizes are report units, pixels at 96 per inch,
// measured from the top left corner of the printable area (inside the margins), objects from the
// top of their band. Heights are exact (fractions kept), so a report can count the rows that fit
// on a page from them (RowsPerPage).
//
// The prepared pages are plain values; they are drawn with QPainter on any paged device: a PDF
// writer, a printer, or an image for the preview.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace pistora {

inline constexpr double ReportUnitsPerInch = 96.0;
double MmToReportUnits(double mm);

enum class ReportObjectKind { Memo, Line, Picture, Frame };
enum class ReportHAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center, Bottom };

struct ReportFontType {
    // Arial, printed in the carried Liberation Sans made to its measure (ReportFonts.h).
    QString Family = QStringLiteral("Arial");
    int Height = 12; // character height in report units
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const ReportFontType &) const = default;
};

struct ReportObjectType {
    ReportObjectKind Kind = ReportObjectKind::Memo;
    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Visible = true;

    // Memo: the text, drawn inside the memo's box: a text too wide for it (or, on several lines,
    // too tall) is drawn smaller down to a floor size, and then ends with an ellipsis, never cut
    // through a letter nor drawn past the box; a word-wrapped memo wraps at spaces. Only a memo marked
    // Expressions replaces "[Page#]", "[TotalPages#]" and "[name]" in its text with values (the
    // page number, the page count, the report's value of that name); any other text is printed
    // as it stands, whatever it holds.
    QString Text;
    bool Expressions = false;
    ReportFontType Font;
    ReportHAlign HAlign = ReportHAlign::Left;
    ReportVAlign VAlign = ReportVAlign::Top;
    bool WordWrap = false;
    QColor Fill; // the box's background; invalid = none
    bool Framed = false;

    // Line: from (Left, Top) to (Left + Width, Top + Height). Frame: a box's outline. Both with
    // this pen width; a memo's frame too.
    double PenWidth = 1;

    // Picture: shrunk in proportion to fit its box (never enlarged, never distorted), centred in
    // it. An empty image prints nothing.
    QImage Picture;
};

enum class ReportBandKind { PageHeader, Child, MasterData, ReportSummary, PageFooter };

struct ReportBandType {
    QString Name;
    ReportBandKind Kind = ReportBandKind::Child;
    double Height = 0;
    bool Visible = true;
    // The band printed right after this one (empty: none).
    QString Child;
    // From the second page on the band takes no room and prints nothing.
    bool FirstPageOnly = false;
    QList<ReportObjectType> Objects;
};

struct ReportPageSetupType {
    QPageSize::PageSizeId Size = QPageSize::A4;
    double MarginMm = 10; // on every side
    // The page and its printable area in report units.
    double PageWidth() const;
    double PageHeight() const;
    double Margin() const { return MmToReportUnits(MarginMm); }
    double ContentWidth() const { return PageWidth() - 2 * Margin(); }
    double ContentHeight() const { return PageHeight() - 2 * Margin(); }
};

// A report: its page and bands, found by name. Names are unique across the report.
class TBandedReport {
public:
    ReportPageSetupType Page;

    void AddBand(const ReportBandType &band);
    const QList<ReportBandType> &Bands() const { return bands_; }
    QList<ReportBandType> &Bands() { return bands_; }

    // The band or object of that name; EListError when the report holds none.
    ReportBandType &Band(const QString &name);
    const ReportBandType &Band(const QString &name) const;
    ReportObjectType &Object(const QString &name);
    const ReportObjectType &Object(const QString &name) const;
    bool HasObject(const QString &name) const;

    // The first band of a kind; nullptr when there is none.
    const ReportBandType *FirstBandOf(ReportBandKind kind) const;

private:
    void index();
    QList<ReportBandType> bands_;
    QHash<QString, int> bandIndex_;
    QHash<QString, std::pair<int, int>> objectIndex_;
};

// The band and its printed children, in order.
QList<const ReportBandType *> BandChain(const TBandedReport &report, const ReportBandType *first);
// The room a chain takes on a page (1-based page number), the bands that do not print counting 0.
double ChainHeight(const TBandedReport &report, const ReportBandType *first, int page);

// Data rows fed to the master data band.
struct ReportDataSourceType {
    int RowCount = 0;
    // Sets up the data band's objects for row `row` (from 0) before it is placed.
    std::function<void(int row, ReportBandType &band)> BeforeRow;
    // The value of "[name]" in an expression memo of row `row` (-1 outside the data band).
    std::function<QString(const QString &name, int row)> Value;
    // Whether row `row` (a heading) must print on the page of the row after it: when the two
    // (and the rows the next keeps with it) do not fit on the page, they start the next one.
    std::function<bool(int row)> KeepWithNext;
};

// One object placed on a prepared page, in the printable area's coordinates, its text final.
using PlacedObjectType = ReportObjectType;

struct PreparedPageType {
    QList<PlacedObjectType> Objects;
};

struct PreparedReportType {
    ReportPageSetupType Page;
    QList<PreparedPageType> Pages;
    int PageCount() const { return int(Pages.size()); }
    // The texts of a page's memos, top to bottom, left to right within a line.
    QStringList PageTexts(int page) const;
};

// Lays the report out on pages. Always at least one page.
PreparedReportType PrepareReport(const TBandedReport &report, const ReportDataSourceType &data);

// Data rows of the given height that fit on page `page` between the page header chain and the
// page footer (a report with a page header and footer; the summary not counted).
int RowsPerPage(const TBandedReport &report, int page);

// ---- Drawing ----

// Draws page `page` (from 1) with the painter's origin at the printable area's top left corner
// and `scale` device units per report unit.
void PaintPreparedPage(QPainter &painter, const PreparedReportType &report, int page, double scale);

// The page as an image (the whole sheet, white, margins included) at `zoom` x 96 dots per inch.
QImage RenderPreparedPage(const PreparedReportType &report, int page, double zoom);

// Draws pages from..to (from 1, clamped) on a paged device, one sheet each, within margins of
// the report's own. False when the painter could not start on the device.
bool PaintPreparedReport(QPagedPaintDevice &device, const PreparedReportType &report, int fromPage, int toPage);

// What a PDF file says about itself.
struct ReportPdfInfoType {
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
    QStringList Keywords;
};

// The whole report as a PDF document; empty when it could not be drawn.
QByteArray PreparedReportPdf(const PreparedReportType &report, const ReportPdfInfoType &info);

// The XMP packet that carries the PDF's title, author, subject, keywords and creator.
QByteArray ReportXmpMetadata(const ReportPdfInfoType &info);

} // namespace pistora
