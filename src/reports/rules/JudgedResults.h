#pragma once

// The results of judged events (halfpipe, slopestyle, big air) over list positions st..fini of
// the current half: the official results of the whole event, every judge's score of every run,
// the round score, the rank and the place points, grouped by the round each competitor reached;
// and the results of the header's current round, used while the event runs.
//
// Ranks: a competitor whose round score equals that of the one listed before him shares his
// rank unless the judged tie-break decides between them; a round score of 0 gets no rank (in the
// official results only in the last round in play).

#include <QString>

namespace pistora {

struct HeaderDataType;
struct ReportContext;
class TReportWriter;

inline constexpr int JudgedOfficialFooterCode = 8;
inline constexpr int JudgedRoundFooterCode = 99;

// A snowboard or freeski halfpipe, slopestyle or big air: the races these results are made for.
bool IsJudgedSnowEvent(const HeaderDataType &header);

// The warning of the round results when a tie straddles the number who go on from the semi finals.
QString TopSeedTieWarning();

// SortFirst: the final order of the event over all rounds in play. True when written.
bool HalfPResults(const ReportContext &context, TReportWriter &report, int st, int fini, bool sortFirst);
// SortFirst: by score, best first, ties broken by the judged rules. A tie at the semi finals'
// qualifying place is warned of once, after the report is written. True when written.
bool HalfPResultsFromRound(const ReportContext &context, TReportWriter &report, int st, int fini, bool sortFirst);

} // namespace pistora
