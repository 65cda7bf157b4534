#include "core/base/Array1.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(Array1, PositionsRunFromOneToCapacity)
{
    Array1<int, 3> a;
    a[1] = 10;
    a[3] = 30;
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(a[2], 0);
    EXPECT_EQ(a[3], 30);
    EXPECT_EQ((Array1<int, 3>::high()), 3);
}

TEST(Array1, OutsideTheBoundsThrowsRangeErrorInsteadOfWritingPastTheEnd)
{
    Array1<int, 3> a;
    for (int bad : {0, -1, 4}) {
        try {
            a[bad] = 1;
            FAIL() << "index " << bad << " was accepted";
        } catch (const ERangeError &e) {
            EXPECT_STREQ(e.className(), "ERangeError");
        }
    }
}

TEST(Array1, GuardTurnsABadIndexIntoTheNeutralResult)
{
    SetErrorTraceOn(true);
    ClearErrorTrace();
    Array1<int, 2> a;
    const int got = Guarded("USSALib", 7, -1, [&] { return a[3]; });
    EXPECT_EQ(got, -1);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib 7 ERangeError ")));
    SetErrorTraceOn(false);
    ClearErrorTrace();
}
