#include "core/model/AuditLine.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class AuditLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearErrorTrace();
        SetErrorTraceOn(true);
        clock.setNow(QDateTime(QDate(2023, 2, 15), QTime(14, 3, 27)));
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
    test::FakeClock clock;
};

} // namespace

// Race files already written hold lines scrambled with this key: these values must never change.
TEST_F(AuditLineTest, EncodingIsStableUpperCaseHexFromTheGivenKeyPosition)
{
    struct Row {
        int start;
        QString text;
        QString hex;
    };
    const Row rows[] = {
        {1, QStringLiteral("Audit"), QStringLiteral("0A42154A26")},
        {19, QStringLiteral("abcd"), QStringLiteral("57112853")}, // wraps from key position 20 to 1
        {39, QStringLiteral("abcd"), QStringLiteral("57112853")}, // 39 is position 19 again
        {3, QStringLiteral("é€"), QStringLiteral("98A3")},        // code-page bytes E9 and 80
        {1, QString(), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString() + " from " + std::to_string(row.start));
        bool lossy = true;
        EXPECT_EQ(EncodeAuditLine(row.start, row.text, &lossy), row.hex);
        EXPECT_FALSE(lossy);
        EXPECT_EQ(DecodeAuditLine(row.start, row.hex), row.text);
    }
}

TEST_F(AuditLineTest, EveryLineComesBackFromItsOwnNumberOnly)
{
    const QString texts[] = {
        QStringLiteral("02/15/2023|14:03:27|1:05.43|Time Entry via Competitors Tab"),
        QStringLiteral("Zürich, Müller, Ærø"),
        QStringLiteral("€ Š Œ „quoted“ – …"),
        QStringLiteral("~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./"),
        QString(QChar(0)) + QStringLiteral("K7q#"), // characters equal to the key give zero codes
    };
    for (const QString &text : texts) {
        for (int line = 1; line <= 20; ++line) {
            SCOPED_TRACE(text.toStdString() + " line " + std::to_string(line));
            const QString hex = EncodeAuditLine(line, text);
            EXPECT_EQ(hex.size(), 2 * text.size());
            EXPECT_EQ(DecodeAuditLine(line, hex), text);
            EXPECT_NE(DecodeAuditLine(line % 20 + 1, hex), text);
        }
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(AuditLineTest, CharactersOutsideTheCodePageShowAsQuestionMarksAndAreReported)
{
    bool lossy = false;
    const QString hex = EncodeAuditLine(5, QStringLiteral("Dvořák Čech 😀"), &lossy);
    EXPECT_TRUE(lossy);
    EXPECT_EQ(DecodeAuditLine(5, hex), QStringLiteral("Dvo?ák ?ech ?"));
}

TEST_F(AuditLineTest, ScramblingIsItsOwnInverseAndDropsCharactersBeyondCode255)
{
    const QString text = QStringLiteral("aČb\u00ffc");
    const QString once = ScrambleAuditText(7, text);
    EXPECT_EQ(once.size(), 4);
    for (const QChar c : once)
        EXPECT_LT(c.unicode(), 256);
    EXPECT_EQ(ScrambleAuditText(7, once), QStringLiteral("ab\u00ffc"));
    EXPECT_EQ(ScrambleAuditText(27, text), once);
}

TEST_F(AuditLineTest, DecodingReadsPairsFromTheLeftAndRefusesWhatIsNotHexadecimal)
{
    struct Row {
        const char *name;
        int start;
        QString hex;
        QString text;
        QString trace;
    };
    const QString hex = EncodeAuditLine(1, QStringLiteral("Audit"));
    const Row rows[] = {
        {"lower-case digits", 1, hex.toLower(), QStringLiteral("Audit"), QString()},
        // A last single digit is a pair of its own: "A" is code 10, unscrambled with key position 6.
        {"odd length", 1, hex + QStringLiteral("A"),
         QStringLiteral("Audit") + QChar(char16_t(0x0A ^ u'z')), QString()},
        {"not hexadecimal", 1, QStringLiteral("0A4G"), QString(), QStringLiteral("USSALib 803 EConvertError 14:03:27\r")},
        {"blank inside", 1, QStringLiteral("0A 2"), QString(), QStringLiteral("USSALib 803 EConvertError 14:03:27\r")},
        {"no key position 0", 0, hex, QString(), QStringLiteral("USSALib 803 ERangeError 14:03:27\r")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearErrorTrace();
        EXPECT_EQ(DecodeAuditLine(row.start, row.hex), row.text);
        EXPECT_EQ(ErrorTrace(), row.trace);
    }
}

// The encoder that writes straight into a file's bytes gives the same digits as EncodeAuditLine,
// and the decoder reads both back, whatever the length, the key position and the characters (the
// block-wise paths change at every eight characters and at the code page's high bytes).
TEST_F(AuditLineTest, TheBlockWiseEncoderAndDecoderMatchTheRules)
{
    const char16_t pool[] = {u'a', u'Z', u'0', u' ', u'|', u'&', 0x00E9, 0x00FF, 0x20AC, 0x0152,
                             0x201C, 0x0141, 0xD83D, 0xDE00, u'K', u'7', 0x0081, 0x0000};
    unsigned seed = 7;
    for (int length = 0; length <= 60; ++length) {
        for (int round = 0; round < 12; ++round) {
            QString text;
            for (int i = 0; i < length; ++i) {
                seed = seed * 1103515245u + 12345u;
                const unsigned pick = (seed >> 16) % 48;
                text += QChar(pick < std::size(pool) ? pool[pick] : char16_t(u'b' + pick % 24));
            }
            const int start = 1 + round * 7 % 45; // positions 1..20 and beyond
            SCOPED_TRACE(std::to_string(length) + " from " + std::to_string(start));
            const QString hex = EncodeAuditLine(start, text);
            std::string direct(size_t(2 * text.size()), '\0');
            direct.resize(size_t(EncodeAuditLineTo(start, text, direct.data())));
            EXPECT_EQ(QString::fromLatin1(direct.data(), qsizetype(direct.size())), hex);
            const QString expected = FromCp1252(ToCp1252(text));
            EXPECT_EQ(DecodeAuditLine(start, hex), expected);
            EXPECT_EQ(DecodeAuditLine(start, hex.toLower()), expected);
            // A digit that is no digit, wherever it stands, refuses the whole line.
            if (!hex.isEmpty()) {
                QString broken = hex;
                broken[qsizetype(seed % unsigned(hex.size()))] = QLatin1Char('g');
                ClearErrorTrace();
                EXPECT_EQ(DecodeAuditLine(start, broken), QString());
                EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("EConvertError")));
            }
        }
    }
    ClearErrorTrace();
}
