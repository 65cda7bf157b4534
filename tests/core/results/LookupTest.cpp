/*
 * Exercises the lookups made on one half of a race: finding a competitor by bib or number, adding
 * a missing one, bringing hidden ones back, and answering questions about a range. Tests write
 * records straight into the global Race and pass a half to the function under test. Listed
 * competitors fill positions 1 to NumberComps, while forerunners sit outside that count in slots
 * handed out from 500 downwards. The form setting passed to the bib functions decides under which
 * bib a forerunner is stored. Prompts and main-view calls are captured by fakes, so a test can
 * also check what the user would have been asked.
 */
#include "core/results/Lookup.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/Hiding.h"
#include "core/files/OpenRace.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The prompt and view fakes are never passed to the functions under test; those reach them through
// program-wide state, so the fixture must hold them while a test runs.
class LookupTest : public ::testing::Test {
protected:
    // Race and the other globals outlive a test, so they are reset on both sides: no test depends
    // on what ran before it or leaves records behind.
    void SetUp() override { test::ResetProgramGlobals(); }
    void TearDown() override { test::ResetProgramGlobals(); }

    // Writes only the bibs and the count. Other fields and any positions past the new end keep
    // their contents, so a test that refills the list in a loop calls ClearRace first.
    void setList(SexType &half, const QStringList &bibs)
    {
        // Comp counts from 1 and the string list from 0, hence the p - 1.
        for (int p = 1; p <= bibs.size(); ++p)
            half.Comp[p].Bib = bibs[p - 1];
        half.NumberComps = int(bibs.size());
    }

    void timeRun2OnSingleCourse() { forms = ForerunnerFormsWhile(true, 2); }

    // The forms the timing screens' state puts in force; none shows at first.
    ForerunnerForms forms = ForerunnerForms::Plain;

    // References into the global, so functions that read Race themselves see the same records as
    // those given men or women.
    SexType &men = Race.Sex[1];
    SexType &women = Race.Sex[2];
    test::FakeClock clock;
    test::ScriptedPrompts prompts;
    test::RecordingMainView view;
};

} // namespace

TEST_F(LookupTest, ForerunnerBibs)
{
    // The first letter must be a capital F and the second a capital from A to Y. Further
    // characters do not matter, which is why "FAB" passes.
    const std::pair<const char *, bool> rows[] = {{"FA", true},  {"FY", true},  {"FAB", true}, {"FZ", false},
                                                  {"F1", false}, {"fa", false}, {"Fa", false}, {"F", false},
                                                  {"", false},   {"GA", false}};
    for (const auto &[bib, expected] : rows)
        EXPECT_EQ(IsForerunnerBib(bib), expected) << bib;
}

TEST_F(LookupTest, FindByBibSearchesTheListThenTheForerunnerSlots)
{
    // "F1" is no forerunner bib, so it can only be found in the list part of the search.
    setList(men, {"1", "12", "ab", "F1"});
    men.Comp[500].Bib = "FA";
    men.Comp[499].Bib = "FZ"; // not a forerunner bib: never looked for up here
    men.Comp[497].Bib = "FD"; // beyond the empty slot 498
    struct Row {
        const char *bib;
        int position;
    };
    // The whole bib must match regardless of case: "2" does not find "12". The empty bib finds
    // nothing, although empty slots such as 498 exist.
    const Row rows[] = {{"12", 2}, {"AB", 3}, {"f1", 4}, {"fa", 500}, {"FA", 500}, {"FZ", 0},
                        {"FD", 0}, {"2", 0},  {"", 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bib);
        // Starting from -1 shows that a miss really writes 0 instead of leaving the variable
        // alone.
        int position = -1;
        EXPECT_EQ(FindCompetitorByBib(men, row.bib, position, forms), row.position != 0);
        EXPECT_EQ(position, row.position);
    }
}

TEST_F(LookupTest, SecondRunForerunnersHaveTheirOwnRecords)
{
    men.Comp[500].Bib = "FA";
    men.Comp[499].Bib = "FM";
    int position = 0;
    ASSERT_TRUE(FindCompetitorByBib(men, "fa", position, forms));
    EXPECT_EQ(position, 500);
    timeRun2OnSingleCourse();
    // The same typed bib now leads to FM in slot 499. ForerunnerBibToStore leaves "fa" unchanged,
    // so the lookup has to raise the case before converting.
    ASSERT_TRUE(FindCompetitorByBib(men, "fa", position, forms));
    EXPECT_EQ(position, 499);
    forms = ForerunnerFormsWhile(true, 1);
    ASSERT_TRUE(FindCompetitorByBib(men, "FA", position, forms));
    EXPECT_EQ(position, 500);
}

TEST_F(LookupTest, ForerunnerStoredAndShownForms)
{
    struct Row {
        const char *name;
        bool single;
        int run;
        const char *typed;
        const char *stored;
    };
    // On run 2 of a single course the second letter moves 12 places, A to M and E to Q. Only the
    // two-letter capitals FA to FE take part; everything else is stored as typed.
    const Row rows[] = {
        {"run 2, FA", true, 2, "FA", "FM"},       {"run 2, FE", true, 2, "FE", "FQ"},
        {"run 2, FF stays", true, 2, "FF", "FF"}, {"run 2, lower case stays", true, 2, "fa", "fa"},
        {"run 2, long bib stays", true, 2, "FAB", "FAB"}, {"run 1", true, 1, "FA", "FA"},
        {"no single-course screen", false, 2, "FB", "FB"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        forms = ForerunnerFormsWhile(row.single, row.run);
        EXPECT_EQ(ForerunnerBibToStore(row.typed, forms), row.stored);
        // Display must undo storing, so each row is also checked backwards.
        EXPECT_EQ(ForerunnerBibToDisplay(row.stored, forms), row.typed);
    }
    timeRun2OnSingleCourse();
    // FQ is the last shifted bib, so FR is shown as it is and not turned into FF.
    EXPECT_EQ(ForerunnerBibToDisplay("FR", forms), "FR");
}

TEST_F(LookupTest, FindByNumbersIgnoresCaseAndNeverMatchesEmpty)
{
    setList(men, {"1", "2", "3"});
    men.Comp[1].USSANumber = "E123";
    // An empty number in a listed record, so the empty FIS search has something it could wrongly
    // match.
    men.Comp[1].FISNumber = "";
    men.Comp[3].FISNumber = "fis9";
    men.Comp[4].USSANumber = "X1"; // beyond the list
    struct Row {
        const char *name;
        bool fis;
        const char *number;
        int position;
    };
    const Row rows[] = {{"national", false, "e123", 1}, {"FIS", true, "FIS9", 3}, {"empty national", false, "", 0},
                        {"empty FIS", true, "", 0},     {"beyond the list", false, "X1", 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int position = -1;
        const bool found = row.fis ? FindCompetitorByFISNumber(men, row.number, position)
                                   : FindCompetitorByUSSANumber(men, row.number, position);
        EXPECT_EQ(found, row.position != 0);
        EXPECT_EQ(position, row.position);
    }
}

TEST_F(LookupTest, FindByBibInEitherHalf)
{
    setList(men, {"1", "2"});
    setList(women, {"5", "1"});
    struct Row {
        const char *name;
        int current;
        const char *bib;
        bool found;
        int position;
        int half;
    };
    // Bib 1 is in both halves, so the first row proves the order: women are current and their
    // position 2 wins over the men's 1. A miss reports the half searched last, but an empty bib
    // ends the search at once and leaves the current half.
    const Row rows[] = {{"current half first", 2, "1", true, 2, 2},
                        {"then the other", 1, "5", true, 1, 2},
                        {"nowhere: the half searched last", 2, "9", false, 0, 1},
                        {"empty", 2, "", false, 0, 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Race.CurrentSex = row.current;
        int position = -1;
        int half = -1;
        EXPECT_EQ(FindCompetitorByBibAnySex(Race, row.bib, position, half, forms), row.found);
        EXPECT_EQ(position, row.position);
        EXPECT_EQ(half, row.half);
    }
}

TEST_F(LookupTest, ForerunnersAreCreatedWithoutAsking)
{
    for (int run = 1; run <= 2; ++run)
        for (int n = 1; n <= MaxForerunners; ++n) {
            // Names differ by run and number, so a name taken from the wrong entry shows up.
            men.NonComp.RunData[run].Forunner[n].Name = QStringLiteral("Run%1, Forerunner%2").arg(run).arg(n);
            men.NonComp.RunData[run].Forunner[n].USSANum = QStringLiteral("R%1F%2").arg(run).arg(n);
        }
    setList(men, {"1"});
    men.Comp[500].Team = "left over";
    struct Row {
        const char *name;
        bool run2OnSingleCourse;
        const char *bib;
        int run;
        int slot;
        const char *stored;
        const char *named;
    };
    // Rows build on each other, with no clearing between them: new forerunners take 500, 499, 498
    // and 497, and the last row must find the first one again. The run argument picks the name
    // table and the typed letter the entry, so FB is stored as FN but named from entry 2.
    const Row rows[] = {
        {"FC in run 1", false, "FC", 1, 500, "FC", "Run1, Forerunner3"},
        {"FM has no entry", false, "FM", 1, 499, "FM", ""},
        {"FB on run 2 of the single course", true, "FB", 2, 498, "FN", "Run2, Forerunner2"},
        {"FJ is the last named", false, "FJ", 2, 497, "FJ", "Run2, Forerunner10"},
        {"found again", false, "fc", 1, 500, "FC", "Run1, Forerunner3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        forms = ForerunnerFormsWhile(row.run2OnSingleCourse, 2);
        int position = -1;
        ASSERT_TRUE(FindOrCreateBib(men, row.bib, position, row.run, forms));
        EXPECT_EQ(position, row.slot);
        EXPECT_EQ(men.Comp[row.slot].Bib, row.stored);
        EXPECT_EQ(men.Comp[row.slot].Name, row.named);
        EXPECT_EQ(men.Comp[row.slot].Team, ""); // the slot was cleared
    }
    // Forerunners do not lengthen the competitor list.
    EXPECT_EQ(men.NumberComps, 1);
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(LookupTest, ForerunnerNeverOverwritesACompetitor)
{
    struct Row {
        const char *name;
        int listSize;
        int created; // 0 = refused
    };
    const Row rows[] = {{"slot 450 free", 10, 450}, {"slot 450 is the list's", 450, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the 450 bibs or the forerunner of one row would still be there for the
        // next.
        ClearRace(Race);
        prompts.texts.clear();
        QStringList bibs;
        for (int p = 1; p <= row.listSize; ++p)
            bibs << QString::number(p);
        setList(men, bibs);
        // Any non-empty bib occupies a slot, even one that is no forerunner bib. With 451 to 500
        // taken, only 450 is left to try.
        for (int slot = 451; slot <= 500; ++slot)
            men.Comp[slot].Bib = QStringLiteral("X%1").arg(slot); // whatever an import put there
        int position = -1;
        EXPECT_EQ(FindOrCreateBib(men, "FY", position, 1, forms), row.created != 0);
        EXPECT_EQ(position, row.created);
        if (row.created == 0) {
            EXPECT_EQ(men.Comp[450].Bib, "450");
            // The only text is the refusal; no question comes before it.
            EXPECT_EQ(prompts.texts, QStringList({"FY\r\rForerunner not created: every forerunner slot is in use."}));
        } else {
            EXPECT_EQ(men.Comp[450].Bib, "FY");
        }
    }
}

TEST_F(LookupTest, UnknownBibIsCreatedOnlyWhenConfirmedAndWhenThereIsRoom)
{
    struct Row {
        const char *name;
        int listSize;
        bool forerunnerAtNext;
        PromptButton answer;
        int created;
        const char *refusal;
    };
    // The list holds at most 450. A new competitor goes to NumberComps + 1, so with 449 listed, a
    // forerunner in slot 450 blocks the place even though the list is not full.
    const Row rows[] = {
        {"yes", 3, false, PromptButton::Yes, 4, nullptr},
        {"no", 3, false, PromptButton::No, 0, nullptr},
        {"450 already", 450, false, PromptButton::Yes, 0, "77\r\rCompetitor not created: the list has no free place."},
        {"a forerunner in the next slot", 449, true, PromptButton::Yes, 0,
         "77\r\rCompetitor not created: the list has no free place."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearRace(Race);
        prompts.texts.clear();
        view.calls.clear();
        QStringList bibs;
        // Bibs start at 1001, so "77" is never already present.
        for (int p = 1; p <= row.listSize; ++p)
            bibs << QString::number(p + 1000);
        setList(men, bibs);
        if (row.forerunnerAtNext)
            men.Comp[row.listSize + 1].Bib = "FA";
        prompts.answer(row.answer);

        int position = -1;
        EXPECT_EQ(FindOrCreateBib(men, "77", position, 1, forms), row.created != 0);

        EXPECT_EQ(position, row.created);
        EXPECT_EQ(view.calls, QStringList({"Beep"}));
        // The question comes first even when there is no room; the refusal follows only after a
        // Yes.
        QStringList expectedTexts = {"77\r\rBib not found, create ?"};
        if (row.refusal)
            expectedTexts << row.refusal;
        EXPECT_EQ(prompts.texts, expectedTexts);
        EXPECT_EQ(men.NumberComps, row.listSize + (row.created ? 1 : 0));
        if (row.created) {
            EXPECT_EQ(men.Comp[row.created].Bib, "77");
            // The new record takes its sex from the half it is created in.
            EXPECT_EQ(men.Comp[row.created].MastersSex, QChar(u'M'));
        }
        if (row.forerunnerAtNext) {
            EXPECT_EQ(men.Comp[row.listSize + 1].Bib, "FA");
        }
    }
}

TEST_F(LookupTest, ExposeAllBringsBackTheLastHiddenFirstAndStopsAtAForerunner)
{
    setList(men, {"1", "2", "3", "4"});
    // Hiding closes the gap, so position 1 holds bib 2 for the next call and 3, 4 remain. Bib 2,
    // hidden last, returns to position 3 and bib 1 to position 4.
    ASSERT_TRUE(HideCompetitor(men, 1));
    ASSERT_TRUE(HideCompetitor(men, 1)); // bib 2
    ExposeAllCompetitors(men);
    EXPECT_EQ(men.NumberHidden, 0);
    ASSERT_EQ(men.NumberComps, 4);
    EXPECT_EQ(men.Comp[3].Bib, "2");
    EXPECT_EQ(men.Comp[4].Bib, "1");

    ASSERT_TRUE(HideCompetitor(men, 1));
    ASSERT_TRUE(HideCompetitor(men, 1));
    men.Comp[4].Bib = "FA"; // a forerunner right after the list
    // Two competitors are listed here. The first to return takes position 3; the next would need
    // position 4, which FA holds, so it stays hidden.
    ExposeAllCompetitors(men);
    EXPECT_EQ(men.NumberComps, 3);
    EXPECT_EQ(men.NumberHidden, 1);
    EXPECT_EQ(men.Comp[4].Bib, "FA");
}

TEST_F(LookupTest, RangeQuestions)
{
    setList(men, {"1", "2", "3", "4"});
    // A quota of blanks counts as none.
    men.Comp[2].ClubQuota = "   ";
    men.Comp[3].ClubQuota = "SVM";
    men.Comp[4].SnowSeed = true;
    EXPECT_FALSE(AnyClubQuotaInRange(men, 1, 2));
    // Both ends of a range are included: the match is at position 3, the last one asked for.
    EXPECT_TRUE(AnyClubQuotaInRange(men, 2, 3));
    EXPECT_FALSE(AnySnowSeedInRange(men, 1, 3));
    EXPECT_TRUE(AnySnowSeedInRange(men, 4, 4));

    EXPECT_FALSE(ResultsExist(men));
    men.Comp[5].Time[1].Status = StatusTime; // beyond the list
    EXPECT_FALSE(ResultsExist(men));
    men.Comp[2].Time[2].Status = StatusDNF;
    EXPECT_TRUE(ResultsExist(men));
    EXPECT_TRUE(Run2ResultsExist(men));
    // Status 0 means no result. With run 2 emptied, a disqualification in run 1 satisfies
    // ResultsExist but not Run2ResultsExist.
    men.Comp[2].Time[2].Status = 0;
    men.Comp[2].Time[1].Status = StatusDSQ;
    EXPECT_TRUE(ResultsExist(men));
    EXPECT_FALSE(Run2ResultsExist(men));

    clock.setCounter(500);
    // Cleared first, so the expected stamp is simply the clock's counter. Positions 1 and 4 border
    // the range and must stay unstamped.
    LastChangeStamp = 0;
    MarkRangeChanged(men, 2, 3);
    EXPECT_EQ(men.Comp[1].ChangeStamp, 0);
    EXPECT_EQ(men.Comp[2].ChangeStamp, 500);
    EXPECT_EQ(men.Comp[3].ChangeStamp, 500);
    EXPECT_EQ(men.Comp[4].ChangeStamp, 0);
    EXPECT_EQ(LastChangeStamp.load(), 500);
}

TEST_F(LookupTest, CountingStatuses)
{
    // Run-1 / run-2 statuses of positions 1..6.
    const std::pair<qint32, qint32> runs[] = {{StatusTime, StatusDNF}, {StatusDSQ, StatusDNF}, {StatusTime, StatusTime},
                                              {StatusDNF, 0},          {StatusTime, StatusDNF}, {StatusDNF, StatusDNF}};
    // NumberComps stays unset, because the counting functions take the record array and explicit
    // bounds.
    for (int p = 1; p <= 6; ++p) {
        men.Comp[p].Time[1].Status = runs[p - 1].first;
        men.Comp[p].Time[2].Status = runs[p - 1].second;
    }
    struct Row {
        const char *name;
        int first;
        int last;
        bool all;
        qint32 status;
        int run;
        int count;
    };
    // Unless all is set, a run-2 status counts only after a run-1 time. Positions 1, 2, 5 and 6
    // have DNF in run 2, giving 4, but only 1 and 5 have a run-1 time, giving 2. In range 2 to 4
    // the single DNF follows a DSQ, so the count is 0.
    const Row rows[] = {
        {"run 1 DNF", 1, 6, false, StatusDNF, 1, 2},
        {"run 2 DNF after a run-1 time", 1, 6, false, StatusDNF, 2, 2},
        {"run 2 DNF, all", 1, 6, true, StatusDNF, 2, 4},
        {"run 2 DNF in a range", 2, 4, false, StatusDNF, 2, 0},
        {"other run counts as run 1", 1, 6, false, StatusTime, 3, 3},
        {"run 1 DSQ", 1, 6, false, StatusDSQ, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CountWithStatus(men.Comp, row.first, row.last, row.all, row.status, row.run), row.count);
        // AnyWithStatus has no such switch and follows the stricter rule, so it is compared only
        // with those rows.
        if (!row.all) {
            EXPECT_EQ(AnyWithStatus(men.Comp, row.first, row.last, row.status, row.run), row.count > 0);
        }
    }
}

TEST_F(LookupTest, CountingNations)
{
    struct Row {
        const char *name;
        QStringList teams;
        int nations;
    };
    // Teams are compared by their first five characters without regard to case: "GERMANY" and
    // "GERMAN SKI" both give "GERMA".
    const Row rows[] = {
        {"letter case is one nation", {"USA", "CAN", "usa"}, 2},
        {"long texts by their first five", {"GERMANY", "GERMAN SKI", "AUT"}, 2},
        {"empty list", {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearRace(Race);
        for (int p = 1; p <= row.teams.size(); ++p)
            men.Comp[p].Team = row.teams[p - 1];
        men.NumberComps = int(row.teams.size());
        EXPECT_EQ(CountNations(men), row.nations);
    }
    ClearRace(Race);
    // All 150 teams differ within five characters, so the result of 100 is the counter's upper
    // limit.
    for (int p = 1; p <= 150; ++p)
        men.Comp[p].Team = QStringLiteral("N%1").arg(p);
    men.NumberComps = 150;
    EXPECT_EQ(CountNations(men), 100);
}

TEST_F(LookupTest, EETCaptions)
{
    // The captions take no half as argument; they read the current one, here the women's.
    Race.CurrentSex = 2;
    EETDataType &second = women.NonComp.EETData[2];
    // EETrun counts from 0, so 0 is captioned as run 1.
    second.EETrun = 0;
    // The caption does not use NumEETs as its number of bibs: 2 here goes with three bibs, and 0
    // below with one.
    second.NumEETs = 2;
    second.EETComp[1] = "12";
    second.EETComp[2] = "14";
    second.EETComp[3] = "15";
    EETDataType &third = women.NonComp.EETData[3];
    third.EETrun = 1;
    third.NumEETs = 0;
    // The first entry is left empty, so the caption must skip gaps; a single bib also changes
    // "Bibs" to "Bib".
    third.EETComp[2] = "9";
    men.NonComp.EETData[7].EETComp[1] = "3"; // the other half

    EXPECT_EQ(EETDescription(2), "EET 2: Run 1, Bibs 12 14 15");
    EXPECT_EQ(EETDescription(3), "EET 3: Run 2, Bib 9");
    EXPECT_EQ(EETDescription(7), "EET 7: unused");

    UpdateEETMenu();
    // Must hold before indexing. The captions are stored from 0, so index 1 is EET 2.
    ASSERT_EQ(view.eetCaptions.size(), 10);
    EXPECT_EQ(view.eetCaptions[1], "2:EET 2: Run 1, Bibs 12 14 15");
    EXPECT_EQ(view.eetCaptions[9], "10:EET 10: unused");
}
