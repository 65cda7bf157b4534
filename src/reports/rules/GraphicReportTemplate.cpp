/*
 * Builds the page layout of the graphic reports in code and gives the report routines one shared
 * object through which they fill and adapt it. MakeGraphicReportTemplate creates the bands and
 * their named objects, and the TGraphicReport methods then find those objects by name to change
 * text, place and visibility. SetField defines the columns from left to right, writing both the
 * heading and row style 1, and SetReportStyle puts a stored style onto the cells of the data band.
 * The layout is changed in place, so what one report sets stays until something sets it again.
 */
#include "reports/rules/GraphicReportTemplate.h"

#include "core/base/ErrorTrace.h"
#include "reports/rules/ReportFonts.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportObjects.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

// The named text styles of the layout.
constexpr int RegularHeight = 12;
constexpr int SmallHeight = 11;

// The table's columns and the heading bars span the page's middle 640 units.
constexpr double TableLeft = 40;
constexpr double TableWidth = 640;
// The right edge is 680; headings and cells are cut off there by SetField and ApplyReportStyle.
constexpr double TableRight = TableLeft + TableWidth;
// The widest a heading gets. SetField starts each one at this width and narrows it once the next
// heading's place is known.
constexpr double HeadingWidth = 150;

// Fixes the bar height at 17, so a bar at top 2 ends at 19, just above the first race-data row at
// 21.
ReportObjectType bar(const QString &name, double left, double top, double width, const QString &text = QString())
{
    return BarObject(name, left, top, width, 17, text);
}

ReportObjectType picture(const QString &name, double left, double top, double width, double height)
{
    return PlacedObject(ReportObjectKind::Picture, name, left, top, width, height);
}

// Takes the object by value and returns it, so it can wrap a builder call inside a chain of
// additions.
ReportObjectType hidden(ReportObjectType o)
{
    o.Visible = false;
    return o;
}

// The child is given by name, which links the bands into a chain; an empty name ends it. A renamed
// band must be renamed in its parent too.
ReportBandType band(const QString &name, ReportBandKind kind, double height, const QString &child = QString())
{
    ReportBandType b;
    b.Name = name;
    b.Kind = kind;
    b.Height = height;
    b.Child = child;
    return b;
}

// Gives the name of one part of a race-data row, such as RD14C for row 14 and part C. The template
// and the setters both build names here, so they cannot drift apart.
QString rd(int row, char part)
{
    return QStringLiteral("RD") + QString::number(row) + QLatin1Char(part);
}

// The jury block's race-data rows: rows 1-4 and 11-13 at the left, 5-10 and 14-16 at the right.
constexpr double JuryRowHeight = 15;
// The pitch leaves a gap of 0.2 between rows 15 high. Row 10 starts at 21 + 5 * 15.2 = 97 and ends
// at 112, above the lower bars at 116; row 13 starts at 165.4 and ends at 180.4, just above the
// competitor count at 181.
constexpr double JuryRowPitch = 15.2;
constexpr double UpperRowsTop = 21;
constexpr double LowerRowsTop = 135;

void addJuryRows(ReportBandType &jury)
{
    for (int row = 1; row <= 16; ++row) {
        double top = 0;
        double labelLeft = 0, labelWidth = 0, valueLeft = 0, valueWidth = 0, thirdLeft = 0, thirdWidth = 0;
        bool thirdShown = true;
        if (row <= 4 || (row >= 11 && row <= 13)) {
            top = (row <= 4 ? UpperRowsTop + (row - 1) * JuryRowPitch : LowerRowsTop + (row - 11) * JuryRowPitch);
            // Label, value and third field join without gaps: 40 + 120 = 160, 160 + 150 = 310, and
            // 310 + 46 = 356, which is also the right edge of the bar above.
            labelLeft = 40, labelWidth = 120, valueLeft = 160, valueWidth = 150, thirdLeft = 310, thirdWidth = 46;
        } else if (row <= 10) {
            top = UpperRowsTop + (row - 5) * JuryRowPitch;
            labelLeft = 364;
            // Row 5 has a shorter label and a wider value than the rows below it, yet both values
            // end at the same edge: 460 + 218.82 and 544 + 134.82 are both 678.82. SetForNumRuns
            // repeats these numbers, so change them in both places.
            labelWidth = row == 5 ? 96 : 139;
            valueLeft = row == 5 ? 460 : 544;
            valueWidth = row == 5 ? 218.82 : 134.82;
            thirdLeft = row <= 9 ? 503 : 640;
            thirdWidth = row <= 9 ? 10 : 40;
            // The third field lies within the reach of the label and value here, so it starts
            // hidden; SetAlpineCombinedFields can place and show it.
            thirdShown = false;
        } else {
            top = LowerRowsTop + (row - 14) * JuryRowPitch;
            labelLeft = 364, labelWidth = 139, valueLeft = 503, valueWidth = 130, thirdLeft = 633, thirdWidth = 47;
        }
        jury.Objects << MemoObject(rd(row, 'A'), labelLeft, top, labelWidth, JuryRowHeight)
                     << MemoObject(rd(row, 'B'), valueLeft, top, valueWidth, JuryRowHeight, QString(), RegularHeight, true);
        ReportObjectType third = MemoObject(rd(row, 'C'), thirdLeft, top, thirdWidth, JuryRowHeight);
        third.Visible = thirdShown;
        jury.Objects << third;
    }
}

// Tries the guessed position first and searches the whole band only when another object is there,
// so a wrong guess costs time but not correctness. The result points into the band's own list and
// must not be kept across a change to that list. It is null when the name is missing.
ReportObjectType *findIn(ReportBandType &band, const QString &name, int guess)
{
    if (guess >= 0 && guess < band.Objects.size() && band.Objects[guess].Name == name)
        return &band.Objects[guess];
    for (ReportObjectType &o : band.Objects)
        if (o.Name == name)
            return &o;
    return nullptr;
}

// Checks the kind before handing the object out, so that text is not written into a picture, line
// or frame because of a wrong name.
ReportObjectType &memoNamed(TBandedReport &layout, const QString &name)
{
    ReportObjectType &o = layout.Object(name);
    if (o.Kind != ReportObjectKind::Memo)
        throw EListError(name.toStdString() + " is no memo");
    return o;
}

} // namespace

QImage MakerFooterLogo()
{
    // Drawn at twice its printed size, so it stays sharp on paper.
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont brand = ReportFontFor(QStringLiteral("Arial"));
    // Sizes are in pixels, which ties the text to the 400 by 60 image whatever the screen
    // resolution. The two lines share its height as 38 + 22.
    brand.setPixelSize(30);
    brand.setBold(true);
    brand.setItalic(true);
    painter.setFont(brand);
    painter.setPen(QColor(0, 51, 102));
    painter.drawText(QRectF(0, 0, 400, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvel"));
    QFont line = brand;
    line.setPixelSize(16);
    line.setBold(false);
    line.setItalic(false);
    painter.setFont(line);
    painter.setPen(QColor(80, 80, 80));
    painter.drawText(QRectF(0, 38, 400, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pistora Timing Software"));
    // The painter has to finish before the image is handed out, since it is still active on it
    // until then.
    painter.end();
    return image;
}

// Lays out two chains of bands around the data band: graphic, title, jury and headings before it,
// and technical delegate, forerunners, conditions and legend after it. Most objects start empty,
// to be filled by name through TGraphicReport, so the names given here are what the setters depend
// on.
TBandedReport MakeGraphicReportTemplate()
{
    TBandedReport report;
    report.Page.Size = QPageSize::A4;
    report.Page.MarginMm = 10;

    ReportBandType top = band(QStringLiteral("TopGraphicBand"), ReportBandKind::PageHeader, TopGraphicBandHeight,
                              QStringLiteral("TitleBand"));
    top.FirstPageOnly = true;
    top.Objects << picture(QStringLiteral("P1"), 39, 1, 640, 80);
    report.AddBand(top);

    ReportBandType title = band(QStringLiteral("TitleBand"), ReportBandKind::Child, TitleBandHeight, QStringLiteral("JuryBand"));
    // The width depends on the paper size and margin, so both must be set before this is read.
    const double full = report.Page.ContentWidth();
    title.Objects << MemoObject(QStringLiteral("ReportTypeEdit"), 0, 0, full, 17, QString(), 15, true, ReportHAlign::Center)
                  << MemoObject(QStringLiteral("RaceNameEdit"), 0, 17, full, 16, QString(), 14, true, ReportHAlign::Center)
                  << MemoObject(QStringLiteral("EventTypeEdit"), 0, 33, full, 15, QString(), RegularHeight, true, ReportHAlign::Center)
                  << MemoObject(QStringLiteral("SkiAreaEdit"), 40, 48, 319, 14)
                  << MemoObject(QStringLiteral("DivisionEdit"), 360, 48, 320, 14, QString(), RegularHeight, false, ReportHAlign::Right)
                  << MemoObject(QStringLiteral("ClubEdit"), 40, 62, 250, 14)
                  << MemoObject(QStringLiteral("RunNumEdit"), 290, 61, 138, 15, QString(), 13, true, ReportHAlign::Center)
                  << MemoObject(QStringLiteral("DateEdit"), 428, 62, 252, 14, QString(), RegularHeight, false, ReportHAlign::Right);
    report.AddBand(title);

    ReportBandType jury = band(QStringLiteral("JuryBand"), ReportBandKind::Child, JuryBandHeight, QStringLiteral("HeadersBand"));
    jury.FirstPageOnly = true;
    jury.Objects << bar(QStringLiteral("JH1"), 40, 2, 316, QStringLiteral("Jury"))
                 << bar(QStringLiteral("JH2"), 364, 2, 316, QStringLiteral("Technical Data"))
                 << hidden(bar(QStringLiteral("JH2C"), 503, 2, 88.32))
                 << hidden(bar(QStringLiteral("JH2B"), 596, 2, 84.32))
                 << bar(QStringLiteral("JH3"), 40, 116, 316, QStringLiteral("Race Information"))
                 << hidden(bar(QStringLiteral("JH3B"), 250, 116, 106))
                 << hidden(bar(QStringLiteral("JH4"), 364, 116, 316, QStringLiteral("Race Information Run 2")))
                 << hidden(bar(QStringLiteral("JH4B"), 574, 116, 106));
    addJuryRows(jury);
    jury.Objects << MemoObject(QStringLiteral("NumCompsEdit"), 40, 181, 560, 14, QString(), SmallHeight)
                 << MemoObject(QStringLiteral("FEdit"), 600, 181, 80, 14, QString(), SmallHeight, false, ReportHAlign::Right);
    report.AddBand(jury);

    ReportBandType headers = band(QStringLiteral("HeadersBand"), ReportBandKind::Child, HeadersBandHeight);
    ReportObjectType headerFrame = FrameObject(QStringLiteral("HeadersFrame"), TableLeft, 3, TableWidth, 23);
    headerFrame.Fill = QColor(232, 232, 232);
    headers.Objects << headerFrame;
    // The sixteen headings start on top of each other at the left edge; SetField moves each one it
    // uses into place. H1 alone begins visible, and ClearGraphicReport likewise leaves it alone.
    for (int h = 1; h <= MaxReportCells; ++h) {
        ReportObjectType heading = MemoObject(QStringLiteral("H") + QString::number(h), TableLeft, 6, 150, 17, QString(),
                                        SmallHeight, true);
        heading.Visible = h == 1;
        headers.Objects << heading;
    }
    report.AddBand(headers);

    ReportBandType data = band(QStringLiteral("MasterData1"), ReportBandKind::MasterData, MasterDataHeight);
    // The background comes first, at index 0, which puts MD1 at index 1 and MD16 at index 16.
    // ApplyReportStyle uses the column number as its guess and would have to search if this order
    // changed.
    data.Objects << MemoObject(QStringLiteral("MemoBG"), TableLeft, 0, TableWidth, MasterDataHeight);
    for (int m = 1; m <= MaxReportCells; ++m) {
        // The text of the third cell is [MD3], the variable name that GraphicReportValue resolves
        // to cell 3 of a row. Width 0 and hidden is just a starting state until a style is
        // applied.
        ReportObjectType cell = MemoObject(QStringLiteral("MD") + QString::number(m), TableLeft, 0, 0, MasterDataHeight,
                                     QStringLiteral("[MD") + QString::number(m) + u']', SmallHeight);
        cell.Expressions = true;
        cell.Visible = false;
        data.Objects << cell;
    }
    report.AddBand(data);

    ReportBandType td = band(QStringLiteral("TDBand"), ReportBandKind::ReportSummary, TDBandHeight, QStringLiteral("ForerunnersBand"));
    td.Objects << FrameObject(QStringLiteral("TDFrame"), 380, 3, 300, 32)
               << MemoObject(QStringLiteral("TD1"), 384, 4, 292, 13, QStringLiteral("Technical Delegate:"), SmallHeight)
               << MemoObject(QStringLiteral("TD2"), 384, 18, 292, 15, QString(), RegularHeight, true);
    report.AddBand(td);

    ReportBandType forerunners = band(QStringLiteral("ForerunnersBand"), ReportBandKind::Child, ForerunnersBandHeight,
                                      QStringLiteral("CourseConditionsBand"));
    forerunners.Objects << MemoObject(QStringLiteral("FR"), 40, 2, 200, 15, QStringLiteral("Forerunners"), RegularHeight, true)
                        << MemoObject(QStringLiteral("FRR1"), 40, 19, 50, 15, QStringLiteral("Run 1:"))
                        << MemoObject(QStringLiteral("FRR2"), 40, 36, 50, 15, QStringLiteral("Run 2:"));
    for (int run = 1; run <= 2; ++run) {
        const double top = run == 1 ? 19 : 36;
        const QString r = QStringLiteral("FR") + QString::number(run);
        // Three name and club-width pairs of 200 units fill the row: names start at 90, 290 and
        // 490, the short fields at 240, 440 and 640, and the last ends at 680. The objects are
        // called FR1A and FR1AC, FR1B and FR1BC, and so on.
        for (int k = 0; k < 3; ++k) {
            const QString letter(QChar(u'A' + k));
            forerunners.Objects << MemoObject(r + letter, 90 + 200 * k, top, 150, 15)
                                << MemoObject(r + letter + u'C', 240 + 200 * k, top, 40, 15);
        }
    }
    report.AddBand(forerunners);

    ReportBandType conditions = band(QStringLiteral("CourseConditionsBand"), ReportBandKind::Child,
                                     CourseConditionsBandHeight, QStringLiteral("LegendBand"));
    conditions.Objects << MemoObject(QStringLiteral("CC1"), 40, 2, 160, 15, QStringLiteral("Conditions on course"), RegularHeight, true)
                       << MemoObject(QStringLiteral("CC2"), 200, 2, 480, 15)
                       << MemoObject(QStringLiteral("CC3"), 40, 20, 50, 15, QStringLiteral("Snow:"), SmallHeight)
                       << MemoObject(QStringLiteral("CC4"), 90, 20, 145, 15)
                       << MemoObject(QStringLiteral("CC5"), 240, 20, 125, 15, QStringLiteral("Temperature - Start:"), SmallHeight)
                       << MemoObject(QStringLiteral("CC6"), 365, 20, 90, 15)
                       << MemoObject(QStringLiteral("CC7"), 460, 20, 130, 15, QStringLiteral("Temperature - Finish:"), SmallHeight)
                       << MemoObject(QStringLiteral("CC8"), 590, 20, 90, 15);
    report.AddBand(conditions);

    ReportBandType legend = band(QStringLiteral("LegendBand"), ReportBandKind::Child, LegendBandHeight);
    ReportObjectType legendText = MemoObject(QStringLiteral("LegendEdit"), 100, 2, 580, 44, QString(), SmallHeight);
    // The legend can run over several lines within its 44 units, so both it and its label are
    // aligned to the top to keep the first line level with the label.
    legendText.WordWrap = true;
    legendText.VAlign = ReportVAlign::Top;
    ReportObjectType legendLabel = MemoObject(QStringLiteral("Legend"), 40, 2, 60, 15, QStringLiteral("Legend:"), RegularHeight, true);
    legendLabel.VAlign = ReportVAlign::Top;
    legend.Objects << legendLabel << legendText;
    report.AddBand(legend);

    ReportBandType footer = band(QStringLiteral("PageFooter1"), ReportBandKind::PageFooter, PageFooterHeight);
    ReportObjectType page = MemoObject(QStringLiteral("PageEdit"), 480, 8, 200, 15, QStringLiteral("Page [Page#]"), RegularHeight,
                                 false, ReportHAlign::Right);
    // Marks the text as holding an expression, so that [Page#] stands for the page number instead
    // of being plain text.
    page.Expressions = true;
    ReportObjectType makerLogo = picture(QStringLiteral("Picture1"), 40, 74, 200, 30);
    makerLogo.Picture = MakerFooterLogo().scaled(200, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    footer.Objects << LineObject(QStringLiteral("Line1"), TableLeft, 4, TableWidth)
                   << MemoObject(QStringLiteral("FooterInfoEdit"), 40, 8, 440, 15)
                   << page
                   << LineObject(QStringLiteral("Line2"), TableLeft, 26, TableWidth)
                   << MemoObject(QStringLiteral("DPEdit"), 40, 30, 270, 15, QString(), SmallHeight)
                   << MemoObject(QStringLiteral("StampEdit"), 310, 30, 190, 15, QString(), SmallHeight, false, ReportHAlign::Center)
                   << MemoObject(QStringLiteral("TimingEdit"), 500, 30, 180, 15, QString(), SmallHeight, false, ReportHAlign::Right)
                   << hidden(MemoObject(QStringLiteral("XtraLineEdit"), 40, 48, 640, 15, QString(), SmallHeight, false,
                                  ReportHAlign::Center))
                   << LineObject(QStringLiteral("Line6"), TableLeft, 56, TableWidth)
                   << makerLogo
                   << picture(QStringLiteral("P2"), 259, 74, 200, 30)
                   << picture(QStringLiteral("P3"), 480, 74, 200, 30);
    report.AddBand(footer);
    return report;
}

// Places the cells of the data band by one row style and hides the columns the style does not
// have. Hidden cells keep their old place, which does no harm because a later style sets left,
// width, bold and alignment before showing them. A column at 600 with width 150 would end at 750,
// so it is cut to 80.
void ApplyReportStyle(ReportBandType &dataBand, const ReportStyleType &style)
{
    for (int i = 1; i <= MaxReportCells; ++i) {
        ReportObjectType *cell = findIn(dataBand, QStringLiteral("MD") + QString::number(i), i);
        // A missing cell means the template and MaxReportCells disagree, so this stops at once
        // instead of leaving out a column unnoticed.
        if (!cell)
            throw EListError("the data band has no MD" + std::to_string(i));
        if (i > style.NumItems) {
            cell->Visible = false;
            continue;
        }
        const ReportStyleItemType &item = style.Items[i];
        cell->Left = item.Left;
        cell->Width = item.Width;
        // A column that would reach past the table's frame ends at it.
        if (item.Left < TableRight && item.Left + item.Width > TableRight)
            cell->Width = TableRight - item.Left;
        cell->Font.Bold = item.Bold;
        cell->HAlign = item.Justify == u'R' ? ReportHAlign::Right
                       : item.Justify == u'C' ? ReportHAlign::Center
                                              : ReportHAlign::Left;
        cell->Visible = true;
    }
}

// ---- The report the routines fill ----

TGraphicReport::TGraphicReport()
    : Layout(MakeGraphicReportTemplate())
{
}

// Text and visibility are set together: hiding a field also replaces its text, while SetVisible
// changes the visibility alone.
void TGraphicReport::SetHeaderField(const QString &fieldName, const QString &s, bool visible)
{
    GuardedVoid(Module, 301, [&] {
        ReportObjectType &m = memoNamed(Layout, fieldName);
        m.Text = s;
        m.Visible = visible;
    });
}

void TGraphicReport::SetVisible(const QString &fieldName, bool visible)
{
    GuardedVoid(Module, 302, [&] { Layout.Object(fieldName).Visible = visible; });
}

void TGraphicReport::SetLineVisible(const QString &fieldName, bool visible)
{
    GuardedVoid(Module, 303, [&] {
        ReportObjectType &l = Layout.Object(fieldName);
        if (l.Kind != ReportObjectKind::Line)
            throw EListError(fieldName.toStdString() + " is no line");
        l.Visible = visible;
    });
}

void TGraphicReport::SetRaceData(int fieldNum, const QString &a, const QString &b, const QString &c, bool visible)
{
    GuardedVoid(Module, 304, [&] {
        ReportObjectType &ma = memoNamed(Layout, rd(fieldNum, 'A'));
        ReportObjectType &mb = memoNamed(Layout, rd(fieldNum, 'B'));
        ma.Text = a;
        ma.Visible = visible;
        mb.Text = b;
        mb.Visible = visible;
        // An empty third text leaves part C exactly as it was, both text and visibility. To blank
        // or hide it, a caller has to address the field itself, as SetForNumRuns does for RD14C.
        if (!c.isEmpty()) {
            ReportObjectType &mc = memoNamed(Layout, rd(fieldNum, 'C'));
            mc.Text = c;
            mc.Visible = visible;
        }
    });
}

// Moves a memo and shows or hides it without touching its text. The values go in as given, with no
// cut at the table's edge.
void TGraphicReport::SetAlpineCombinedFields(const QString &fieldName, double left, double width, bool visible)
{
    GuardedVoid(Module, 305, [&] {
        ReportObjectType &m = memoNamed(Layout, fieldName);
        m.Left = left;
        m.Width = width;
        m.Visible = visible;
    });
}

// Brings the jury block back to its plain form for a race of n runs, undoing moves made through
// SetAlpineCombinedFields. The heading has no run number just when n is 1, and the second-run
// block appears just when n is 2. It empties parts A and B of rows 14 to 16, so their data must be
// set after this call.
void TGraphicReport::SetForNumRuns(int n)
{
    GuardedVoid(Module, 306, [&] {
        QString raceInformation = n == 1 ? QStringLiteral("Race Information") : QStringLiteral("Race Information Run 1");
        LanguageGraphics(raceInformation);
        SetHeaderField(QStringLiteral("JH3"), raceInformation, true);
        SetHeaderField(QStringLiteral("JH1"), QStringLiteral("Jury"), true);
        SetHeaderField(QStringLiteral("JH2"), QStringLiteral("Technical Data"), true);
        // This shows the bar in any case, so the SetVisible call for JH4 further down must come
        // later to hide it again for a single run.
        SetHeaderField(QStringLiteral("JH4"), QStringLiteral("Race Information Run 2"), true);
        for (const char *name : {"JH2C", "JH2B", "JH3B", "JH4B"})
            SetVisible(QString::fromLatin1(name), false);
        // The same places as in addJuryRows; row 5 is set apart because its value is wider than
        // those of rows 6 to 9.
        SetAlpineCombinedFields(QStringLiteral("RD5B"), 460, 218.82, true);
        for (int row = 6; row <= 9; ++row)
            SetAlpineCombinedFields(rd(row, 'B'), 544, 134.82, true);
        for (int row = 5; row <= 9; ++row)
            SetAlpineCombinedFields(rd(row, 'C'), 503, 10, false);
        const bool twoRuns = n == 2;
        SetVisible(QStringLiteral("JH4"), twoRuns);
        for (int row = 14; row <= 16; ++row)
            SetRaceData(row, QString(), QString(), QString(), twoRuns);
        // SetRaceData skips an empty third text, so this field is set directly, with a space as
        // its text.
        SetHeaderField(QStringLiteral("RD14C"), QStringLiteral(" "), twoRuns);
    });
}

// Showing the block makes all its objects visible, including those the template starts hidden,
// such as JH2C and RD6C. SetForNumRuns hides these two again, so it belongs after this call.
void TGraphicReport::SetJuryBandVisible(bool v)
{
    GuardedVoid(Module, 307, [&] {
        ReportBandType &jury = Layout.Band(QStringLiteral("JuryBand"));
        jury.Height = v ? JuryBandHeight : 0;
        for (ReportObjectType &o : jury.Objects)
            o.Visible = v;
    });
}

void TGraphicReport::SetBottomBands(bool tdVisible, bool othersVisible)
{
    GuardedVoid(Module, 308, [&] {
        // The height alone changes here, while the other three bands also have their Visible flag
        // set. Those three hang below this band through their child names.
        Layout.Band(QStringLiteral("TDBand")).Height = tdVisible ? TDBandHeight : 0;
        const std::pair<const char *, double> others[] = {{"ForerunnersBand", ForerunnersBandHeight},
                                                          {"CourseConditionsBand", CourseConditionsBandHeight},
                                                          {"LegendBand", LegendBandHeight}};
        for (const auto &[name, height] : others) {
            ReportBandType &b = Layout.Band(QString::fromLatin1(name));
            b.Visible = othersVisible;
            b.Height = othersVisible ? height : 0;
        }
    });
}

// Empties the rows and hides all headings but the first, which SetField fills next. Row styles are
// not touched; ClearReportStyles resets those.
void TGraphicReport::ClearGraphicReport()
{
    GuardedVoid(Module, 309, [&] {
        ClearReportData();
        for (int h = 2; h <= MaxReportCells; ++h)
            Layout.Object(QStringLiteral("H") + QString::number(h)).Visible = false;
    });
}

// Adds the next column, with its heading and its entry in style 1, and moves both counters on for
// the following call. The caller starts with item 0 and leftPos at the left edge. From 40, a width
// of 50 and padding of 5 give H1 at 40 and leave leftPos at 95; the next call cuts H1 from 150 to
// 55 and puts H2 at 95.
void TGraphicReport::SetField(int &item, int &leftPos, int width, int padding, bool bold, QChar justify, const QString &s)
{
    GuardedVoid(Module, 310, [&] {
        // The first column empties the table, so columns must be defined before any row is added.
        if (item == 0)
            ClearGraphicReport();
        ++item;
        // A heading may reach over the columns to its right, but not under the next heading nor
        // past the table's frame.
        if (item > 1) {
            ReportObjectType &before = memoNamed(Layout, QStringLiteral("H") + QString::number(item - 1));
            // The upper bound is the heading's present width, so this can shorten it but not widen
            // it, and a next column further left gives 0 rather than a negative width.
            before.Width = std::clamp(double(leftPos) - before.Left, 0.0, before.Width);
        }
        ReportObjectType &heading = memoNamed(Layout, QStringLiteral("H") + QString::number(item));
        heading.Text = s;
        heading.Left = leftPos;
        // A heading at 600 gets 80 units, and one at or beyond 680 gets 0.
        heading.Width = std::clamp(TableRight - leftPos, 0.0, HeadingWidth);
        heading.Visible = true;
        // The column keeps its full width here; the cut at the table's edge happens when
        // ApplyReportStyle places the cell.
        SaveStyleItem(1, item, leftPos, width, bold, justify);
        leftPos += width + padding;
    });
}

// Changes the shared data band itself, so the style stays in force until another is applied; rows
// of differing styles need a call at each change.
void TGraphicReport::SetReportStyle(int n)
{
    GuardedVoid(Module, 311, [&] { ApplyReportStyle(Layout.Band(QStringLiteral("MasterData1")), GraphicReportStyles[n]); });
}

// The one report object, built on first use with its whole template. Building it draws text for
// the footer logo, so the Qt GUI application must exist before the first call.
TGraphicReport &GraphicReport()
{
    static TGraphicReport report;
    return report;
}

} // namespace pistora
