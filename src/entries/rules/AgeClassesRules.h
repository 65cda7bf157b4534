#pragma once

// The age classes editor without its window: the regular and the masters table of the program
// defaults, edited on working copies. A table is in use from class 1 up to the first class whose
// upper age is 0; the class with upper age 99 is the open class and the last one in use.

#include "core/model/Defaults.h"

#include <QString>

namespace pistora {

// The minimum age a masters table uses: 18 when it holds 0.
qint32 EffectiveMastersMinAge(const ClassDataType &table);

class EditClassesRules {
public:
    enum class List { None, Regular, Masters };

    // The working copies of the two tables, and the one shown.
    ClassDataType RegularClassData;
    ClassDataType MastersClassData;
    ClassDataType ClassData;
    // The list shown (ListChoiceRadio); None until the editor first shows.
    List Shown = List::None;

    // Takes both tables from the defaults; the first time, shows the masters list on a masters race
    // and the regular list otherwise, later the list last shown.
    void FormShow(const DefaultsType &defaults, bool mastersRace);

    // Row drawing: a first class of 0 becomes the open class (99).
    void PrepareRows();
    // Whether row i (1..15) shows, and its caption ("ages 0 to 12", "ages 13 to 14").
    bool RowShown(int i) const;
    QString RowCaption(int i) const;
    // The minimum age beside "Minimum Age: " (masters).
    qint32 MinimumAge() const;
    bool MastersShown() const { return Shown == List::Masters; }

    // Leaving description box i: stored as typed.
    void SetDescription(int i, const QString &text);

    // The up-down of row i: down lowers the class's upper age, up raises it.
    void Down(int i);
    void Up(int i);
    // The masters minimum age.
    void MastersDown();
    void MastersUp();

    // Switching the list: the shown table goes back into its working copy and the other one shows.
    void ChooseList(List list);

    // The presets of the masters table: the shown table cleared, then set.
    void SetForUSMasters();
    void SetForFISMasters();

    // OK: the shown table into its working copy, both copies into the defaults.
    void Accept(DefaultsType &defaults);

private:
    ClassDataType &WorkingCopy(List list);
    qint32 &Age(int i) { return ClassData.ClassItem[i].ClassAge; }
    qint32 Age(int i) const { return ClassData.ClassItem[i].ClassAge; }
    void SetPreset(qint32 minAge, const QList<int> &ages);
};

} // namespace pistora
