#pragma once

// The referee's report of one run: a fixed one-page form (US Letter) with the race's header, up
// to 11 disqualifications with bib, name, team, gate and rule, up to 23 bibs that did not start
// and up to 75 that did not finish, and room for what the referee fills in by hand (details of
// the disqualifications, time published, deadline, signature). Competitors beyond the room of a
// list are left for the referee to write; the user is told.

#include "reports/rules/BandedReport.h"

#include <QString>
#include <QStringList>

namespace pistora {

inline constexpr int RefereeDSQRows = 11;
inline constexpr int RefereeDNSPlaces = 23;
inline constexpr int RefereeDNFPlaces = 75;

// What is asked before the report is made (OK / Cancel).
extern const QString RefereeReportQuestion;
// "Too many DSQs!\r\rThere is only room on the form for\r11 DSQs to be listed. ..." and the like
// for the other lists.
QString RefereeTooManyText(const QString &what, int room);
extern const QString RefereeNoDSQsText; // "  --  NO DSQs  --"

// The empty form.
TBandedReport MakeRefereeReportTemplate();

// Fills the form for run `runNum` (1 or 2) of the current half, in list order. Returns the
// messages for lists that ran out of room, in the order DSQ, DNS, DNF.
QStringList FillRefereeReport(TBandedReport &form, int runNum);

} // namespace pistora
