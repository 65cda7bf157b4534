/*
 * Writes the results of one half as text, class by class: ranked finishers first, then racers
 * without a final result in status groups. ResultsByClass asks its questions, sorts when told to,
 * fills a ClassReport and runs write(), which walks the positions from start to fini. A class is a
 * run of neighbouring positions with the same class text, so rows must already be in class order,
 * finishers first, when no sort is asked for. Lines go through a TReportPaginator, whose
 * page-start hook repeats the class heading and the group title in progress.
 */
#include "reports/rules/ResultsByClass.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/results/Lookup.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <QList>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// A page takes lines while the counter is at most 54 (a line is checked when the counter is
// above 53).
constexpr int ClassPageLimit = 54;

// One group of racers without a final result: those whose status in run Run is Status. The same
// status in run 1 and in run 2 makes two groups.
struct GroupType {
    int Run = 1;
    qint32 Status = StatusDNS;
};

// The group titles; empty where a race has no title for the status.
struct GroupTitleType {
    int NumRuns;
    int Run;
    qint32 Status;
    const char *Title;
};

const GroupTitleType GroupTitles[] = {
    {1, 1, StatusDNS, "  DID NOT START"},
    {1, 1, StatusDNF, "  DID NOT FINISH"},
    {1, 1, StatusDSQ, "  DISQUALIFIED"},
    {1, 1, StatusNPS, "  NOT PERMITTED TO START"},
    {1, 1, StatusDNS2, "  DID NOT START 2nd RUN"},
    {1, 1, StatusDNF2, "  DID NOT FINISH 2nd RUN"},
    {1, 1, StatusDSQ2, "  DISQUALIFIED 2nd RUN"},
    {1, 1, StatusNPS2, "  NOT PERMITTED TO START 2nd RUN"},
    {2, 1, StatusDNS, "DID NOT START 1st RUN"},
    {2, 1, StatusDNF, "DID NOT FINISH 1st RUN"},
    {2, 1, StatusDSQ, "DISQUALIFIED 1st RUN"},
    {2, 1, StatusNPS, "NOT PERMITTED TO START 1st RUN"},
    // A second-run status held in run 1 of a two-run race is a run-2 outcome.
    {2, 1, StatusDNS2, "DID NOT START 2nd RUN"},
    {2, 1, StatusDNF2, "DID NOT FINISH 2nd RUN"},
    {2, 1, StatusDSQ2, "DISQUALIFIED 2nd RUN"},
    {2, 1, StatusNPS2, "NOT PERMITTED TO START 2nd RUN"},
    {2, 2, StatusDNS, "DID NOT START 2nd RUN"},
    {2, 2, StatusDNF, "DID NOT FINISH 2nd RUN"},
    {2, 2, StatusDSQ, "DISQUALIFIED 2nd RUN"},
    {2, 2, StatusDNQ, "DID NOT QUALIFY FOR THE SECOND RUN"},
    {2, 2, StatusNPS, "NOT PERMITTED TO START 2nd RUN"},
};

// More than two runs would use the two-run titles. A combination that isn't in the table, such as
// StatusDNQ in a one-run race, gives an empty string; its group is still listed, under a blank
// line instead of a title.
QString GroupTitle(int numRuns, int run, qint32 status)
{
    for (const GroupTitleType &t : GroupTitles)
        if (t.NumRuns == std::min(numRuns, 2) && t.Run == run && t.Status == status)
            return QString::fromLatin1(t.Title);
    return QString();
}

// The settings and the running state of one report. ResultsByClass fills the members down to
// masters before it calls write(); those from currentClass on change while the classes are walked.
// start and fini are positions counted from 1, both included, and the default fini of 0 makes the
// range empty.
struct ClassReport {
    ReportContext context;
    TReportWriter *out = nullptr;
    int start = 1;
    int fini = 0;
    bool withRanks = false;
    bool fis = false;
    bool national = false;
    bool clubYear = false;
    int numRuns = 1;
    bool scored = false;
    bool masters = false;

    // The class being written. The row tests compare against it and heading() prints it, so it
    // must be set before a page break that opens the next class.
    QString currentClass;
    // The place inside the class, from 1. lastRank and lastTime hold the finisher just written, so
    // that equal times can share a rank.
    int classPosition = 0;
    int lastRank = 0;
    qint32 lastTime = 0;
    // Filled just while the rows of a group are written. A page opened in that time repeats the
    // title; at other times it must be empty, or the page would carry a title that doesn't belong
    // to it.
    QString groupTitle;
    // Points at the paginator that is local to write(), so heading(), line() and the group methods
    // can be used just while write() runs.
    TReportPaginator *pages = nullptr;

    const SexType &half() const { return ReportHalf(context); }
    const CompetitorType &at(int position) const { return half().Comp[position]; }
    int pageWidth() const { return withRanks ? 90 : 80; }
    // The five columns that a run rank takes. The headings insert it after a run's time when ranks
    // are shown, to stay above the columns that rankText fills.
    QString r() const { return withRanks ? Blanks(5) : QString(); }
    QString lang(const QString &text) const { return Language(context, text); }

    // Whether the position is one the report lists.
    bool inRange(int position) const
    {
        return position <= fini && position <= half().NumberComps;
    }
    bool inClass(int position) const { return inRange(position) && ClassWithSex(at(position)) == currentClass; }

    QString yy(const CompetitorType &c) const { return YearText(c.YearOfBirth); }
    QString club(const CompetitorType &c) const { return clubYear ? c.ClubQuota : c.Team; }
    // The code is 1 or 2 for a run and 3 for the total of a two-run race. The width matters for
    // the non-FIS format alone; FIS lines add their own blanks around the time.
    QString runTime(const CompetitorType &c, int code, int width) const
    {
        const qint32 ms = RunTimeMs(c, code);
        if (fis)
            return FormatTimeApostrophe(ms);
        return FormatTimeMs(ms, width, context.TimePrecision);
    }
    // A missing rank gives blanks of the full width, so the columns after it stay in place. Rank 4
    // in width 6 gives " (4)" and two blanks.
    QString rankText(const CompetitorType &c, int position, int run, int width) const
    {
        const int rank = RunRank(half(), c, position, run);
        if (rank == 0)
            return Blanks(width);
        return PadRight(QStringLiteral(" (") + QString::number(rank) + QLatin1Char(')'), width);
    }
    // Without ranks the column is left out completely, not filled with blanks, which matches r()
    // in the headings.
    QString optionalRank(const CompetitorType &c, int position, int run, int width) const
    {
        return withRanks ? rankText(c, position, run, width) : QString();
    }
    qint32 points(const CompetitorType &c) const { return RacePoints(half(), c, start, fini); }

    // Chooses among four layouts by national or not and one run or two, with the same tests as
    // finisherLine and nonFinisherLine; a column moved in one has to be moved in the others. It is
    // called for the first class, for a class that follows on the same page, and by the page-start
    // hook.
    void heading()
    {
        TReportWriter &report = *out;
        const int w = pageWidth();
        report.AddLine(CenterText(lang(QStringLiteral("CLASS :  ")) + currentClass, w));
        report.AddLine(CenterText(QStringLiteral("------------"), w));
        report.AddBlankLines(1);
        const HeaderDataType &h = half().NonComp.Header;
        if (national && numRuns == 1) {
            QString first = lang(QStringLiteral("   PL  Bib  ")) + PadRight(h.LGB, 4) + lang(QStringLiteral("     COMPETITOR")) +
                            RepeatChar(QLatin1Char('-'), 29);
            if (scored)
                first += lang(QStringLiteral("                   RACE"));
            QString second = lang(QStringLiteral("        Nr  Nr       SURNAME+NAME")) + Blanks(16) +
                             (clubYear ? lang(QStringLiteral("CLS CLUB/YR      TIME"))
                                       : lang(QStringLiteral("CLS  NAT/YR      TIME")));
            if (scored)
                second += lang(QStringLiteral("        POINTS"));
            report.AddLine(first);
            report.AddLine(second);
        } else if (national) {
            QString first = lang(QStringLiteral(" PL Bib  ")) + PadRight(h.LGB, 4) + lang(QStringLiteral("    COMPETITOR")) +
                            RepeatChar(QLatin1Char('-'), 24) + lang(QStringLiteral("    TIME")) + r() +
                            lang(QStringLiteral("   TIME")) + r() + lang(QStringLiteral("    TOTAL"));
            if (scored)
                first += lang(QStringLiteral("    RACE"));
            QString second =
                (clubYear ? lang(QStringLiteral("     Nr  Nr      SURNAME+NAME               CLUB/YR  1stRUN"))
                          : lang(QStringLiteral("     Nr  Nr      SURNAME+NAME                NAT/YR  1stRUN"))) +
                r() + lang(QStringLiteral("  2ndRUN")) + r() + lang(QStringLiteral("    TIME"));
            if (scored)
                second += lang(QStringLiteral("  POINTS"));
            report.AddLine(first);
            report.AddLine(second);
        } else if (numRuns == 1) {
            report.AddLine(lang(QStringLiteral("   PL   Bib     CODE    COMPETITOR")) + RepeatChar(QLatin1Char('-'), 18) +
                           lang(QStringLiteral(" NAT       FINAL            RACE")));
            report.AddLine(lang(QStringLiteral("         Nr             SURNAME+NAME")) + Blanks(28) +
                           lang(QStringLiteral("TIME          POINTS")));
        } else {
            report.AddLine(lang(QStringLiteral(" PL Bib   CODE COMPETITOR")) + RepeatChar(QLatin1Char('-'), 18) +
                           lang(QStringLiteral(" NAT     TIME")) + r() + lang(QStringLiteral("    TIME")) + r() +
                           lang(QStringLiteral("   TOTAL    RACE")));
            report.AddLine(lang(QStringLiteral("     Nr        SURNAME+NAME")) + Blanks(23) + lang(QStringLiteral("1stRUN")) +
                           r() + lang(QStringLiteral("  2ndRUN")) + r() + lang(QStringLiteral("    TIME  POINTS")));
        }
        report.AddBlankLines(1);
        // The block counts as 5 toward the limit, and a repeated group title with its blank line
        // as 2 more. The page-break thresholds in write() and writeGroups() build on these
        // numbers.
        pages->Count(5);
        if (!groupTitle.isEmpty()) {
            report.AddLine(groupTitle);
            report.AddBlankLines(1);
            pages->Count(2);
        }
    }

    // The rank is worked out by the caller, as it depends on the finisher before. In a one-run
    // race the result is the time with code 1; in a two-run race both runs and the total, code 3,
    // are shown.
    QString finisherLine(int position, int rank) const
    {
        const CompetitorType &c = at(position);
        QString line;
        if (national && numRuns == 1) {
            line = IntToTextWidth(rank, 5) + PadLeft(c.Bib, 5) + QLatin1Char(' ') + PadLeft(c.USSANumber, 8) + Blanks(2) +
                   PadRight(c.Name, 28) + PadRight(ClassWithSex(c), 3) + PadLeft(club(c), 5) + yy(c) + runTime(c, 1, 10) +
                   optionalRank(c, position, 1, 6);
            // NoRacePoints marks a racer without points and must not be printed as a number.
            // National lines also need a FIS or a scored race, the same condition under which
            // non-FIS headings show the points column.
            const qint32 p = points(c);
            if (p != NoRacePoints && (fis || scored))
                line += ScaledToText(p, 8, 2);
        } else if (national) {
            line = IntToTextWidth(rank, 3) + PadLeft(c.Bib, 4) + QLatin1Char(' ') + PadLeft(c.USSANumber, 8) +
                   QLatin1Char(' ') + ClassResultsNameAndClub(c.Name, club(c)) + yy(c) + runTime(c, 1, 8) +
                   optionalRank(c, position, 1, 5) + runTime(c, 2, 8) + optionalRank(c, position, 2, 5) + runTime(c, 3, 8);
            const qint32 p = points(c);
            if (p != NoRacePoints && (fis || scored))
                line += ScaledToText(p, 8, 2);
        } else if (numRuns == 1) {
            line = IntToTextWidth(rank, 5) + QLatin1Char(' ') + PadLeft(c.Bib, 5) + PadLeft(c.FISNumber, 9) + Blanks(4) +
                   PadRight(c.Name, 28) + QLatin1Char(' ') + PadRight(c.Team, 3) + Blanks(5) + runTime(c, 1, 0);
            const qint32 p = points(c);
            if (p != NoRacePoints)
                line += ScaledToText(p, 10, 2);
        } else {
            line = IntToTextWidth(rank, 3) + PadLeft(c.Bib, 4) + PadLeft(c.FISNumber, 8) + QLatin1Char(' ') +
                   PadRight(c.Name, 27) + QLatin1Char(' ') + PadRight(c.Team, 3) + Blanks(2) + runTime(c, 1, 0) +
                   optionalRank(c, position, 1, 5) + QLatin1Char(' ') + runTime(c, 2, 0) +
                   optionalRank(c, position, 2, 5) + Blanks(2) + runTime(c, 3, 0);
            const qint32 p = points(c);
            // In this layout a masters race that isn't FIS level leaves the points out.
            if (p != NoRacePoints && !(masters && !fis))
                line += ScaledToText(p, 7, 2);
        }
        return line;
    }

    // Run `run` of a competitor without a final result on a two-run line: the time (with its
    // rank), the gate or rule of a disqualification, or blanks.
    QString twoRunColumn(const CompetitorType &c, int position, int run) const
    {
        const qint32 status = GetRunStatus(c, run);
        const QString timeLead = fis ? (run == 1 ? Blanks(2) : QStringLiteral(" ")) : QString();
        if (status == StatusTime) {
            // Outside FIS races the first run's rank is one column wider, as the second run's time
            // follows it directly. FIS lines show the second run's rank even when ranks weren't
            // asked for.
            const int rankWidth = !fis && run == 1 ? 6 : 5;
            return timeLead + runTime(c, run, fis ? 0 : 8) +
                   (withRanks || (fis && run == 2) ? rankText(c, position, run, rankWidth) : QString());
        }
        // For a disqualified run, Time holds the gate or rule in place of a time, so it is
        // formatted as such.
        if (status == StatusDSQ)
            return (fis && run == 1 ? Blanks(2) : QStringLiteral(" ")) + GateOrRuleShort(c.Time[run]) +
                   (run == 1 ? r() : QString());
        // Run 1 is filled with blanks so that run 2 stays in its column; outside FIS races the 8
        // equals the width of a time. Nothing follows run 2, so it needs no filling.
        if (run == 1)
            return Blanks(fis ? 9 : 8) + r();
        return QString();
    }

    // The place column is left blank and the rest follows the finisher's layout. In the one-run
    // FIS line the bib is padded to 11, which is the finisher's rank of 5, a blank and a bib of 5.
    // The gate text is used by the one-run layouts; two-run lines get theirs from twoRunColumn.
    QString nonFinisherLine(int position, bool disqualifiedGroup, int run) const
    {
        const CompetitorType &c = at(position);
        const QString gate = disqualifiedGroup ? Blanks(3) + GateOrRuleText(c.Time[run]) : QString();
        if (national && numRuns == 1)
            return Blanks(5) + PadLeft(c.Bib, 5) + QLatin1Char(' ') + PadLeft(c.USSANumber, 8) + Blanks(2) +
                   PadRight(c.Name, 28) + PadRight(ClassWithSex(c), 3) + PadLeft(club(c), 5) + yy(c) + gate;
        if (national)
            return Blanks(3) + PadLeft(c.Bib, 4) + QLatin1Char(' ') + PadLeft(c.USSANumber, 8) + QLatin1Char(' ') +
                   ClassResultsNameAndClub(c.Name, club(c)) + yy(c) + twoRunColumn(c, position, 1) +
                   twoRunColumn(c, position, 2);
        if (numRuns == 1)
            return PadLeft(c.Bib, 11) + QLatin1Char(' ') + PadLeft(c.FISNumber, 8) + Blanks(4) + PadRight(c.Name, 28) +
                   QLatin1Char(' ') + PadRight(c.Team, 3) + gate;
        return Blanks(3) + PadLeft(c.Bib, 4) + QLatin1Char(' ') + PadLeft(c.FISNumber, 8) + QLatin1Char(' ') +
               PadRight(c.Name, 26) + QLatin1Char(' ') + PadRight(c.Team, 3) + twoRunColumn(c, position, 1) +
               twoRunColumn(c, position, 2);
    }

    // The order of this list is both the printing order and the priority, because writeGroups
    // gives a row to the first group that fits. A racer with a listed status in both runs is
    // therefore shown under run 1, unless the leading StatusDNQ group takes the row.
    QList<GroupType> groups() const
    {
        QList<GroupType> list;
        // StatusDNQ of run 2 is put in front here and comes up again in the loop below. The second
        // time finds no rows, because the first has already taken them.
        if (numRuns == 2 && fis && half().NonComp.Header.NumQual2ndRun != 0)
            list.append({2, StatusDNQ});
        for (int run = 1; run <= numRuns; ++run) {
            for (qint32 s : {StatusNPS, StatusDNQ, StatusDNS, StatusDNF, StatusDSQ})
                list.append({run, s});
            // A second-run status can be stored in run 1. These groups are added when a racer in
            // the whole listed range has one; a class without such racers skips them as empty.
            if (run == 1)
                for (qint32 held : {StatusNPS2, StatusDNS2, StatusDNF2, StatusDSQ2})
                    if (AnyWithStatus(half().Comp, start, fini, held, 1))
                        list.append({1, held});
        }
        return list;
    }

    bool fitsGroup(int position, const GroupType &g) const
    {
        return inClass(position) && GetRunStatus(at(position), g.Run) == g.Status;
    }

    // The row is counted before it is written, because NextRow may first close the page and open
    // the next one with its headings.
    void line(const QString &text)
    {
        pages->NextRow();
        out->AddLine(text);
    }

    // Padding comes first, because BreakPage itself writes no filler and the page would end short
    // of the limit.
    void fillAndBreak()
    {
        pages->PadToLimit();
        pages->BreakPage();
    }

    // The groups of the class from `position` on; returns the position after the class. Each
    // row goes to the first group it fits, wherever the list's order put it, and a row that fits
    // none is listed after the groups: nobody is left out, whatever the order.
    int writeGroups(int position)
    {
        TReportWriter &report = *out;
        QList<int> rest;
        // Takes the remaining positions of the class off the walk first, so the position returned
        // is the start of the next class however the groups share out the rows.
        while (inClass(position))
            rest.append(position++);
        for (const GroupType &g : groups()) {
            // The matching rows are collected before they are removed from rest, since removing
            // them inside the loop over rest would upset that loop.
            QList<int> rows;
            for (int p : rest)
                if (fitsGroup(p, g))
                    rows.append(p);
            if (rows.isEmpty())
                continue;
            for (int p : rows)
                rest.removeOne(p);
            // A title with a blank line before and after it takes 3 lines. From a counter of 48
            // that gives 51, which leaves room for three rows up to 54; from 49 on the group moves
            // to a new page.
            if (pages->Counter() > 48)
                fillAndBreak();
            else {
                report.AddBlankLines(1);
                pages->Count(1);
            }
            // Set after the possible page break above. Set earlier, the title would be printed by
            // the new page's heading and then a second time here.
            groupTitle = lang(GroupTitle(numRuns, g.Run, g.Status));
            report.AddLine(groupTitle);
            pages->Count(1);
            report.AddBlankLines(1);
            pages->Count(1);
            for (int p : rows) {
                line(nonFinisherLine(p, g.Status == StatusDSQ, g.Run));
                ++classPosition;
            }
            groupTitle.clear();
        }
        if (!rest.isEmpty()) {
            report.AddBlankLines(1);
            pages->Count(1);
            for (int p : rest) {
                // These rows fit no group, so they have no title and no gate text of their own;
                // two-run lines still show what each run holds.
                line(nonFinisherLine(p, false, numRuns));
                ++classPosition;
            }
        }
        return position;
    }

    void write(bool classPerPage, const QString &description)
    {
        TReportWriter &report = *out;
        const HeaderDataType &h = half().NonComp.Header;
        WriteReportTitle(context, report);
        report.AddBlankLines(1);
        // The first test that holds names the event, and the general discipline title is used when
        // none does.
        QString hold = SportHeading(h);
        if ((h.Snowboard || h.Freestyle) && IsHalfpipe(h))
            hold += QStringLiteral(" HALFPIPE");
        else if ((h.Snowboard || h.Freestyle) && IsSlopestyle(h))
            hold += QStringLiteral(" SLOPESTYLE");
        else if ((h.Snowboard || h.Freestyle) && IsBigAir(h))
            hold += QStringLiteral(" BIG AIR");
        else if (IsFreeskiSX(h))
            hold += QStringLiteral(" SKI CROSS");
        else if (IsSnowboardBX(h))
            hold += QStringLiteral(" SNOWBOARDCROSS");
        else
            hold += DisciplineTitle(h.RaceType);
        report.DescriptionHold = hold;
        report.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(hold) + QStringLiteral("  ") +
                                                                  GenderWordUpper(Race.CurrentSex))),
                                  ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(CenterText(lang(description), ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(RepeatChar(QLatin1Char('-'), withRanks ? 85 : 80));
        report.AddBlankLines(1);

        TReportPaginator paginator(report, {.Limit = ClassPageLimit, .FooterCode = 0});
        pages = &paginator;
        paginator.EndPage = [this](TReportPaginator &p) { WritePageFooter(context, 0, p.Page(), p.Writer()); };
        paginator.StartPage = [this](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            p.Writer().AddBlankLines(1);
            // The counter starts a following page at 0. These 9 and the 5 of heading() make 14, so
            // the first row counts 15. Inside a group it is 11 + 5 + 2 = 18, as heading() then
            // repeats the group title.
            p.Count(groupTitle.isEmpty() ? 9 : 11);
            heading();
        };
        paginator.Begin(15);

        int position = start;
        // With nobody to list, the page gets no class heading: Finish pads it from 15 to 54 with
        // 39 blank lines and writes the footer.
        if (!inRange(position)) {
            paginator.Finish();
            return;
        }
        currentClass = ClassWithSex(at(position));
        classPosition = 1;
        heading();
        // Gives 1 for a one-run race and 3, the total, for a two-run race. A racer is a finisher
        // when the status under this code is StatusTime.
        const int finalCode = 2 * numRuns - 1;
        while (inRange(position)) {
            const int classStart = position;
            GuardedVoid(Module, 3401, [&] {
                lastRank = 0;
                lastTime = 0;
                while (inClass(position) && GetRunStatus(at(position), finalCode) == StatusTime) {
                    const qint32 ms = RunTimeMs(at(position), numRuns == 1 ? 1 : 3);
                    // Equal times share a rank and the next different time takes its own place:
                    // 60.00, 60.00 and 61.00 give ranks 1, 1 and 3. The test for place 1 keeps a
                    // first time of 0 from matching the starting value of lastTime.
                    const int rank = classPosition == 1 || ms != lastTime ? classPosition : lastRank;
                    lastRank = rank;
                    lastTime = ms;
                    line(finisherLine(position, rank));
                    ++position;
                    ++classPosition;
                }
                position = writeGroups(position);
            });
            // A failure inside a class moves on past the row it stopped at.
            if (position == classStart)
                ++position;
            if (!inRange(position))
                break;
            // The new class is set before the break below, because the page-start hook prints its
            // heading. That is also why heading() is called in the other branch alone.
            currentClass = ClassWithSex(at(position));
            classPosition = 1;
            // From 46, two blank lines and a heading of 5 lead to 53, so one row still fits under
            // the heading at 54. From 47 on it would stand alone at the foot of the page.
            if (paginator.Counter() > 46 || classPerPage) {
                fillAndBreak();
            } else {
                report.AddBlankLines(2);
                paginator.Count(2);
                heading();
            }
        }
        paginator.Finish();
    }
};

} // namespace

// A one-run race gets the plain title whatever run is given. Otherwise a run other than 2 counts
// as the first.
QString ClassResultsOneRunTitle(int numRuns, int run)
{
    if (numRuns == 1)
        return QStringLiteral("RESULTS BY CLASS");
    return run == 2 ? QStringLiteral("RESULTS BY CLASS 2ND RUN") : QStringLiteral("RESULTS BY CLASS 1ST RUN");
}

// A long name borrows columns from the club, so the total stays at 31: 26 + 5, 27 + 4 or 28 + 3.
// The club must fit the smaller width for the columns after it to line up.
QString ClassResultsNameAndClub(const QString &name, const QString &club)
{
    if (name.size() == 28)
        return name + PadLeft(club, 3);
    if (name.size() == 27)
        return name + PadLeft(club, 4);
    return PadRight(name, 26) + PadLeft(club, 5);
}

bool ResultsByClass(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst,
                    bool WithRanks, const QString &Description)
{
    return ResultsByClass(CurrentHalf(), context, writer, Start, Fini, SortFirst, WithRanks, Description);
}

// Sorts the given half in place when SortFirst is set, so the caller sees the new order
// afterwards. Returns false when the options window is cancelled or something fails before the
// writing starts. The writer is cleared before the questions, so the previous report is gone even
// after a cancel.
bool ResultsByClass(SexType &half, const ReportContext &reportContext, TReportWriter &writer, int Start, int Fini,
                    bool SortFirst, bool WithRanks, const QString &Description)
{
    return Guarded(Module, 3402, false, [&] {
        // Works on a copy, so the caller's context keeps the half it had.
        ReportContext context = reportContext;
        context.Half = &half;
        writer.Clear();
        const bool classPerPage =
            ThePrompts().confirmYesNo(Language(context, QStringLiteral("Start each class on a new page")));
        if (SortFirst) {
            // The order by result is made first and the classes are gathered after it, since
            // write() needs the rows of a class side by side.
            SortFinalResults(half, Start, Fini);
            SortHalfByClass(half, Start, Fini, true);
        }
        const HeaderDataType &header = half.NonComp.Header;
        const bool fis = IsFISLevel(header.RaceLevel);
        if (!fis) {
            ReportChoicesType choices;
            choices.WantClub = true;
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return false;
        }
        ClassReport report;
        report.context = context;
        report.out = &writer;
        report.start = std::max(Start, 1);
        report.fini = std::min(Fini, int(half.NumberComps));
        report.withRanks = WithRanks;
        report.fis = fis;
        report.national = header.RaceLevel == QLatin1Char('U');
        // Read after the options window has run, so that a choice stored there counts for this
        // report.
        report.clubYear = ReportOptions.ClubYearOnResults;
        // A value other than 2 is treated as one run, so the layouts and the final time code have
        // just two cases to handle.
        report.numRuns = header.NumRuns == 2 ? 2 : 1;
        report.scored = header.ScoredRace;
        report.masters = header.Masters;
        // A failure inside leaves the lines written so far; the report is still shown.
        GuardedVoid(Module, 3403, [&] { report.write(classPerPage, Description); });
        return true;
    });
}

// Makes a full copy that looks like a one-run race, so ResultsByClass can list a single run while
// the given half keeps its times and header. For run 2 the second time is moved into slot 1, where
// the one-run layout reads it.
std::unique_ptr<SexType> OneRunClassResultsHalf(const SexType &half, int run)
{
    auto copy = std::make_unique<SexType>(half);
    if (run == 2)
        for (int p = 1; p <= copy->NumberComps; ++p)
            copy->Comp[p].Time[1] = copy->Comp[p].Time[2];
    HeaderDataType &header = copy->NonComp.Header;
    // One run of a two-run race has no race points of its own, so scoring is switched off. This
    // must be tested before NumRuns is set to 1 below, or run 1 of a two-run race would still
    // count as scored.
    if (run == 2 || header.NumRuns == 2)
        header.ScoredRace = false;
    header.NumRuns = 1;
    return copy;
}

} // namespace pistora
