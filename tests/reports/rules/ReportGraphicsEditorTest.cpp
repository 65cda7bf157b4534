/*
 * Tests the work behind the report picture editor without opening a window: page geometry, zoom,
 * resizing, file names, drawing, and the adding, deleting and copying of pictures. The pictures
 * form a table in which entries 1 to 5 are the positions of page 1 and 6 to 10 those of page 2, so
 * a page 2 entry is its position plus 5. Picture files are looked up in the report graphics
 * folder, which the fixture makes first. Buttons for the questions are queued before a call, and
 * the texts shown are read back from prompts afterwards.
 */
#include "reports/rules/ReportGraphicsEditor.h"

#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/ReportPictures.h"
#include "support/CleanProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Shows a rectangle of a failed comparison as its numbers.
static void PrintTo(const QRect &r, std::ostream *out)
{
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

using namespace pistora;

namespace {

// Starts each test with an empty picture table, an existing graphics folder and a second folder
// outside it, from which pictures can be added.
class ReportGraphicsEditorTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // the folders.
        ASSERT_TRUE(EnsureReportGraphicsFolder());
        outside = dir.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkpath(outside));
    }

    // A plain picture of one colour.
    static bool WritePicture(const QString &path, QSize size, QColor colour)
    {
        // The pictures read back by the tests are saved as .png, which loses nothing, so their
        // pixels can be compared exactly.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(path);
    }
    static bool WriteText(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A short write counts as a failure too, so a test never goes on with half a file.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static QString InFolder(const QString &name) { return QDir(ReportGraphicsFolder()).filePath(name); }

    QString outside;
    ReportGraphicsType pictures;
    // The geometry of the page at its unzoomed size, on which the pixel numbers below are based.
    const PageGeometry miniature = PageGeometryOf(MiniatureWidth, MiniatureHeight);
};

TEST_F(ReportGraphicsEditorTest, MiniatureBandsAndMargins)
{
    // The page is 410 wide and 534 high. The margins lie a tenth in from either side, at 41 and
    // 369, and the bottom band takes the 54 rows from 480 to the end.
    EXPECT_EQ(miniature.TopBandLine, 80);
    EXPECT_EQ(miniature.BottomBandLine, 480);
    EXPECT_EQ(miniature.LeftMargin, 41);
    EXPECT_EQ(miniature.RightMargin, 369);
    EXPECT_EQ(miniature.BottomBandHeight(), 54);
    EXPECT_EQ(ReportGraphicsFolder(), QDir(dataFolder()).filePath(QStringLiteral("Report Graphics")));
}

TEST_F(ReportGraphicsEditorTest, PictureSizeFollowsTheBandAndTheSize)
{
    // The size is a percentage of the band's height, and the width follows the picture's own
    // shape. At the top, 75 percent of 80 is 60, so 200 x 100 becomes 120 x 60. At the bottom, the
    // full 54 turns 50 x 200 into 13 x 54, the half pixel being cut off. A picture without width
    // gives an empty size instead of a division by zero.
    const struct {
        int position, size;
        QSize picture, drawn;
    } rows[] = {
        {1, 100, {200, 100}, {160, 80}}, {1, 75, {200, 100}, {120, 60}}, {3, 33, {300, 300}, {26, 26}},
        {4, 50, {200, 100}, {54, 27}},   {5, 100, {50, 200}, {13, 54}},  {2, 75, {0, 10}, {0, 0}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DrawnPictureSize(miniature, row.position, row.picture, row.size), row.drawn)
            << row.position << " " << row.size;
}

TEST_F(ReportGraphicsEditorTest, PicturePlacesAndOffsets)
{
    // A picture is centred in the height of its band, then moved by its offsets and kept on the
    // page. At the top left, 60 in a band of 80 leaves 10 above, and one more pixel makes 11; the
    // left edge is the margin 41 plus 1. The middle is (410 - 120) / 2 = 145, and the right is 369
    // - 120 = 249. Too large an offset stops at the edge: 534 - 80 = 454 downwards, 410 - 120 =
    // 290 to the right and 0 for the other two.
    const struct {
        const char *name;
        int position;
        QSize drawn;
        int x, y;
        QRect expected;
    } rows[] = {
        {"top left", 1, {120, 60}, 0, 0, {42, 11, 120, 60}},
        {"top left, offset down", 1, {120, 60}, 0, 8, {42, 19, 120, 60}},
        {"top middle", 2, {120, 60}, 0, 0, {145, 11, 120, 60}},
        {"top right", 3, {120, 60}, 0, 0, {249, 11, 120, 60}},
        {"bottom left", 4, {54, 27}, 0, 0, {42, 494, 54, 27}},
        {"bottom middle", 5, {54, 27}, 0, 0, {178, 494, 54, 27}},
        {"logo, bottom right", 6, {54, 27}, 0, 0, {315, 494, 54, 27}},
        {"size 100 pushed to the page bottom", 1, {160, 80}, 0, 500, {42, 454, 160, 80}},
        {"not above the page", 1, {160, 80}, 0, -500, {42, 0, 160, 80}},
        {"right edge kept inside", 3, {120, 60}, 500, 0, {290, 11, 120, 60}},
        {"left edge kept inside", 1, {120, 60}, -500, 0, {0, 11, 120, 60}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PlacePicture(miniature, row.position, row.drawn, row.x, row.y), row.expected) << row.name;
}

TEST_F(ReportGraphicsEditorTest, PositionsUnderTheMouse)
{
    // The areas for the mouse reach past the bands: the top one runs to y 99 though its band ends
    // at 80, and the bottom one starts at 468, above the band line at 480. The bottom right gives
    // 0 because the program's logo stands there and cannot be chosen. A point off the page gives 0
    // and an empty label as well.
    const struct {
        int x, y;
        int position;
        const char *label;
    } rows[] = {
        {10, 10, 1, "[ Top Left ]"},     {200, 99, 2, "[ Top Middle ]"}, {400, 50, 3, "[ Top Right ]"},
        {200, 100, 0, ""},               {200, 300, 0, ""},              {10, 468, 4, "[ Bottom Left ]"},
        {200, 530, 5, "[ Bottom Middle ]"}, {350, 520, 0, ""},           {10, 467, 0, ""},
        {-1, 10, 0, ""},
    };
    for (const auto &row : rows) {
        const PageArea area = AreaAt(miniature, row.x, row.y);
        EXPECT_EQ(area.Position(), row.position) << row.x << "," << row.y;
        EXPECT_EQ(AreaLabel(area), QString::fromLatin1(row.label)) << row.x << "," << row.y;
    }
}

TEST_F(ReportGraphicsEditorTest, ZoomStepsAndLimits)
{
    // Zoom is a whole number in which ZoomOne is the unzoomed page, and that is also the lower
    // limit.
    qint32 zoom = ZoomOne;
    EXPECT_FALSE(CanZoomOut(zoom));
    int steps = 0;
    while (CanZoomIn(zoom)) {
        zoom = ZoomIn(zoom);
        ++steps;
    }
    // Eight steps of 5/4 from 65536 come to exactly 390625, so nothing is lost to rounding on the
    // way up.
    EXPECT_EQ(zoom, 390625);
    EXPECT_EQ(steps, 8);
    // The size is cut to whole pixels: 410 x 5.96 gives 2443 and 534 x 5.96 gives 3182.
    EXPECT_EQ(MiniatureSize(zoom), QSize(2443, 3182));
    // Zooming out has to land exactly on ZoomOne; a value slightly beside it would leave the page
    // a little off its plain size.
    while (CanZoomOut(zoom))
        zoom = ZoomOut(zoom);
    EXPECT_EQ(zoom, ZoomOne);
    // One step makes 512.5 x 667.5, and the halves are dropped.
    EXPECT_EQ(MiniatureSize(ZoomIn(ZoomOne)), QSize(512, 667));
}

TEST_F(ReportGraphicsEditorTest, ResizeButtonsAndSteps)
{
    ReportImageType picture{QStringLiteral("a.png"), 100, 0, 0};
    // The size is already at its upper limit of 100, so the step changes nothing.
    ApplyResizeStep(picture, ResizeStep::Bigger);
    EXPECT_EQ(picture.Size, 100);
    ApplyResizeStep(picture, ResizeStep::Smaller);
    ApplyResizeStep(picture, ResizeStep::Right);
    ApplyResizeStep(picture, ResizeStep::Down);
    ApplyResizeStep(picture, ResizeStep::Down);
    ApplyResizeStep(picture, ResizeStep::Up);
    // One step down in size gives 99, one to the right gives 1, and two down less one up leave 1.
    EXPECT_EQ(picture, (ReportImageType{QStringLiteral("a.png"), 99, 1, 1}));
    // The lower limit is 1, so a picture cannot be shrunk to nothing.
    picture.Size = 1;
    ApplyResizeStep(picture, ResizeStep::Smaller);
    EXPECT_EQ(picture.Size, 1);

    // The picture stands clear of the page edges and of the band's end, and its size lies between
    // the limits, so all six buttons are usable.
    ResizeButtons b = ResizeButtonsFor(miniature, 1, QRect(42, 11, 120, 60), 75);
    EXPECT_TRUE(b.Bigger && b.Smaller && b.Left && b.Right && b.Up && b.Down);
    // At 0, 0 there is no room to the left or above. With 80 rows it fills the top band, which
    // rules out Down, and size 100 rules out Bigger.
    b = ResizeButtonsFor(miniature, 1, QRect(0, 0, 160, 80), 100);
    EXPECT_FALSE(b.Bigger || b.Left || b.Up || b.Down);
    EXPECT_TRUE(b.Smaller && b.Right);
    // The lower edge is 507 + 27 = 534, the end of the page, so Down is off; size 1 turns Smaller
    // off.
    b = ResizeButtonsFor(miniature, 4, QRect(42, 507, 54, 27), 1);
    EXPECT_FALSE(b.Smaller || b.Down);
    EXPECT_TRUE(b.Up);
    // The top edge sits on the line of the bottom band at 480, so the picture cannot go up out of
    // its band.
    b = ResizeButtonsFor(miniature, 5, QRect(178, 480, 54, 27), 50);
    EXPECT_FALSE(b.Up);
    EXPECT_TRUE(b.Down);
}

TEST_F(ReportGraphicsEditorTest, OnlyBareNamesAreFiles)
{
    // A name must lead to a file directly in the graphics folder. Both kinds of slash, a drive
    // letter with a colon, the dot names, blanks and control characters are therefore refused,
    // while a space inside a name is fine.
    const struct {
        const char *name;
        bool bare;
    } rows[] = {
        {"logo.png", true},       {"Club Logo 2.JPG", true}, {"", false},          {"  ", false},
        {".", false},             {"..", false},             {"../logo.png", false}, {"..\\logo.png", false},
        {"/etc/passwd", false},   {"C:logo.png", false},     {"sub/logo.png", false}, {"a\tb.png", false},
    };
    for (const auto &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(IsBarePictureName(name), row.bare) << row.name;
        // A refused name gives an empty path, which callers have to check before they open
        // anything.
        EXPECT_EQ(ReportPicturePath(name).isEmpty(), !row.bare) << row.name;
    }
    EXPECT_EQ(ReportPicturePath(QStringLiteral("logo.png")), InFolder(QStringLiteral("logo.png")));
}

TEST_F(ReportGraphicsEditorTest, DefaultPicturesAndTheLogo)
{
    // Defaults go to positions 1 and 3 of both pages, which are entries 1, 3, 6 and 8. The entry
    // holds the word default and size 0; the real file and size are settled when the picture is
    // looked up.
    SetGraphicsToDefault(pictures);
    for (int entry = 1; entry <= MaxReportImages; ++entry) {
        const bool isDefault = entry == 1 || entry == 3 || entry == 6 || entry == 8;
        EXPECT_EQ(pictures[entry].ImageName, isDefault ? QStringLiteral("default") : QString()) << entry;
        EXPECT_EQ(pictures[entry].Size, 0) << entry;
    }
    // The arguments after the table are the page and the position. The fourth decides between the
    // two files for the top left, and each brings its own size and offset.
    PictureToDraw d = PictureForPosition(pictures, 1, 1, false, true);
    EXPECT_TRUE(d.Draw);
    EXPECT_EQ(d.Name, QStringLiteral("USSA.png"));
    EXPECT_EQ(d.Size, 33);
    EXPECT_EQ(d.YOffset, 8);
    d = PictureForPosition(pictures, 2, 1, true, true);
    EXPECT_EQ(d.Name, QStringLiteral("AlpineCanada.png"));
    EXPECT_EQ(d.Size, 75);
    EXPECT_EQ(d.YOffset, 0);
    // Page 2, position 3 is entry 8, which shows that the page is taken into account.
    d = PictureForPosition(pictures, 2, 3, false, true);
    EXPECT_EQ(d.Name, QStringLiteral("FIS.jpg"));
    EXPECT_EQ(d.Size, 75);
    EXPECT_FALSE(PictureForPosition(pictures, 1, 3, false, false).Draw); // a report below FIS level
    // Position 2 has no name in its entry, so nothing is drawn.
    EXPECT_FALSE(PictureForPosition(pictures, 1, 2, false, true).Draw);
    // The logo has no entry in the table; its position alone makes it drawn, at size 50.
    d = PictureForPosition(pictures, 1, ProgramLogoPosition, false, true);
    EXPECT_TRUE(d.Draw && d.Logo);
    EXPECT_EQ(d.Size, 50);
    EXPECT_FALSE(ProgramLogoPicture().isNull());
}

TEST_F(ReportGraphicsEditorTest, DrawingAPageFindsItsPictures)
{
    // This is the one file put into the folder, so the other names on the page end up in the
    // missing list.
    ASSERT_TRUE(WritePicture(InFolder(QStringLiteral("red.png")), {200, 100}, Qt::red));
    pictures[1] = {QStringLiteral("red.png"), 75, 0, 0};
    pictures[2] = {QStringLiteral("gone.png"), 75, 0, 0};
    pictures[3] = {QStringLiteral("default"), 0, 0, 0};
    pictures[4] = {QStringLiteral(".."), 75, 0, 0};
    pictures[7] = {QStringLiteral("red.png"), 50, 0, 0}; // the other page
    QImage page(MiniatureWidth, MiniatureHeight, QImage::Format_RGB32);
    const PageDrawing drawing = RedrawPage(page, pictures, 1, false);
    // A missing file does not stop the drawing; the page counts as complete and the names are
    // handed back.
    EXPECT_TRUE(drawing.Complete);
    // The names come in the order of the positions, with default already turned into its file
    // name. The name .. is not a bare file name and is reported like a missing file.
    EXPECT_EQ(drawing.Missing, (QStringList{QStringLiteral("gone.png"), QStringLiteral("FIS.jpg"), QStringLiteral("..")}));
    // gone.png is in this list twice but is named once in the text.
    EXPECT_EQ(MissingGraphicsText(drawing.Missing + QStringList{QStringLiteral("gone.png")}),
              QStringLiteral("The following graphics not found:\r  - gone.png\r  - FIS.jpg\r  - .."));
    // The red picture at top left (42, 11, 120 x 60), the logo at bottom right.
    EXPECT_EQ(QColor(page.pixel(100, 40)), QColor(Qt::red));
    // This point lies where the picture of position 2 would be. It is white because that file is
    // missing, and because red.png in entry 7 belongs to page 2.
    EXPECT_EQ(QColor(page.pixel(200, 40)), QColor(Qt::white));
    EXPECT_NE(QColor(page.pixel(300, 505)), QColor(Qt::white));
    EXPECT_TRUE(MissingGraphicsText({}).isEmpty());
    // Drawing itself shows no message about missing files; it leaves that to its caller.
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(ReportGraphicsEditorTest, AnUnreadablePictureStopsTheDrawing)
{
    // The file exists but holds no image, which is treated differently from a missing one: a
    // message appears at once and the rest of the page is left undrawn.
    ASSERT_TRUE(WriteText(InFolder(QStringLiteral("broken.png")), "not a picture"));
    pictures[1] = {QStringLiteral("broken.png"), 75, 0, 0};
    pictures[2] = {QStringLiteral("gone.png"), 75, 0, 0};
    QImage page(MiniatureWidth, MiniatureHeight, QImage::Format_RGB32);
    const PageDrawing drawing = RedrawPage(page, pictures, 1, false);
    EXPECT_FALSE(drawing.Complete);
    EXPECT_TRUE(drawing.Missing.isEmpty()) << "drawing stopped before position 2";
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.first(), InFolder(QStringLiteral("broken.png")) + QStringLiteral("\r\rError loading image file!"));
}

TEST_F(ReportGraphicsEditorTest, AddingCopiesIntoTheFolderAndAsksBeforeReplacing)
{
    const QString chosen = QDir(outside).filePath(QStringLiteral("club.png"));
    ASSERT_TRUE(WritePicture(chosen, {40, 20}, Qt::blue));
    // The offset is set before adding to show that a new picture takes over the name and size 75
    // but keeps the offsets of its position.
    pictures[2].XOffset = 7;
    EXPECT_FALSE(AddGraphic(pictures, 2, QString())); // cancelled
    ASSERT_TRUE(AddGraphic(pictures, 2, chosen));
    EXPECT_EQ(pictures[2], (ReportImageType{QStringLiteral("club.png"), 75, 7, 0}));
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("club.png"))));
    EXPECT_TRUE(prompts.texts.isEmpty());

    // A second copy of that name: asked, and Cancel leaves the entry.
    ASSERT_TRUE(WritePicture(chosen, {40, 20}, Qt::green));
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(AddGraphic(pictures, 3, chosen));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.first(),
              QStringLiteral("Graphics file are copied to the following folder to be used by the software.\r"
                             "But, there's already a file by that name.\r\r") +
                  chosen + QStringLiteral("\r\rReplace?"));
    // Cancel must leave both the entry and the file in the folder as they were.
    EXPECT_TRUE(pictures[3].ImageName.isEmpty());
    EXPECT_EQ(QImage(InFolder(QStringLiteral("club.png"))).pixelColor(0, 0), QColor(Qt::blue));
    prompts.answer(PromptButton::Ok);
    ASSERT_TRUE(AddGraphic(pictures, 3, chosen));
    EXPECT_EQ(QImage(InFolder(QStringLiteral("club.png"))).pixelColor(0, 0), QColor(Qt::green));

    // From the folder itself nothing is copied or asked.
    prompts.texts.clear();
    // The chosen file is already the one in the folder, so copying it would mean replacing it with
    // itself.
    ASSERT_TRUE(AddGraphic(pictures, 4, InFolder(QStringLiteral("club.png"))));
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(pictures[4].ImageName, QStringLiteral("club.png"));
}

TEST_F(ReportGraphicsEditorTest, DeletingAndCopyingPages)
{
    SetGraphicsToDefault(pictures);
    pictures[2] = {QStringLiteral("mid.png"), 60, 3, 4};
    // A deletion has to be confirmed; after Cancel the entry stays, and the same call with Ok
    // clears it.
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(DeleteGraphic(pictures, 2));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Top Middle - mid.png\r\rDelete?"));
    prompts.answer(PromptButton::Ok);
    ASSERT_TRUE(DeleteGraphic(pictures, 2));
    // The whole entry goes back to its initial state, size and offsets included, not just the
    // name.
    EXPECT_EQ(pictures[2], ReportImageType());

    // The entry was cleared above and is filled again, so the copied page has a picture with
    // values of its own.
    pictures[2] = {QStringLiteral("mid.png"), 60, 3, 4};
    prompts.answer(PromptButton::Ok);
    ASSERT_TRUE(CopyPageToOtherPage(pictures, 1));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("This will copy all the graphics used on the current page\r"
                                                   "to the other page (overwriting any graphics set on that page)"
                                                   "\r\rContinue?"));
    // All five positions are compared, so empty ones must overwrite the other page too. Entry 2
    // with mid.png, for example, arrives in entry 7.
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(pictures[5 + position], pictures[position]) << position;

    prompts.answer(PromptButton::Ok);
    ASSERT_TRUE(DeleteAllOnPage(pictures, 2));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("This will delete all the graphics used on the current page\r\rContinue?"));
    // Page 2 covers entries 6 to 10; the check after the loop shows that page 1 kept its picture.
    for (int entry = 6; entry <= 10; ++entry)
        EXPECT_EQ(pictures[entry], ReportImageType()) << entry;
    EXPECT_EQ(pictures[2].ImageName, QStringLiteral("mid.png"));
}

TEST_F(ReportGraphicsEditorTest, UseForNewRacesSavesTheDefaults)
{
    pictures[4] = {QStringLiteral("foot.png"), 40, 0, 0};
    // The pictures go into the defaults in memory and the defaults file is written as well, so
    // both are checked.
    ASSERT_TRUE(UseForNewRaces(pictures));
    EXPECT_EQ(ProgramDefaults.ReportGraphics, pictures);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Settings saved"));
    EXPECT_TRUE(QFileInfo::exists(DefaultsFileName()));
}

TEST_F(ReportGraphicsEditorTest, CopyingFromAnotherRace)
{
    // The two digits of an element name are page and position: Graphic12 is entry 2, and Graphic24
    // is entry 5 + 4 = 9.
    const QString withSection = dir.filePath(QStringLiteral("other.Pistora"));
    ASSERT_TRUE(WriteText(withSection, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                       "<QVL_USSA_FIS_Race>\r\n"
                                       "  <ReportGraphics>\r\n"
                                       "    <Graphic12>\r\n"
                                       "      <ImageName>..\\..\\secret\\evil.png</ImageName>\r\n"
                                       "      <Size>40</Size>\r\n"
                                       "    </Graphic12>\r\n"
                                       "    <Graphic24>\r\n"
                                       "      <ImageName>..</ImageName>\r\n"
                                       "      <YOffset>-3</YOffset>\r\n"
                                       "    </Graphic24>\r\n"
                                       "  </ReportGraphics>\r\n"
                                       "</QVL_USSA_FIS_Race>\r\n"));
    SetGraphicsToDefault(pictures);
    ASSERT_TRUE(CopyGraphicsFromRaceFile(pictures, withSection));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Graphics copied"));
    // Of the path in the file just the last part is kept, with backslashes counted as separators
    // on every platform.
    EXPECT_EQ(pictures[2], (ReportImageType{QStringLiteral("evil.png"), 40, 0, 0}));
    EXPECT_EQ(pictures[9].YOffset, -3);
    EXPECT_TRUE(ReportPicturePath(pictures[9].ImageName).isEmpty()) << "never a file outside the folder";
    EXPECT_EQ(pictures[1].ImageName, QStringLiteral("default")) << "entries the file does not name stay";

    // Without a graphics section: said so, and nothing changes.
    const QString without = dir.filePath(QStringLiteral("plain.Pistora"));
    ASSERT_TRUE(WriteText(without, "<?xml version=\"1.0\"?>\r\n<QVL_USSA_FIS_Race>\r\n</QVL_USSA_FIS_Race>\r\n"));
    // The table is copied before the failing calls, so a partly applied change would show up as a
    // difference.
    const ReportGraphicsType kept = pictures;
    prompts.texts.clear();
    EXPECT_FALSE(CopyGraphicsFromRaceFile(pictures, without));
    EXPECT_EQ(pictures, kept);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_FALSE(prompts.texts.first().contains(QStringLiteral("Graphics copied")));
    EXPECT_TRUE(prompts.texts.first().endsWith(without));

    prompts.texts.clear();
    const QString missing = dir.filePath(QStringLiteral("nowhere.Pistora"));
    // A file that does not exist has a message of its own, and the table is again left alone.
    EXPECT_FALSE(CopyGraphicsFromRaceFile(pictures, missing));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("File '") + missing + QStringLiteral("' doesn't exist")});
    EXPECT_EQ(pictures, kept);
}

TEST_F(ReportGraphicsEditorTest, TheTitlesAndTheDetailsText)
{
    // The position gives the first half of the title, and the flag chooses between adding and
    // replacing.
    EXPECT_EQ(AddGraphicTitle(1, false), QStringLiteral("Top Left - Add Graphic"));
    EXPECT_EQ(AddGraphicTitle(5, true), QStringLiteral("Bottom Middle - Replace Graphic"));
    // A bar separates the description from its patterns in these filters, so code that hands them
    // to a dialog has to split them there.
    EXPECT_TRUE(AddGraphicFileFilter().startsWith(QStringLiteral("All (*.png;*.gif;*.jpg;*.jpeg;*.bmp)|")));
    EXPECT_TRUE(CopyGraphicsFileFilter().startsWith(QStringLiteral("Race File (*.Pistora)|*.Pistora|")));
    // The folder passed in appears inside the text, so the test looks at the beginning, that line
    // and the end instead of repeating the whole text.
    const QString details = FurtherDetailsText(QStringLiteral("/home/ann/Documents"));
    EXPECT_TRUE(details.startsWith(QStringLiteral("Graphics\r\r- Graphics are defined per race")));
    EXPECT_TRUE(details.contains(QStringLiteral("\r  /home/ann/Documents Quorvel > Pistora > Report Graphics\r\r")));
    EXPECT_TRUE(details.endsWith(QStringLiteral("  be on reports if it is a FIS race.")));
}

} // namespace
