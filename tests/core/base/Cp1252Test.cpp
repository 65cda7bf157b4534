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

namespace {

// The characters the fast conversions must treat like the plain rules do: ASCII, Latin-1, the
// Windows characters of 0x80..0x9F, characters without a byte, and the halves of a surrogate pair.
const char16_t SampleChars[] = {u'a', u'Z', u'7', u' ', u'<', 0x00E9, 0x00A0, 0x00FF, 0x20AC, 0x0160,
                                0x0178, 0x0141, 0x4E2D, 0xD83D, 0xDE00, 0x0081, 0x0009};

QString SampleText(int length, unsigned seed)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Mostly ASCII, as files are, with the other characters here and there.
        const unsigned pick = (seed >> 16) % 40;
        text += QChar(pick < std::size(SampleChars) ? SampleChars[pick] : char16_t(u'a' + pick % 26));
    }
    return text;
}

} // namespace

// The block-wise conversions give what the character-by-character rules give, at every length
// and with the other characters at every place.
TEST(Cp1252, BlockConversionsMatchTheRulesAtEveryLengthAndPlace)
{
    for (int length = 0; length <= 70; ++length) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const QString text = SampleText(length, seed);
            SCOPED_TRACE(std::to_string(length) + " / " + std::to_string(seed));
            // To bytes: each character's byte, "?" for one without (one for a surrogate pair).
            QByteArray expected;
            bool expectedLossy = false;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int b = Cp1252ByteOf(text[i]);
                if (b >= 0) {
                    expected += char(b);
                    continue;
                }
                expected += '?';
                expectedLossy = true;
                if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    ++i;
            }
            bool lossy = false;
            EXPECT_EQ(ToCp1252(text, &lossy), expected);
            EXPECT_EQ(lossy, expectedLossy);
            // And back: each byte's character.
            QString back;
            for (const char b : expected)
                back += QChar(Cp1252CharOf(static_cast<unsigned char>(b)));
            EXPECT_EQ(FromCp1252(expected), back);
        }
    }
}
