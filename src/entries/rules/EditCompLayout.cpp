/*
 * Decides what the competitor editor shows for a race by running small tests over one set of
 * facts. EditCompFactsOf copies the header into EditCompFacts, and the layout routines then take
 * that struct in place of the header. A single table answers which controls show, and four caption
 * tables, one picked by sport, name the points columns. PointsColumnCaption joins the two kinds:
 * its text comes from a caption table and its visibility from the boxes of that column. The points
 * fields go through one shared template that maps sport and box number to a member of the
 * competitor. The tables are constant.
 */
#include "entries/rules/EditCompLayout.h"

#include "core/base/ErrorTrace.h"
#include "core/model/EventTables.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"

#include <QStringList>

namespace pistora {

namespace {

const char *const Module = "EditComp";

// Entry n - 1 names box n, and box n stands in the same column as entry n - 1 of the sport's
// caption table. Reordering these names would tie a caption to another box's visibility.
const char *const NationalBoxes[PointsBoxCount] = {"Edit14", "Edit15", "Edit16", "Edit17", "Edit24", "Edit25", "Edit39"};
const char *const FISBoxes[PointsBoxCount] = {"Edit18", "Edit19", "Edit20", "Edit21", "Edit35", "Edit36", "Edit40"};

bool Status(const CompetitorType &c, int run, qint32 status)
{
    return c.Time[run].Status == status;
}

bool DSQOrNPS(const CompetitorType &c, int run)
{
    // The rule boxes show for either status, whereas Edit22 and Edit23 accept StatusDSQ but not
    // StatusNPS.
    return Status(c, run, StatusDSQ) || Status(c, run, StatusNPS);
}

using F = EditCompFacts;
using C = CompetitorType;

// Which controls show. Rows name the control that carries the row; the window hides the row's
// label with it.
const QList<EditCompVisibilityRow> &Table()
{
    // Built on the first call and shared afterwards. The tests capture nothing, which lets them
    // convert to the plain function pointers the rows hold. A control needs exactly one row:
    // EditCompControlShown stops at the first match, while EditCompShownControls could list a
    // second. On an alpine race that is not at FIS level, Edit14 to Edit17, Edit24 and Edit25 show
    // and the FIS boxes stay hidden.
    static const QList<EditCompVisibilityRow> rows = {
        {"Edit2", [](const F &f, const C &) { return !f.XC; }},
        {"Edit4", [](const F &f, const C &) { return f.FISLevel; }},
        {"NationalPointsLabel", [](const F &f, const C &) { return !f.Masters; }},
        {"FISPointsLabel", [](const F &f, const C &) { return f.XC || f.FISLevel; }},
        {"Edit18", [](const F &f, const C &) { return f.XC || f.FISLevel; }},
        {"Edit19", [](const F &f, const C &) { return f.XC || f.FISLevel; }},
        {"Edit20", [](const F &f, const C &) { return f.XC || f.FISLevel; }},
        {"Edit21", [](const F &f, const C &) { return f.FISLevel && !f.XC; }},
        {"Edit35", [](const F &f, const C &) { return f.FISLevel && (f.Alpine || f.Snowboard || f.Masters); }},
        {"Edit36", [](const F &f, const C &) { return f.FISLevel && (f.Alpine || f.Snowboard); }},
        {"Edit40", [](const F &f, const C &) { return f.FISLevel && f.Snowboard; }},
        {"Edit14", [](const F &f, const C &) { return f.Alpine || f.XC || f.Snowboard || f.Freestyle; }},
        {"Edit15", [](const F &f, const C &) { return !f.Masters; }},
        {"Edit16", [](const F &f, const C &) { return !f.Masters; }},
        {"Edit17", [](const F &f, const C &) { return f.Alpine || f.Snowboard || f.Freestyle; }},
        {"Edit24", [](const F &f, const C &) { return f.Alpine || f.Snowboard; }},
        {"Edit25", [](const F &f, const C &) { return f.Alpine || f.Snowboard; }},
        {"Edit39", [](const F &f, const C &) { return f.Snowboard; }},
        {"Edit34", [](const F &f, const C &) { return f.GenderRow(); }},
        {"Edit41", [](const F &f, const C &) { return f.TTR || f.Snowboard; }},
        {"Edit42", [](const F &f, const C &) { return f.TTR; }},
        {"Edit43", [](const F &f, const C &) { return f.TTR; }},
        {"Edit44", [](const F &f, const C &) { return f.TTR; }},
        {"Edit45", [](const F &f, const C &) { return f.TTR; }},
        {"SnowSeedCheckBox", [](const F &f, const C &) { return !f.XC && !f.Judged && !f.HeatEvent && !f.Masters; }},
        {"USCSAClassCombo", [](const F &f, const C &) { return f.USCSA; }},
        {"USCSANumberEdit", [](const F &f, const C &) { return f.USCSA; }},
        {"USCSAHelpButton", [](const F &f, const C &) { return f.USCSA; }},
        {"DistanceEdit", [](const F &f, const C &) { return f.XC; }},
        {"XCSeedEdit", [](const F &f, const C &) { return f.XC; }},
        // Results.
        {"Edit12", [](const F &f, const C &) { return !f.XC && !f.Judged; }},
        {"AuditButton1", [](const F &f, const C &) { return !f.XC && !f.Judged; }},
        {"Edit13", [](const F &f, const C &) { return !f.XC && !f.Judged && f.NumRuns == 2; }},
        {"AuditButton2", [](const F &f, const C &) { return !f.XC && !f.Judged && f.NumRuns == 2; }},
        // The gate label also carries the actual and adjusted times of a finished para run.
        {"Run1GateLabel",
         [](const F &f, const C &c) {
             // On an alpine race without para, a finished run hides this label and a StatusDSQ run
             // shows it; with para, both show it.
             return !f.XC && (Status(c, 1, StatusDSQ) || (f.AlpinePara() && Status(c, 1, StatusTime)));
         }},
        {"Run2GateLabel",
         [](const F &f, const C &c) {
             return !f.XC && (Status(c, 2, StatusDSQ) || (f.AlpinePara() && Status(c, 2, StatusTime)));
         }},
        {"Edit22", [](const F &f, const C &c) { return !f.XC && Status(c, 1, StatusDSQ); }},
        {"Edit23", [](const F &f, const C &c) { return !f.XC && Status(c, 2, StatusDSQ) && f.NumRuns == 2; }},
        {"Run1DSQRuleEdit", [](const F &f, const C &c) { return !f.XC && DSQOrNPS(c, 1); }},
        {"Run2DSQRuleEdit",
         [](const F &f, const C &c) { return !f.XC && !f.Judged && !f.HeatEvent && DSQOrNPS(c, 2); }},
        {"TeleLabel1", [](const F &f, const C &) { return f.Telemark; }},
        {"TeleEdit1", [](const F &f, const C &) { return f.Telemark; }},
        {"TeleEdit2", [](const F &f, const C &) { return f.Telemark; }},
        {"TeleEdit3", [](const F &f, const C &) { return f.Telemark && f.NumRuns == 2; }},
        {"TeleEdit4", [](const F &f, const C &) { return f.Telemark && f.NumRuns == 2; }},
        {"ParaClassCombo", [](const F &f, const C &) { return f.AlpinePara(); }},
        {"ParaFactorEdit", [](const F &f, const C &) { return f.AlpinePara(); }},
        {"ParaGuideEdit", [](const F &f, const C &) { return f.AlpinePara(); }},
        {"Edit31", [](const F &f, const C &) { return f.XC && f.XCRaceType != 2; }},
        {"Edit32", [](const F &f, const C &) { return f.XC; }},
        {"Edit33", [](const F &f, const C &) { return f.XC; }},
        {"Label35", [](const F &f, const C &) { return f.XC; }},
        {"Label36", [](const F &f, const C &) { return f.XC; }},
        {"Label37", [](const F &f, const C &) { return f.XC; }},
        {"Label39", [](const F &f, const C &) { return f.XC && f.XCRaceType == 3; }},
        {"Edit37", [](const F &f, const C &) { return f.XC && f.XCRaceType == 3; }},
        {"Edit38", [](const F &f, const C &) { return f.XC && f.XCRaceType == 3; }},
        {"Label42", [](const F &f, const C &) { return f.XC && f.XCRaceType == 3; }},
        {"Edit26", [](const F &f, const C &) { return f.Judged || f.HeatEvent; }},
        {"Edit27", [](const F &f, const C &) { return (f.Judged || f.HeatEvent) && f.SnowboardRounds > 1; }},
        {"Edit28", [](const F &f, const C &) { return (f.Judged || f.HeatEvent) && f.SnowboardRounds > 2; }},
        {"Edit29", [](const F &f, const C &) { return f.HeatEvent && f.SnowboardRounds > 3; }},
        {"Edit30", [](const F &f, const C &) { return f.HeatEvent && f.SnowboardRounds > 4; }},
        {"PreQualifyCheckBox", [](const F &f, const C &) { return f.Judged; }},
    };
    return rows;
}

// One column's caption and the test that tells whether the column belongs to the race's own event.
// The test sees the facts but no competitor, so a caption is the same whichever competitor is
// being edited.
struct CaptionRule {
    const char *Text;
    bool (*Enabled)(const EditCompFacts &facts);
};

// Column captions by sport; an empty text is a column the sport does not have.
CaptionRule AlpineCaption(int n)
{
    // For the first six rows the RaceType equals the column number, so RaceType 3 enables Giant
    // Slalom. Masters races use this table too, and there the sixth row's extra Alpine term
    // matters: RaceType 6 on a masters race leaves it disabled. `n` must already be in 1..7, as
    // PointsColumnCaption ensures for all four tables.
    static const CaptionRule rules[PointsBoxCount] = {
        {"Downhill", [](const F &f) { return f.RaceType == 1; }},
        {"Slalom", [](const F &f) { return f.RaceType == 2; }},
        {"Giant Slalom", [](const F &f) { return f.RaceType == 3; }},
        {"Super-G", [](const F &f) { return f.RaceType == 4; }},
        {"Alpine Combined", [](const F &f) { return f.RaceType == 5; }},
        {"Kinder Kombi", [](const F &f) { return f.Alpine && f.RaceType == 6; }},
        {"", [](const F &) { return false; }},
    };
    return rules[n - 1];
}

CaptionRule SnowboardCaption(int n)
{
    // RaceType is one behind the column here, because Slopestyle holds the first: RaceType 1 is
    // column 2 and RaceType 3 is column 4. The other four columns go by the event flags.
    static const CaptionRule rules[PointsBoxCount] = {
        {"Slopestyle", [](const F &f) { return f.Slopestyle; }},
        {"Slalom", [](const F &f) { return f.RaceType == 1; }},
        {"Giant Slalom", [](const F &f) { return f.RaceType == 2; }},
        {"Super-G", [](const F &f) { return f.RaceType == 3; }},
        {"Half Pipe", [](const F &f) { return f.Halfpipe; }},
        {"Boarder X", [](const F &f) { return f.HeatEvent; }},
        {"PGS", [](const F &f) { return f.Parallel; }},
    };
    return rules[n - 1];
}

// Cross-country events are told by XCRaceType (4 sprint, 1..3 distance); RaceType is the technique.
CaptionRule CrossCountryCaption(int n)
{
    // The third caption has text but a test that fails for any race, so it can show and is never
    // enabled. An XCRaceType of 0 enables neither of the first two.
    static const CaptionRule rules[PointsBoxCount] = {
        {"Sprint", [](const F &f) { return f.XCRaceType == 4; }},
        {"Distance", [](const F &f) { return f.XCRaceType >= 1 && f.XCRaceType <= 3; }},
        {"Combined (n/a)", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
    };
    return rules[n - 1];
}

CaptionRule FreestyleCaption(int n)
{
    static const CaptionRule rules[PointsBoxCount] = {
        {"Half Pipe", [](const F &f) { return f.Halfpipe; }},
        {"SkiCross", [](const F &f) { return f.HeatEvent; }},
        {"Slopestyle", [](const F &f) { return f.Slopestyle; }},
        {"Big Air", [](const F &f) { return f.BigAir; }},
        {"", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
        {"", [](const F &) { return false; }},
    };
    return rules[n - 1];
}

// One body serves the writable and the read-only lookups. `Field` cannot be deduced from the
// arguments, so callers spell out both types, const on both or on neither. The pointer leads into
// the competitor passed in and is valid no longer than that object.
template <typename Competitor, typename Field>
Field *PointsOf(Competitor &c, EditCompSport sport, int box, bool national)
{
    // Checked ahead of the switch because the snowboard case has no limit of its own. The box
    // number itself is the array index, so element 0 is never handed out.
    if (box < 1 || box > PointsBoxCount)
        return nullptr;
    switch (sport) {
    case EditCompSport::CrossCountry:
        // Cross-country holds points in the first three boxes; box 4 gives nullptr, so callers
        // must test the result before using it.
        if (box <= 3)
            return national ? &c.XCPoints[box] : &c.XCFISPoints[box];
        return nullptr;
    case EditCompSport::Freestyle:
        if (box <= 4)
            return national ? &c.FreestylePoints[box] : &c.FreestyleFISPoints[box];
        return nullptr;
    case EditCompSport::Alpine:
        if (box <= 6)
            return national ? &c.UssaPoints[box] : &c.FisPoints[box];
        return nullptr;
    case EditCompSport::Masters:
        // Masters share FisPoints with alpine, but reach five boxes where alpine reaches six, and
        // have no national field at all.
        if (!national && box <= 5)
            return &c.FisPoints[box];
        return nullptr;
    case EditCompSport::Snowboard:
        return national ? &c.SBPoints[box] : &c.SBFISPoints[box];
    }
    return nullptr;
}

} // namespace

EditCompFacts EditCompFactsOf(const HeaderDataType &header)
{
    return Guarded(Module, 101, EditCompFacts(), [&] {
        EditCompFacts f;
        // A sport without a case of its own is laid out as alpine.
        switch (SportOfHeader(header)) {
        case SportSnowboard:
            f.Sport = EditCompSport::Snowboard;
            break;
        case SportCrossCountry:
            f.Sport = EditCompSport::CrossCountry;
            break;
        case SportMasters:
            f.Sport = EditCompSport::Masters;
            break;
        case SportFreeski:
            f.Sport = EditCompSport::Freestyle;
            break;
        default:
            f.Sport = EditCompSport::Alpine;
            break;
        }
        // These five follow from Sport, so exactly one of them is true. Rows can then combine them
        // without handling two sports at once.
        f.Alpine = f.Sport == EditCompSport::Alpine;
        f.Snowboard = f.Sport == EditCompSport::Snowboard;
        f.XC = f.Sport == EditCompSport::CrossCountry;
        f.Masters = f.Sport == EditCompSport::Masters;
        f.Freestyle = f.Sport == EditCompSport::Freestyle;
        f.FISLevel = IsFISLevel(header.RaceLevel);
        f.Halfpipe = IsHalfpipe(header);
        f.Slopestyle = IsSlopestyle(header);
        f.BigAir = IsBigAir(header);
        f.Judged = f.Halfpipe || f.Slopestyle || f.BigAir;
        f.HeatEvent = IsCrossEvent(header);
        f.Parallel = IsParallelRace(header);
        f.TTR = header.TTR;
        f.USCSA = header.USCSAEvent;
        f.Para = header.ParaEvent;
        f.Telemark = header.TelemarkEvent;
        f.Canadian = header.Country == QLatin1String("CAN");
        f.ECOM = header.RaceLevel == QLatin1Char('M');
        f.RaceType = header.RaceType;
        f.NumRuns = header.NumRuns;
        f.XCRaceType = header.XCRaceType;
        f.XCClassic = header.XCClassic;
        f.SnowboardRounds = header.SnowboardRounds;
        f.RaceLevel = header.RaceLevel;
        f.LGB = header.LGB;
        f.Country = header.Country;
        return f;
    });
}

QString NationalPointsBoxName(int n)
{
    // The check keeps the index inside the array. An out-of-range number gives an empty name,
    // which EditCompControlShown would not find in its table and would report as shown, so test
    // the number before asking.
    return n >= 1 && n <= PointsBoxCount ? QString::fromLatin1(NationalBoxes[n - 1]) : QString();
}

QString FISPointsBoxName(int n)
{
    return n >= 1 && n <= PointsBoxCount ? QString::fromLatin1(FISBoxes[n - 1]) : QString();
}

qint32 *NationalPointsField(CompetitorType &competitor, EditCompSport sport, int box)
{
    return PointsOf<CompetitorType, qint32>(competitor, sport, box, true);
}

qint32 *FISPointsField(CompetitorType &competitor, EditCompSport sport, int box)
{
    return PointsOf<CompetitorType, qint32>(competitor, sport, box, false);
}

const qint32 *NationalPointsField(const CompetitorType &competitor, EditCompSport sport, int box)
{
    return PointsOf<const CompetitorType, const qint32>(competitor, sport, box, true);
}

const qint32 *FISPointsField(const CompetitorType &competitor, EditCompSport sport, int box)
{
    return PointsOf<const CompetitorType, const qint32>(competitor, sport, box, false);
}

const QList<EditCompVisibilityRow> &EditCompVisibilityTable()
{
    return Table();
}

bool EditCompControlShown(const QString &control, const EditCompFacts &facts, const CompetitorType &editComp)
{
    return Guarded(Module, 102, true, [&] {
        for (const EditCompVisibilityRow &row : Table())
            if (control == QLatin1String(row.Control))
                return row.Shown(facts, editComp);
        // Controls that do not depend on the race need no row. A misspelt name also lands here and
        // shows, so names must match the table letter for letter, including case.
        return true;
    });
}

QStringList EditCompShownControls(const EditCompFacts &facts, const CompetitorType &editComp)
{
    return Guarded(Module, 103, QStringList(), [&] {
        QStringList shown;
        for (const EditCompVisibilityRow &row : Table())
            if (row.Shown(facts, editComp))
                shown << QString::fromLatin1(row.Control);
        return shown;
    });
}

PointsCaption PointsColumnCaption(int n, const EditCompFacts &facts)
{
    return Guarded(Module, 104, PointsCaption(), [&] {
        PointsCaption caption;
        if (n < 1 || n > PointsBoxCount)
            return caption;
        // Holds nothing until the switch fills it, and there is no default case: a sport added to
        // the enum needs a case here.
        CaptionRule rule;
        switch (facts.Sport) {
        case EditCompSport::Snowboard:
            rule = SnowboardCaption(n);
            break;
        case EditCompSport::CrossCountry:
            rule = CrossCountryCaption(n);
            break;
        case EditCompSport::Freestyle:
            rule = FreestyleCaption(n);
            break;
        case EditCompSport::Alpine:
        case EditCompSport::Masters:
            rule = AlpineCaption(n);
            break;
        }
        caption.Text = QString::fromLatin1(rule.Text);
        // A caption shows over a column that holds a box on screen; so on masters races the
        // discipline captions show only on FIS levels, where the FIS boxes do.
        const CompetitorType none;
        // The rows of the points boxes ignore the competitor, so a default one will do; a row that
        // read run statuses would break this. On a masters race at FIS level column 4 shows
        // through Edit21, while column 6 stays hidden because Edit25 and Edit36 both refuse
        // masters.
        caption.Shown = !caption.Text.isEmpty() &&
                        (EditCompControlShown(NationalPointsBoxName(n), facts, none) ||
                         EditCompControlShown(FISPointsBoxName(n), facts, none));
        // Independent of Shown: on an alpine slalom, RaceType 2, columns 1 to 6 show and column 2
        // alone is enabled.
        caption.Enabled = rule.Enabled(facts);
        return caption;
    });
}

QString PointsCaptionName(int n)
{
    return QStringLiteral("PointsCaption%1").arg(n);
}

QString NationalNumberCaption(const EditCompFacts &facts)
{
    return facts.LGB + QStringLiteral(" Number");
}

QString NationalPointsCaption(const EditCompFacts &facts)
{
    return facts.LGB + QStringLiteral(" Points");
}

QString ClassCaption(const EditCompFacts &facts)
{
    return facts.Masters || facts.XC ? QStringLiteral("Class (1..14)") : QStringLiteral("Class (eg J-1)");
}

QString GenderCaption(const EditCompFacts &facts)
{
    return facts.Judged ? QStringLiteral("            Heat") : QStringLiteral("Gender (M/F)");
}

QString TTRGRCaption(const EditCompFacts &facts)
{
    return facts.TTR ? QStringLiteral("TTR G/R") : QStringLiteral("     G/R");
}

QString SecondLegCaption(const EditCompFacts &facts)
{
    // The caption names the technique of the second leg, so it is the opposite of the flag:
    // XCClassic set gives Freestyle.
    return facts.XCClassic ? QStringLiteral("2nd Run (Freestyle)") : QStringLiteral(" 2nd Run (Classic)");
}

int ClassMaxLength(const EditCompFacts &facts)
{
    return facts.XC ? 5 : 4;
}

int GenderMaxLength(const EditCompFacts &facts)
{
    // One character fits the heat letter; 0 stands for no limit, not for a box that takes nothing.
    return facts.Judged ? 1 : 0;
}

bool GenderAsWord(const EditCompFacts &facts)
{
    // These are the first two terms of GenderRow. The row's remaining case, judged snowboard or
    // freestyle, holds the heat letter, in step with GenderMaxLength.
    return facts.Masters || facts.XC;
}

} // namespace pistora
