#pragma once

// The para-alpine class table: each class's category and its time factors per discipline. Fixed
// data, the same for every race.

#include "core/base/Array1.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

inline constexpr int ParaClassCount = 19;
// The category given to a class that is not in the table.
inline constexpr int NoParaCategory = 9;

struct ParaDataType {
    QString Class;
    int Category = 0; // 1 vision impaired, 2 standing, 3 sitting
    // Time factors in ten-thousandths (10000 leaves a time unchanged).
    qint32 SLFactor = 0;
    qint32 GSFactor = 0;
    qint32 SGFactor = 0;
    qint32 DHFactor = 0;
};

// The 19 rows of the table.
const Array1<ParaDataType, ParaClassCount> &ParaClasses();

// The first row whose class equals the text once every blank is removed from both (letter case
// counts); 0 when none does.
int FindParaClassRow(const QString &paraClass);

// The category of a class: 1..3, or 9 when the class is not in the table (a blank class too).
int ParaCategory(const QString &paraClass);
// "Vision Impaired", "Standing" or "Sitting"; empty for a class outside the table.
QString ParaCategoryDescription(const QString &paraClass);

// A row's factor for an alpine discipline (header RaceType 1 downhill, 2 slalom, 3 giant
// slalom, 4 super-G); 0 for any other discipline.
qint32 ParaFactorForDiscipline(const ParaDataType &row, int raceType);

} // namespace pistora
