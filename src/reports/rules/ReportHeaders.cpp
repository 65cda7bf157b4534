/*
 * Builds the fixed parts of a race report page: the title, the jury and technical data block, the
 * footer, and the shorter header and footer of condensed start lists. The race header first has
 * the title written, then picks one block by discipline, number of runs and output mode. In text
 * mode the parts become padded lines in a TReportWriter. In graphic mode most of the same data
 * goes by field name into the template object behind GraphicReport(), which all graphic helpers
 * share. The data comes from the race half that the context selects, while the sex comes from the
 * global Race and the language from the report language setting.
 */
#include "reports/rules/ReportHeaders.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/records/ServiceSettings.h"
#include "core/results/PlacePoints.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "core/base/VersionInfo.h"
#include "core/model/NameParts.h"
#include "core/results/Lookup.h"
#include "core/results/Points.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportLanguage.h"

#include <cmath>

namespace pistora {

namespace {

// Goes to the error guards together with a number. The numbers 1501 to 1510 each belong to one
// exported function below, so a new guarded function needs a number that is still free.
constexpr const char *Module = "Print";

// The text is the lookup key itself, so its spelling and its trailing blanks count. Keys such as
// "HEAD JUDGE       " carry their own column padding, which a translation has to keep for the
// columns to line up.
QString L(const ReportContext &context, const char *text)
{
    return Language(context, QString::fromUtf8(text));
}

QString Num(qint64 value)
{
    return QString::number(value);
}

const SexType &Half(const ReportContext &context)
{
    return ReportHalf(context);
}

const HeaderDataType &Head(const ReportContext &context)
{
    return Half(context).NonComp.Header;
}

const OfficialsDataType &Officials(const ReportContext &context)
{
    return Half(context).NonComp.Officials;
}

// Runs count from 1. The index goes to the array as it is, so callers must pass a run that exists;
// the code here uses 1 and 2.
const RunDataType &RunData(const ReportContext &context, int run)
{
    return Half(context).NonComp.RunData[run];
}

bool NationalLevel(const HeaderDataType &h)
{
    return !IsFISLevel(h.RaceLevel);
}

// A stored date of 0 means no date. It is passed on as 0 instead of being converted, which would
// turn it into a real calendar day.
qint32 RaceDateYmd(const HeaderDataType &h)
{
    return h.RaceDate == 0 ? 0 : DateToYmd(FromDateValue(h.RaceDate));
}

QString RaceDateText(const ReportContext &context, int style)
{
    return FormatYmdDate(RaceDateYmd(Head(context)), style, ReportInFrench());
}

QString Dashes(int n)
{
    return RepeatChar(QLatin1Char('-'), n);
}

// The discipline in the report language: the title table holds the capitals of the text reports,
// so a mixed-case title that is no key of its own is looked up in capitals.
QString DisciplineWord(const ReportContext &context, const QString &title)
{
    if (!ReportInFrench() || IsLanguageKey(title))
        return Language(context, title);
    // Reached only in French and only when the title is no key itself. If the capitals are no key
    // either, the title is printed untranslated.
    const QString upper = UpperCaseCp1252(title);
    return IsLanguageKey(upper) ? Language(context, upper) : title;
}

// The event title: sport and event, two blanks and the sex word (no sex word on masters races).
QString EventTitle(const ReportContext &context, const HeaderDataType &h)
{
    const QString sport = SportHeading(h);
    // The judged titles need one of these two flags, so an alpine race never gets them. The first
    // matching test wins; a race that matches none takes its name from the discipline table.
    const bool boardOrFreeski = h.Snowboard || h.Freestyle;
    QString title;
    if (boardOrFreeski && IsHalfpipe(h))
        title = sport + QStringLiteral(" HALFPIPE");
    else if (boardOrFreeski && IsSlopestyle(h))
        title = sport + QStringLiteral(" SLOPESTYLE");
    else if (boardOrFreeski && IsBigAir(h))
        title = sport + QStringLiteral(" BIG AIR");
    else if (IsFreeskiSX(h))
        title = sport + QStringLiteral(" SKI CROSS");
    else if (IsSnowboardBX(h))
        title = sport + QStringLiteral(" SNOWBOARDCROSS");
    else
        title = sport + QLatin1Char(' ') + DisciplineWord(context, TrimBlanks(DisciplineTitle(h.RaceType)));
    // Trimming first removes a blank left at either end when the sport or the discipline is empty,
    // so exactly two blanks stand before the sex word. On masters races the title ends with those
    // two blanks.
    title = TrimBlanks(title) + QStringLiteral("  ");
    if (!h.Masters)
        title += Language(context, GenderWordUpper(Race.CurrentSex));
    return title;
}

// "12/(10)": gates and direction changes, blank where 0.
QString GatesText(const RunDataType &run)
{
    return IntToTextWidthOrBlank(run.NumGates, 0) + QStringLiteral("/(") + IntToTextWidthOrBlank(run.NumDirChanges, 0) +
           QLatin1Char(')');
}

// Takes 64 bits so that a vertical drop computed in 64 bits can be passed without narrowing.
QString Metres(qint64 value)
{
    return Num(value) + QStringLiteral(" M");
}

// Compares the exact spelling, capitals included. An empty or any other event name gives false,
// and the callers then leave the course length blank.
bool SpeedEvent(const QString &event)
{
    return event == u"Downhill" || event == u"Super-G";
}

// ---- The jury and technical blocks ----

void WriteJudges(const ReportContext &context, TReportWriter &report, const HeaderDataType &h)
{
    // The header has room for six judges; a larger count in the file must not cut the block.
    const int judges = std::min(h.SnowboardNumJudges, MaxJudges);
    // Judges are stored from index 1. A count of 0 or less writes no judge line, but the start
    // time below still follows.
    for (int i = 1; i <= judges; ++i)
        report.AddLine(QStringLiteral("     Judge ") + Num(i) + QStringLiteral("     ") + PadRight(h.HalfPJudge[i].Name, 25) +
                       QStringLiteral("    ") + h.HalfPJudgeFunction[i]);
    report.AddBlankLines(1);
    report.AddLine(L(context, "START TIME") + Blanks(7) + RunStartText(context, 1));
}

// The jury stands in the first 46 columns and the technical data in the remaining 34. A label
// takes 17 columns and the name 29. In the TD row the 17 are made of "TD" (2), the mark (5) and 10
// blanks, so FISMark must keep its fixed length.
void WriteJudgedBlock(const ReportContext &context, TReportWriter &report, const HeaderDataType &h, bool halfpipe)
{
    const OfficialsDataType &o = Officials(context);
    const QString mark = FISMark(h);
    report.AddLine(PadRight(L(context, "JURY"), 46) + L(context, "TECHNICAL DATA"));
    report.AddBlankLines(1);
    if (halfpipe) {
        report.AddLine(L(context, "TD") + mark + Blanks(10) + PadRight(o.TD.Name, 29) + L(context, "Pipe Name") + PadLeft(h.RaceLocation, 25));
        report.AddLine(L(context, "HEAD JUDGE       ") + PadRight(h.HalfPHeadJudge.Name, 29) + L(context, "Inclination  ") +
                       ScaledToText(h.HalfPInclination, 10, 2) + QStringLiteral(" degrees"));
        report.AddLine(L(context, "CHIEF OF COMP.   ") + PadRight(o.ChiefOfRace.Name, 29) + L(context, "Length of Pipe") +
                       ScaledToText(h.HalfPLength, 9, 2) + QStringLiteral(" M"));
        report.AddLine(Blanks(46) + L(context, "Width         ") + ScaledToText(h.HalfPWidth, 9, 2) + QStringLiteral(" M"));
    } else {
        report.AddLine(L(context, "TD") + mark + Blanks(10) + PadRight(o.TD.Name, 29) + L(context, "Name") + PadLeft(h.RaceLocation, 30));
        report.AddLine(L(context, "HEAD JUDGE       ") + PadRight(h.HalfPHeadJudge.Name, 29) + L(context, "Jumps:             ") + Num(h.SSJumps));
        report.AddLine(L(context, "CHIEF OF COMP.   ") + PadRight(o.ChiefOfRace.Name, 29) + L(context, "Options per Table: ") + h.SSOptionsTable);
        report.AddLine(Blanks(46) + L(context, "Rails:             ") + Num(h.SSRails));
        report.AddLine(Blanks(46) + L(context, "Options per Rail:  ") + Num(h.SSOPtionsRail));
        // The first rail is written whatever the count is. The second and third join the same line
        // only from a count of 2 and 3, so SSRails = 2 gives "1: x   2: y", and a count above 3
        // still shows three.
        QString rails = Blanks(46) + QStringLiteral("1: ") + Num(h.SSRailOne);
        if (h.SSRails >= 2)
            rails += QStringLiteral("   2: ") + Num(h.SSRailTwo);
        if (h.SSRails >= 3)
            rails += QStringLiteral("   3: ") + Num(h.SSRailThree);
        report.AddLine(rails);
    }
    report.AddBlankLines(1);
    WriteJudges(context, report, h);
}

// Shows two events side by side: the plain header fields describe the first course, the SC fields
// the second, and runs 1 and 2 supply the homologation, forerunners, gates and start time of each.
// The rows add up to 80 columns, for example 15 + 26 for the jury, then 15 + 12 + 12 for label and
// values.
void WriteCombinedBlock(const ReportContext &context, TReportWriter &report, const HeaderDataType &h)
{
    const OfficialsDataType &o = Officials(context);
    const RunDataType &r1 = RunData(context, 1), &r2 = RunData(context, 2);
    report.AddLine(PadRight(L(context, "JURY"), 41) + L(context, "TECHNICAL DATA") + PadLeft(h.SCEventOne, 12) + PadLeft(h.SCEventTwo, 13));
    report.AddBlankLines(1);
    report.AddLine(PadRight(L(context, "TD") + FISMark(h), 15) + PadRight(o.TD.Name, 26) + PadRight(L(context, "COURSE"), 10) +
                   PadLeft(h.RaceLocation, 16) + PadLeft(h.SCRaceLocation, 13));
    report.AddLine(PadRight(L(context, "REFEREE"), 15) + PadRight(o.Ref.Name, 26) + PadRight(L(context, "START"), 15) +
                   PadLeft(Metres(h.StartElev), 12) + PadLeft(Metres(h.SCStartElev), 12));
    report.AddLine(PadRight(L(context, "ASSISTANT REF"), 15) + PadRight(o.AsstRef.Name, 26) + PadRight(L(context, "FINISH"), 15) +
                   PadLeft(Metres(h.FinishElev), 12) + PadLeft(Metres(h.SCFinishElev), 12));
    // The start altitude is widened before the subtraction, so the difference is formed in 64
    // bits. A finish above the start simply shows as a negative drop.
    report.AddLine(PadRight(L(context, "CHIEF OF RACE"), 15) + PadRight(o.ChiefOfRace.Name, 26) + PadRight(L(context, "VERTICAL DROP"), 15) +
                   PadLeft(Metres(qint64(h.StartElev) - h.FinishElev), 12) +
                   PadLeft(Metres(qint64(h.SCStartElev) - h.SCFinishElev), 12));
    // Only speed events show a length. The other event gets 12 blanks, so that a length in the
    // second column stays under its own event.
    report.AddLine(Blanks(41) + PadRight(L(context, "COURSE LENGTH"), 15) +
                   (SpeedEvent(h.SCEventOne) ? PadLeft(Metres(h.CrsLength), 12) : Blanks(12)) +
                   (SpeedEvent(h.SCEventTwo) ? PadLeft(Metres(h.SCCrsLength), 12) : Blanks(12)));
    report.AddLine(Blanks(41) + PadRight(L(context, "HOMOLOG.Nr."), 15) + PadLeft(r1.Homologation, 12) + PadLeft(r2.Homologation, 12));
    report.AddBlankLines(1);
    report.AddLine(Blanks(15) + PadRight(h.SCEventOne, 32) + h.SCEventTwo);
    report.AddLine(PadRight(L(context, "COURSE SETTER"), 15) + PadRight(o.CrsSetter1.Name, 32) + o.CrsSetter2.Name);
    // Five forerunners per event, lettered by index: i = 1 gives A and i = 5 gives E. Both columns
    // use the same letter, and a missing name leaves the letter standing alone.
    for (int i = 1; i <= 5; ++i) {
        const QString letter = QString(QChar(u'A' + i - 1));
        report.AddLine((i == 1 ? PadRight(L(context, "FORERUNNERS"), 11) : Blanks(11)) + QLatin1Char(' ') + letter + QStringLiteral("- ") +
                       PadRight(r1.Forunner[i].Name, 29) + letter + QStringLiteral("- ") + r2.Forunner[i].Name);
    }
    report.AddBlankLines(1);
    report.AddLine(PadRight(L(context, "GATES/DIR CHANGES"), 19) + PadLeft(GatesText(r1), 8) + PadLeft(GatesText(r2), 33));
    QString start = PadRight(L(context, "START TIME"), 17) + PadLeft(RunStartText(context, 1), 5);
    // A stored start of 0 means that the second start is not set; it is left out, because
    // formatting it would print a time nobody entered.
    if (r2.StartTime != 0)
        start += PadLeft(RunStartText(context, 2), 33);
    report.AddLine(start);
}

// Writes the block for all text reports that are neither judged nor alpine combined. The upper
// part is common; then a race with one run is finished in its own branch, and every other number
// of runs takes the two-column layout at the end.
void WriteEventBlock(const ReportContext &context, TReportWriter &report, const HeaderDataType &h, const QString &description)
{
    const OfficialsDataType &o = Officials(context);
    const RunDataType &r1 = RunData(context, 1), &r2 = RunData(context, 2);
    const QString mark = FISMark(h);
    // Tests the untranslated description, so callers must pass the English text. A ladder report
    // leaves out the forerunners in both layouts.
    const bool ladder = description.startsWith(QLatin1String("FINALS LADDER"));
    const qint64 drop = qint64(h.StartElev) - h.FinishElev;
    report.AddLine(PadRight(L(context, "JURY"), 46) + L(context, "TECHNICAL DATA"));
    report.AddBlankLines(1);
    report.AddLine(L(context, "TD") + mark + Blanks(10) + PadRight(o.TD.Name, 29) + PadRight(L(context, "COURSE"), 7) + PadLeft(h.RaceLocation, 27));
    report.AddLine(PadRight(L(context, "REFEREE"), 17) + PadRight(o.Ref.Name, 29) + PadRight(L(context, "START"), 10) +
                   IntToTextWidth(h.StartElev, 22) + QStringLiteral(" M"));
    const QString chief = Language(context, (h.Snowboard || h.Freestyle) ? QStringLiteral("CHIEF OF EVENT") : QStringLiteral("CHIEF OF RACE"));
    // These races have an assistant referee. The extra jury row moves the chief down beside the
    // vertical drop; without it the chief stands beside the finish and the drop gets a line of its
    // own. Both ways write two lines, so the block keeps its height.
    if (h.RaceType == 1 || h.RaceType == 4 || h.RaceLevel == u'W') {
        report.AddLine(PadRight(L(context, "ASSISTANT REF"), 17) + PadRight(o.AsstRef.Name, 29) + PadRight(L(context, "FINISH"), 10) +
                       IntToTextWidth(h.FinishElev, 22) + QStringLiteral(" M"));
        report.AddLine(PadRight(chief, 17) + PadRight(o.ChiefOfRace.Name, 29) + PadRight(L(context, "VERTICAL DROP"), 15) +
                       IntToTextWidth(drop, 17) + QStringLiteral(" M"));
    } else {
        report.AddLine(PadRight(chief, 17) + PadRight(o.ChiefOfRace.Name, 29) + PadRight(L(context, "FINISH"), 10) +
                       IntToTextWidth(h.FinishElev, 22) + QStringLiteral(" M"));
        report.AddLine(Blanks(46) + PadRight(L(context, "VERTICAL DROP"), 15) + IntToTextWidth(drop, 17) + QStringLiteral(" M"));
    }
    // The word becomes part of a longer key such as "NUMBER OF GATES" or "FEATURES/DIR CHANGES".
    // The whole phrase is then looked up, so the language table needs each combination and not
    // just the single word.
    const QString gates = (IsAlpineRace(h) || IsParallelRace(h) || h.Masters) ? QStringLiteral("GATES") : QStringLiteral("FEATURES");
    // Trimming drops the five blanks that stand for the mark on national races, so the label
    // starts at the left edge of its column in both cases. "FIS HOMOLOG.Nr." is 15 characters and
    // exactly fills the narrower of the two paddings below.
    const QString homologation = TrimBlanks(mark + L(context, "HOMOLOG.Nr."));
    if (h.NumRuns == 1) {
        if (!IsParallelRace(h))
            report.AddLine(Blanks(46) + PadRight(L(context, "LENGTH"), 12) + IntToTextWidth(h.CrsLength, 20) + QStringLiteral(" M"));
        report.AddLine(Blanks(46) + PadRight(homologation, 15) + PadLeft(r1.Homologation, 19));
        report.AddBlankLines(2);
        report.AddLine(PadRight(L(context, "COURSE SETTER"), 17) + o.CrsSetter1.Name);
        if (!ladder) {
            // One run has ten forerunners, two to a line.
            for (int i = 1; i <= 5; ++i) {
                const QString a = QString(QChar(u'A' + 2 * i - 2)), b = QString(QChar(u'A' + 2 * i - 1));
                report.AddLine((i == 1 ? PadRight(L(context, "FORERUNNERS"), 11) : Blanks(11)) + QStringLiteral("  -") + a +
                               QStringLiteral("- ") + PadRight(r1.Forunner[2 * i - 1].Name, 29) + QLatin1Char('-') + b +
                               QStringLiteral("- ") + r1.Forunner[2 * i].Name);
            }
            report.AddBlankLines(1);
        }
        // With one run, type 4 also shows its direction changes. In the layout for two runs below,
        // only types 2 and 3 do.
        if (h.RaceType == 2 || h.RaceType == 3 || h.RaceType == 4)
            report.AddLine(PadRight(Language(context, gates + QStringLiteral("/DIR CHANGES")), 19) + IntToTextWidthOrBlank(r1.NumGates, 4) +
                           QStringLiteral("/(") + IntToTextWidthOrBlank(r1.NumDirChanges, 0) + QLatin1Char(')'));
        else
            report.AddLine(Language(context, QStringLiteral("NUMBER OF ") + gates) + IntToTextWidth(r1.NumGates, 4));
        report.AddLine(PadRight(L(context, "START TIME"), 17) + RunStartText(context, 1));
        // The one-run block is complete here; everything below assumes a second run with its own
        // setter, forerunners and gates.
        return;
    }
    if (IsCrossEvent(h) || h.RaceType == 1)
        report.AddLine(Blanks(46) + L(context, "LENGTH") + IntToTextWidth(h.CrsLength, 26) + QStringLiteral(" M"));
    else
        report.AddLine(Blanks(46));
    // The branch above writes one line either way, the length or blanks, so the homologation
    // stands on the same row for every discipline.
    report.AddLine(Blanks(46) + PadRight(homologation, 20) + PadLeft(r1.Homologation, 14));
    report.AddBlankLines(1);
    if (!ladder) {
        report.AddBlankLines(1);
        // 17 + 33 columns put the second heading at offset 50, the same offset as the second
        // course setter and the second forerunner name below. Changing one of these widths means
        // changing the others.
        report.AddLine(Blanks(17) + PadRight(L(context, "1st RUN"), 33) + L(context, "2nd RUN"));
    }
    report.AddLine(PadRight(L(context, "COURSE SETTER"), 17) + PadRight(o.CrsSetter1.Name, 33) + o.CrsSetter2.Name);
    if (!ladder) {
        for (int i = 1; i <= 5; ++i) {
            const QString letter = QString(QChar(u'A' + i - 1));
            // The left part is 11 + 3 + 1 + 2 + 29 = 46 characters. The four characters of "-A- "
            // then bring the second name to offset 50, under its run heading.
            report.AddLine((i == 1 ? PadRight(L(context, "FORERUNNERS"), 11) : Blanks(11)) + QStringLiteral("  -") + letter +
                           QStringLiteral("- ") + PadRight(r1.Forunner[i].Name, 29) + QLatin1Char('-') + letter +
                           QStringLiteral("- ") + r2.Forunner[i].Name);
        }
        report.AddBlankLines(1);
    }
    if (h.RaceType == 2 || h.RaceType == 3) {
        report.AddLine(PadRight(Language(context, gates + QStringLiteral("/DIR CHANGES")), 19) + PadLeft(GatesText(r1), 8) +
                       PadLeft(GatesText(r2), 33));
    } else {
        // Writes the plain count for disciplines without direction changes. The second run's count
        // is added only when it is not 0, so an unset second course shows nothing instead of a
        // zero.
        QString line = Language(context, QStringLiteral("NUMBER OF ") + gates) + IntToTextWidth(r1.NumGates, 4);
        if (r2.NumGates != 0)
            line += IntToTextWidth(r2.NumGates, 33);
        report.AddLine(line);
    }
    QString start = PadRight(L(context, "START TIME"), 17) + PadLeft(RunStartText(context, 1), 5);
    if (r2.StartTime != 0)
        start += PadLeft(RunStartText(context, 2), 33);
    report.AddLine(start);
}

// The page number after the footer id: " /" and two places; a longer number takes the blank, so
// the line keeps its 80 columns.
QString PageNumberText(int page)
{
    // Page 7 gives " / 7", page 12 gives " /12" and page 123 gives "/123", four characters each.
    // From page 1000 on the text grows by one.
    const QString number = Num(page);
    return number.size() <= 2 ? QStringLiteral(" /") + PadLeft(number, 2) : QStringLiteral("/") + number;
}

// The data-processing line of the footer; right-aligned parts end at column 80.
QString DataProcessingLine(const HeaderDataType &h)
{
    const QString equipment = h.TimingEquipment;
    if (h.Country == u"USA") {
        if (IsFISLevel(h.RaceLevel))
            return QStringLiteral("DATA PROCESSING BY Quorvel TIMING ") + Blanks(10) +
                   PadLeft(equipment + QStringLiteral(" TIMING"), 32);
        const QString left = QStringLiteral("DATA PROCESSING BY Quorvel TIMING");
        return left + PadLeft(equipment + QStringLiteral(" TIMING"), ReportLineWidth - int(left.size()));
    }
    // Outside the USA the wording is chosen here directly and not through the language table.
    const bool french = ReportInFrench();
    const QString left = (french ? QString::fromUtf8("DONNÉES TRAITÉES PAR ") : QStringLiteral("DATA PROCESSING BY ")) +
                         QStringLiteral("Quorvel SOFTWARE");
    const QString right = (french ? QString::fromUtf8("CHRONOMÉTRAGE ") : QStringLiteral("TIMING ")) + equipment;
    // The blanks fill the line up to the last 32 columns, which hold the timing text. In English
    // the left part is 19 + 16 = 35 characters, so 13 blanks follow and 35 + 13 + 32 = 80.
    if (IsFISLevel(h.RaceLevel))
        return left + Blanks(ReportLineWidth - 32 - int(left.size())) + PadLeft(right, 32);
    return left + PadLeft(right, ReportLineWidth - int(left.size()));
}


// ---- Graphic mode ----

void SetField(const char *name, const QString &text, bool visible = true)
{
    GraphicReport().SetHeaderField(QString::fromLatin1(name), text, visible);
}

// The title band's fields: report type, race, event, date and start times, division, club, area.
void SetGraphicTitleFields(const ReportContext &context, const TReportWriter &report, const HeaderDataType &h)
{
    SetField("ReportTypeEdit", Language(context, report.GraphicsReportType));
    SetField("RaceNameEdit", h.RaceName);
    const QString sport = SportHeading(h);
    const QString discipline = TrimBlanks(DisciplineTitle(h.RaceType));
    // The word order depends on the language: French puts the sex after the discipline, English
    // puts it first. In French the discipline is translated before the capitals are made, because
    // its key has mixed case.
    const QString sex = GenderWordUpper(Race.CurrentSex);
    if (ReportInFrench())
        SetField("EventTypeEdit", UpperCaseCp1252(sport + QStringLiteral("  ") + Language(context, discipline)) + QStringLiteral("  ") +
                                      Language(context, sex));
    else
        SetField("EventTypeEdit", sex + QStringLiteral("  ") + UpperCaseCp1252(sport + discipline));
    QString date = Language(context, RaceDateText(context, 7)) + QLatin1Char(' ') + RaceDateText(context, 5) + QLatin1Char(' ') + L(context, "Start Time") +
                   QLatin1Char(' ') + RunStartText(context, 1);
    // The second start is added for every number of runs but 1.
    if (h.NumRuns != 1)
        date += QStringLiteral(" / ") + RunStartText(context, 2);
    SetField("DateEdit", date);
    SetField("DivisionEdit", h.Division);
    SetField("ClubEdit", h.ClubName);
    SetField("SkiAreaEdit", h.SkiAreaName);
}

// A jury row of an official: the label, the name part and the nation part.
void SetOfficialRow(int row, const QString &label, const OfficialType &official)
{
    GraphicReport().SetRaceData(row, label, OfficialNamePart(official), OfficialNationPart(official), true);
}

QString GraphicMetres(qint64 value)
{
    return Num(value) + QLatin1Char('m');
}

// "12/10": gates (blank for none) and turning gates.
QString GraphicGatesText(const RunDataType &run)
{
    // Unlike the text form, a count of 0 direction changes is printed: 12 gates without turning
    // gates give "12/0", and no gates at all give "/0".
    return TrimBlanks(IntToTextWidthOrBlank(run.NumGates, 3)) + QLatin1Char('/') + Num(run.NumDirChanges);
}

// The number of competitors and nations and the list in use, and the applied penalty on results.
QString CompetitorCountText(const ReportContext &context, const TReportWriter &report, const HeaderDataType &h, const QString &description)
{
    // The label of the points list follows the level and country: the FIS list number on FIS
    // races, the national list number in the USA, and the name of the national list elsewhere.
    const FFactorsDataType &factors = Half(context).NonComp.FFactors;
    QString list;
    if (IsFISLevel(h.RaceLevel))
        list = L(context, "FIS List #") + QLatin1Char(' ') + Num(FISListNumber(factors));
    else if (h.Country == u"USA")
        list = QStringLiteral("NAT List # ") + Num(NationalListNumber(factors));
    else
        list = L(context, "List:") + QLatin1Char(' ') + PointsListBoxText(context, false);
    QString text = L(context, "Number of Competitors:") + QLatin1Char(' ') + Num(Half(context).NumberComps) + QStringLiteral(", ") +
                   L(context, "Number of NOCs:") + QLatin1Char(' ') + Num(CountNations(Half(context))) + QStringLiteral(", ") + list;
    // 2147483647 means that no penalty was computed: nothing to show.
    const qint32 penalty = report.penaltyAppliedForGraphicsReport;
    // The description is compared in its untranslated form. The penalty appears only on the two
    // result reports, and a value of 0 is treated like one that was not computed.
    if ((description == u"UNOFFICIAL RESULTS" || description == u"OFFICIAL RESULTS") && penalty != 0 &&
        penalty != NoRacePoints)
        text += QStringLiteral(",   ") + L(context, "Applied Penalty") + QStringLiteral("  ") + TrimBlanks(ScaledToText(penalty, 8, 2));
    return text;
}

// The jury band: officials, the course data of one or both courses, setters, gates and start times.
void SetGraphicJuryBlock(const ReportContext &context, const TReportWriter &report, const HeaderDataType &h, const QString &description)
{
    TGraphicReport &g = GraphicReport();
    const OfficialsDataType &o = Officials(context);
    const RunDataType &r1 = RunData(context, 1), &r2 = RunData(context, 2);
    // The same test picks the combined block in text mode; the two have to change together.
    const bool combined = IsAlpineRace(h) && h.RaceType == 5;
    g.SetForNumRuns(h.NumRuns);
    SetOfficialRow(1, L(context, "Technical Delegate"), o.TD);
    SetOfficialRow(2, L(context, "Referee"), o.Ref);
    const bool assistant = combined || h.RaceType == 1 || h.RaceType == 4 || h.RaceLevel == u'W';
    if (assistant) {
        SetOfficialRow(3, L(context, "Assistant Referee"), o.AsstRef);
        SetOfficialRow(4, L(context, "Chief of Race"), o.ChiefOfRace);
    } else {
        SetOfficialRow(3, (h.Snowboard || h.Freestyle) ? L(context, "Chief of Event") : L(context, "Chief of Race"), o.ChiefOfRace);
        // Without an assistant referee the chief has moved up to row 3, so row 4 is cleared and
        // hidden.
        g.SetRaceData(4, QString(), QString(), QString(), false);
    }
    g.SetRaceData(5, L(context, "Course Name"), h.RaceLocation, combined ? h.SCRaceLocation : QString(), true);
    g.SetRaceData(6, L(context, "Start Altitude"), GraphicMetres(h.StartElev), combined ? GraphicMetres(h.SCStartElev) : QString(), true);
    g.SetRaceData(7, L(context, "Finish Altitude"), GraphicMetres(h.FinishElev), combined ? GraphicMetres(h.SCFinishElev) : QString(),
                  true);
    g.SetRaceData(8, L(context, "Vertical Drop"), GraphicMetres(qint64(h.StartElev) - h.FinishElev),
                  combined ? GraphicMetres(qint64(h.SCStartElev) - h.SCFinishElev) : QString(), true);
    // Row 9 depends on the race. A combined shows one length per speed event, a single run shows
    // its length and leaves the homologation to row 10, and a race with more runs shows the
    // homologation here and no length at all.
    if (combined) {
        g.SetRaceData(9, L(context, "Course Length"), SpeedEvent(h.SCEventOne) ? GraphicMetres(h.CrsLength) : QString(), QString(), true);
        SetField("RD9C", SpeedEvent(h.SCEventTwo) ? GraphicMetres(h.SCCrsLength) : QString());
    } else if (h.NumRuns == 1) {
        g.SetRaceData(9, L(context, "Course Length"), GraphicMetres(h.CrsLength), QString(), true);
    } else {
        g.SetRaceData(9, L(context, "Homologation Number"), r1.Homologation, QString(), true);
    }
    if (h.NumRuns == 1 && !combined)
        g.SetRaceData(10, L(context, "Homologation Number"), r1.Homologation, QString(), true);
    else
        g.SetRaceData(10, QString(), QString(), QString(), false);
    SetOfficialRow(11, L(context, "Course Setter"), o.CrsSetter1);
    g.SetRaceData(12, L(context, "Gates/Turning Gates"), GraphicGatesText(r1), QString(), true);
    g.SetRaceData(13, L(context, "Start Time"), RunStartText(context, 1), QString(), true);
    // A combined needs the second set of rows even if its number of runs is 1, because the second
    // event is stored as run 2.
    if (h.NumRuns != 1 || combined) {
        SetOfficialRow(14, L(context, "Course Setter"), o.CrsSetter2);
        g.SetRaceData(15, L(context, "Gates/Turning Gates"), GraphicGatesText(r2), QString(), true);
        g.SetRaceData(16, L(context, "Start Time"), RunStartText(context, 2), QString(), true);
    }
    if (combined) {
        SetField("JH2C", h.SCEventOne);
        SetField("JH2B", h.SCEventTwo);
        SetField("JH3B", r1.Homologation);
        SetField("JH4B", r2.Homologation);
        SetField("JH3", L(context, "Race Information - ") + h.SCEventOne);
        SetField("JH4", L(context, "Race Information - ") + h.SCEventTwo);
        // Rows 5 to 9 are the ones that carry a value for each of the two courses, so both of
        // their value fields, from RD5B and RD5C to RD9B and RD9C, are set up for the combined
        // layout.
        for (int n = 5; n <= 9; ++n) {
            g.SetAlpineCombinedFields(QStringLiteral("RD%1B").arg(n), 503, 88.32, true);
            g.SetAlpineCombinedFields(QStringLiteral("RD%1C").arg(n), 596, 84.32, true);
        }
    }
    SetField("NumCompsEdit", CompetitorCountText(context, report, h, description));
    SetField("FEdit", QStringLiteral("F=") + Num(DisciplineFValue(Half(context).NonComp.FFactors)));
}

// One forerunner's pair of fields: letter and name, and the nation beside it.
void SetForerunnerField(const QString &field, const QString &letter, const OfficialType &forerunner)
{
    // A forerunner without a name keeps the letter, as "A - ", so the form still shows the free
    // place, while the nation field is hidden. The nation field has the same name with a C added:
    // FR1A goes with FR1AC.
    const QString name = OfficialNamePart(forerunner);
    if (name.isEmpty()) {
        GraphicReport().SetHeaderField(field, letter + QStringLiteral(" - "), true);
        GraphicReport().SetHeaderField(field + QLatin1Char('C'), QString(), false);
    } else {
        GraphicReport().SetHeaderField(field, letter + QStringLiteral(" - ") + name, true);
        GraphicReport().SetHeaderField(field + QLatin1Char('C'), OfficialNationPart(forerunner), true);
    }
}

// "-5C / 23F": whole degrees Celsius and Fahrenheit (rounded, ties to even).
QString TemperatureText(qint32 celsius)
{
    // 1 degree gives 33.8 and is shown as 34F, -1 gives 30.2 and is shown as 30F. Whole degrees
    // Celsius lead to fifths of a degree, so an exact half does not occur.
    const double fahrenheit = std::nearbyint(double(celsius) * 9.0 / 5.0 + 32.0);
    return Num(celsius) + QStringLiteral("C / ") + Num(qint64(fahrenheit)) + QLatin1Char('F');
}

// The page footer's fields: date, area, code, data processing, time stamp, timing, extra line.
void SetGraphicFooterFields(const ReportContext &context, const HeaderDataType &h)
{
    const bool fis = IsFISLevel(h.RaceLevel);
    SetField("Legend", L(context, "Legend:"));
    SetField("FooterInfoEdit", RaceDateText(context, 5) + QStringLiteral(" / ") + h.SkiAreaName + QStringLiteral(" (") + h.Country +
                                   QStringLiteral(") / ") + (fis ? h.FisRaceCode : h.USSARaceCode));
    SetField("DPEdit", L(context, "Data Processing by") + QStringLiteral(" Quorvel Ver. ") + VersionNumber + QStringLiteral(" Rev. ") +
                           RevisionNumber);
    // The clock is read once, so that the date and the time on the stamp belong to the same moment
    // even around midnight.
    const QDateTime now = TheClock().now();
    SetField("StampEdit", L(context, "Created") + QLatin1Char(' ') + now.toString(QStringLiteral("M/d/yyyy")) + QLatin1Char(' ') + L(context, "at") +
                              QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss")));
    SetField("TimingEdit", ReportInFrench() ? L(context, "Timing") + QLatin1Char(' ') + h.TimingEquipment
                                            : h.TimingEquipment + QStringLiteral(" Timing"));
    // The extra line is a field of Canadian races only.
    const QString extra = IsCanadianRace() ? TrimBlanks(h.ExtraLineForReport) : QString();
    // The extra line and Line6 exclude each other. Both branches set both of them, so the result
    // does not depend on what the template showed before.
    if (!extra.isEmpty()) {
        SetField("XtraLineEdit", extra);
        GraphicReport().SetLineVisible(QStringLiteral("Line6"), false);
    } else {
        SetField("XtraLineEdit", QString(), false);
        GraphicReport().SetLineVisible(QStringLiteral("Line6"), true);
    }
}

} // namespace

// Both results are five characters long. The TD rows count on that, so a different mark would
// shift every column to its right.
QString FISMark(const HeaderDataType &header)
{
    return IsFISLevel(header.RaceLevel) ? QStringLiteral(" FIS ") : Blanks(5);
}

// The hour is not padded but the minutes are: five past nine gives "9:05". Callers that need a
// fixed column therefore pad the text to five characters themselves.
QString RunStartText(const ReportContext &context, int run)
{
    return Guarded(Module, 1501, QString(), [&] {
        const QTime time = FromDateTimeValue(RunData(context, run).StartTime).time();
        return Num(time.hour()) + QLatin1Char(':') + IntToTextZeroPad(time.minute(), 2);
    });
}

QString PointsListBoxText(const ReportContext &context, bool fisList)
{
    return Guarded(Module, 1502, QString(), [&] {
        const HeaderDataType &h = Head(context);
        const Array1<QString, 5> &slots = SeedListSlots(Half(context).NonComp.FFactors, h);
        // Slots 1 and 2 hold the national lists of men and women, slots 3 and 4 the FIS lists.
        // Masters races use the men's slots whatever the current sex is.
        const bool women = Race.CurrentSex == 2 && !h.Masters;
        if (fisList)
            return slots[women ? 4 : 3];
        return slots[women ? 2 : 1];
    });
}

void AddGoverningBodyLine(const ReportContext &context, TReportWriter &report)
{
    GuardedVoid(Module, 1503, [&] { report.AddLine(CenterText(Head(context).GoverningBody, ReportLineWidth)); });
}

// In graphic mode this fills the template's title fields and adds no line to the report. In text
// mode it writes the eight lines that open a page.
void WriteReportTitle(const ReportContext &context, TReportWriter &report)
{
    GuardedVoid(Module, 1504, [&] {
        const HeaderDataType &h = Head(context);
        if (context.Graphic) {
            SetGraphicTitleFields(context, report, h);
            return;
        }
        AddGoverningBodyLine(context, report);
        report.AddBlankLines(1);
        report.AddLine(CenterText(h.RaceName, ReportLineWidth));
        report.AddBlankLines(1);
        // Each branch adds exactly one line; a FIS race gets a blank one in place of the national
        // race code. The title therefore has the same height on every race, and the rows below
        // start at the same place.
        if (h.Masters)
            report.AddLine(CenterText(h.LGB + QStringLiteral(" MASTERS ") + h.USSARaceCode, ReportLineWidth));
        else if (!NationalLevel(h))
            report.AddBlankLines(1);
        else if (ReportInFrench())
            report.AddLine(CenterText(QStringLiteral("CODEX ") + h.LGB + QStringLiteral(" No. ") + h.USSARaceCode, ReportLineWidth));
        else
            report.AddLine(CenterText(h.LGB + L(context, " RACE CODE No. ") + h.USSARaceCode, ReportLineWidth));
        report.AddLine(PadRight(h.ClubName, 55) + PadLeft(UpperCaseCp1252(RaceDateText(context, 1)), 25));
        report.AddLine(PadRight(h.SkiAreaName, 50) + PadLeft(h.Division, 30));
        report.AddLine(Dashes(ReportLineWidth));
    });
}

// The description must be the English text: it is translated only for the printed line, while the
// blocks receive it as passed and compare it with names such as "OFFICIAL RESULTS". Judged events
// are tested before the mode, so they get their text block in graphic mode too.
void WriteRaceHeader(const ReportContext &context, const QString &description, TReportWriter &report)
{
    GuardedVoid(Module, 1505, [&] {
        const HeaderDataType &h = Head(context);
        WriteReportTitle(context, report);
        // Kept in the writer in both modes, although only text mode prints it here.
        report.DescriptionHold = EventTitle(context, h);
        if (!context.Graphic) {
            report.AddBlankLines(1);
            report.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(report.DescriptionHold)), ReportLineWidth));
            report.AddLine(CenterText(Language(context, description), ReportLineWidth));
            report.AddBlankLines(1);
        }
        // The judged events have no jury band: their block is text in both modes.
        if ((h.Snowboard || h.Freestyle) && IsHalfpipe(h))
            WriteJudgedBlock(context, report, h, true);
        else if ((h.Snowboard || h.Freestyle) && (IsSlopestyle(h) || IsBigAir(h)))
            WriteJudgedBlock(context, report, h, false);
        else if (context.Graphic)
            SetGraphicJuryBlock(context, report, h, description);
        else if (IsAlpineRace(h) && h.RaceType == 5)
            WriteCombinedBlock(context, report, h);
        else
            WriteEventBlock(context, report, h, description);
    });
}

// In text mode the footer also ends the page by adding the page marker, so it has to be the last
// thing written on a page. In graphic mode only the template's fields are filled and no marker is
// added.
void WritePageFooter(const ReportContext &context, int footerCode, int page, TReportWriter &report)
{
    GuardedVoid(Module, 1506, [&] {
        const HeaderDataType &h = Head(context);
        if (context.Graphic) {
            SetGraphicFooterFields(context, h);
            return;
        }
        const bool fis = IsFISLevel(h.RaceLevel);
        report.AddBlankLines(1);
        // On FIS races the code column shows the name of the data file; on others it shows the
        // national code moved right by seven blanks.
        const QString code = fis ? SkiDataTextFileName() : Blanks(7) + h.USSARaceCode;
        const QString sex = h.Masters ? QStringLiteral("X") : (Race.CurrentSex == 2 ? QStringLiteral("F") : QStringLiteral("M"));
        QString list;
        // Other disciplines leave the list empty, and its 20 columns are padded with blanks so
        // that the code behind it does not move.
        if (IsAlpineRace(h))
            list = (ReportInFrench() ? QStringLiteral("LISTE: ") : QStringLiteral("LIST: ")) + PointsListBoxText(context, fis);
        // Everything behind the date takes 3 + 25 + 20 + 17 columns, then one each for discipline,
        // sex and a one-digit footer code and four for the page: 72 in all, which leaves 8 for the
        // date.
        report.AddLine(RaceDateText(context, 3) + QStringLiteral(" / ") + PadRight(h.SkiAreaName, 25) + PadRight(list, 20) +
                       PadRight(code, 17) + DisciplineLetter(h, h.RaceType) + sex + Num(footerCode) + PageNumberText(page));
        report.AddLine(Dashes(ReportLineWidth));
        report.AddLine(DataProcessingLine(h));
        // Text reports print the extra line for every country, while the graphic footer limits it
        // to Canadian races. It makes the footer one line longer. A line of blanks counts as
        // empty.
        if (!TrimBlanks(h.ExtraLineForReport).isEmpty())
            report.AddLine(h.ExtraLineForReport);
        report.AddPageMarker();
    });
}

// Any run other than 2 gets the layout of the first start list.
void WriteCondensedHeader(const ReportContext &context, int run, TReportWriter &report)
{
    GuardedVoid(Module, 1507, [&] {
        const HeaderDataType &h = Head(context);
        AddGoverningBodyLine(context, report);
        report.AddLine(CenterText(h.RaceName + QStringLiteral(" - ") + GenderWordUpper(Race.CurrentSex), ReportLineWidth));
        const QString starts = h.NumRuns == 1
                                   ? Language(context, QStringLiteral("START TIME ") + RunStartText(context, 1))
                                   : Language(context, QStringLiteral("START TIMES ") + RunStartText(context, 1) + QStringLiteral(" / ") + RunStartText(context, 2));
        // Both titles are 24 characters long, the shorter one through its trailing blanks, so 24 +
        // 32 + 24 fills the 80 columns and the start times stay centred in the same place.
        report.AddLine((run == 2 ? QStringLiteral("CONDENSED 2ND RUN START ") : QStringLiteral("CONDENSED START LIST    ")) +
                       CenterText(starts, 32) + PadLeft(RaceDateText(context, 5), 24));
        report.AddLine(Dashes(ReportLineWidth));
        // The list runs in two halves side by side. For the second run each half also has a column
        // for the first run's time.
        report.AddLine(run == 2 ? QStringLiteral("St# Bib                            Run1 St# Bib                             Run1")
                                : QStringLiteral("St# Bib                                 St# Bib "));
    });
}

// Ends a condensed page with the page marker, like the full footer, but needs no race data and
// carries no page number.
void WriteCondensedFooter(TReportWriter &report)
{
    GuardedVoid(Module, 1508, [&] {
        report.AddLine(Dashes(ReportLineWidth));
        report.AddLine(PadRight(QStringLiteral("Quorvel SOFTWARE"), 40) + PadLeft(ServiceSettings().ZentrovaSite, 40));
        report.AddPageMarker();
    });
}

void GraphicsSetForerunnersAndCourseConditions(const ReportContext &context)
{
    GuardedVoid(Module, 1510, [&] {
        const HeaderDataType &h = Head(context);
        const OfficialsDataType &o = Officials(context);
        SetField("FR", L(context, "Forerunners"));
        SetField("CC1", L(context, "Conditions on course"));
        SetField("CC3", L(context, "Snow:"));
        SetField("CC5", L(context, "Temperature - Start:"));
        SetField("CC7", L(context, "Temperature - Finish:"));
        // The order matters, because the fields are addressed by number: the first three belong to
        // run 1 and the last three to run 2, except with a single run, which uses all six.
        const char *fields[] = {"FR1A", "FR1B", "FR1C", "FR2A", "FR2B", "FR2C"};
        if (h.NumRuns == 1) {
            // With one run the two run labels are hidden and the six places show forerunners A to
            // F of that run. Otherwise each run shows its first three, and the letters start again
            // at A: run 2 with i = 1 gives index 3, which is FR2A.
            SetField("FRR1", QString(), false);
            SetField("FRR2", QString(), false);
            for (int i = 1; i <= 6; ++i)
                SetForerunnerField(QString::fromLatin1(fields[i - 1]), QString(QChar(u'A' + i - 1)), RunData(context, 1).Forunner[i]);
        } else {
            SetField("FRR1", L(context, "Run 1:"));
            SetField("FRR2", L(context, "Run 2:"));
            for (int run = 1; run <= 2; ++run)
                for (int i = 1; i <= 3; ++i)
                    SetForerunnerField(QString::fromLatin1(fields[(run - 1) * 3 + i - 1]), QString(QChar(u'A' + i - 1)),
                                       RunData(context, run).Forunner[i]);
        }
        SetField("CC2", h.Weather);
        SetField("CC4", h.Snow);
        SetField("CC6", TemperatureText(h.StartTemp));
        SetField("CC8", TemperatureText(h.FinishTemp));
        SetField("TD1", L(context, "Technical Delegate:"));
        QString td;
        // The underscores form the line to sign on. It is shorter on FIS races, 37 instead of 43,
        // because the delegate's number stands before it. Without a name there is no signature
        // line, only the label.
        if (!o.TD.Name.isEmpty()) {
            if (NationalLevel(h))
                td = o.TD.Name + QStringLiteral("  ") + RepeatChar(QLatin1Char('_'), 43);
            else
                td = o.TD.Name + QStringLiteral(" #") + o.TDFISNumber + QLatin1Char(' ') + RepeatChar(QLatin1Char('_'), 37);
        }
        SetField("TD2", td);
    });
}

// The two run arguments do different jobs: runNumber decides who the winner is, resultWanted
// decides which times are compared. The gap can therefore be negative when the winner was slower
// in the compared result.
QString DifferenceFromWinnerString(const ReportContext &context, int whoIAm, int runNumber, int resultWanted)
{
    return Guarded(Module, 1509, QString(), [&]() -> QString {
        // Index 0 means no competitor; the check has to come before the array is read.
        if (whoIAm == 0)
            return QString();
        const CompetitorType &me = Half(context).Comp[whoIAm];
        // The winner is searched within the competitor's own para category, so the gap is not
        // measured against another category. A result of 0 means that nobody was found.
        const int winner = FindFastestCompetitor(0, runNumber, CompetitorParaCategory(me));
        if (winner == 0 || winner == whoIAm)
            return QString();
        const qint32 t = RunTimeMs(me, resultWanted), w = RunTimeMs(Half(context).Comp[winner], resultWanted);
        // A time of 0 means no time, and without both times there is no gap to show. Equal times
        // also give an empty text instead of a zero.
        if (t == 0 || w == 0 || t == w)
            return QString();
        // With 62500 ms against 61000 ms the gap is 1500 ms, formatted at the precision of the
        // report. The subtraction is done in 64 bits.
        return TrimBlanks(FormatTimeMs(qint64(t) - w, 8, context.TimePrecision));
    });
}

} // namespace pistora
