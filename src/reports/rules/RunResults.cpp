/*
 * Lists the results of one run of the current half, as paged text or as rows of the graphic table.
 * RunResults checks the run, prepares the output, sorts if asked, and then fills a RunReport whose
 * write or writeGraphic does the rest. Both forms print the finishers first and then one section
 * for each status that sectionStatuses gives, finding their rows with RowsWhere. Sorting has to
 * come before that, since ranks and rows are looked up by list position. The text form also
 * depends on the options window, and a cancel there ends the report before anything is cleared.
 */
#include "reports/rules/RunResults.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Lookup.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ResultsCommon.h"

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// The report's number in its page footers.
constexpr int RunResultsFooterCode = 4;

// The gate or rule of a disqualification; empty when neither was noted.
QString DisqualificationText(const TimeType &run)
{
    if (run.GateNumber == 0 && run.DSQRule.isEmpty())
        return QString();
    return Blanks(3) + GateOrRuleText(run);
}

// Holds the settings of one report, which both forms only read. The default range 1 to 0 is empty,
// and out must be set before headings, write or writeGraphic runs, because they use it without a
// check.
struct RunReport {
    int run = 1;
    int start = 1;
    int fini = 0;
    ReportOptionsType options;
    bool fis = false;
    // The report's context and the writer the text lines go to.
    ReportContext context;
    TReportWriter *out = nullptr;

    void headings() const
    {
        TReportWriter &report = *out;
        // Eight blanks, the six characters of the place heading and the three of the caption make
        // 17, which is where a row's 11-wide rank and 6-wide number end. A change to either width
        // has to be made in both places.
        report.AddLine(Blanks(8) + QStringLiteral(" PL   ") + NumberCaption(options) + QStringLiteral("  COMPETITOR") +
                       RepeatChar(QLatin1Char('-'), 29) + QStringLiteral("     FINAL"));
        if (fis)
            report.AddLine(Blanks(8) + QStringLiteral("       Nr  SURNAME+NAME") + Blanks(24) + QStringLiteral("NAT      TIME"));
        else
            report.AddLine(Blanks(8) + QStringLiteral("       Nr  SURNAME+NAME") + Blanks(16) +
                           (options.ClubYearOnResults ? QStringLiteral("CLS CLUB/YY      TIME")
                                                      : QStringLiteral("CLS  NAT/YY      TIME")));
        report.AddBlankLines(1);
    }

    QString finisherLine(int position, const QString &rank) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        const qint32 ms = RunTimeMs(c, run);
        // The rank arrives already 11 characters wide, or as 11 blanks for a tie, so the columns
        // after it do not move. The FIS form leaves out class and year and formats the time
        // without the context's precision.
        QString text = rank + PadLeft(CompetitorNumber(c, options), 6) + QStringLiteral("  ") + PadRight(c.Name, 28);
        if (fis)
            return text + Blanks(8) + PadRight(c.Team, 3) + Blanks(3) + FormatTimeApostrophe(ms);
        return text + PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth) +
               FormatTimeMs(ms, 10, context.TimePrecision);
    }

    QString sectionLine(int position) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        QString text = SectionCompetitorText(c, options, fis);
        // Only StatusDSQ brings the gate or rule; a StatusDSQ2 row held in run 1 is listed without
        // one.
        if (c.Time[run].Status == StatusDSQ)
            text += DisqualificationText(c.Time[run]);
        return text;
    }

    // The sections of the run in their order: those of the second-run statuses held in run 1
    // only when the range has such a row.
    QList<qint32> sectionStatuses() const
    {
        // These four get a section even when nobody has the status, so their titles show with no
        // rows below. A run 1 list with a single StatusDNS2 row therefore has five sections, that
        // one last.
        QList<qint32> statuses = {StatusNPS, StatusDNS, StatusDNF, StatusDSQ};
        if (run == 1)
            for (qint32 held : {StatusNPS2, StatusDNS2, StatusDNF2, StatusDSQ2})
                if (AnyWithStatus(CurrentHalf().Comp, start, fini, held, 1))
                    statuses.append(held);
        return statuses;
    }

    void write() const
    {
        TReportWriter &report = *out;
        const HeaderDataType &header = CurrentHeader();
        WriteRaceHeader(context, RunResultsTitle(options.OfficialResults, run, header.NumRuns), report);
        report.AddLine(RunConditionsLine(context, header));
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        report.AddBlankLines(1);
        // Begin only sets the counter for the first page, so its headings are written here. The
        // callback passed to ResultsPages repeats them on the pages that follow.
        headings();

        ResultsPages pages(context, report, RunResultsFooterCode, [this] { headings(); });
        pages.Begin();
        const int r = run;
        // Starts at a value no real rank has, so the first finisher's rank is printed.
        int previousRank = -1;
        for (int position : RowsWhere(start, fini, [r](const CompetitorType &c) { return c.Time[r].Status == StatusTime; })) {
            GuardedVoid(Module, 2801, [&] {
                const int rank = RunRank(CurrentHalf().Comp[position], position, run);
                // Ranks 1, 2, 2, 4 print as 1, 2, blank, 4. Only the row just before is compared,
                // so equal ranks have to stand next to each other for the second to be blanked.
                const QString rankText = rank == previousRank ? Blanks(11) : IntToTextWidth(rank, 11);
                previousRank = rank;
                pages.Row(finisherLine(position, rankText));
            });
        }

        for (qint32 status : sectionStatuses()) {
            // A competitor whose status in this run is neither a time nor one of the section
            // statuses is not listed.
            const QList<int> rows =
                RowsWhere(start, fini, [r, status](const CompetitorType &c) { return c.Time[r].Status == status; });
            pages.Section(QStringLiteral("  ") + Language(context, RunSectionTitle(run, status)), rows,
                          [this](int position) { return sectionLine(position); });
        }
        pages.Close();
    }

    // ---- The graphic form: rows of the graphic report table ----

    void graphicColumns() const
    {
        TGraphicReport &g = GraphicReport();
        int item = 0;
        int left = 60;
        // SetField moves item and left on, so the order of these calls is the order of the
        // columns. Cells 1 to 8 in writeGraphic follow it: rank, bib, name, year of birth, club,
        // nation, time and difference.
        g.SetField(item, left, 20, 20, true, u'R', Language(context, QStringLiteral("Rank")));
        g.SetField(item, left, 20, 10, true, u'R', Language(context, QStringLiteral("Bib")));
        g.SetField(item, left, 250, 5, true, u'L', Language(context, QStringLiteral("Name")));
        g.SetField(item, left, 30, 20, false, u'R', QStringLiteral("  ") + Language(context, QStringLiteral("YB")));
        g.SetField(item, left, 40, 10, false, u'L', Language(context, QStringLiteral("Club")));
        g.SetField(item, left, 40, 20, false, u'L', Language(context, QStringLiteral("NAT")));
        // Has to be taken between the nation and the time field, while left still marks where the
        // time column begins.
        const int timeLeft = left;
        g.SetField(item, left, 50, 10, false, u'R', QStringLiteral("      ") + Language(context, QStringLiteral("Time")));
        g.SetField(item, left, 40, 0, false, u'R', QStringLiteral("      ") + Language(context, QStringLiteral("Diff.")));
        // Style 2 carries the section titles. The whole text sits in cell 1, so that cell gets a
        // width of 500 and the others are reduced to a width of 1 at position 600.
        SaveStyleItem(2, 1, 60, 500, true, u'L');
        for (int i = 2; i <= MaxReportCells; ++i)
            SaveStyleItem(2, i, 600, 1, false, u'L');
        // Style 3 is for the rows of the status sections. Its first six columns copy style 1, so
        // bibs, names and clubs line up with those of the finishers above.
        for (int i = 1; i <= 6; ++i) {
            const ReportStyleItemType &column = GraphicReportStyles[1].Items[i];
            SaveStyleItem(3, i, column.Left, column.Width, column.Bold, column.Justify);
        }
        // Cell 7 holds the gate or rule here, which may be longer than a time, so it starts at the
        // time column with a width of 200, left-justified.
        SaveStyleItem(3, 7, timeLeft, 200, false, u'L');
        for (int i = 8; i <= MaxReportCells; ++i)
            SaveStyleItem(3, i, 600, 1, false, u'L');
        g.SetReportStyle(1);
    }

    void writeGraphic() const
    {
        const HeaderDataType &header = CurrentHeader();
        WriteRaceHeader(context, RunResultsTitle(GraphicReportOptions.Official, run, header.NumRuns), *out);
        graphicColumns();
        GraphicsSetForerunnersAndCourseConditions(context);
        // The whole range is looked through, not just the finishers, because section rows show the
        // "*" as well. One snow-seeded competitor who did not finish is enough to bring in the
        // legend.
        const QList<int> all = RowsWhere(start, fini, [](const CompetitorType &) { return true; });
        bool snowSeed = false;
        for (int position : all)
            snowSeed = snowSeed || CurrentHalf().Comp[position].SnowSeed;
        GraphicReport().SetHeaderField(QStringLiteral("LegendEdit"),
                                       (snowSeed ? QStringLiteral("*     Snowseed          ") : QString()) +
                                           QStringLiteral("YB     Year of Birth"),
                                       true);

        const int r = run;
        int previousRank = -1;
        for (int position : RowsWhere(start, fini, [r](const CompetitorType &c) { return c.Time[r].Status == StatusTime; })) {
            GuardedVoid(Module, 2804, [&] {
                const CompetitorType &c = CurrentHalf().Comp[position];
                // Worked out before the row is added, so a failure here leaves no empty row in the
                // table.
                const int rank = RunRank(c, position, run);
                ReportLineType &row = AddReportLine(1);
                row.Cells[1] = rank == previousRank ? QString() : QString::number(rank);
                previousRank = rank;
                row.Cells[2] = GraphicBib(c);
                row.Cells[3] = c.Name;
                row.Cells[4] = GraphicYearOfBirth(c);
                row.Cells[5] = c.ClubQuota;
                row.Cells[6] = c.Team;
                // The formatter pads to 10 characters; the padding is removed because the column
                // is right-justified by its own style.
                row.Cells[7] = FormatTimeMs(RunTimeMs(c, run), 10, context.TimePrecision).trimmed();
                row.Cells[8] = DifferenceFromWinnerString(context, position, run, run);
            });
        }
        for (qint32 status : sectionStatuses()) {
            // The guard surrounds the whole section, unlike the one for each finisher: a failing
            // row ends its section, and the next section still follows.
            GuardedVoid(Module, 2805, [&] {
                const QList<int> rows =
                    RowsWhere(start, fini, [r, status](const CompetitorType &c) { return c.Time[r].Status == status; });
                AddGraphicSectionTitle(context, Language(context, RunSectionTitle(run, status)), int(rows.size()));
                for (int position : rows) {
                    const CompetitorType &c = CurrentHalf().Comp[position];
                    ReportLineType &row = AddReportLine(3);
                    // Cell 1 stays empty because these rows have no rank.
                    row.Cells[2] = GraphicBib(c);
                    row.Cells[3] = c.Name;
                    row.Cells[4] = GraphicYearOfBirth(c);
                    row.Cells[5] = c.ClubQuota;
                    row.Cells[6] = c.Team;
                    if (c.Time[run].Status == StatusDSQ)
                        row.Cells[7] = GateOrRuleText(c.Time[run]);
                }
            });
        }
    }
};

} // namespace

QString RunResultsTitle(bool official, int run, int numRuns)
{
    // Run 1 of a one-run race gets no suffix, while with two runs it reads "UNOFFICIAL RESULTS -
    // 1st Run". Run 2 has its suffix whatever numRuns says.
    QString title = official ? QStringLiteral("OFFICIAL RESULTS") : QStringLiteral("UNOFFICIAL RESULTS");
    if (run == 2)
        title += QStringLiteral(" - 2nd Run");
    else if (numRuns != 1)
        title += QStringLiteral(" - 1st Run");
    return title;
}

QString RunSectionTitle(int run, qint32 status)
{
    // For run 1 the second-run statuses have titles too, since they can be held in run 1; for run
    // 2 they give an empty text. Each status that sectionStatuses returns has a title here, so a
    // status added there needs one in the matching switch.
    if (run == 2) {
        switch (status) {
        case StatusDNS: return QStringLiteral("DID NOT START RUN 2");
        case StatusDNF: return QStringLiteral("DID NOT FINISH RUN 2");
        case StatusDSQ: return QStringLiteral("DISQUALIFIED RUN 2");
        case StatusNPS: return QStringLiteral("NOT PERMITTED TO START RUN 2");
        default: return QString();
        }
    }
    switch (status) {
    case StatusDNS: return QStringLiteral("DID NOT START RUN 1");
    case StatusDNF: return QStringLiteral("DID NOT FINISH RUN 1");
    case StatusDSQ: return QStringLiteral("DISQUALIFIED RUN 1");
    case StatusNPS: return QStringLiteral("NOT PERMITTED TO START RUN 1");
    case StatusDNS2: return QStringLiteral("DID NOT START RUN 2");
    case StatusDNF2: return QStringLiteral("DID NOT FINISH RUN 2");
    case StatusDSQ2: return QStringLiteral("DISQUALIFIED RUN 2");
    case StatusNPS2: return QStringLiteral("NOT PERMITTED TO START RUN 2");
    default: return QString();
    }
}

bool RunResults(const ReportContext &context, TReportWriter &writer, int Run, int Start, int Fini, bool SortFirst)
{
    // False means a run other than 1 or 2, a cancelled options window or a failure before the
    // writing starts.
    return Guarded(Module, 2802, false, [&] {
        if (Run != 1 && Run != 2)
            return false;
        const HeaderDataType &header = CurrentHeader();
        const bool fis = IsFISLevel(header.RaceLevel);
        if (context.Graphic) {
            writer.GraphicsReportType =
                GraphicReportOptions.Official ? QStringLiteral("OFFICIAL RESULTS") : QStringLiteral("UNOFFICIAL RESULTS");
            // Styles and rows are kept outside the report object, so those of the previous report
            // are cleared before new ones are added.
            ClearReportStyles();
            ClearReportData();
            GraphicReport().SetHeaderField(QStringLiteral("RunNumEdit"),
                                           Language(context, QStringLiteral("RUN ")) + QString::number(Run), true);
        } else {
            ReportChoicesType choices;
            choices.WantOfficials = true;
            choices.WantNumber = true;
            choices.WantClub = header.RaceLevel == QLatin1Char('U');
            choices.WantClubFIS = fis;
            if (!TheReportOptionWindows().ShowReportOptions(choices))
                return false;
            // Cleared only after the window was accepted, so a cancel leaves the writer's lines as
            // they were.
            writer.Clear();
        }
        // Without the sort the rows are printed in the order the list already has.
        if (SortFirst)
            SortByRunResult(Run, Start, Fini, true);
        RunReport report;
        report.run = Run;
        // The range is cut here as well as in RowsWhere, because sectionStatuses hands it to
        // AnyWithStatus as it is. Start 0 and Fini 500 on a list of 80 become 1 and 80.
        report.start = std::max(Start, 1);
        report.fini = std::min(Fini, int(CurrentHalf().NumberComps));
        // Copied after the options window has closed, and the text form then works from this copy
        // throughout.
        report.options = ReportOptions;
        report.fis = fis;
        report.context = context;
        report.out = &writer;
        // A failure inside leaves the lines written so far; the report is still shown.
        GuardedVoid(Module, 2803, [&] {
            if (context.Graphic)
                report.writeGraphic();
            else
                report.write();
        });
        return true;
    });
}

} // namespace pistora
