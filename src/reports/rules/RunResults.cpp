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
#include "reports/rules/ResultsBlocks.h"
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

struct RunReport {
    int run = 1;
    int start = 1;
    int fini = 0;
    ReportOptionsType options;
    bool fis = false;

    void headings() const
    {
        TReportWriter &report = TheReport();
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
        QString text = rank + PadLeft(CompetitorNumber(c, options), 6) + QStringLiteral("  ") + PadRight(c.Name, 28);
        if (fis)
            return text + Blanks(8) + PadRight(c.Team, 3) + Blanks(3) + FormatTimeApostrophe(ms);
        return text + PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth) +
               FormatTimeMs(ms, 10, TimePrecisionOf(CurrentHeader()));
    }

    QString sectionLine(int position) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        QString text = Blanks(11) + PadLeft(CompetitorNumber(c, options), 6) + QStringLiteral("  ") + PadRight(c.Name, 28);
        if (fis)
            text += Blanks(8) + PadRight(c.Team, 3);
        else
            text += PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth);
        if (c.Time[run].Status == StatusDSQ)
            text += DisqualificationText(c.Time[run]);
        return text;
    }

    void write() const
    {
        TReportWriter &report = TheReport();
        const HeaderDataType &header = CurrentHeader();
        ResultsRaceHeader(RunResultsTitle(options.OfficialResults, run, header.NumRuns));
        report.AddLine(RunConditionsLine(header));
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        report.AddBlankLines(1);
        headings();

        ResultsPages pages(RunResultsFooterCode, [this] { headings(); });
        pages.Begin();
        const int r = run;
        int previousRank = -1;
        for (int position : RowsWhere(start, fini, [r](const CompetitorType &c) { return c.Time[r].Status == StatusTime; })) {
            GuardedVoid(Module, 2801, [&] {
                const int rank = RunRank(CurrentHalf().Comp[position], position, run);
                const QString rankText = rank == previousRank ? Blanks(11) : IntToTextWidth(rank, 11);
                previousRank = rank;
                pages.Row(finisherLine(position, rankText));
            });
        }

        QList<qint32> statuses = {StatusNPS, StatusDNS, StatusDNF, StatusDSQ};
        if (run == 1)
            for (qint32 held : {StatusNPS2, StatusDNS2, StatusDNF2, StatusDSQ2})
                if (AnyWithStatus(CurrentHalf().Comp, start, fini, held, 1))
                    statuses.append(held);
        for (qint32 status : statuses) {
            const QList<int> rows =
                RowsWhere(start, fini, [r, status](const CompetitorType &c) { return c.Time[r].Status == status; });
            pages.Section(QStringLiteral("  ") + Language(RunSectionTitle(run, status)), rows,
                          [this](int position) { return sectionLine(position); });
        }
        pages.Close();
    }
};

} // namespace

QString RunResultsTitle(bool official, int run, int numRuns)
{
    QString title = official ? QStringLiteral("OFFICIAL RESULTS") : QStringLiteral("UNOFFICIAL RESULTS");
    if (run == 2)
        title += QStringLiteral(" - 2nd Run");
    else if (numRuns != 1)
        title += QStringLiteral(" - 1st Run");
    return title;
}

QString RunSectionTitle(int run, qint32 status)
{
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

bool RunResults(int Run, int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 2802, false, [&] {
        if (Run != 1 && Run != 2)
            return false;
        const HeaderDataType &header = CurrentHeader();
        const bool fis = IsFISLevel(header.RaceLevel);
        ReportChoicesType choices;
        choices.WantOfficials = true;
        choices.WantNumber = true;
        choices.WantClub = header.RaceLevel == QLatin1Char('U');
        choices.WantClubFIS = fis;
        if (!TheReportOptionWindows().ShowReportOptions(choices))
            return false;

        TheReport().Clear();
        if (SortFirst)
            SortByRunResult(Run, Start, Fini, true);
        RunReport report;
        report.run = Run;
        report.start = std::max(Start, 1);
        report.fini = std::min(Fini, int(CurrentHalf().NumberComps));
        report.options = ReportOptions;
        report.fis = fis;
        // A failure inside leaves the lines written so far; the report is still shown.
        GuardedVoid(Module, 2803, [&] { report.write(); });
        return true;
    });
}

} // namespace pistora
