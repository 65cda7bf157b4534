/*
 * Holds the para class table and answers lookups by class text. FindParaClassRow turns the text
 * into a row number counted from 1, ParaCategory reads that row, and ParaCategoryDescription puts
 * the category into words. Factors are read from a row the caller already has. The table is built
 * on first use and is constant afterwards.
 */
#include "core/model/ParaClasses.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

namespace {

const char *const Module = "ParaInfo";

Array1<ParaDataType, ParaClassCount> BuildTable()
{
    struct Row {
        const char *cls;
        int category;
        qint32 sl, gs, sg, dh;
    };
    // The factor columns follow the member order of ParaDataType, which the brace initialisation
    // below relies on. A row added here needs ParaClassCount raised as well: too many rows do not
    // compile, too few leave zeroed rows at the end.
    static const Row rows[ParaClassCount] = {
        {"B1", 1, 5578, 6020, 6084, 6047},
        {"B2", 1, 7986, 8625, 8670, 8700},
        {"B3", 1, 8365, 8900, 8929, 9143},
        {"LW 10-1", 3, 6722, 7716, 8268, 8348},
        {"LW 10-2", 3, 7163, 7955, 8351, 8432},
        {"LW 11", 3, 7331, 8073, 8458, 8520},
        {"LW 12-1", 3, 7532, 8364, 8644, 8679},
        {"LW 12-2", 3, 7870, 8398, 8652, 8687},
        {"LW 1", 2, 8265, 8436, 8363, 8489},
        {"LW 2", 2, 9675, 8735, 9024, 9158},
        {"LW 3", 2, 8786, 9170, 9272, 9410},
        {"LW 4", 2, 9605, 9712, 9807, 9838},
        {"LW 5/7-1", 2, 9496, 9384, 9589, 9564},
        {"LW 5/7-2", 2, 9535, 9422, 9608, 9574},
        {"LW 5/7-3", 2, 9582, 9468, 9656, 9622},
        {"LW 6/8-1", 2, 9592, 9636, 9761, 9782},
        {"LW 6/8-2", 2, 10000, 10000, 10000, 10000},
        {"LW 9-1", 2, 8280, 8697, 8877, 8961},
        {"LW 9-2", 2, 8799, 9183, 9334, 9423},
    };
    Array1<ParaDataType, ParaClassCount> table;
    for (int i = 1; i <= ParaClassCount; ++i) {
        // The literal rows count from 0 and the table from 1, so "B1" in rows[0] becomes table[1]
        // and row number 0 stays free to mean not found.
        const Row &r = rows[i - 1];
        table[i] = ParaDataType{QString::fromLatin1(r.cls), r.category, r.sl, r.gs, r.sg, r.dh};
    }
    return table;
}

// Only the ordinary space is dropped, so "LW 10-1" and "LW10-1" both compare as "LW10-1", while a
// tab would stay and prevent a match.
QString WithoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            out.append(c);
    return out;
}

} // namespace

const Array1<ParaDataType, ParaClassCount> &ParaClasses()
{
    static const Array1<ParaDataType, ParaClassCount> table = BuildTable();
    return table;
}

int FindParaClassRow(const QString &paraClass)
{
    return Guarded(Module, 101, 0, [&] {
        const QString wanted = WithoutBlanks(paraClass);
        if (wanted.isEmpty())
            return 0;
        const auto &table = ParaClasses();
        for (int i = 1; i <= ParaClassCount; ++i)
            if (WithoutBlanks(table[i].Class) == wanted)
                return i;
        return 0;
    });
}

int ParaCategory(const QString &paraClass)
{
    return Guarded(Module, 102, NoParaCategory, [&] {
        const int row = FindParaClassRow(paraClass);
        // Row 0 has to be caught before indexing, since the table has no such row.
        return row == 0 ? NoParaCategory : ParaClasses()[row].Category;
    });
}

QString ParaCategoryDescription(const QString &paraClass)
{
    return Guarded(Module, 103, QString(), [&] {
        switch (ParaCategory(paraClass)) {
        case 1:
            return QStringLiteral("Vision Impaired");
        case 2:
            return QStringLiteral("Standing");
        case 3:
            return QStringLiteral("Sitting");
        default:
            return QString();
        }
    });
}

// The race type codes do not follow the table's column order: for LW 2, code 1 gives 9158 from the
// last column and code 2 gives 9675 from the first.
qint32 ParaFactorForDiscipline(const ParaDataType &row, int raceType)
{
    switch (raceType) {
    case 1:
        return row.DHFactor;
    case 2:
        return row.SLFactor;
    case 3:
        return row.GSFactor;
    case 4:
        return row.SGFactor;
    default:
        return 0;
    }
}

} // namespace pistora
