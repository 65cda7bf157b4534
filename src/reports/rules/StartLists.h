#pragma once

// The start lists of both runs, over list positions start..fini of the current half (the rows the
// main window passes: the selected block, or the whole list).
//
// With sortFirst a list first puts exactly that range into its own order, in place, so the order
// it printed is the order the list keeps: run 1 by start number (para events then by category),
// run 2 the usual reversed top group of run 1 followed by the other finishers, with the FIS
// qualifier cut, the non-finishers placed below when they are included, and the collegiate team
// seeding when the user chooses it.
//
// Each list is told its context (the form, the time precision) and the writer its lines go to.
// The text lists clear the writer and write their lines; they return false when the user cancels
// one of their questions (nothing is written then) and true otherwise. An unexpected failure is
// recorded in the error trace and what was written stays.

#include <QtGlobal>

namespace pistora {

struct CompetitorType;
struct ReportContext;
class TReportWriter;

// The first-run list (also the current round of a judged event and the qualifying list of a
// parallel event); forHandTimers replaces the points by a line to write the time on.
bool FirstRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                       bool forHandTimers);
// Two competitors to a line, 110 to a page; the optional columns come from the condensed options
// window (asked here; false when it is cancelled).
bool FirstRunStartListCondensed(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

// The second-run list (81 columns). includeDnfDq lists the run-1 DNF and DSQ competitors below the
// finishers, includeDNS the run-1 DNS ones; a run-2 DNQ is never listed.
bool SecondRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                        bool includeDnfDq, bool includeDNS);
bool SecondRunStartListCondensed(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                                 bool includeDnfDq, bool includeDNS);

// ---- Graphic lists ----
// In the graphic form of its context FirstRunStartList fills the graphic report table instead of
// writing lines (no club question: the club column is always there). The lists below exist only
// in graphic form; they read the choices of the graphic options window (GraphicReportOptions:
// the condensed fields, the include boxes, the logos, the list heading) and fill the table,
// whose pages the main window then lays out with the options window.
//
// The condensed lists put two or three competitors side by side on a row. Each page holds as
// many rows as its bands leave room for (fewer on page 1 with the top logo); the first column
// of a page runs down, then the next, and every row of a page is made, so that each page starts
// with its own competitors.
void GraphicsCondensedStartListRun1(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);
void GraphicsCondensedStartListRun1_3Column(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);
// The second-run list in graphic form, one competitor a row, the run-1 time beside the name.
void GraphicsStartListRun2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);
// The condensed second-run lists: running numbers, and the run-1 result (with its rank) when
// chosen; competitors not listed leave their place of the row empty.
void GraphicsCondensedStartListRun2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);
void GraphicsCondensedStartListRun2_3column(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

// The FIS qualifier cut of a second run over positions first..last: when the race is on a FIS
// level with two runs and NumQual2ndRun (q) is not 0, every run-1 finisher slower than the q-th
// best run-1 time of the range is marked DNQ for run 2 (ties with the q-th stay in). Only a run 2
// with no status yet, or one the cut itself marked, is touched; a DNQ the cut marked and that no
// longer applies (a corrected run 1, a larger q, no cut any more) is taken back. Each change is
// written into the competitor's run-2 audit trail and marks the competitor changed. Returns the
// number of competitors changed.
int MarkNotQualifiedForRun2(int first, int last);

// Whether the run-2 DNQ of a competitor was set by the qualifier cut (its newest run-2 audit line
// is the cut's).
bool DNQByQualifierCut(const CompetitorType &competitor);

// The second-run order of positions start..fini: the reversed top group (NumToReverse) of run 1,
// the qualifier cut, and with includeDnfDq the run-1 non-finishers below the finishers (DNS ones
// only with includeDNS). Returns the size of the group reversed.
int SecondRunOrder(int start, int fini, bool includeDnfDq, bool includeDNS);
// Whether a second-run list shows the competitor: a run-1 finisher, or an included non-finisher;
// never one with a run-2 DNQ.
bool ListedOnSecondRun(const CompetitorType &competitor, bool includeDnfDq, bool includeDNS);
// On a collegiate (USCSA) race, whether the user wants the team seeding instead of the usual
// order; false without asking on other races.
bool AskSullivanOrder();

} // namespace pistora
