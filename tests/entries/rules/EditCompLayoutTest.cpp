/*
 * Checks which controls the competitor editor shows for a kind of race, and what captions and
 * points they carry. Small builders make a header for each sport; EditCompFactsOf reduces it to
 * the facts on which the layout functions decide, together with a competitor where the run status
 * matters. Expected results are lists of control names in a fixed order, so a control that wrongly
 * appears or goes missing fails the comparison. The points columns are checked three ways: box
 * shown, caption enabled, and field behind the box.
 */
#include "entries/rules/EditCompLayout.h"

#include "core/model/RaceData.h"

#include <QSet>
#include <QStringList>
#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The other builders start from this header and then set the flags of their own sport, so a change
// to a value here reaches every kind of race in the tests.
HeaderDataType Alpine(QChar level, int raceType = 2)
{
    HeaderDataType h;
    h.RaceLevel = level;
    h.RaceType = raceType;
    h.NumRuns = 2;
    h.LGB = QStringLiteral("USSA");
    return h;
}

HeaderDataType Snowboard(QChar level, int raceType)
{
    HeaderDataType h = Alpine(level, raceType);
    h.Snowboard = true;
    h.SnowboardRounds = 3;
    return h;
}

HeaderDataType CrossCountry(QChar level, int xcRaceType)
{
    HeaderDataType h = Alpine(level, 1);
    h.XC = true;
    // The kind of cross-country race comes from this field: the tables below use 1 for interval
    // start, 2 for mass start, 3 for pursuit and 4 for sprint. RaceType stays 1 throughout.
    h.XCRaceType = xcRaceType;
    h.NumRuns = 1;
    return h;
}

HeaderDataType Masters(QChar level)
{
    HeaderDataType h = Alpine(level, 3);
    h.Masters = true;
    return h;
}

HeaderDataType Freestyle(QChar level, int raceType)
{
    HeaderDataType h = Alpine(level, raceType);
    h.Freestyle = true;
    // With five rounds ski cross shows Edit26 to Edit30. Big air stops at Edit28 with the same
    // header value, so the round count does not widen its row.
    h.SnowboardRounds = 5;
    return h;
}

// The controls of the table that show for a header and a competitor with no results.
QSet<QString> Shown(const HeaderDataType &h, const CompetitorType &c = CompetitorType())
{
    const QStringList shown = EditCompShownControls(EditCompFactsOf(h), c);
    return QSet<QString>(shown.begin(), shown.end());
}

// Returns the names in the order of the candidates, not of the set: a QSet has no dependable
// order, and the result is compared with a list.
QStringList ShownOf(const QSet<QString> &shown, const QStringList &candidates)
{
    QStringList found;
    for (const QString &c : candidates)
        if (shown.contains(c))
            found << c;
    return found;
}

// Names stand in column order, so mid(0, n) means that the first n columns show: six for alpine,
// three for cross-country, four for freestyle and all seven for snowboard.
const QStringList NationalBoxes = {"Edit14", "Edit15", "Edit16", "Edit17", "Edit24", "Edit25", "Edit39"};
const QStringList FISBoxes = {"Edit18", "Edit19", "Edit20", "Edit21", "Edit35", "Edit36", "Edit40"};
// Expected rows in the table below must follow this order, because ShownOf reports them in it. A
// control missing from the list is not checked there at all, even if it shows.
const QStringList Rows = {"Edit2",        "Edit4",           "Edit34",         "Edit41",       "Edit42",
                          "SnowSeedCheckBox", "NationalPointsLabel", "FISPointsLabel", "DistanceEdit", "XCSeedEdit",
                          "Edit12",       "Edit13",          "Edit26",         "Edit27",       "Edit28",
                          "Edit29",       "Edit30",          "PreQualifyCheckBox", "Edit31",   "Edit32",
                          "Edit37"};

TEST(EditCompLayout, EachKindOfRaceShowsItsOwnBoxes)
{
    // The race level and the sport decide together. Edit4 appears at level F and not at level U,
    // but cross-country shows its FIS points boxes at both levels. Masters races have no national
    // points boxes, and their FIS boxes end at the fifth column. A mass start lacks Edit31, which
    // the interval start and the pursuit have; the pursuit adds Edit37.
    struct Case {
        const char *name;
        HeaderDataType header;
        QStringList national;
        QStringList fis;
        QStringList rows;
    } cases[] = {
        {"alpine national", Alpine(u'U'), NationalBoxes.mid(0, 6), {},
         {"Edit2", "SnowSeedCheckBox", "NationalPointsLabel", "Edit12", "Edit13"}},
        {"alpine FIS", Alpine(u'F'), NationalBoxes.mid(0, 6), FISBoxes.mid(0, 6),
         {"Edit2", "Edit4", "SnowSeedCheckBox", "NationalPointsLabel", "FISPointsLabel", "Edit12", "Edit13"}},
        {"cross-country national interval", CrossCountry(u'U', 1), NationalBoxes.mid(0, 3), FISBoxes.mid(0, 3),
         {"Edit34", "NationalPointsLabel", "FISPointsLabel", "DistanceEdit", "XCSeedEdit", "Edit31", "Edit32"}},
        {"cross-country FIS mass start", CrossCountry(u'F', 2), NationalBoxes.mid(0, 3), FISBoxes.mid(0, 3),
         {"Edit4", "Edit34", "NationalPointsLabel", "FISPointsLabel", "DistanceEdit", "XCSeedEdit", "Edit32"}},
        {"cross-country pursuit", CrossCountry(u'U', 3), NationalBoxes.mid(0, 3), FISBoxes.mid(0, 3),
         {"Edit34", "NationalPointsLabel", "FISPointsLabel", "DistanceEdit", "XCSeedEdit", "Edit31", "Edit32",
          "Edit37"}},
        {"masters national", Masters(u'U'), {}, {}, {"Edit2", "Edit34", "Edit12", "Edit13"}},
        {"masters FIS", Masters(u'F'), {}, FISBoxes.mid(0, 5), {"Edit2", "Edit4", "Edit34", "FISPointsLabel", "Edit12", "Edit13"}},
        {"snowboard FIS slalom", Snowboard(u'F', 1), NationalBoxes, FISBoxes,
         {"Edit2", "Edit4", "Edit41", "SnowSeedCheckBox", "NationalPointsLabel", "FISPointsLabel", "Edit12", "Edit13"}},
        {"snowboard halfpipe", Snowboard(u'U', 4), NationalBoxes, {},
         {"Edit2", "Edit34", "Edit41", "NationalPointsLabel", "Edit26", "Edit27", "Edit28", "PreQualifyCheckBox"}},
        {"snowboard cross", Snowboard(u'U', 5), NationalBoxes, {},
         {"Edit2", "Edit41", "NationalPointsLabel", "Edit12", "Edit13", "Edit26", "Edit27", "Edit28"}},
        {"freestyle ski cross, five rounds", Freestyle(u'U', 2), NationalBoxes.mid(0, 4), {},
         {"Edit2", "NationalPointsLabel", "Edit12", "Edit13", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30"}},
        {"freestyle big air", Freestyle(u'F', 4), NationalBoxes.mid(0, 4), FISBoxes.mid(0, 4),
         {"Edit2", "Edit4", "Edit34", "NationalPointsLabel", "FISPointsLabel", "Edit26", "Edit27", "Edit28",
          "PreQualifyCheckBox"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QSet<QString> shown = Shown(c.header);
        EXPECT_EQ(ShownOf(shown, NationalBoxes), c.national);
        EXPECT_EQ(ShownOf(shown, FISBoxes), c.fis);
        EXPECT_EQ(ShownOf(shown, Rows), c.rows);
    }
}

TEST(EditCompLayout, RaceOptionsAddTheirRows)
{
    // All the options are set on one header, so the test shows that their rows can appear
    // together, not which option brings which control.
    HeaderDataType h = Alpine(u'U', 2);
    h.NumRuns = 1;
    h.TTR = true;
    h.USCSAEvent = true;
    h.ParaEvent = true;
    h.TelemarkEvent = true;
    const QSet<QString> shown = Shown(h);
    for (const char *control : {"Edit41", "Edit42", "Edit43", "Edit44", "Edit45", "USCSAClassCombo", "USCSANumberEdit",
                                "USCSAHelpButton", "ParaClassCombo", "ParaFactorEdit", "ParaGuideEdit", "TeleLabel1",
                                "TeleEdit1", "TeleEdit2"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(control))) << control;
    // One run: no second-run result, audit or Telemark boxes.
    for (const char *control : {"Edit13", "AuditButton2", "TeleEdit3", "TeleEdit4"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(control))) << control;

    // Para rows belong to alpine para races only.
    HeaderDataType snowboardPara = Snowboard(u'U', 1);
    snowboardPara.ParaEvent = true;
    EXPECT_FALSE(Shown(snowboardPara).contains(QStringLiteral("ParaClassCombo")));
}

TEST(EditCompLayout, GateAndRuleBoxesFollowTheRunStatus)
{
    const HeaderDataType h = Alpine(u'U');
    const EditCompFacts f = EditCompFactsOf(h);
    // Each run is judged by its own status. A disqualification shows the gate label, the gate box
    // and the rule box, NPS shows the rule box alone, and a finished or DNF run shows none of
    // them. In the third row run 1 therefore adds one control and run 2 adds three.
    struct Case {
        qint32 run1;
        qint32 run2;
        QStringList shown;
    } cases[] = {
        {StatusTime, StatusTime, {}},
        {StatusDSQ, StatusTime, {"Run1GateLabel", "Edit22", "Run1DSQRuleEdit"}},
        {StatusNPS, StatusDSQ, {"Run1DSQRuleEdit", "Run2GateLabel", "Edit23", "Run2DSQRuleEdit"}},
        {StatusDNF, StatusNPS, {"Run2DSQRuleEdit"}},
    };
    const QStringList candidates = {"Run1GateLabel", "Edit22", "Run1DSQRuleEdit", "Run2GateLabel", "Edit23",
                                    "Run2DSQRuleEdit"};
    for (const Case &c : cases) {
        CompetitorType comp;
        comp.Time[1].Status = c.run1;
        comp.Time[2].Status = c.run2;
        QStringList shown;
        for (const QString &control : candidates)
            if (EditCompControlShown(control, f, comp))
                shown << control;
        EXPECT_EQ(shown, c.shown) << c.run1 << " " << c.run2;
    }
    // A finished para run shows its actual and adjusted times on the gate label.
    HeaderDataType para = h;
    para.ParaEvent = true;
    CompetitorType finished;
    finished.Time[1].Status = StatusTime;
    EXPECT_TRUE(EditCompControlShown(QStringLiteral("Run1GateLabel"), EditCompFactsOf(para), finished));
    // The label is borrowed for the times here, so the gate box beside it must stay hidden.
    EXPECT_FALSE(EditCompControlShown(QStringLiteral("Edit22"), EditCompFactsOf(para), finished));
    // Cross-country races never show them.
    CompetitorType dsq;
    dsq.Time[1].Status = StatusDSQ;
    EXPECT_FALSE(EditCompControlShown(QStringLiteral("Edit22"), EditCompFactsOf(CrossCountry(u'U', 1)), dsq));
}

TEST(EditCompLayout, PointsCaptionsNameTheColumnsAndEnableTheRacesOwn)
{
    // The enabled column is not simply the race type. Snowboard halfpipe is type 4 but column 5,
    // slopestyle is type 7 but column 1, and a cross-country pursuit enables the distance column,
    // 2.
    struct Case {
        const char *name;
        HeaderDataType header;
        QStringList shown;  // captions shown, columns 1..7
        int enabled;        // the one enabled column, 0 = none
    } cases[] = {
        {"alpine giant slalom", Alpine(u'U', 3),
         {"Downhill", "Slalom", "Giant Slalom", "Super-G", "Alpine Combined", "Kinder Kombi"}, 3},
        {"masters national: no captions", Masters(u'U'), {}, 0},
        {"masters FIS giant slalom", Masters(u'F'), {"Downhill", "Slalom", "Giant Slalom", "Super-G", "Alpine Combined"}, 3},
        {"snowboard halfpipe", Snowboard(u'U', 4),
         {"Slopestyle", "Slalom", "Giant Slalom", "Super-G", "Half Pipe", "Boarder X", "PGS"}, 5},
        {"snowboard slopestyle", Snowboard(u'U', 7),
         {"Slopestyle", "Slalom", "Giant Slalom", "Super-G", "Half Pipe", "Boarder X", "PGS"}, 1},
        {"cross-country sprint", CrossCountry(u'U', 4), {"Sprint", "Distance", "Combined (n/a)"}, 1},
        {"cross-country pursuit", CrossCountry(u'U', 3), {"Sprint", "Distance", "Combined (n/a)"}, 2},
        {"freestyle slopestyle", Freestyle(u'U', 3), {"Half Pipe", "SkiCross", "Slopestyle", "Big Air"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EditCompFacts f = EditCompFactsOf(c.header);
        QStringList shown;
        int enabled = 0;
        for (int n = 1; n <= PointsBoxCount; ++n) {
            const PointsCaption caption = PointsColumnCaption(n, f);
            if (caption.Shown)
                shown << caption.Text;
            // The first enabled column is remembered in "enabled", which is 0 until then. Any
            // further one trips the check inside, so a race with two enabled columns fails even if
            // the last one is the expected one.
            if (caption.Shown && caption.Enabled) {
                EXPECT_EQ(enabled, 0) << "a second enabled column " << n;
                enabled = n;
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST(EditCompLayout, PointsBoxesHoldTheSportsOwnPoints)
{
    // The addresses are compared, not the values, because a box must work on the competitor's own
    // field. A null pointer means that the sport has no such column, so callers have to test for
    // it: alpine ends at 6, masters FIS at 5, cross-country at 3, freestyle at 4 and snowboard at
    // 7. Masters FIS points share the alpine array.
    CompetitorType c;
    EXPECT_EQ(NationalPointsField(c, EditCompSport::Alpine, 3), &c.UssaPoints[3]);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Alpine, 6), &c.FisPoints[6]);
    EXPECT_EQ(NationalPointsField(c, EditCompSport::Alpine, 7), nullptr);
    EXPECT_EQ(NationalPointsField(c, EditCompSport::Masters, 1), nullptr);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Masters, 5), &c.FisPoints[5]);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Masters, 6), nullptr);
    EXPECT_EQ(NationalPointsField(c, EditCompSport::CrossCountry, 3), &c.XCPoints[3]);
    EXPECT_EQ(FISPointsField(c, EditCompSport::CrossCountry, 4), nullptr);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Freestyle, 4), &c.FreestyleFISPoints[4]);
    EXPECT_EQ(NationalPointsField(c, EditCompSport::Freestyle, 5), nullptr);
    EXPECT_EQ(NationalPointsField(c, EditCompSport::Snowboard, 7), &c.SBPoints[7]);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Snowboard, 1), &c.SBFISPoints[1]);
    EXPECT_EQ(FISPointsField(c, EditCompSport::Snowboard, 8), nullptr);
}

TEST(EditCompLayout, CaptionsFollowTheRace)
{
    const EditCompFacts alpine = EditCompFactsOf(Alpine(u'U'));
    EXPECT_EQ(NationalNumberCaption(alpine), QStringLiteral("USSA Number"));
    EXPECT_EQ(NationalPointsCaption(alpine), QStringLiteral("USSA Points"));
    EXPECT_EQ(ClassCaption(alpine), QStringLiteral("Class (eg J-1)"));
    EXPECT_EQ(ClassMaxLength(alpine), 4);
    EXPECT_EQ(GenderCaption(alpine), QStringLiteral("Gender (M/F)"));
    // The pursuit is used because it has a second leg to caption. Its class box takes five
    // characters where the alpine one takes four.
    const EditCompFacts xc = EditCompFactsOf(CrossCountry(u'U', 3));
    EXPECT_EQ(ClassCaption(xc), QStringLiteral("Class (1..14)"));
    EXPECT_EQ(ClassMaxLength(xc), 5);
    EXPECT_TRUE(GenderAsWord(xc));
    EXPECT_EQ(SecondLegCaption(xc), QStringLiteral(" 2nd Run (Classic)"));
    // In a halfpipe race the gender box holds the heat instead, which is why it takes one
    // character and is not written as a word. The leading blanks in these captions are part of the
    // expected text.
    const EditCompFacts halfpipe = EditCompFactsOf(Snowboard(u'U', 4));
    EXPECT_EQ(GenderCaption(halfpipe), QStringLiteral("            Heat"));
    EXPECT_EQ(GenderMaxLength(halfpipe), 1);
    EXPECT_FALSE(GenderAsWord(halfpipe));
    EXPECT_EQ(TTRGRCaption(halfpipe), QStringLiteral("     G/R"));
}

} // namespace
