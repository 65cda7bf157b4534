#pragma once

// What the single-course screen feeds to displays beside the scoreboards: the texts of the
// Daktronics board (a competitor frame, leader pages), the companion program's live frame, the
// gap to the leader, the text-output boards' screen commands and the Micrograph leader rows. All
// are plain functions of the race and the screen's grids; the screen sends them through its
// outputs (SingleCourseOutputs).

#include <QString>
#include <QStringList>
#include <QVector>

namespace pistora {

struct CompetitorType;
struct HeaderDataType;
struct SexType;
class TTimingGrid;

inline constexpr int DakFrameLength = 165;
inline constexpr int DakLeaderLineLength = 40;
inline constexpr int DakLeadersPerPage = 5;
inline constexpr int MicrographLeadersPerPage = 3;

// The name on the Daktronics board: "First Last" with the swap ticked, else as stored.
QString DakNameText(const CompetitorType &competitor, bool swapFirstLast);

// The result code the leader pages rank by: 1 in run 1; in run 2 the combined result, or the
// best run in a cross race qualified by the best of two runs.
int LeadersResultCode(const HeaderDataType &header, int run);
// The positions of the half with a time of the code, fastest first (equal times keep the list's
// order); the half's list itself is not reordered.
QVector<int> LeaderPositions(const SexType &half, int code);
// One 40-character leader line and the pages of five lines, a short last page filled with blank
// lines of the same width.
QString DakLeaderLine(const SexType &half, int position, int code, bool swapFirstLast);
QStringList DakLeaderPages(const QStringList &lines);

// The gap of a competitor to the best other competitor of the half (the best chosen by the
// result of code runNumber, compared at resultWanted): "-" and the margin for the leader, "+" and
// the margin behind, "0.00" when equal, empty without both times. The reports' gap text
// (reports/rules/ReportHeaders.h) ranks within para categories and leaves the leader empty.
QString DifferenceFromLeaderText(const SexType &half, int whoIAm, int runNumber, int resultWanted);

// One row of a screen grid for the live frame: bib and columns 6 to 8 (and the name for a
// forerunner), blanks trimmed and commas removed; empty for an empty row.
QString FrameRowText(const TTimingGrid &grid, int row);
// The live frame of the grids: the gate, the four slots, the three newest finishers and, when
// given, the newest DNF's bib.
QString SkeynaData(const TTimingGrid &start, const TTimingGrid &onCourse, const TTimingGrid &finished,
                   const QString &newDNFBib, bool showDNF);

// The text-output boards: the command that selects screen `index` of the combo, and the two
// custom lines sent after it for the custom-text screen.
inline constexpr int TextOutputCustomScreen = 2;
QString TextOutputScreenCommand(int index);
QStringList TextOutputCustomLines(const QString &line1, const QString &line2);

// The posting board shows clubs instead of classes: a per-user setting.
bool ClubInsteadOfClassSetting();
void SetClubInsteadOfClassSetting(bool on);

} // namespace pistora
