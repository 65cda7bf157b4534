#pragma once

// The competitor grid of the main window as plain rules: which columns a half shows for its kind
// of race, with their titles, hints and base widths; the text of every cell; the result-audit
// summary and the hidden-competitor label; and what a click on a column title sorts by. The
// window only shows what these give.
//
// Grid row n shows list position n of the current half; row 0 is the title row.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

namespace pistora {

struct CompetitorType;
struct HeaderDataType;
struct SexType;

// Columns 0..20 at most.
inline constexpr int GridMaxColumns = 21;

// What the alternate points column (the "Race Pts" column) shows.
enum AltColumnUse : int {
    AltUseRacePts = 0,
    AltUseAmountPaid = 1,
    AltUseCustom1 = 2,
    AltUseCustom2 = 3,
    AltUseCrossReference1 = 4,
    AltUseCrossReference2 = 5,
    AltUseParaClass = 6,
};
inline constexpr int AltColumnUseCount = 7;

// The column title of a use: "Race Pts", "Amnt Paid", "Custom 1", "Custom 2", "X Ref 1", "X Ref 2",
// "Para Class"; "Race Pts" for a code outside 0..6.
QString RacePtsColumnTitle(int use);
// The cell text of a use other than race points (those are computed with the row); empty for
// race points. Amount paid: 0 empty, a complimentary entry "Comp", else two decimals.
QString RacePtsColumnText(const CompetitorType &competitor, int use);

// The column set-ups, tested in this order.
enum class GridKind {
    Judged,    // halfpipe, slopestyle, big air
    Cross,     // boarder and ski cross heats
    XCTimed,   // cross-country individual, mass or sprint start
    XCPursuit, // cross-country two-day pursuit
    XCOther,   // cross-country of another start type: columns stay as they were
    Parallel,  // two runs on a dual course
    TwoRuns,
    OneRun,
};
GridKind CompetitorGridKind(const HeaderDataType &header);

// What the grid's title row holds: the column count, and each column's title, hover hint and base
// width in pixels (before the window-width spread). Entries a set-up does not write keep their
// last value.
struct GridHeaderType {
    int ColCount = 11;
    std::array<QString, GridMaxColumns> Title;
    std::array<QString, GridMaxColumns> Comment;
    std::array<int, GridMaxColumns> Width{};
    bool operator==(const GridHeaderType &) const = default;
};

// The title row as the window starts: "Bib", "St #", "NAT#/FIS#", "Name", "YOB", "Team", "Club",
// "Class", "    Pts." with their sort hints and widths 25, 30, 65, 130, 30, 35, 35, 35, 40.
GridHeaderType InitialGridHeader();

// Sets the title row for a half: the common columns 1 and 7, then the columns from 9 on by kind.
// `leftColour` and `rightColour` are the dual course colours. Throws ERangeError when the kind
// needs a column past 20 (more than 8 cross rounds).
void SetUpGridColumns(GridHeaderType &grid, const HeaderDataType &header, int altUse, const QString &leftColour,
                      const QString &rightColour);

// What the cell texts of a fill depend on besides the competitor.
struct GridRowContext {
    GridKind Kind = GridKind::OneRun;
    int AltUse = AltUseRacePts;
    bool ShowUSCSANumber = false; // header tab: show the USCSA number instead of NAT#/FIS#
    bool ShowUSCSAClass = false;  // header tab: show the USCSA class instead of the class
};
GridRowContext MakeGridRowContext(const HeaderDataType &header, int altUse, bool showUSCSANumber,
                                  bool showUSCSAClass);

// The texts of columns 0..20 of list position `position` (1-based) of the current half. A view:
// nothing of the race is changed (a masters or cross-country sex letter other than "F" or "M"
// shows as "M" but stays as stored). Guarded: a failure is logged and the cells written before
// it are kept.
std::array<QString, GridMaxColumns> CompetitorGridRow(const GridRowContext &context, int position);

// "Result Audit: e Electronic Results, i Imported, m Manual ( marked with a leading * )" from the
// newest audit line of each run of an alpine or masters half; empty when nothing is counted (the
// label is hidden then).
QString ResultAuditSummary(const SexType &half);

// "3 hidden competitors", "1 hidden competitor"; empty for 0.
QString HiddenCompetitorsText(int numberHidden);

// --- Sorting from the title row ----------------------------------------------------------------

// Bib and name of each list position 1..NumberComps of the current half.
using CompetitorListSnapshot = QList<QPair<QString, QString>>;
CompetitorListSnapshot SnapshotCompetitorList();
// True when every list position holds the same bib and name as in the snapshot.
bool ListOrderUnchanged(const CompetitorListSnapshot &snapshot);
// True when a non-blank value of custom field 1 or 2 in first..last reads as a whole number
// above 0.
bool CustomColumnIsNumeric(int field, int first, int last);

// True when a trimmed title sorts the list ("Bib", "Name", "Team", "Club", "Class", "St #", "YOB",
// "Pts.", "Time", "Time 1", "Time 2", "Combined", "Custom 1", "Custom 2").
bool IsSortableTitle(const QString &title);
// A click on a title: the ordering of that title, ascending over first..last; when that leaves
// the list as it was, descending. False when the title sorts nothing (the list is untouched).
bool SortByGridTitle(const QString &title, int first, int last);

// The hover hint of a sortable title: "Click to sort all competitors by <title>" with a single
// selected row, "Click to sort the current block by <title>" with a block; empty for other titles.
QString GridTitleSortHint(const QString &title, bool block);

} // namespace pistora
