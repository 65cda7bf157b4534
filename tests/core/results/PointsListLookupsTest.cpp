/*
 * Looks up entries of the national and FIS points lists by their numbers. The test fills the
 * global lists by hand, counting from 1, and sets Count, then checks which spellings of a number
 * are found and which entry comes back.
 */
#include "core/results/PointsListLookups.h"

#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class PointsListLookupsTest : public test::CleanProgramTest {};

} // namespace

TEST_F(PointsListLookupsTest, ByNationalAndFISNumber)
{
    USSAList.Count = 2;
    USSAList.Entry[1].USSANumber = QStringLiteral("123456");
    USSAList.Entry[2].USSANumber = QStringLiteral("7");
    USSAList.Entry[2].Name = QStringLiteral("Seven");
    USSACompType found;
    struct Row {
        const char *number;
        bool found;
    } rows[] = {{"X123456", true}, {"  123456 ", true}, {"123456", true}, {"7", false},
                {"X7", true},      {"", false},         {"1234567", false}};
    // A leading letter and surrounding blanks are ignored. The bare 7 finds nothing although entry
    // 2 holds it, while X7 does.
    for (const Row &r : rows)
        EXPECT_EQ(FindUSSAByNumber(USSAList, QString::fromLatin1(r.number), found), r.found) << r.number;
    ASSERT_TRUE(FindUSSAByNumber(USSAList, QStringLiteral("X7"), found));
    EXPECT_EQ(found.Name, QStringLiteral("Seven"));

    FISList.Count = 2;
    FISList.Entry[1].FISCode = QStringLiteral("501234");
    FISList.Entry[1].USSANumber = QStringLiteral("6123456");
    FISList.Entry[2].FISCode = QStringLiteral(" 9531234");
    FISCompType fis;
    int index = 0;
    EXPECT_FALSE(FindFISByNumber(FISList, QStringLiteral("0501234"), fis)); // codes are compared as text
    EXPECT_TRUE(FindFISByNumber(FISList, QStringLiteral(" 501234 "), fis));
    EXPECT_FALSE(FindFISByNumber(FISList, QStringLiteral("5"), fis));
    // Entry 2 is stored with a leading blank, so blanks are ignored on the list's side too.
    EXPECT_TRUE(FindFISIndexByNumber(FISList, QStringLiteral("9531234"), index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(FindFISByUSSANumber(FISList, QStringLiteral("I6123456"), fis));
    EXPECT_EQ(fis.FISCode, QStringLiteral("501234"));
    // A letter with no number after it must match no entry.
    EXPECT_FALSE(FindFISByUSSANumber(FISList, QStringLiteral("X"), fis));
}
