/*
 * Moves points-list names between the boxes on screen and the slots of a half. The half's header
 * decides everything: PointsListSportOf picks the sport, and SeedListSlots picks the five names
 * that belong to it, so the header must already describe the right sport before a list is shown or
 * stored. Slots 1 and 2 are the national men's and women's lists, 3 and 4 the FIS ones, and 5 the
 * officials list. Boxes and slots that a sport does not use are left as they were.
 */
#include "frame/rules/PointsListChoice.h"

#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// A box the user emptied means no list, never an empty file name.
QString StoredName(const QString &boxText)
{
    // Trimming serves only the test for blank; a name with text in it is stored exactly as it
    // stands in the box.
    return TrimBlanks(boxText).isEmpty() ? NoPointsList : boxText;
}

} // namespace

PointsListSport PointsListSportOf(const HeaderDataType &h)
{
    // The order settles headers with several flags set. Para wins over everything, then
    // cross-country over snowboard and snowboard over masters. The final return is reached only
    // when Freestyle is the one flag of the four that is set.
    if (h.ParaEvent)
        return PointsListSport::Para;
    if (!h.Snowboard && !h.XC && !h.Masters && !h.Freestyle)
        return PointsListSport::Alpine;
    if (h.XC)
        return PointsListSport::CrossCountry;
    if (h.Snowboard)
        return PointsListSport::Snowboard;
    if (h.Masters)
        return PointsListSport::Masters;
    return PointsListSport::Freeski;
}

void ShowPointsListChoicesInto(const NonCompType &half, const DefaultsType &defaults, PointsListBoxesType &boxes)
{
    GuardedVoid(Module, 601, [&] {
        const FFactorsDataType &f = half.FFactors;
        const PointsListSport sport = PointsListSportOf(half.Header);
        if (sport == PointsListSport::Para) {
            // A para event has a single list outside the five slots, so the function returns
            // before any slot is looked up.
            boxes.Para = f.ParaListUsed;
            return;
        }
        const Array1<QString, 5> &slots = SeedListSlots(f, half.Header);
        switch (sport) {
        // Masters men and women share one half, so only the men's boxes are filled, along with the
        // officials list.
        case PointsListSport::Masters:
            boxes.NationalMen = slots[1];
            boxes.FISMen = slots[3];
            boxes.Officials = slots[5];
            break;
        case PointsListSport::Freeski:
            boxes.FISMen = slots[3];
            boxes.FISWomen = slots[4];
            break;
        // Cross-country and snowboard also come through here; their officials box is not touched.
        default:
            boxes.NationalMen = slots[1];
            boxes.NationalWomen = slots[2];
            boxes.FISMen = slots[3];
            boxes.FISWomen = slots[4];
            // The officials list of an alpine race is the one of the program defaults.
            if (sport == PointsListSport::Alpine)
                boxes.Officials = SeedListSlots(defaults.FFactors, half.Header)[5];
            break;
        }
    });
}

void StorePointsListChoiceFrom(const PointsListBoxesType &boxes, NonCompType &half)
{
    GuardedVoid(Module, 602, [&] {
        FFactorsDataType &f = half.FFactors;
        const PointsListSport sport = PointsListSportOf(half.Header);
        if (sport == PointsListSport::Para) {
            f.ParaListUsed = StoredName(boxes.Para);
            return;
        }
        // A reference into the half, not a copy: the assignments below change the half's own list
        // names.
        Array1<QString, 5> &slots = SeedListSlots(f, half.Header);
        switch (sport) {
        case PointsListSport::Masters:
            slots[1] = StoredName(boxes.NationalMen);
            slots[3] = StoredName(boxes.FISMen);
            slots[5] = StoredName(boxes.Officials);
            break;
        case PointsListSport::Freeski:
            slots[3] = StoredName(boxes.FISMen);
            slots[4] = StoredName(boxes.FISWomen);
            break;
        case PointsListSport::Alpine:
            // An alpine half keeps its national men's list when that box is blank.
            if (!TrimBlanks(boxes.NationalMen).isEmpty())
                slots[1] = boxes.NationalMen;
            slots[2] = StoredName(boxes.NationalWomen);
            slots[3] = StoredName(boxes.FISMen);
            slots[4] = StoredName(boxes.FISWomen);
            slots[5] = StoredName(boxes.Officials);
            break;
        // Cross-country and snowboard store four lists. Their slot 5 is not written here; for
        // snowboard, StoreOfficialsListChoice does that.
        default:
            slots[1] = StoredName(boxes.NationalMen);
            slots[2] = StoredName(boxes.NationalWomen);
            slots[3] = StoredName(boxes.FISMen);
            slots[4] = StoredName(boxes.FISWomen);
            break;
        }
    });
}

bool StoreOfficialsListChoice(const QString &boxText, NonCompType &half, DefaultsType &defaults)
{
    return Guarded(Module, 603, false, [&] {
        switch (PointsListSportOf(half.Header)) {
        case PointsListSport::Alpine:
        case PointsListSport::Masters:
        case PointsListSport::Snowboard: {
            const QString name = StoredName(boxText);
            // The name goes into both the half and the program defaults. The half's header selects
            // the slots in both, so the defaults change for the same sport. An emptied box stores
            // NoPointsList in both places.
            SeedListSlots(half.FFactors, half.Header)[5] = name;
            SeedListSlots(defaults.FFactors, half.Header)[5] = name;
            return true;
        }
        default:
            // Para, cross-country and freeski take no officials list here: nothing is stored, and
            // false tells the caller so.
            return false;
        }
    });
}

bool OffersReloadFromLists(int numberComps, const QString &listForCurrentHalf)
{
    // StoredName turns a blank name into NoPointsList first, so a blank list and an explicit "no
    // list" both suppress the offer. Without competitors there is nothing to reload.
    return numberComps > 0 && StoredName(listForCurrentHalf) != NoPointsList;
}

QString ReloadFromListsQuestion()
{
    return QStringLiteral("Reload from Points Lists?\r\rThere are already competitors for this race !\rFor those "
                          "competitors to use the points from the\rnewly selected list you may take the option "
                          "to\r'Reload from Points Lists' from the 'Other\rOptions' menu on the Competitors Tab, or "
                          "click\r'Yes' below to do it now...");
}

} // namespace pistora
