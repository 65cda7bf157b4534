#pragma once

// The lists of a masters race, all grouped by class (men and women run in the men's half, each
// competitor's sex letter in front of his class): the start list, the first-run results, the
// second-run start list and the race results. Each class is headed with its sex word and age
// range from the masters class table of the defaults, which a report only reads.

#include <QString>

#include <functional>
#include <optional>

namespace pistora {

struct ClassDataType;
struct ReportContext;
class TReportWriter;

enum class MastersReportType { StartList = 1, FirstRunResults = 2, SecondRunStartList = 3, RaceResults = 4 };

// Where the competitors without a first-run finish go in the second-run start list.
enum class MastersNonFinisherPlacement { EndOfClass = 0, AfterAllTimes = 1, NoSecondRun = 2 };
// How each class of the second-run start list is ordered.
enum class MastersTimeOrder { BibboTop5 = 0, FastestFirst = 1, SlowestFirst = 2 };

// The choices of the second-run options window.
struct MastersSecondRunChoices {
    bool Sort = true;
    MastersNonFinisherPlacement Placement = MastersNonFinisherPlacement::EndOfClass;
    bool FullHeader = true;
    MastersTimeOrder TimeOrder = MastersTimeOrder::BibboTop5;
};

// Asks for the second-run choices; none when the window was cancelled.
using MastersSecondRunAsk = std::function<std::optional<MastersSecondRunChoices>()>;

// "CLASS 5:  Women 35-39 (F5)" for class text F5 (before centring): the sex word from the first
// letter and the age range of the class number in the table (class 1 from the minimum age, 18 when
// that is 0); the sex word and range are left out for a class text of fewer than two characters,
// the range for a number outside 1..15.
QString MastersClassHeading(const QString &classText, const ClassDataType &classes);

// What MastersReports returns.
inline constexpr int MastersReportMade = 1;
inline constexpr int MastersReportCancelled = 2;

// The report over rows Start..Fini of the current half. Types 1, 2 and 4 ask "Full Header
// (forerunners etc.) ?" and sort when SortFirst; type 4 titles by the official choice of the
// report options; type 3 asks `askSecondRun` (its sort choice replaces SortFirst) and returns
// MastersReportCancelled, nothing written, when that is cancelled.
int MastersReports(const ReportContext &context, TReportWriter &writer, MastersReportType ReportType, int Start,
                   int Fini, bool SortFirst, const MastersSecondRunAsk &askSecondRun = {});

} // namespace pistora
