/*
 * Checks how competitors become lines of a delimited export file, from the text of a single field
 * up to the bytes written. An ExportLayout carries the columns, separator, quoting, header choice,
 * time format and range of competitors through all the steps. Each field is looked up by name, has
 * separators and line breaks taken out, and is joined into a line; header, preview and file are
 * built from the same layout. The fixture supplies one competitor with a first run of 62.345
 * seconds in a two-run race, so tests of combined results have to add a run or lower the run
 * count.
 */
#include "entries/rules/ExportFields.h"

#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "entries/rules/DelimitedText.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ExportFields : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        CurrentHeader().NumRuns = 2;
        CurrentHeader().RaceType = 2;
        CurrentHeader().SnowboardNumJudges = 3;
        CurrentHeader().SnowboardNumBest = 1;
        smith = &addCompetitor(QStringLiteral("12"), QStringLiteral("Smith, John"), 62345);
    }
    // Adds to the current half, counting from 1, and gives a first run starting at 10:00:00. A
    // time of 0 leaves the run untouched, for competitors that only need a bib and a name.
    CompetitorType &addCompetitor(const QString &bib, const QString &name, qint32 run1Ms)
    {
        SexType &h = CurrentHalf();
        CompetitorType &c = h.Comp[++h.NumberComps];
        c.Bib = bib;
        c.Name = name;
        if (run1Ms > 0) {
            c.Time[1].Status = StatusTime;
            c.Time[1].Start = 36000000000LL;
            // Milliseconds become microseconds here. The value is widened before multiplying,
            // because 3723456 * 1000 is more than 32 bits can hold.
            c.Time[1].Finish = c.Time[1].Start + qint64(run1Ms) * 1000;
        }
        return c;
    }
    ExportLayout layout(QStringList columns, QChar separator = u',', bool quoted = false)
    {
        ExportLayout l;
        l.Columns = std::move(columns);
        l.Separator = separator;
        l.Quoted = quoted;
        l.Start = 1;
        // The range covers the competitors present at the time of the call, so a layout has to be
        // built after they have been added.
        l.Fini = CurrentHalf().NumberComps;
        return l;
    }
    QString field(const char *name, const ExportLayout &l = ExportLayout())
    {
        QString text;
        // The name has to be a known field, or the test fails here with that name. Run, rank and
        // point fields are read for competitor number 1, which is smith.
        EXPECT_TRUE(ExportFieldText(*smith, 1, QString::fromLatin1(name), l, text)) << name;
        return text;
    }
    CompetitorType *smith = nullptr;
};

TEST(ExportFieldNameList, OffersTheDesignedFieldsInOrder)
{
    const QStringList &names = ExportFieldNames();
    // Fatal, since the fixed positions below would otherwise be read from a shorter list. A field
    // added, dropped or moved shifts the ones after it, which these samples at the start of
    // several groups would reveal.
    ASSERT_EQ(names.size(), 150);
    EXPECT_EQ(names.mid(0, 8), QStringList({"Bib", "Start Number", "Class", "Team", "Club/Quota", "Full Name", "First",
                                            "Last"}));
    EXPECT_EQ(names[13], QStringLiteral("First Run Result"));
    EXPECT_EQ(names[19], QStringLiteral("First Run Start TOD"));
    EXPECT_EQ(names[23], QStringLiteral("Race Points"));
    EXPECT_EQ(names[44], QStringLiteral("Intermediate 1 Run 1"));
    EXPECT_EQ(names[56], QStringLiteral("Speed 1 Run 1"));
    EXPECT_EQ(names[62], QStringLiteral("HP/SS Finals, Run 1, Judge 1"));
    EXPECT_EQ(names[68], QStringLiteral("HP/SS Finals, Run 1, Score For Run"));
    EXPECT_EQ(names[83], QStringLiteral("HP/SS Finals, Score For Round"));
    EXPECT_EQ(names[127], QStringLiteral("HP/SS Quarter-Finals, Score For Round"));
    EXPECT_EQ(names[128], QStringLiteral("TTR G/R"));
    EXPECT_EQ(names[134], QStringLiteral("HP/SS Finals Rank"));
    EXPECT_EQ(names[137], QStringLiteral("XC Seed"));
    EXPECT_EQ(names.last(), QStringLiteral("Telemark Jump Penalty Run 2"));
    // A set drops repeats, so 150 entries left means that no name occurs twice and a name
    // identifies one field.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 150);
}

TEST(ExportQuoting, QuotesTextFieldsOnly)
{
    // With quoting on, quotes inside the text are doubled and an empty text still gets its pair of
    // quotes. A lone null character counts as empty text.
    struct Case {
        QString text;
        bool quoted;
        const char *written;
    } cases[] = {{QStringLiteral("Smith"), true, "\"Smith\""},
                 {QStringLiteral("Smith"), false, "Smith"},
                 {QString(QChar(0)), false, ""},
                 {QString(QChar(0)), true, "\"\""},
                 {QStringLiteral("Bo \"Speedy\""), true, "\"Bo \"\"Speedy\"\"\""},
                 {QString(), true, "\"\""}};
    for (const Case &c : cases)
        EXPECT_EQ(QuoteExportText(c.text, c.quoted), QString::fromLatin1(c.written)) << c.written;

    QString line;
    // The separator is put in front of every field, even the first, so the line built here begins
    // with a comma. A separator inside the text becomes a blank, giving two blanks in "Smith
    // John", while a comma survives when tabs separate. CR and LF turn into one blank each.
    AppendExportField(line, QStringLiteral("Smith, John"), u',');
    AppendExportField(line, QStringLiteral("Smith, John\tx"), u'\t');
    AppendExportField(line, QStringLiteral("two\r\nlines"), u',');
    EXPECT_EQ(line, QStringLiteral(",Smith  John\tSmith, John x,two  lines"));
}

TEST_F(ExportFields, RunTimesInTheFourFormats)
{
    // The formats are hundredths, tenths, whole seconds and plain seconds with hundredths. Digits
    // are cut and not rounded: 62.345 gives 62.34.
    const char *expected[] = {"1:02.34", "1:02.3", "1:02", "62.34"};
    for (int format = 0; format < ExportTimeFormats; ++format)
        EXPECT_EQ(ExportRunTimeText(*smith, 1, format), QString::fromLatin1(expected[format])) << format;
    CompetitorType &slow = addCompetitor(QStringLiteral("13"), QStringLiteral("Slow, Sam"), 3723456);
    EXPECT_EQ(ExportRunTimeText(slow, 1, 3), QStringLiteral("3723.45"));
    slow.Time[2].Status = StatusDNF;
    slow.Time[2].Start = 1;
    EXPECT_EQ(ExportRunTimeText(slow, 2, 0), QStringLiteral("DNF"));
    // Run 3 is the combined result. This competitor did not finish the second run, so there is no
    // time to format and the choice of format makes no difference.
    EXPECT_EQ(ExportRunTimeText(slow, 3, 0), ExportRunTimeText(slow, 3, 3)) << "no combined time: its result text";
}

// Times of day and intermediate times are written in the chosen format too, never with the
// microseconds they are stored in.
TEST_F(ExportFields, EveryTimeIsWrittenInTheChosenFormat)
{
    TimeType &run = smith->Time[1];
    run.Start = 18114123456LL;            // 5:01:54.123456
    run.Finish = run.Start + 67864198LL;  // 5:03:01.987654
    // An intermediate time is stored as a time of day, but the field shows the time since the
    // start: 30.456789 seconds, written as 30.45.
    run.Interval[1] = run.Start + 30456789LL;
    // Format 3 counts seconds from midnight for times of day, so 5:01:54.12 becomes 18114.12.
    // Cutting shows in the finish, where 1.987654 seconds is written as 1.98 and not 1.99.
    const struct {
        int format;
        const char *start, *finish, *result, *intermediate;
    } rows[] = {
        {0, "5:01:54.12", "5:03:01.98", "1:07.86", "30.45"},
        {1, "5:01:54.1", "5:03:01.9", "1:07.8", "30.4"},
        {2, "5:01:54", "5:03:01", "1:07", "30"},
        {3, "18114.12", "18181.98", "67.86", "30.45"},
    };
    for (const auto &row : rows) {
        ExportLayout l = layout({});
        l.TimeFormat = row.format;
        EXPECT_EQ(field("First Run Start TOD", l), QString::fromLatin1(row.start)) << row.format;
        EXPECT_EQ(field("First Run Finish TOD", l), QString::fromLatin1(row.finish)) << row.format;
        EXPECT_EQ(field("First Run Result", l), QString::fromLatin1(row.result)) << row.format;
        EXPECT_EQ(field("Intermediate 1 Run 1", l), QString::fromLatin1(row.intermediate)) << row.format;
        // Nothing stored: nothing written, in every format.
        EXPECT_EQ(field("Second Run Start TOD", l), QString()) << row.format;
        EXPECT_EQ(field("Intermediate 2 Run 1", l), QString()) << row.format;
    }
}

TEST_F(ExportFields, LinesWithCommaOrTab)
{
    const QStringList columns = {"Bib", "Full Name", "First Run Result"};
    // The comma in the name is replaced even though the field is quoted; with tabs it stays. The
    // line itself starts with the first field, without a leading separator.
    EXPECT_EQ(ExportCompetitorLine(layout(columns, u',', true), 1), QStringLiteral("\"12\",\"Smith  John\",\"1:02.34\""));
    EXPECT_EQ(ExportCompetitorLine(layout(columns, u'\t', false), 1), QStringLiteral("12\tSmith, John\t1:02.34"));
    EXPECT_EQ(ExportCompetitorLine(layout({}, u','), 1), QString());
}

TEST_F(ExportFields, FieldTexts)
{
    smith->HalfPRound[1].Run[1].Score[1] = 845;
    // Zero is not treated alike everywhere: a distance of 0 is written as "0", while a year of
    // birth that was not set gives an empty text.
    smith->Distance = 0;
    smith->AmountPaid = 4550;
    // Points, scores and amounts are stored in hundredths, and the sign is kept, so -125 is
    // written as -1.25.
    smith->UssaPoints[3] = -125;
    smith->MastersSex = QChar();
    EXPECT_EQ(field("HP/SS Finals, Run 1, Judge 1"), QStringLiteral("8.45"));
    EXPECT_EQ(field("Year of Birth"), QString());
    EXPECT_EQ(field("Second Run Rank"), QString());
    EXPECT_EQ(field("Distance (XC)"), QStringLiteral("0"));
    EXPECT_EQ(field("Amount Paid"), QStringLiteral("45.50"));
    EXPECT_EQ(field("NAT GS Points"), QStringLiteral("-1.25"));
    EXPECT_EQ(field("First Run Rank"), QStringLiteral("1"));
    EXPECT_EQ(field("First Run Start TOD"), QStringLiteral("10:00:00.00"));
    EXPECT_EQ(field("First Run Finish TOD"), QStringLiteral("10:01:02.34"));
    EXPECT_EQ(field("Second Run Start TOD"), QString());
    EXPECT_EQ(field("Snowboard Heat"), QString());
    EXPECT_EQ(field("Sex (Masters or XC)"), QString());
    EXPECT_EQ(field("First"), QStringLiteral("John"));
    EXPECT_EQ(field("Last"), QStringLiteral("Smith"));
    EXPECT_EQ(field("Race Points", layout({})), QString()) << "no combined time";
    // With one run the first run is the whole race, so a combined time exists. Smith is the only
    // finisher and therefore the winner, with 0.00 points.
    CurrentHeader().NumRuns = 1;
    EXPECT_EQ(field("Race Points", layout({})), QStringLiteral("0.00")) << "the winner";
    EXPECT_EQ(field("Speed 1 Run 1"), QString());
    // With only the start of a speed measurement stored, no speed can be worked out, and the field
    // gives a question mark; with nothing stored it was empty.
    smith->Time[1].StartOfSpeed[1] = 36000100000LL;
    EXPECT_EQ(field("Speed 1 Run 1"), QStringLiteral("?"));
    smith->AmountPaid = ComplimentaryEntry;
    EXPECT_EQ(field("Amount Paid"), QStringLiteral("Comp"));

    // The old content shows that an unknown field clears the output as well as returning false.
    QString text = QStringLiteral("left over");
    EXPECT_FALSE(ExportFieldText(*smith, 1, QStringLiteral("Shoe Size"), ExportLayout(), text));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ExportFields, TheHeaderNamesTheColumnsBelowIt)
{
    // The unknown column is left out of both the header and the data, so the names stay above
    // their values. Splitting both lines again must give the same number of fields, which is why
    // the commas in the judge field's name are also replaced.
    ExportLayout l = layout({"Bib", "Shoe Size", "HP/SS Finals, Run 1, Judge 1", "Full Name"});
    l.Header = true;
    const QString header = BuildExportHeaderLine(l);
    const QString line = ExportCompetitorLine(l, 1);
    EXPECT_EQ(header, QStringLiteral("Bib,HP/SS Finals  Run 1  Judge 1,Full Name"));
    EXPECT_EQ(line, QStringLiteral("12,0.00,Smith  John"));
    EXPECT_EQ(SplitImportLine(header, u',').size(), SplitImportLine(line, u',').size());

    l.Quoted = true;
    EXPECT_EQ(BuildExportHeaderLine(l), QStringLiteral("\"Bib\",\"HP/SS Finals  Run 1  Judge 1\",\"Full Name\""));
    l.Header = false;
    EXPECT_EQ(BuildExportHeaderLine(l), QString());
}

TEST_F(ExportFields, PreviewAndFile)
{
    // Adds competitors 2 to 8 with bibs 22 to 28, more than a preview shows. It stops at six
    // lines, and the header uses up one of them.
    for (int i = 2; i <= 8; ++i)
        addCompetitor(QString::number(i + 20), QStringLiteral("P, %1").arg(i), 0);
    ExportLayout l = layout({"Bib"});
    EXPECT_EQ(ExportPreviewLines(l), QStringList({"12", "22", "23", "24", "25", "26"}));
    l.Header = true;
    EXPECT_EQ(ExportPreviewLines(l), QStringList({"Bib", "12", "22", "23", "24", "25"}));
    // Start and Fini are positions, not bibs, and both ends are included: position 3 is the
    // competitor with bib 23.
    l.Start = l.Fini = 3;
    EXPECT_EQ(ExportPreviewLines(l), QStringList({"Bib", "23"}));

    QByteArray bytes;
    l.Start = 1;
    l.Fini = 2;
    ASSERT_TRUE(ExportFileBytes(l, false, bytes));
    EXPECT_EQ(bytes, QByteArray("Bib\r\n12\r\n22\r\n"));
    smith->Name = QString::fromUtf8("M\xc3\xbcller, Ren\xc3\xa9");
    // Tabs are used so that the comma in the name survives. The new layout also drops the header
    // set earlier.
    l = layout({"Full Name"}, u'\t');
    l.Fini = 1;
    // With true the file is UTF-8 and starts with a byte order mark; with false each accented
    // letter is a single Latin-1 byte and there is no mark. The buffer is reused, so each call has
    // to replace its content.
    ASSERT_TRUE(ExportFileBytes(l, true, bytes));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFM\xc3\xbcller, Ren\xc3\xa9\r\n"));
    ASSERT_TRUE(ExportFileBytes(l, false, bytes));
    EXPECT_EQ(bytes, QByteArray("M\xfcller, Ren\xe9\r\n"));

    // With the header ticked and no field chosen, the first line is empty.
    l = layout({});
    // The header line and the line of the one competitor are both empty, but each still gets its
    // CR LF, hence two of them.
    l.Header = true;
    l.Fini = 1;
    ASSERT_TRUE(ExportFileBytes(l, false, bytes));
    EXPECT_EQ(bytes, QByteArray("\r\n\r\n"));
}

} // namespace
