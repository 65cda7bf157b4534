// A race exported with every field and imported into an empty list comes back field by field
// (times as precise as the export's time format).

#include "core/base/Clock.h"
#include "core/model/RaceData.h"
#include "entries/rules/CompetitorImport.h"
#include "entries/rules/ExportFields.h"
#include "entries/rules/ImportFields.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using namespace pistora;

namespace {

// The import use that reads back an export field; "--" for the fields only computed or not read.
QString ImportUseFor(const QString &exportName)
{
    // Keys are the names the export writes, values the names the import offers for the same four
    // times of day. The two lists word the runs differently, so a lookup by the export name alone
    // would find nothing and the column would be skipped.
    static const QHash<QString, QString> renamed = {
        {"First Run Start TOD", "1st Run Start TOD"},   {"First Run Finish TOD", "1st Run Finish TOD"},
        {"Second Run Start TOD", "2nd Run Start TOD"}, {"Second Run Finish TOD", "2nd Run Finish TOD"}};
    if (renamed.contains(exportName))
        return renamed.value(exportName);
    // A name found in both lists is its own use. A field the import does not offer still needs an
    // entry, because uses are matched to columns by position and leaving one out would shift those
    // after it.
    return ImportColumnUses().contains(exportName) ? exportName : IgnoredColumnUse;
}

// Fixture for a two-run race. FillRace writes four competitors into the current half, the test
// sends them through a file, and ExpectSame compares what returns with copies taken beforehand.
class ExportImportRoundTrip : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        HeaderDataType &h = CurrentHeader();
        h.NumRuns = 2;
        h.RaceType = 3;
        h.Country = QStringLiteral("USA");
        h.RaceDate = ToDateValue(QDate(2024, 2, 3));
        h.SnowboardNumJudges = 3;
        h.SnowboardNumBest = 1;
    }

    // Competitors with every field the import can read set, and results of every kind.
    void FillRace(bool plainTexts)
    {
        // Comp counts from 1 while the C arrays below count from 0, hence names[n - 1] for
        // Comp[n].
        SexType &half = CurrentHalf();
        // Each name already has its comma, so the import has no reason to place one itself. The
        // blanks on both sides of it, as in "O Brien, Mary Kate", would show a wrongly placed
        // split.
        const char *const names[] = {"Smith, John", "Van Dyke, Ann", "O Brien, Mary Kate", "Lee, Bo"};
        const char *const paraClasses[] = {"LW 5/7-2", "B1", "", "LW 12-1"};
        for (int n = 1; n <= 4; ++n) {
            CompetitorType &c = half.Comp[n];
            c.Bib = QString::number(10 + n);
            c.StartNumber = QString::number(100 + n);
            c.Name = QString::fromUtf8(names[n - 1]);
            c.CompClass = QStringLiteral("U%1").arg(12 + 2 * n);
            // The flag changes only Team and Notes. Names contain a comma in all four cases, so
            // both comma-separated files also carry a separator inside a field.
            c.Team = plainTexts ? QStringLiteral("Team %1").arg(n) : QStringLiteral("Team \"%1\", East").arg(n);
            // The two escaped bytes are one non-ASCII letter in UTF-8, which comes back only if
            // the file is written and read in the same encoding. The escape ends at the t, which
            // is no hex digit.
            c.ClubQuota = QString::fromUtf8("Ski-Club \xc3\x96tz %1").arg(n);
            // Competitors 1 to 3 get 2006 to 2008. The fourth gets 0, the value of an unset year.
            c.YearOfBirth = n == 4 ? 0 : 2005 + n;
            c.USSANumber = QStringLiteral("E%1").arg(6000 + n);
            c.FISNumber = QStringLiteral("65300%1").arg(n);
            c.USCSANumber = QStringLiteral("C%1").arg(n);
            c.ParaClass = QString::fromLatin1(paraClasses[n - 1]);
            // Amounts are in hundredths: 4525 is 45.25. Competitor 2 carries the complimentary
            // marker instead of an amount, which has to survive as that marker.
            c.AmountPaid = n == 2 ? ComplimentaryEntry : 4500 + n * 25;
            c.Notes = plainTexts ? QStringLiteral("note %1").arg(n) : QStringLiteral("said \"go\", then left %1").arg(n);
            c.MastersSex = n % 2 ? QLatin1Char('F') : QLatin1Char('M');
            c.Distance = n == 3 ? 0 : 5 * n;
            // The leading blank must survive, so neither direction may trim text fields.
            c.Custom[1] = QStringLiteral(" lead blank %1").arg(n);
            c.Custom[2] = QStringLiteral("custom %1").arg(n);
            c.XRef[1] = QStringLiteral("A&B <%1>").arg(n);
            c.XRef[2] = QStringLiteral("x%1").arg(n);
            for (int d = 1; d <= 6; ++d) {
                // Points are in hundredths too. Competitor 3 has -1.25 to cover the sign; the
                // others differ by competitor and discipline, such as 1007 for n = 1, d = 1, so a
                // swapped column is noticed.
                c.UssaPoints[d] = n == 3 ? -125 : 1000 * n + 7 * d;
                c.FisPoints[d] = 99999 - d * n;
            }
            for (int k = 1; k <= 3; ++k) {
                c.XCPoints[k] = 300 * k + n;
                c.XCFISPoints[k] = 400 * k + n;
            }
            c.TTRGR = QStringLiteral("Regular");
            c.TTRNationality = QStringLiteral("USA");
            c.TTRSponsor = QStringLiteral("Sponsor %1").arg(n);
            c.TTRBirthdate = QStringLiteral("1/2/1999");
            c.TTRID = QStringLiteral("T%1").arg(n);
            for (int r = 1; r <= MaxJudgedRounds; ++r)
                for (int k = 1; k <= MaxJudgedRuns; ++k)
                    for (int j = 1; j <= MaxJudges; ++j)
                        c.HalfPRound[r].Run[k].Score[j] = quint16(1000 * r + 100 * k + 10 * j + n);
            // The loops above give each score its own digits: round 2, run 3, judge 4 of
            // competitor 1 is 2341. This one is then raised to the largest value a quint16 holds,
            // 655.35 as text.
            c.HalfPRound[1].Run[1].Score[1] = 65535;
        }
        // Sets a complete run in microseconds. It also sets the status, so a decision such as a
        // disqualification has to be assigned after the call.
        auto timed = [](TimeType &run, qint64 start, qint64 elapsed) {
            run.Status = StatusTime;
            run.Start = start;
            run.Finish = start + elapsed;
        };
        // Start 10:00:00.123456 and finish 10:01:01.358023, so the file should bring back
        // 10:00:00.12 and 10:01:01.35: digits are cut, not rounded.
        timed(half.Comp[1].Time[1], 36000123456LL, 61234567);
        timed(half.Comp[1].Time[2], 43200000001LL, 59999999);
        // Disqualified after finishing: the times stay, and so does the decision.
        timed(half.Comp[2].Time[1], 36100000000LL, 62000000);
        half.Comp[2].Time[1].Status = StatusDSQ;
        // Did not finish: a start only.
        half.Comp[2].Time[2].Status = StatusDNF;
        half.Comp[2].Time[2].Start = 43300000000LL;
        // An elapsed time over an hour, 1:02:03.456, from 10:03:20 to 11:05:23.456.
        timed(half.Comp[3].Time[1], 36200000000LL, 3723456000LL);
        half.Comp[3].Time[2].Status = StatusDNS;
        // A decision with no time of day at all, so the result column alone has to carry it.
        half.Comp[4].Time[1].Status = StatusDNF;
        half.NumberComps = 4;
    }

    // The order of arguments matters: a is the imported competitor, b the copy from before the
    // export, and only b's times are cut. EXPECT rather than ASSERT lets one run list every
    // differing field. Audit texts are left out, since an import writes its own.
    static void ExpectSame(const CompetitorType &a, const CompetitorType &b, const std::string &who)
    {
        EXPECT_EQ(a.Bib, b.Bib) << who;
        EXPECT_EQ(a.StartNumber, b.StartNumber) << who;
        EXPECT_EQ(a.Name, b.Name) << who;
        EXPECT_EQ(a.CompClass, b.CompClass) << who;
        EXPECT_EQ(a.Team, b.Team) << who;
        EXPECT_EQ(a.ClubQuota, b.ClubQuota) << who;
        EXPECT_EQ(a.YearOfBirth, b.YearOfBirth) << who;
        EXPECT_EQ(a.USSANumber, b.USSANumber) << who;
        EXPECT_EQ(a.FISNumber, b.FISNumber) << who;
        EXPECT_EQ(a.USCSANumber, b.USCSANumber) << who;
        EXPECT_EQ(a.ParaClass, b.ParaClass) << who;
        EXPECT_EQ(a.AmountPaid, b.AmountPaid) << who;
        EXPECT_EQ(a.Notes, b.Notes) << who;
        EXPECT_EQ(a.MastersSex, b.MastersSex) << who;
        EXPECT_EQ(a.Distance, b.Distance) << who;
        EXPECT_EQ(a.Custom, b.Custom) << who;
        EXPECT_EQ(a.XRef, b.XRef) << who;
        EXPECT_EQ(a.TTRGR, b.TTRGR) << who;
        EXPECT_EQ(a.TTRNationality, b.TTRNationality) << who;
        EXPECT_EQ(a.TTRSponsor, b.TTRSponsor) << who;
        EXPECT_EQ(a.TTRBirthdate, b.TTRBirthdate) << who;
        EXPECT_EQ(a.TTRID, b.TTRID) << who;
        for (int d = 1; d <= 6; ++d) {
            EXPECT_EQ(a.UssaPoints[d], b.UssaPoints[d]) << who << " national points " << d;
            EXPECT_EQ(a.FisPoints[d], b.FisPoints[d]) << who << " FIS points " << d;
        }
        EXPECT_EQ(a.XCPoints, b.XCPoints) << who;
        EXPECT_EQ(a.XCFISPoints, b.XCFISPoints) << who;
        for (int r = 1; r <= MaxJudgedRounds; ++r)
            for (int k = 1; k <= MaxJudgedRuns; ++k)
                EXPECT_EQ(a.HalfPRound[r].Run[k].Score, b.HalfPRound[r].Run[k].Score) << who << " round " << r;
        // Times of day come back to the hundredth, as the export's default format writes them.
        const auto hundredth = [](qint64 microseconds) { return microseconds - microseconds % 10000; };
        // Goes through all run slots, not just the two of the race, so a time landing in a wrong
        // run is found.
        for (int run = 1; run <= MaxRuns; ++run) {
            EXPECT_EQ(a.Time[run].Status, b.Time[run].Status) << who << " run " << run;
            // The imported side is compared as it is, so digits finer than a hundredth on that
            // side would fail.
            EXPECT_EQ(a.Time[run].Start, hundredth(b.Time[run].Start)) << who << " run " << run;
            EXPECT_EQ(a.Time[run].Finish, hundredth(b.Time[run].Finish)) << who << " run " << run;
        }
    }
};

TEST_F(ExportImportRoundTrip, EveryColumnComesBack)
{
    struct Case {
        const char *name;
        QChar separator;
        bool quoted;
        bool plainTexts; // no separator or quote inside the texts
    } cases[] = {{"tab, quoted", u'\t', true, false},
                 {"comma, quoted", u',', true, true},
                 {"comma, bare", u',', false, true},
                 {"tab, bare", u'\t', false, true}};
    // SetUp runs once for all four cases, so each pass has to refill the race, empty it again and
    // clear the prompts itself.
    for (const Case &c : cases) {
        FillRace(c.plainTexts);
        // Holds copies, not references, because the competitors are cleared before the import.
        // Competitor p is at index p - 1.
        std::vector<CompetitorType> before;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            before.push_back(CurrentHalf().Comp[p]);

        ExportLayout layout;
        layout.Separator = c.separator;
        layout.Quoted = c.quoted;
        // The header line written here is the one line that LinesToIgnore skips below; the two
        // must change together.
        layout.Header = true;
        layout.Columns = ExportFieldNames();
        layout.Start = 1;
        layout.Fini = CurrentHalf().NumberComps;
        QByteArray bytes;
        ASSERT_TRUE(ExportFileBytes(layout, true, bytes)) << c.name;
        const QString file = QDir(dataFolder()).filePath(QStringLiteral("round trip.csv"));
        ASSERT_TRUE(test::WriteBytes(file, bytes));

        // Clearing comes before the count is zeroed, as the loop runs up to that count. Without
        // it, old values left in the slots could pass for imported ones.
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            ClearCompetitor(CurrentHalf().Comp[p]);
        CurrentHalf().NumberComps = 0;

        ImportRunOptions options;
        options.FileName = file;
        options.UTF8 = true;
        options.Separator = c.separator;
        options.LinesToIgnore = 1;
        // Same list and order as layout.Columns, so the nth use describes the nth column.
        for (const QString &name : ExportFieldNames())
            options.ColumnUse << ImportUseFor(name);
        // A USCSA number is taken only when this function accepts it, so without it the column
        // would come back empty.
        options.KnownUSCSANumber = [](const QString &) { return true; };
        // The year of birth column raises the question whether to set classes from it. Yes would
        // overwrite the exported classes. The answer is queued anew in each case.
        prompts.answer(PromptButton::No); // classes stay as exported
        ASSERT_TRUE(RunCompetitorImport(options)) << c.name;
        EXPECT_EQ(prompts.texts.last(), QStringLiteral("4 competitors imported\r0 duplicates not imported")) << c.name;

        // Has to stop the test on a mismatch, because the loop below indexes before by the
        // imported count.
        ASSERT_EQ(CurrentHalf().NumberComps, int(before.size())) << c.name;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            ExpectSame(CurrentHalf().Comp[p], before[size_t(p - 1)], std::string(c.name) + " #" + std::to_string(p));
        prompts.texts.clear();
    }
}

} // namespace
