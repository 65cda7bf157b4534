/*
 * Checks the path of an import file from raw bytes to fields. Bytes are tested for their encoding
 * and decoded into lines, leading lines can be skipped, and each remaining line is split at a
 * comma or tab with quotes respected. Column counts and the preview are built from the split
 * lines. Fixed tables cover the known edge cases, and a seeded random run covers odd mixtures of
 * quotes, blanks and separators.
 */
#include "entries/rules/DelimitedText.h"

#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

QStringList Split(const char *line, char separator = ',', int maxFields = MaxImportFields)
{
    return SplitImportLine(QString::fromUtf8(line), QChar(separator), maxFields);
}

// The fields as a quoting writer lays them out: each in quotes, a quote inside doubled.
QString QuotedLine(const QStringList &fields, QChar separator)
{
    QStringList quoted;
    // replace() changes its string in place, so it works on a copy of the constant field.
    for (const QString &f : fields)
        quoted << u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return quoted.join(separator);
}

TEST(DelimitedText, SplitsLinesAsTheImportReadsThem)
{
    // Comma and tab differ at the end of a line. "a,b,," splits into a, b and two empty fields, of
    // which one is dropped, while the tab line loses both of its trailing empty fields. An opening
    // quote without a partner does not protect the commas after it, so "Smith, John" falls into
    // two fields there.
    struct Case {
        const char *name;
        const char *line;
        char separator;
        QStringList fields;
    } cases[] = {
        {"plain", "12,Smith,GS", ',', {"12", "Smith", "GS"}},
        {"fields keep their blanks", "12, Smith ,GS", ',', {"12", " Smith ", "GS"}},
        {"unquoted comma splits", "12,Smith, John,GS", ',', {"12", "Smith", " John", "GS"}},
        {"quoted comma stays", "\"12\",\"Smith, John\",\"GS\"", ',', {"12", "Smith, John", "GS"}},
        {"doubled quote is one quote", "1,\"Bo \"\"Speedy\"\" Lee\",x", ',', {"1", "Bo \"Speedy\" Lee", "x"}},
        {"blanks before an opening quote", "1, \"Smith, John\" ,x", ',', {"1", "Smith, John", "x"}},
        {"quote inside an unquoted field dropped", "1,O\"Neil,x", ',', {"1", "ONeil", "x"}},
        {"unclosed quote read unquoted", "1,\"Smith, John,x", ',', {"1", "Smith", " John", "x"}},
        {"text after a closing quote kept", "1,\"Smith\" Jr,x", ',', {"1", "Smith Jr", "x"}},
        {"only the last of trailing commas is dropped", "a,b,,", ',', {"a", "b", ""}},
        {"trailing tabs add nothing", "a\t\tb\t\t", '\t', {"a", "", "b"}},
        {"trailing blanks add nothing", "a,b, ", ',', {"a", "b"}},
        {"leading empty field", ",b", ',', {"", "b"}},
        {"comma kept with the tab", "12\tSmith, John\t1:02.34", '\t', {"12", "Smith, John", "1:02.34"}},
        {"blank line", "   ", ',', {}},
        {"empty quoted fields count", "\"\",\"\"", ',', {"", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Split(c.line, c.separator), c.fields) << c.name;
}

TEST(DelimitedText, FieldsBeyondTheLimitAreIgnored)
{
    QStringList many;
    // Field n holds the text n, so a last field of "500" shows that the surplus is cut from the
    // end and that the limit is 500.
    for (int i = 1; i <= 520; ++i)
        many << QString::number(i);
    const QString line = many.join(u',');
    const QStringList fields = SplitImportLine(line, u',');
    ASSERT_EQ(fields.size(), MaxImportFields);
    EXPECT_EQ(fields.last(), QStringLiteral("500"));
    EXPECT_EQ(SplitImportLine(line, u',', MaxImportColumns).size(), MaxImportColumns);
}

TEST(DelimitedText, DecodesBothEncodingsAndEveryLineEnd)
{
    // CR LF counts as one line end, as do a lone LF and a lone CR. In the next check the final
    // line end adds no line of its own, but the blank line before it is kept.
    EXPECT_EQ(DecodeTextLines("a\r\nb\nc\rd", false), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(DecodeTextLines("a\r\n\r\n", false), QStringList({"a", ""}));
    EXPECT_EQ(DecodeTextLines("", false), QStringList());

    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(test::FixturePath(QStringLiteral("entries/fixtures/cp1252.csv")), false, lines));
    // The literal is broken before "bec" because b, e and c are hex digits and would otherwise be
    // read as part of the \xa9 escape.
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("8,Ren\xc3\xa9 B\xc3\xa9ranger,Qu\xc3\xa9" "bec")}));

    // The list still holds the row of the previous file, so "Bib" in the first line also shows
    // that reading replaces the contents and does not append.
    ASSERT_TRUE(ReadTextFileLines(test::FixturePath(QStringLiteral("entries/fixtures/utf8-bom.txt")), true, lines));
    ASSERT_EQ(lines.size(), 2);
    // The byte-order mark is not part of the first field.
    EXPECT_EQ(SplitImportLine(lines[0], u'\t').first(), QStringLiteral("Bib"));
    EXPECT_EQ(SplitImportLine(lines[1], u'\t')[1], QString::fromUtf8("M\xc3\xbcller, Ren\xc3\xa9"));

    EXPECT_FALSE(ReadTextFileLines(QStringLiteral("/nonexistent/file.csv"), false, lines));
}

TEST(DelimitedText, TellsWhetherAFileIsTextInAnEncoding)
{
    // Both answers can be true: the two bytes of a UTF-8 accent are also two defined characters of
    // the code page. A byte-order mark rules the code page out, although its three bytes are
    // defined there.
    const struct {
        const char *name;
        QByteArray bytes;
        bool utf8, codePage;
    } rows[] = {
        {"plain ASCII", "12,Smith John\r\n", true, true},
        {"Latin-1 accents", "8,Ren\xe9 B\xe9ranger\r\n", false, true},
        {"UTF-8 accents", "8,Ren\xc3\xa9 B\xc3\xa9ranger\r\n", true, true},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" "8,Ren\xc3\xa9\r\n", true, false},
        {"a UTF-8 sequence cut at the end", "8,Ren\xc3", false, true},
        {"a byte the code page leaves undefined", "8,a\x81" "b", false, false},
        {"UTF-8 text with a byte the code page leaves undefined", "8,\xc3\x9d", true, false},
        {"empty", "", true, true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(IsTextInEncoding(row.bytes, true), row.utf8) << row.name;
        EXPECT_EQ(IsTextInEncoding(row.bytes, false), row.codePage) << row.name;
    }
}

TEST(DelimitedText, ColumnsAreTheWidestLineAndThePreviewItsFirstLines)
{
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(test::FixturePath(QStringLiteral("entries/fixtures/three-five-four.csv")), false,
                                  lines));
    const QStringList data = LinesAfter(lines, 1);
    EXPECT_EQ(CountImportColumns(data, u','), 5);
    const QList<QStringList> preview = ImportPreviewRows(data, u',', 5, 5);
    // Four lines are left after the skipped one, so a limit of five gives four rows. Short rows
    // are filled with empty texts up to the column count, as in the heading row with its three
    // names.
    ASSERT_EQ(preview.size(), 4);
    EXPECT_EQ(preview[0], QStringList({"Bib", "Name", "Class", "", ""}));
    EXPECT_EQ(preview[2], QStringList({"2", "Van Dyke, Ann", "J2", "", "Notes here"}));
    EXPECT_EQ(ImportPreviewRows(data, u',', 2, 2), (QList<QStringList>{{"Bib", "Name"}, {"1", "Smith John"}}));

    EXPECT_EQ(LinesAfter(lines, 0), lines);
    EXPECT_TRUE(LinesAfter(lines, 100).isEmpty());

    ASSERT_TRUE(ReadTextFileLines(test::FixturePath(QStringLiteral("entries/fixtures/blank-lines.csv")), false,
                                  lines));
    // Lines made up of blanks split into no fields, so the widest line has none and the count is 0
    // for either separator.
    EXPECT_EQ(CountImportColumns(lines, u','), 0);
    EXPECT_EQ(CountImportColumns(lines, u'\t'), 0);
}

TEST(DelimitedText, LinesWithoutTextNameNoEntry)
{
    EXPECT_FALSE(HoldsAnyText(Split(",,,,")));
    // An empty quoted field is a field, and so is a single blank, but neither counts as text.
    EXPECT_FALSE(HoldsAnyText(Split("\"\", ,")));
    EXPECT_TRUE(HoldsAnyText(Split(",,x")));
}

// Random lines never upset the splitter, and quoted fields always come back as written.
TEST(DelimitedText, RandomLinesSplitSafelyAndQuotedFieldsComeBack)
{
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    QRandomGenerator random(20240131);
    const QString alphabet = QString::fromUtf8(" ,\t\"ab12\xc3\xa9;:\x01");
    for (int round = 0; round < 2000; ++round) {
        const QChar separator = round % 2 ? u'\t' : u',';
        QString line;
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i)
            line += alphabet[int(random.bounded(int(alphabet.size())))];
        const QStringList fields = SplitImportLine(line, separator);
        ASSERT_LE(fields.size(), MaxImportFields) << line.toStdString();

        QStringList written;
        const int count = 1 + int(random.bounded(8));
        for (int f = 0; f < count; ++f) {
            QString field;
            // Lengths run from 0 to 9, so empty fields occur, also at the end of a line. They must
            // survive there because they are quoted, unlike the empty field after a trailing
            // separator.
            const int fieldLength = int(random.bounded(10));
            for (int i = 0; i < fieldLength; ++i)
                field += alphabet[int(random.bounded(int(alphabet.size())))];
            written << field;
        }
        ASSERT_EQ(SplitImportLine(QuotedLine(written, separator), separator), written)
            << QuotedLine(written, separator).toStdString();
    }
}

} // namespace
