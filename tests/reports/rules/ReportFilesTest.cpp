/*
 * Checks how the lines of a report become a file. The first tests compare the exact output of the
 * text and RTF conversions, so a changed blank or line end fails them. The later ones run the
 * whole saving, in which the name and type chosen in a dialog pass the extension check and the
 * overwrite question before anything is written. They need no window: a list of answers plays the
 * dialog, and prompt buttons are queued before the call that asks for them.
 */
#include "reports/rules/ReportFiles.h"
#include "reports/rules/ReportPages.h"
#include "reports/ReportTestSupport.h"
#include "support/CleanProgram.h"
#include "support/RaceSamples.h"

#include "core/base/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The fixed head of the RTF output, which the expected texts below build on. The body selects \f2,
// the Courier New entry of this font table, to keep the columns straight.
const QByteArray Preamble = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                            "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern Courier New;}}\r\n"
                            "{\\colortbl\\red0\\green0\\blue0;}\r\n";

} // namespace

TEST(ReportText, EveryLineInTheCodePageWithCrLf)
{
    // No lines give no bytes at all, not a lone line end; an empty line within a report still gets
    // its CR LF.
    EXPECT_EQ(ReportPlainText({}), QByteArray());
    EXPECT_EQ(ReportPlainText({QStringLiteral("René"), QString(), PageMarker, LeftOffMarker}),
              QByteArray("Ren\xe9\r\n\r\n") + PageMarker.toLatin1() + "\r\n$LeftOff\r\n");
}

TEST(ReportRtf, EmptyReportIsTheFrameOnly)
{
    // The blank after \fs16 belongs to the first line, so it is absent when there is none.
    EXPECT_EQ(ReportRtf({}), Preamble + "\\deflang1033\\pard\\plain\\f2\\fs16\r\n\\par }\r\n");
}

TEST(ReportRtf, PageBreakOnlyWithMoreThanThreeLinesAfterTheMarker)
{
    // Eight entries follow the first marker, so it becomes \page. Three follow the second, so it
    // is dropped and x continues on the same page with a plain \par.
    const QStringList lines = {"one", PageMarker, "a", "b", "c", "d", PageMarker, "x", "y", "z"};
    EXPECT_EQ(ReportRtf(lines), Preamble + "\\deflang1033\\pard\\plain\\f2\\fs16 one\r\n"
                                           "\\page \r\n\\par a\r\n\\par b\r\n\\par c\r\n\\par d\r\n"
                                           "\\par x\r\n\\par y\r\n\\par z\r\n\\par }\r\n");
}

TEST(ReportRtf, NamesCannotBreakTheDocument)
{
    struct Case {
        QString line;
        QString rtf;
    };
    // Backslash and braces are RTF syntax and get a backslash. Code page letters become \' with
    // two hex digits, so in \'805 the euro sign is 80 and the 5 is text. A letter outside the code
    // page is written as its Unicode number, 321 for Ł, with ? for readers that cannot show it.
    // The blank after \tab ends the control word and is not printed.
    const QList<Case> cases = {
        {QStringLiteral("C:\\Races\\{draft}"), QStringLiteral("C:\\\\Races\\\\\\{draft\\}")},
        {QStringLiteral("Müller, René"), QStringLiteral("M\\'fcller, Ren\\'e9")},
        {QStringLiteral("Łukasz €5"), QStringLiteral("\\u321?ukasz \\'805")},
        {QStringLiteral("a\tb"), QStringLiteral("a\\tab b")},
        {QStringLiteral("  $LeftOff"), QStringLiteral("  $LeftOff")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfEscaped(c.line), c.rtf) << c.line.toStdString();
}

TEST(ReportRtf, FirstLineKeepsItsLeadingBlanksAndDigits)
{
    // Without the blank that ends \fs16, "2024" would become part of the font size.
    EXPECT_TRUE(ReportRtf({QStringLiteral("2024 RESULTS")}).contains("\\fs16 2024 RESULTS\r\n"));
    EXPECT_TRUE(ReportRtf({QStringLiteral("   CENTRED")}).contains("\\fs16    CENTRED\r\n"));
}

TEST(ReportRtf, SampleReportMatchesTheGoldenFile)
{
    // The sample report reads the global race, so its half is filled and made the current one
    // before the report is written.
    test::FillSampleHalf(Race.Sex[1], 1, 45, 0);
    Race.CurrentSex = 1;
    TReportWriter report;
    test::WriteSampleReport(report, 1, 45);
    test::ExpectGoldenBytes(QStringLiteral("sample-report.doc"), ReportRtf(report.Lines()));
}

TEST(FileNameExtension, FromTheLastDotOfTheNameOnly)
{
    // The extension keeps its case, so a caller comparing it with .txt has to allow for .TXT.
    EXPECT_EQ(FileNameExtension(QStringLiteral("/a/results.TXT")), QStringLiteral(".TXT"));
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(FileNameExtension(QStringLiteral("/a.b/results")), QString());
    // A closing dot counts as an extension of its own, which differs from having none.
    EXPECT_EQ(FileNameExtension(QStringLiteral("results.")), QStringLiteral("."));
    EXPECT_EQ(FileNameExtension(QStringLiteral("a.tar.doc")), QStringLiteral(".doc"));
}

namespace {

// The sample lines hold an accented letter, braces and a page marker, so each kind of file has
// something to convert. The names shown by the dialogs of a test collect in one list.
class SaveReport : public test::CleanProgramTest {
protected:
    const QStringList lines = {QStringLiteral("RESULTS"), QStringLiteral("Ren\u00e9 {x}"), PageMarker, QStringLiteral("end")};

    // A save dialog that answers from a list and records the names it was shown.
    ReportSaveDialog Answers(QList<ReportSaveChoiceType> answers)
    {
        // The lambda is mutable because it uses up its own copy of the answers. It writes to the
        // fixture through this, so it must not outlive the test.
        return [this, answers](ReportSaveChoiceType &choice) mutable {
            shown << choice.FileName;
            // Running out of answers counts as Cancel, so a dialog asked once too often ends the
            // saving instead of repeating for ever.
            if (answers.isEmpty())
                return false;
            choice = answers.takeFirst();
            return true;
        };
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList shown;
};

} // namespace

TEST_F(SaveReport, NameWithoutExtensionTakesTheTypesOwn)
{
    // RTF is saved under .doc and text under .txt. The completed names are new in the folder, so
    // no question is asked.
    ASSERT_TRUE(SaveReportToFile(lines, {}, Answers({{path("results"), ReportFileType::Rtf}})));
    const QByteArray rtf = test::ReadBytes(path("results.doc"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("Ren\\'e9 \\{x\\}"));

    ASSERT_TRUE(SaveReportToFile(lines, {}, Answers({{path("plain"), ReportFileType::Text}})));
    EXPECT_EQ(test::ReadBytes(path("plain.txt")), ReportPlainText(lines));
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(SaveReport, WrongExtensionAsksRetryWithTheCompletedName)
{
    prompts.answer(PromptButton::Retry);
    // The first answer pairs a .doc name with the text type, which brings the question; Retry
    // opens the dialog again and the second answer fits.
    ASSERT_TRUE(SaveReportToFile(lines, {},
                                 Answers({{path("results.doc"), ReportFileType::Text}, {path("results.txt"), ReportFileType::Text}})));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], path("results.doc") + QStringLiteral("\r\rInvalid extension for type of file selected"));
    EXPECT_EQ(prompts.questionButtons[0], (QList<PromptButton>{PromptButton::Retry, PromptButton::Cancel}));
    // The first dialog starts without a name and the second offers the rejected one, so the user
    // can correct it.
    EXPECT_EQ(shown, (QStringList{QString(), path("results.doc")}));
    EXPECT_TRUE(QFile::exists(path("results.txt")));

    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(SaveReportToFile(lines, {}, Answers({{path("other.pdf"), ReportFileType::Rtf}})));
    EXPECT_FALSE(QFile::exists(path("other.pdf")));
}

TEST_F(SaveReport, ExistingFileIsKeptUnlessOverwriteIsConfirmed)
{
    // The old content differs from the report's, so the bytes show whether the file was replaced.
    ASSERT_TRUE(test::WriteBytes(path("old.txt"), "old"));
    prompts.answer(PromptButton::No);
    EXPECT_FALSE(SaveReportToFile(lines, {}, Answers({{path("old.txt"), ReportFileType::Text}})));
    EXPECT_EQ(test::ReadBytes(path("old.txt")), QByteArray("old"));
    EXPECT_EQ(prompts.texts.last(), path("old.txt") + QStringLiteral(" already exists\r\rDo you want to overwrite this file ?"));

    prompts.answer(PromptButton::Yes);
    EXPECT_TRUE(SaveReportToFile(lines, {}, Answers({{path("old.txt"), ReportFileType::Text}})));
    EXPECT_EQ(test::ReadBytes(path("old.txt")), ReportPlainText(lines));
}

TEST_F(SaveReport, CancelledOrEmptyNameWritesNothing)
{
    // An empty answer list is a cancelled dialog; the next call confirms the dialog but leaves the
    // name empty. Both end quietly, without a message.
    EXPECT_FALSE(SaveReportToFile(lines, {}, Answers({})));
    EXPECT_FALSE(SaveReportToFile(lines, {}, Answers({{QString(), ReportFileType::Text}})));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral(".txt")).isEmpty());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(SaveReport, FailedWriteSaysSo)
{
    // The folder is never made, so opening the file for writing fails.
    const QString missing = path("no-such-folder/results.txt");
    EXPECT_FALSE(SaveReportToFile(lines, {}, Answers({{missing, ReportFileType::Text}})));
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("File Error. Unable to Save to File\r\r") + missing);
}

TEST_F(SaveReport, PdfHoldsThePrintedPages)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    ASSERT_TRUE(SaveReportToFile(lines, {}, Answers({{path("results"), ReportFileType::Pdf}})));
    const QString pdf = path("results.pdf");
    // One line after the marker is enough for a second page here, whereas the RTF form would drop
    // a break with so little after it.
    EXPECT_EQ(test::PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Ren\u00e9 {x}"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("NEW PAGE")));
}
