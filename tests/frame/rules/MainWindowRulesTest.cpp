/*
 * Checks the decisions and texts behind the main window: warnings, update offers, column widths,
 * run statistics, the error log and the status panel. Several rules take their input as arguments,
 * but the statistics and the competitor counts read the global Race, so those tests must set
 * CurrentSex and the matching half before the call. A recording view takes the place of the
 * window, which lets a test count panel updates as well as read them.
 */
#include "frame/rules/MainWindowRules.h"

#include "core/model/RaceData.h"
#include "core/base/VersionInfo.h"
#include "support/RecordingMainView.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(MainWindowRules, LowDiskSpaceIsBelowTenMegabytesOrUnreadable)
{
    // An empty text means that no question is asked. The limit is 10 * 1024 * 1024 = 10485760
    // bytes: exactly that much still passes, one byte less asks.
    EXPECT_TRUE(LowDiskSpaceQuestion(QStringLiteral("/data"), 10485760).isEmpty());
    EXPECT_EQ(LowDiskSpaceQuestion(QStringLiteral("/data"), 10485759),
              QStringLiteral("The data folder /data is low on available disk space (10485759 bytes)\r\r"
                             "Ideally, please close the software and free up space before continuing\r\rClose Now?"));
    // A size of -1 means the free space could not be read, and it is treated as too little.
    EXPECT_FALSE(LowDiskSpaceQuestion(QStringLiteral("/data"), -1).isEmpty());
}

TEST(MainWindowRules, RaceDateLimitIsTheEndOfNovemberOfTheSeasonsSecondYear)
{
    // The expected date is a literal while the argument is a constant of the program, so the two
    // must be moved together when YearLabel names another season.
    EXPECT_EQ(RaceDateLimit(YearLabel), QDate(2023, 11, 30));
}

TEST(MainWindowRules, FNumberOfferUnlessAllFiveAreCurrent)
{
    FFactorsDataType f;
    const int current[] = {1250, 730, 1010, 1190, 1360};
    // FNumber counts from 1 and the array from 0, hence the shift by one.
    for (int i = 1; i <= 5; ++i)
        f.FNumber[i] = current[i - 1];
    f.FNumber[6] = 1; // kinder kombi is not checked
    EXPECT_FALSE(DefaultFNumbersNeedUpdate(f));
    for (int i = 1; i <= 5; ++i) {
        // A new copy in each pass has a single number off by one, which proves that each of the
        // five brings up the offer by itself.
        FFactorsDataType changed = f;
        changed.FNumber[i] += 1;
        EXPECT_TRUE(DefaultFNumbersNeedUpdate(changed)) << i;
    }
}

TEST(MainWindowRules, ClassAgeOfferOnlyForJ3AmongTheFirstEight)
{
    ClassDataType classes;
    // Slot 9 lies beyond the first eight, so the old name there brings no offer; the same name in
    // slot 3 does.
    classes.ClassItem[9].ClassDescription = QStringLiteral("J-3");
    EXPECT_FALSE(ClassAgesNeedUpdate(classes));
    classes.ClassItem[3].ClassDescription = QStringLiteral("J-3");
    EXPECT_TRUE(ClassAgesNeedUpdate(classes));
    // These two values are set to tell apart what the update replaces. It reaches past the first
    // eight classes, so the age 50 in slot 12 becomes 0 and slot 9 becomes age 99 without a name,
    // but MastersMinAge keeps its 21.
    classes.MastersMinAge = 21;
    classes.ClassItem[12].ClassAge = 50;
    ApplyClassAgeUpdate(classes);
    EXPECT_EQ(classes.ClassItem[1].ClassAge, 7);
    EXPECT_EQ(classes.ClassItem[1].ClassDescription, QStringLiteral("U8"));
    EXPECT_EQ(classes.ClassItem[8].ClassDescription, QStringLiteral("SR"));
    EXPECT_EQ(classes.ClassItem[9].ClassAge, 99);
    EXPECT_TRUE(classes.ClassItem[9].ClassDescription.isEmpty());
    EXPECT_EQ(classes.ClassItem[12].ClassAge, 0);
    EXPECT_EQ(classes.MastersMinAge, 21);
}

TEST(MainWindowRules, ResizeHandsOutThePixelsBeyond800FromColumnZero)
{
    const QList<int> stored = {25, 30, 65, 130, 30, 35, 35, 35, 40};
    // At 800 or less the stored widths come back as they are; a narrower window does not shrink
    // the columns.
    EXPECT_EQ(SpreadColumnWidths(stored, 9, 800), stored);
    EXPECT_EQ(SpreadColumnWidths(stored, 9, 700), stored);
    // 805 leaves 5 spare pixels, which go one each to columns 0 to 4.
    EXPECT_EQ(SpreadColumnWidths(stored, 9, 805), (QList<int>{26, 31, 66, 131, 31, 35, 35, 35, 40}));
    // Around the last column and back to column 0.
    EXPECT_EQ(SpreadColumnWidths({10, 10}, 2, 803), (QList<int>{12, 11}));
}

TEST(MainWindowRules, StatsTextForOneAndTwoRunRaces)
{
    SexType &half = Race.Sex[1];
    Race.CurrentSex = 1;
    half.NumberComps = 4;
    const int run1[] = {StatusTime, StatusTime, StatusDNF, StatusDSQ};
    const int run2[] = {StatusTime, StatusDNQ, StatusDNS, StatusDNS};
    for (int i = 1; i <= 4; ++i) {
        half.Comp[i].Time[1].Status = run1[i - 1];
        half.Comp[i].Time[1].Start = 1;
        half.Comp[i].Time[1].Finish = 2000;
        half.Comp[i].Time[2].Status = run2[i - 1];
    }
    // With one run the text leaves out the run headings and ignores the second run, although its
    // statuses are already filled in.
    half.NonComp.Header.NumRuns = 1;
    EXPECT_EQ(StatsText(), QStringLiteral("4 Competitors\r\r2 with a time\r1 DSQ\r1 DNF\r0 DNS"));
    half.NonComp.Header.NumRuns = 2;
    // Run 2 holds one time, one DNQ and two DNS. The DSQ and DNF lines appear even at zero, while
    // the DNQ line depends on there being one, as the check after this shows.
    EXPECT_EQ(StatsText(), QStringLiteral("4 Competitors\r\r1st Run:\r\r2 with a time\r1 DSQ\r1 DNF\r0 DNS\r\r"
                                          "2nd Run:\r\r1 with a time\r0 DSQ\r0 DNF\r2 DNS\r1 DNQ"));
    half.Comp[2].Time[2].Status = StatusTime;
    EXPECT_FALSE(StatsText().contains(QStringLiteral("DNQ")));
}

TEST(MainWindowRules, ErrorLogBodyKeepsEveryValueInsideItsField)
{
    const QString body = ErrorLogBody(QStringLiteral(" PC&1 "), QStringLiteral("timer=2"),
                                      QStringLiteral("Main 12 EConvertError 10:00:00\r"), QStringLiteral("10:05:00"));
    // The values are percent-encoded so that an "&" or "=" inside them cannot be taken for the
    // start of another field: "PC&1" becomes "PC%261", after its outer blanks are trimmed. The log
    // already ends in a carriage return and gets a second one before the closing line, hence
    // "%0D%0D". The version numbers are literals here and must follow the program's own.
    EXPECT_EQ(body, QStringLiteral("&software=Pistora&ver=8.04&rev=7&subRev=2&cname=PC%261&cuser=timer%3D2"
                                   "&log=Main%2012%20EConvertError%2010%3A00%3A00%0D%0DClosing%20software%20at%2010%3A05%3A00"));
}

TEST(MainWindowRules, SportCaptionPrefixOfTheSelectedSport)
{
    const std::pair<int, const char *> sports[] = {{-1, ""},
                                                   {0, "Alpine, "},
                                                   {1, "Snowboard, "},
                                                   {2, "Cross Country, "},
                                                   {3, "Masters Alpine, "},
                                                   {4, "Freeski, "},
                                                   {5, ""}};
    for (const auto &[item, prefix] : sports) {
        SCOPED_TRACE(item);
        EXPECT_EQ(SportCaptionPrefix(item), QString::fromUtf8(prefix));
    }
}

TEST(MainWindowRules, CompetitorCountsGoIntoTheSecondStatusPanelOnlyWhenChanged)
{
    test::RecordingMainView view;
    struct Row {
        const char *name;
        int sport;
        const char *event;
        int half;
        bool masters;
        int comps;
        int hidden;
        const char *text;
    };
    // The hidden count is left out when it is zero, and a masters race names no sex. With no sport
    // and no event both parts are empty, but the comma before the sex remains.
    const Row rows[] = {
        {"women with hidden", 0, "Slalom", 2, false, 57, 2, "Alpine, Slalom, Women - 57 Comps + 2 Hidden"},
        {"men", 1, "HalfPipe", 1, false, 3, 0, "Snowboard, HalfPipe, Men - 3 Comps"},
        {"masters", 3, "Giant Slalom", 1, true, 120, 1, "Masters Alpine, Giant Slalom - 120 Comps + 1 Hidden"},
        {"nothing selected", -1, "", 1, false, 0, 0, ", Men - 0 Comps"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Race.CurrentSex = row.half;
        SexType &half = Race.Sex[row.half];
        half.NonComp.Header.Masters = row.masters;
        half.NumberComps = row.comps;
        half.NumberHidden = row.hidden;
        view.statusTexts.clear();
        ShowCompetitorCounts(view, row.sport, QString::fromUtf8(row.event));
        // The view records the panel index before the text; index 1 is the second panel because
        // the count starts at 0.
        EXPECT_EQ(view.statusTexts, QStringList{QStringLiteral("1:") + QString::fromUtf8(row.text)});
        ShowCompetitorCounts(view, row.sport, QString::fromUtf8(row.event)); // the same text again: left alone
        EXPECT_EQ(view.statusTexts.size(), 1);
    }
    // With no race open the panel is emptied, whatever the half holds.
    ShowCompetitorCounts(view, -1, QString(), false);
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("1:"));
    EXPECT_EQ(view.StatusText(1), QString());
    // Race outlives the test, so both halves are cleared and half 1 is selected again; otherwise
    // these competitor counts would reach later tests that read it.
    ClearSexHalf(Race.Sex[1]);
    ClearSexHalf(Race.Sex[2]);
    Race.CurrentSex = 1;
}
