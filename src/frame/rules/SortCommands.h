#pragma once

// The entries of the competitor list's Sort pop-up as a table: where each sits, its component
// name and caption, the confirmation it asks first and the ordering it runs over the grid's range.
// The window builds its menu from the table and redraws the grid after every ordering. Component
// names do not always say what an entry does ("Random1" reverses the order, "Ascending27" sorts
// para categories descending), so nothing is wired by name. While a timing screen shows, no
// command reorders the list (RefuseReorderWhileTiming).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

enum class SortCommandKind {
    Ordering,             // runs Ordering over the range
    MastersSecondRunOptions, // the masters second-run options window, then SortMastersSecondRun
    BibboOnFirst,         // the Bibbo dialog and messages around BibboOrder
};

struct SortCommandType {
    QStringList Path; // the captions of the submenus above the entry, outermost first (none: the pop-up)
    QString Name;    // component name, e.g. "Ascending1"
    QString Caption; // e.g. "Ascending"
    SortCommandKind Kind = SortCommandKind::Ordering;
    std::function<void(int first, int last)> Ordering;
    QString Confirmation; // asked with OK and Cancel first when not empty
};

// A submenu of the pop-up: its path of captions (its own last) and its component name. Captions
// may hold a "/" ("Boarder X / Ski Cross").
struct SortSubmenuType {
    QStringList Path;
    QString Name;
};

// Every entry, in menu order.
const QList<SortCommandType> &SortCommands();
// Every submenu, each listed before the submenus and entries inside it.
const QList<SortSubmenuType> &SortSubmenus();
// The entry of a component name; nullptr when there is none.
const SortCommandType *FindSortCommand(const QString &name);

// Runs an Ordering entry over first..last of the current half after its confirmation. True when
// the ordering ran (the grid must be redrawn); false when the confirmation was refused.
bool RunSortCommand(const SortCommandType &command, int first, int last);

// "Bibbo on 1st": asks the number to reverse (starting from the header's NumToReverse), reverses
// the best run-1 group with BibboOrder and tells when a tie widened or too few results cut the
// group. A number that is not a whole number above 0 gives "'<text>'\r\rInvalid entry for number
// to reverse in Bibbo" and reorders nothing. True when the grid must be redrawn (false after
// Cancel).
bool BibboOnFirst(int first, int last);

// The one check of every command that reorders the current half's list (the Sort pop-up, a sort
// by a grid title, the start-order tools that reorder it): a timing screen calls its next starter
// from the list's order, so while one shows the command is refused with this warning, as a
// change of half is, and the showing screen comes to the front. True when refused.
bool RefuseReorderWhileTiming();
inline const QString ReorderWhileTimingText =
    QStringLiteral("Sorry, can't reorder the list while a timing screen is open: the timing screen calls its next "
                   "starter from the list's order.\r\rClose the timing screen to reorder the list.");

// The texts of the masters second-run options window.
inline const QString MastersSortOptionsCaption = QStringLiteral("Masters - 2nd Run Sort Options");

} // namespace pistora
