/*
 * Counts text lines into pages, builds the small column texts and changes the race for the length
 * of one report. ResultsPages gives the paginator two callbacks, one that closes a page with its
 * footer and one that opens the next with title, headings and running title. Callers write the
 * first page's header and headings, then call Begin, then Row, Line or Section, and finally Close.
 * Rows are passed around as positions in the current half, so a list from RowsWhere holds only
 * until that half is sorted again.
 */
#include "reports/rules/ResultsCommon.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportHeaders.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// A section starts on a new page from this line on.
constexpr int SectionStartLimit = 39;

} // namespace

ResultsPages::ResultsPages(const ReportContext &context, TReportWriter &report, int footerCode,
                           std::function<void()> headings)
    : context_(context), pages_(report, {.Limit = ResultsPageLines, .FooterCode = footerCode, .CounterAfterHeadings = 1}),
      headings_(std::move(headings))
{
    // Both callbacks capture this, so the object has to stay where it was built while pages are
    // written.
    pages_.EndPage = [this](TReportPaginator &p) {
        if (p.Page() == 1)
            p.Writer().AddBlankLines(1);
        WritePageFooter(context_, p.FooterCode(), p.Page(), p.Writer());
    };
    pages_.StartPage = [this](TReportPaginator &p) {
        WriteReportTitle(context_, p.Writer());
        p.Writer().AddBlankLines(1);
        if (headings_)
            headings_();
        if (!running_.isEmpty()) {
            p.Writer().AddLine(running_);
            p.Writer().AddBlankLines(1);
            // The running title and its blank line take room from the rows; uncounted, they would
            // push the page two lines past its limit.
            p.Count(2);
        }
    };
}

void ResultsPages::Begin()
{
    pages_.Begin(ResultsFirstPageLine);
}

void ResultsPages::Row(const QString &line)
{
    pages_.NextRow(1);
    pages_.Writer().AddLine(line);
}

void ResultsPages::Line(const QString &line)
{
    pages_.Count(1);
    pages_.Writer().AddLine(line);
}

void ResultsPages::FillAndBreak()
{
    pages_.PadToLimit();
    pages_.BreakPage();
}

void ResultsPages::Close()
{
    GuardedVoid(Module, 2701, [&] {
        pages_.PadToLimit();
        // The footer is written directly because BreakPage would also open a next page with its
        // title and headings.
        WritePageFooter(context_, pages_.FooterCode(), pages_.Page(), pages_.Writer());
    });
}

void ResultsPages::Section(const QString &titleLine, const QList<int> &rows, const std::function<QString(int)> &rowText)
{
    GuardedVoid(Module, 2702, [&] {
        // The title of the section before does not run onto the page this one starts.
        running_.clear();
        // At counter 38 the blank line, the title and the second blank bring it to 41, still below
        // the limit of 43; at 39 the section moves to a new page.
        if (Counter() < SectionStartLimit)
            Line(QString());
        else
            FillAndBreak();
        Line(titleLine);
        // Set only after the title is written, or a page started just above would show it twice.
        // It stays set until the next section or SetRunningTitle.
        running_ = titleLine;
        if (rows.isEmpty())
            return;
        Line(QString());
        for (int position : rows) {
            // A failing row is left out; the others follow.
            GuardedVoid(Module, 2703, [&] { Row(rowText(position)); });
        }
    });
}

QList<int> RowsWhere(int first, int last, const std::function<bool(const CompetitorType &)> &test)
{
    return Guarded(Module, 2704, QList<int>(), [&] {
        QList<int> rows;
        const SexType &half = CurrentHalf();
        // Positions count from 1, so 0 to 200 on a list of 120 becomes 1 to 120. A range that ends
        // before it starts gives an empty list, and so does a failure.
        last = std::min(last, int(half.NumberComps));
        for (int p = std::max(first, 1); p <= last; ++p)
            if (test(half.Comp[p]))
                rows.append(p);
        return rows;
    });
}

QString NumberCaption(const ReportOptionsType &options)
{
    return options.BibNumberOnResults ? QStringLiteral("BIB") : QStringLiteral(" ST");
}

QString CompetitorNumber(const CompetitorType &c, const ReportOptionsType &options)
{
    return options.BibNumberOnResults ? c.Bib : c.StartNumber;
}

QString YearText(int yearOfBirth)
{
    if (yearOfBirth == 0)
        return Blanks(3);
    // The added 100 keeps a negative year within 00 to 99: 2005 gives "/05". The result is as wide
    // as the three blanks above, so the columns after it hold.
    return QStringLiteral("/") + IntToTextZeroPad(((yearOfBirth % 100) + 100) % 100, 2);
}

QString ClubOrNation(const CompetitorType &c, const ReportOptionsType &options)
{
    return options.ClubYearOnResults ? c.ClubQuota : c.Team;
}

QString RunConditionsLine(const ReportContext &context, const HeaderDataType &header)
{
    return Guarded(Module, 2705, QString(), [&] {
        return Language(context, QStringLiteral("WEATHER:")) + QStringLiteral(" ") + PadRight(header.Weather, 21) +
               Language(context, QStringLiteral("SNOW:")) + QStringLiteral(" ") + PadRight(header.Snow, 22) +
               Language(context, QStringLiteral("TEMP. S:")) + IntToTextWidth(header.StartTemp, 3) + QStringLiteral(" C F:") +
               IntToTextWidth(header.FinishTemp, 3) + QStringLiteral(" C");
    });
}

QString SectionCompetitorText(const CompetitorType &c, const ReportOptionsType &options, bool fis)
{
    // The 11 blanks stand where a finisher's line has its rank. After the name both forms fill 11
    // columns, 8 + 3 with the nation alone or 3 + 5 + 3 with class, club and year.
    const QString text = Blanks(11) + PadLeft(CompetitorNumber(c, options), 6) + QStringLiteral("  ") + PadRight(c.Name, 28);
    if (fis)
        return text + Blanks(8) + PadRight(c.Team, 3);
    return text + PadRight(ClassWithSex(c), 3) + PadLeft(ClubOrNation(c, options), 5) + YearText(c.YearOfBirth);
}

QString GraphicBib(const CompetitorType &c)
{
    return (c.SnowSeed ? QStringLiteral("*") : QString()) + c.Bib;
}

void AddGraphicSectionTitle(const ReportContext &context, const QString &title, int count)
{
    // Neither the space above a title nor the title ends a page: they go on with its first row.
    AddReportLine(2).KeepWithNext = count > 0;
    QString text = title;
    if (count > 0)
        text += QStringLiteral(":   ") + QString::number(count) + QStringLiteral(" ") +
                Language(context, count == 1 ? QStringLiteral("competitor") : QStringLiteral("competitors"));
    ReportLineType &heading = AddReportLine(2);
    heading.Cells[1] = text;
    heading.KeepWithNext = count > 0;
}

// The old level is read through header_, so header_ must stay declared before level_. The
// reference also makes the destructor restore this same header.
RaceLevelScope::RaceLevelScope(QChar level) : header_(CurrentHeader()), level_(header_.RaceLevel)
{
    header_.RaceLevel = level;
}

RaceLevelScope::~RaceLevelScope()
{
    header_.RaceLevel = level_;
}

TrainingConversionScope::TrainingConversionScope(int first, int last) : half_(CurrentHalf())
{
    last = std::min(last, int(half_.NumberComps));
    for (int p = std::max(first, 1); p <= last; ++p) {
        TimeType &run = half_.Comp[p].Time[1];
        if (run.Status == StatusDSQ && run.Start != 0 && run.Finish != 0) {
            run.Status = StatusTime;
            // Copied after the status change, because Converted and the destructor look for the
            // record as it stands during the report. A copy taken earlier would hold the
            // disqualified status and not match.
            converted_.append(half_.Comp[p]);
        }
    }
}

TrainingConversionScope::~TrainingConversionScope()
{
    // Never throws: the race is put back as far as it can be, and a record that cannot be found
    // again is recorded in the error trace.
    GuardedVoid(Module, 2706, [&] {
        // Marks positions already put back, so that of two equal records at 4 and 9 the first copy
        // takes 4 and the second 9. Slot 0 is unused.
        QList<bool> restored(half_.NumberComps + 1, false);
        for (const CompetitorType &record : converted_) {
            bool found = false;
            for (int p = 1; p <= half_.NumberComps && !found; ++p) {
                if (restored[p] || !(half_.Comp[p] == record))
                    continue;
                half_.Comp[p].Time[1].Status = StatusDSQ;
                restored[p] = true;
                found = true;
            }
            if (!found)
                LogErrorTrace(QString::fromLatin1(Module), 2708, QStringLiteral("EListError"));
        }
    });
}

bool TrainingConversionScope::Converted(int position) const
{
    return Guarded(Module, 2707, false, [&] {
        const CompetitorType &c = half_.Comp[position];
        return std::any_of(converted_.begin(), converted_.end(), [&](const CompetitorType &r) { return r == c; });
    });
}

} // namespace pistora
