#pragma once

// Which points lists and officials list a half uses: the names its F-factors record keeps per
// sport, as the choice boxes of the Factors / Lists tab show them and give them back, and when a
// new choice offers to reload the competitors' points.

#include <QString>

namespace pistora {

struct DefaultsType;
struct HeaderDataType;
struct NonCompType;

// The name of "no list".
inline const QString NoPointsList = QStringLiteral("none");

// The sports that keep their own list names, in the order their cases are tried.
enum class PointsListSport { Para, Alpine, CrossCountry, Snowboard, Masters, Freeski };
PointsListSport PointsListSportOf(const HeaderDataType &header);

// The texts of the choice boxes: national men and women, FIS men and women, officials, para.
struct PointsListBoxesType {
    QString NationalMen;
    QString NationalWomen;
    QString FISMen;
    QString FISWomen;
    QString Officials;
    QString Para;
    bool operator==(const PointsListBoxesType &) const = default;
};

// Writes the half's chosen names into the boxes its sport uses (the others keep their text):
// para the para box only; alpine slots 1..4 and the defaults' officials list; cross-country and
// snowboard slots 1..4; masters slot 1 into the national men's box, 3 into the FIS men's box and 5
// into the officials box; freeski slots 3 and 4 into the FIS boxes.
void ShowPointsListChoicesInto(const NonCompType &half, const DefaultsType &defaults, PointsListBoxesType &boxes);

// Takes the boxes back into the half, by the same cases. A blank box stores "none", except that an
// alpine half keeps its national men's list when that box is blank.
void StorePointsListChoiceFrom(const PointsListBoxesType &boxes, NonCompType &half);

// An officials list chosen on the main window: stored as slot 5 of the half and of the defaults
// for alpine, masters and snowboard races (a blank box as "none"); other sports store nothing.
// True when something was stored.
bool StoreOfficialsListChoice(const QString &boxText, NonCompType &half, DefaultsType &defaults);

// Whether a newly chosen list offers to reload the points of the competitors already entered:
// when there are any and the list chosen for the current half is not "none".
bool OffersReloadFromLists(int numberComps, const QString &listForCurrentHalf);
// The question asked then.
QString ReloadFromListsQuestion();

} // namespace pistora
