/*
 * Works out where a race's pictures stand in the top and bottom bands of its graphic reports,
 * draws a sample page with them and carries out the editor's commands. RedrawPage paints the empty
 * page and then calls DrawPagePicture for each place, where PictureForPosition says what to draw,
 * DrawnPictureSize how large and PlacePicture where. The geometry is computed from whatever page
 * size it is given, so the same settings serve a small miniature and a printed page. Commands that
 * edit the picture table change it as their last step, and a false result means it is unchanged.
 */
#include "reports/rules/ReportGraphicsEditor.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceFile.h"
#include "core/files/XmlFormat.h"
#include "core/model/Defaults.h"
#include "reports/rules/ReportFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace pistora {

namespace {

const char *const Module = "ReportHeaders";

const QString DefaultName = QStringLiteral("default");

// The program's logo counts as a position too, the last one, although PictureForPosition answers
// for it without looking in the picture table.
bool IsPosition(int position)
{
    return position >= 1 && position <= ProgramLogoPosition;
}

bool IsPage(int page)
{
    return page == 1 || page == 2;
}

// Goes back from a table entry to its place on the page, the reverse of PictureEntry. With five
// pictures per page, entry 7 gives (7 - 1) % 5 + 1 = 2, "Top Middle", just as entry 2 does.
QString EntryDescription(int entry)
{
    return PositionName((entry - 1) % PicturesPerPage + 1);
}

// Same folder, also when reached through another spelling of its path.
bool SameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so two missing folders are not
    // taken for the same one.
    return !ca.isEmpty() && ca == cb;
}

// Painted in code, so the logo needs no picture file. The area outside the rounded plate stays
// transparent and lets the page show through.
QImage BuildProgramLogo()
{
    QImage logo(320, 120, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x3f, 0x7f, 0xc8));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 316, 116), 14, 14);
    // A peak and its snow cap.
    QPainterPath peak;
    peak.moveTo(16, 104);
    peak.lineTo(62, 24);
    peak.lineTo(108, 104);
    peak.closeSubpath();
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    p.drawPath(peak);
    QPainterPath cap;
    cap.moveTo(50, 45);
    cap.lineTo(62, 24);
    cap.lineTo(74, 45);
    cap.lineTo(66, 40);
    cap.lineTo(58, 47);
    cap.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(cap);
    QFont font = ReportFontFor(QStringLiteral("Arial"));
    // Set in pixels rather than points, so the lettering fits the fixed 320 by 120 picture
    // whatever the screen's resolution.
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(118, 0, 196, 120), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Pistora"));
    return logo;
}

} // namespace

// The product is formed in 64 bits to keep it from overflowing before the division. Fractions are
// dropped: 100 goes to 125, then 156, then 195.
qint32 ZoomIn(qint32 zoom)
{
    return static_cast<qint32>(qint64(zoom) * 125 / 100);
}

// Reverses ZoomIn only up to rounding: 156 goes back to 124, not to 125.
qint32 ZoomOut(qint32 zoom)
{
    return static_cast<qint32>(qint64(zoom) * 100 / 125);
}

// Looks at the zoom before the step, so a value just under ZoomInLimit still allows one more step,
// which can end above the limit.
bool CanZoomIn(qint32 zoom)
{
    return zoom < ZoomInLimit;
}

bool CanZoomOut(qint32 zoom)
{
    return zoom > ZoomOne;
}

QSize MiniatureSize(qint32 zoom)
{
    return QSize(int(qint64(MiniatureWidth) * zoom / ZoomOne), int(qint64(MiniatureHeight) * zoom / ZoomOne));
}

QString PositionName(int position)
{
    switch (position) {
    case 1:
        return QStringLiteral("Top Left");
    case 2:
        return QStringLiteral("Top Middle");
    case 3:
        return QStringLiteral("Top Right");
    case 4:
        return QStringLiteral("Bottom Left");
    case 5:
        return QStringLiteral("Bottom Middle");
    default:
        return QString();
    }
}

// Entries count from 1 through both pages: with five pictures per page, position 3 of page 2 is (2
// - 1) * 5 + 3 = 8. The arguments are not checked here, so a caller must have tested them before
// it indexes the table.
int PictureEntry(int page, int position)
{
    return (page - 1) * PicturesPerPage + position;
}

// The guide lines are whole percentages of the page, rounded down. A page of 850 by 1100 gets its
// band lines at 165 and 990 and its margins at 85 and 765.
PageGeometry PageGeometryOf(int width, int height)
{
    PageGeometry g;
    g.Width = width;
    g.Height = height;
    g.TopBandLine = int(qint64(height) * 15 / 100);
    g.BottomBandLine = int(qint64(height) * 90 / 100);
    g.LeftMargin = int(qint64(width) * 10 / 100);
    g.RightMargin = int(qint64(width) * 90 / 100);
    return g;
}

// The band's height sets the scale, so at 100 percent a picture fills its band from top to bottom
// however wide that makes it. A picture of 400 by 200 in a band 165 high at 75 percent first
// becomes 330 by 165 and then 247 by 123.
QSize DrawnPictureSize(const PageGeometry &page, int position, QSize picture, int sizePercent)
{
    // Also keeps the division by the picture's height below from meeting a zero.
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(0, 0);
    const int band = page.IsTop(position) ? page.TopBandHeight() : page.BottomBandHeight();
    // Scaled to the band, truncated, then to the size, truncated; in whole numbers, so that a
    // picture that fits its band exactly is never a pixel short.
    const auto scaled = [&](int length) {
        return int(qint64(length) * band / picture.height() * sizePercent / 100);
    };
    return QSize(scaled(picture.width()), scaled(picture.height()));
}

// Offsets count in steps of 1/500 of the page, so a picture keeps its relative place when the page
// is drawn at another size. In a top band 165 high on a page 1100 high, a picture 123 high starts
// at (165 - 123) / 2 + 1 = 22; a YOffset of 8 adds 8 * 1100 / 500 = 17 and moves it to 39.
QRect PlacePicture(const PageGeometry &page, int position, QSize drawn, int xOffset, int yOffset)
{
    const int w = drawn.width();
    const int h = drawn.height();
    int y = 0;
    if (page.IsTop(position))
        y = (page.TopBandHeight() - h) / 2 + 1;
    else
        y = page.BottomBandLine + (page.BottomBandHeight() - h) / 2 + 1;
    y += int(qint64(yOffset) * page.Height / 500);
    // Held to the top edge first and to the bottom edge second. For a picture taller than the page
    // the second rule wins: y turns negative and the lower part stays in view. The x values below
    // follow the same order.
    y = std::max(0, y);
    if (y + h > page.Height)
        y = page.Height - h;

    int x = 0;
    // Left places start at the left margin, middle ones are centred between the margins, and the
    // right one and the program's logo end at the right margin.
    if (position == 1 || position == 4)
        x = page.LeftMargin + 1;
    else if (position == 2 || position == 5)
        x = page.LeftMargin + (page.RightMargin - page.LeftMargin) / 2 - w / 2;
    else
        x = page.RightMargin - w;
    x += int(qint64(xOffset) * page.Width / 500);
    x = std::max(0, x);
    if (x + w > page.Width)
        x = page.Width - w;
    return QRect(x, y, w, h);
}

// Joins row and column into a place number: 1 to 3 along the top, 4 and 5 at the bottom. 0 stands
// for no place the user can fill, which covers the bottom right and an area that was not hit.
int PageArea::Position() const
{
    if (Vertical == 1 && Horizontal >= 1 && Horizontal <= 3)
        return Horizontal;
    if (Vertical == 2 && (Horizontal == 1 || Horizontal == 2))
        return 3 + Horizontal;
    return 0;
}

// Finds the place under a point. The sensitive zones reach beyond the drawn lines into the body:
// with band lines at 165 and 990 and a bottom band 110 high, y below 206 counts as top and y above
// 963 as bottom. Points between these, or off the page, give an empty area.
PageArea AreaAt(const PageGeometry &page, int x, int y)
{
    PageArea area;
    if (x < 0 || y < 0 || x >= page.Width || y >= page.Height)
        return area;
    if (y < page.TopBandLine * 125 / 100)
        area.Vertical = 1;
    else if (y > page.BottomBandLine - page.BottomBandHeight() / 4)
        area.Vertical = 2;
    if (area.Vertical == 0)
        return area;
    // Thirds of the full page width, margins included. On a page 850 wide the columns change at x
    // 283 and 566.
    area.Horizontal = x < page.Width / 3 ? 1 : x < page.Width * 2 / 3 ? 2 : 3;
    // The bottom right belongs to the program's logo.
    if (area.Position() == 0)
        area = PageArea();
    return area;
}

QString AreaLabel(const PageArea &area)
{
    const int position = area.Position();
    return position == 0 ? QString() : QStringLiteral("[ ") + PositionName(position) + QStringLiteral(" ]");
}

// Judged by the rectangle as drawn and not by the stored offsets, because PlacePicture holds the
// picture on the page and a further step past an edge would change the number without moving
// anything. Up and down stop at the limits of the picture's own band, which is tighter than
// PlacePicture, where the whole page is allowed.
ResizeButtons ResizeButtonsFor(const PageGeometry &page, int position, const QRect &drawn, int sizePercent)
{
    ResizeButtons b;
    b.Bigger = sizePercent < 100;
    b.Smaller = sizePercent > 1;
    const int top = drawn.y();
    const int bottom = drawn.y() + drawn.height();
    b.Left = drawn.x() > 0;
    b.Right = drawn.x() + drawn.width() < page.Width;
    if (page.IsTop(position)) {
        b.Up = top > 0;
        b.Down = bottom < page.TopBandLine;
    } else {
        b.Up = top > page.BottomBandLine;
        b.Down = bottom < page.Height;
    }
    return b;
}

// The size is held between 1 and 100 here, but the offsets are not limited; ResizeButtonsFor tells
// which steps still make sense. One step is 1/500 of the page, so on a page under 500 pixels a
// single step can be too small to show.
void ApplyResizeStep(ReportImageType &picture, ResizeStep step)
{
    switch (step) {
    case ResizeStep::Bigger:
        picture.Size = std::min(100, picture.Size + 1);
        break;
    case ResizeStep::Smaller:
        picture.Size = std::max(1, picture.Size - 1);
        break;
    case ResizeStep::Left:
        --picture.XOffset;
        break;
    case ResizeStep::Right:
        ++picture.XOffset;
        break;
    case ResizeStep::Up:
        --picture.YOffset;
        break;
    case ResizeStep::Down:
        ++picture.YOffset;
        break;
    }
}

QString ReportGraphicsFolder()
{
    // The folder the graphic reports take their pictures from: one place decides where it is.
    return ReportGraphicsDirectory();
}

bool EnsureReportGraphicsFolder()
{
    // mkpath also succeeds when the folder is already there, so this can be called before each
    // copy.
    return Guarded(Module, 201, false, [] { return QDir().mkpath(ReportGraphicsFolder()); });
}

bool IsBarePictureName(const QString &name)
{
    // The reports open a picture by the same rule, so a name the editor keeps is one they find.
    return IsPlainFileName(name);
}

QString ReportPicturePath(const QString &name)
{
    return ReportGraphicPath(name);
}

// Decides what a place shows, in a fixed order: the program's logo, nothing for an entry without a
// name, a preset for the name "default", and otherwise the entry's own picture with its size and
// offsets. Where nothing is to be drawn the result is returned without setting Draw.
PictureToDraw PictureForPosition(const ReportGraphicsType &pictures, int page, int position, bool canadian,
                                 bool fisLogo)
{
    PictureToDraw d;
    // Has to come before the table is indexed, since PictureEntry accepts any numbers.
    if (!IsPage(page) || !IsPosition(position))
        return d;
    if (position == ProgramLogoPosition) {
        d.Draw = true;
        d.Logo = true;
        d.Size = ProgramLogoSize;
        return d;
    }
    const ReportImageType &entry = pictures[PictureEntry(page, position)];
    if (entry.ImageName.isEmpty())
        return d;
    // Presets ignore the size and offsets stored in the entry. The top left gets a national logo,
    // at 75 percent for a Canadian race and otherwise at 33 percent moved down by 8 steps; the top
    // right gets its logo only when fisLogo is set. "default" at another place draws nothing.
    if (entry.ImageName == DefaultName) {
        if (position == 1) {
            d.Draw = true;
            d.Name = canadian ? QStringLiteral("AlpineCanada.png") : QStringLiteral("USSA.png");
            d.Size = canadian ? 75 : 33;
            d.YOffset = canadian ? 0 : 8;
        } else if (position == 3 && fisLogo) {
            d.Draw = true;
            d.Name = QStringLiteral("FIS.jpg");
            d.Size = 75;
        }
        return d;
    }
    d.Draw = true;
    d.Name = entry.ImageName;
    d.Size = entry.Size;
    d.XOffset = entry.XOffset;
    d.YOffset = entry.YOffset;
    return d;
}

const QImage &ProgramLogoPicture()
{
    // Painted on the first call and kept for the rest of the run. Its lettering uses a report
    // font, so the Gui application must exist by then.
    static const QImage logo = BuildProgramLogo();
    return logo;
}

// A picture used at several places is named once, in the order of first appearance.
QString MissingGraphicsText(const QStringList &names)
{
    if (names.isEmpty())
        return QString();
    QString text = QStringLiteral("The following graphics not found:");
    QStringList listed;
    for (const QString &name : names) {
        if (listed.contains(name))
            continue;
        listed << name;
        text += QStringLiteral("\r  - ") + name;
    }
    return text;
}

void DrawPageMargins(QImage &page)
{
    GuardedVoid(Module, 202, [&] {
        const PageGeometry g = PageGeometryOf(page.width(), page.height());
        // Wipes the whole image, so the margins must be drawn before the pictures.
        page.fill(Qt::white);
        QPainter p(&page);
        p.setPen(QPen(Qt::black, 1));
        // An outline drawn with a one-pixel pen covers one pixel more than the width and height
        // given, so without the minus one the right and bottom edges would fall outside the image.
        p.drawRect(0, 0, g.Width - 1, g.Height - 1);
        QPen dashed(QColor(0x80, 0x80, 0x80), 1);
        dashed.setDashPattern({10, 10});
        p.setPen(dashed);
        p.drawLine(0, g.TopBandLine, g.Width - 1, g.TopBandLine);
        p.drawLine(0, g.BottomBandLine, g.Width - 1, g.BottomBandLine);
        p.drawLine(g.LeftMargin, 0, g.LeftMargin, g.Height - 1);
        p.drawLine(g.RightMargin, 0, g.RightMargin, g.Height - 1);

        QFont font = ReportFontFor(QStringLiteral("Arial"));
        // Follows the page's height but stops at 8 pixels, which keeps the labels from vanishing
        // on a small miniature. A height of 1100 gives 24.
        font.setPixelSize(std::max(8, g.Height / 45));
        p.setFont(font);
        p.setPen(QColor(0x60, 0x60, 0x60));
        const int line = p.fontMetrics().height();
        const int third = g.Width / 3;
        p.drawText(QRect(0, 0, g.Width, g.Height), Qt::AlignCenter, QStringLiteral("body of report"));
        const QRect below(0, g.TopBandLine + 2, third, line);
        p.drawText(below, Qt::AlignCenter, QStringLiteral("^ top left ^"));
        p.drawText(below.translated(third, 0), Qt::AlignCenter, QStringLiteral("^ top middle ^"));
        p.drawText(below.translated(2 * third, 0), Qt::AlignCenter, QStringLiteral("^ top right ^"));
        // The bottom row has only two labels, as its right third belongs to the program's logo.
        const QRect above(0, g.BottomBandLine - line - 2, third, line);
        p.drawText(above, Qt::AlignCenter, QStringLiteral("bottom left"));
        p.drawText(above.translated(third, 0), Qt::AlignCenter, QStringLiteral("bottom middle"));
    });
}

// Draws one place and reports through `drawing`. A file that is not there is noted in Missing and
// the page goes on without it; a file that cannot be loaded brings a message and clears Complete,
// which ends the loop in RedrawPage. RectTo is overwritten by each picture placed, so after a full
// page it describes the last one.
void DrawPagePicture(QImage &page, const ReportGraphicsType &pictures, int pageNumber, int position, bool canadian,
                     PageDrawing &drawing)
{
    GuardedVoid(Module, 203, [&] {
        // The editor shows every default logo; which of them a report prints is the report's to say.
        const PictureToDraw d = PictureForPosition(pictures, pageNumber, position, canadian, true);
        if (!d.Draw)
            return;
        QImage picture;
        if (d.Logo) {
            picture = ProgramLogoPicture();
        } else {
            const QString path = ReportPicturePath(d.Name);
            // An empty path and a folder of that name are treated like a missing file. The name is
            // noted once even if several places use it.
            if (path.isEmpty() || !QFileInfo(path).isFile()) {
                if (!drawing.Missing.contains(d.Name))
                    drawing.Missing << d.Name;
                return;
            }
            if (!picture.load(path) || picture.isNull()) {
                drawing.Complete = false;
                ThePrompts().error(path + QStringLiteral("\r\r") + QStringLiteral("Error loading image file!"));
                return;
            }
        }
        const PageGeometry g = PageGeometryOf(page.width(), page.height());
        const QSize drawn = DrawnPictureSize(g, position, picture.size(), d.Size);
        const QRect to = PlacePicture(g, position, drawn, d.XOffset, d.YOffset);
        // A small percentage can round down to nothing, such as 1 percent of a height of 90; the
        // empty rectangle is still reported but not painted.
        if (!to.isEmpty()) {
            QPainter p(&page);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(to, picture);
        }
        drawing.RectTo = to;
    });
}

// Places are drawn in rising order, so the program's logo comes last and lies on top where
// pictures overlap. A leaveOut that is no position, such as 0, leaves nothing out.
PageDrawing RedrawPage(QImage &page, const ReportGraphicsType &pictures, int pageNumber, bool canadian, int leaveOut)
{
    PageDrawing drawing;
    GuardedVoid(Module, 204, [&] {
        DrawPageMargins(page);
        for (int position = 1; position <= ProgramLogoPosition && drawing.Complete; ++position)
            if (position != leaveOut)
                DrawPagePicture(page, pictures, pageNumber, position, canadian, drawing);
    });
    return drawing;
}

void DrawLayoutPage(QPainter &painter, const QRect &target, const ReportGraphicsType &pictures, int pageNumber,
                    bool canadian)
{
    GuardedVoid(Module, 205, [&] {
        // Drawn at the printed page's own proportions, three pixels to a point of the miniature.
        const int width = MiniatureWidth * 3;
        // Takes the target's proportions: an image 600 wide for a target of 850 by 1100 becomes
        // 776 high. The lower bounds of 1 avoid a division by zero and an image without height.
        const int height = std::max(1, int(qint64(width) * target.height() / std::max(1, target.width())));
        QImage page(width, height, QImage::Format_RGB32);
        RedrawPage(page, pictures, pageNumber, canadian);
        painter.drawImage(target, page);
    });
}

// Brings the chosen file into the graphics folder where needed and records only its bare name, so
// the table holds no path that would be tied to one computer. The entry is written last: after a
// declined question or a failed copy the previous picture is still set.
bool AddGraphic(ReportGraphicsType &pictures, int entry, const QString &chosenFile)
{
    return Guarded(Module, 206, false, [&] {
        if (chosenFile.isEmpty() || entry < 1 || entry > MaxReportImages)
            return false;
        const QFileInfo chosen(chosenFile);
        const QString name = chosen.fileName();
        if (!IsBarePictureName(name))
            return false;
        const QString folder = ReportGraphicsFolder();
        // A file picked from the graphics folder itself is not copied, which avoids asking whether
        // it should replace itself.
        if (chosen.isFile() && !SameFolder(chosen.absolutePath(), folder)) {
            EnsureReportGraphicsFolder();
            const QString target = JoinPath(folder, name);
            if (QFileInfo::exists(target)) {
                const QString question =
                    QStringLiteral("Graphics file are copied to the following folder to be used by the software.\r"
                                   "But, there's already a file by that name.\r\r") +
                    chosenFile + QStringLiteral("\r\r") + QStringLiteral("Replace?");
                if (!ThePrompts().confirmOkCancel(question, PromptButton::Ok))
                    return false;
            }
            QString error;
            if (!CopyFileSafely(chosenFile, target, &error)) {
                ThePrompts().error(QStringLiteral("Unable to copy the graphics file to\r") + target +
                                   QStringLiteral("\r\r") + error);
                return false;
            }
        }
        // Only the name and size are set. A picture that replaces another takes over its offsets
        // and so stands in the same spot.
        pictures[entry].ImageName = name;
        pictures[entry].Size = AddedPictureSize;
        return true;
    });
}

bool DeleteGraphic(ReportGraphicsType &pictures, int entry)
{
    return Guarded(Module, 207, false, [&] {
        if (entry < 1 || entry > MaxReportImages)
            return false;
        const QString question = EntryDescription(entry) + QStringLiteral(" - ") + pictures[entry].ImageName +
                                 QStringLiteral("\r\r") + QStringLiteral("Delete?");
        if (!ThePrompts().confirmOkCancel(question, PromptButton::Ok))
            return false;
        // Resets the whole entry, so the size and offsets go together with the name and a picture
        // added later starts from the initial offsets.
        pictures[entry] = ReportImageType();
        return true;
    });
}

bool DeleteAllOnPage(ReportGraphicsType &pictures, int pageNumber)
{
    return Guarded(Module, 208, false, [&] {
        if (!IsPage(pageNumber))
            return false;
        if (!ThePrompts().confirmOkCancel(
                QStringLiteral("This will delete all the graphics used on the current page\r\rContinue?"),
                PromptButton::Ok))
            return false;
        // Covers the entries of this page only. The program's logo is not in the table and
        // therefore stays.
        for (int position = 1; position <= PicturesPerPage; ++position)
            pictures[PictureEntry(pageNumber, position)] = ReportImageType();
        return true;
    });
}

bool CopyPageToOtherPage(ReportGraphicsType &pictures, int pageNumber)
{
    return Guarded(Module, 209, false, [&] {
        if (!IsPage(pageNumber))
            return false;
        if (!ThePrompts().confirmOkCancel(
                QStringLiteral("This will copy all the graphics used on the current page\rto the other page "
                               "(overwriting any graphics set on that page)\r\rContinue?"),
                PromptButton::Ok))
            return false;
        // Turns 1 into 2 and 2 into 1, which holds because IsPage has let no other number through.
        // Empty entries are copied as well, so a place that is blank on this page becomes blank on
        // the other.
        const int other = 3 - pageNumber;
        for (int position = 1; position <= PicturesPerPage; ++position)
            pictures[PictureEntry(other, position)] = pictures[PictureEntry(pageNumber, position)];
        return true;
    });
}

bool UseForNewRaces(const ReportGraphicsType &pictures)
{
    return Guarded(Module, 210, false, [&] {
        // The whole table goes into the program defaults, both pages at once, whichever page is
        // being edited.
        ProgramDefaults.ReportGraphics = pictures;
        if (!SaveDefaults())
            return false;
        ThePrompts().information(QStringLiteral("Settings saved"));
        return true;
    });
}

bool CopyGraphicsFromRaceFile(ReportGraphicsType &pictures, const QString &fileName)
{
    return Guarded(Module, 211, false, [&] {
        if (fileName.isEmpty())
            return false;
        if (!QFileInfo(fileName).isFile()) {
            ThePrompts().warning(QStringLiteral("File '") + fileName + QStringLiteral("' doesn't exist"));
            return false;
        }
        QByteArray bytes;
        if (!ReadWholeFile(fileName, &bytes)) {
            ThePrompts().error(QStringLiteral("Unable to Read Race File") + QStringLiteral("\r\r") + fileName);
            return false;
        }
        XmlReader in = XmlReader::FromBytes(bytes);
        // Reading goes into a working copy. The caller's table is replaced only at the end, once a
        // graphics element has been found, so a file without one changes nothing.
        ReportGraphicsType read = pictures;
        bool found = false;
        XmlElement element;
        while (!in.AtEnd()) {
            in.Next(element);
            // The scan runs to the end of the file and doesn't stop at the first match; a further
            // element of this name would be read into the same working copy.
            if (element.Tag == QLatin1String("ReportGraphics")) {
                ReadReportGraphicsXml(in, read);
                found = true;
            }
        }
        if (!found) {
            ThePrompts().warning(QStringLiteral("No graphics were found in this race file; the current graphics are "
                                                "unchanged.") +
                                 QStringLiteral("\r\r") + fileName);
            return false;
        }
        pictures = read;
        ThePrompts().information(QStringLiteral("Graphics copied"));
        return true;
    });
}

QString AddGraphicTitle(int position, bool replace)
{
    return PositionName(position) + (replace ? QStringLiteral(" - Replace Graphic") : QStringLiteral(" - Add Graphic"));
}

// Captions and patterns alternate between the bars. The first pair joins all the picture types,
// and the others offer them one by one.
QString AddGraphicFileFilter()
{
    return QStringLiteral("All (*.png;*.gif;*.jpg;*.jpeg;*.bmp)|*.png;*.gif;*.jpg;*.jpeg;*.bmp|Portable Network "
                          "Graphics (*.png)|*.png|GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image "
                          "File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
}

QString CopyGraphicsFileFilter()
{
    return QStringLiteral("Race File (*.Pistora)|*.Pistora|Race File created before ver 7.0 (*.xml)|*.xml|Alpine "
                          "File, created before ver 4.00 (*.alp)|*.alp");
}

// The folder is shown as names joined by ">" for the user to follow by eye; the path the program
// opens comes from ReportGraphicsFolder.
QString FurtherDetailsText(const QString &myDocuments)
{
    const QString br = QStringLiteral("\r");
    const QString gap = QStringLiteral("\r\r");
    return QStringLiteral("Graphics") + gap +
           QStringLiteral("- Graphics are defined per race, and will apply to both genders.") + gap +
           QStringLiteral("- They aren't kept with the file. They're saved in the folder:") + br + QStringLiteral("  ") +
           myDocuments + QStringLiteral(" Quorvel > Pistora > Report Graphics") + gap +
           QStringLiteral("- If the race file is moved to another computer the graphics used") + br +
           QStringLiteral("  will need to be moved too.") + gap +
           QStringLiteral("- Using large images will produce the sharpest result when printed.") + gap +
           QStringLiteral("- To create a custom layout with more logos make one large wide") + br +
           QStringLiteral("  graphic and load that into the center position and leave the") + br +
           QStringLiteral("  sides blank.") + gap +
           QStringLiteral("- The default logo is a national logo on the top left (USSA or Alpine") + br +
           QStringLiteral("  Canada Alpin) and a FIS logo on the top right which will only") + br +
           QStringLiteral("  be on reports if it is a FIS race.");
}

} // namespace pistora
