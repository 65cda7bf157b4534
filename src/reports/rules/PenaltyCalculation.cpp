/*
 * Prints the penalty calculation of a race, as text through a TReportWriter and, when asked, as
 * rows of the shared graphic report. PenaltyReport is the entry: it turns to the graphic version
 * or asks which lists to use, then runs one or two passes through DoPenaltyReport. Each pass
 * calculates a record and hands it to ReportPenalty, which picks the cross-country or the race
 * layout and returns the result. The layouts only print figures already in the record. The entry
 * functions read the returned outcome to choose the warning and whether the report counts as made.
 */
#include "reports/rules/PenaltyCalculation.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/files/PenaltyPass.h"
#include "core/results/RaceCodes.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/XCPenalty.h"

#include <algorithm>
#include <optional>

namespace pistora {

namespace {

// Goes with a number to every guard below; each guarded function has its own number, so a new one
// needs a number not yet used here.
constexpr const char *Module = "Print";

// Such a race has only the national list, so PenaltyReport skips the options window for it.
bool NationalLevel(const HeaderDataType &header)
{
    return header.RaceLevel == QLatin1Char('U');
}

// The event title of the calculation: the sport, then the event or the discipline.
QString PenaltyDescription(const ReportContext &context, const HeaderDataType &header)
{
    const QString sport = SportHeading(header);
    // The event tests matter only for snowboard and freestyle, and the first match wins. A race of
    // these sports that matches none falls through to its discipline title, as alpine races do.
    // Event names are fixed text, while the discipline goes through Language.
    if (header.Snowboard || header.Freestyle) {
        if (IsHalfpipe(header))
            return sport + QStringLiteral(" HALFPIPE");
        if (IsSlopestyle(header))
            return sport + QStringLiteral(" SLOPESTYLE");
        if (IsBigAir(header))
            return sport + QStringLiteral(" BIG AIR");
        if (IsFreeskiSX(header))
            return sport + QStringLiteral(" SKI CROSS");
        if (IsSnowboardBX(header))
            return sport + QStringLiteral(" SNOWBOARDCROSS");
    }
    return sport + Language(context, TrimBlanks(DisciplineTitle(header.RaceType)));
}

} // namespace

// Gives other units the title printed on the report, since the function that builds it is local to
// this file.
QString PenaltyEventDescription(const ReportContext &context, const HeaderDataType &header)
{
    return PenaltyDescription(context, header);
}

// Only a status word is translated; a place that is a real rank is returned as StartRankKey wrote
// it.
QString StartRankText(const ReportContext &context, int position, int st, int fini)
{
    bool status = false;
    const QString text = StartRankKey(position, st, fini, &status);
    return status ? Language(context, text) : text;
}

namespace {

// The first column of a line at the start as the report prints it.
QString StartPlace(const ReportContext &context, const PenaltyLineType &line)
{
    // Same rule as StartRankText, but the flag was stored with the line when the penalty was
    // calculated.
    return line.PlaceIsStatus ? Language(context, line.Place) : line.Place;
}

} // namespace

// Writes the text layout for every race except cross-country. The lines are fixed-width: each
// figure is placed by padding the text before it, so changing one width means changing the rows
// that line up with it.
void WriteRacePenaltyReport(const ReportContext &context, const RacePenaltyType &p, TReportWriter &report)
{
    GuardedVoid(Module, 2505, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &header = half.NonComp.Header;
        const bool french = ReportInFrench();
        const QString &list = p.ListName;

        WriteReportTitle(context, report);
        // Kept on the report as well as printed, so it stays set after this function returns.
        report.DescriptionHold = PenaltyDescription(context, header);
        // Upper-casing comes before the letters are spaced out, and the two blanks keep the event
        // apart from the gender word.
        report.AddLine(CenterText(
            SpaceOutLetters(UpperCaseCp1252(TrimBlanks(report.DescriptionHold) + QStringLiteral("  ") +
                                            Language(context, GenderWordUpper(Race.CurrentSex)))),
            ReportLineWidth));
        report.AddLine(CenterText(french ? QStringLiteral("CALCUL DE PÉNALITÉ ") + list
                                         : list + QStringLiteral(" PENALTY CALCULATION"),
                                  ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral(" THE BEST 10 AT FINISH:")));
        report.AddBlankLines(1);
        if (french) {
            report.AddLine(QStringLiteral("RÉSULTAT   No    CODE   CONCURRENTS                  POINTS      5      POINTS"));
            report.AddLine(QStringLiteral(" COURSE   BIB           NOM et PRÉNOM                 ") + list +
                           QStringLiteral("   MEILLEURS  COURSE"));
        } else {
            // The list name is padded to four so that a shorter name still ends in the same
            // column.
            report.AddLine(QStringLiteral("  RACE    BIB    CODE   COMPETITOR                     ") + PadLeft(list, 4) +
                           QStringLiteral("   BEST 5      RACE"));
            report.AddLine(QStringLiteral(" RESULT   NR.           SURNAME+NAME                 POINTS             POINTS"));
        }
        report.AddBlankLines(1);

        // The shared left part is 6 + 7 + 9 + 2 + 29 = 53 characters when the texts fit. The
        // filler rows below rebuild it as Blanks(24), which is 6 + 7 + 9 + 2, plus the 29 of the
        // name.
        const auto competitor = [](const PenaltyLineType &line, const QString &first) {
            return PadLeft(first, 6) + PadLeft(line.Bib, 7) + PadLeft(line.Code, 9) + QStringLiteral("  ") +
                   PadRight(line.Name, 29);
        };
        // Everyone in the finish group shows the uncapped seed points, ending at column 59. Only
        // those chosen for the best five go on with the capped seed points, ending at 68, and the
        // capped race points, ending at 78; these are the columns of totals A and C.
        for (const PenaltyLineType &line : p.TopGroup) {
            QString text = competitor(line, line.Place) + PenaltyPointsText(line.SeedPoints, 6);
            if (line.Chosen)
                text += PenaltyPointsText(line.CappedSeedPoints, 9) + PenaltyPointsText(line.CappedRacePoints, 10);
            report.AddLine(text);
        }
        // One row for each place of the best five that no competitor fills, with the values used
        // instead. The width of 15 spans the empty uncapped column (6) and the capped one (9), so
        // 53 + 15 ends at 68 like the rows above.
        for (int i = 0; i < p.MissingChosen; ++i)
            report.AddLine(Blanks(24) + PadRight(QStringLiteral("-"), 29) + PenaltyPointsText(p.MaxSeedValue, 15) +
                           PenaltyPointsText(p.MissingRacePoints, 10));

        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral(" THE BEST 5 AT START:")));
        report.AddBlankLines(1);
        // Unlike the finish group, these rows show the capped seed points at once, as there is no
        // second column to compare them with.
        for (const PenaltyLineType &line : p.StartGroup)
            report.AddLine(competitor(line, StartPlace(context, line)) + PenaltyPointsText(line.CappedSeedPoints, 6));
        // Fills the group up to five at the maximum seed value: with three starters listed, two
        // dash rows follow. A full group adds none.
        for (int i = int(p.StartGroup.size()); i < PenaltyBestFive; ++i)
            report.AddLine(Blanks(24) + PadRight(QStringLiteral("-"), 29) + PenaltyPointsText(p.MaxSeedValue, 6));

        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral("TOTALS")) + Blanks(46) + QStringLiteral("--------"));
        const QString bText = french ? QStringLiteral("(B)  POINTS") + list + QStringLiteral(" DES 5 MEILLEURS AU DÉPART")
                                     : QStringLiteral("(B) ") + list + QStringLiteral(" POINTS OF BEST 5 AT START");
        const QString aText = french ? QStringLiteral("(A)  POINTS") + list + QStringLiteral(" DES 5 MEILLEURS DANS LES 10 PREMIERS")
                                     : QStringLiteral("(A) ") + list + QStringLiteral(" POINTS OF BEST 5 TO FINISH IN TOP 10");
        // Each total ends under the column it sums: B at 50 + 9 = 59, A at 59 + 9 = 68, C at 69 +
        // 9 = 78. The dashes after B and A stand above the total on the next line.
        report.AddLine(PadRight(bText, 50) + PenaltyPointsText(p.B, 9) + QStringLiteral("  --------"));
        report.AddLine(PadRight(aText, 59) + PenaltyPointsText(p.A, 9) + QStringLiteral("   --------"));
        report.AddLine(PadRight(Language(context, QStringLiteral("(C)  RACE POINTS OF CORRESPONDING COMPETITORS")), 69) +
                       PenaltyPointsText(p.C, 9));
        report.AddBlankLines(1);

        // The quotient has three decimals because dividing by ten moves the point once: 150.00 +
        // 120.00 - 20.55 = 249.45 gives 24.945. The next figure shows it rounded.
        report.AddLine(Language(context, QStringLiteral("CALCULATED PENALTY ")) + PenaltyPointsText(p.A, 7) + QStringLiteral(" +") +
                       PenaltyPointsText(p.B, 7) + QStringLiteral(" -") + PenaltyPointsText(p.C, 7) + QStringLiteral(" : 10  =") + Blanks(18) +
                       ScaledToText(p.T, 9, 3));
        report.AddLine(Blanks(22) + QStringLiteral("(A)      (B)      (C)"));
        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral("ROUNDED")) + Blanks(63) + PenaltyPointsText(p.Rounded, 8));
        // An empty label means that no adder applies, and the line is left out rather than printed
        // as zero.
        if (!p.AdderLabel.isEmpty())
            report.AddLine(PadRight(Language(context, p.AdderLabel), 24) + Blanks(46) + PenaltyPointsText(p.Adder, 8));
        report.AddBlankLines(1);

        // Comes from the result, not from adding the lines above, so it is the same figure that
        // callers receive.
        report.AddLine(Language(context, QStringLiteral("PENALTY APPLIED:   ")) + Blanks(50) + PenaltyPointsText(p.Result.Penalty, 9));
        report.AddBlankLines(1);
        WritePenaltySignature(report, half.NonComp.Officials);
        WritePageFooter(context, 9, 1, report);
    });
}

// Adds the same calculation to the shared graphic rows. The number given to AddReportLine is the
// style: 1 for competitors, 2 for titles and gaps, 3 for totals. GraphicPenaltyColumns must have
// set these styles up first.
void WriteRacePenaltyGraphicRows(const ReportContext &context, const RacePenaltyType &p)
{
    GuardedVoid(Module, 2509, [&] {
        const bool french = ReportInFrench();
        const QString &list = p.ListName;
        const auto spacer = [] { AddReportLine(2); };
        const auto title = [&](const QString &text) {
            spacer();
            AddReportLine(2).Cells[1] = text;
            spacer();
        };
        // Width 0 and trimming leave no padding, since the column's own alignment places the
        // number in the graphic report.
        const auto points = [](qint64 value) { return ScaledToText(value, 0, 2).trimmed(); };
        // Returns the new row so that the caller can add the points in cells 7 to 9; each caller
        // does so before another row is added.
        const auto competitor = [&](const PenaltyLineType &line, const QString &place) -> ReportLineType & {
            ReportLineType &row = AddReportLine(1);
            row.Cells[1] = place.trimmed();
            row.Cells[2] = line.Bib;
            row.Cells[3] = line.Code;
            row.Cells[4] = line.Name;
            row.Cells[5] = line.Club;
            row.Cells[6] = line.Team;
            return row;
        };

        title(Language(context, QStringLiteral("Best 10 at Finish")));
        for (const PenaltyLineType &line : p.TopGroup) {
            ReportLineType &row = competitor(line, line.Place);
            row.Cells[7] = points(line.SeedPoints);
            if (line.Chosen) {
                row.Cells[8] = points(line.CappedSeedPoints);
                row.Cells[9] = points(line.CappedRacePoints);
            }
        }
        // The missing places of the best five are kept as blank rows here, where the text layout
        // prints their substitute values.
        for (int i = 0; i < p.MissingChosen; ++i)
            spacer();

        title(Language(context, QStringLiteral("Best 5 at Start")));
        for (const PenaltyLineType &line : p.StartGroup)
            competitor(line, StartPlace(context, line)).Cells[7] = points(line.CappedSeedPoints);
        for (int i = int(p.StartGroup.size()); i < PenaltyBestFive; ++i) {
            ReportLineType &row = AddReportLine(1);
            row.Cells[4] = QStringLiteral("-----");
            row.Cells[7] = points(p.MaxSeedValue);
        }

        // The arguments run b, a, c to follow the columns: cells 2, 3 and 4 of style 3 lie under
        // cells 7, 8 and 9 of a competitor row, which hold the list points, the best five and the
        // race points.
        const auto total = [](const QString &label, const QString &b, const QString &a, const QString &c) {
            ReportLineType &row = AddReportLine(3);
            row.Cells[1] = label;
            row.Cells[2] = b;
            row.Cells[3] = a;
            row.Cells[4] = c;
        };
        // Drawn one row above the total it belongs to: the TOTALS row carries the rule for B, B's
        // row the one for A, and A's row the one for C.
        const QString rule = QStringLiteral("______");
        spacer();
        total(Language(context, QStringLiteral("TOTALS")), rule, QString(), QString());
        total(french ? QStringLiteral("Points ") + list + QStringLiteral(" des 5 meilleurs ayant pris le depart (B)")
                     : list + QStringLiteral(" ") + QStringLiteral("Points of Best 5 at Start (B)"),
              points(p.B), rule, QString());
        total(french ? QStringLiteral("Points ") + list + QStringLiteral(" des 5 meilleurs parmi les 10 premiers (A)")
                     : list + QStringLiteral(" ") + QStringLiteral("Points of Best 5 at Finish in Top 10 (A)"),
              QString(), points(p.A), rule);
        total(Language(context, QStringLiteral("Race Points of Corresponding Competitors (C)")), QString(), QString(), points(p.C));
        spacer();
        total(Language(context, QStringLiteral("Calculated Penalty (A+B-C) : 10 =>")), ScaledToText(p.T, 0, 3).trimmed(),
              QString(), QString());
        spacer();
        total(Language(context, QStringLiteral("Rounded")), points(p.Rounded), QString(), QString());
        // The label is compared before translation, and any other non-empty label is shown as the
        // category adder. A new kind of adder, or a change to this text where the label is set,
        // needs a change here too.
        if (!p.AdderLabel.isEmpty())
            total(Language(context, p.AdderLabel == QLatin1String("SSA ADDER") ? QStringLiteral("SSA Adder")
                                                                       : QStringLiteral("Category Adder")),
                  points(p.Adder), QString(), QString());
        // This is the figure before the applied penalty is settled. It can differ from the last
        // row, and the text layout has no line for it.
        total(Language(context, QStringLiteral("Calculated Penalty")), points(p.Result.PenaltyBeforeApplied), QString(), QString());
        spacer();
        total(Language(context, QStringLiteral("Penalty Applied")), points(p.Result.Penalty), QString(), QString());
    });
}

// Prints a penalty that is already calculated and hands back its result whether or not output is
// wanted, so it can also be used just to get the figures. The output setting is made outside the
// guard and covers the whole call.
PenaltyResultType ReportPenalty(const PenaltyRecordType &record, bool createTheReport, const ReportContext &context,
                                TReportWriter &report, QStringList *deferredWarnings)
{
    CreateReptScope output(report, createTheReport);
    return Guarded(Module, 2506, PenaltyResultType{}, [&] {
        const PenaltyResultType &result = record.Result();
        // Nothing is written or said here when there is no penalty; the caller reads the outcome
        // and picks the message.
        if (!result.HasPenalty())
            return result;
        // Cross-country leaves here, so it adds no graphic rows, does not set the applied penalty
        // for the graphics report and gives no minimum warning.
        if (record.XC) {
            WriteXCPenaltyReport(context, record.CrossCountry, report);
            HoldPenaltyBeforeApplied(report, result);
            return result;
        }
        WriteRacePenaltyReport(context, record.Alpine, report);
        if (context.GraphicPenalty)
            WriteRacePenaltyGraphicRows(context, record.Alpine);
        HoldPenaltyBeforeApplied(report, result);
        report.penaltyAppliedForGraphicsReport = result.Penalty;
        // With a list, the warning is left for the caller to show later; with a null pointer it is
        // shown at once, in the middle of the report.
        if (!record.MinimumWarning.isEmpty()) {
            if (deferredWarnings)
                deferredWarnings->append(record.MinimumWarning);
            else
                ThePrompts().warning(record.MinimumWarning);
        }
        return result;
    });
}

// Calculates and prints in one step over positions st..fini. The context decides between the list
// in force and the national one, so PenaltyReport can call it twice for one race.
PenaltyResultType DoPenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst,
                                  bool CreateTheReport, int st, int fini, QStringList *deferredWarnings)
{
    return Guarded(Module, 2507, PenaltyResultType{}, [&] {
        // The report is written with the national level still in force, as the calculation saw it.
        std::optional<NationalPassScope> national;
        // The optional makes the scope conditional while letting it live to the end of the lambda;
        // declared inside the if, it would end before the calculation starts.
        if (context.NationalPass)
            national.emplace();
        return ReportPenalty(PenaltyPass(SortFirst, false, st, fini), CreateTheReport, context, report,
                             deferredWarnings);
    });
}

// Used both when there is no penalty at all and when one was calculated from fewer than ten
// finishers.
QString ManualPenaltyMessage()
{
    return QStringLiteral("Penalty must be calculated manually because\rless than 10 competitors finished");
}

QString PenaltyFailedMessage()
{
    return QStringLiteral("The penalty could not be calculated because of an error.\r"
                          "No penalty has been printed.");
}

namespace {

// The column of style 1 that ends a style-3 label, and the three value columns.
void GraphicPenaltyColumns(const ReportContext &context, const QString &list)
{
    TGraphicReport &g = GraphicReport();
    // Both variables are handed on from call to call, so the order of the calls is the order of
    // the columns. It must match cells 1 to 9 as WriteRacePenaltyGraphicRows fills them.
    int item = 0;
    int left = 40;
    g.SetField(item, left, 40, 10, true, u'R', Language(context, QStringLiteral("Rank")));
    g.SetField(item, left, 20, 10, true, u'R', Language(context, QStringLiteral("Bib")));
    g.SetField(item, left, 60, 20, false, u'R', list + QStringLiteral(" ") + Language(context, QStringLiteral("Code")));
    g.SetField(item, left, 150, 5, true, u'L', Language(context, QStringLiteral("Name")));
    g.SetField(item, left, 40, 0, false, u'L', Language(context, QStringLiteral("Club")));
    g.SetField(item, left, 40, 10, false, u'L', Language(context, QStringLiteral("NAT")));
    g.SetField(item, left, 60, 30, false, u'R', list + QStringLiteral(" ") + Language(context, QStringLiteral("Points")));
    g.SetField(item, left, 40, 30, false, u'R', Language(context, QStringLiteral("Best 5")));
    g.SetField(item, left, 40, 0, false, u'R', Language(context, QStringLiteral("Race Points")));
    // Must come before the columns of style 1 are read back below, because styles 2 and 3 are laid
    // out from them.
    g.SetReportStyle(1);

    const auto &columns = GraphicReportStyles[1].Items;
    // Titles use one wide cell; the unused cells are parked at 600 with a width of 1.
    SaveStyleItem(2, 1, 40, 500, true, u'L');
    for (int i = 2; i <= MaxReportCells; ++i)
        SaveStyleItem(2, i, 600, 1, false, u'L');
    // The label runs from 40 to the right edge of column 6. If that column started at 300 and were
    // 40 wide, the width would be 300 + 40 - 40 = 300, ending at 340.
    SaveStyleItem(3, 1, 40, columns[6].Left + columns[6].Width - 40, true, u'R');
    // Cells 2, 3 and 4 take the place and width of columns 7, 8 and 9, so the totals stay aligned
    // if the columns above are resized.
    for (int i = 2; i <= 4; ++i)
        SaveStyleItem(3, i, columns[5 + i].Left, columns[5 + i].Width, true, u'R');
    for (int i = 5; i <= MaxReportCells; ++i)
        SaveStyleItem(3, i, 600, 1, false, u'L');
}

} // namespace

bool GraphicPenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst, int st, int fini)
{
    return Guarded(Module, 2510, false, [&] {
        report.GraphicsReportType = QStringLiteral("PENALTY CALCULATION");
        // Styles and rows are shared by the graphic reports, so those of an earlier report are
        // cleared before this one adds its own.
        ClearReportStyles();
        ClearReportData();
        TGraphicReport &g = GraphicReport();
        g.SetHeaderField(QStringLiteral("RunNumEdit"), QString(), true);
        g.SetJuryBandVisible(false);
        g.SetBottomBands(true, false);
        WriteReportTitle(context, report);
        GraphicsSetForerunnersAndCourseConditions(context);
        const HeaderDataType &header = CurrentHeader();
        GraphicPenaltyColumns(context, PenaltyListName(header));
        // The flag is set on a copy, which leaves the caller's context as it was. It makes
        // ReportPenalty add the graphic rows after the text layout, which is still written.
        ReportContext graphic = context;
        graphic.GraphicPenalty = true;
        const PenaltyResultType result = DoPenaltyReport(graphic, report, SortFirst, true, st, fini);
        // Tested before the missing penalty, so that an error is not reported as too few
        // finishers.
        if (result.Outcome == PenaltyOutcome::Failed) {
            ThePrompts().warning(PenaltyFailedMessage());
            return false;
        }
        if (!result.HasPenalty()) {
            ThePrompts().warning(ManualPenaltyMessage());
            return false;
        }
        if (!header.XC && result.Finishers < PenaltyTopTen)
            ThePrompts().warning(ManualPenaltyMessage());
        return true;
    });
}

// Returns true only if a penalty was printed. A cancelled window, no list chosen, a failed pass or
// no penalty gives false.
bool PenaltyReport(const ReportContext &context, TReportWriter &report, bool SortFirst, int st, int fini)
{
    return Guarded(Module, 2508, false, [&] {
        const HeaderDataType &header = CurrentHeader();
        // The graphic version leaves before the window is shown, so it makes a single pass with
        // the context as given.
        if (context.Graphic)
            return GraphicPenaltyReport(context, report, SortFirst, st, fini);
        report.Clear();
        const bool national = NationalLevel(header);
        bool nationalList = true;
        bool fisList = false;
        // The window leaves the choices in the shared ReportOptions, which are read only after it
        // was accepted.
        if (!national) {
            ReportChoicesType choices;
            choices.WantInclude = true;
            choices.WantClubFIS = true;
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return false;
            nationalList = ReportOptions.IncludeUSSAResults;
            fisList = ReportOptions.IncludeFISResults;
        }

        QList<PenaltyResultType> results;
        // A race at this level can have both penalties, one report after the other with the
        // national one last. Other levels get one pass in the given context.
        if (IsFISLevel(header.RaceLevel)) {
            if (fisList)
                results.append(DoPenaltyReport(context, report, SortFirst, true, st, fini));
            if (nationalList)
                results.append(DoPenaltyReport(NationalPassOf(context), report, SortFirst, true, st, fini));
        } else {
            results.append(DoPenaltyReport(context, report, SortFirst, true, st, fini));
        }
        // Happens when neither list was chosen. It ends without a message, and results.last()
        // below relies on the list not being empty.
        if (results.isEmpty())
            return false;

        // One failed pass fails the whole report, even if the other one succeeded.
        const bool failed = std::any_of(results.begin(), results.end(),
                                        [](const PenaltyResultType &r) { return r.Outcome == PenaltyOutcome::Failed; });
        if (failed) {
            ThePrompts().warning(PenaltyFailedMessage());
            return false;
        }
        // The last pass decides the message and the return value; when both lists were chosen,
        // that is the national one.
        const PenaltyResultType &last = results.last();
        if (!last.HasPenalty()) {
            ThePrompts().warning(ManualPenaltyMessage());
            return false;
        }
        // Fewer than ten finishers: the rule pads the finish group, which the user must check.
        if (!header.XC && last.Finishers < PenaltyTopTen)
            ThePrompts().warning(ManualPenaltyMessage());
        return true;
    });
}

} // namespace pistora
