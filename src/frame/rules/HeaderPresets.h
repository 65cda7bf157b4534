#pragma once

// Rules behind the header tab's own handlers: the US and Canadian presets, the captions that follow
// the national list body's abbreviation, the header copy from the other half, and the keys a
// Canadian race refuses.

#include <QChar>
#include <QString>

namespace pistora {

struct FFactorsDataType;
struct NonCompType;

// The texts a preset button writes into the header, and the list body whose maximum seed points
// it sets.
struct HeaderPresetType {
    QString Country;
    QString GoverningBody;
    QString LGB;
    bool operator==(const HeaderPresetType &) const = default;
};
HeaderPresetType USHeaderPreset();
HeaderPresetType CanadianHeaderPreset();
// Shown after the Canadian preset of the header tab.
QString CanadianSettingsNote();

// The captions that name the national list body (the abbreviation typed on the header tab).
struct ListBodyCaptionsType {
    QString RaceCode;        // beside the race code
    QString ListColumn;      // national points-list column
    QString NumberColumn;    // officials' and judges' number columns
    QString GridColumn;      // competitor grid, column 2
    QString MaxSeedColumn;   // national maximum seed points
    QString RaceLevelItem;   // race level, item 0
    QString PenaltyCaption;  // beside the national penalty
    bool operator==(const ListBodyCaptionsType &) const = default;
};
ListBodyCaptionsType ListBodyCaptions(const QString &abbreviation);

// The SSA adder is offered for Australian races only (country "AUS" in any case).
bool ShowsSSAAdder(const QString &country);
// The help text of the SSA adder.
QString SSAAdderHelpText();

// A Canadian race refuses "&" in its header fields.
bool RefusesCharacter(QChar character, bool canadianRace);

// Copies the race description of the other half's header into this one's, with both courses'
// homologations. Race codes, penalties, the second course's elevations and length, intervals and
// speed traps, the points-range override, judges, jury and report pictures stay. A masters race
// lives in half 1 only, so `Masters` is not copied into half 2.
void CopyHeaderFromOtherHalf(const NonCompType &from, NonCompType &to, int toHalf);

// Whether the F-values, maximum seed points (1..10) or category adders of two halves differ.
bool FactorsListsDiffer(const FFactorsDataType &a, const FFactorsDataType &b);

} // namespace pistora
