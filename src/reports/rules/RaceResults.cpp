/*
 * Writes the results list of a race, in text or as graphic table rows, with the penalty value and
 * penalty report that go with it. RaceResults settles the options, converts training results,
 * computes the penalty and then lets a ResultsList write itself once, or twice when a FIS race
 * also gets a national list. A ResultsList reads the header anew on each write, so the race level
 * in force at that moment decides its layout. Finishers come first in each block, then those
 * without a time by run and status. Questions and warnings stay outside the time in which the race
 * is converted.
 */
#include "reports/rules/RaceResults.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/model/ParaClasses.h"
#include "core/order/Sort.h"
#include "core/results/Judged.h"
#include "core/results/Lookup.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ResultsCommon.h"

#include <QStringList>

#include <algorithm>

#include <memory>

namespace pistora {

namespace {

// Each guard passes this name with a number of its own, 2901 to 2907, which tells the guarded
// steps apart.
constexpr const char *Module = "Print";

// The technical delegate's block starts a new page from this line on.
constexpr int DelegateBlockLimit = 40;

// What one results list needs to know while it is written.
struct ResultsList {
    // List positions, both ends included. The defaults 1 and 0 make an empty range until the
    // caller sets them.
    int st = 1;
    int fini = 0;
    bool sortFirst = false;
    bool training = false;
    // The penalty for the dashed line under the title. NoPenalty gives plain dashes instead, which
    // is how the FIS list is written.
    qint32 penalty = NoPenalty;
    ReportOptionsType options;
    // Null except in training. The list doesn't own the scope, so the caller has to keep it alive
    // until the last write is done.
    const TrainingConversionScope *conversions = nullptr;
    // The report's context and the writer the text lines go to.
    ReportContext context;
    // Not owned, and has to be set before write() is called, which uses it without a check.
    TReportWriter *out = nullptr;

    // Set from the header when the list starts (the level in force at the call).
    bool fis = false;
    bool scored = false;
    bool snowboard = false;
    bool cross = false;
    bool judged = false;
    int numRuns = 1;
    QString listBody;
    // The rank last passed to rankText, used to print a tied rank once. -1 stands for no row yet
    // and is set again at each block, so that a block starting with the rank the last one ended on
    // still prints it.
    int previousRank = -1;

    // Decides the points caption of the text headings. It has to be false wherever pointsText
    // leaves the column empty for want of a score, as in training or on an unscored national race.
    bool pointsShown() const { return !training && (fis || scored); }
    // The result that ranks the list: the combined time with two runs, else run 1. Ranks, the
    // finisher test and the final time all go by this code, so a two-run competitor counts as a
    // finisher by the combined status.
    int rankCode() const { return numRuns == 2 ? CodeCombined : CodeRun1; }

    QString numberCaption(bool french) const
    {
        if (french)
            return options.BibNumberOnResults ? QStringLiteral(" No") : QStringLiteral("Seq");
        return NumberCaption(options);
    }
    QString natClubCaption() const
    {
        return options.ClubYearOnResults ? QStringLiteral("CLUB/YR") : QStringLiteral(" NAT/YR");
    }

    // The two heading lines are chosen by the same tests as the rows: cross first, whatever its
    // number of runs, then national or FIS, then one or two runs. A layout changed in finisherLine
    // or crossLine needs its branch here changed as well. French has captions of its own in the
    // national two-run layout; elsewhere it comes through Language.
    void headings() const
    {
        TReportWriter &report = *out;
        const bool french = ReportInFrench();
        const QString num = numberCaption(false);
        const QString list = PadRight(listBody, 4);
        const QString natClub = natClubCaption();
        const bool points = pointsShown();
        const QString competitor = Language(context, QStringLiteral("COMPETITOR"));
        QString one;
        QString two;
        if (cross) {
            one = QStringLiteral("PL  ") + num + (fis ? QStringLiteral("  FIS ") : list) + QStringLiteral("     ") +
                  competitor + RepeatChar(QLatin1Char('-'), 29) + QStringLiteral("  QUALIFY  RANK IN  RACE");
            two = QStringLiteral("     Nr  Nr       SURNAME+NAME") + Blanks(16) + QStringLiteral("CLS ") + natClub +
                  QStringLiteral("    TIME   ROUND  POINTS");
        } else if (!fis && numRuns == 1) {
            one = QStringLiteral("   ") + Language(context, QStringLiteral("PL")) + QStringLiteral("  ") + num + QStringLiteral("  ") +
                  list + QStringLiteral("     ") + competitor + RepeatChar(QLatin1Char('-'), 29) + QStringLiteral("     ") +
                  Language(context, QStringLiteral("FINAL")) + (points ? QStringLiteral("    RACE") : QString());
            // CLS begins in column 50, under the caption text of 33 characters and 16 blanks. The
            // row has the same 49 characters before the class: 5 for the rank, 5 for the number, 1
            // blank, 8 for the code, 2 blanks and 28 for the name.
            two = QStringLiteral("        Nr  Nr       SURNAME+NAME") + Blanks(16) + QStringLiteral("CLS ") + natClub +
                  QStringLiteral("      TIME") + (points ? QStringLiteral("  POINTS") : QString());
        } else if (!fis && french) {
            one = QStringLiteral(" PL ") + numberCaption(true) + QStringLiteral("   No     ") + competitor +
                  RepeatChar(QLatin1Char('-'), 21) + QStringLiteral("    1e      2e     TEMPS") +
                  (points ? QStringLiteral("  POINTS") : QString());
            two = QStringLiteral("    ") + (options.BibNumberOnResults ? QStringLiteral("BIB") : QStringLiteral("DÉP")) +
                  QStringLiteral("   ") + listBody + QStringLiteral("   NOM et PRÉNOM            NAT/AN  MANCHE  MANCHE   TOTAL  ") +
                  (points ? QStringLiteral("COURSE") : QString());
        } else if (!fis) {
            one = QStringLiteral(" PL ") + num + QStringLiteral("  ") + list + QStringLiteral("    ") + competitor +
                  RepeatChar(QLatin1Char('-'), 21) + QStringLiteral("   TIME    TIME    TOTAL") +
                  (points ? QStringLiteral("    RACE") : QString());
            two = QStringLiteral("     Nr  Nr      SURNAME+NAME            ") + natClub +
                  QStringLiteral("  1stRUN  2ndRUN    TIME") + (points ? QStringLiteral("  POINTS") : QString());
        } else if (numRuns == 1 && options.ClubOnFIS) {
            one = QStringLiteral("   PL   ") + num + QStringLiteral("     CODE    ") + competitor +
                  RepeatChar(QLatin1Char('-'), 18) + QStringLiteral(" NAT/CLUB        FINAL") +
                  (points ? QStringLiteral("      RACE") : QString());
            two = Blanks(8) + QStringLiteral(" Nr") + Blanks(13) + QStringLiteral("SURNAME+NAME  ") + Blanks(32) +
                  QStringLiteral("TIME") + (points ? QStringLiteral("    POINTS") : QString());
        } else if (numRuns == 1) {
            one = QStringLiteral("   PL   ") + num + QStringLiteral("     CODE    ") + competitor +
                  RepeatChar(QLatin1Char('-'), 18) + QStringLiteral(" NAT       FINAL") +
                  (points ? QStringLiteral("      RACE") : QString());
            two = QStringLiteral("         Nr             SURNAME+NAME") + Blanks(28) + QStringLiteral("TIME") +
                  (points ? QStringLiteral("    POINTS") : QString());
        } else if (options.ClubOnFIS) {
            one = QStringLiteral(" PL ") + num + QStringLiteral("   CODE  ") + competitor + RepeatChar(QLatin1Char('-'), 17) +
                  QStringLiteral(" NAT/CLUB      TIME    TIME   TOTAL") + (points ? QStringLiteral("    RACE") : QString());
            two = QStringLiteral("     Nr         SURNAME+NAME") + Blanks(28) + QStringLiteral("1stRUN  2ndRUN    TIME") +
                  (points ? QStringLiteral("  POINTS") : QString());
        } else {
            one = QStringLiteral(" PL ") + num + QStringLiteral("   CODE  ") + competitor + RepeatChar(QLatin1Char('-'), 17) +
                  QStringLiteral(" NAT     TIME    TIME   TOTAL") + (points ? QStringLiteral("    RACE") : QString());
            two = QStringLiteral("     Nr         SURNAME+NAME") + Blanks(22) + QStringLiteral("1stRUN  2ndRUN    TIME") +
                  (points ? QStringLiteral("  POINTS") : QString());
        }
        report.AddLine(one);
        report.AddLine(two);
        report.AddBlankLines(1);
    }

    // The points column of a finisher: race points (or the snowboard place points of the rank);
    // blanks where none are written.
    QString pointsText(int position, int rank, int width) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        if (training)
            return QString();
        // Asked before the level and the scoring, because snowboard points depend on the rank
        // alone and are written on unscored races too. The last column of the width is kept for
        // the mark that SnowboardPlacePoints may set: a width of 8 leaves 7 for the number. The
        // graphic form passes 0, which max keeps from becoming -1.
        if (snowboard) {
            QChar extra = QLatin1Char(' ');
            const int points = SnowboardPlacePoints(rank, extra);
            return ScaledToText(points, std::max(width - 1, 0), 2) + extra;
        }
        if (!fis && !scored)
            return QString();
        const qint32 points = RacePoints(c, st, fini);
        // A finisher without race points gets an empty text. The column is the last on its line,
        // so nothing after it shifts.
        if (points == NoRacePoints)
            return QString();
        return ScaledToText(points, width, 2);
    }

    // The number column of the two-run layouts.
    QString twoRunNumber(const CompetitorType &c) const
    {
        // Four characters either way: the bib in four, or a blank and the start number in three.
        return options.BibNumberOnResults ? PadLeft(c.Bib, 4) : QStringLiteral(" ") + PadLeft(c.StartNumber, 3);
    }

    // Prints a rank once for a tie: ranks 1, 2, 2, 4 come out as 1, 2, blank, 4. Each call
    // remembers its rank, so it has to be called once per row and in list order; a second call for
    // the same row would give blanks. Rank 0 prints as blanks.
    QString rankText(int rank, int width)
    {
        const QString text = rank == previousRank || rank == 0 ? Blanks(width) : IntToTextWidth(rank, width);
        previousRank = rank;
        return text;
    }

    // Four layouts, by FIS or national and by one or two runs. The blanked tie is a matter of the
    // rank column alone: pointsText receives the real rank, so the second of two tied competitors
    // still gets points.
    QString finisherLine(int position)
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        const int rank = RunRank(c, position, rankCode());
        const bool converted = conversions && conversions->Converted(position);
        // Marks a row that the training conversion changed. The one-run layouts put it straight
        // after the time, and it moves no points column, since conversions exist in training and
        // pointsText is empty there.
        const QString dq = converted ? QStringLiteral(" DQ") : QString();
        const QString clubNat = ClubOrNation(c, options);
        if (!fis && numRuns == 1)
            return rankText(rank, 5) + PadLeft(CompetitorNumber(c, options), 5) + QStringLiteral(" ") +
                   PadLeft(c.USSANumber, 8) + QStringLiteral("  ") + PadRight(c.Name, 28) + PadRight(ClassWithSex(c), 3) +
                   PadLeft(clubNat, 5) + YearText(c.YearOfBirth) +
                   FormatTimeMs(RunTimeMs(c, CodeRun1), 10, context.TimePrecision) + dq +
                   pointsText(position, rank, 8);
        if (!fis)
            return rankText(rank, 3) + twoRunNumber(c) + QStringLiteral(" ") + PadLeft(c.USSANumber, 8) +
                   QStringLiteral(" ") + PadRight(c.Name, 23) + PadLeft(clubNat, 5) + YearText(c.YearOfBirth) +
                   FormatTimeMs(RunTimeMs(c, CodeRun1), 8, context.TimePrecision) +
                   FormatTimeMs(RunTimeMs(c, CodeRun2), 8, context.TimePrecision) +
                   FormatTimeMs(RunTimeMs(c, CodeCombined), 8, context.TimePrecision) + pointsText(position, rank, 8);
        if (numRuns == 1)
            return rankText(rank, 5) + QStringLiteral(" ") + PadLeft(CompetitorNumber(c, options), 5) +
                   PadLeft(c.FISNumber, 9) + Blanks(4) + PadRight(c.Name, 28) + PadRight(c.Team, 3) +
                   (options.ClubOnFIS ? PadRight(c.ClubQuota, 5) : QString()) +
                   PadLeft(FormatTimeApostrophe(RunTimeMs(c, CodeRun1)), 8) + dq + pointsText(position, rank, 10);
        return rankText(rank, 3) + twoRunNumber(c) + QStringLiteral(" ") + PadLeft(c.FISNumber, 8) + QStringLiteral(" ") +
               PadRight(c.Name, 26) + QStringLiteral(" ") + PadRight(c.Team, 3) +
               (options.ClubOnFIS ? QStringLiteral("/") + PadRight(c.ClubQuota, 5) : QString()) + QStringLiteral("  ") +
               FormatTimeApostrophe(RunTimeMs(c, CodeRun1)) + QStringLiteral(" ") +
               FormatTimeApostrophe(RunTimeMs(c, CodeRun2)) + QStringLiteral("  ") +
               FormatTimeApostrophe(RunTimeMs(c, CodeCombined)) + pointsText(position, rank, 7);
    }

    // The row of a cross event, for each competitor whether they have a time or not. round is the
    // value of CrossRoundReached: below 0 for a qualifier who reached no round, 0 for the final, 1
    // for the small final, higher for the other rounds.
    QString crossLine(int position, int round)
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        const int rank = CrossFinalRank(c, position);
        QString text = rankText(rank, 3) + PadLeft(CompetitorNumber(c, options), 4) + QStringLiteral(" ") +
                       PadLeft(CompetitorListCode(c), 8) + QStringLiteral("  ") + PadRight(c.Name, 28) +
                       PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth);
        // Those in the final (0) or the small final (1) show no qualifying time.
        if (round != 0 && round != 1)
            text += QStringLiteral(" ") + RunResultText(c, CodeBestRun, context.TimePrecision) + QStringLiteral("  ");
        else
            text += Blanks(11);
        // Both finals are heats of the first round.
        const int heatRound = round <= 1 ? 1 : round;
        // The test for round >= 0 is needed because a qualifier's -1 has also become heat round 1
        // and would read a heat that was not reached. Rounds 0 and 1 both read BXRound[1], round 2
        // reads BXRound[2], and a round beyond MaxCrossRounds gives 0 instead of an index past the
        // rounds.
        const int heatRank = round >= 0 && heatRound <= MaxCrossRounds ? c.BXRound[heatRound].Rank : 0;
        text += IntToTextWidth(heatRank, 3);
        QChar extra = QLatin1Char(' ');
        // A competitor without a final rank gets no points text, not even zero.
        if (rank > 0)
            text += ScaledToText(SnowboardPlacePoints(rank, extra), 8, 2) + extra;
        return text;
    }

    QString sectionLine(int position, int run) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        QString text = SectionCompetitorText(c, options, fis);
        const TimeType &r = c.Time[run];
        // The gate or rule is added when at least one of them was entered; a disqualification with
        // neither shows the competitor's text alone. The status is that of the section's run, not
        // of the race as a whole.
        if (r.Status == StatusDSQ && (r.GateNumber != 0 || !r.DSQRule.isEmpty()))
            text += Blanks(3) + GateOrRuleText(r);
        return text;
    }

    // The run and status a non-finisher's section is of: run 2 when run 1 was finished, else
    // run 1 (which also holds the second-run statuses a one-run list shows).
    struct Section {
        int run;
        qint32 status;
    };
    // Gives each competitor one run and one status, so nobody is listed in two sections. In a
    // two-run race, run 1 finished and run 2 disqualified gives run 2 with DSQ, while a DNF in run
    // 1 gives run 1 with DNF whatever run 2 holds.
    Section sectionOf(const CompetitorType &c) const
    {
        if (numRuns == 2 && c.Time[1].Status == StatusTime)
            return {2, c.Time[2].Status};
        return {1, c.Time[1].Status};
    }

    // The rows of a block without a time that belong to the section of a run and status.
    QList<int> sectionRows(const QList<int> &block, int run, qint32 status) const
    {
        QList<int> rows;
        for (int position : block) {
            const CompetitorType &c = CurrentHalf().Comp[position];
            // Those with a time in the ranking result are already among the finishers. The rest
            // keep the order they have in the block.
            if (GetRunStatus(c, rankCode()) == StatusTime)
                continue;
            const Section s = sectionOf(c);
            if (s.run == run && s.status == status)
                rows.append(position);
        }
        return rows;
    }

    // One entry for both forms, so that sections() can hold the order of the sections once. A null
    // pages means the graphic table.
    void section(ResultsPages *pages, const QList<int> &block, int run, qint32 status)
    {
        if (!pages) {
            graphicSection(block, run, status);
            return;
        }
        GuardedVoid(Module, 2901, [&] {
            const QList<int> rows = sectionRows(block, run, status);
            const QString title = Language(context, RaceSectionTitle(numRuns, run, status, training));
            // The title is indented by 4 in a one-run list and by 2 in a two-run list. The run is
            // captured by value for the row callback, which needs it to find the disqualification.
            pages->Section(Blanks(numRuns == 1 ? 4 : 2) + title, rows,
                          [this, run](int position) { return sectionLine(position, run); });
        });
    }

    bool anyInRun1(const QList<int> &block, qint32 status) const
    {
        for (int position : block)
            if (CurrentHalf().Comp[position].Time[1].Status == status)
                return true;
        return false;
    }

    // The status sections of a block; in graphic mode (no pages) as table rows.
    void sections(ResultsPages *pages, const QList<int> &block)
    {
        // A cross list has already printed everyone as a row under the round they reached, so
        // sections would repeat them.
        if (cross)
            return;
        // Judged events go from the last run back to the first and have three statuses, without
        // NPS or DNQ.
        if (judged) {
            for (int run = numRuns; run >= 1; --run)
                for (qint32 status : {StatusDNS, StatusDNF, StatusDSQ})
                    section(pages, block, run, status);
            return;
        }
        // Nobody can miss the cut when the header sets no number of qualifiers, so the section is
        // asked for only when there is one.
        if (numRuns == 2 && CurrentHeader().NumQual2ndRun != 0)
            section(pages, block, 2, StatusDNQ);
        for (int run = 1; run <= numRuns; ++run) {
            for (qint32 status : {StatusNPS, StatusDNS, StatusDNF, StatusDSQ})
                section(pages, block, run, status);
            if (run == 1)
                for (qint32 held : {StatusNPS2, StatusDNS2, StatusDNF2, StatusDSQ2})
                    if (anyInRun1(block, held))
                        section(pages, block, 1, held);
        }
    }

    void delegateBlock(ResultsPages &pages)
    {
        GuardedVoid(Module, 2902, [&] {
            // Emptied before the possible page break, so that a new page made for this block
            // doesn't start under the title of the rows before it.
            pages.SetRunningTitle(QString());
            // Tested before the first of the block's four lines, to keep them together: at a
            // counter of 39 they stay on the page, at 40 they go to the next.
            if (pages.Counter() >= DelegateBlockLimit)
                pages.FillAndBreak();
            const OfficialsDataType &officials = CurrentHalf().NonComp.Officials;
            QString name = Blanks(48) + PadRight(officials.TD.Name, 26);
            if (!officials.TDFISNumber.isEmpty())
                name += QStringLiteral("#") + officials.TDFISNumber;
            pages.Line(QString());
            pages.Line(Blanks(48) + Language(context, QStringLiteral("TECHNICAL DELEGATE")));
            pages.Line(QString());
            pages.Line(name);
        });
    }

    // The blocks of the list: one per para category on para events (in list order), else the
    // whole range.
    QList<QList<int>> blocks() const
    {
        // The predicate accepts every row, so this is the whole range as a list of positions.
        const QList<int> all = RowsWhere(st, fini, [](const CompetitorType &) { return true; });
        if (!CurrentHeader().ParaEvent)
            return {all};
        QList<QList<int>> result;
        // Categories 1 to 3 in that order; a row of another category belongs to no block. Empty
        // categories are left out, and writeGraphic relies on it when it takes the first row of a
        // block for the category title.
        for (int category = 1; category <= 3; ++category) {
            QList<int> block;
            for (int position : all)
                if (CompetitorParaCategory(CurrentHalf().Comp[position]) == category)
                    block.append(position);
            if (!block.isEmpty())
                result.append(block);
        }
        return result;
    }


    // ---- The graphic form: rows of the graphic report table ----

    QString classOf(const CompetitorType &c) const
    {
        return CurrentHeader().ParaEvent ? c.ParaClass : c.CompClass;
    }

    // Sets up the table's styles and has to run before the first row. The columns defined here are
    // the cell numbers that graphicFinisher fills, so a column added in one place needs its cell
    // in the other.
    void graphicColumns() const
    {
        TGraphicReport &g = GraphicReport();
        const bool para = CurrentHeader().ParaEvent;
        // Snowboard counts here as well, since pointsText gives place points there. Where this is
        // false pointsText is empty, so the cell that graphicFinisher still sets shows nothing.
        const bool points = !training && (scored || fis || snowboard);
        const QString classCaption = Language(context, para ? QStringLiteral("SpCl") : QStringLiteral("Class"));
        int item = 0;
        int left = 40;
        // The competitor's columns are alike in both layouts but for their widths and the space
        // after each.
        const struct {
            bool bold;
            char16_t justify;
            QString caption;
        } competitorColumns[] = {
            {true, u'R', Language(context, QStringLiteral("Rank"))},
            {true, u'R', Language(context, QStringLiteral("Bib"))},
            {false, u'R', listBody + QStringLiteral(" ") + Language(context, QStringLiteral("Code"))},
            {true, u'L', Language(context, QStringLiteral("Name"))},
            {false, u'R', Language(context, QStringLiteral("YB"))},
            {false, u'L', classCaption},
            {false, u'L', Language(context, QStringLiteral("Club"))},
            {false, u'L', Language(context, QStringLiteral("NAT"))},
        };
        constexpr int oneRunWidths[] = {30, 25, 55, 170, 28, 35, 55, 30};
        constexpr int twoRunWidths[] = {22, 22, 45, 120, 22, 28, 40, 28};
        const int space = numRuns == 1 ? 4 : 2;
        for (int i = 0; i < 8; ++i)
            g.SetField(item, left, numRuns == 1 ? oneRunWidths[i] : twoRunWidths[i], space, competitorColumns[i].bold,
                       competitorColumns[i].justify, competitorColumns[i].caption);
        // Where the time columns begin, kept for the section rows. In the one-run layout the eight
        // widths add up to 428 and their spaces to 32, so from a start of 40 this is 500; the
        // two-run layout gives 40 + 327 + 16 = 383.
        const int timeLeft = left;
        if (numRuns == 1) {
            g.SetField(item, left, 50, 4, false, u'R', Language(context, QStringLiteral("Time")));
            g.SetField(item, left, 40, 4, false, u'R', Language(context, QStringLiteral("Diff.")));
            if (points)
                g.SetField(item, left, 45, 0, false, u'R', Language(context, QStringLiteral("Race Points")));
        } else {
            g.SetField(item, left, 42, 2, false, u'R', Language(context, QStringLiteral("Run 1")));
            g.SetField(item, left, 20, 2, false, u'L', Language(context, QStringLiteral("Rank")));
            g.SetField(item, left, 42, 2, false, u'R', Language(context, QStringLiteral("Run 2")));
            g.SetField(item, left, 20, 2, false, u'L', Language(context, QStringLiteral("Rank")));
            g.SetField(item, left, 45, 2, true, u'R', Language(context, QStringLiteral("Total")));
            g.SetField(item, left, 35, 2, false, u'R', Language(context, QStringLiteral("Diff.")));
            if (points)
                g.SetField(item, left, 40, 0, false, u'R', Language(context, QStringLiteral("Points")));
        }
        g.SetReportStyle(1);
        // Read after the fields are set and the style is stored, because the other styles copy
        // their positions from these columns. The items count from 1, like the cells.
        const auto &columns = GraphicReportStyles[1].Items;
        // 2: section titles; 3: section rows, the gate or rule where the time stands; 4: the
        // title of a para category; 5: the guide under a vision-impaired competitor.
        for (int style : {2, 4}) {
            SaveStyleItem(style, 1, 40, 500, true, u'L');
            // Cells that a style doesn't use are put at 600 with a width of 1, out of the way of
            // the wide one.
            for (int i = 2; i <= MaxReportCells; ++i)
                SaveStyleItem(style, i, 600, 1, false, u'L');
        }
        // Section rows keep the first eight columns where the finishers have them, so names and
        // codes line up down the whole table. The ninth then takes 200 from the time position on,
        // in place of the separate time columns.
        for (int i = 1; i <= 8; ++i)
            SaveStyleItem(3, i, columns[i].Left, columns[i].Width, columns[i].Bold, columns[i].Justify);
        SaveStyleItem(3, 9, timeLeft, 200, false, u'L');
        for (int i = 10; i <= MaxReportCells; ++i)
            SaveStyleItem(3, i, 600, 1, false, u'L');
        for (int i = 1; i <= 3; ++i)
            SaveStyleItem(5, i, 600, 1, false, u'L');
        // The guide's name starts under the competitor's name but may run past that column, as
        // nothing else stands on the row.
        SaveStyleItem(5, 4, columns[4].Left, 300, false, u'L');
        for (int i = 5; i <= MaxReportCells; ++i)
            SaveStyleItem(5, i, 600, 1, false, u'L');
    }

    // Columns 2 to 8 of a competitor's row, finisher or section row alike.
    void competitorCells(ReportLineType &row, const CompetitorType &c) const
    {
        row.Cells[2] = GraphicBib(c);
        row.Cells[3] = CompetitorListCode(c);
        row.Cells[4] = c.Name;
        row.Cells[5] = GraphicYearOfBirth(c);
        row.Cells[6] = classOf(c);
        row.Cells[7] = c.ClubQuota;
        row.Cells[8] = c.Team;
    }

    void guideRow(const CompetitorType &c) const
    {
        // Adds a row of its own, so it has to be called after the competitor's row, and it does
        // nothing outside category 1 of a para event.
        if (CurrentHeader().ParaEvent && CompetitorParaCategory(c) == 1)
            AddReportLine(5).Cells[4] = QStringLiteral("Guide: ") + c.ParaGuide;
    }

    void graphicFinisher(int position)
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        const int code = rankCode();
        const int rank = RunRank(c, position, code);
        ReportLineType &row = AddReportLine(1);
        row.Cells[1] = rankText(rank, 0).trimmed();
        competitorCells(row, c);
        const int precision = context.TimePrecision;
        // From here the cells follow graphicColumns. One run uses 9 for the time, 10 for the
        // difference and 11 for the points; two runs use 9 to 12 for each run's time and rank,
        // then 13, 14 and 15.
        int next = 9;
        if (numRuns == 2) {
            for (int run : {CodeRun1, CodeRun2}) {
                row.Cells[next++] = FormatTimeMs(RunTimeMs(c, run), 10, precision).trimmed();
                const int runRank = RunRank(c, position, run);
                // A run without a rank still takes its cell, as an empty text, so the total and
                // the difference stay in their own columns.
                row.Cells[next++] = runRank > 0 ? QStringLiteral("(") + QString::number(runRank) + QStringLiteral(")") : QString();
            }
        }
        row.Cells[next++] = FormatTimeMs(RunTimeMs(c, code), 10, precision).trimmed();
        row.Cells[next++] = DifferenceFromWinnerString(context, position, code, code);
        row.Cells[next] = pointsText(position, rank, 0).trimmed();
        guideRow(c);
    }

    void graphicSection(const QList<int> &block, int run, qint32 status) const
    {
        GuardedVoid(Module, 2906, [&] {
            const QList<int> rows = sectionRows(block, run, status);
            // The title receives the number of rows along with its text. The rows use style 3,
            // whose ninth cell holds the gate or rule of a disqualification and stays empty for
            // the other statuses.
            AddGraphicSectionTitle(context, Language(context, RaceSectionTitle(numRuns, run, status, training)),
                                   int(rows.size()));
            for (int position : rows) {
                const CompetitorType &c = CurrentHalf().Comp[position];
                ReportLineType &row = AddReportLine(3);
                competitorCells(row, c);
                if (c.Time[run].Status == StatusDSQ)
                    row.Cells[9] = GateOrRuleText(c.Time[run]);
                guideRow(c);
            }
        });
    }
    void writeGraphic()
    {
        // The official or unofficial title follows the graphic report's own options here, while
        // the text form takes it from the options of this list.
        WriteRaceHeader(context, RaceResultsTitle(training, GraphicReportOptions.Official), *out);
        graphicColumns();
        GraphicsSetForerunnersAndCourseConditions(context);
        GraphicReport().SetBottomBands(true, true);
        bool snowSeed = false;
        // The range is scanned before any row is made, because the legend explains the star only
        // when a snowseeded competitor is in the list.
        for (int position : RowsWhere(st, fini, [](const CompetitorType &) { return true; }))
            snowSeed = snowSeed || CurrentHalf().Comp[position].SnowSeed;
        GraphicReport().SetHeaderField(QStringLiteral("LegendEdit"),
                                       (snowSeed ? QStringLiteral("*     Snowseed          ") : QString()) +
                                           QStringLiteral("YB     Year of Birth"),
                                       true);
        bool first = true;
        for (const QList<int> &block : blocks()) {
            previousRank = -1;
            if (CurrentHeader().ParaEvent) {
                // An empty title row separates a category from the one before it, and the first
                // category has none above it.
                if (!first)
                    AddReportLine(4);
                AddReportLine(4).Cells[1] =
                    Language(context, Race.CurrentSex == 1 ? QStringLiteral("Men") : QStringLiteral("Women")) + QStringLiteral(" / ") +
                    ParaCategoryDescription(CurrentHalf().Comp[block.first()].ParaClass);
            }
            first = false;
            for (int position : block) {
                GuardedVoid(Module, 2907, [&] {
                    const CompetitorType &c = CurrentHalf().Comp[position];
                    // A cross event has no sections, so its competitors all go in as rows here,
                    // even without a time. Elsewhere those without a time are left to sections().
                    if (cross || GetRunStatus(c, rankCode()) == StatusTime)
                        graphicFinisher(position);
                });
            }
            sections(nullptr, block);
        }
    }

    // Takes the layout from the header as it is now, which lets the same list be written again at
    // another race level. The flags have to be set before the sort and the headings, which depend
    // on them, and the sort before blocks(), which takes the rows in their current order.
    void write()
    {
        const HeaderDataType &header = CurrentHeader();
        fis = IsFISLevel(header.RaceLevel);
        scored = header.ScoredRace;
        snowboard = header.Snowboard;
        cross = IsCrossEvent(header);
        judged = IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header);
        // Any number of runs other than 2 is written in the one-run layout.
        numRuns = header.NumRuns == 2 ? 2 : 1;
        listBody = fis ? QStringLiteral("FIS") : header.LGB;

        if (sortFirst) {
            if (cross)
                SortByCrossRank(st, fini);
            else
                SortFinalResults(st, fini);
        }

        if (context.Graphic) {
            writeGraphic();
            return;
        }
        TReportWriter &report = *out;
        WriteRaceHeader(context, RaceResultsTitle(training, options.OfficialResults), report);
        report.AddLine(RaceConditionsLine(context, header));
        // The penalty line needs a scored or FIS race, a computed penalty, no training and no
        // snowboard. With a penalty of 1234 the caption is followed by 12.34 in eight columns, and
        // the parts of 23, 34 and 23 make a line of 80.
        const bool noPenaltyLine = (!scored && !fis) || penalty == NoPenalty || training || snowboard;
        if (noPenaltyLine)
            report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        else
            report.AddLine(RepeatChar(QLatin1Char('-'), 23) +
                           CenterText(Language(context, QStringLiteral("UNOFFICIAL PENALTY")) + ScaledToText(penalty, 8, 2), 34) +
                           RepeatChar(QLatin1Char('-'), 23));
        // The F value doesn't depend on a penalty having been computed, so the FIS list shows it
        // over plain dashes. Where it has no meaning a blank line takes its place and the headings
        // stay at the same height.
        if ((!scored && !fis) || training || snowboard)
            report.AddBlankLines(1);
        else
            report.AddLine(Blanks(numRuns == 1 ? 72 : 74) + QStringLiteral("F=") +
                           QString::number(DisciplineFValue(CurrentHalf().NonComp.FFactors)));
        headings();

        // The headings of the first page are written just above; the callback repeats them on
        // later pages, so both use the same layout.
        ResultsPages pages(context, report, RaceResultsFooterCode(training, options.OfficialResults), [this] { headings(); });
        pages.Begin();
        for (const QList<int> &block : blocks()) {
            previousRank = -1;
            QString round;
            for (int position : block) {
                GuardedVoid(Module, 2903, [&] {
                    const CompetitorType &c = CurrentHalf().Comp[position];
                    if (cross) {
                        const int reached = CrossRoundReached(c);
                        const QString name = reached < 0 ? QStringLiteral("Qualifier") : RoundName(reached);
                        // A round title is printed when the name changes from the row before, so
                        // each round gets one title only when the list is in cross rank order. The
                        // name is reset with each block.
                        if (name != round) {
                            round = name;
                            pages.Row(Language(context, name));
                        }
                        pages.Row(crossLine(position, reached));
                    } else if (GetRunStatus(c, rankCode()) == StatusTime) {
                        // Competitors without a time are passed over here and appear in the
                        // sections after the block.
                        pages.Row(finisherLine(position));
                    }
                });
            }
            sections(&pages, block);
        }
        delegateBlock(pages);
        pages.Close();
    }
};

// Snowboard races have place points by rank and no penalty.
bool UsesPenalty(const HeaderDataType &header)
{
    return !header.Snowboard;
}

} // namespace

// Training comes before the official flag, which has no effect on a training list.
// RaceResultsFooterCode decides in the same order, so title and footer agree.
QString RaceResultsTitle(bool training, bool official)
{
    if (training)
        return QStringLiteral("TRAINING RESULTS");
    return official ? QStringLiteral("OFFICIAL RESULTS") : QStringLiteral("UNOFFICIAL RESULTS");
}

int RaceResultsFooterCode(bool training, bool official)
{
    if (training)
        return 2;
    return official ? 8 : 7;
}

// The titles of a run and status, as sectionOf pairs them. The statuses ending in 2 are second-run
// results stored in run 1, so they have titles for a one-run list and for run 1 of two, but none
// for run 2. A status without a title gives an empty text.
QString RaceSectionTitle(int numRuns, int run, qint32 status, bool training)
{
    if (numRuns != 2) {
        switch (status) {
        case StatusDNS: return QStringLiteral("DID NOT START");
        case StatusDNF: return QStringLiteral("DID NOT FINISH");
        case StatusDSQ: return training ? QStringLiteral("DISQUALIFIED WITHOUT A TIME") : QStringLiteral("DISQUALIFIED");
        case StatusNPS: return QStringLiteral("NOT PERMITTED TO START");
        case StatusDNS2: return QStringLiteral("DID NOT START 2nd RUN");
        case StatusDNF2: return QStringLiteral("DID NOT FINISH 2nd RUN");
        case StatusDSQ2: return QStringLiteral("DISQUALIFIED 2nd RUN");
        case StatusNPS2: return QStringLiteral("DID PERMITTED TO START 2nd RUN");
        default: return QString();
        }
    }
    if (run == 2) {
        switch (status) {
        case StatusDNS: return QStringLiteral("DID NOT START 2nd RUN");
        case StatusDNF: return QStringLiteral("DID NOT FINISH 2nd RUN");
        case StatusDSQ: return QStringLiteral("DISQUALIFIED 2nd RUN");
        case StatusDNQ: return QStringLiteral("DID NOT QUALIFY FOR THE SECOND RUN");
        case StatusNPS: return QStringLiteral("NOT PERMITTED TO START 2nd RUN");
        default: return QString();
        }
    }
    switch (status) {
    case StatusDNS: return QStringLiteral("DID NOT START 1st RUN");
    case StatusDNF: return QStringLiteral("DID NOT FINISH 1st RUN");
    case StatusDSQ: return QStringLiteral("DISQUALIFIED 1st RUN");
    case StatusNPS: return QStringLiteral("NOT PERMITTED TO START 1st RUN");
    case StatusDNS2: return QStringLiteral("DID NOT START 2nd RUN");
    case StatusDNF2: return QStringLiteral("DID NOT FINISH 2nd RUN");
    case StatusDSQ2: return QStringLiteral("DISQUALIFIED 2nd RUN");
    case StatusNPS2: return QStringLiteral("DID PERMITTED TO START 2nd RUN");
    default: return QString();
    }
}

QString RaceConditionsLine(const ReportContext &context, const HeaderDataType &header)
{
    return Guarded(Module, 2904, QString(), [&] {
        // Weather is padded to 30 and snow to 28, which puts the temperatures at a fixed place.
        // With the English words and temperatures of up to three characters the line is 58 + 21 =
        // 79 characters long.
        return PadRight(Language(context, QStringLiteral("WEATHER")) + QStringLiteral(": ") + header.Weather, 30) +
               PadRight(Language(context, QStringLiteral("SNOW")) + QStringLiteral(": ") + header.Snow, 28) +
               Language(context, QStringLiteral("TEMP. ")) + Language(context, QStringLiteral("S")) + QStringLiteral(":") +
               IntToTextWidth(header.StartTemp, 3) + QStringLiteral(" C ") + Language(context, QStringLiteral("F")) +
               QStringLiteral(":") + IntToTextWidth(header.FinishTemp, 3) + QStringLiteral(" C");
    });
}

// Changes the given options to fit the race and returns the questions worth asking about them. A
// national race has its own list alone; training on another level takes the FIS list alone;
// otherwise the two list choices stay as they were. Both the text and the graphic form pass the
// shared options, so the changes outlast the call.
ReportChoicesType PrepareRaceResultsOptions(const HeaderDataType &header, bool training, ReportOptionsType &options)
{
    const bool fis = IsFISLevel(header.RaceLevel);
    const bool national = header.RaceLevel == QLatin1Char('U');
    if (national) {
        options.IncludeUSSAResults = true;
        options.IncludeFISResults = false;
    } else if (training) {
        options.IncludeUSSAResults = false;
        options.IncludeFISResults = true;
    }
    if (!header.ScoredRace || training || header.Snowboard)
        options.IncludePenaltyReport = false;
    ReportChoicesType choices;
    choices.WantOfficials = true;
    choices.WantNumber = true;
    choices.WantInclude = fis && !training;
    // Wider than the test above that switches the report off: on an unscored FIS race the choice
    // starts off but is still offered.
    choices.WantPenalty = (header.ScoredRace || fis) && !training && !header.Snowboard;
    choices.WantClub = national;
    choices.WantClubFIS = fis;
    return choices;
}

QString ResultsPenaltyFailedMessage()
{
    return QStringLiteral("The penalty could not be calculated because of an error.\r"
                          "The results are printed without a penalty.");
}

bool RaceResults(const ReportContext &context, TReportWriter &report, int St, int Fini, bool SortFirst, bool Training,
                 bool ForSkiData)
{
    // The guard gives false when the work stops on an error, the same result as a cancelled
    // options window.
    return Guarded(Module, 2905, false, [&] {
        const HeaderDataType &header = CurrentHeader();
        const bool fis = IsFISLevel(header.RaceLevel);

        // Done before any row is written, since snowboard rows ask for place points.
        if (header.Snowboard)
            CalcBestFiveRaceValue(Race.CurrentSex);

        ReportOptionsType options;
        // No window here: the choices are fixed, and the shared options are read for the two club
        // columns but not changed. The writer is not cleared in this branch, so the list is added
        // to what it already holds.
        if (ForSkiData) {
            options.IncludeUSSAResults = header.RaceLevel == QLatin1Char('U');
            options.IncludeFISResults = fis;
            options.OfficialResults = true;
            options.BibNumberOnResults = true;
            options.IncludePenaltyReport = false;
            options.ClubYearOnResults = ReportOptions.ClubYearOnResults;
            options.ClubOnFIS = ReportOptions.ClubOnFIS;
        } else if (context.Graphic) {
            // The graphic options window has asked already.
            report.GraphicsReportType = GraphicReportOptions.Official ? QStringLiteral("OFFICIAL RESULTS")
                                                                           : QStringLiteral("UNOFFICIAL RESULTS");
            ClearReportStyles();
            ClearReportData();
            GraphicReport().SetHeaderField(QStringLiteral("RunNumEdit"), QString(), true);
            // Called for its changes to the shared options; the returned questions are not needed
            // in the graphic form.
            PrepareRaceResultsOptions(header, Training, ReportOptions);
            options = ReportOptions;
        } else {
            const ReportChoicesType choices = PrepareRaceResultsOptions(header, Training, ReportOptions);
            // Leaves before the writer is cleared and before the race is converted, so a cancelled
            // choice changes neither.
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return false;
            options = ReportOptions;
            report.Clear();
        }
        const bool graphic = context.Graphic;

        // Only from here on is the race changed, and the scope puts it back on every exit.
        std::unique_ptr<TrainingConversionScope> conversions;
        if (Training)
            conversions = std::make_unique<TrainingConversionScope>(St, Fini);

        // The minimum-penalty warnings wait until the race is back as it was.
        QStringList warnings;
        bool penaltyFailed = false;
        // Turns a result into a value for the penalty line and remembers a failure on the way. A
        // penalty that the rule can't make gives NoPenalty too, but without the failure message.
        const auto penaltyOf = [&](const PenaltyResultType &r) {
            if (r.Outcome == PenaltyOutcome::Failed)
                penaltyFailed = true;
            return r.HasPenalty() ? r.Penalty : NoPenalty;
        };
        // The penalty is computed only for a list that prints it: not in training, nor on a race
        // that is neither scored nor at a FIS level (its questions would be about nothing shown).
        qint32 nationalPenalty = NoPenalty;
        if (UsesPenalty(header) && !Training && (header.ScoredRace || fis)) {
            // The text list of a FIS race prints a penalty only on its national part, so the
            // national pass is made when that part is wanted. The other cases calculate in the
            // context as given. No report is written yet, because the value has to be known before
            // the list that shows it.
            if (fis && !graphic) {
                if (options.IncludeUSSAResults)
                    nationalPenalty = penaltyOf(
                        DoPenaltyReport(NationalPassOf(context), report, SortFirst, false, St, Fini, &warnings));
            } else {
                nationalPenalty = penaltyOf(DoPenaltyReport(context, report, SortFirst, false, St, Fini, &warnings));
            }
        }

        ResultsList list;
        list.st = St;
        list.fini = Fini;
        list.sortFirst = SortFirst;
        list.training = Training;
        list.options = options;
        list.conversions = conversions.get();
        list.context = context;
        list.out = &report;
        const bool penaltyReport = options.IncludePenaltyReport && UsesPenalty(header) && !ForSkiData && !graphic;
        if (fis) {
            if (options.IncludeFISResults || graphic) {
                // The FIS list carries no penalty line.
                list.penalty = NoPenalty;
                list.write();
                if (penaltyReport)
                    DoPenaltyReport(context, report, SortFirst, true, St, Fini, &warnings);
            }
            if (options.IncludeUSSAResults && !graphic) {
                // The level is national while this scope lives, so both the list and its penalty
                // report below have to stay inside it. The local fis was taken before and doesn't
                // change with the level.
                RaceLevelScope national(QLatin1Char('U'));
                // The copy keeps the range, the options, the conversions and the writer, so the
                // national list follows the FIS list in the same report. write() sets the layout
                // fields again from the changed level.
                ResultsList nationalList = list;
                nationalList.penalty = nationalPenalty;
                nationalList.previousRank = -1;
                nationalList.write();
                if (penaltyReport)
                    DoPenaltyReport(NationalPassOf(context), report, SortFirst, true, St, Fini, &warnings);
            }
        } else {
            list.penalty = nationalPenalty;
            list.write();
            if (penaltyReport)
                DoPenaltyReport(context, report, SortFirst, true, St, Fini, &warnings);
        }
        // Put back before any message appears, so no window opens while the race is still
        // converted. The lists must not be written after this, as their conversions pointer is no
        // longer valid.
        conversions.reset();

        // The results files that this list goes with have shown their warnings already.
        warnings.removeDuplicates();
        if (!ForSkiData)
            for (const QString &warning : warnings)
                ThePrompts().warning(warning);
        if (penaltyFailed)
            ThePrompts().warning(ResultsPenaltyFailedMessage());
        // True even when the penalty failed, because the results themselves were written.
        return true;
    });
}

} // namespace pistora
