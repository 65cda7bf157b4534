#include "entries/rules/AgeClassesRules.h"

#include "core/base/ErrorTrace.h"

#include <QList>

namespace pistora {

namespace {

const char *const Module = "EditClasses";

constexpr qint32 OpenClassAge = 99;
constexpr qint32 DefaultMastersMinAge = 18;

bool IsRow(int i)
{
    return i >= 1 && i <= MaxClassItems;
}

} // namespace

qint32 EffectiveMastersMinAge(const ClassDataType &table)
{
    return table.MastersMinAge == 0 ? DefaultMastersMinAge : table.MastersMinAge;
}

ClassDataType &EditClassesRules::WorkingCopy(List list)
{
    return list == List::Masters ? MastersClassData : RegularClassData;
}

void EditClassesRules::FormShow(const DefaultsType &defaults, bool mastersRace)
{
    GuardedVoid(Module, 101, [&] {
        RegularClassData = defaults.ClassData;
        MastersClassData = defaults.MastersClassData;
        if (Shown == List::None)
            Shown = mastersRace ? List::Masters : List::Regular;
        ClassData = WorkingCopy(Shown);
        PrepareRows();
    });
}

void EditClassesRules::PrepareRows()
{
    if (Age(1) == 0)
        Age(1) = OpenClassAge;
}

bool EditClassesRules::RowShown(int i) const
{
    if (!IsRow(i))
        return false;
    // A table is in use up to its first empty class; what lies beyond that is never shown.
    for (int k = 1; k <= i; ++k)
        if (Age(k) == 0)
            return false;
    return true;
}

qint32 EditClassesRules::MinimumAge() const
{
    return EffectiveMastersMinAge(ClassData);
}

QString EditClassesRules::RowCaption(int i) const
{
    return Guarded(Module, 102, QString(), [&] {
        if (!RowShown(i))
            return QString();
        const qint32 from = i == 1 ? (MastersShown() ? MinimumAge() : 0) : Age(i - 1) + 1;
        return QStringLiteral("ages ") + QString::number(from) + QStringLiteral(" to ") + QString::number(Age(i));
    });
}

void EditClassesRules::SetDescription(int i, const QString &text)
{
    GuardedVoid(Module, 103, [&] {
        if (IsRow(i))
            ClassData.ClassItem[i].ClassDescription = text;
    });
}

void EditClassesRules::Down(int i)
{
    GuardedVoid(Module, 104, [&] {
        if (!RowShown(i))
            return;
        // Lowering the open class opens a new one after it, while there is room for both.
        if (Age(i) == OpenClassAge && i < MaxClassItems && (i == 1 || Age(i - 1) <= OpenClassAge - 2)) {
            Age(i + 1) = OpenClassAge;
            // The open class ends the table, whatever an older file left beyond it.
            if (i + 2 <= MaxClassItems)
                Age(i + 2) = 0;
        }
        const qint32 lowest = i == 1 ? 1 : Age(i - 1) + 1;
        if (Age(i) - 1 >= lowest)
            --Age(i);
        PrepareRows();
    });
}

void EditClassesRules::Up(int i)
{
    GuardedVoid(Module, 105, [&] {
        if (!RowShown(i) || Age(i) == OpenClassAge)
            return;
        if (i == MaxClassItems) {
            // The last row has no class after it to stay below or to remove.
            ++Age(i);
            return;
        }
        if (Age(i) + 1 < Age(i + 1) || Age(i) == OpenClassAge - 1) {
            ++Age(i);
            // It became the open class: the one that followed is no longer in use.
            if (Age(i) == OpenClassAge)
                Age(i + 1) = 0;
        }
    });
}

void EditClassesRules::MastersDown()
{
    GuardedVoid(Module, 106, [&] {
        // A stored 0 shows as 18, so the step starts from what shows.
        const qint32 age = MinimumAge();
        if (age > 1)
            ClassData.MastersMinAge = age - 1;
    });
}

void EditClassesRules::MastersUp()
{
    GuardedVoid(Module, 107, [&] {
        const qint32 age = MinimumAge();
        if (age < OpenClassAge)
            ClassData.MastersMinAge = age + 1;
    });
}

void EditClassesRules::ChooseList(List list)
{
    GuardedVoid(Module, 108, [&] {
        if (list == List::None || list == Shown)
            return;
        // Always swap: keeping the shown table would store it under the other list's name.
        if (Shown != List::None)
            WorkingCopy(Shown) = ClassData;
        Shown = list;
        ClassData = WorkingCopy(Shown);
        PrepareRows();
    });
}

void EditClassesRules::SetPreset(qint32 minAge, const QList<int> &ages)
{
    ClassData = ClassDataType();
    ClassData.MastersMinAge = minAge;
    for (int i = 1; i <= ages.size() && i <= MaxClassItems; ++i) {
        ClassData.ClassItem[i].ClassAge = ages[i - 1];
        ClassData.ClassItem[i].ClassDescription = QString::number(i);
    }
}

void EditClassesRules::SetForUSMasters()
{
    GuardedVoid(Module, 109, [&] { SetPreset(18, {29, 34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99}); });
}

void EditClassesRules::SetForFISMasters()
{
    GuardedVoid(Module, 110, [&] { SetPreset(30, {34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99}); });
}

void EditClassesRules::Accept(DefaultsType &defaults)
{
    GuardedVoid(Module, 111, [&] {
        if (Shown != List::None)
            WorkingCopy(Shown) = ClassData;
        defaults.ClassData = RegularClassData;
        defaults.MastersClassData = MastersClassData;
    });
}

} // namespace pistora
