#include "core/model/AuditLine.h"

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
