/*
 * Checks that reports use the fonts the program carries and that their columns survive the way
 * into a PDF. The font tests measure letters as well as reading family names, since a system may
 * answer a request with another face. The long test makes reports of 300 racers, lays them out in
 * pages, writes a PDF and reads it back with pdftotext. Page lines and PDF sheets are both reduced
 * to words with a row and a column, so the two can be compared as text.
 */
#include "reports/rules/ReportFonts.h"

#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/ReportPages.h"
#include "reports/rules/RunResults.h"
#include "reports/rules/StartLists.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace pistora;
using namespace pistora::test;

namespace {

// Whether the test runs under the font set-up of tests/reports/fonts, which misleads.
bool UnderTheTestsOwnFonts()
{
    // An unset variable reads as an empty string, which gives false and lets the test that depends
    // on this set-up skip itself.
    return qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QStringLiteral("/reports/fonts/misleading-fonts.conf"));
}

// Whether narrow and wide letters take the same room, as every column of a text report needs.
bool MeasuresFixedPitch(const QFont &font)
{
    // Ten narrow letters are measured against ten wide ones. The widths are floating-point sums,
    // so they are compared with a relative tolerance and not for equality.
    const QFontMetricsF metrics(font);
    return qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")),
                         metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
}

} // namespace

TEST(CarriedFonts, EveryReportFontIsACarriedFamily)
{
    ASSERT_TRUE(LoadReportFonts());
    EXPECT_TRUE(LoadReportFonts()) << "a second call only answers";
    struct Case {
        const char *use;
        QFont font;
        QString family;
    };
    // Bold and italic are set on a font already chosen, to show that the carried family has these
    // styles and that asking for them does not lead to another family.
    QFont boldItalic = ReportFontFor(QStringLiteral("Arial"));
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    const Case cases[] = {
        {"printed page", ReportPrintFont({}), ReportMonoFamily()},
        {"preview", ReportPreviewFont(), ReportMonoFamily()},
        {"seed cards", ReportPrintFont({true, SeedCardStock::BigWide}), ReportMonoFamily()},
        {"Courier New", ReportFontFor(QStringLiteral("Courier New")), ReportMonoFamily()},
        {"graphic", ReportFontFor(QStringLiteral("Arial")), ReportSansFamily()},
        {"graphic bold italic", boldItalic, ReportSansFamily()},
        {"a name not carried", ReportFontFor(QStringLiteral("Tahoma")), ReportSansFamily()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use);
        // QFontInfo tells which font was really matched, while QFont would only repeat the name
        // that was asked for.
        EXPECT_EQ(QFontInfo(c.font).family(), c.family);
        // This works in both directions: the mono family must have equal widths and the sans
        // family must not, so a wrong face under the right name fails as well.
        EXPECT_EQ(MeasuresFixedPitch(c.font), c.family == ReportMonoFamily());
    }
    EXPECT_EQ(QFontInfo(boldItalic).bold(), true);
    EXPECT_EQ(QFontInfo(boldItalic).italic(), true);
}

TEST(CarriedFonts, TheTestsOwnFontSetUpOffersOnlyAProportionalFace)
{
    if (!UnderTheTestsOwnFonts())
        GTEST_SKIP() << "runs under the misleading font set-up (MisleadingFonts.*) only";
    // What the system gives for the names the layouts were drawn for is no use for a column.
    for (const char *family : {"Courier New", "Liberation Mono", "monospace"}) {
        if (QString::fromLatin1(family) == ReportMonoFamily())
            continue; // the program carries that one itself
        QFont asked{QString::fromLatin1(family)};
        // The hint asks for a typewriter face, so the check holds even for a request that favours
        // fixed pitch.
        asked.setStyleHint(QFont::TypeWriter);
        EXPECT_FALSE(MeasuresFixedPitch(asked)) << family << " resolves to " << QFontInfo(asked).family().toStdString();
    }
}

namespace {

class LongReports : public ResultsReportTest {
protected:
    // 300 racers finished 0.01 s apart, the last ones stopped in run 1.
    static void ThreeHundredRacers()
    {
        SetUpAlpineRace(3, QLatin1Char('U'));
        for (int i = 1; i <= 300; ++i) {
            // The number in the name is padded to three digits, 7 giving 007, so all the names are
            // equally long.
            CompetitorType &c = AddRacer(QString::number(i), QStringLiteral("Racer %1, Anna").arg(i, 3, 10, QLatin1Char('0')),
                                         1000 + i);
            // Racers 291 to 300 have no time, odd ones as DNF and even ones as DSQ. The other 290
            // run from 0 to 2890 behind, which is 2.89 s for racer 290.
            if (i > 290)
                Stopped(c, 1, i % 2 ? StatusDNF : StatusDSQ);
            else
                Behind(c, 1, 10 * (i - 1));
        }
    }

    // A word of a page and where it stands: its line among the page's lines that hold text, and
    // its column counted in characters from the leftmost text of the page.
    struct WordAt {
        int Line;
        int Column;
        QString Text;
        bool operator==(const WordAt &) const = default;
    };
    // One line of text for each word, such as 3:12 Anna, lets a failed comparison show which word
    // moved.
    static std::string Shown(const QList<WordAt> &words)
    {
        std::string out;
        for (const WordAt &w : words)
            out += std::to_string(w.Line) + ":" + std::to_string(w.Column) + " " + w.Text.toStdString() + "\n";
        return out;
    }

    static QList<WordAt> WordsOfLines(const QStringList &lines)
    {
        QList<WordAt> words;
        // The smallest indent of the lines with text becomes column 0, because the left margin of
        // a sheet is unknown to the comparison. A line's indent is what it loses when its leading
        // blanks are removed: 5 characters shrinking to 2 make 3.
        int indent = std::numeric_limits<int>::max();
        for (const QString &line : lines)
            if (!line.trimmed().isEmpty())
                indent = std::min(indent, int(line.size() - QString(line).remove(QRegularExpression(QStringLiteral("^ +"))).size()));
        int row = 0;
        for (const QString &line : lines) {
            // A blank line leaves no word in the PDF, so it must not use up a row here either.
            if (line.trimmed().isEmpty())
                continue;
            static const QRegularExpression word(QStringLiteral("\\S+"));
            for (auto it = word.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                words.append({row, int(m.capturedStart()) - indent, m.captured()});
            }
            ++row;
        }
        return words;
    }

    // The words of a sheet of a PDF as pdftotext places them, their columns at the pitch the
    // sheet was drawn at (that of its longest word: the page may have been made smaller to fit).
    static QList<WordAt> WordsOfSheet(const QString &path, int sheet)
    {
        // The same number as first and last page limits the output to one sheet, and the closing
        // dash sends it to standard output.
        const QString tsv = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-tsv"), QStringLiteral("-f"), QString::number(sheet),
                                                                 QStringLiteral("-l"), QString::number(sheet), path, QStringLiteral("-")});
        struct Placed {
            double left, top, width;
            QString text;
        };
        QList<Placed> placed;
        for (const QString &row : tsv.split(u'\n')) {
            const QStringList f = row.split(u'\t');
            // Level 5 rows are the words; fields 6, 7, 8 and 11 are left, top, width and text. The
            // heading row and the rows for pages, blocks and lines fall out here.
            if (f.size() >= 12 && f[0] == QStringLiteral("5") && !f[11].trimmed().isEmpty())
                placed.append({f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[11].trimmed()});
        }
        // Words of one printed line can differ slightly in height, so tops within 2 points count
        // as one line and the left edge decides.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return std::abs(a.top - b.top) > 2 ? a.top < b.top : a.left < b.left;
        });
        double leftmost = std::numeric_limits<double>::max();
        const Placed *longest = nullptr;
        for (const Placed &p : placed) {
            leftmost = std::min(leftmost, p.left);
            if (!longest || p.text.size() > longest->text.size())
                longest = &p;
        }
        // The longest word spreads the rounding of its width over the most letters. If 10 letters
        // are 60 wide the pitch is 6, and a word 42 from the left edge stands in column 7. The
        // fallback is for a sheet without words, where nothing is divided by it.
        const double pitch = longest ? longest->width / longest->text.size() : 6.0;
        QList<WordAt> words;
        int row = -1;
        // This lies far above any top on the sheet, so the first word opens row 0.
        double top = -100;
        for (const Placed &p : placed) {
            // Heights are compared with the first word of the row, not with the previous word, so
            // small differences cannot add up.
            if (std::abs(p.top - top) > 2) {
                ++row;
                top = p.top;
            }
            words.append({row, int(std::lround((p.left - leftmost) / pitch)), p.text});
        }
        return words;
    }
};

} // namespace

TEST_F(LongReports, ThreeHundredRacersPrintOnePageToASheetWithTheirColumns)
{
    ScriptedOptionWindows windows;
    ReportOptionsType noPenaltyReport;
    noPenaltyReport.IncludePenaltyReport = false;
    // Option windows opened on the way get this answer, which leaves the penalty report out.
    windows.answer = noPenaltyReport;
    ThreeHundredRacers();
    struct Report {
        const char *name;
        std::function<bool()> make;
    };
    const Report reports[] = {
        {"start list",
         [this] {
             // Making the start list raises a question, so its answer is queued just before the
             // call; the other two reports queue none.
             prompts.answer(PromptButton::Yes);
             return FirstRunStartList(CurrentReportContext(), TheReport(), 1, 300, false, false);
         }},
        {"run results", [] { return RunResults(CurrentReportContext(), TheReport(), 1, 1, 300, true); }},
        {"race results", [] { return RaceResults(CurrentReportContext(), TheReport(), 1, 300, true, false, false); }},
    };
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed";
    for (const Report &report : reports) {
        SCOPED_TRACE(report.name);
        ASSERT_TRUE(report.make());
        const QList<PrintedPageType> pages = LayOutPrintedPages(TheReport().Lines(), false);
        ASSERT_GE(pages.size(), 8) << "300 racers take several pages";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_TRUE(WriteBytes(path, ReportPdf(pages, {}, {})));
        // A page too long for its sheet would spill over and raise this count.
        EXPECT_EQ(PdfInfo(path, QStringLiteral("Pages")), QString::number(pages.size()));
        // The first page and the last, which may be partly filled, stand for the rest. Sheets
        // count from 1 and the list from 0, hence p - 1.
        for (int p : {1, int(pages.size())})
            EXPECT_EQ(Shown(WordsOfSheet(path, p)), Shown(WordsOfLines(pages[p - 1].Lines))) << "page " << p;
    }
}
