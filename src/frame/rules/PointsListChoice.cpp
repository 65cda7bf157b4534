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
    return TrimBlanks(boxText).isEmpty() ? NoPointsList : boxText;
}

} // namespace

PointsListSport PointsListSportOf(const HeaderDataType &h)
{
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
    GuardedVoid(Module, 4770, [&] {
        const FFactorsDataType &f = half.FFactors;
        const auto fourSlots = [&](const Array1<QString, 5> &slots) {
            boxes.NationalMen = slots[1];
            boxes.NationalWomen = slots[2];
            boxes.FISMen = slots[3];
            boxes.FISWomen = slots[4];
        };
        switch (PointsListSportOf(half.Header)) {
        case PointsListSport::Para:
            boxes.Para = f.ParaListUsed;
            break;
        case PointsListSport::Alpine:
            fourSlots(f.SeedListUsed);
            boxes.Officials = defaults.FFactors.SeedListUsed[5];
            break;
        case PointsListSport::CrossCountry:
            fourSlots(f.XCSeedListUsed);
            break;
        case PointsListSport::Snowboard:
            fourSlots(f.SBSeedListUsed);
            break;
        case PointsListSport::Masters:
            boxes.NationalMen = f.MastersSeedListUsed[1];
            boxes.FISMen = f.MastersSeedListUsed[3];
            boxes.Officials = f.MastersSeedListUsed[5];
            break;
        case PointsListSport::Freeski:
            boxes.FISMen = f.FreeskiSeedListUsed[3];
            boxes.FISWomen = f.FreeskiSeedListUsed[4];
            break;
        }
    });
}

void StorePointsListChoiceFrom(const PointsListBoxesType &boxes, NonCompType &half)
{
    GuardedVoid(Module, 4771, [&] {
        FFactorsDataType &f = half.FFactors;
        const auto fourSlots = [&](Array1<QString, 5> &slots) {
            slots[1] = StoredName(boxes.NationalMen);
            slots[2] = StoredName(boxes.NationalWomen);
            slots[3] = StoredName(boxes.FISMen);
            slots[4] = StoredName(boxes.FISWomen);
        };
        switch (PointsListSportOf(half.Header)) {
        case PointsListSport::Para:
            f.ParaListUsed = StoredName(boxes.Para);
            break;
        case PointsListSport::Alpine:
            if (!TrimBlanks(boxes.NationalMen).isEmpty())
                f.SeedListUsed[1] = boxes.NationalMen;
            f.SeedListUsed[2] = StoredName(boxes.NationalWomen);
            f.SeedListUsed[3] = StoredName(boxes.FISMen);
            f.SeedListUsed[4] = StoredName(boxes.FISWomen);
            f.SeedListUsed[5] = StoredName(boxes.Officials);
            break;
        case PointsListSport::CrossCountry:
            fourSlots(f.XCSeedListUsed);
            break;
        case PointsListSport::Snowboard:
            fourSlots(f.SBSeedListUsed);
            break;
        case PointsListSport::Masters:
            f.MastersSeedListUsed[1] = StoredName(boxes.NationalMen);
            f.MastersSeedListUsed[3] = StoredName(boxes.FISMen);
            f.MastersSeedListUsed[5] = StoredName(boxes.Officials);
            break;
        case PointsListSport::Freeski:
            f.FreeskiSeedListUsed[3] = StoredName(boxes.FISMen);
            f.FreeskiSeedListUsed[4] = StoredName(boxes.FISWomen);
            break;
        }
    });
}

bool StoreOfficialsListChoice(const QString &boxText, NonCompType &half, DefaultsType &defaults)
{
    return Guarded(Module, 4782, false, [&] {
        const QString name = StoredName(boxText);
        switch (PointsListSportOf(half.Header)) {
        case PointsListSport::Alpine:
            half.FFactors.SeedListUsed[5] = name;
            defaults.FFactors.SeedListUsed[5] = name;
            return true;
        case PointsListSport::Masters:
            half.FFactors.MastersSeedListUsed[5] = name;
            defaults.FFactors.MastersSeedListUsed[5] = name;
            return true;
        case PointsListSport::Snowboard:
            half.FFactors.SBSeedListUsed[5] = name;
            defaults.FFactors.SBSeedListUsed[5] = name;
            return true;
        default:
            return false;
        }
    });
}

bool OffersReloadFromLists(int numberComps, const QString &listForCurrentHalf)
{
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
