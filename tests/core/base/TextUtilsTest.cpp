#include "core/base/TextUtils.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace pistora;

namespace {

std::string S(const QString &text)
{
    return text.toStdString();
}

QString Q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Every test starts and ends with the error trace on and empty.
class TextUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        SetErrorTraceOn(true);
        ClearErrorTrace();
    }
};

struct TextRow {
    const char *name;
    std::function<QString()> call;
    const char16_t *expected;
};

void CheckRows(const std::vector<TextRow> &rows)
{
    for (const TextRow &row : rows)
        EXPECT_EQ(S(row.call()), S(Q(row.expected))) << row.name;
}

} // namespace

TEST_F(TextUtilsTest, TrimPadCenterCountOnlyTheSpaceCharacterAsBlank)
{
    CheckRows({
        {"trim blanks only", [] { return TrimBlanks(Q(u"  a b  ")); }, u"a b"},
        {"trim keeps tabs", [] { return TrimBlanks(Q(u"\tA \t")); }, u"\tA \t"},
        {"trim white space takes controls too", [] { return TrimWhiteSpace(Q(u"\t 12\r\n")); }, u"12"},
        {"trim white space keeps no-break space", [] { return TrimWhiteSpace(Q(u"\u00A012")); }, u"\u00A012"},
        {"remove blanks", [] { return RemoveBlanks(Q(u" 1 2\t3 ")); }, u"12\t3"},
        {"pad right", [] { return PadRight(Q(u"AB"), 4); }, u"AB  "},
        {"pad right cuts", [] { return PadRight(Q(u"ABCDE"), 3); }, u"ABC"},
        {"pad left", [] { return PadLeft(Q(u"AB"), 4); }, u"  AB"},
        {"pad left keeps the left part", [] { return PadLeft(Q(u"ABCDE"), 3); }, u"ABC"},
        {"pad width 0", [] { return PadLeft(Q(u"AB"), 0); }, u""},
        {"center odd spare right", [] { return CenterText(Q(u"AB"), 5); }, u" AB  "},
        {"center even spare", [] { return CenterText(Q(u"AB"), 6); }, u"  AB  "},
        {"center exact", [] { return CenterText(Q(u"ABC"), 3); }, u"ABC"},
        {"center cuts", [] { return CenterText(Q(u"ABC"), 2); }, u"AB"},
        {"blanks", [] { return Blanks(3); }, u"   "},
        {"blanks negative", [] { return Blanks(-2); }, u""},
        {"repeat", [] { return RepeatChar(QLatin1Char('-'), 4); }, u"----"},
        {"space out", [] { return SpaceOutLetters(Q(u"ABC")); }, u"A B C"},
        {"space out empty", [] { return SpaceOutLetters(QString()); }, u""},
    });
}

TEST_F(TextUtilsTest, CaseRoutinesTouchAsciiLettersOnly)
{
    CheckRows({
        {"capitalize after blank and dash", [] { return CapitalizeWords(Q(u"jean-luc de la cruz")); },
         u"Jean-Luc De La Cruz"},
        {"capitalize leaves the rest", [] { return CapitalizeWords(Q(u"mcDONALD o'neil")); }, u"McDONALD O'neil"},
        {"capitalize ignores accented", [] { return CapitalizeWords(Q(u"\u00E9lan \u00FCber")); },
         u"\u00E9lan \u00FCber"},
        {"proper first word", [] { return ProperCaseFirstWord(Q(u"sMITH JOHN")); }, u"Smith JOHN"},
        {"proper single word", [] { return ProperCaseFirstWord(Q(u"DUPONT")); }, u"Dupont"},
        {"proper leaves accented", [] { return ProperCaseFirstWord(Q(u"\u00C9MILE X")); }, u"\u00C9mile X"},
        {"proper leading blank", [] { return ProperCaseFirstWord(Q(u" abc")); }, u" abc"},
    });

    EXPECT_EQ(S(ApplyAutoCapitalize(Q(u"smith, \u00e9mile"), false)), S(Q(u"smith, \u00e9mile")));
    // Comparing keys stays with the ASCII letters.
    EXPECT_EQ(S(UpperCaseAscii(Q(u"no\u00ebl"))), S(Q(u"NO\u00ebL")));
}

TEST_F(TextUtilsTest, AutomaticCapitalsCoverTheLettersOfTheCodePage)
{
    CheckRows({
        {"accented name", [] { return ApplyAutoCapitalize(Q(u"smith, \u00e9mile"), true); }, u"SMITH, \u00c9MILE"},
        {"race name", [] { return ApplyAutoCapitalize(Q(u"No\u00ebl Cup"), true); }, u"NO\u00cbL CUP"},
        {"every Latin-1 letter",
         [] { return UpperCaseCp1252(Q(u"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea"
                                       u"\u00eb\u00ec\u00ed\u00ee\u00ef\u00f0\u00f1\u00f2\u00f3\u00f4\u00f5"
                                       u"\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe")); },
         u"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce"
         u"\u00cf\u00d0\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd\u00de"},
        {"the letters of 0x80..0x9F", [] { return UpperCaseCp1252(Q(u"\u0161\u0153\u017e\u00ff")); },
         u"\u0160\u0152\u017d\u0178"},
        {"no capital in the code page", [] { return UpperCaseCp1252(Q(u"stra\u00dfe \u00b5 \u00f7 \u0101")); },
         u"STRA\u00dfE \u00b5 \u00f7 \u0101"},
        {"capitals and signs stay", [] { return UpperCaseCp1252(Q(u"ALGE Timy3 & TdC8001 \u00c9")); },
         u"ALGE TIMY3 & TDC8001 \u00c9"},
    });
}

TEST_F(TextUtilsTest, SmallTextRoutines)
{
    CheckRows({
        {"html tags", [] { return StripHtmlTags(Q(u"a<b>c</b>d")); }, u"acd"},
        {"html lone close", [] { return StripHtmlTags(Q(u"x > y")); }, u"x > y"},
        {"html unclosed kept", [] { return StripHtmlTags(Q(u"a<b>c<d")); }, u"ac<d"},
        {"leading non-digits", [] { return StripLeadingNonDigits(Q(u"Bib #12a")); }, u"12a"},
        {"no digits", [] { return StripLeadingNonDigits(Q(u"abc")); }, u""},
        {"plural one", [] { return Plural(Q(u"Run"), 1); }, u"Run"},
        {"plural zero", [] { return Plural(Q(u"Run"), 0); }, u"Runs"},
        {"gender 2", [] { return GenderWord(2); }, u"Women"},
        {"gender other", [] { return GenderWord(3); }, u"Men"},
        {"gender upper", [] { return GenderWordUpper(2) + GenderWordUpper(1); }, u"WOMENMEN"},
        {"bools", [] { return BoolToTF(true) + BoolToTF(false) + BoolToYN(true) + BoolToYN(false); }, u"TFYN"},
        {"ordinal 1", [] { return OrdinalSuffix(Q(u"1")); }, u"1st"},
        {"ordinal 22", [] { return OrdinalSuffix(Q(u"22")); }, u"22nd"},
        {"ordinal 3 trimmed", [] { return OrdinalSuffix(Q(u" 3 ")); }, u"3rd"},
        {"ordinal 12", [] { return OrdinalSuffix(Q(u"12")); }, u"12th"},
        {"ordinal 13", [] { return OrdinalSuffix(Q(u"13")); }, u"13th"},
        {"ordinal 111", [] { return OrdinalSuffix(Q(u"111")); }, u"111th"},
        {"ordinal 0", [] { return OrdinalSuffix(Q(u"0")); }, u"0th"},
        {"ordinal not a number", [] { return OrdinalSuffix(Q(u"x")); }, u"0th"},
        {"official", [] { return FormatOfficialWithNation(Q(u"Smith, John"), Q(u"USA")); },
         u"Smith, John          (USA)"},
        {"official long name cut to 21",
         [] { return FormatOfficialWithNation(Q(u"Abcdefghijklmnopqrstuvwx"), Q(u"CAN")); },
         u"Abcdefghijklmnopqrstu(CAN)"},
        {"official realigned", [] { return FormatOfficialWithNation(Q(u"Doe, Jane (FRA)"), Q(u"USA")); },
         u"Doe, Jane            (FRA)"},
        {"official 26 unchanged",
         [] { return FormatOfficialWithNation(Q(u"Abcdefghijklmnopqrstuvwxyz"), Q(u"USA")); },
         u"Abcdefghijklmnopqrstuvwxyz"},
        {"official empty", [] { return FormatOfficialWithNation(QString(), Q(u"USA")); }, u""},
    });
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(Q(u" 12 ")));
    EXPECT_FALSE(IsAllDigits(Q(u"1 2")));
    EXPECT_FALSE(IsAllDigits(Q(u"\t12")));
    EXPECT_FALSE(IsAllDigits(Q(u"\u0661"))); // an Arabic-Indic one is not a digit here
}

TEST_F(TextUtilsTest, StrToInt64SafeReadsPlainIntegersOnly)
{
    const struct {
        const char16_t *text;
        qint64 expected;
    } rows[] = {
        {u" 42 ", 42},
        {u"\t42\r\n", 42},
        {u"-7", -7},
        {u"-", 0},
        {u"", 0},
        {u"+5", 0},
        {u"1.5", 0},
        {u"12a", 0},
        {u"4e3", 0},
        {u"1 2", 0},
        {u"--5", 0},
        {u"123456789012345678", 123456789012345678LL},
        {u"1234567890123456789", 0}, // nineteen digits without a sign
        {u"-1234567890123456789", -1234567890123456789LL},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"-9223372036854775809", 0},
        {u"007", 7},
    };
    for (const auto &row : rows)
        EXPECT_EQ(StrToInt64Safe(Q(row.text)), row.expected) << S(Q(row.text));
}

TEST_F(TextUtilsTest, DecimalConversions)
{
    const struct {
        const char16_t *text;
        qint32 hundredths, thousandths, tenThousandths;
    } rows[] = {
        {u"12.5", 1250, 12500, 125000},
        {u"12.50", 1250, 12500, 125000},
        {u"12.05", 1205, 12050, 120500},
        {u"12.056", 1205, 12056, 120560},
        {u"-0.5", -50, -500, -5000},
        {u".5", 50, 500, 5000},
        {u"7", 700, 7000, 70000},
        {u"3.", 300, 3000, 30000},
        {u"1.2345", 123, 1234, 12345},
        {u"-1.5", -150, -1500, -15000},
        {u"0.25", 25, 250, 2500},
        {u"1.x5", 100, 1000, 10000},
        {u"", 0, 0, 0},
        {u"-", 0, 0, 0},
        {u" 12.5 ", 1250, 12500, 125000},
        {u" -0.5", -50, -500, -5000}, // a blank before the sign keeps the sign
        {u"21474836.47", 2147483647, 0, 0},
        {u"21474836.48", 0, 0, 0},
        {u"-21474836.48", std::numeric_limits<qint32>::min(), 0, 0},
        {u"99999999999999999.9", 0, 0, 0},
    };
    for (const auto &row : rows) {
        const QString text = Q(row.text);
        EXPECT_EQ(DecimalToHundredths(text), row.hundredths) << S(text);
        EXPECT_EQ(DecimalToThousandths(text), row.thousandths) << S(text);
        EXPECT_EQ(DecimalToTenThousandths(text), row.tenThousandths) << S(text);
    }
    EXPECT_TRUE(ErrorTrace().isEmpty()) << "out-of-range values are a rule, not a failure";
}

TEST_F(TextUtilsTest, RoundHalfUpSendsHalvesAwayFromZero)
{
    const struct {
        double x;
        qint64 expected;
    } rows[] = {
        {2.5, 3},   {3.5, 4},      {2.4999999, 2}, {2.6, 3},   {-2.5, -3}, {-3.5, -4},
        {-2.4, -2}, {-2.6, -3},    {0.0, 0},       {-0.5, -1}, {0.5, 1},   {1e15 + 0.5, 1000000000000001LL},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RoundHalfUp(row.x), row.expected) << row.x;

    EXPECT_EQ(RoundHalfUp(std::nan("")), 0);
    EXPECT_EQ(RoundHalfUp(1e19), 0);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib 122 ERangeError ")));
}

TEST_F(TextUtilsTest, IntegerAndScaledTextKeepTheirColumnWidth)
{
    CheckRows({
        {"width right-aligns", [] { return IntToTextWidth(42, 5); }, u"   42"},
        {"width negative", [] { return IntToTextWidth(-42, 4); }, u" -42"},
        {"width exact", [] { return IntToTextWidth(123, 3); }, u"123"},
        {"width 0 unaligned", [] { return IntToTextWidth(-12345, 0); }, u"-12345"},
        {"too long shows stars", [] { return IntToTextWidth(12345, 3); }, u"***"},
        {"negative too long", [] { return IntToTextWidth(-5, 1); }, u"*"},
        {"or blank 0", [] { return IntToTextWidthOrBlank(0, 4); }, u"    "},
        {"or blank 0 width 0", [] { return IntToTextWidthOrBlank(0, 0); }, u""},
        {"or blank value", [] { return IntToTextWidthOrBlank(7, 3); }, u"  7"},
        {"zero pad", [] { return IntToTextZeroPad(7, 2); }, u"07"},
        {"zero pad three", [] { return IntToTextZeroPad(5, 3); }, u"005"},
        {"zero pad negative", [] { return IntToTextZeroPad(-5, 3); }, u"0-5"},
        {"zero pad longer kept whole", [] { return IntToTextZeroPad(1234, 3); }, u"1234"},
        {"scaled", [] { return ScaledToText(12345, 8, 2); }, u"  123.45"},
        {"scaled negative small", [] { return ScaledToText(-5, 0, 2); }, u"-0.05"},
        {"scaled too long", [] { return ScaledToText(123456, 5, 2); }, u"*****"},
        {"scaled exact", [] { return ScaledToText(123456, 7, 2); }, u"1234.56"},
        {"scaled no decimals", [] { return ScaledToText(1250, 6, 0); }, u"  1250"},
        {"scaled factor", [] { return ScaledToText(15000, 0, 4); }, u"1.5000"},
        {"scaled zero", [] { return ScaledToText(0, 0, 2); }, u"0.00"},
        {"scaled most negative",
         [] { return ScaledToText(std::numeric_limits<qint64>::min(), 0, 2); }, u"-92233720368547758.08"},
        {"scaled or blank", [] { return ScaledToTextOrBlank(0, 5, 2); }, u"     "},
        {"scaled or blank value", [] { return ScaledToTextOrBlank(5, 5, 2); }, u" 0.05"},
    });
    EXPECT_EQ(PowerOfTen(0), 1);
    EXPECT_EQ(PowerOfTen(9), 1000000000);
    EXPECT_EQ(PowerOfTen(10), 0);
    EXPECT_EQ(PowerOfTen(-1), 0);
    EXPECT_TRUE(ScaledToText(5, 0, 10).isEmpty());
}

TEST_F(TextUtilsTest, FormatTimeMsTruncatesToThePrecisionPassed)
{
    const qint64 h1m2s3 = 3600000 + 2 * 60000 + 3456;
    const struct {
        const char *name;
        int precision;
        qint64 ms;
        int width;
        const char16_t *expected;
    } rows[] = {
        {"hundredths", 100, 65432, 11, u"    1:05.43"},
        {"tenths", 10, 65432, 10, u"    1:05.4"},
        {"thousandths", 1000, 65432, 12, u"    1:05.432"},
        {"hours", 100, h1m2s3, 12, u"  1:02:03.45"},
        {"100 hours", 100, 360000000, 12, u"100:00:00.00"},
        {"under a second", 100, 999, 12, u"        0.99"},
        {"seconds only", 100, 5999, 0, u""},
        {"truncated not rounded", 10, 5999, 10, u"       5.9"},
        {"other precision shows hundredths", 7, 65432, 11, u"    1:05.43"},
        {"longer keeps the right part", 100, 65432, 8, u" 1:05.43"},
        {"hours wider than the column keep their hours", 100, h1m2s3, 8, u"1:02:03.45"},
        {"exact width", 100, 65432, 11, u"    1:05.43"},
        {"zero", 100, 0, 12, u""},
        {"negative", 100, -1, 12, u"[-error]"},
        {"negative width 0", 100, -1, 0, u"[-error]"},
        {"minutes zero seconds", 100, 600000, 11, u"   10:00.00"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(S(FormatTimeMs(row.ms, row.width, row.precision)), S(Q(row.expected))) << row.name;
}

TEST_F(TextUtilsTest, ThousandthsAndCrossCountryFormatsShowTheirOwnPrecision)
{
    EXPECT_EQ(S(FormatTimeMsThousandths(65432, 12)), "    1:05.432");
    EXPECT_EQ(S(FormatTimeXC(65432, 11, true)), "    1:05.43"); // sprint
    EXPECT_EQ(S(FormatTimeXC(65432, 10, false)), "    1:05.4");
    EXPECT_EQ(S(FormatTimeMs(65432, 11, 10)), "     1:05.4");
    EXPECT_EQ(S(FormatTimeMs(65432, 11, 100)), "    1:05.43");
    EXPECT_EQ(S(FormatTimeMs(65432, 12, 1000)), "    1:05.432");
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(TextUtilsTest, SecondsMicrosecondsAndApostropheTimes)
{
    const qint64 t5432123 = 5432123;
    const qint64 tod = (10LL * 3600 + 15 * 60 + 30) * 1000000 + 123456;
    CheckRows({
        {"seconds", [] { return FormatSeconds(65, 8); }, u"    1:05"},
        {"seconds cut right", [] { return FormatSeconds(3723, 5); }, u"02:03"},
        {"seconds hours", [] { return FormatSeconds(3723, 8); }, u" 1:02:03"},
        {"seconds only", [] { return FormatSeconds(7, 3); }, u"  7"},
        {"seconds zero", [] { return FormatSeconds(0, 4); }, u"    "},
        {"64 width 15", [=] { return FormatTime64(15, t5432123); }, u"       5.432123"},
        {"64 time of day", [=] { return FormatTime64(15, tod); }, u"10:15:30.123456"},
        {"64 below a millisecond", [] { return FormatTime64(15, 999); }, u"0.000999"},
        {"64 tiny", [] { return FormatTime64(15, 42); }, u"0.000042"},
        {"64 one ms", [] { return FormatTime64(15, 1000); }, u"       0.001000"},
        {"64 zero", [] { return FormatTime64(15, 0); }, u""},
        {"64 negative", [] { return FormatTime64(15, -5); }, u""},
        {"64 too large", [] { return FormatTime64(15, 2147483647LL * 1000); }, u""},
        {"64 largest", [] { return FormatTime64(16, 2147483647LL * 1000 - 1); }, u"596:31:23.646999"},
        {"64 4 decimals", [=] { return FormatTime64TenThousandths(13, t5432123); }, u"       5.4321"},
        {"64 4 decimals tiny", [] { return FormatTime64TenThousandths(13, 999); }, u"0.0009"},
        {"64 4 decimals zero", [] { return FormatTime64TenThousandths(13, 0); }, u""},
        {"apostrophe minutes", [] { return FormatTimeApostrophe(12 * 60000 + 34567); }, u"12'34.56"},
        {"apostrophe single minute", [] { return FormatTimeApostrophe(9 * 60000 + 5000); }, u"9'05.00"},
        {"apostrophe seconds", [] { return FormatTimeApostrophe(45678); }, u"  45.67"},
        {"apostrophe short", [] { return FormatTimeApostrophe(5010); }, u"   5.01"},
        {"apostrophe zero", [] { return FormatTimeApostrophe(0); }, u"       "},
        {"apostrophe past an hour", [] { return FormatTimeApostrophe(75 * 60000); }, u"75'00.00"},
    });
}

TEST_F(TextUtilsTest, DatesInTheSevenStyles)
{
    EXPECT_EQ(DateToYmd(QDate(2023, 3, 5)), 20230305);
    EXPECT_EQ(DateToYmd(QDate()), 0);

    const struct {
        qint32 ymd;
        int style;
        int language;
        const char16_t *expected;
    } rows[] = {
        {20230305, 1, 0, u"March 5, 2023"},
        {20230305, 1, 1, u"5 MARS 2023"},
        {20230215, 1, 1, u"15 F\u00C9VRIER 2023"},
        {20231224, 1, 1, u"24 D\u00C9CEMBRE 2023"},
        {20230801, 1, 1, u"1 AOUT 2023"},
        {20231301, 1, 0, u""},
        {20230005, 1, 0, u""},
        {20230305, 2, 0, u" 3/ 5/23"},
        {20051120, 2, 0, u"11/20/05"},
        {20230305, 3, 0, u"05-03-23"},
        {20230305, 4, 0, u"05-03-2023"},
        {20230305, 5, 0, u" 3/ 5/2023"},
        {20230305, 6, 0, u"Sunday  3/ 5/2023"},
        {20230305, 7, 1, u"Sunday"},
        {20230311, 7, 0, u"Saturday"},
        {20230306, 7, 0, u"Monday"},
        {20230230, 6, 0, u""},
        {20230230, 7, 0, u""},
        {20230305, 8, 0, u""},
        {20230305, 0, 0, u""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(S(FormatYmdDate(row.ymd, row.style, row.language == 1)), S(Q(row.expected)))
            << row.ymd << " style " << row.style;
    EXPECT_EQ(S(FrenchMonthNames()[2]), S(Q(u"F\u00C9VRIER")));
    EXPECT_EQ(S(DayNames()[1]), "Sunday");
    EXPECT_EQ(S(MonthNames()[12]), "December");
}
