#include "core/base/NumberText.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(NumberText, WholeNumberFieldsRefuseWhatDoesNotConvert)
{
    const struct {
        const char *Typed;
        bool Ok;
        qint32 Value;
    } rows[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"42", true, 42},
        {" 42 ", true, 42},
        {"-7", true, -7},
        {"007", true, 7},
        {"12,5", false, 0},
        {"12.5", false, 0},
        {"12a", false, 0},
        {"-", false, 0},
        {"+5", false, 0},
        {"1 2", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"none", false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        qint32 value = 999;
        EXPECT_EQ(ReadIntegerText(QString::fromLatin1(row.Typed), value), row.Ok);
        EXPECT_EQ(value, row.Ok ? row.Value : 999) << "a refused text leaves the field alone";
    }
}

TEST(NumberText, HundredthsFieldsRefuseWhatDoesNotConvert)
{
    const struct {
        const char *Typed;
        bool Ok;
        qint32 Value;
    } rows[] = {
        {"", true, 0},         {"none", true, 0},      {"NONE", true, 0},      {"12.5", true, 1250},
        {"12.50", true, 1250}, {"12.555", true, 1255}, {"12", true, 1200},     {".5", true, 50},
        {"-3.25", true, -325}, {" 7.1 ", true, 710},   {"12,5", false, 0},     {"1.2.3", false, 0},
        {"abc", false, 0},     {"12.5x", false, 0},    {"30000000", false, 0}, {".", false, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        qint32 value = 999;
        EXPECT_EQ(ReadHundredthsText(QString::fromLatin1(row.Typed), value), row.Ok);
        EXPECT_EQ(value, row.Ok ? row.Value : 999);
    }
    EXPECT_EQ(HundredthsOrNoneText(0), QStringLiteral("none"));
    EXPECT_EQ(HundredthsOrNoneText(1250), QStringLiteral("12.50"));
    EXPECT_EQ(HundredthsText(0), QStringLiteral("0.00"));
    EXPECT_EQ(BlankZeroText(0), QString());
    EXPECT_EQ(BlankZeroText(-12), QStringLiteral("-12"));
}

TEST(NumberText, LeadingNumberOfASelectionItem)
{
    EXPECT_EQ(LeadingNumber(QStringLiteral("2 - Semi-Finals")), 2);
    EXPECT_EQ(LeadingNumber(QString()), 0);
}
