/*
 * Lays a report's bands and data rows out as pages of positioned objects, then draws those pages.
 * PrepareReport moves down the page by band heights, breaks pages and resolves the bracketed
 * names, and never measures text; its result is a plain value that the drawing functions read and
 * do not change. Text is fitted to its box only while it is painted, so a long text shrinks or is
 * cut but cannot move a row. The image preview, the paged devices and the PDF all go through
 * PaintPreparedPage and differ just in scale and origin. RowsPerPage repeats the room calculation
 * of the layout, so the two must change together.
 */
#include "reports/rules/BandedReport.h"

#include "core/base/ErrorTrace.h"
#include "reports/rules/ReportFonts.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace pistora {

namespace {

// Passed to Guarded with a different number at each of its three uses below, which tells them
// apart.
constexpr const char *Module = "PrintGraphicsNew";

// Heights are sums of fractions; a row that fits to within this much fits.
constexpr double Tolerance = 1e-6;

// Taken off both sides of a memo before its text is fitted: a memo 100 wide offers 96 to the text.
constexpr double TextGapX = 2;
// A text that does not fit its memo is drawn smaller, but never below this height (report units,
// about 5 points); what still does not fit then ends with an ellipsis.
constexpr double MemoFloorHeight = 7;
constexpr double TextGapY = 1;

// These two names are tested before the report's own values, so a value of the same name is never
// asked for. PrepareReport looks for the page count by its bracketed spelling and must be changed
// along with the name here.
const QString PageNumberName = QStringLiteral("Page#");
const QString PageCountName = QStringLiteral("TotalPages#");

// Judges one band by itself. A FirstPageOnly band left out on page 2 does not take its children
// with it, because BandChain stops at invisible bands only.
bool printsOn(const ReportBandType &band, int page)
{
    return band.Visible && !(band.FirstPageOnly && page > 1);
}

// The text of an expression memo: "[name]" replaced by its value. A "[" without its "]" stays.
QString expanded(const QString &text, int row, int page, int pageCount, const ReportDataSourceType &data)
{
    // With page 2 of 5, "Page [Page#] of [TotalPages#]" becomes "Page 2 of 5". Values go straight
    // to the output and are not searched again, so a value that itself holds brackets prints as it
    // is.
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'[', at);
        if (open < 0) {
            out += QStringView(text).mid(at);
            break;
        }
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(at);
            break;
        }
        out += QStringView(text).mid(at, open - at);
        const QString name = text.mid(open + 1, close - open - 1);
        // A page count of 0 means not known yet and gives no text. Without a Value function any
        // other name disappears together with its brackets.
        if (name == PageNumberName)
            out += QString::number(page);
        else if (name == PageCountName)
            out += pageCount > 0 ? QString::number(pageCount) : QString();
        else if (data.Value)
            out += data.Value(name, row);
        at = close + 1;
    }
    return out;
}

QFont qtFont(const ReportFontType &font)
{
    QFont f = ReportFontFor(font.Family);
    // No ligatures: the text read back from the PDF (searched, copied, checked) is the text set.
    f.setStyleStrategy(QFont::PreferNoShaping);
    // Unhinted, a text is as wide where it is measured as on every device it is drawn on.
    f.setHintingPreference(QFont::PreferNoHinting);
    // The painter is scaled to report units before text is drawn, so a pixel here is one report
    // unit, whatever the device's resolution. Qt does not accept a size of 0 or less, hence the
    // minimum of 1.
    f.setPixelSize(std::max(1, font.Height));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

// No wrapping flag is given: the lines have been broken by wrappedLines already, and a second wrap
// by the painter could break them elsewhere.
int alignmentOf(const ReportObjectType &memo)
{
    int flags = 0;
    switch (memo.HAlign) {
    case ReportHAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case ReportHAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case ReportHAlign::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (memo.VAlign) {
    case ReportVAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case ReportVAlign::Center:
        flags |= Qt::AlignVCenter;
        break;
    case ReportVAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    return flags;
}

QString drawnText(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString t = text;
    // The pair has to go first. In the other order "a\r\nb" would end up with two line breaks and
    // an empty line between a and b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// Fonts are made once per look while a page is drawn.
class FontCache {
public:
    // The reference points into the hash, and a later call that adds a font may move it, so finish
    // with one font before asking for the next. The colour is not part of the key because a QFont
    // holds none; paintMemo sets it as the pen.
    const QFont &get(const ReportFontType &font)
    {
        const QString key = font.Family + u'/' + QString::number(font.Height) + (font.Bold ? u'b' : u'-') +
                            (font.Italic ? u'i' : u'-') + (font.Underline ? u'u' : u'-');
        auto it = fonts_.find(key);
        if (it == fonts_.end())
            it = fonts_.insert(key, qtFont(font));
        return it.value();
    }

private:
    QHash<QString, QFont> fonts_;
};

// A memo's text as it is drawn: its lines (wrapped at the room's width when the memo wraps) and
// the scale its font is drawn at.
struct FittedText {
    // Broken and measured in the unscaled font, so a line may be as wide as the room divided by
    // Scale.
    QStringList Lines;
    double Scale = 1;
};

QStringList wrappedLines(const QString &text, bool wrap, const QFontMetricsF &metrics, double width)
{
    // The width is in units of the unscaled font. Even an empty text gives one empty line, so the
    // result is never empty.
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        if (!wrap) {
            lines << paragraph;
            continue;
        }
        QString line;
        for (const QString &word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // The first word of a line is taken whatever its width, so a word wider than the room
            // stands alone on its line and is left to fitText to shrink or shorten. Spaces at the
            // start of a line are lost on the way, those between words are kept.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width)
                line = longer;
            else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    return lines;
}

// The line cut at the end of the last whole letter that leaves room for the ellipsis after it;
// nothing where not even the ellipsis fits.
QString withEllipsis(const QString &line, const QFontMetricsF &metrics, double width)
{
    const QString ellipsis(QChar(0x2026));
    if (metrics.horizontalAdvance(ellipsis) > width)
        return QString();
    QString kept = line;
    while (!kept.isEmpty() && metrics.horizontalAdvance(kept + ellipsis) > width)
        kept.chop(1);
    // Trimming removes a space left at the cut, so the ellipsis follows the last letter directly.
    return kept.trimmed() + ellipsis;
}

double linesHeight(const QStringList &lines, const QFontMetricsF &metrics)
{
    // A single line needs no leading below it; several lines are counted at the full line spacing.
    return lines.size() == 1 ? metrics.height() : lines.size() * metrics.lineSpacing();
}

double widestLine(const QStringList &lines, const QFontMetricsF &metrics)
{
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A text too wide (or on several lines too tall) for its room is drawn smaller, down to the floor
// size; what then still does not fit is shortened to whole letters and an ellipsis.
FittedText fitText(const QString &text, bool wrap, const QFont &font, double width, double height)
{
    const QFontMetricsF metrics(font);
    // A font of 14 units may go down to 7 / 14 = 0.5 of its size. One of 7 units or less gets a
    // floor of 1 and is not shrunk at all.
    const double floorScale = std::min(1.0, MemoFloorHeight / double(std::max(1, font.pixelSize())));
    FittedText fitted;
    double scale = 1;
    for (int tries = 0; tries < 50; ++tries) {
        fitted.Scale = scale;
        // A smaller scale leaves more room in font units: a width of 96 at scale 0.8 wraps as 120.
        // The lines therefore have to be broken again on each try.
        fitted.Lines = wrappedLines(text, wrap, metrics, width / scale);
        const double wide = widestLine(fitted.Lines, metrics) * scale;
        const double tall = linesHeight(fitted.Lines, metrics) * scale;
        // The half unit of slack in height is repeated in the next-scale and line-count formulas
        // below and must be the same in all three.
        if (wide <= width + Tolerance && tall <= height + 0.5)
            return fitted;
        // Tested after the fit, so the floor size itself is tried before the text is shortened. A
        // wrapped text of 14 units reaches its floor of 0.5 after 14 steps of 0.95.
        if (scale <= floorScale)
            break;
        // Lines that do not wrap go straight to the size that fits; wrapped text a step at a time.
        double next = scale * 0.95;
        if (!wrap && wide > 0 && tall > 0)
            next = std::min(next, scale * std::min(width / wide, (height + 0.5) / tall) * (1 - 1e-9));
        scale = std::max(floorScale, next);
    }
    const double room = width / fitted.Scale;
    // In a box 30 high at scale 0.5 with a line spacing of 16, 30.5 / 0.5 / 16 = 3.8 leaves three
    // lines. One line is kept even in a box too low for it.
    const int shown = std::max(1, int((height + 0.5) / fitted.Scale / metrics.lineSpacing()));
    const bool dropped = fitted.Lines.size() > shown && fitted.Lines.size() > 1;
    if (dropped)
        fitted.Lines = fitted.Lines.mid(0, shown);
    for (qsizetype i = 0; i < fitted.Lines.size(); ++i) {
        const bool last = i == fitted.Lines.size() - 1;
        // When lines were dropped, the last one kept takes an ellipsis even if it fits, so the
        // reader can see that text is missing.
        if (metrics.horizontalAdvance(fitted.Lines[i]) > room || (last && dropped))
            fitted.Lines[i] = withEllipsis(fitted.Lines[i], metrics, room);
    }
    return fitted;
}

void paintMemo(QPainter &painter, const PlacedObjectType &memo, FontCache &fonts)
{
    // Drawn in the order fill, text, frame: the fill would otherwise hide the text, and the frame
    // stays whole on top.
    const QRectF box(memo.Left, memo.Top, memo.Width, memo.Height);
    if (memo.Fill.isValid())
        painter.fillRect(box, memo.Fill);
    if (!memo.Text.isEmpty()) {
        const QFont &font = fonts.get(memo.Font);
        // Text keeps a small gap to the box's sides, so framed and filled memos read clean; its
        // height may take the whole box.
        const QRectF inner = box.adjusted(TextGapX, 0, -TextGapX, 0);
        // A memo narrower than its two side gaps would give a negative width, so that is raised to
        // 0.
        const FittedText fitted = fitText(drawnText(memo.Text), memo.WordWrap, font, std::max(0.0, inner.width()),
                                          box.height());
        const QFontMetricsF metrics(font);
        const double textHeight = linesHeight(fitted.Lines, metrics) * fitted.Scale;
        // The gap above and below is given only when the text leaves room for it. A text 11 high
        // in a box of 12 uses the whole box, since 11 is more than 12 - 2.
        const QRectF room = textHeight <= box.height() - 2 * TextGapY ? inner.adjusted(0, TextGapY, 0, -TextGapY) : inner;
        painter.save();
        painter.setFont(font);
        painter.setPen(memo.Font.Color);
        // The origin moves to the room's corner before scaling, so the text shrinks towards that
        // corner, and the rectangle is divided by the scale to cover the same room: 96 wide at 0.5
        // becomes 192. Alignment then works against the real box edges.
        painter.translate(room.topLeft());
        painter.scale(fitted.Scale, fitted.Scale);
        painter.drawText(QRectF(0, 0, room.width() / fitted.Scale, room.height() / fitted.Scale), alignmentOf(memo),
                         fitted.Lines.join(u'\n'));
        painter.restore();
    }
    if (memo.Framed) {
        painter.setPen(QPen(Qt::black, memo.PenWidth));
        // drawRect also fills with the current brush, which would cover the text just drawn.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void paintPicture(QPainter &painter, const PlacedObjectType &picture)
{
    // A null picture has a width and height of 0, which the scale below would divide by.
    if (picture.Picture.isNull() || picture.Width <= 0 || picture.Height <= 0)
        return;
    const double iw = picture.Picture.width();
    const double ih = picture.Picture.height();
    // The 1.0 prevents enlarging. A picture of 200 x 100 in a box of 100 x 80 gets min(1, 0.5,
    // 0.8) = 0.5, is drawn at 100 x 50 and stands 15 below the top of the box.
    const double scale = std::min({1.0, picture.Width / iw, picture.Height / ih});
    const double w = iw * scale;
    const double h = ih * scale;
    const QRectF target(picture.Left + (picture.Width - w) / 2, picture.Top + (picture.Height - h) / 2, w, h);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture.Picture);
    painter.restore();
}

QString xml(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

double MmToReportUnits(double mm)
{
    // An inch is 25.4 mm, so a margin of 10 mm is about 37.8 units; the fraction is kept.
    return mm / 25.4 * ReportUnitsPerInch;
}

double ReportPageSetupType::PageWidth() const
{
    return MmToReportUnits(QPageSize(Size).size(QPageSize::Millimeter).width());
}

double ReportPageSetupType::PageHeight() const
{
    return MmToReportUnits(QPageSize(Size).size(QPageSize::Millimeter).height());
}

// ---- The report ----

void TBandedReport::AddBand(const ReportBandType &band)
{
    bands_.append(band);
    index();
}

void TBandedReport::index()
{
    // Both maps are rebuilt from nothing and hold positions, not pointers, so they survive the
    // list moving in memory. If a name occurs twice, the later one is found.
    bandIndex_.clear();
    objectIndex_.clear();
    for (int b = 0; b < bands_.size(); ++b) {
        bandIndex_.insert(bands_[b].Name, b);
        for (int o = 0; o < bands_[b].Objects.size(); ++o)
            objectIndex_.insert(bands_[b].Objects[o].Name, {b, o});
    }
}

ReportBandType &TBandedReport::Band(const QString &name)
{
    // The position is used as indexed, without the check that Object makes, so bands must not be
    // reordered or removed through Bands(). The reference returned holds until the band list
    // changes.
    const auto it = bandIndex_.constFind(name);
    if (it == bandIndex_.constEnd())
        throw EListError("the report has no band " + name.toStdString());
    return bands_[it.value()];
}

const ReportBandType &TBandedReport::Band(const QString &name) const
{
    return const_cast<TBandedReport *>(this)->Band(name);
}

ReportObjectType &TBandedReport::Object(const QString &name)
{
    const auto it = objectIndex_.constFind(name);
    if (it == objectIndex_.constEnd())
        throw EListError("the report has no object " + name.toStdString());
    // The index stays right as long as objects are neither added to nor removed from a band
    // other than through AddBand; a band's list changed by hand is checked here.
    ReportBandType &band = bands_[it.value().first];
    // After the rebuild the name is either at its indexed place or gone from the index, so the
    // second call returns or throws and does not recurse further.
    if (it.value().second >= band.Objects.size() || band.Objects[it.value().second].Name != name) {
        index();
        return Object(name);
    }
    return band.Objects[it.value().second];
}

const ReportObjectType &TBandedReport::Object(const QString &name) const
{
    // The call can rebuild the index, so even this const lookup may write to the report; do not
    // run it from several threads at once.
    return const_cast<TBandedReport *>(this)->Object(name);
}

bool TBandedReport::HasObject(const QString &name) const
{
    // Answers from the index as last built, without looking at the bands themselves.
    return objectIndex_.contains(name);
}

const ReportBandType *TBandedReport::FirstBandOf(ReportBandKind kind) const
{
    for (const ReportBandType &band : bands_)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

QList<const ReportBandType *> BandChain(const TBandedReport &report, const ReportBandType *first)
{
    QList<const ReportBandType *> chain;
    // An invisible band ends the chain, so its children do not print either. A null start gives an
    // empty chain, and a child name the report does not hold throws EListError from Band.
    for (const ReportBandType *band = first; band && band->Visible;) {
        if (chain.contains(band))
            break; // a child naming an earlier band would never end
        chain << band;
        band = band->Child.isEmpty() ? nullptr : &report.Band(band->Child);
    }
    return chain;
}

double ChainHeight(const TBandedReport &report, const ReportBandType *first, int page)
{
    double height = 0;
    for (const ReportBandType *band : BandChain(report, first))
        if (printsOn(*band, page))
            height += band->Height;
    return height;
}

QStringList PreparedReportType::PageTexts(int page) const
{
    QStringList texts;
    if (page < 1 || page > Pages.size())
        return texts;
    QList<const PlacedObjectType *> memos;
    for (const PlacedObjectType &o : Pages[page - 1].Objects)
        if (o.Kind == ReportObjectKind::Memo && !o.Text.isEmpty())
            memos << &o;
    // Tops up to half a unit apart count as one line: memos at 10.0 and 10.4 are ordered by their
    // left edges. Memos at the same spot stay in the order they were placed.
    std::stable_sort(memos.begin(), memos.end(), [](const PlacedObjectType *a, const PlacedObjectType *b) {
        if (std::abs(a->Top - b->Top) > 0.5)
            return a->Top < b->Top;
        return a->Left < b->Left;
    });
    for (const PlacedObjectType *o : memos)
        texts << o->Text;
    return texts;
}

// ---- Layout ----

PreparedReportType PrepareReport(const TBandedReport &report, const ReportDataSourceType &data)
{
    PreparedReportType out;
    out.Page = report.Page;

    const ReportBandType *header = report.FirstBandOf(ReportBandKind::PageHeader);
    const ReportBandType *footer = report.FirstBandOf(ReportBandKind::PageFooter);
    const ReportBandType *master = report.FirstBandOf(ReportBandKind::MasterData);
    const ReportBandType *summary = report.FirstBandOf(ReportBandKind::ReportSummary);
    // The lowest point rows and summary may reach. A hidden or absent footer gives its room to
    // them.
    const double footerTop = report.Page.ContentHeight() - (footer && footer->Visible ? footer->Height : 0);

    // Memos whose text holds the page count are finished once it is known.
    struct Pending {
        // The memo is found again by page and position, because a pointer would not survive the
        // object lists growing. Text is the unexpanded original, with its brackets.
        int Page;
        qsizetype Index;
        QString Text;
        int Row;
    };
    QList<Pending> pending;

    int page = 0;
    double y = 0;
    int rowsOnPage = 0;

    // Writes on the current page, so startPage must have run first. It does not move y; callers
    // add the band's height themselves. Row is -1 for bands outside the data.
    const auto place = [&](const ReportBandType &band, double top, int row) {
        if (band.Height <= 0)
            return;
        QList<PlacedObjectType> &objects = out.Pages[page - 1].Objects;
        for (const ReportObjectType &object : band.Objects) {
            if (!object.Visible)
                continue;
            // A copy, so the report's own object keeps its brackets and its position within the
            // band, and can be placed again on the next page.
            PlacedObjectType placed = object;
            placed.Top += top;
            if (placed.Kind == ReportObjectKind::Memo && placed.Expressions) {
                placed.Text = expanded(object.Text, row, page, 0, data);
                // The list size is read before the object is appended and so is the position it is
                // about to get.
                if (object.Text.contains(QStringLiteral("[TotalPages#]")))
                    pending.append({page, objects.size(), object.Text, row});
            }
            objects.append(placed);
        }
    };
    const auto startPage = [&] {
        // The page is added before the header is placed, since place writes to it. A header band
        // that does not print leaves y alone: with a first-page title of 60 and a child of 20, the
        // child starts at 60 on page 1 and at 0 on page 2.
        out.Pages.append(PreparedPageType());
        ++page;
        y = 0;
        rowsOnPage = 0;
        for (const ReportBandType *band : BandChain(report, header)) {
            if (!printsOn(*band, page))
                continue;
            place(*band, y, -1);
            y += band->Height;
        }
    };
    const auto endPage = [&] {
        if (footer && footer->Visible)
            place(*footer, footerTop, -1);
    };

    // The room a row takes with the rows it keeps with it; only itself when they could not stand
    // on one page at all.
    const auto keptHeight = [&](int r, double height) {
        // Rows further on have not been set up yet, so they are taken to be as high as this one. A
        // heading of 20 that keeps two rows after it asks for 60.
        double kept = height;
        for (int k = r; data.KeepWithNext && k + 1 < data.RowCount && data.KeepWithNext(k); ++k)
            kept += height;
        // Measured against the page that a break would open. If the group would not fit there
        // either, a break gains nothing and the row is judged by its own height.
        return kept > footerTop - ChainHeight(report, header, page + 1) + Tolerance ? height : kept;
    };

    startPage();
    if (master && master->Visible) {
        // One copy serves all rows, so whatever BeforeRow changes stays for the rows after it. A
        // hook that hides the band or alters an object for one row has to set it back for the
        // next.
        ReportBandType row = *master;
        for (int r = 0; r < data.RowCount; ++r) {
            if (data.BeforeRow)
                data.BeforeRow(r, row);
            // A hidden row takes no room and does not count as a row on the page.
            if (!row.Visible)
                continue;
            // A page holds at least one row, however tall, so the layout always ends.
            if (y + keptHeight(r, row.Height) > footerTop + Tolerance && rowsOnPage > 0) {
                // The footer goes on the page being left, so it must be placed before startPage
                // moves on to the next.
                endPage();
                startPage();
            }
            place(row, y, r);
            y += row.Height;
            ++rowsOnPage;
        }
    }
    if (summary && summary->Visible) {
        const QList<const ReportBandType *> chain = BandChain(report, summary);
        const double total = ChainHeight(report, summary, page);
        if (total > 0) {
            // With the footer at 980 and a summary of 100, rows ending at 900 send it to a new
            // page. Rows ending at 400 keep it here, pushed down to start at 879 and end at 979.
            if (y + total > footerTop + Tolerance) {
                endPage();
                startPage();
            }
            // The bottom bands end (1 unit) above the page footer of the last page.
            y = std::max(y, footerTop - total - 1);
            for (const ReportBandType *band : chain) {
                place(*band, y, -1);
                y += band->Height;
            }
        }
    }
    endPage();

    // The original text is expanded a second time with its own page and row, now that the count is
    // known. Value is thus asked again about earlier rows after the layout has ended, and must
    // still be able to answer for them.
    for (const Pending &p : pending)
        out.Pages[p.Page - 1].Objects[p.Index].Text = expanded(p.Text, p.Row, p.Page, out.PageCount(), data);
    return out;
}

int RowsPerPage(const TBandedReport &report, int page)
{
    const ReportBandType *header = report.FirstBandOf(ReportBandKind::PageHeader);
    const ReportBandType *footer = report.FirstBandOf(ReportBandKind::PageFooter);
    const ReportBandType *master = report.FirstBandOf(ReportBandKind::MasterData);
    if (!master || master->Height <= 0)
        return 0;
    // The header is measured for the given page, so page 1 can hold fewer rows than later ones
    // when it has first-page bands.
    const double room = report.Page.ContentHeight() - ChainHeight(report, header, page) -
                        (footer && footer->Visible ? footer->Height : 0);
    // A printable height of 1000 less 100 of header and 40 of footer holds 860 / 20 = 43 rows. The
    // tolerance keeps a sum a hair below a whole number from losing a row, as in PrepareReport.
    // The band's own height is used, so changes made by BeforeRow are not counted.
    return std::max(0, int(std::floor((room + Tolerance) / master->Height)));
}

// ---- Drawing ----

void PaintPreparedPage(QPainter &painter, const PreparedReportType &report, int page, double scale)
{
    if (page < 1 || page > report.PageCount())
        return;
    FontCache fonts;
    painter.save();
    // Scaling is added to the transformation the caller has set, so an origin moved to the margin
    // corner stays in place. Pen widths grow with the page too, being in report units.
    painter.scale(scale, scale);
    for (const PlacedObjectType &object : report.Pages[page - 1].Objects) {
        switch (object.Kind) {
        case ReportObjectKind::Memo:
            paintMemo(painter, object, fonts);
            break;
        case ReportObjectKind::Line:
            painter.setPen(QPen(Qt::black, object.PenWidth));
            painter.drawLine(QPointF(object.Left, object.Top),
                             QPointF(object.Left + object.Width, object.Top + object.Height));
            break;
        case ReportObjectKind::Frame:
            painter.setPen(QPen(Qt::black, object.PenWidth));
            painter.setBrush(object.Fill.isValid() ? QBrush(object.Fill) : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(object.Left, object.Top, object.Width, object.Height));
            // The fill is taken off again so that it does not carry over to the objects drawn
            // next.
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportObjectKind::Picture:
            paintPicture(painter, object);
            break;
        }
    }
    painter.restore();
}

QImage RenderPreparedPage(const PreparedReportType &report, int page, double zoom)
{
    return Guarded(Module, 101, QImage(), [&] {
        // Bounds the size of the image: an A4 sheet at the largest zoom is already about 15,900
        // pixels wide.
        const double z = std::clamp(zoom, 0.05, 20.0);
        // Rounded up so that the last fraction of the sheet still has a pixel: A4 at zoom 1 is 794
        // x 1123.
        QImage image(std::max(1, int(std::ceil(report.Page.PageWidth() * z))),
                     std::max(1, int(std::ceil(report.Page.PageHeight() * z))), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // This comes before PaintPreparedPage scales, so the margin has to be given in image
        // pixels. A paged device needs no such shift, as its layout already holds the margins.
        painter.translate(report.Page.Margin() * z, report.Page.Margin() * z);
        PaintPreparedPage(painter, report, page, z);
        painter.end();
        return image;
    });
}

bool PaintPreparedReport(QPagedPaintDevice &device, const PreparedReportType &report, int fromPage, int toPage)
{
    return Guarded(Module, 102, false, [&] {
        // The layout has to be set before the painter begins, so that the first sheet has it too.
        // With these margins the painter's origin is the corner of the printable area.
        const double m = report.Page.MarginMm;
        device.setPageLayout(QPageLayout(QPageSize(report.Page.Size), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                                         QPageLayout::Millimeter));
        const int first = std::max(1, fromPage);
        const int last = std::min(report.PageCount(), toPage);
        QPainter painter;
        if (!painter.begin(&device))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        // A device of 1200 dots per inch gives 1200 / 96 = 12.5 device units per report unit.
        const double scale = device.logicalDpiX() / ReportUnitsPerInch;
        for (int page = first; page <= last; ++page) {
            // Beginning to paint opens the first sheet, so a new one is asked for only between
            // pages; otherwise the document would start with a blank sheet.
            if (page > first)
                device.newPage();
            PaintPreparedPage(painter, report, page, scale);
        }
        return painter.end();
    });
}

QByteArray ReportXmpMetadata(const ReportPdfInfoType &info)
{
    QString x;
    // The packet's opening line and its id are fixed by the XMP standard and have to stay exactly
    // as they are for readers to recognise the packet.
    x += QStringLiteral("<?xpacket begin='\xfeff' id='W5M0MpCehiHzreSzNTczkc9d'?>\n");
    x += QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n");
    x += QStringLiteral("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                        "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    x += QStringLiteral("<dc:format>application/pdf</dc:format>\n");
    x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") + xml(info.Title) +
         QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
    x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") + xml(info.Author) +
         QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n");
    x += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">") + xml(info.Subject) +
         QStringLiteral("</rdf:li></rdf:Alt></dc:description>\n");
    // The keywords are written twice, here as separate entries and below as one comma-separated
    // text, because readers may look in either place. Both come from the same list.
    x += QStringLiteral("<dc:subject><rdf:Bag>");
    for (const QString &keyword : info.Keywords)
        x += QStringLiteral("<rdf:li>") + xml(keyword) + QStringLiteral("</rdf:li>");
    x += QStringLiteral("</rdf:Bag></dc:subject>\n");
    x += QStringLiteral("<pdf:Keywords>") + xml(info.Keywords.join(QStringLiteral(", "))) +
         QStringLiteral("</pdf:Keywords>\n");
    x += QStringLiteral("<xmp:CreatorTool>") + xml(info.Creator) + QStringLiteral("</xmp:CreatorTool>\n");
    x += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return x.toUtf8();
}

QByteArray PreparedReportPdf(const PreparedReportType &report, const ReportPdfInfoType &info)
{
    return Guarded(Module, 103, QByteArray(), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return QByteArray();
        // Set inside the block and used after it: the writer must be destroyed before the buffer
        // it writes to is closed.
        bool drawn = false;
        {
            QPdfWriter writer(&buffer);
            writer.setTitle(info.Title);
            writer.setCreator(info.Creator);
            // The author, subject and keywords are given to the writer through this packet alone;
            // title and creator are also set directly above and should agree with it.
            writer.setDocumentXmpMetadata(ReportXmpMetadata(info));
            drawn = PaintPreparedReport(writer, report, 1, report.PageCount());
        }
        buffer.close();
        // A failed drawing may have left part of a document in the buffer, so that is dropped and
        // an empty result returned.
        return drawn ? bytes : QByteArray();
    });
}

} // namespace pistora
