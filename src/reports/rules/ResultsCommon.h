#pragma once

// What the run results and race results reports share: their pages (43 lines of list text, the
// first page starting at line 28 below the race header, the column headings and the current
// section title repeated on every new page), the status sections, the small column texts, and the
// scopes that change the race for the time of one report and put it back on every exit.

#include "core/files/MainClock.h"
#include "core/model/RaceData.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>

namespace pistora {

// ---- Pages ----

class ResultsPages {
public:
    // The report's context (its title blocks and footers), the writer the pages go to, the
    // report's footer code and its column headings (written at the top of every page, below the
    // title block and a blank line).
    ResultsPages(const ReportContext &context, TReportWriter &report, int footerCode, std::function<void()> headings);

    // The first page, its headings written: the counter stands at line 28.
    void Begin();
    // A competitor line: a new page first when the page is full.
    void Row(const QString &line);
    // A line that belongs to what follows it (a section title, a blank line): counted, never
    // breaking the page.
    void Line(const QString &line);
    // The title repeated under the headings of every new page; empty for none.
    void SetRunningTitle(const QString &title) { running_ = title; }
    const QString &RunningTitle() const { return running_; }
    // Blank lines up to line 43, and the next page.
    void FillAndBreak();
    // The last page: blank lines up to line 43 and its footer.
    void Close();
    int Counter() const { return pages_.Counter(); }
    int Page() const { return pages_.Page(); }

    // A status section: a blank line (or a new page when the page is nearly full), the title
    // line, and when rows are given a blank line and one line per row; the title runs on the
    // pages the section takes.
    void Section(const QString &titleLine, const QList<int> &rows, const std::function<QString(int)> &rowText);

private:
    ReportContext context_;
    TReportPaginator pages_;
    std::function<void()> headings_;
    QString running_;
};

// The page limits of these reports.
inline constexpr int ResultsFirstPageLine = 28;
inline constexpr int ResultsPageLines = 43;

// ---- Rows ----

// List positions first..last of the current half (last cut to the list) that pass the test, in
// list order.
QList<int> RowsWhere(int first, int last, const std::function<bool(const CompetitorType &)> &test);

// ---- Column texts ----

// " ST" when start numbers are chosen, else "BIB"; the number itself.
QString NumberCaption(const ReportOptionsType &options);
QString CompetitorNumber(const CompetitorType &c, const ReportOptionsType &options);
// "/" and the last two digits of the year of birth; three blanks when it is not given.
QString YearText(int yearOfBirth);
// ClubQuota when club/year is chosen, else Team.
QString ClubOrNation(const CompetitorType &c, const ReportOptionsType &options);
// The competitor of a status section's line: 11 blanks, the number and the name, then the nation
// on a FIS list, else class, club or nation and year.
QString SectionCompetitorText(const CompetitorType &c, const ReportOptionsType &options, bool fis);
// "WEATHER: ..." with snow and temperatures, one line.
QString RunConditionsLine(const ReportContext &context, const HeaderDataType &header);

// ---- The graphic form ----

// The bib, after "*" for a snow-seeded competitor.
QString GraphicBib(const CompetitorType &c);
// A status section's title: an empty row and the title row (style 2), the title followed by the
// number of competitors when it has any; a section with rows prints both on the page of its first.
void AddGraphicSectionTitle(const ReportContext &context, const QString &title, int count);

// ---- Temporary changes of the race ----

// The race level of the current half set for the lifetime of the scope (the national list of a
// FIS race is written at level "U") and the previous level put back on every exit; the timed
// save waits meanwhile.
class RaceLevelScope {
public:
    explicit RaceLevelScope(QChar level);
    ~RaceLevelScope();
    RaceLevelScope(const RaceLevelScope &) = delete;
    RaceLevelScope &operator=(const RaceLevelScope &) = delete;

private:
    AutosaveHold hold_;
    HeaderDataType &header_;
    QChar level_;
};

// Training results list a disqualified run 1 that has both its start and finish as a time. The
// scope turns those runs of positions first..last into times, and on every exit turns them back
// into disqualifications, wherever the report's sorting has moved the competitors: each is found
// again by its whole record. The timed save waits meanwhile.
class TrainingConversionScope {
public:
    TrainingConversionScope(int first, int last);
    ~TrainingConversionScope();
    TrainingConversionScope(const TrainingConversionScope &) = delete;
    TrainingConversionScope &operator=(const TrainingConversionScope &) = delete;

    // Whether the competitor at a list position is one of the converted.
    bool Converted(int position) const;
    int Count() const { return int(converted_.size()); }

private:
    AutosaveHold hold_;
    SexType &half_;
    // The converted records as they are while converted.
    QList<CompetitorType> converted_;
};

} // namespace pistora
