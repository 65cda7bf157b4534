#pragma once

// Finding people in the officials list while their name is typed: the lines of the look-up list,
// taking a line back as a "Last, First (NAT)" name and a number, and the name-with-nation match
// that fills a number for a complete name picked from a history. The windows only show these.

#include <QString>
#include <QStringList>

namespace pistora {

struct OfficialsListType;

// What the look-up list shows for a typed text.
struct OfficialMatchesType {
    // True when the text holds "(" or a blank: the list keeps what it shows, so once "Last, " is
    // typed the list no longer follows the typing.
    bool Unchanged = false;
    // One line per matching entry in list order: name in columns 1-60, number in 61-80, nation in
    // 81-85. Empty (with Unchanged false) means the list is hidden.
    QStringList Lines;
};

// The look-up lines for a typed text: every entry whose name starts with the text, ignoring ASCII
// case. A text shorter than 2 characters or an empty list gives no lines.
OfficialMatchesType FindOfficialMatches(const QString &text, const OfficialsListType &list);

// The chosen line taken back: the name (columns 1-30, trimmed) with its nation as
// FormatOfficialWithNation lays it out, and the number (columns 61-80, trimmed). An empty or "*"
// nation gives `defaultCountry`.
struct AcceptedOfficialType {
    QString Name;
    QString Number;
    bool operator==(const AcceptedOfficialType &) const = default;
};
AcceptedOfficialType AcceptOfficialLine(const QString &line, const QString &defaultCountry);

// A complete "Last, First (NAT)" text as the exit handling leaves it: 26 characters, the last ")".
bool IsCompleteOfficialName(const QString &text);
// The name searched for a complete text: its first 21 characters, trimmed and upper-cased.
QString OfficialSearchName(const QString &text);
// The items of the matches dialog for a search name: every entry whose name starts with it
// (ignoring ASCII case) as name in 30 characters, number in 20 and nation in 5. None for a search
// name shorter than 2 characters or an empty list.
QStringList OfficialMatchItems(const QString &searchName, const OfficialsListType &list);
// The number of a matches-dialog item (its characters 31-50, trimmed).
QString NumberOfMatchItem(const QString &item);

// More matches than this are not offered in the matches dialog.
inline constexpr int MaxOfficialMatchItems = 50;
// The warning for too many matches.
QString TooManyOfficialMatchesText(const QString &searchName);

// Height of the matches dialog for a count of items: 105 plus 30 per item below 15 items, else
// 105 plus 15 per item.
int OfficialsMatchFormHeight(int items);

} // namespace pistora
