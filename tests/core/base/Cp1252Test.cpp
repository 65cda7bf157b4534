#include "core/base/Cp1252.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    bool lossy = true;
    EXPECT_EQ(ToCp1252(FromCp1252(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(Cp1252, MapsTheWindowsCharactersOfTheHighRange)
{
    struct Row {
        unsigned char byte;
        char16_t unicode;
    };
    const Row rows[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x93, 0x201C}, {0x96, 0x2013},
                        {0x9F, 0x0178}, {0xC9, 0x00C9}, {0xE9, 0x00E9}, {0x41, u'A'}};
    for (const Row &r : rows) {
        const QString text = FromCp1252(QByteArray(1, char(r.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), r.unicode) << int(r.byte);
        EXPECT_EQ(ToCp1252(text), QByteArray(1, char(r.byte)));
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarksAndSaySo)
{
    bool lossy = false;
    // Polish "Łódź": Ł and ź have no byte, ó has one.
    EXPECT_EQ(ToCp1252(QStringLiteral("\u0141\u00F3d\u017A"), &lossy), QByteArray("?\xF3" "d?"));
    EXPECT_TRUE(lossy);
    EXPECT_FALSE(FitsCp1252(QStringLiteral("\u0141")));
    EXPECT_TRUE(FitsCp1252(QStringLiteral("FÉVRIER €")));
    // One question mark for a character outside the BMP, not two.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\xF0\x9F\x8E\xBF" "b")), QByteArray("a?b"));
}
