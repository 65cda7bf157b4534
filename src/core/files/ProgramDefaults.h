#pragma once

// The program defaults at start-up and after each change: the built-in values, loading and saving
// them, the names of the data sub-folders, and the points-list choices offered from the
// points-list folder. The defaults file itself, and its name, are in DefaultsFile.h.

#include "core/model/Defaults.h"

#include <QStringList>

namespace pistora {

inline const QString PointsListsFolderName = QStringLiteral("Points Lists");
inline const QString SkiDataFilesFolderName = QStringLiteral("SkiData Files");

// Sets ProgramDefaults to the built-in values.
void InitDefaults();
// FNumber, USSAMaxSeed (for the defaults' list body), FISMaxSeed 1..6 and CategoryAdder 1..3 of
// the defaults' factors to their built-in values.
void SetDefaultFactors();
// The masters classes used when the defaults hold none: ages 29, 34, ... 89, 99 named "1".."14",
// and item 15 empty but for a one-blank description. The minimum age is left as it is.
void SetDefaultMastersClasses(ClassDataType &table);

// Builds ProgramDefaults at start-up: built-in values, then the defaults file (written first when
// there is none), then the masters classes when the file held none.
void LoadDefaults();
// Writes ProgramDefaults to the defaults file; false (after telling the user) when it was not saved.
bool SaveDefaults();

// The points-list folder for a race's sport: "Points Lists" in the data folder, with "Para", "XC",
// "Snowboard", "Masters" or "Freeski" below it; alpine races use the folder itself.
QString PointsListsFolderFor(const HeaderDataType &header);
// The same for the current half (half 1 when none is current).
QString PointsListsFolder();
// The folder of the federation results files.
QString SkiDataFilesFolder();

// The file names offered in the points-list choice boxes; each list begins with "none".
struct PointsListChoicesType {
    QStringList NationalMen;
    QStringList NationalWomen;
    QStringList FISMen;
    QStringList FISWomen;
    QStringList Officials;
    QStringList Para;
    bool operator==(const PointsListChoicesType &) const = default;
};

inline PointsListChoicesType PointsListChoices;

// Fills the choices from the folder for a race of this header, creating the folder when missing.
// Masters and snowboard races offer the officials lists of the alpine folder.
void FillPointsListChoicesFor(const HeaderDataType &header, PointsListChoicesType &choices);
// Fills PointsListChoices for the current half and has the windows show them.
void FillPointsListChoices();
// Whether a file of the points-list folder is offered in one of the choice boxes of a race of this
// header (by the same name rules as FillPointsListChoicesFor).
bool IsPointsListFileFor(const HeaderDataType &header, const QString &fileName);

} // namespace pistora
