#pragma once

// The layouts of the federation list files: how a line splits into columns and which column
// feeds which field of a list entry, one table per layout. Pure functions of a line; the loaders
// (PointsLists.h) pick the layout and fill the lists.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

namespace pistora {

// People and national files: at most 20 columns, each trimmed of blanks and control characters;
// a comma always separates. An empty line gives no column.
QStringList SplitListColumns(const QString &line);

// FIS files: at most 30 columns, double quotes removed, not trimmed. A comma inside a quoted
// stretch belongs to its field, so a quoted name holding a comma stays one column.
QStringList SplitFISColumns(const QString &line);

// The sports that keep lists of their own, in the order they are tried on a header.
enum class ListSport { Para, Alpine, CrossCountry, Snowboard, Masters, Freeski };
ListSport ListSportOf(const HeaderDataType &header);

enum class NationalLayout { Federation, Alternative, CrossCountry, Snowboard, Masters, Freeski };
enum class FISLayout { Alpine, Snowboard, CrossCountry, Masters, Freeski };

// The national layout of a file of the sport: an alpine (or para) file named "NAT" ... ".TXT",
// ignoring case, is in the federation layout, any other alpine file in the alternative one.
NationalLayout NationalLayoutFor(ListSport sport, const QString &fileName);
// The FIS layout of the sport (para lists have a reader of their own).
FISLayout FISLayoutFor(ListSport sport);

// One row of a national file into an entry; false when the row is skipped (too few columns, the
// other half's gender, a freeski row that is neither a competitor nor holds points). `half` is
// 1 men or 2 women; `noPoints` the value that stands for no points.
bool ReadNationalRow(NationalLayout layout, const QStringList &columns, int half, int noPoints, USSACompType &entry);
// One row of a FIS file into an entry; false when the row is skipped.
bool ReadFISRow(FISLayout layout, const QStringList &columns, int half, int noPoints, FISCompType &entry);
// One row of a people file into an official; false when the row is skipped (on the freeski file,
// every row that is not an official's, "O" or "CO").
bool ReadOfficialRow(const QStringList &columns, bool freeskiFile, OfficialType &official);

// The freeski national file's first line: when it holds "Created", the caption of the freeski
// list label, "USSA Current List (used automatically): " and the text 8 characters after the
// start of that word (at most 99); empty otherwise.
QString FreeskiListCaption(const QString &titleLine);

// A FIS code as the alpine and masters lists keep it: trimmed, read as a whole number and written
// back, so leading zeros go and a code that is not a number becomes "0".
QString NormalisedFISCode(const QString &code);

// The text between `name` followed by '="' and the next double quote of the line; false when the
// opening or the closing quote is missing.
bool AttributeValue(const QString &name, const QString &line, QString &value);

// The FIS para list: attribute lines read one after the other, the discipline, points and athlete
// code carrying over from line to line.
struct ParaListStateType {
    int Discipline = 0;
    qint32 Points = 0;
    QString Code;
};
// One line of a para list into the list: an athlete line of the half's gender adds an entry or
// sets the discipline's points of the entry with the current code.
void ReadParaLine(ParaListStateType &state, const QString &line, int half, FISListType &list);

} // namespace pistora
