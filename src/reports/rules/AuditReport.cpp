/*
 * Groups the results of one or both runs by the reason of their newest audit line and writes a
 * section for each group. WriteRun sorts a private copy of the half and offers the same rows to
 * AuditSourceSection with a different test each time: first the known sources, then each unknown
 * reason, then results without entries. Within a section the long histories come first in full,
 * and results with a single entry are reduced to rows of bib numbers. Text after the introduction
 * goes through AuditReportLine, so the paginator counts it.
 */
#include "reports/rules/AuditReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/AuditReasons.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/SecretaryReportParts.h"

#include <QMap>

#include <algorithm>
#include <memory>
#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// At 5 characters a bib, a full line is 75 characters wide.
constexpr int AuditBibsPerLine = 15;

// The newest line's reason, or the whole line when it has no reason field; empty without a line.
QString NewestReason(const TimeType &run)
{
    // Audit lines are numbered from 1, with the newest first. Falling back to the whole line keeps
    // a result without a reason field out of the "No Audit Entries" section, which is found by an
    // empty return value here.
    if (TrimBlanks(run.Audit[1]).isEmpty())
        return QString();
    const QString reason = TrimBlanks(AuditLineReason(run, 1));
    return reason.isEmpty() ? TrimBlanks(run.Audit[1]) : reason;
}

class AuditReportWriter {
public:
    AuditReportWriter(const ReportContext &context, TReportWriter &report)
        : context_(context), report_(report), pages_(report, {.Limit = 44, .FooterCode = 0, .CounterAfterHeadings = 1})
    {
        // Both callbacks capture this, so the object must stay where it was built; a copy or move
        // would leave them pointing at the old one.
        pages_.EndPage = [this](TReportPaginator &p) { PaddedPageEnd(context_, p); };
        pages_.StartPage = [this](TReportPaginator &p) { TitlePageStart(context_, p); };
    }

    void Write(int start, int fini, int runRequested)
    {
        GuardedVoid(Module, 6001, [&] {
            const SexType &half = ReportHalf(context_);
            report_.Clear();
            WriteDescribedTitleBlock(context_, report_, DisciplineTitle(half.NonComp.Header.RaceType),
                                     Language(context_, QStringLiteral("AUDIT REPORT")));
            report_.AddBlankLines(1);
            // The report's own wording, kept as the delegates know it.
            report_.AddLine(QStringLiteral("This goal of this report is to show where the results came from and hilight possible"));
            report_.AddLine(QStringLiteral("problems. Every time a result is created or changed an audit entry is added for that"));
            report_.AddLine(QStringLiteral("result. Each result may have up to 20 entries but typically will have just one."));
            report_.AddLine(QStringLiteral("The results with more than one audit entry are of most interest and so are listed"));
            report_.AddLine(QStringLiteral("here in full. This way the history related to that result may be inspected."));
            pages_.Begin(12);
            // The request is 1 or 2 for a single run and 3 for both; with any other value only the
            // introduction is written.
            for (int run = 1; run <= 2; ++run)
                if (runRequested == run || runRequested == 3)
                    WriteRun(half, start, fini, run);
            AuditReportEnd();
        });
    }

private:
    void AuditReportLine(const QString &text)
    {
        pages_.NextRow();
        report_.AddLine(text);
    }

    void WriteRun(const SexType &half, int start, int fini, int run)
    {
        GuardedVoid(Module, 6002, [&] {
            if (start > fini)
                return;
            // The report's own copy: bib order, then the longest histories first.
            const auto ordered = std::make_unique<SexType>(half);
            SortByBib(*ordered, start, fini, true);
            std::vector<const CompetitorType *> rows;
            for (int i = start; i <= fini; ++i)
                rows.push_back(&ordered->Comp[i]);
            // The stable sort keeps the bib order among equal counts: bibs 4, 7 and 9 with 1, 3
            // and 3 lines come out as 7, 9, 4. AuditSourceSection depends on the counts going
            // down.
            std::stable_sort(rows.begin(), rows.end(), [run](const CompetitorType *a, const CompetitorType *b) {
                return AuditLineCount(a->Time[run]) > AuditLineCount(b->Time[run]);
            });
            for (const QString &source : AuditSources())
                AuditSourceSection(rows, run, source, [&](const QString &reason) { return AuditSourceOf(reason) == source; });
            // A reason of no source (from another program's file) still gets a section of its own.
            QMap<QString, bool> others;
            for (const CompetitorType *c : rows) {
                const QString reason = NewestReason(c->Time[run]);
                if (!reason.isEmpty() && AuditSourceOf(reason).isEmpty())
                    others.insert(reason, true);
            }
            // The map holds each unknown reason once and in sorted order, so results that share a
            // reason share one section.
            for (auto it = others.cbegin(); it != others.cend(); ++it) {
                const QString other = it.key();
                AuditSourceSection(rows, run, other, [&](const QString &reason) { return reason == other; });
            }
            // The empty source name makes AuditSectionTitle write "No Audit Entries".
            AuditSourceSection(rows, run, QString(), [](const QString &reason) { return reason.isEmpty(); });
        });
    }

    void AuditSectionTitle(int run, const QString &source)
    {
        AuditReportLine(QString());
        AuditReportLine(QStringLiteral("Run ") + QString::number(run) + QStringLiteral(" - ") +
                        (source.isEmpty() ? QStringLiteral("No Audit Entries") : source));
    }

    // Blank lines to the limit, two more and the footer of the last page.
    void AuditReportEnd() { pages_.Finish(); }

    // Writes nothing, not even a title, when no row passes the belongs test. The members keep the
    // falling order of counts from rows, so the first has the longest history and the single
    // entries form one block at the end.
    template <typename Belongs>
    void AuditSourceSection(const std::vector<const CompetitorType *> &rows, int run, const QString &source, Belongs belongs)
    {
        GuardedVoid(Module, 6003, [&] {
            std::vector<const CompetitorType *> members;
            for (const CompetitorType *c : rows)
                if (belongs(NewestReason(c->Time[run])))
                    members.push_back(c);
            if (members.empty())
                return;
            // A section's title stays with its first entry.
            const int firstCount = AuditLineCount(members.front()->Time[run]);
            // For a first history of 3 lines this reserves 8: a blank line, the title, the column
            // headings, the name line, 3 entries and a closing blank line. Otherwise 4 lines cover
            // the blank line, the title, the "only entry" line and the first row of bibs.
            pages_.KeepTogether(firstCount > 1 ? 3 + firstCount + 2 : 4);
            AuditSectionTitle(run, source);
            int previousCount = -1;
            QString bibs;
            int bibCount = 0;
            bool first = true;
            for (const CompetitorType *c : members) {
                const TimeType &t = c->Time[run];
                const int count = AuditLineCount(t);
                // Starting at -1 makes the first member count as a change. As counts only fall,
                // the column headings appear once, before the histories, and the "only entry" line
                // once, after them.
                if (count != previousCount) {
                    if (count > 1 && first) {
                        pages_.KeepTogether(1 + count + 2);
                        AuditReportLine(QStringLiteral("   Bib  Name                        Result   Source"));
                    }
                    if (count == 1) {
                        AuditReportLine(QStringLiteral("   Bibs with this as their only entry : "));
                        bibs.clear();
                        bibCount = 0;
                    }
                }
                if (count < 2) {
                    // A full row is written only when another bib arrives, so exactly 15 bibs
                    // leave no empty row behind. With 32 bibs the rows hold 15, 15 and 2, the last
                    // being written after the loop.
                    if (bibCount == AuditBibsPerLine) {
                        AuditReportLine(bibs);
                        bibs.clear();
                        bibCount = 0;
                    }
                    bibs += PadLeft(c->Bib, 5);
                    ++bibCount;
                } else {
                    // A history stays on one page.
                    pages_.KeepTogether(count + 2);
                    AuditReportLine(PadLeft(c->Bib, 5) + QStringLiteral("  ") + PadRight(c->Name, 18));
                    for (int n = 1; n <= count; ++n)
                        AuditReportLine(Blanks(7) + PadLeft(AuditLineDate(t, n), 10) + PadLeft(AuditLineTime(t, n), 13) +
                                        PadLeft(AuditLineResult(t, n), 12) + QStringLiteral("  ") +
                                        TrimBlanks(AuditLineReason(t, n)));
                    AuditReportLine(QString());
                }
                previousCount = count;
                first = false;
            }
            if (bibCount > 0)
                AuditReportLine(bibs);
        });
    }

    const ReportContext &context_;
    TReportWriter &report_;
    TReportPaginator pages_;
};

} // namespace

void AuditReport(const ReportContext &context, TReportWriter &report, int start, int fini, int runRequested)
{
    // The temporary writer lives until Write returns, which covers the whole use of its callbacks
    // and of the references it holds.
    AuditReportWriter(context, report).Write(start, fini, runRequested);
}

} // namespace pistora
