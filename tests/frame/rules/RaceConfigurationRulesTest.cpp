/*
 * Checks the settings that RaceConfiguration works out for the controls of the race setup:
 * visibility, enabling, text, item index and position. A case builds a header, RaceFactsFor
 * combines it with the half and the live controls, and the resulting map is compared by control
 * name. Most cases are table rows run through Check, which tests only the parts a row mentions.
 * The last test instead walks WholeRows and asks that the controls of a row agree with each other.
 * No real controls are needed, since the rules return plain data.
 */
#include "frame/rules/RaceConfigurationRules.h"

#include "core/model/EventTables.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace pistora;

namespace {

// What one control should end up with; unset parts are not checked.
struct Expect {
    const char *Name;
    std::optional<bool> Visible;
    std::optional<bool> Enabled = std::nullopt;
    // Null leaves the text unchecked, whereas an empty string is a real expectation: XCMCEdit must
    // carry empty text in the pursuit case.
    const char *Text = nullptr;
};

Expect Shown(const char *name)
{
    return {name, true};
}
Expect Hidden(const char *name)
{
    return {name, false};
}
// Visibility stays unset here, so a control can be listed twice to check both parts. ThirdRun1 is
// expected hidden and enabled at the same time.
Expect Enabled(const char *name, bool enabled)
{
    return {name, std::nullopt, enabled};
}
Expect Text(const char *name, const char *text)
{
    return {name, std::nullopt, std::nullopt, text};
}

// One row of a table: Set shapes the header, while Half and Controls supply what the header does
// not hold. Half 2 selects the women's half, and the defaults stand for the first half with
// untouched controls.
struct RaceKind {
    const char *Name;
    std::function<void(HeaderDataType &)> Set;
    int Half = 1;
    ConfigurationControlsType Controls = {};
    std::vector<Expect> Expected;
};

// The meaning of raceType depends on the sport flags set afterwards. Without them the cases use 1
// for downhill, 2 for slalom, 3 for giant slalom, 5 for Alpine Combined and 7 for a parallel
// event; with Snowboard set, 4 is the halfpipe and 5 is snowboardcross.
HeaderDataType Alpine(qint32 raceType, qint32 runs, char16_t level = u'U')
{
    HeaderDataType h;
    h.RaceType = raceType;
    h.NumRuns = runs;
    h.RaceLevel = level;
    return h;
}

// WindowState is global, so it is put back to its defaults on both sides of a test. Without that,
// the sport and event chosen in the officials test would leak into tests that run later.
class RaceConfigurationRulesTest : public ::testing::Test {
protected:
    void SetUp() override { WindowState() = WindowStateType{}; }
    void TearDown() override { WindowState() = WindowStateType{}; }

    // The settings for a header: the rules read the kind of race from the header alone.
    static QMap<QString, ControlSettingType> Configure(const HeaderDataType &h, int half,
                                                       const ConfigurationControlsType &controls)
    {
        return RaceConfiguration(RaceFactsFor(h, half, controls));
    }

    static void Check(const RaceKind &kind)
    {
        SCOPED_TRACE(kind.Name);
        // A setter may change single fields of this two-run slalom or replace the header
        // completely.
        HeaderDataType h = Alpine(2, 2);
        kind.Set(h);
        const QMap<QString, ControlSettingType> settings = Configure(h, kind.Half, kind.Controls);
        for (const Expect &e : kind.Expected) {
            SCOPED_TRACE(e.Name);
            const QString name = QString::fromLatin1(e.Name);
            // Reading a missing key from the const map would give a default setting and hide the
            // real cause. The assertion leaves only this function, so the next kind of race is
            // still checked.
            ASSERT_TRUE(settings.contains(name)) << "no rule names the control";
            const ControlSettingType &s = settings[name];
            // This asks whether an expectation was given, not whether it is true: Hidden stores
            // false and still gets in here. The inner assertion then makes sure the rule has set a
            // value before it is dereferenced.
            if (e.Visible) {
                ASSERT_TRUE(s.Visible.has_value());
                EXPECT_EQ(*s.Visible, *e.Visible);
            }
            if (e.Enabled) {
                ASSERT_TRUE(s.Enabled.has_value());
                EXPECT_EQ(*s.Enabled, *e.Enabled);
            }
            if (e.Text) {
                ASSERT_TRUE(s.Text.has_value());
                // The comparison is exact, so leading spaces count, as in the padded height
                // difference caption of the cross-country case.
                EXPECT_EQ(*s.Text, QString::fromUtf8(e.Text));
            }
        }
    }
};

} // namespace

// Neighbouring cases change one thing at a time. The two giant slaloms differ only in level, and
// FISCodeEdit, Edit2, Label26, Edit53 and ScoredCheckBox flip between them. The two Alpine
// Combined cases share one header and differ only in the event names held by the controls.
TEST_F(RaceConfigurationRulesTest, AlpineRunsForerunnersAndCourseData)
{
    // ComboBox43 and ComboBox44 mark the limit between five and ten forerunners: a two-run slalom
    // shows the first and hides the second, a one-run slalom shows ComboBox44 and ComboBox48 too.
    // In the combined event the first discipline decides: a slalom hides the course length in
    // Edit27 and ComboBox44, a downhill shows both. The parallel event hides Edit53 even at a FIS
    // level, where the giant slalom shows it.
    const RaceKind kinds[] = {
        {"one-run slalom: ten forerunners in a box captioned Run",
         [](HeaderDataType &h) { h = Alpine(2, 1); },
         1,
         {},
         {Text("GroupBox3", "Run"), Hidden("GroupBox2"), Shown("ComboBox39"), Shown("ComboBox44"), Shown("ComboBox48"),
          Shown("Label102"), Hidden("Edit27"), Shown("Edit50"), Hidden("ReverseCombo"),
          Text("Label80", "Number of gates")}},
        {"two-run slalom: five forerunners per run",
         [](HeaderDataType &h) { h = Alpine(2, 2); },
         1,
         {},
         {Text("GroupBox3", "1st Run"), Shown("GroupBox2"), Shown("ComboBox43"), Hidden("ComboBox44"),
          Shown("ReverseCombo"), Shown("ComboBox22"), Shown("Edit52"), Hidden("Edit53"), Hidden("ACbox"),
          Shown("Edit11"), Text("Label59", "Start Elevation"), Hidden("XCHDEdit"), Hidden("PGSBox")}},
        {"downhill shows the course length",
         [](HeaderDataType &h) { h = Alpine(1, 1); },
         1,
         {},
         {Shown("Edit27"), Shown("Label62"), Hidden("Edit50"), Hidden("Edit52"), Enabled("TrainingResults1", true),
          Shown("Label3")}},
        {"Alpine Combined with a slalom first",
         [](HeaderDataType &h) { h = Alpine(5, 2); },
         1,
         {.SCEventOne = QStringLiteral("Slalom"), .SCEventTwo = QStringLiteral("Super-G")},
         {Hidden("Edit27"), Hidden("ComboBox44"), Shown("ACbox"), Shown("Edit88"), Shown("Label180")}},
        {"Alpine Combined with a downhill first",
         [](HeaderDataType &h) { h = Alpine(5, 2); },
         1,
         {.SCEventOne = QStringLiteral("Downhill"), .SCEventTwo = QStringLiteral("Slalom")},
         {Shown("Edit27"), Shown("ComboBox44"), Shown("Label98"), Hidden("Edit88"), Hidden("Label181")}},
        {"two-run giant slalom at a FIS level",
         [](HeaderDataType &h) { h = Alpine(3, 2, u'F'); },
         1,
         {},
         {Shown("FISCodeEdit"), Shown("Edit10"), Shown("Label56"), Shown("Edit2"), Enabled("Label26", true),
          Shown("Edit53"), Shown("Label104"), Enabled("ScoredCheckBox", false), Enabled("Edit30", true),
          Enabled("Edit34", true), Enabled("Edit38", true), Enabled("Edit28", false), Enabled("Edit91", false),
          Shown("StartNumber1")}},
        {"national-level race hides the FIS fields",
         [](HeaderDataType &h) { h = Alpine(3, 2, u'U'); },
         1,
         {},
         {Hidden("FISCodeEdit"), Hidden("Edit2"), Enabled("Label26", false), Hidden("Edit53"),
          Enabled("ScoredCheckBox", true), Hidden("PenaltyReport1")}},
        {"parallel event",
         [](HeaderDataType &h) { h = Alpine(7, 2, u'F'); },
         1,
         {},
         {Shown("PGSBox"), Hidden("ComboBox22"), Hidden("ReverseCombo"), Hidden("Edit53"), Shown("PGSDualQualifier1"),
          Hidden("PrintFirstRun1"), Shown("PGSQualifier1"), Enabled("RaceResultswithRanks1", false),
          Text("Label80", "Number of gates")}},
    };
    for (const RaceKind &kind : kinds)
        Check(kind);
}

TEST_F(RaceConfigurationRulesTest, JudgedAndCrossEvents)
{
    // Builds a setter for a given number of judges. The inner lambda has to capture the number by
    // value, because it runs after the outer call has returned.
    const auto halfpipe = [](int judges) {
        return [judges](HeaderDataType &h) {
            // Assigning the result of Alpine replaces the whole header, so the sport flags and
            // counts must follow it. Setting them first would lose them.
            h = Alpine(4, 2);
            h.Snowboard = true;
            h.SnowboardNumJudges = judges;
            // Best of two keeps the second-run entries and drops the third: N2ndRun1 is shown and
            // Run21 enabled, N3rdRun1 is hidden and Run31 disabled.
            h.SnowboardBestOf = 2;
        };
    };
    // The judge boxes grow with the count. Three judges show ComboBox36 but not ComboBox37 or
    // ComboBox38, five show those as well, and the sixth judge uses ComboBox1, which lies outside
    // that run of names.
    const RaceKind kinds[] = {
        {"snowboard halfpipe with five judges",
         halfpipe(5),
         1,
         {},
         {Shown("ComboBox34"),
          Shown("ComboBox37"),
          Shown("ComboBox38"),
          Shown("Edit63"),
          Hidden("ComboBox1"),
          Hidden("Edit80"),
          Shown("ComboBox49"),
          Text("Label58", "Pipe Name"),
          Shown("Edit65"),
          Hidden("Edit11"),
          Hidden("Label59"),
          Enabled("Time1", false),
          Shown("HalfPipewithKeyPads1"),
          Shown("N2ndRun1"),
          Hidden("N3rdRun1"),
          Shown("CurrentRoundCombo"),
          Shown("RankingsByHeatCheckBox"),
          Hidden("CheckBox2"),
          Text("Label105", "Snowboard"),
          Shown("TTRCheckBox"),
          Text("Label4", "Chief of Event"),
          Text("Label80", "Number of Features"),
          Hidden("AssignTimes1"),
          Enabled("Run21", true),
          Enabled("Run31", false),
          Shown("SnowboardLevelCombo")}},
        {"halfpipe with three judges",
         halfpipe(3),
         1,
         {},
         {Shown("ComboBox36"), Hidden("ComboBox37"), Hidden("ComboBox38")}},
        {"halfpipe with six judges", halfpipe(6), 1, {}, {Shown("ComboBox1"), Shown("SpeedButton32")}},
        {"freeski slopestyle",
         [](HeaderDataType &h) {
             h = Alpine(3, 2);
             h.Freestyle = true;
             // A best of three brings in the third-run sort entry Ascending13 although NumRuns is
             // still 2.
             h.SnowboardBestOf = 3;
         },
         1,
         {},
         {Shown("SSBox"), Hidden("Edit65"), Text("Label105", "Freeski"), Hidden("TTRCheckBox"), Hidden("Label40"),
          Hidden("PointsListUSSAMenCombo"), Shown("PointsListFISMenCombo"), Shown("FreeskiPointsLabelOne"),
          Hidden("ThirdRun1"), Enabled("ThirdRun1", true), Shown("Ascending13")}},
        {"snowboardcross with four rounds",
         [](HeaderDataType &h) {
             h = Alpine(5, 1);
             h.Snowboard = true;
             // Four rounds enable the entries up to the fourth: Round41 is enabled, Round51 and
             // Round52 are not. Race type 5 means snowboardcross here because the Snowboard flag
             // is set.
             h.SnowboardRounds = 4;
         },
         1,
         {},
         {Shown("CheckBox2"), Shown("BXInfoLabel"), Shown("Label136"), Shown("NumberJudgesCombo"),
          Hidden("CurrentRoundCombo"), Shown("Edit27"), Shown("SecondRunTiming"), Shown("BXRanks1"),
          Enabled("Round31", true), Enabled("Round41", true), Enabled("Round51", false), Shown("BoarderX1"),
          Enabled("Round52", false), Hidden("SecondRun1"), Hidden("IntervalReports1"), Hidden("ComboBox34")}},
    };
    for (const RaceKind &kind : kinds)
        Check(kind);
}

TEST_F(RaceConfigurationRulesTest, HalvesMastersParaAndCrossCountry)
{
    // The first two cases show how the half picks the list boxes. Half 2 shows only the women's
    // boxes, while a masters race on half 1 uses the men's boxes for both sexes and so hides the
    // labels that tell the sexes apart.
    const RaceKind kinds[] = {
        {"women's half shows the women's lists only",
         [](HeaderDataType &h) { h = Alpine(2, 2); },
         2,
         {},
         {Shown("PointsListUSSAWomenCombo"), Hidden("PointsListUSSAMenCombo"), Shown("PointsListFISWomenCombo"),
          Hidden("PointsListFISMenCombo"), Shown("Label44"), Hidden("Label43"),
          Text("Label40", "Alpine Points List used for this Race")}},
        {"masters keeps both sexes in the men's boxes without labels",
         [](HeaderDataType &h) {
             h = Alpine(3, 2);
             // At the national level a masters race has no penalty, so Label17, USSAPoints1 and
             // PenaltyReport1 are expected hidden.
             h.Masters = true;
         },
         1,
         {},
         {Shown("PointsListUSSAMenCombo"), Shown("PointsListFISMenCombo"), Hidden("PointsListUSSAWomenCombo"),
          Hidden("Label43"), Hidden("Label44"), Shown("MastersRaceCodeLabel"), Shown("USSARaceCodeFemaleEdit"),
          Hidden("ComboBox22"), Hidden("Edit28"), Hidden("Label17"), Hidden("USSAPoints1"), Shown("AgeClassGroupings1"),
          Shown("Sex1"), Hidden("AutomaticallyAssignBibsStartNumbers1"), Hidden("PointsList1"),
          Hidden("PenaltyReport1"), Text("Label40", "Masters Points List used for this Race")}},
        {"masters at a FIS level is a penalty race",
         [](HeaderDataType &h) {
             h = Alpine(3, 2, u'F');
             // Only the level differs from the case before, and it brings back Label17, Edit30 and
             // PenaltyReport1. Edit34 stays hidden.
             h.Masters = true;
         },
         1,
         {},
         {Shown("Label17"), Shown("Edit30"), Shown("withAllPoints1"), Hidden("Edit34"), Shown("PenaltyReport1")}},
        {"para race",
         [](HeaderDataType &h) {
             h = Alpine(2, 2);
             // The para list takes the place of the FIS list: the FIS box and its label go, the
             // para drop-down and its label appear.
             h.ParaEvent = true;
         },
         1,
         {},
         {Hidden("PointsListFISMenCombo"), Hidden("Label42"), Shown("ParaPointsListDropDown"),
          Shown("ParaPointsListLabel"), Shown("ParaCategory1")}},
        {"cross-country pursuit",
         [](HeaderDataType &h) {
             h = Alpine(1, 2);
             h.XC = true;
             // In cross-country this field names the event, and 3 is the pursuit. RaceType stays
             // at 1 without bringing in the downhill rules for ComboBox39.
             h.XCRaceType = 3;
             // With a classic first run, the second-run start list has to be captioned for
             // Freestyle.
             h.XCClassic = true;
             // The number must arrive as the text 120 in XCHDEdit. The maximum climb is not set,
             // and its box must be empty instead of showing a zero.
             h.XCHD = 120;
         },
         1,
         {},
         {Text("Label59", "      Height Diff."),
          Text("Label60", "  Maximum Climb"),
          Text("Label61", "    Total Climb"),
          Hidden("Edit11"),
          Shown("XCHDEdit"),
          Text("XCHDEdit", "120"),
          Text("XCMCEdit", ""),
          Shown("XCDistanceEdit"),
          Shown("ClassicOrFree"),
          Shown("Label108"),
          Hidden("ComboBox7"),
          Hidden("Label2"),
          Hidden("ComboBox13"),
          Shown("ComboBox14"),
          Shown("Label9"), // the second course setter's row shows whole
          Shown("ComboBox19"),
          Shown("Edit68"),
          Shown("Edit69"),
          Shown("Label142"),
          Hidden("Edit32"),
          Text("Label4", "Chief of Comp."),
          Text("Label72", "Snow Temp"),
          Text("Label73", "  Air Temp"),
          Hidden("ComboBox27"),
          Hidden("Label80"),
          Hidden("ComboBox39"),
          Shown("N1stRunDualStarts1"),
          Shown("PursuitSet2ndRunStartTimes1"),
          Shown("AssignedStarts"),
          Hidden("SetStartTime"),
          Text("FirstRun1", "Result"),
          Shown("N2ndRunStartListforFreestyle1"),
          Text("N2ndRunStartListforFreestyle1", "2nd Run Start List (for Freestyle)"),
          Hidden("TransmittalSheet1"),
          Enabled("SeedCards1", false),
          Shown("Edit8")}},
    };
    for (const RaceKind &kind : kinds)
        Check(kind);
}

TEST_F(RaceConfigurationRulesTest, LevelsAddersAndLiveControls)
{
    const auto level = [](char16_t letter) { return [letter](HeaderDataType &h) { h = Alpine(2, 2, letter); }; };
    // The first four cases follow the adder boxes. Level A enables only Edit40, C only Edit41, F
    // only Edit42, and U none of them, which also disables Label19. Checking all three boxes each
    // time catches a rule that enables the right box without disabling the others.
    const RaceKind kinds[] = {
        {"Nor Am level",
         level(u'A'),
         1,
         {},
         {Enabled("Edit40", true), Enabled("Label29", true), Enabled("Edit41", false), Enabled("Edit42", false),
          Enabled("Label19", true)}},
        {"national championships",
         level(u'C'),
         1,
         {},
         {Enabled("Edit40", false), Enabled("Edit41", true), Enabled("Edit42", false)}},
        {"other FIS level",
         level(u'F'),
         1,
         {},
         {Enabled("Edit40", false), Enabled("Edit41", false), Enabled("Edit42", true)}},
        {"national level",
         level(u'U'),
         1,
         {},
         {Enabled("Edit40", false), Enabled("Edit41", false), Enabled("Edit42", false), Enabled("Label19", false)}},
        {"World Cup shows the assistant referee", level(u'W'), 1, {}, {Shown("Label3"), Shown("ComboBox8")}},
        {"Canadian race with two speed traps and a printing timer",
         [](HeaderDataType &h) {
             h = Alpine(2, 2);
             h.LGB = QStringLiteral("ACA");
             // The spaces around the line must be trimmed before it is shown. The box is visible
             // because the line has text; the next case leaves it empty and expects the box
             // hidden.
             h.ExtraLineForReport = QStringLiteral("  Bottom line  ");
         },
         1,
         {.USCSAEvent = true, .SpeedTraps = 2, .PrintingTimer = true, .Canadian = true},
         {Shown("ExtraLineForReportEdit"), Text("ExtraLineForReportEdit", "Bottom line"), Shown("CanHideButton"),
          Shown("CanadianPointsHelpButton"), Shown("ACAImage"), Hidden("USSAImage"),
          Text("CompImport2", "Comp Import for Alpine Canada (click for details )"),
          Shown("RedevovodurideSkikids10TeamReport1"), Text("USSAPoints1", "ACA Points"),
          Enabled("STLength1Edit", true), Enabled("STLength2Edit", true), Enabled("STDitto22", true),
          Enabled("STLength3Edit", false), Shown("ReportstoPTB605ver131"), Shown("N2ndRunStartList1"),
          Shown("USCSATeamScoring1"), Shown("SendUSCSAButton")}},
        {"plain race without speed traps",
         [](HeaderDataType &h) {
             h = Alpine(2, 2);
             // With this LGB and default controls the USSA image replaces the ACA one. No speed
             // traps are given, so even the first length box is disabled, while two traps in the
             // case before enabled lengths 1 and 2 but not 3.
             h.LGB = QStringLiteral("NAT");
         },
         1,
         {},
         {Hidden("ExtraLineForReportEdit"), Shown("USSAImage"), Hidden("ReportstoPTB605ver131"),
          Hidden("USCSATeamScoring1"), Enabled("STLength1Edit", false), Enabled("STSpeedUnitsCombo", false),
          Text("CompImport2", "Comp Import &2 (click for details - name separated)"),
          Enabled("SendSkiDataFile1", true)}},
        {"board race with the points range overwritten",
         [](HeaderDataType &h) {
             h = Alpine(1, 2);
             // The points range box depends on OverwritePtsRange in the controls, which the header
             // does not hold.
             h.Snowboard = true;
         },
         1,
         {.OverwritePtsRange = true},
         {Shown("SBPointsMaxEdit"), Shown("Label168"), Hidden("Edit8")}},
    };
    for (const RaceKind &kind : kinds)
        Check(kind);

    // The PGS options take the header's items whatever the event.
    HeaderDataType h = Alpine(2, 2);
    // The three fields get values that must come through unchanged as item indexes, with no shift
    // by one. The header is a slalom, which proves that the parallel options do not wait for a
    // parallel event.
    h.PGSHowQualify = 1;
    h.PGSNumQualify = 2;
    h.PGSPSL = 1;
    const auto settings = Configure(h, 1, {});
    EXPECT_EQ(settings[QStringLiteral("PGSQualifyingRadio")].ItemIndex, 1);
    EXPECT_EQ(settings[QStringLiteral("PGSNumQualifyCombo")].ItemIndex, 2);
    EXPECT_EQ(settings[QStringLiteral("PGSPSLRadio")].ItemIndex, 1);
    // Left is optional, so this comparison also fails when no position was given. The box is
    // placed even for an alpine race, unlike ACbox below.
    EXPECT_EQ(settings[QStringLiteral("XCDistanceEdit")].Left, 128);
    EXPECT_FALSE(settings[QStringLiteral("ACbox")].Left.has_value()) << "placed only when shown";
}

TEST_F(RaceConfigurationRulesTest, OfficialsRowsShowWholeOrNotAtAll)
{
    // Setters here change single fields of a two-run slalom, so the empty one tests that header as
    // it stands. The comma operator joins several assignments into one statement.
    const struct {
        const char *name;
        std::function<void(HeaderDataType &)> set;
    } kinds[] = {
        {"alpine slalom at the national level", [](HeaderDataType &) {}},
        {"one-run slalom", [](HeaderDataType &h) { h.NumRuns = 1; }},
        {"downhill at a FIS level", [](HeaderDataType &h) { h.RaceType = 1, h.NumRuns = 1, h.RaceLevel = u'F'; }},
        {"cross-country pursuit", [](HeaderDataType &h) { h.XC = true, h.XCRaceType = 3; }},
        {"snowboard halfpipe with four judges",
         [](HeaderDataType &h) { h.Snowboard = true, h.RaceType = 4, h.SnowboardNumJudges = 4; }},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        HeaderDataType h = Alpine(2, 2);
        kind.set(h);
        // The selection is kept in step with the header: sport 0 is alpine, 1 snowboard and 2
        // cross-country. The event index starts at 0, so halfpipe type 4 becomes 3 and pursuit
        // type 3 becomes 2; alpine uses 1 throughout.
        WindowState().SelectedSport = h.Snowboard ? 1 : h.XC ? 2 : 0;
        WindowState().SelectedEvent = h.Snowboard ? h.RaceType - 1 : h.XC ? h.XCRaceType - 1 : 1;
        const QMap<QString, ControlSettingType> settings = Configure(h, 1, {});
        for (const QStringList &row : WholeRows()) {
            SCOPED_TRACE(row.first().toStdString());
            // The first control of a row sets the standard for the rest, so it must have a
            // visibility of its own. This assertion stands in the test body and ends the whole
            // test when it fails.
            ASSERT_TRUE(settings.value(row.first()).Visible.has_value());
            const bool visible = *settings.value(row.first()).Visible;
            // A control without a visibility counts as the opposite of the expected one, so a
            // forgotten member fails whether the row is shown or hidden.
            for (const QString &name : row)
                EXPECT_EQ(settings.value(name).Visible.value_or(!visible), visible) << name.toStdString();
        }
    }
    // The captions the rules name follow their fields: the assistant referee on a slalom, the
    // jury and judges on an alpine race, the second course setter on one run.
    const QMap<QString, ControlSettingType> oneRun = Configure(Alpine(2, 1), 1, {});
    // A one-run slalom at the national level has no use for any of these captions. Other cases
    // show that some do appear: Label3 for a downhill or a World Cup race, Label9 for a pursuit.
    for (const char *caption : {"Label3", "Label46", "Label53", "Label128", "Label114", "Label165", "Label9", "Label26"})
        EXPECT_FALSE(*oneRun.value(QString::fromLatin1(caption)).Visible) << caption;
}
