/*
 * Makes first-run and second-run start lists, full and condensed, from fixture races and checks
 * the printed lines, the page breaks and what the call did to the race itself. The fixture
 * installs scripted answers for the condensed options window and builds a race of 20; answers to
 * the other questions are queued in prompts before the call that asks them. Results are read from
 * TheReport().Lines(), cut into pages at the page markers. The second-run tests replace the field
 * with racers of known run-1 times, then look at the order and at the run-2 statuses that the
 * qualifier cut leaves behind. Lists reorder the shared race, so competitors are found again by
 * bib after a call.
 */
#include "reports/rules/StartLists.h"
#include "reports/StartListRaces.h"
#include "support/CleanProgram.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPages.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportContextSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Answers the condensed options window with fixed choices.
class CondensedAnswers : public ReportOptionWindows {
public:
    // False plays a cancelled window: the choice is not stored and the caller gets false.
    bool ok = true;
    CondensedOptionsType choice;
    // Gets one entry per question, so a test can see both how often the window was opened and
    // whether the run-1 result was on offer.
    QList<bool> askedWithFirstRunResult;
    bool ShowReportOptions(const ReportChoicesType &) override { return false; }
    bool ShowCondensedOptions(bool showFirstRunResult) override
    {
        askedWithFirstRunResult << showFirstRunResult;
        // The choice reaches the list through this call; the return value says only whether the
        // window was accepted.
        if (ok)
            SetCondensedOptions(choice);
        return ok;
    }
};

class StartLists : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Installed as a pointer to a member of the fixture, so TearDown has to take it out again
        // before the fixture goes.
        InstallReportOptionWindows(&windows);
        test::BuildAlpineRace();
    }
    void TearDown() override
    {
        InstallReportOptionWindows(nullptr);
        CleanProgramTest::TearDown();
    }
    SexType &half() { return CurrentHalf(); }
    HeaderDataType &h() { return CurrentHalf().NonComp.Header; }
    const QStringList &lines() { return TheReport().Lines(); }
    // The lines of page n (1-based), without the page marker.
    QStringList page(int n)
    {
        QStringList pages{QString()};
        // Starts with one empty page, so the lines before the first marker become page 1. Each
        // marker then opens the next page and is itself left out.
        QList<QStringList> split{{}};
        for (const QString &line : lines()) {
            if (IsPageMarker(line))
                split << QStringList();
            else
                split.last() << line;
        }
        // A page past the end comes back as an empty list, so a check on it fails by its content
        // and not by a bad index.
        return n <= split.size() ? split[n - 1] : QStringList();
    }
    // A marker closes each page, the last one too, so the number of markers is the number of
    // pages.
    int pageCount() { return int(lines().filter(PageMarker).size()); }
    // The bibs in order of the competitor lines (lines starting with a start column and a bib).
    QStringList bibsOf(const QStringList &text, int bibFrom, int bibWidth)
    {
        QStringList bibs;
        for (const QString &line : text) {
            // Only three-digit bibs from 101 to 199 count. This passes over captions, headers and
            // footers, whose text in these columns does not read as such a number. Fields with
            // bibs from 1 upwards have to be counted by a pattern instead.
            const QString bib = line.mid(bibFrom, bibWidth).trimmed();
            if (bib.size() == 3 && bib.startsWith(u'1') && bib.toInt() > 100)
                bibs << bib;
        }
        return bibs;
    }

    CondensedAnswers windows;
};

// Every golden list: a fixture race, what the questions get, and the list.
struct GoldenList {
    const char *file;
    // Run anew before each list, because making a list can sort the race and set statuses.
    std::function<void()> race;
    // Queued in this order before the list is made. The condensed lists have none here: they ask
    // through the options window.
    QList<PromptButton> answers;
    std::function<bool()> make;
};

// Shrinks runs of blanks and drops empty lines, since text taken from a PDF does not keep the
// spacing of the printed lines. What is left to compare is the words and their order; the exact
// columns are checked against the golden files.
QString NormalizedPdfLines(const QString &text)
{
    QStringList out;
    for (QString line : text.split(u'\n')) {
        line = line.simplified();
        if (!line.isEmpty())
            out << line;
    }
    return out.join(u'\n');
}

} // namespace

TEST_F(StartLists, EveryKindOfListMatchesItsGoldenFileInTextAndInPdf)
{
    // The alpine race with other header settings: the header is changed after the build, which
    // would otherwise overwrite it.
    const auto fisSlalom = [] {
        test::BuildAlpineRace();
        HeaderDataType &x = CurrentHeader();
        x.RaceType = 2;
        x.RaceLevel = u'F';
        x.NumQual2ndRun = 12;
        x.NumToReverse = 5;
    };
    // The numbers are the first and last position, followed by the sort flag. In a full first-run
    // list the next flag picks the hand-timer form; in a second-run list the next two let in the
    // DNF and DSQ racers and the DNS racers of run 1.
    const QList<GoldenList> lists = {
        {"alpine-first-run.txt", test::BuildAlpineRace, {PromptButton::Yes},
         [] { return FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false); }},
        {"alpine-first-run-hand-timers.txt", test::BuildAlpineRace, {PromptButton::No},
         [] { return FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, true); }},
        {"alpine-first-run-condensed.txt", test::BuildAlpineRace, {},
         [] { return FirstRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
        {"alpine-second-run.txt", test::BuildAlpineRace, {PromptButton::Yes},
         [] { return SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, true, true); }},
        {"alpine-second-run-condensed.txt", test::BuildAlpineRace, {},
         [] { return SecondRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true, false, false); }},
        {"fis-slalom-second-run.txt", fisSlalom, {PromptButton::No},
         [] { return SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false, false); }},
        {"fis-slalom-first-run.txt", fisSlalom, {PromptButton::No},
         [] { return FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false); }},
        {"cross-country-first-run.txt", test::BuildCrossCountryRace, {PromptButton::Yes},
         [] { return FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 8, true, false); }},
        {"halfpipe-current-round.txt", test::BuildHalfpipeRace, {PromptButton::No},
         [] { return FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 10, false, false); }},
    };
    // Serves both condensed lists in the table; the others do not open this window.
    windows.choice = {.Class = true, .YearOfBirth = true, .Team = true};
    for (const GoldenList &list : lists) {
        SCOPED_TRACE(list.file);
        list.race();
        // The answers must be waiting before make() runs, because the list asks while it is being
        // made.
        for (PromptButton b : list.answers)
            prompts.answer(b);
        ASSERT_TRUE(list.make());
        EXPECT_EQ(ErrorTrace(), QString());
        test::ExpectGoldenLines(QStringLiteral("startlists/") + QString::fromLatin1(list.file), lines());

        // The PDF holds the same lines, page for page.
        if (!test::HavePoppler())
            continue;
        // Reached only with Poppler. Without it the loop goes on to the next list, so all of them
        // are still compared as text.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        ASSERT_TRUE(test::WriteBytes(path, ReportPdf(LayOutPrintedPages(lines(), false), {}, {})));
        EXPECT_EQ(test::PdfInfo(path, QStringLiteral("Pages")), QString::number(pageCount()));
        // pdftotext ends each page with a form feed. Pages count from 1 and this list from 0, and
        // value() gives an empty string for a missing page, so the comparison fails without
        // reading past the end.
        const QStringList pdfPages = test::PdfText(path).split(u'\f');
        for (int p = 1; p <= pageCount(); ++p)
            EXPECT_EQ(NormalizedPdfLines(pdfPages.value(p - 1)).toStdString(),
                      NormalizedPdfLines(page(p).join(u'\n')).toStdString())
                << "page " << p;
    }
}

// ---- First run ----

TEST_F(StartLists, FirstRunPagesHoldFifteenCompetitorsThenFortyTwo)
{
    for (int n = 21; n <= 70; ++n) {
        // Positions count from 1, so raising the count first gives the new last place. The slot is
        // cleared because it may hold older data.
        CompetitorType &c = half().Comp[++half().NumberComps];
        ClearCompetitor(c);
        c.StartNumber = QString::number(n);
        c.Bib = QString::number(100 + n);
        c.Name = QStringLiteral("Racer, No%1").arg(n);
    }
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 70, true, false));
    ASSERT_EQ(pageCount(), 3);
    // The 70 competitors split into 15, 42 and the remaining 13.
    EXPECT_EQ(bibsOf(page(1), 8, 6).size(), 15);
    EXPECT_EQ(bibsOf(page(2), 8, 6).size(), 42);
    EXPECT_EQ(bibsOf(page(3), 8, 6).size(), 13);
    // The following pages are equally long, the last one padded; page 1 carries the race header
    // instead, and one blank line more before its footer.
    EXPECT_EQ(page(2).size(), page(3).size());
    EXPECT_EQ(page(1).value(page(1).size() - 5), QString()) << "the blank line before the footer";
    EXPECT_NE(page(2).value(page(2).size() - 5), QString());
}

TEST_F(StartLists, FirstRunLineColumns)
{
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, false, false));
    // Competitor lines: the start column is 8 wide.
    const QStringList rows = lines().filter(QRegularExpression(QStringLiteral("^ {6}[ \\d]\\d   1")));
    // The pattern takes six blanks, a start number of one or two digits, three blanks and a bib
    // starting with 1, which leaves out the captions. The count is asserted because rows up to
    // index 18 are read below.
    ASSERT_EQ(rows.size(), 20);
    // Start 1, bib 101, the name, class, nation, club, year and national points.
    EXPECT_EQ(rows[0], QStringLiteral("       1   101  ") + PadRight(QStringLiteral("Anders, Kai"), 28) +
                           QStringLiteral("U19  USA/AVSC /06") + PadLeft(QStringLiteral("12.34"), 17));
    // A snow-seeded competitor is marked before the name; year 0 leaves three blanks; no points
    // leaves the column blank.
    EXPECT_EQ(rows[1].mid(14, 2), QStringLiteral("* "));
    // The columns add up as 16 up to the name, 28 for the name, and 5 for the class, so the nation
    // starts at 49 and the slash stands at 52. Five blanks for the club and three for the year
    // follow, up to column 61, where the 17 columns of points begin.
    EXPECT_EQ(rows[9].mid(52, 9), QStringLiteral("/     ") + Blanks(3));
    EXPECT_EQ(rows[18].size(), 61 + 17);
    EXPECT_EQ(rows[18].right(17), Blanks(17));
}

TEST_F(StartLists, HandTimerListsEndInAWritingLineAndAskForFirstRunTimes)
{
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, false, true));
    const QStringList first = page(1);
    EXPECT_EQ(first.filter(QStringLiteral("POINTS")).size(), 0);
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("COMPETITOR-+ +FIRST$"))).size(), 1);
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("NAT/YR +RUN$"))).size(), 1);
    // The writing line takes the same 17 columns that hold the points in the ordinary form, once
    // for each of the 15 competitors on page 1.
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("_{17}$"))).size(), 15);
}

TEST_F(StartLists, ClubQuestionAskedOnlyWhenAClubIsThereAndCancelWritesNothing)
{
    prompts.answer(PromptButton::Cancel);
    TheReport().AddLine(QStringLiteral("an earlier report"));
    EXPECT_FALSE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false));
    // The full list clears the report before it asks, so the earlier text is gone even after
    // Cancel. The condensed list keeps it.
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Include Club/Quota")});
    EXPECT_EQ(half().Comp[1].Bib, QStringLiteral("101")) << "nothing sorted";

    for (int i = 1; i <= 20; ++i)
        half().Comp[i].ClubQuota.clear();
    // Emptied so that the check below speaks only of the second call, for which no answer is
    // queued.
    prompts.texts.clear();
    EXPECT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false));
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(page(1).filter(QStringLiteral("CLUB")).size(), 0);
}

TEST_F(StartLists, SortFirstOrdersOnlyTheRangeByStartNumber)
{
    std::swap(half().Comp[3], half().Comp[5]);
    // This pair lies outside the range 2 to 10 and must stay swapped, while the pair at 3 and 5
    // lies inside it and must be put right.
    std::swap(half().Comp[17], half().Comp[18]);
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 2, 10, true, false));
    EXPECT_EQ(half().Comp[3].StartNumber, QStringLiteral("3"));
    EXPECT_EQ(half().Comp[5].StartNumber, QStringLiteral("5"));
    EXPECT_EQ(half().Comp[17].StartNumber, QStringLiteral("18")) << "outside the range: left as it was";
    EXPECT_EQ(bibsOf(page(1), 8, 6).first(), QStringLiteral("102"));
}

TEST_F(StartLists, ParaEventsListEachCategoryInStartOrder)
{
    h().ParaEvent = true;
    const char *classes[] = {"LW2", "B1", "LW10-1", "LW3", "B2"};
    // Gives bibs 101 to 105 their classes in an order that differs from the printed one: LW2 is
    // 101, B1 102, LW10-1 103, LW3 104 and B2 105.
    for (int i = 1; i <= 5; ++i)
        half().Comp[i].ParaClass = QString::fromLatin1(classes[i - 1]);
    half().NumberComps = 5;
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 5, true, false));
    // Vision impaired (B) first, then standing (LW2, LW3), then sitting (LW10).
    EXPECT_EQ(bibsOf(page(1), 8, 6), (QStringList{"102", "105", "101", "104", "103"}));
}

TEST_F(StartLists, AJudgedRoundBeforeTheLastIsListedAsItStandsOrNotAtAll)
{
    // The finals of a semi-final and final: the list comes from the semi-final results.
    test::BuildHalfpipeRace();
    // Rounds count down: the first one held has the number of rounds, and the final is round 1.
    h().SnowboardCurrentRound = 1;
    // Puts bib 102 ahead of 101, so any sorting by start number would show.
    std::swap(half().Comp[1], half().Comp[2]);
    prompts.answer(PromptButton::No); // no club column
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 10, true, false));
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts[1], QStringLiteral("List should be sorted in the correct order\rand only print the 'block' of "
                                               "competitors you need"));
    EXPECT_TRUE(lines().isEmpty());

    prompts.answer(PromptButton::No);
    prompts.answer(PromptButton::Ok);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 10, true, false));
    EXPECT_EQ(half().Comp[1].Bib, QStringLiteral("102")) << "not reordered";
    // The start column is the list position.
    const QStringList rows = page(1).filter(QRegularExpression(QStringLiteral("^ {7}\\d   10")));
    ASSERT_GE(rows.size(), 2);
    // Bib 102 is at position 1 and is printed with a 1, although it comes second by start number.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("       1   102")));

    // The first round held (the current round is the number of rounds) is put in start order.
    h().SnowboardCurrentRound = 2;
    // With both values at 2 this is the first round held. The list may sort now and does not give
    // the warning, so one answer is enough.
    h().SnowboardRounds = 2;
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 10, true, false));
    EXPECT_EQ(half().Comp[1].Bib, QStringLiteral("101"));
}

TEST_F(StartLists, CondensedListPutsFiftyFiveOnEachSideOfAPage)
{
    // Brings the field to 111, one more than the 55 + 55 that a page holds. The new bibs equal
    // their start numbers, while the first 20 keep 101 to 120.
    for (int n = 21; n <= 111; ++n) {
        CompetitorType &c = half().Comp[++half().NumberComps];
        ClearCompetitor(c);
        c.StartNumber = QString::number(n);
        c.Bib = QString::number(n);
        c.Name = QStringLiteral("Racer, No%1").arg(n);
        // Only the very last competitor has the long team name, so a wider column on page 1 shows
        // that the width is taken from the whole list and not page by page.
        c.Team = n == 111 ? QStringLiteral("TEAMX") : QStringLiteral("USA");
    }
    windows.choice = {.Team = true};
    ASSERT_TRUE(FirstRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 111, false));
    EXPECT_EQ(windows.askedWithFirstRunResult, QList<bool>{false});
    ASSERT_EQ(pageCount(), 2);
    const QStringList first = page(1), second = page(2);
    // Header (5 lines), 55 lines, footer (2 lines).
    ASSERT_EQ(first.size(), 5 + 55 + 2);
    // Page 2 holds a single competitor and is still filled up to the same 62 lines.
    ASSERT_EQ(second.size(), 5 + 55 + 2);
    EXPECT_TRUE(first[5].startsWith(QStringLiteral("  1 101 ")));
    EXPECT_TRUE(first[6].startsWith(QStringLiteral("  2 102*"))) << "the snow-seed mark";
    // The right half starts at column 40. Its first row is position 56, and row 55 of the page, at
    // index 59, is position 110.
    EXPECT_EQ(first[5].mid(40, 8), QStringLiteral(" 56  56 "));
    EXPECT_EQ(first[59].mid(40, 8), QStringLiteral("110 110 "));
    EXPECT_TRUE(second[5].startsWith(QStringLiteral("111 111 TEAMX ")));
    EXPECT_EQ(second[5].size(), 40) << "one competitor, nothing on the right";
    EXPECT_EQ(second[6], QString());
    // A five-letter team widens its column to 6, and the name gives up the room.
    EXPECT_EQ(first[5].size(), 80);
    // Start, bib and mark take 8 columns, the team 6, the name 25 and a closing blank 1, which
    // makes the 40 of one side.
    EXPECT_EQ(first[5].mid(8, 6), QStringLiteral("USA   "));
    EXPECT_EQ(first[5].mid(14, 26), PadRight(QStringLiteral("Anders, Kai"), 25) + QLatin1Char(' '));
}

TEST_F(StartLists, CondensedListCancelledWritesNothing)
{
    windows.ok = false;
    TheReport().AddLine(QStringLiteral("an earlier report"));
    EXPECT_FALSE(FirstRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true));
    EXPECT_FALSE(SecondRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true, false, false));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("an earlier report")});
}

// ---- Second run ----

namespace {

// Run-1 times for positions 1..n: 60.00 s plus the given hundredths, in the order given.
void SetRunOneTimes(const QList<int> &hundredths)
{
    SexType &half = CurrentHalf();
    // Overrides the size of the fixture's field, so competitors beyond the given times no longer
    // count.
    half.NumberComps = int(hundredths.size());
    for (int i = 1; i <= half.NumberComps; ++i) {
        CompetitorType &c = half.Comp[i];
        ClearCompetitor(c);
        c.StartNumber = QString::number(i);
        c.Bib = QString::number(i);
        c.Name = QStringLiteral("Racer, No%1").arg(i);
        // The time is in milliseconds: an entry of 15 gives 60000 + 150, or 1:00.15.
        test::Finished(c, 1, 60000 + hundredths[i - 1] * 10);
    }
}

int PositionOfBib(int bib)
{
    // Searches the order as it is now, since a list may have moved everybody. The result counts
    // from 1, and 0 means that no competitor has this bib.
    for (int i = 1; i <= CurrentHalf().NumberComps; ++i)
        if (CurrentHalf().Comp[i].Bib == QString::number(bib))
            return i;
    return 0;
}

qint32 RunTwoStatusOfBib(int bib)
{
    return CurrentHalf().Comp[PositionOfBib(bib)].Time[2].Status;
}

} // namespace

TEST_F(StartLists, QualifierCutKeepsTiesWithTheLastQualifierAndCutsTheSlower)
{
    h().RaceLevel = u'F';
    h().NumQual2ndRun = 30;
    h().NumToReverse = 15;
    QList<int> times;
    for (int i = 1; i <= 35; ++i)
        times << i;
    times[30] = 30; // bib 31 ties with the 30th
    SetRunOneTimes(times);
    prompts.answer(PromptButton::No);
    ASSERT_TRUE(SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 35, true, false, false));
    // A racer who may start still has StatusDNS in run 2, because that run has not been raced; the
    // cut turns it into StatusDNQ.
    EXPECT_EQ(RunTwoStatusOfBib(30), StatusDNS);
    EXPECT_EQ(RunTwoStatusOfBib(31), StatusDNS) << "a tie with the last qualifier starts";
    for (int bib = 32; bib <= 35; ++bib)
        EXPECT_EQ(RunTwoStatusOfBib(bib), StatusDNQ) << bib;
    // A DNQ from the cut can be told from one given by the jury, and the audit line names the
    // reason. Taking the cut back later depends on this difference.
    EXPECT_TRUE(DNQByQualifierCut(half().Comp[PositionOfBib(32)]));
    EXPECT_EQ(TrimBlanks(AuditLineReason(half().Comp[PositionOfBib(32)].Time[2], 1)), QStringLiteral("Qualifier cut"));
    // The non-qualifiers are not listed.
    const QStringList listed = bibsOf(lines(), 3, 5);
    EXPECT_TRUE(lines().filter(QRegularExpression(QStringLiteral("^ {0,2}\\d+ +32  "))).isEmpty());
}

TEST_F(StartLists, QualifierCutTakesItsCutOffFromTheRunOneTimesNotFromTheReversedGroup)
{
    // Thirty to reverse and thirty to qualify, with a tie at 30th: the reversed group holds 31,
    // and position 30 after reversing holds the second fastest. Nobody of the 31 may be cut.
    h().RaceLevel = u'F';
    h().NumQual2ndRun = 30;
    h().NumToReverse = 30;
    QList<int> times;
    for (int i = 1; i <= 34; ++i)
        times << i;
    times[30] = 30;
    SetRunOneTimes(times);
    ASSERT_TRUE(SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 34, true, false, false));
    // The reversed group starts with its slowest; of the two tied, the lower start number first.
    EXPECT_EQ(half().Comp[1].Bib, QStringLiteral("30"));
    EXPECT_EQ(half().Comp[2].Bib, QStringLiteral("31"));
    // Reversed, the 31 places run from bib 30 down to bib 1, so position 30 holds bib 2 with
    // 1:00.02. A cut-off read there would remove nearly the whole group; the right one is 1:00.30,
    // the 30th time of run 1.
    EXPECT_EQ(half().Comp[31].Bib, QStringLiteral("1"));
    for (int bib = 1; bib <= 31; ++bib)
        EXPECT_EQ(RunTwoStatusOfBib(bib), StatusDNS) << bib;
    for (int bib = 32; bib <= 34; ++bib)
        EXPECT_EQ(RunTwoStatusOfBib(bib), StatusDNQ) << bib;
}

TEST_F(StartLists, QualifierCutIsTakenBackWhenItNoLongerAppliesAndLeavesOtherStatusesAlone)
{
    h().RaceLevel = u'F';
    h().NumQual2ndRun = 3;
    SetRunOneTimes({1, 2, 3, 4, 5, 6});
    half().Comp[6].Time[2].Status = StatusDNQ; // set by the jury, not by the cut
    half().Comp[4].Time[2].Status = StatusDNF; // raced already
    // Bibs 4, 5 and 6 are all slower than the third, but 4 and 6 already have a run-2 status of
    // their own, so only bib 5 is marked. The result is the number of competitors changed. Marking
    // moves nobody, so position and bib stay the same number here.
    EXPECT_EQ(MarkNotQualifiedForRun2(1, 6), 1);
    EXPECT_EQ(half().Comp[5].Time[2].Status, StatusDNQ);
    EXPECT_EQ(half().Comp[4].Time[2].Status, StatusDNF);
    EXPECT_EQ(MarkNotQualifiedForRun2(1, 6), 0) << "nothing new to mark";

    // A corrected run 1 makes bib 5 the third fastest: its cut DNQ goes, the jury's DNQ stays.
    test::Finished(half().Comp[5], 1, 60005);
    // With 60005 bib 5 is ahead of bib 1 at 60010, so the third time is now bib 2's 60020 and bib
    // 3 falls outside with 60030. One DNQ lifted and one new make 2.
    EXPECT_EQ(MarkNotQualifiedForRun2(1, 6), 2);
    EXPECT_EQ(half().Comp[5].Time[2].Status, StatusDNS);
    EXPECT_EQ(TrimBlanks(AuditLineReason(half().Comp[5].Time[2], 1)), QStringLiteral("Qualifier cut lifted"));
    EXPECT_EQ(half().Comp[3].Time[2].Status, StatusDNQ) << "now the slowest of the other finishers";
    EXPECT_EQ(half().Comp[6].Time[2].Status, StatusDNQ);
    EXPECT_FALSE(DNQByQualifierCut(half().Comp[6]));

    // No cut any more (every finisher qualifies): the cut's DNQs go, the jury's stays.
    h().NumQual2ndRun = 0;
    // A qualifier number of 0 means no cut. Only bib 3 still has a DNQ from the cut, so one
    // competitor changes.
    EXPECT_EQ(MarkNotQualifiedForRun2(1, 6), 1);
    EXPECT_EQ(half().Comp[3].Time[2].Status, StatusDNS);
    EXPECT_EQ(half().Comp[6].Time[2].Status, StatusDNQ);
    EXPECT_GT(half().Comp[3].CompID, 0) << "a change the autosave and the companion feed see";
}

TEST_F(StartLists, NationalRacesHaveNoQualifierCut)
{
    // The race level stays as the fixture set it, not F, so this number has no effect even though
    // three racers are slower than the third.
    h().NumQual2ndRun = 3;
    SetRunOneTimes({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(MarkNotQualifiedForRun2(1, 6), 0);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(half().Comp[i].Time[2].Status, StatusDNS);
}

TEST_F(StartLists, AReversedGroupWidenedByATieStaysWholeOnPageOne)
{
    QList<int> times;
    for (int i = 1; i <= 40; ++i)
        times << i;
    times[15] = 15;
    times[16] = 15; // three tied at 15th: the group is 17
    // Bibs 15, 16 and 17 all have 1:00.15, so a group of 15 cannot end between them and grows by
    // two.
    SetRunOneTimes(times);
    ASSERT_TRUE(SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 40, true, false, false));
    const QStringList rows = page(1).filter(QRegularExpression(QStringLiteral("^ {0,2}\\d+ +\\d+  Racer")));
    EXPECT_EQ(rows.size(), 17);
    // The other 23 of the 40 are on page 2. The pattern is what counts them, since bibsOf passes
    // over bibs below 101.
    EXPECT_EQ(bibsOf(page(2), 3, 5).size() + page(2).filter(QRegularExpression(QStringLiteral("^ {0,2}\\d+ +\\d+  Racer"))).size(),
              23);
    for (const QString &line : lines())
        EXPECT_LE(line.size(), 81) << line.toStdString();
}

TEST_F(StartLists, NonFinishersAreListedOnlyWhenIncluded)
{
    const struct {
        const char *name;
        bool dnfDq, dns;
        QStringList listed; // bibs of run-1 non-finishers on the list
    } cases[] = {
        {"none", false, false, {}},
        {"DNF and DSQ", true, false, {"105", "109"}},
        {"all", true, true, {"105", "109", "115"}},
        {"DNS alone, where the order left them", false, true, {"115"}},
    };
    for (const auto &c : cases) {
        // Built again for each case, because the list before has reordered the race.
        test::BuildAlpineRace();
        ASSERT_TRUE(SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, c.dnfDq, c.dns)) << c.name;
        QStringList shown;
        // On a second-run line the bib stands in columns 3 to 7 with two blanks after it. Both are
        // checked, so that the same digits elsewhere in the text are not taken for a listed
        // competitor.
        for (const QString &line : lines())
            for (const char *bib : {"105", "109", "115"})
                if (line.mid(3, 5).trimmed() == QLatin1String(bib) && line.mid(8, 2) == QLatin1String("  "))
                    shown << QString::fromLatin1(bib);
        EXPECT_EQ(shown, c.listed) << c.name;
    }
}

TEST_F(StartLists, SullivanOrderShowsEachScoringTeamsTotalOnce)
{
    h().USCSAEvent = true;
    SetRunOneTimes({10, 20, 30, 40, 50, 60, 70});
    const char *teams[] = {"UVM", "UVM", "UVM", "MID", "MID", "DART", "UVM"};
    // UVM has bibs 1, 2, 3 and 7, MID has 4 and 5, and DART has only 6. UVM alone reaches the
    // three racers needed for a team total.
    for (int i = 1; i <= 7; ++i)
        half().Comp[i].Team = QString::fromLatin1(teams[i - 1]);
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(SecondRunStartList(test::CurrentReportContext(), TheReport(), 1, 7, true, false, false));
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("Use the USCSA \"Sullivan Seeding System\" instead of the usual sorting method?"));
    // The two-member team and the fourth of UVM start first (slowest first), then UVM's three.
    QStringList order;
    for (int i = 1; i <= 7; ++i)
        order << half().Comp[i].Bib;
    EXPECT_EQ(order, (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    // Matches a writing line followed by a total in minutes, which only the row carrying a team's
    // total has.
    const QStringList totals = lines().filter(QRegularExpression(QStringLiteral("______ +\\d:\\d\\d\\.\\d\\d$")));
    ASSERT_EQ(totals.size(), 1);
    // The total stands on the first of the team's three rows, start 5 with bib 3. It adds 1:00.10,
    // 1:00.20 and 1:00.30 to 3:00.60; the fourth racer, bib 7, is not in it.
    EXPECT_TRUE(totals[0].startsWith(QStringLiteral("  5    3  "))) << totals[0].toStdString();
    EXPECT_TRUE(totals[0].endsWith(QStringLiteral("   ______ 3:00.60"))) << totals[0].toStdString();
}

TEST_F(StartLists, CondensedSecondRunEndsAtTheLastFinisherAndShowsTheRunOneResult)
{
    windows.choice = {};
    ASSERT_TRUE(SecondRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true, false, false));
    EXPECT_EQ(windows.askedWithFirstRunResult, QList<bool>{true});
    const QStringList first = page(1);
    // Three of the 20 did not finish run 1 and are not included, which leaves 17 rows after the 5
    // header lines. They fit on the left side, so a row is 40 wide.
    ASSERT_EQ(pageCount(), 1);
    // 17 finishers: the last line with a competitor is the 17th.
    EXPECT_FALSE(first[5 + 16].trimmed().isEmpty());
    EXPECT_TRUE(first[5 + 17].isEmpty());
    EXPECT_EQ(first[5].size(), 40);
    // The reversed top fifteen start with the slowest of them.
    EXPECT_TRUE(first[5].endsWith(QStringLiteral("Kowalski, Uwe           1:04.55 "))) << first[5].toStdString();

    // With both flags set the non-finishers follow, and their run-1 status is shown where the
    // others have a time.
    ASSERT_TRUE(SecondRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, true, true, true));
    EXPECT_EQ(page(1).filter(QStringLiteral(" DNF ")).size(), 1);
    EXPECT_EQ(page(1).filter(QStringLiteral(" DSQ ")).size(), 1);
}

TEST_F(StartLists, CondensedSeedPointsLeaveNoPointsBlank)
{
    windows.choice = {.SeedPoints = true};
    ASSERT_TRUE(FirstRunStartListCondensed(test::CurrentReportContext(), TheReport(), 1, 20, false));
    const QStringList first = page(1);
    // Start, bib, mark, the points (6) and a blank, then the name in 31 - 7.
    EXPECT_EQ(first[5], QStringLiteral("  1 101  12.34 ") + PadRight(QStringLiteral("Anders, Kai"), 24) + QLatin1Char(' '));
    // Competitor 19 has no points: the mark, the 6 columns of points and the blank after them all
    // stay empty, so the name still starts at column 15.
    EXPECT_EQ(first[5 + 18].left(15), QStringLiteral(" 19 119        ")) << "no points";
}
