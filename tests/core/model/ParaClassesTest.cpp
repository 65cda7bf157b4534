/*
 * Looks up competitor classes by their text and checks what comes back: category, description,
 * table row and time factor. The tests start either from a class text or from the table itself,
 * whose rows count from 1. Lookup ignores blanks but minds letter case and wants the whole class,
 * so "LW5/7-2" finds its row while "LW" finds none. A class that is not found gives category 9 and
 * an empty description.
 */
#include "core/model/ParaClasses.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

TEST(ParaClassesTest, CategoryAndDescriptionOfAClass)
{
    struct Case {
        const char *name;
        const char *cls;
        int category;
        const char *description;
    };
    const Case cases[] = {
        {"vision impaired", "B2", 1, "Vision Impaired"},
        {"sitting", "LW 12-1", 3, "Sitting"},
        {"standing, as stored", "LW 5/7-2", 2, "Standing"},
        {"standing, typed without the blank", "LW5/7-2", 2, "Standing"},
        {"blanks anywhere are ignored", " LW 1 1 ", 3, "Sitting"},
        {"LW 1 is not LW 10-1 or LW 11", "LW 1", 2, "Standing"},
        {"letter case counts", "lw 1", 9, ""},
        {"empty class", "", 9, ""},
        {"blank class", "   ", 9, ""},
        {"unknown class", "LW 13", 9, ""},
        {"a class's prefix is no match", "LW", 9, ""},
        {"last row", "LW 9-2", 2, "Standing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParaCategory(QString::fromUtf8(c.cls)), c.category);
        EXPECT_EQ(ParaCategoryDescription(QString::fromUtf8(c.cls)), QString::fromUtf8(c.description));
    }
}

TEST(ParaClassesTest, FactorOfARowFollowsTheDiscipline)
{
    struct Case {
        const char *name;
        const char *cls;
        int raceType;
        qint32 factor;
    };
    // 10000 is the neutral factor and 0 means the discipline has none, as codes 5 and 0 show for
    // B1.
    const Case cases[] = {
        {"B1 downhill", "B1", 1, 6047},      {"B1 slalom", "B1", 2, 5578},
        {"B1 giant slalom", "B1", 3, 6020},  {"B1 super-G", "B1", 4, 6084},
        {"B1 combined has none", "B1", 5, 0}, {"B1 no discipline", "B1", 0, 0},
        {"LW 2 slalom", "LW 2", 2, 9675},    {"LW 10-2 super-G", "LW 10-2", 4, 8351},
        {"LW 6/8-2 downhill", "LW 6/8-2", 1, 10000}, {"LW 9-2 giant slalom", "LW 9-2", 3, 9183},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = FindParaClassRow(QString::fromUtf8(c.cls));
        // The row is used as an index just below, so a failed lookup has to end the test here.
        ASSERT_GE(row, 1);
        EXPECT_EQ(ParaFactorForDiscipline(ParaClasses()[row], c.raceType), c.factor);
    }
}

TEST(ParaClassesTest, TableHoldsNineteenClassesInOrder)
{
    const auto &table = ParaClasses();
    EXPECT_EQ(table[1].Class, QStringLiteral("B1"));
    EXPECT_EQ(table[9].Class, QStringLiteral("LW 1"));
    EXPECT_EQ(table[19].Class, QStringLiteral("LW 9-2"));
    // The neutral class: every factor leaves the time as it is.
    const ParaDataType &neutral = table[17];
    EXPECT_EQ(neutral.Class, QStringLiteral("LW 6/8-2"));
    for (qint32 f : {neutral.SLFactor, neutral.GSFactor, neutral.SGFactor, neutral.DHFactor})
        EXPECT_EQ(f, 10000);
    // Looking up each row's own text must lead back to that row. Two rows that match the same text
    // would fail here, since the lookup can return just one of them.
    for (int i = 1; i <= ParaClassCount; ++i) {
        EXPECT_GE(table[i].Category, 1);
        EXPECT_LE(table[i].Category, 3);
        EXPECT_EQ(FindParaClassRow(table[i].Class), i) << table[i].Class.toStdString();
    }
}

} // namespace
