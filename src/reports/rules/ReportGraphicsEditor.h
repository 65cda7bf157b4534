#pragma once

// The header and footer pictures of graphic reports, without the editor's window: where a picture
// lands on a page, the page miniature the editor draws, the positions under the mouse, and the
// editor's commands on the race's pictures. A page has three positions in a band at its top and
// two at its bottom; the program's own logo always takes the bottom right.
//
// Picture names come from race files, also from other people's races, so a name is only ever used
// as a file of the data folder's "Report Graphics" folder: a bare file name, never a path.

#include "core/model/RaceData.h"
#include "reports/rules/GraphicReportFiles.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace pistora {

// The page miniature at zoom 1.0, in pixels.
inline constexpr int MiniatureWidth = 410;
inline constexpr int MiniatureHeight = 534;

// Pictures per page, and the program's logo as a sixth position.
inline constexpr int PicturesPerPage = 5;
inline constexpr int ProgramLogoPosition = 6;
inline constexpr int ProgramLogoSize = 50;
// The size a picture gets when it is added.
inline constexpr qint32 AddedPictureSize = 75;

// Zoom, fixed point: 65536 = 1.0.
inline constexpr qint32 ZoomOne = 65536;
inline constexpr qint32 ZoomInLimit = 390625;
qint32 ZoomIn(qint32 zoom);  // x 125 / 100
qint32 ZoomOut(qint32 zoom); // x 100 / 125
bool CanZoomIn(qint32 zoom);
bool CanZoomOut(qint32 zoom);
QSize MiniatureSize(qint32 zoom);

// "Top Left", "Top Middle", "Top Right", "Bottom Left", "Bottom Middle" for positions 1..5.
QString PositionName(int position);
// The entry (1..10) of a position on page 1 (first page) or 2 (all other pages).
int PictureEntry(int page, int position);

// The bands and margins of a page: the top band to 15 % of the height, the bottom band from 90 %,
// the margins at 10 % and 90 % of the width, whole pixels.
struct PageGeometry {
    int Width = 0;
    int Height = 0;
    int TopBandLine = 0;
    int BottomBandLine = 0;
    int LeftMargin = 0;
    int RightMargin = 0;

    int TopBandHeight() const { return TopBandLine; }
    int BottomBandHeight() const { return Height - BottomBandLine; }
    bool IsTop(int position) const { return position >= 1 && position <= 3; }
};
PageGeometry PageGeometryOf(int width, int height);

// The size a picture is drawn at: scaled to the height of its band, then to `sizePercent`.
QSize DrawnPictureSize(const PageGeometry &page, int position, QSize picture, int sizePercent);
// Where a picture of that drawn size lands at a position, with its offsets (1/500 of the page),
// kept inside the page.
QRect PlacePicture(const PageGeometry &page, int position, QSize drawn, int xOffset, int yOffset);

// The position under the mouse: Vertical 1 top, 2 bottom, 0 none; Horizontal 1..3.
struct PageArea {
    int Vertical = 0;
    int Horizontal = 0;
    // The position 1..5, 0 for none.
    int Position() const;
};
PageArea AreaAt(const PageGeometry &page, int x, int y);
// "[ Top Left ]", or nothing off the positions.
QString AreaLabel(const PageArea &area);

// What the arrow and size buttons of the resize window may do for a picture drawn at `drawn`.
struct ResizeButtons {
    bool Bigger = false;
    bool Smaller = false;
    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
};
ResizeButtons ResizeButtonsFor(const PageGeometry &page, int position, const QRect &drawn, int sizePercent);
enum class ResizeStep { Bigger, Smaller, Left, Right, Up, Down };
void ApplyResizeStep(ReportImageType &picture, ResizeStep step);

// Picture files.
QString ReportGraphicsFolder();
// Creates the folder when missing; false when it could not be made.
bool EnsureReportGraphicsFolder();
// A bare file name: not empty, no folder separator, drive or parent folder, no control character.
bool IsBarePictureName(const QString &name);
// The file of a picture name in the folder; empty for a name that is not bare.
QString ReportPicturePath(const QString &name);

// What is drawn at a position of a page: a file with its size and offsets, the program's logo, or
// nothing. "default" stands for the national logo top left (the Canadian one on a Canadian race)
// and the FIS logo top right.
struct PictureToDraw {
    bool Draw = false;
    bool Logo = false;
    QString Name; // the picture file's name in the folder
    qint32 Size = 0;
    qint32 XOffset = 0;
    qint32 YOffset = 0;
};
// `fisLogo`: whether a default FIS logo is drawn (always in the editor; on reports only on FIS races).
PictureToDraw PictureForPosition(const ReportGraphicsType &pictures, int page, int position, bool canadian,
                                 bool fisLogo);

// The program's own logo picture.
const QImage &ProgramLogoPicture();

// The text of MissingGraphicsLabel for the names not found (each once).
QString MissingGraphicsText(const QStringList &names);

// Drawing a page miniature.
struct PageDrawing {
    QStringList Missing;  // picture names whose file is not there
    QRect RectTo;         // where the last picture was drawn
    bool Complete = true; // false: a picture could not be loaded (after its error box); drawing stopped
};
// The empty page: border, dashed band lines and margins, and the position texts.
void DrawPageMargins(QImage &page);
// One position of a page (1..6) into the image.
void DrawPagePicture(QImage &page, const ReportGraphicsType &pictures, int pageNumber, int position, bool canadian,
                     PageDrawing &drawing);
// The whole page: margins and every position but `leaveOut` (0 = none).
PageDrawing RedrawPage(QImage &page, const ReportGraphicsType &pictures, int pageNumber, bool canadian,
                       int leaveOut = 0);
// A page of the layout drawn at the size of `target` (a printed page).
void DrawLayoutPage(QPainter &painter, const QRect &target, const ReportGraphicsType &pictures, int pageNumber,
                    bool canadian);

// The editor's commands on the race's pictures; each asks and tells through the prompts.
// Add / Replace: the file chosen (empty = cancelled) is copied into the folder when it lies
// elsewhere (asking before a file of that name is replaced); the entry gets its name and size 75.
bool AddGraphic(ReportGraphicsType &pictures, int entry, const QString &chosenFile);
bool DeleteGraphic(ReportGraphicsType &pictures, int entry);
bool DeleteAllOnPage(ReportGraphicsType &pictures, int pageNumber);
bool CopyPageToOtherPage(ReportGraphicsType &pictures, int pageNumber);
// The pictures into the program defaults for new races, and the defaults file saved.
bool UseForNewRaces(const ReportGraphicsType &pictures);
// The "ReportGraphics" section of another race file read into the pictures. A file without one
// leaves the pictures as they are and says so.
bool CopyGraphicsFromRaceFile(ReportGraphicsType &pictures, const QString &fileName);

// The title and filters of the two open dialogs.
QString AddGraphicTitle(int position, bool replace);
QString AddGraphicFileFilter();
QString CopyGraphicsFileFilter();
inline const QString CopyGraphicsTitle = QStringLiteral("Copy Graphics From Another Race - Select Race");

// The "Further details" text, naming the documents folder.
QString FurtherDetailsText(const QString &myDocuments);

} // namespace pistora
