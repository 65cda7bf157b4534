/*
 * Turns the facts of a race into the look of the window: for a control or command name, whether it
 * shows, whether it is enabled, what text it has and where it stands. RaceFactsFor condenses the
 * header, the half and some control states into one record, and the rule tables read nothing but
 * that record. RaceConfiguration runs the tables in order into one map, where a later rule
 * overwrites the same property set by an earlier one, and then evens out the rows of WholeRows.
 * RuleTargets walks the same tables without facts to list the names they mention. No control is
 * touched here; the result is plain data.
 */
#include "frame/rules/RaceConfigurationRules.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <QStringList>

namespace pistora {

namespace {

using Facts = RaceFactsType;
using Predicate = bool (*)(const Facts &);
using TextOf = QString (*)(const Facts &);
using NumberOf = int (*)(const Facts &);

// The effect decides which member of a Rule is read in Apply: Show and Enable call When, Text
// calls Text, Left, Top and Item call Number, and LeftOf and TopOf read Other. Apply does not test
// these for null, so a new effect needs a builder that fills its member and a case in the switch
// there.
enum class Effect { Show, Enable, Text, Left, Top, Item, LeftOf, TopOf };

// One rule: the controls it names (separated by blanks), what it sets and when. A rule with
// `Applies` set leaves its controls alone while that is false.
struct Rule {
    // Read as Latin-1 and split at blanks, so a name cannot contain one. Neighbouring string
    // literals are joined by the compiler, which is why a long list broken over two lines needs a
    // blank at the end of its first part.
    const char *Names;
    Effect What;
    Predicate When = nullptr;
    TextOf Text = nullptr;
    NumberOf Number = nullptr;
    // Names the control whose position is to be followed. Just the name travels to the result,
    // since the rules know no coordinates of other controls.
    const char *Other = nullptr;
    // Null means the rule holds for all races. This differs from When: a false When writes
    // "hidden" or "disabled", while a false Applies writes nothing, and what an earlier rule set
    // remains.
    Predicate Applies = nullptr;
};

// Builders such as this one keep the tables readable and put the arguments in the member their
// effect needs. The optional last argument is for a rule that refines an earlier one on certain
// races, as the Label98 rule for an Alpine Combined does.
Rule Show(const char *names, Predicate when, Predicate applies = nullptr)
{
    return {names, Effect::Show, when, nullptr, nullptr, nullptr, applies};
}
// Takes no Applies, so an Enable rule settles the state both ways on each run: what it does not
// enable it disables. Visibility is separate, and a control can be enabled and hidden at once.
Rule Enable(const char *names, Predicate when)
{
    return {names, Effect::Enable, when};
}
Rule Caption(const char *names, TextOf text, Predicate applies = nullptr)
{
    return {names, Effect::Text, nullptr, text, nullptr, nullptr, applies};
}
Rule Left(const char *names, NumberOf left, Predicate applies = nullptr)
{
    return {names, Effect::Left, nullptr, nullptr, left, nullptr, applies};
}
Rule Top(const char *names, NumberOf top, Predicate applies = nullptr)
{
    return {names, Effect::Top, nullptr, nullptr, top, nullptr, applies};
}
// The number becomes the selected item of a combo box or radio group, passed on as the facts hold
// it, without a range check.
Rule Item(const char *names, NumberOf item)
{
    return {names, Effect::Item, nullptr, nullptr, item};
}
// Lines controls up with another one instead of giving a fixed number, as the three cross-country
// fields do with Edit11, whose place they take on the tab.
Rule LeftOf(const char *names, const char *other, Predicate applies = nullptr)
{
    return {names, Effect::LeftOf, nullptr, nullptr, nullptr, other, applies};
}
Rule TopOf(const char *names, const char *other, Predicate applies = nullptr)
{
    return {names, Effect::TopOf, nullptr, nullptr, nullptr, other, applies};
}

// Reads up to the terminating zero. Taking a pointer lets a rule pick between two literals of
// different length with a single conditional expression.
QString T(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The match is exact and case-sensitive. Another event name or an empty text counts as not a speed
// event.
bool IsSpeedEvent(const QString &event)
{
    return event == u"Downhill" || event == u"Super-G";
}

// Serves in two ways: as a branch inside a predicate, and as the Applies of rules that must leave
// other races alone. The Alpine test matters, because a race of another sport can carry code 5 as
// well; the ACbox rules therefore test alpine or masters themselves.
bool AlpineCombined(const Facts &f)
{
    return f.Alpine && f.Code == 5;
}

// ---- Header tab ----
const Rule HeaderTabRules[] = {
    Show("XCDistanceEdit Label139 Label140", [](const Facts &f) { return f.XC; }),
    Left("XCDistanceEdit", [](const Facts &) { return 128; }),
    Left("Label140", [](const Facts &) { return 192; }),
    Caption("Label58", [](const Facts &f) { return T(f.Halfpipe ? u"Pipe Name" : u"Course Name"); }),
    Show("Label55 Edit8 Label141", [](const Facts &f) { return f.Alpine || f.XC; }),
    Show("SnowboardLevelCombo SBOverwritePtsRangeCheck", [](const Facts &f) { return f.BoardOrFreeski; }),
    Show("Label167 Label168 SBPointsMaxEdit SBPointsMinEdit",
         [](const Facts &f) { return f.BoardOrFreeski && f.Controls.OverwritePtsRange; }),
    Enable("ScoredCheckBox", [](const Facts &f) { return f.Level == u'U'; }),
    Show("Label56 FISCodeEdit Label57 Edit10", [](const Facts &f) { return f.FISLevel; }),
    Show("ComboBox22 Label51", [](const Facts &f) { return !f.Masters && !f.Parallel; }),
    Show("ReverseCombo Label164", [](const Facts &f) { return f.TwoRun && !f.Masters && !f.Parallel && !f.XC; }),
    Show("Edit53 Label104", [](const Facts &f) { return f.TwoRun && f.FISLevel && !f.XC && !f.Parallel && !f.Judged; }),
    Show("ClassicOrFree", [](const Facts &f) { return f.XC; }),
    Show("Label108", [](const Facts &f) { return f.XC && f.XCRaceType == 3; }),
    Show("Label62 Edit27 Label67",
         [](const Facts &f) {
             // Code 5 would fail the test below, so a combined race is settled here by its first
             // event: "Super-G" shows the three controls, "Slalom" hides them. The second event
             // has its own controls and its own rule, which follows.
             if (AlpineCombined(f))
                 return IsSpeedEvent(f.Controls.SCEventOne);
             return (f.Alpine && (f.Code == 1 || f.Code == 4)) || f.Cross;
         }),
    Show(
        "Label180 Edit88 Label181", [](const Facts &f) { return IsSpeedEvent(f.Controls.SCEventTwo); }, AlpineCombined),
    Show("Label105", [](const Facts &f) { return f.Judged || f.Cross; }),
    Caption("Label105", [](const Facts &f) { return T(f.Snowboard ? u"Snowboard" : u"Freeski"); }),
    Show("Label106 NumberRoundsCombo NumberJudgesCombo ScoreBestCombo",
         [](const Facts &f) { return f.Judged || f.Cross; }),
    Show("Label107 CurrentRoundCombo Label109 Label110 Label111 Label112 ScoreBestOfCombo RankingsByHeatCheckBox "
         "SnowboardToddBox",
         [](const Facts &f) { return f.Judged; }),
    Show("TTRCheckBox SwapSnowboardFreeskiCheckBox", [](const Facts &f) { return f.Snowboard; }),
    Show("CheckBox2 Label136 Label137 BXInfoLabel BXBestCheckBox", [](const Facts &f) { return f.Cross; }),
    Show("PGSBox", [](const Facts &f) { return f.Parallel; }),
    Item("PGSQualifyingRadio", [](const Facts &f) { return int(f.PGSHowQualify); }),
    Item("PGSNumQualifyCombo", [](const Facts &f) { return int(f.PGSNumQualify); }),
    Item("PGSPSLRadio", [](const Facts &f) { return int(f.PGSPSL); }),
    Show("Label129 Label130 Label131 Label132 Label133 Label134 Label135 Edit65 Edit66 Edit67",
         [](const Facts &f) { return f.Halfpipe; }),
    Show("SSBox", [](const Facts &f) { return f.Slopestyle || f.BigAir; }),
    Show("Label59 Label60 Label61 Label64 Label65 Label66", [](const Facts &f) { return !f.Judged; }),
    Caption("Label59", [](const Facts &f) { return T(f.XC ? u"      Height Diff." : u"Start Elevation"); }),
    Caption("Label60", [](const Facts &f) { return T(f.XC ? u"  Maximum Climb" : u"Finish Elevation"); }),
    Caption("Label61", [](const Facts &f) { return T(f.XC ? u"    Total Climb" : u"Vertical Drop"); }),
    Show("Edit11 Edit12", [](const Facts &f) { return !(f.XC || f.Halfpipe || f.Slopestyle || f.BigAir); }),
    Show("XCHDEdit XCMCEdit XCTCEdit", [](const Facts &f) { return f.XC; }),
    LeftOf("XCHDEdit XCMCEdit XCTCEdit", "Edit11", [](const Facts &f) { return f.XC; }),
    Caption("XCHDEdit", [](const Facts &f) { return IntToTextWidthOrBlank(f.XCHD, 0); }),
    Caption("XCMCEdit", [](const Facts &f) { return IntToTextWidthOrBlank(f.XCMC, 0); }),
    Caption("XCTCEdit", [](const Facts &f) { return IntToTextWidthOrBlank(f.XCTC, 0); }),
    Caption("ExtraLineForReportEdit", [](const Facts &f) { return TrimBlanks(f.ExtraLine); }),
    Show("ExtraLineForReportEdit Label155 CanHideButton CanHideHelpButton",
         [](const Facts &f) { return f.Controls.Canadian; }),
    Show("ACbox", [](const Facts &f) { return (f.Alpine || f.Masters) && f.Code == 5; }),
    Left(
        "ACbox", [](const Facts &) { return 416; },
        [](const Facts &f) { return (f.Alpine || f.Masters) && f.Code == 5; }),
    Top(
        "ACbox", [](const Facts &) { return 240; },
        [](const Facts &f) { return (f.Alpine || f.Masters) && f.Code == 5; }),
    Show("MastersRaceCodeLabel USSARaceCodeFemaleEdit", [](const Facts &f) { return f.Masters; }),
    Show("USSAImage", [](const Facts &f) { return f.LGB == u"USSA" || f.LGB == u"NAT"; }),
    Show("ACAImage", [](const Facts &f) { return f.LGB == u"ACA"; }),
};

// ---- Factors / Lists tab ----
bool LevelIsAdderA(const Facts &f)
{
    // These three levels share Edit40. Level C has Edit41, and the FIS levels left over have
    // Edit42, whose rule excludes both groups so that at most one of the three fields is enabled.
    // A level added here moves from Edit42 to Edit40 by itself.
    return f.Level == u'A' || f.Level == u'K' || f.Level == u'M';
}

// The penalty fields form a grid. Show rules decide by sport which rows appear, and Enable rules
// decide by race code which column is live: code 3 enables Edit30, Edit34 and Edit38 and disables
// the other columns. On a masters race of a FIS level Edit34 is then enabled but hidden, as its
// row is for alpine. For the national lists, masters use the men's box in both halves, while other
// sports switch to the women's box in half 2.
const Rule FactorsTabRules[] = {
    Show("Label17", [](const Facts &f) { return f.Alpine || f.XC || (f.Masters && f.FISLevel); }),
    Show("Label18 Label19 Label21 Label22 Label23 Label24 Label25 Label169 Label29 Label30 Label31",
         [](const Facts &f) { return f.PenaltyRace; }),
    Show("Edit28 Edit29 Edit30 Edit31 Edit81 Edit36 Edit37 Edit38 Edit39 Edit82 Edit40 Edit41 Edit42",
         [](const Facts &f) { return f.PenaltyRace; }),
    Show("Label20 Edit32 Edit33 Edit34 Edit35 Edit83 Label170 Edit89 Edit90 Edit91 Label69",
         [](const Facts &f) { return f.Alpine; }),
    Show("Label142 Label143 Label144 Edit69 Edit70 Edit71", [](const Facts &f) { return f.XC; }),
    Show("Label45 PointsListOfficialsCombo", [](const Facts &f) { return f.Alpine || f.Masters || f.Snowboard; }),
    Enable("Label22 Edit28 Edit32 Edit36", [](const Facts &f) { return f.Code == 1; }),
    Enable("Label23 Edit29 Edit33 Edit37", [](const Facts &f) { return f.Code == 2; }),
    Enable("Label24 Edit30 Edit34 Edit38", [](const Facts &f) { return f.Code == 3; }),
    Enable("Label25 Edit31 Edit35 Edit39", [](const Facts &f) { return f.Code == 4; }),
    Enable("Label169 Edit81 Edit83 Edit82", [](const Facts &f) { return f.Code == 5; }),
    Enable("Label170 Edit89 Edit90 Edit91", [](const Facts &f) { return f.Code == 6; }),
    Enable("Label19", [](const Facts &f) { return f.FISLevel; }),
    Enable("Label29 Edit40", LevelIsAdderA),
    Enable("Label30 Edit41", [](const Facts &f) { return f.Level == u'C'; }),
    Enable("Label31 Edit42", [](const Facts &f) { return f.FISLevel && !LevelIsAdderA(f) && f.Level != u'C'; }),
    Caption("Label40",
            [](const Facts &f) {
                // The first sport that matches gives the text, so the order counts if a header has
                // more than one sport set. The last return takes what is left.
                if (f.Alpine)
                    return T(u"Alpine Points List used for this Race");
                if (f.Snowboard)
                    return T(u"Snowboard Points List used for this Race");
                if (f.XC)
                    return T(u"Cross Country Points List used for this Race");
                if (f.Masters)
                    return T(u"Masters Points List used for this Race");
                return T(u"Freeski Points List used for this Race");
            }),
    Show("Label40 Label41", [](const Facts &f) { return !f.Freeski; }),
    Show("Label42", [](const Facts &f) { return !f.Para; }),
    Show("Label43", [](const Facts &f) { return f.Half == 1 && !f.Masters; }),
    Show("Label44", [](const Facts &f) { return f.Half == 2 && !f.Masters; }),
    Show("PointsListUSSAMenCombo", [](const Facts &f) { return !f.Freeski && (f.Half == 1 || f.Masters); }),
    Show("PointsListUSSAWomenCombo", [](const Facts &f) { return f.Half == 2 && !f.Freeski && !f.Masters; }),
    Show("PointsListFISMenCombo", [](const Facts &f) { return f.Half == 1 && !f.Para; }),
    Show("PointsListFISWomenCombo", [](const Facts &f) { return f.Half == 2 && !f.Para; }),
    Show("FreeskiPointsLabelOne FreeskiPointsLabelTwo", [](const Facts &f) { return f.Freeski; }),
    Top("FreeskiPointsLabelOne", [](const Facts &) { return 130; }),
    Top("FreeskiPointsLabelTwo", [](const Facts &) { return 200; }),
    Show("LoadPointsListButton Label138", [](const Facts &) { return true; }),
    Show("ParaPointsListLabel ParaPointsListDropDown ParaPointsListInfoButton", [](const Facts &f) { return f.Para; }),
    TopOf("ParaPointsListInfoButton", "LoadPointsListButton", [](const Facts &f) { return f.Para; }),
    Show("CanadianPointsHelpButton", [](const Facts &f) { return f.Controls.Canadian; }),
};

// ---- Officials tab ----
const Rule OfficialsTabRules[] = {
    Enable("Label26", [](const Facts &f) { return f.FISLevel; }),
    Show("Edit2", [](const Facts &f) { return f.FISLevel; }),
    Show("Label46 ComboBox19 SpeedButton27 Edit6 Label53 ComboBox50 SpeedButton28 Edit68",
         [](const Facts &f) { return f.XC; }),
    Show("Label2 ComboBox7 SpeedButton5 Edit15 Label6 ComboBox11 SpeedButton9 Edit19 Label7 ComboBox12 SpeedButton10 "
         "Edit20 Label8 ComboBox13 SpeedButton11 Edit21 Label9",
         [](const Facts &f) { return !f.XC; }),
    Enable("Label9", [](const Facts &f) { return f.TwoRun; }),
    Show("ComboBox14 SpeedButton12 Edit22", [](const Facts &f) { return f.TwoRun; }),
    Caption("Label4",
            [](const Facts &f) {
                // Cross-country is tested before snowboard and freeski, and what remains gets the
                // race title. The same label serves the three wordings, so this rule has no
                // condition of its own.
                return T(f.XC ? u"Chief of Comp." : f.BoardOrFreeski ? u"Chief of Event" : u"Chief of Race");
            }),
    Show("Label3 ComboBox8 SpeedButton6 Edit16",
         [](const Facts &f) { return !f.XC && (f.Code == 1 || f.Code == 4 || f.Code == 5 || f.Level == u'W'); }),
    Show("ComboBox49 SpeedButton26 Edit64 Label119 Label120 Label121 Label122 Label128",
         [](const Facts &f) { return f.Judged; }),
    Show("ComboBox34 Edit54 Edit59 Label114 Label123 SpeedButton3 SpeedButton21 "
         "ComboBox35 Edit55 Edit60 Label115 Label124 SpeedButton17 SpeedButton22 "
         "ComboBox36 Edit56 Edit61 Label116 Label125 SpeedButton18 SpeedButton23",
         [](const Facts &f) { return f.Judged; }),
    Show("ComboBox37 Edit57 Edit62 Label117 Label126 SpeedButton19 SpeedButton24",
         [](const Facts &f) { return f.Judged && f.Judges > 3; }),
    Show("ComboBox38 Edit58 Edit63 Label118 Label127 SpeedButton20 SpeedButton25",
         [](const Facts &f) { return f.Judged && f.Judges > 4; }),
    Show("ComboBox1 Edit79 Edit80 Label165 Label166 SpeedButton31 SpeedButton32",
         [](const Facts &f) { return f.Judged && f.Judges > 5; }),
};

// ---- Run Data tab ----
const Rule RunDataTabRules[] = {
    Caption("Label72", [](const Facts &f) { return T(f.XC ? u"Snow Temp" : u"Temp. Start"); }),
    Caption("Label73", [](const Facts &f) { return T(f.XC ? u"  Air Temp" : u"Temp. Finish"); }),
    Show("Label71 ComboBox27 Edit13 Label92 Label93 Label94 Label95 Label96 Label97 "
         "ComboBox39 ComboBox40 ComboBox41 ComboBox42 ComboBox43",
         [](const Facts &f) { return !f.XC; }),
    Show("GroupBox2", [](const Facts &f) { return f.TwoRun; }),
    Show("Label98 Label99 Label100 Label101 Label102 ComboBox44 ComboBox45 ComboBox46 ComboBox47 ComboBox48",
         [](const Facts &f) { return f.OneRun && !f.XC; }),
    // On an Alpine Combined the first event decides (a speed event has ten forerunners).
    Show(
        "Label98 Label99 Label100 Label101 Label102 ComboBox44 ComboBox45 ComboBox46 ComboBox47 ComboBox48",
        [](const Facts &f) { return IsSpeedEvent(f.Controls.SCEventOne); }, AlpineCombined),
    Caption(
        "Label80 Label82",
        [](const Facts &f) { return T(f.BoardOrFreeski && !f.Parallel ? u"Number of Features" : u"Number of gates"); }),
    Show("Label80", [](const Facts &f) { return !f.XC; }),
    Show("Label76 Edit50", [](const Facts &f) { return f.Code >= 2 && f.Code <= 5 && !f.XC; }),
    Show("Label103 Edit52", [](const Facts &f) { return f.Code >= 2 && f.Code <= 5; }),
    Caption("GroupBox3", [](const Facts &f) { return T(f.OneRun ? u"Run" : u"1st Run"); }),
};

// ---- Intermediates / Speed Traps tab ----
const Rule IntervalsTabRules[] = {
    Enable("Label147 Label148 Label150 Label151 Label152 STLabel1 STLength1Edit STDistanceUnitsCombo "
           "STSpeedUnitsCombo STDescription1Edit",
           [](const Facts &f) { return f.Controls.SpeedTraps >= 1; }),
    Enable("STDitto21 STDitto22 STLabel2 STLength2Edit STDescription2Edit",
           [](const Facts &f) { return f.Controls.SpeedTraps >= 2; }),
    Enable("STDitto31 STDitto32 STLabel3 STLength3Edit STDescription3Edit",
           [](const Facts &f) { return f.Controls.SpeedTraps >= 3; }),
};

// ---- Main menu ----
const Rule MainMenuRules[] = {
    Enable("SendSkiDataFile1 LoadPointsLists1", [](const Facts &) { return true; }),
    Show("HalfPipewithKeyPads1 HalfPipeKeyPadDivider KeyPadLog1", [](const Facts &f) { return f.Judged; }),
    Show("N2ndRun1", [](const Facts &f) { return f.BestOf > 1; }),
    Show("N3rdRun1", [](const Facts &f) { return f.BestOf > 2; }),
    Enable("Time1", [](const Facts &f) { return !f.Judged; }),
    Show("SecondRunTiming", [](const Facts &f) { return f.TwoRun || f.Cross; }),
    Show("N1stRunDualStarts1", [](const Facts &f) { return f.XC; }),
    Show("PGSDualQualifier1", [](const Facts &f) { return f.TwoRun && f.Parallel; }),
    Caption("CompImport2",
            [](const Facts &f) {
                // The ampersand marks the 2 as the key that picks the entry from the open menu; it
                // is not shown as a character.
                return T(f.Controls.Canadian ? u"Comp Import for Alpine Canada (click for details )"
                                             : u"Comp Import &2 (click for details - name separated)");
            }),
};

// ---- Other Options pop-up of the Competitors tab ----
const Rule OtherOptionsRules[] = {
    Show("AssignTimes1", [](const Facts &f) { return !f.Judged; }),
    Show("ReassignStartNumbers1 AssignSnowSeed1", [](const Facts &f) { return !f.XC; }),
    Show("AutomaticallyAssignBibsStartNumbers1", [](const Facts &f) { return !f.XC && !f.Masters; }),
    Show("AssignedStarts CopyAssignedStarts", [](const Facts &f) { return f.XC && f.XCRaceType != 2; }),
    Show("SetStartTime", [](const Facts &f) { return f.XC && f.XCRaceType == 2; }),
    Show("PursuitSet2ndRunStartTimes1", [](const Facts &f) { return f.XC && f.XCRaceType == 3; }),
    Show("AssignJudgesScores1", [](const Facts &f) { return f.Judged; }),
    Enable("Run21", [](const Facts &f) { return f.BestOf > 1; }),
    Enable("Run31", [](const Facts &f) { return f.BestOf > 2; }),
    Show("BXRanks1", [](const Facts &f) { return f.Cross; }),
    Enable("Round31", [](const Facts &f) { return f.Rounds > 2; }),
    Enable("Round41", [](const Facts &f) { return f.Rounds > 3; }),
    Enable("Round51", [](const Facts &f) { return f.Rounds > 4; }),
};

// ---- Sort pop-up ----
const Rule SortMenuRules[] = {
    Show("SnowboardHeat1", [](const Facts &f) { return f.BoardOrFreeski; }),
    Show("AgeClassGroupings1 RunningorderbyClass1 Masters2ndRunSortOptions1", [](const Facts &f) { return f.Masters; }),
    Show("Sex1", [](const Facts &f) { return f.Masters || f.XC; }),
    Show("SecondRun1 Combined1", [](const Facts &f) { return !f.XC && !f.Judged && !f.Cross; }),
    Show("ThirdRun1", [](const Facts &f) { return !f.Alpine && !f.XC && !f.Judged && !f.Cross; }),
    Enable("ThirdRun1", [](const Facts &f) { return f.Judged && f.BoardOrFreeski && f.BestOf > 2; }),
    Show("Ascending13 Descending13", [](const Facts &f) { return f.Judged; }),
    Show("Bibboon1st1", [](const Facts &f) { return f.Judged || (f.TwoRun && !f.XC && !f.Cross); }),
    Show("StartNumber1", [](const Facts &f) { return !f.XC; }),
    Show("USSAPoints1", [](const Facts &f) { return !f.Masters; }),
    Caption("USSAPoints1", [](const Facts &f) { return f.LGB + QStringLiteral(" Points"); }),
    Show("SplitOddEven1", [](const Facts &f) { return f.Alpine; }),
    Show("PublishedStartTime1", [](const Facts &f) { return f.XC && f.XCRaceType != 2; }),
    Show("Seed1 Distance1", [](const Facts &f) { return f.XC; }),
    Caption("FirstRun1", [](const Facts &f) { return T(f.XC ? u"Result" : u"First Run"); }),
    Show("HalfPFinalOrder1 HalfPipePreQ1", [](const Facts &f) { return f.Judged; }),
    Show("BoarderX1", [](const Facts &f) { return f.Cross; }),
    Enable("Round32", [](const Facts &f) { return f.Rounds > 2; }),
    Enable("Round42", [](const Facts &f) { return f.Rounds > 3; }),
    Enable("Round52", [](const Facts &f) { return f.Rounds > 4; }),
    Show("ParaCategory1", [](const Facts &f) { return f.Para; }),
};

// ---- Report pop-up ----
const Rule ReportMenuRules[] = {
    Show("AuditReport", [](const Facts &f) { return f.Alpine || f.Masters; }),
    Show("Audit2ndRun AuditBothRuns", [](const Facts &f) { return f.TwoRun; }),
    Show("withAllPoints1", [](const Facts &f) { return f.PenaltyRace; }),
    Enable("TrainingResults1", [](const Facts &f) { return f.Alpine && (f.Code == 1 || f.Code == 4); }),
    Show("PenaltyReport1",
         [](const Facts &f) { return !f.Snowboard && (f.Scored || f.FISLevel) && !(f.Masters && f.Level == u'U'); }),
    Show("PointReport1", [](const Facts &f) { return f.Snowboard && f.Scored; }),
    Show("RaceResultsdifferentXCformat1 XCResultsbyClass1 XCStartListReport", [](const Facts &f) { return f.XC; }),
    Show("TransmittalSheet1", [](const Facts &f) { return !f.XC; }),
    Enable("SeedCards1", [](const Facts &f) { return !f.XC; }),
    Show("PointsOrder1 Results2", [](const Facts &f) { return !f.Masters; }),
    Show("PrintFirstRun1",
         [](const Facts &f) { return !(f.XC || f.Halfpipe || f.Slopestyle || f.BigAir || f.Parallel); }),
    Show("PrintSecondRun1", [](const Facts &f) { return f.TwoRun && !f.XC && !f.Judged && !f.Parallel; }),
    Show("ResultsbyClass1", [](const Facts &f) { return !f.XC && !f.Judged && !f.Cross && !f.Masters; }),
    Enable("RaceResultswithRanks1 N2ndRun2 ResultsByClassCombined WithRanksforEachRun2",
           [](const Facts &f) { return f.TwoRun && !f.XC && !f.Judged && !f.Cross && !f.Parallel; }),
    Show("PointsList1", [](const Facts &f) { return !f.XC && !(f.Masters && f.Level == u'U'); }),
    Show("N2ndRunStartListforFreestyle1", [](const Facts &f) { return f.XC && f.XCRaceType == 3; }),
    Caption("N2ndRunStartListforFreestyle1",
            [](const Facts &f) {
                // The title names the technique of the second run, which is the opposite of the
                // header's: with XCClassic set the first run is classic and the title says
                // Freestyle. The text is set on other races too, but the Show rule before it
                // limits the command to cross-country race type 3.
                return T(f.XCClassic ? u"2nd Run Start List (for Freestyle)" : u"2nd Run Start List (for Classic)");
            }),
    Show("BoarderXHeats1 BXQualifyingResultswhenbest21", [](const Facts &f) { return f.Cross; }),
    Show("ResultsCurrentRound1", [](const Facts &f) { return f.Judged; }),
    Show("PGSQualifier1 StartListforFinalsbrackets1", [](const Facts &f) { return f.Parallel; }),
    Show("IntervalReports1", [](const Facts &f) { return !f.Judged && !f.Cross && !f.Parallel; }),
    Show("RedevovodurideSkikids10TeamReport1", [](const Facts &f) { return f.Controls.Canadian; }),
    Show("ReportstoPTB605ver131", [](const Facts &f) { return f.Controls.PrintingTimer; }),
    Show("N2ndRunStartList1", [](const Facts &f) { return f.TwoRun; }),
    Show("USCSATeamScoring1 SendUSCSAButton", [](const Facts &f) { return f.Controls.USCSAEvent; }),
};

// The rule tables in the order they apply, and whether their names are commands.
struct RuleTable {
    // Points at one of the arrays above without owning it. Those arrays live as long as the
    // program, so the pointer stays valid.
    const Rule *First;
    std::size_t Count;
    // Copied to the setting or target of a name, so that the receiver can tell a menu command from
    // a control on a tab. It holds for a whole table, so the two kinds must not be mixed in one.
    bool Commands;
};

// The array's length is deduced from its type, so a rule added to a table is counted without a
// number to keep in step.
template <std::size_t N>
constexpr RuleTable Table(const Rule (&rules)[N], bool commands)
{
    return {rules, N, commands};
}

// A table takes effect only when it is entered here; RaceConfiguration and RuleTargets both walk
// this array. The order matters where two tables name the same control, because the later one has
// the last word on a property they both set.
const RuleTable RuleTables[] = {
    Table(HeaderTabRules, false),   Table(FactorsTabRules, false),   Table(OfficialsTabRules, false),
    Table(RunDataTabRules, false),  Table(IntervalsTabRules, false), Table(MainMenuRules, true),
    Table(OtherOptionsRules, true), Table(SortMenuRules, true),      Table(ReportMenuRules, true),
};

// Skipping empty parts keeps a doubled or trailing blank from producing an empty name, which would
// otherwise become an entry of its own in the map.
QStringList NamesOf(const Rule &rule)
{
    return QString::fromLatin1(rule.Names).split(u' ', Qt::SkipEmptyParts);
}

void Apply(const RuleTable &table, const Facts &f, QMap<QString, ControlSettingType> &out)
{
    // Table order is part of the meaning. On a two-run Alpine Combined that starts with a
    // Downhill, the one-run rule first hides Label98 and the rule after it shows it again. With
    // the two swapped, the label would end hidden.
    for (std::size_t r = 0; r < table.Count; ++r) {
        const Rule &rule = table.First[r];
        // Checked before the map is touched, so a rule that does not apply neither changes a
        // setting nor creates an entry for its names.
        if (rule.Applies && !rule.Applies(f))
            continue;
        for (const QString &name : NamesOf(rule)) {
            // The first mention of a name creates its entry and later ones add to it. Edit34, for
            // example, gets Visible from the alpine rule and Enabled from the rule for code 3, and
            // both end up in one setting.
            ControlSettingType &s = out[name];
            s.Command = table.Commands;
            switch (rule.What) {
            case Effect::Show:
                // The predicate depends on the facts alone, so the names of one rule get the same
                // answer.
                s.Visible = rule.When(f);
                break;
            case Effect::Enable:
                s.Enabled = rule.When(f);
                break;
            case Effect::Text:
                s.Text = rule.Text(f);
                break;
            case Effect::Left:
                s.Left = rule.Number(f);
                break;
            case Effect::Top:
                s.Top = rule.Number(f);
                break;
            case Effect::Item:
                s.ItemIndex = rule.Number(f);
                break;
            case Effect::LeftOf:
                // Stored as a name and not resolved here; whoever applies the setting has to look
                // up where that control stands.
                s.LeftOf = QString::fromLatin1(rule.Other);
                break;
            case Effect::TopOf:
                s.TopOf = QString::fromLatin1(rule.Other);
                break;
            }
        }
    }
}

} // namespace

// Gathers what the rules ask about, so that they need no header and no global state. A new
// condition in a table needs its fact filled here first. The derived flags build on members set
// above them, so the order of the assignments has to be kept.
RaceFactsType RaceFactsFor(const HeaderDataType &h, int half, const ConfigurationControlsType &controls)
{
    RaceFactsType f;
    // The rules compare it with 1 and 2. With another value neither the men's nor the women's list
    // boxes would show, apart from the masters' national one.
    f.Half = half;
    f.Snowboard = h.Snowboard;
    f.XC = h.XC;
    f.Masters = h.Masters;
    f.Freeski = h.Freestyle;
    f.Alpine = IsAlpineRace(h);
    f.BoardOrFreeski = h.Snowboard || h.Freestyle;
    f.Halfpipe = IsHalfpipe(h);
    f.Slopestyle = IsSlopestyle(h);
    f.BigAir = IsBigAir(h);
    // Needs the three flags before it. It covers the events with judges' scores, and most of the
    // rules about judges, rounds and score reports hang on it.
    f.Judged = f.Halfpipe || f.Slopestyle || f.BigAir;
    f.Cross = IsCrossEvent(h);
    f.Parallel = IsParallelRace(h);
    f.FISLevel = IsFISLevel(h.RaceLevel);
    // Uses Alpine, Masters and FISLevel from above. A masters race on level U is therefore no
    // penalty race, and its penalty fields and the report with all points stay hidden.
    f.PenaltyRace = f.Alpine || (f.Masters && f.FISLevel);
    // OneRun and TwoRun are not opposites: with 0 or 3 runs both are false, and rules for either
    // kind stay off. A rule should test the one it means and not negate the other.
    f.OneRun = h.NumRuns == 1;
    f.TwoRun = h.NumRuns == 2;
    // Follows the event flag for all sports, while the para factor of a competitor is worked out
    // for alpine races only.
    f.Para = h.ParaEvent;
    f.Code = h.RaceType;
    f.Level = h.RaceLevel;
    f.Scored = h.ScoredRace;
    // Tested only together with XC. Type 2 swaps the assigned-start commands for SetStartTime, and
    // type 3 brings in the commands for a second run's start list and start times.
    f.XCRaceType = h.XCRaceType;
    f.XCClassic = h.XCClassic;
    f.LGB = h.LGB;
    // Opens the round commands one by one: with 4 rounds Round31 and Round41 are enabled and
    // Round51 is not, and the sort menu's Round32, Round42 and Round52 follow the same limits.
    f.Rounds = h.SnowboardRounds;
    // Decides how many judge rows of the Officials tab show on a judged event. The first three
    // always do there; more than 3 opens the fourth, more than 4 the fifth and more than 5 the
    // sixth.
    f.Judges = h.SnowboardNumJudges;
    // A value of 2 brings in the commands for a second run, and 3 those for a third as well. This
    // is separate from TwoRun, which comes from the header's number of runs.
    f.BestOf = h.SnowboardBestOf;
    f.XCHD = h.XCHD;
    f.XCMC = h.XCMC;
    f.XCTC = h.XCTC;
    f.ExtraLine = h.ExtraLineForReport;
    f.PGSHowQualify = h.PGSHowQualify;
    f.PGSNumQualify = h.PGSNumQualify;
    f.PGSPSL = h.PGSPSL;
    // The states read from the window travel inside the facts, because the predicates are plain
    // function pointers and cannot capture anything else.
    f.Controls = controls;
    return f;
}

// Lists the rows of the Officials tab that have to appear or vanish together. The first name of a
// row leads: its visibility is copied to the rest, so the field itself must stand first, while the
// order of the others is free. The list is built on the first call and then kept, so the returned
// reference stays valid.
const QList<QStringList> &WholeRows()
{
    static const QList<QStringList> rows = [] {
        const char *const table[] = {
            // The TD's FIS number, the rows of the officials with a rule of their own, the jury.
            "Edit2 Label26",
            "ComboBox7 Label2 SpeedButton5 Edit15",
            "ComboBox8 Label3 SpeedButton6 Edit16",
            "ComboBox11 Label6 SpeedButton9 Edit19",
            "ComboBox12 Label7 SpeedButton10 Edit20",
            "ComboBox13 Label8 SpeedButton11 Edit21",
            "ComboBox14 Label9 SpeedButton12 Edit22",
            "ComboBox19 Label46 SpeedButton27 Edit6",
            "ComboBox50 Label53 SpeedButton28 Edit68",
            // The head judge with the panel's headings, and judges A to F with their functions.
            "ComboBox49 Label128 SpeedButton26 Edit64 Label119 Label120 Label121 Label122",
            "ComboBox34 Label114 Edit54 SpeedButton3 Label123 Edit59 SpeedButton21",
            "ComboBox35 Label115 Edit55 SpeedButton17 Label124 Edit60 SpeedButton22",
            "ComboBox36 Label116 Edit56 SpeedButton18 Label125 Edit61 SpeedButton23",
            "ComboBox37 Label117 Edit57 SpeedButton19 Label126 Edit62 SpeedButton24",
            "ComboBox38 Label118 Edit58 SpeedButton20 Label127 Edit63 SpeedButton25",
            "ComboBox1 Label165 Edit79 SpeedButton31 Label166 Edit80 SpeedButton32",
        };
        QList<QStringList> list;
        for (const char *row : table)
            list << QString::fromLatin1(row).split(u' ', Qt::SkipEmptyParts);
        return list;
    }();
    return rows;
}

// Starts from an empty map on each call, so the result depends on the given facts alone and
// nothing lingers from an earlier race. Names that no rule reached are absent, which differs from
// being hidden.
QMap<QString, ControlSettingType> RaceConfiguration(const RaceFactsType &f)
{
    QMap<QString, ControlSettingType> out;
    for (const RuleTable &table : RuleTables)
        Apply(table, f, out);
    // A row shows whole or not at all: what its field shows, its caption, number and copy button
    // show too, so no caption stands without its field (nor a stored name hides behind one).
    for (const QStringList &row : WholeRows()) {
        // This pass must follow all the tables, as it overrides them. On a one-run alpine race
        // Label9 is shown by its own rule, but ComboBox14 is hidden for want of a second run, so
        // the whole row is hidden. Label26 has no Show rule at all and gets its visibility here
        // from Edit2. Looking up with constFind avoids adding an entry for a row whose field has
        // none.
        const auto field = out.constFind(row.first());
        if (field == out.cend() || !field->Visible)
            continue;
        // Taken out before the loop, because the loop writes into the same map and the row's first
        // name is among those written.
        const bool visible = *field->Visible;
        for (const QString &name : row)
            out[name].Visible = visible;
    }
    return out;
}

// Conditions are ignored here, so the list is the same for all races and also holds names whose
// rules do not apply at the moment. The order is that of first mention in the tables.
QList<RuleTargetType> RuleTargets()
{
    QList<RuleTargetType> targets;
    QStringList seen;
    const auto add = [&](const QString &name, bool command) {
        // A name usually stands in several rules, one for showing and one for enabling or text,
        // but is listed once. The first mention also fixes its command flag.
        if (seen.contains(name))
            return;
        seen << name;
        targets << RuleTargetType{name, command};
    };
    for (const RuleTable &table : RuleTables)
        for (std::size_t r = 0; r < table.Count; ++r) {
            const Rule &rule = table.First[r];
            for (const QString &name : NamesOf(rule))
                add(name, table.Commands);
            // A control that others line up with is needed as well, even if no rule sets anything
            // on it; LoadPointsListButton, for one, is looked up by the para info button. It takes
            // the command flag of the table it is mentioned in.
            if (rule.Other)
                add(QString::fromLatin1(rule.Other), table.Commands);
        }
    return targets;
}

} // namespace pistora
