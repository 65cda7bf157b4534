/*
 * Checks how the report code turns bytes into hex text, judges and builds file names, and loads
 * logo pictures. The plain tests work on strings alone, while the fixture tests need the data
 * folder that GraphicReportTest supplies. Names and titles pass through two different gates: a
 * logo name is refused outright if it could point elsewhere, but a title is rewritten until it
 * fits a file name. The last test follows a logo from its name through ApplyGraphicLogos into the
 * shared report layout, where it also decides the height of the top band.
 */
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/GraphicReportTestSupport.h"

#include "core/base/ErrorTrace.h"
#include "core/files/DataFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

TEST(GraphicReportFiles, BytesAsHexText)
{
    // Each byte becomes two upper-case digits and a dot, with a dot after the last one too, so
    // four bytes give twelve characters.
    EXPECT_EQ(HexOfBytes("%PDF"), QByteArray("25.50.44.46."));
    // The explicit length is needed because the data starts with a zero byte; without it the array
    // would end there and be empty.
    EXPECT_EQ(HexOfBytes(QByteArray("\x00\xff\x0a", 3)), QByteArray("00.FF.0A."));
    EXPECT_EQ(HexOfBytes(QByteArray()), QByteArray());
}

TEST(GraphicReportFiles, PlainFileNames)
{
    struct Case {
        QString name;
        bool plain;
    };
    // The refusals go beyond separators: a dot padded with spaces, a drive prefix, a line break,
    // and two dots inside an otherwise harmless name all fail. Spaces, brackets, single dots and
    // non-ASCII letters are accepted.
    const QList<Case> cases = {
        {QStringLiteral("logo.png"), true},
        {QStringLiteral("Club Logo (2025).jpg"), true},
        {QStringLiteral("Müller.png"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral(" . "), false},
        {QStringLiteral("../secret.png"), false},
        {QStringLiteral("..\\secret.png"), false},
        {QStringLiteral("sub/logo.png"), false},
        {QStringLiteral("C:logo.png"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("logo..png"), false},
        {QStringLiteral("lo\ngo.png"), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name.toStdString();
        // A refused name yields an empty path, so a caller can test the path alone instead of
        // checking the name first.
        EXPECT_EQ(ReportGraphicPath(c.name).isEmpty(), !c.plain) << c.name.toStdString();
    }
}

TEST(GraphicReportFiles, TitlesMadeFitForAFileName)
{
    struct Case {
        QString text;
        QString part;
    };
    // A pair of dots becomes one underscore, and so does each forbidden character: "..\..\x" has
    // two pairs and two backslashes, giving "____x". That replacement has to come before the ends
    // are trimmed, or the leading pair would vanish. Single dots and spaces at the ends are
    // dropped, as in " .Cup. ".
    const QList<Case> cases = {
        {QStringLiteral("Run 1 Results"), QStringLiteral("Run 1 Results")},
        {QStringLiteral("A/B Results"), QStringLiteral("A_B Results")},
        {QStringLiteral("..\\..\\x"), QStringLiteral("____x")},
        {QStringLiteral("What? <Now>: \"x\" | *"), QStringLiteral("What_ _Now__ _x_ _ _")},
        {QStringLiteral(" .Cup. "), QStringLiteral("Cup")},
        {QStringLiteral("a....b"), QStringLiteral("a__b")},
        {QStringLiteral("Tab\there"), QStringLiteral("Tab_here")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileNamePart(c.text), c.part) << c.text.toStdString();
}

TEST_F(GraphicReportTest, PdfPathsStayInTheReportsFolder)
{
    const QString reports = QDir(dataFolder()).filePath(QStringLiteral("Reports"));
    EXPECT_EQ(ReportsDirectory(), reports);
    EXPECT_EQ(ReportGraphicsDirectory(), QDir(dataFolder()).filePath(QStringLiteral("Report Graphics")));
    EXPECT_EQ(GraphicUploadPdfPath(4321, QStringLiteral("Run 1 Results")), reports + QStringLiteral("/4321 Run 1 Results.pdf"));
    EXPECT_EQ(GraphicUploadPdfPath(4321, QStringLiteral("../../evil")), reports + QStringLiteral("/4321 ____evil.pdf"));
    // The number 1 puts "M" between the race name and the title, and 2 puts "L".
    EXPECT_EQ(GraphicExportPdfPath(QStringLiteral("Valley Cup"), 1, QStringLiteral("Race Results")),
              reports + QStringLiteral("/Valley Cup M Race Results.pdf"));
    EXPECT_EQ(GraphicExportPdfPath(QStringLiteral("../Cup"), 2, QStringLiteral("x/y")), reports + QStringLiteral("/__Cup L x_y.pdf"));
    // Empty parts take their separating space with them, leaving just the letter.
    EXPECT_EQ(QFileInfo(GraphicExportPdfPath(QString(), 1, QString())).fileName(), QStringLiteral("M.pdf"));
}

TEST_F(GraphicReportTest, ConvertToHexOfAFileAndOfNone)
{
    const QString path = dir.filePath(QStringLiteral("small.pdf"));
    ASSERT_TRUE(test::WriteBytes(path, "%PDF"));
    EXPECT_EQ(ConvertToHex(path), QByteArray("25.50.44.46."));
    EXPECT_TRUE(ErrorTrace().isEmpty());
    // A file that can't be read gives empty bytes, the same result as an empty file would, so the
    // error trace is what tells them apart. The trace is checked for being empty first, before
    // this call adds to it.
    EXPECT_EQ(ConvertToHex(dir.filePath(QStringLiteral("missing.pdf"))), QByteArray());
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("PrintGraphicsNew 401 EInOutError")));
}

TEST_F(GraphicReportTest, LogosComeOnlyFromTheReportGraphicsFolder)
{
    ASSERT_TRUE(test::WriteLogo(ReportGraphicPath(QStringLiteral("top.png")), 640, 80, Qt::red));
    // A file outside the folder, named as a race file might name it.
    ASSERT_TRUE(test::WriteLogo(QDir(dataFolder()).filePath(QStringLiteral("outside.png")), 10, 10, Qt::blue));
    TGraphicReport &report = GraphicReport();
    // Slots are counted from 1, and slot 1 feeds object P1, slot 2 feeds P2.
    Array1<QString, GraphicLogoCount> names;
    Array1<bool, GraphicLogoCount> checked;
    names[1] = QStringLiteral("top.png");
    names[2] = QStringLiteral("../outside.png");
    names[3] = QStringLiteral("missing.png");
    checked.fill(true);
    // The result lists the unusable names in slot order. "../outside.png" does exist on disk, so
    // it is the name that rules it out. A ticked slot with no name is not reported.
    const QStringList unusable = ApplyGraphicLogos(report, names, checked);
    EXPECT_EQ(unusable, (QStringList{QStringLiteral("../outside.png"), QStringLiteral("missing.png")}));
    EXPECT_FALSE(report.Layout.Object(QStringLiteral("P1")).Picture.isNull());
    EXPECT_TRUE(report.Layout.Object(QStringLiteral("P2")).Picture.isNull());
    EXPECT_EQ(report.Layout.Band(QStringLiteral("TopGraphicBand")).Height, TopGraphicBandHeight);

    // The top logo unticked, or its file gone: its band takes no room.
    checked[1] = false;
    // The same report is used again, so this call has to undo the band height and picture state
    // that the earlier call left.
    ApplyGraphicLogos(report, names, checked);
    EXPECT_EQ(report.Layout.Band(QStringLiteral("TopGraphicBand")).Height, 0);
    EXPECT_FALSE(report.Layout.Object(QStringLiteral("P1")).Visible);
    checked[1] = true;
    names[1] = QStringLiteral("gone.png");
    ApplyGraphicLogos(report, names, checked);
    EXPECT_EQ(report.Layout.Band(QStringLiteral("TopGraphicBand")).Height, 0);
    // P2 stays visible although its name is still refused: lacking a picture does not hide this
    // object.
    EXPECT_TRUE(report.Layout.Object(QStringLiteral("P2")).Visible);
}
