/*
 * Checks the small template language that report lines are written in: quoted texts, field names,
 * "+" to join, "++" to add and [item,justification,length,start] to format. The fixture supplies a
 * half with three competitors and a context naming that half and a time; Evaluate turns a template
 * and a list position into a quoted text. An error goes to the sink and stops the definition until
 * Resume is called, so state carries over from one evaluation to the next. The last test checks
 * the scanning helpers on their own.
 */
#include "hardware/rules/ReportDefinition.h"

#include "core/model/RaceData.h"
#include "support/HandTimed.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

// Three competitors of a half: bib 12 "RACER, Ann" first in run 1 (and combined), bib 5 second,
// bib 9 without a time.
class ReportDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the half before it is filled, so that fields not set here, such as the times of
        // bib 9, hold their cleared state.
        ClearSexHalf(*half);
        half->NonComp.Header.RaceName = QStringLiteral("Spring Cup");
        half->NumberComps = 3;
        CompetitorType &a = half->Comp[1];
        a.Bib = QStringLiteral("12");
        a.Name = QStringLiteral("RACER, Ann");
        a.CompClass = QStringLiteral("U16");
        a.Team = QStringLiteral("NOR");
        // The two runs add up to 65320 + 64000 = 129320 ms, which RESULTTOTAL shows as 2:09.32.
        test::Finished(a, 1, 65320);
        test::Finished(a, 2, 64000);
        CompetitorType &b = half->Comp[2];
        b.Bib = QStringLiteral("5");
        b.Name = QStringLiteral("SKIER, Bo");
        test::Finished(b, 1, 66000);
        test::Finished(b, 2, 66000);
        half->Comp[3].Bib = QStringLiteral("9");
        half->Comp[3].Name = QStringLiteral("Nocomma");
        // The sink collects messages instead of showing them, so a test can count them and compare
        // their wording.
        definition.SetErrorSink([this](const QString &text) { errors << text; });
        // The context holds a plain pointer; the fixture's unique_ptr keeps ownership and must
        // outlive the evaluations.
        context.Half = half.get();
        context.TimeMs = 65320;
    }

    // Evaluate leaves its result in quotes, so they are taken off to compare the bare text.
    QString run(const QString &text, int position = 1)
    {
        return StripQuotes(definition.Evaluate(text, position, context));
    }

    std::unique_ptr<SexType> half = std::make_unique<SexType>();
    // Remembers that it was stopped. Sharing one object across the calls of a test is what makes
    // that testable.
    ReportDefinition definition;
    ReportDefinition::Context context;
    QStringList errors;
};

TEST_F(ReportDefinitionTest, TemplatesGiveTheirTexts)
{
    // The fourth parameter is a start position counted from 1, so 2 gives "ello"; with no length,
    // the rest of the text follows. A text too long for its field keeps its left part even with R:
    // "12345" in 3 is "123". Centring puts the odd blank on the right. In a "++" sum a text that
    // is no number counts as 0.
    const struct {
        const char *text;
        const char *result;
    } cases[] = {
        {"[BIB,R,4]", "  12"},
        {"'Bib '+BIB", "Bib 12"},
        {"[FULLNAME,L,8]", "RACER, A"},
        {"['Hello World',L,4,2]", "ello"},
        {"['',L,5]", "     "},
        {"'1'++'2'", "3"},
        // "++" binds more loosely than "+": ('1' + '2') ++ ('3' + '4') = 12 + 34.
        {"'1'+'2'++'3'+'4'", "46"},
        {"'x'++'2'", "2"},
        // Quotes protect "+", "," and "[".
        {"'a+b'", "a+b"},
        {"['x,y',L,3]", "x,y"},
        {"'[1'+']'", "[1]"},
        {"['Hello World',L,4]", "Hell"},
        {"['12345',R,3]", "123"},
        {"['ab',C,5]", " ab  "},
        {"['abc',l,5]", "abc  "},
        // A field inside a field: the inner one formats.
        {"[[BIB,R,3],L,5]", " 12"},
        {"['abc',,,2]", "bc"},
        // The time right-aligned in 10, in any case of the keyword.
        {"  time ", "   1:05.32"},
        {"Time", "   1:05.32"},
        {"[TIME,R,16]", "         1:05.32"},
        {"BIB+' '+CLASS+' '+TEAM", "12 U16 NOR"},
        {"FIRSTNAME+'/'+LASTNAME", "Ann/RACER"},
        {"HEADER1+PAGENUMBER", "Spring Cup0"},
        {"RESULT1", "1:05.32"},
        {"RANK1+RANKR2+RANKTOTAL", "111"},
        {"(RANK1)+(RANKFINAL)", "(1)(1)"},
        {"RANKTEXT1+RANKTOTALTEXT", "1st1st"},
        {"RESULTTOTAL", "2:09.32"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(run(QString::fromLatin1(c.text)), QString::fromLatin1(c.result)) << c.text;
        // A right result is not enough: no good template, the empty one included, may report
        // anything.
        EXPECT_TRUE(errors.isEmpty()) << c.text << ": " << errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(run(QStringLiteral("RANKTEXT1"), 2), "2nd");
    // Without a rank: empty, or the field's width in blanks for the bracketed forms.
    EXPECT_EQ(run(QStringLiteral("RANK1+'|'"), 3), "|");
    EXPECT_EQ(run(QStringLiteral("[(RANK1),R,4]+'|'"), 3), "    |");
    // The text form does not go blank without a rank, unlike RANK1 above.
    EXPECT_EQ(run(QStringLiteral("RANKTEXT1"), 3), "0th");
    // A name without a comma counts wholly as the last name, which leaves FIRSTNAME empty.
    EXPECT_EQ(run(QStringLiteral("FIRSTNAME+'/'+LASTNAME"), 3), "/Nocomma");
    // An empty item fills its field.
    EXPECT_EQ(definition.Evaluate(QString(), 1, context), "");
    QString result;
    // Called directly because a template cannot easily show it: an empty item of length 3 comes
    // back as three blanks inside quotes.
    definition.EvaluateReportItem(QString(), QString(), QStringLiteral("3"), result, 1, QString());
    EXPECT_EQ(result, "'   '");
}

TEST_F(ReportDefinitionTest, AnErrorIsToldOnceAndStopsUntilTheTemplateIsEdited)
{
    // The middle of a message quotes the text as it stood when the error was found. In the length
    // and justification cases BIB has already become 12, while a missing comma or bracket is found
    // before that. In a join just the failing operand is quoted, "b" and not "'a'+b".
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"[BIB]", "Comma Expected in []\r\rBIB\r\rFrom  Line 0"},
        {"[BIB,L]", "Length of Text outside of range of 1 to 200\r\r12,L,\r\rFrom  Line 0"},
        {"[BIB,L,201]", "Length of Text outside of range of 1 to 200\r\r12,L,201\r\rFrom  Line 0"},
        {"[BIB,L,0]", "Length of Text outside of range of 1 to 200\r\r12,L,0\r\rFrom  Line 0"},
        {"[BIB,X,3]", "Justification must be L, R or C\r\r12,X,3\r\rFrom  Line 0"},
        {"RESULT3", "Invalid Text in Report Definition\r\rRESULT3\r\rFrom  Line 0"},
        {"Bibs", "Invalid Text in Report Definition\r\rBibs\r\rFrom  Line 0"},
        {"'a'+b", "Invalid Text in Report Definition\r\rb\r\rFrom  Line 0"},
        {"[BIB,L,3", "']' Expected in Report Definition\r\r[BIB,L,3\r\rFrom  Line 0"},
    };
    for (const auto &c : cases) {
        errors.clear();
        // The case before left the definition stopped; without this call the template would give
        // an empty text and no message.
        definition.Resume();
        EXPECT_EQ(run(QString::fromLatin1(c.text)), "") << c.text;
        EXPECT_EQ(errors, QStringList{QString::fromLatin1(c.message)}) << c.text;
        EXPECT_TRUE(definition.ReportDefinitionStopped()) << c.text;
        // Stopped: a good template gives nothing, and nothing more is told.
        EXPECT_EQ(run(QStringLiteral("BIB")), "") << c.text;
        // Still one message: evaluating while stopped adds none.
        EXPECT_EQ(errors.size(), 1) << c.text;
    }
    // The corrected template works again once it was edited.
    definition.Resume();
    EXPECT_EQ(run(QStringLiteral("[BIB,L,3]")), "12 ");
    // The one message is the last case's, so neither resuming nor the good template reported
    // anything.
    EXPECT_TRUE(errors.size() == 1);
}

TEST_F(ReportDefinitionTest, ABadPositionOrDeepNestingGivesNothingWithoutStopping)
{
    // Positions 0 and 501 are refused with an empty result, but the definition is not stopped.
    EXPECT_EQ(definition.Evaluate(QStringLiteral("BIB"), 0, context), "");
    EXPECT_EQ(definition.Evaluate(QStringLiteral("BIB"), 501, context), "");
    QString deep = QStringLiteral("BIB");
    // Wraps the field in 300 pairs of brackets, each inside the next. The depth is refused
    // quietly, and the same definition evaluates BIB right afterwards.
    for (int n = 0; n < 300; ++n)
        deep = QStringLiteral("[") + deep + QStringLiteral(",L,2]");
    EXPECT_EQ(definition.Evaluate(deep, 1, context), "");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(definition.ReportDefinitionStopped());
    EXPECT_EQ(run(QStringLiteral("BIB")), "12");
    // A long line of joins is no nesting worth refusing.
    QString joins = QStringLiteral("BIB");
    for (int n = 0; n < 100; ++n)
        joins += QStringLiteral("+'x'");
    EXPECT_EQ(run(joins), QStringLiteral("12") + QString(100, QLatin1Char('x')));
}

TEST(ReportDefinitionScan, QuotesAndBracketsHideWhatTheyHold)
{
    // Positions count from 1, and so does the place where the search starts. A single "+" does not
    // match "++", so the one at 5 is passed over and 9 is found. A "[" can itself be found when it
    // stands outside quotes and brackets, and closing brackets without a partner hide nothing.
    const struct {
        const char *find, *text;
        int from;
        int position; // 0: none
    } cases[] = {
        {"+", "'a+b'+c", 1, 6},   {"+", "[x+y]+c", 1, 6}, {"+", "a+b", 3, 0},
        {"++", "'++'+'1'++'2'", 1, 9}, {",", "'x,y',L,3", 1, 6}, {",", "[a,b]", 1, 0},
        {"[", "'['+[B,L,1]", 1, 5}, {"+", "]]+a", 1, 3},
    };
    for (const auto &c : cases) {
        int at = 0;
        const bool found = FindTextOutsideQuotes(QString::fromLatin1(c.find), QString::fromLatin1(c.text), c.from, at);
        EXPECT_EQ(found, c.position != 0) << c.text;
        // The position is compared just for hits; what a failed search leaves in it is not tested.
        if (found)
            EXPECT_EQ(at, c.position) << c.text;
    }
    // Starts at -1 so that the 0 expected for BIB shows that the call wrote it.
    int digit = -1;
    QString rest;
    SplitRunQualifier(QStringLiteral("RESULT2"), digit, rest);
    EXPECT_EQ(digit, 2);
    EXPECT_EQ(rest, "RESULT");
    // The L before the digit goes too, so RANKL1 and RANK1 share the base name RANK.
    SplitRunQualifier(QStringLiteral("RANKL1"), digit, rest);
    EXPECT_EQ(digit, 1);
    EXPECT_EQ(rest, "RANK");
    SplitRunQualifier(QStringLiteral("BIB"), digit, rest);
    EXPECT_EQ(digit, 0);
    EXPECT_EQ(rest, "BIB");
    EXPECT_EQ(QuoteText(QStringLiteral("a")), "'a'");
    // One quote alone is no pair and stays; two quotes are an empty text.
    EXPECT_EQ(StripQuotes(QStringLiteral("'")), "'");
    EXPECT_EQ(StripQuotes(QStringLiteral("''")), "");
}

} // namespace
