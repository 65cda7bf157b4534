#include "core/base/TimeEntry.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <string>

using namespace pistora;

namespace {

std::string S(const QString &text)
{
    return text.toStdString();
}

QString CharWarning(const char *text)
{
    return QStringLiteral("Invalid characters in Time\r'") + QString::fromUtf8(text) + QStringLiteral("'");
}

QString MsFormatWarning(const char *text)
{
    return QStringLiteral("Invalid format for time '") + QString::fromUtf8(text) +
           QStringLiteral("'\rMust be either hh:mm:ss.ttt or hhmmssttt or a subset");
}

QString MicroFormatWarning(const char *text)
{
    return QStringLiteral("Invalid format for time '") + QString::fromUtf8(text) +
           QStringLiteral("'\rMust be hh:mm:ss.xxxxxx or a subset including punctuation");
}

class TimeEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorTraceOn(true);
        ClearErrorTrace();
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
};

enum Warn { None, Chars, Format };

} // namespace

TEST_F(TimeEntryTest, MillisecondEntries)
{
    const struct {
        const char *input;
        bool ok;
        qint32 ms;
        const char *text; // the field afterwards
        Warn warn;
    } rows[] = {
        {"1:02:03.4", true, 3723400, "1:02:03.400", None},
        {"  1:02:03.4\t", true, 3723400, "1:02:03.400", None},
        {"59.99", true, 59990, "59.990", None},
        {"75.3", true, 75300, "1:15.300", None},
        {".5", true, 500, "0.500", None},
        {"2:", true, 120000, "2:00.000", None},
        {"0:75", true, 75000, "1:15.000", None},
        {"1:05.05", true, 65050, "1:05.050", None},
        {"1:05.123", true, 65123, "1:05.123", None},
        {"1:05.12345", true, 65123, "1:05.123", None},
        {"13:00:00", true, 46800000, "13:00:00.000", None},
        {"", true, 0, "", None},
        {"0", true, 0, "", None},
        {"0:00.000", true, 0, "", None},
        {"45", true, 45, "0.045", None},
        {"5000", true, 5000, "5.000", None},
        {"1234567", true, 754567, "12:34.567", None},
        {"123456789", true, 45296789, "12:34:56.789", None},
        {"100:00:00", true, 360000000, "100:00:00.000", None},
        {"1:2:3:4", false, 0, "1:2:3:4", Format},
        {"1,5", false, 0, "1,5", Chars},
        {" 1 5 ", false, 0, "1 5", Chars},
        {"-5", false, 0, "-5", Chars},
        {"1.2.3", false, 0, "1.2.3", Format},
        {"1.2345.6", false, 0, "1.2345.6", Format},
        {"1.5:30", false, 0, "1.5:30", Format},
        {"1:2.5:30", false, 0, "1:2.5:30", Format},
    };
    for (const auto &row : rows) {
        test::ScriptedPrompts prompts;
        QString text = QString::fromUtf8(row.input);
        qint32 ms = -1;
        EXPECT_EQ(ParseTimeEntry(text, ms), row.ok) << row.input;
        EXPECT_EQ(ms, row.ms) << row.input;
        EXPECT_EQ(S(text), row.text) << row.input;
        QStringList expected;
        if (row.warn == Chars)
            expected << CharWarning(row.text);
        if (row.warn == Format)
            expected << MsFormatWarning(row.text);
        EXPECT_EQ(prompts.texts, expected) << row.input;
        for (PromptKind kind : prompts.kinds)
            EXPECT_EQ(kind, PromptKind::Warning) << row.input;
    }
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(TimeEntryTest, MillisecondValuesBeyondTheRangeFailQuietly)
{
    for (const char *input : {"596:31:23.648", "2147483648", "99999999999999999999", "0:9999999999999999999"}) {
        test::ScriptedPrompts prompts;
        ClearErrorTrace();
        QString text = QString::fromUtf8(input);
        qint32 ms = -1;
        EXPECT_FALSE(ParseTimeEntry(text, ms)) << input;
        EXPECT_EQ(ms, 0) << input;
        EXPECT_EQ(S(text), input) << input;
        EXPECT_TRUE(prompts.texts.isEmpty()) << input;
        EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib 201 ERangeError "))) << input;
    }
    // The largest value still reads.
    test::ScriptedPrompts prompts;
    QString text = QStringLiteral("596:31:23.647");
    qint32 ms = 0;
    EXPECT_TRUE(ParseTimeEntry(text, ms));
    EXPECT_EQ(ms, 2147483647);
    EXPECT_EQ(S(text), "596:31:23.647");
}

TEST_F(TimeEntryTest, MicrosecondEntries)
{
    const qint64 tod = (10LL * 3600 + 15 * 60 + 30) * 1000000 + 123456;
    const struct {
        const char *input;
        bool ok;
        qint64 us;
        const char *text;
        Warn warn;
    } rows[] = {
        {"10:15:30.123456", true, tod, "10:15:30.123456", None},
        {"10:15:30.1234567", true, tod, "10:15:30.123456", None},
        {"12345", true, 83450000, "1:23.450000", None},
        {"123.45", true, 83450000, "1:23.450000", None},
        {"5.3", true, 5300000, "5.300000", None},
        {"12345.6", true, (3600LL + 23 * 60 + 45) * 1000000 + 600000, "1:23:45.600000", None},
        {"152341.7729", true, (15LL * 3600 + 23 * 60 + 41) * 1000000 + 772900, "15:23:41.772900", None},
        {"8120977", true, (8LL * 3600 + 12 * 60 + 9) * 1000000 + 770000, "8:12:09.770000", None},
        {"15234177", true, (15LL * 3600 + 23 * 60 + 41) * 1000000 + 770000, "15:23:41.770000", None},
        {"8:12:9.77", true, (8LL * 3600 + 12 * 60 + 9) * 1000000 + 770000, "8:12:09.770000", None},
        {"0:00.000001", true, 1, "0.000001", None},
        {"0:00.0005", true, 500, "0.000500", None},
        {"2:", true, 120000000, "2:00.000000", None},
        {"100", true, 1000000, "1.000000", None},
        {"0:00", true, 0, "", None},
        {"000", true, 0, "", None},
        {"45", false, 0, "45", Format},
        {"", false, 0, "", Format},
        {"1:2:3:4", false, 0, "1:2:3:4", Format},
        {"1.2.3", false, 0, "1.2.3", Format},
        {"1:2.3:4", false, 0, "1:2.3:4", Format},
        {"10:15:30,5", false, 0, "10:15:30,5", Chars},
        {"a", false, 0, "a", Chars},
    };
    for (const auto &row : rows) {
        test::ScriptedPrompts prompts;
        QString text = QString::fromUtf8(row.input);
        qint64 us = -1;
        EXPECT_EQ(ParseTimeEntryMicro(text, us), row.ok) << row.input;
        EXPECT_EQ(us, row.us) << row.input;
        EXPECT_EQ(S(text), row.text) << row.input;
        QStringList expected;
        if (row.warn == Chars)
            expected << CharWarning(row.text);
        if (row.warn == Format)
            expected << MicroFormatWarning(row.text);
        EXPECT_EQ(prompts.texts, expected) << row.input;
    }
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(TimeEntryTest, MicrosecondValuesBeyondTheRangeFailQuietly)
{
    for (const char *input : {"9999999999999:00:00", "0:153722867280912930", "0:0:9999999999999999999"}) {
        test::ScriptedPrompts prompts;
        ClearErrorTrace();
        QString text = QString::fromUtf8(input);
        qint64 us = -1;
        EXPECT_FALSE(ParseTimeEntryMicro(text, us)) << input;
        EXPECT_EQ(us, 0) << input;
        EXPECT_EQ(S(text), input) << input;
        EXPECT_TRUE(prompts.texts.isEmpty()) << input;
        EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib 202 ERangeError "))) << input;
    }
}
