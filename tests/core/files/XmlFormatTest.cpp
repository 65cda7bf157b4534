/*
 * Pins the XML text format of race files and packets from both sides: what XmlWriter puts out and
 * what XmlReader makes of it. The writer escapes values and builds either indented CR LF lines for
 * a file or one string of lines joined by bars for a packet. The reader takes one line at a time
 * and splits it into tag, index, value and number, and ReadXmlSection passes such elements to a
 * callback until the closing tag. Bad input is counted by the reader and noted in the global error
 * trace, which the fixture resets around each test.
 */
#include "core/files/XmlFormat.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The error trace is global, so it is emptied before and after each test. Without that, the tests
// that count entries or expect none would see those of an earlier test.
class XmlFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearErrorTrace();
        SetErrorTraceOn(true);
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
};

// Runs a single line through a reader and gives its first element. The failure count is fetched
// after Next(), because it is the parsing that can raise it.
XmlElement ParseLine(const QString &line, int *failures = nullptr)
{
    XmlReader in = XmlReader::FromLines({line});
    XmlElement e = in.Next();
    if (failures)
        *failures = in.Failures();
    return e;
}

} // namespace

TEST_F(XmlFormatTest, ParsesEachKindOfLine)
{
    struct Row {
        const char *name;
        QString line;
        QString tag;
        qint32 index;
        QString value;
        qint64 number;
    };
    // Digits at the end of a tag become the index, unless nothing else would be left of the tag:
    // "TimerMapping101" splits into "TimerMapping" and 101, but "123" stays whole. A closing tag
    // keeps its slash and is split too. Number is 0 for text that is no number, so it cannot be
    // told from a real 0 without looking at Value.
    const Row rows[] = {
        {"element with entities", "    <Bib>A&lt;B&amp;C</Bib>", "Bib", 0, "A<B&C", 0},
        {"entity decoded once", "<Notes>&amp;lt;</Notes>", "Notes", 0, "&lt;", 0},
        {"all five entities", "<X>&quot;&apos;&gt;&lt;&amp;</X>", "X", 0, "\"'><&", 0},
        {"line-break references", "<Notes>a&#13;&#10;b&#124;c</Notes>", "Notes", 0, "a\r\nb|c", 0},
        {"unknown entity kept", "<X>&nbsp;&</X>", "X", 0, "&nbsp;&", 0},
        {"opening tag", "  <Header>", "Header", 0, "", 0},
        {"closing tag split", "  </RunData2>", "/RunData", 2, "", 0},
        {"indexed element", "<STLength2>150</STLength2>", "STLength", 2, "150", 150},
        {"three-digit index", "<TimerMapping101>3</TimerMapping101>", "TimerMapping", 101, "3", 3},
        {"negative number", "<StartTemp>-7</StartTemp>", "StartTemp", 0, "-7", -7},
        {"not a number", "<Bib>12a</Bib>", "Bib", 0, "12a", 0},
        {"nineteen digits are no number", "<X>1234567890123456789</X>", "X", 0, "1234567890123456789", 0},
        {"microseconds", "<MicroStart>36000123456</MicroStart>", "MicroStart", 0, "36000123456", 36000123456},
        {"digits-only tag not split", "<123>x</123>", "123", 0, "x", 0},
        {"one-character tag not split", "<5>x</5>", "5", 0, "x", 0},
        {"empty value", "<Name></Name>", "Name", 0, "", 0},
        {"value with question mark", "<Name>Who?</Name>", "Name", 0, "Who?", 0},
        {"value with raw angle brackets", "<Notes>1 < 2 > 0</Notes>", "Notes", 0, "1 < 2 > 0", 0},
        {"inner blanks kept", "\t <Custom1>  x </Custom1>\r", "Custom", 1, "  x ", 0},
        {"declaration skipped", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "", 0, "", 0},
        {"empty line", "", "", 0, "", 0},
        {"text without a tag", "just text", "", 0, "", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const XmlElement e = ParseLine(row.line);
        EXPECT_EQ(e.Tag, row.tag);
        EXPECT_EQ(e.Index, row.index);
        EXPECT_EQ(e.Value, row.value);
        EXPECT_EQ(e.Number, row.number);
    }
    // Unknown entities, text without tags and values that are no numbers are ordinary input: they
    // leave no trace entry.
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(XmlFormatTest, ATagIndexBeyond32BitsIsTracedAndReturnedWhole)
{
    int failures = 0;
    // The index 99999999999 exceeds 2147483647, so the digits stay in the tag and no index is set.
    // The value is given up as well: the 41 arrives neither as text nor as number.
    const XmlElement e = ParseLine("<Audit99999999999>41</Audit99999999999>", &failures);
    EXPECT_EQ(e.Tag, "Audit99999999999");
    EXPECT_EQ(e.Index, 0);
    EXPECT_TRUE(e.Value.isEmpty());
    EXPECT_EQ(e.Number, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(ErrorTrace().startsWith("XMLLib "));
    // The largest 32-bit index is still an index.
    EXPECT_EQ(ParseLine("<A2147483647>1</A2147483647>").Index, 2147483647);
}

TEST_F(XmlFormatTest, ValuesSurviveBothModesUnchanged)
{
    // The values hold what could break a line-based format: entity characters, text that already
    // looks escaped, line breaks, the packet's bar, and blanks at the ends that trimming could
    // eat.
    const QString values[] = {
        "A<B&C", "&amp;lt;", "say \"hi\" it's", "two\r\nlines", "lone\rcr", "pipe|inside", "  blanks  ", "",
        QString::fromUtf8("caf\xc3\xa9"),
    };
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        for (QChar mode : {XmlFileMode, XmlPacketMode}) {
            XmlWriter out(mode);
            WriteXmlOpenTag(out, 2, "Comp");
            WriteXmlElement(out, 3, "Notes", value);
            WriteXmlElement(out, 3, "Bib", "7");
            WriteXmlCloseTag(out, 2, "Comp");
            // A packet is turned back into lines by cutting at its bars. This works only because
            // packet mode writes a bar inside a value as a reference; a plain one in "pipe|inside"
            // would give a fifth line.
            const QString text = mode == XmlFileMode ? out.Text() : out.Text().split('|').join("\r\n");
            // A value never adds a line of its own.
            XmlReader in = XmlReader::FromText(text);
            ASSERT_EQ(in.LineCount(), 4);
            EXPECT_EQ(in.Next().Tag, "Comp");
            const XmlElement notes = in.Next();
            EXPECT_EQ(notes.Tag, "Notes");
            EXPECT_EQ(notes.Value, value);
            EXPECT_EQ(in.Next().Value, "7");
            EXPECT_EQ(in.Next().Tag, "/Comp");
            EXPECT_TRUE(in.AtEnd());
        }
    }
}

TEST_F(XmlFormatTest, EscapesTheFiveEntitiesAmpersandFirst)
{
    // The ampersand has to be replaced first. If "<" were done before it, "A<B" would become
    // "A&lt;B" and then "A&amp;lt;B", which reads back as "A&lt;B".
    EXPECT_EQ(EscapeXml("A<B&C"), "A&lt;B&amp;C");
    EXPECT_EQ(EscapeXml("&amp;lt;"), "&amp;amp;lt;");
    EXPECT_EQ(EscapeXml("\"'>"), "&quot;&apos;&gt;");
    EXPECT_EQ(EscapeXml("a\r\nb"), "a&#13;&#10;b");
    // EscapeXml leaves the bar alone, since it has a meaning only in packets; packet mode replaces
    // it on its own.
    EXPECT_EQ(EscapeXml("plain | text"), "plain | text");
}

TEST_F(XmlFormatTest, FileModeIndentsTwoBlanksPerLevelAndEndsLinesWithCrLf)
{
    XmlWriter out(XmlFileMode);
    WriteXmlDeclaration(out);
    WriteXmlOpenTag(out, 0, "QVL_USSA_FIS_Race");
    WriteXmlElement(out, 1, "CurrentSex", "Men");
    // Level 3 gives six blanks. The level is simply what the caller passes, so it may jump from 1
    // to 3.
    WriteXmlElement(out, 3, "Name", QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac"));
    WriteXmlCloseTag(out, 0, "QVL_USSA_FIS_Race");
    EXPECT_EQ(out.Text(), QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                            "<QVL_USSA_FIS_Race>\r\n"
                                            "  <CurrentSex>Men</CurrentSex>\r\n"
                                            "      <Name>M\xc3\xbcller \xe2\x82\xac</Name>\r\n"
                                            "</QVL_USSA_FIS_Race>\r\n"));
    // The flag starts as true to show that Bytes sets it in the good case too, and does not merely
    // raise it on a loss.
    bool lossy = true;
    const QByteArray bytes = out.Bytes(&lossy);
    EXPECT_FALSE(lossy);
    // Text() keeps Unicode, while Bytes() is in code page 1252, where u with diaeresis is the
    // single byte FC and the euro sign is 80.
    EXPECT_TRUE(bytes.contains("<Name>M\xfcller \x80</Name>"));

    XmlWriter other(XmlFileMode);
    WriteXmlElement(other, 0, "Name", QString::fromUtf8("\xe6\x97\xa5"));
    // A character the code page lacks becomes a question mark. The document is still written, and
    // the flag is the only sign of the loss.
    EXPECT_EQ(other.Bytes(&lossy), QByteArray("<Name>?</Name>\r\n"));
    EXPECT_TRUE(lossy);
}

TEST_F(XmlFormatTest, PacketModeJoinsTrimmedLinesWithBars)
{
    XmlWriter out(XmlPacketMode);
    WriteXmlOpenTag(out, 2, "Header");
    WriteXmlElement(out, 3, "RaceName", " Cup | Final ");
    WriteXmlCloseTag(out, 2, "Header");
    // The levels 2 and 3 have no effect here, and bars stand between lines but not after the last.
    // Trimming applies to the line as a whole, so the blanks inside the RaceName tags survive.
    EXPECT_EQ(out.Text(), "<Header>|<RaceName> Cup &#124; Final </RaceName>|</Header>");
    // Any mode letter other than "F" builds a packet.
    XmlWriter other(QLatin1Char('X'));
    WriteXmlLine(other, 4, "  a  ");
    WriteXmlLine(other, 4, "b");
    EXPECT_EQ(other.Text(), "a|b");
    // The builder gives the same packet.
    const QString built = BuildXmlPacket([](XmlWriter &packet) {
        WriteXmlOpenTag(packet, 2, "Header");
        WriteXmlElement(packet, 3, "RaceName", " Cup | Final ");
        WriteXmlCloseTag(packet, 2, "Header");
    });
    EXPECT_EQ(built, out.Text());
}

TEST_F(XmlFormatTest, OfficialsAreWrittenOnlyWithContentAndOldNamesAreWidened)
{
    struct Row {
        const char *name;
        QString stored;
        QString read;
    };
    // A stored name of exactly 23 characters is taken as 18 for the name and 5 for the rest, and
    // three blanks are put between them to reach 26. Length alone decides: the second row has no
    // blanks or brackets and is widened all the same, while 22 and 26 characters pass unchanged.
    const Row rows[] = {
        {"old 23-character form", "SMITH, JOHN       (USA)", "SMITH, JOHN          (USA)"},
        {"23 characters exactly", "ABCDEFGHIJKLMNOPQR12345", "ABCDEFGHIJKLMNOPQR   12345"},
        {"22 characters unchanged", "ABCDEFGHIJKLMNOPQR1234", "ABCDEFGHIJKLMNOPQR1234"},
        {"26 characters unchanged", "SMITH, JOHN          (USA)", "SMITH, JOHN          (USA)"},
    };
    // Guards the test data: one blank lost from the literal would make it 22 characters long, and
    // the row would no longer be the old form.
    ASSERT_EQ(QString("SMITH, JOHN       (USA)").size(), 23);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        OfficialType official;
        official.Name = row.stored;
        official.USSANum = "E1234";
        XmlWriter out(XmlFileMode);
        WriteOfficialXml(out, "TD", official);
        XmlReader in = XmlReader::FromText(out.Text() + "<After>1</After>\r\n");
        // ReadOfficialXml starts after the opening tag, so the caller has to take that line first.
        ASSERT_EQ(in.Next().Tag, "TD");
        OfficialType read;
        ReadOfficialXml(in, "TD", read);
        EXPECT_EQ(read.Name, row.read);
        EXPECT_EQ(read.USSANum, "E1234");
        // The reader stops right after its closing tag.
        EXPECT_EQ(in.Next().Tag, "After");
    }

    // An official with neither name nor number leaves no tags at all. With a number alone the
    // section is written, but without an empty Name line.
    XmlWriter out(XmlFileMode);
    WriteOfficialXml(out, "Ref", OfficialType());
    EXPECT_TRUE(out.Text().isEmpty());
    OfficialType numberOnly;
    numberOnly.USSANum = "X9";
    WriteOfficialXml(out, "Ref", numberOnly);
    EXPECT_EQ(out.Text(), "      <Ref>\r\n        <USSANum>X9</USSANum>\r\n      </Ref>\r\n");
}

TEST_F(XmlFormatTest, ABadValueCostsOnlyItsOwnElement)
{
    XmlReader in = XmlReader::FromText("<Year>99999999999</Year>\r\n"
                                       "<Level>300</Level>\r\n"
                                       "<Bib>12</Bib>\r\n"
                                       "</Comp>\r\n"
                                       "<Next>1</Next>\r\n");
    // The starting values are not 0, so that a field left alone can be told from one set to 0.
    qint32 year = 5;
    qint8 level = 3;
    QString bib;
    // XmlInt32 and XmlInt8 throw ERangeError before the assignment happens, so year stays 5 and
    // level stays 3. The section reader catches the error, counts it, traces it under the name and
    // number passed here, and goes on with the next element, which is why Bib still arrives.
    ReadXmlSection(in, u"/Comp", "XMLLib", 999, [&](const XmlElement &e) {
        if (e.Tag == "Year")
            year = XmlInt32(e.Number);
        else if (e.Tag == "Level")
            level = XmlInt8(e.Number);
        else if (e.Tag == "Bib")
            bib = e.Value;
    });
    EXPECT_EQ(year, 5);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(bib, "12");
    EXPECT_EQ(in.Failures(), 2);
    EXPECT_EQ(ErrorTrace().count("XMLLib 999 ERangeError"), 2);
    // The closing tag has been used up by the section, so the caller continues with the element
    // behind it.
    EXPECT_EQ(in.Next().Tag, "Next");
    // Past the end every element is empty.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(in.Next().Tag.isEmpty());
    EXPECT_TRUE(XmlInputAtEnd(in));
}

TEST_F(XmlFormatTest, WidthChecksAcceptExactlyTheFieldsRange)
{
    struct Row {
        const char *name;
        // Each check returns a type of its own width. The lambdas widen the result to qint64 so
        // that one table can hold them, and as they capture nothing they convert to plain function
        // pointers.
        qint64 (*check)(qint64);
        qint64 lowest;
        qint64 highest;
    };
    const Row rows[] = {
        {"int32", [](qint64 n) { return qint64(XmlInt32(n)); }, -2147483648LL, 2147483647LL},
        {"int16", [](qint64 n) { return qint64(XmlInt16(n)); }, -32768, 32767},
        {"int8", [](qint64 n) { return qint64(XmlInt8(n)); }, -128, 127},
        {"uint16", [](qint64 n) { return qint64(XmlUInt16(n)); }, 0, 65535},
        {"uint8", [](qint64 n) { return qint64(XmlUInt8(n)); }, 0, 255},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.check(row.lowest), row.lowest);
        EXPECT_EQ(row.check(row.highest), row.highest);
        // One step outside the range must throw and not wrap: -1 given to XmlUInt16 is an error,
        // not 65535. The steps themselves cannot overflow, since the limits are held in 64 bits.
        EXPECT_THROW(row.check(row.lowest - 1), ERangeError);
        EXPECT_THROW(row.check(row.highest + 1), ERangeError);
    }
}

TEST_F(XmlFormatTest, LinesEndAtCrLfLfOrCr)
{
    XmlReader in = XmlReader::FromBytes("<A>1</A>\r\n<B>2</B>\n<C>3</C>\r<D>\xe9</D>");
    // A CR LF counts as one line end; taken as two it would add an empty line and make the count
    // 5.
    ASSERT_EQ(in.LineCount(), 4);
    EXPECT_EQ(in.Next().Tag, "A");
    EXPECT_EQ(in.Next().Tag, "B");
    EXPECT_EQ(in.Next().Tag, "C");
    // The input bytes are read in code page 1252, so the single byte E9 becomes e with acute
    // accent.
    EXPECT_EQ(in.Next().Value, QString::fromUtf8("\xc3\xa9"));
    EXPECT_EQ(in.LinePos(), 4);
}

namespace {

// Values with the entity characters, non-ASCII and unmappable characters at every place, of
// every length up to a few blocks of eight.
QStringList SampleValues()
{
    // 00E9 and 20AC exist in the code page and 0141 does not. D83D and DE00 are the two halves of
    // a surrogate pair, which can come up together or alone, so broken UTF-16 is covered as well.
    const char16_t pool[] = {u'a', u'Q', u'5', u' ', u'&', u'<', u'>', u'"', u'\'', u'\r', u'\n', u'|',
                             0x00E9, 0x20AC, 0x0141, 0xD83D, 0xDE00, u'-', u'x', u'y', u'z', u'k'};
    QStringList values;
    // A fixed seed gives the same 410 values on each run, so a failure can be repeated.
    unsigned seed = 11;
    for (int length = 0; length <= 40; ++length)
        for (int round = 0; round < 10; ++round) {
            QString value;
            for (int i = 0; i < length; ++i) {
                seed = seed * 1103515245u + 12345u;
                // The upper bits are used because the low bits of such a generator repeat quickly.
                // Of the 60 possible picks, 22 take a pool character and 38 a plain letter (30
                // gives 'e'), which leaves runs of harmless text between the special characters.
                const unsigned pick = (seed >> 16) % 60;
                value += QChar(pick < std::size(pool) ? pool[pick] : char16_t(u'a' + pick % 26));
            }
            values << value;
        }
    return values;
}

// Writes the same document for the same values into whichever writer it is given, so results can
// be compared. Numbers begin at -5000 and go on with 1229567, so a negative one is included.
QByteArray WriteSample(XmlWriter &out, const QStringList &values)
{
    QByteArray whole;
    WriteXmlDeclaration(out);
    out.OpenTag(0, QLatin1String("Root"));
    int n = 0;
    for (const QString &value : values) {
        out.Element(n % 5, QLatin1String("Value"), n % 13, value);
        out.NumberElement(2, QLatin1String("Number"), 0, qint64(n) * 1234567 - 5000);
        ++n;
    }
    out.CloseTag(0, QLatin1String("Root"));
    return out.Bytes();
}

} // namespace

// Each element's bytes are its indentation, the tag (and index), the value escaped as EscapeXml
// does and put in the code page as ToCp1252 does, and the closing tag: the block-wise writer
// leaves nothing to chance.
TEST_F(XmlFormatTest, TheWritersBytesAreTheEscapedValueInTheCodePage)
{
    for (const QString &value : SampleValues()) {
        SCOPED_TRACE(value.toStdString());
        XmlWriter out(XmlFileMode);
        out.Element(3, QLatin1String("Notes"), 12, value);
        bool expectedLossy = false;
        // The expected bytes come from the separate steps, escaping before conversion. The loss
        // flag is compared too, since a writer could put out the right question marks and still
        // fail to report them.
        const QByteArray expected =
            "      <Notes12>" + ToCp1252(EscapeXml(value), &expectedLossy) + "</Notes12>\r\n";
        bool lossy = false;
        EXPECT_EQ(out.Bytes(&lossy), expected);
        EXPECT_EQ(lossy, expectedLossy);
    }
}

// A writer that hands its bytes on in pieces writes the same document.
TEST_F(XmlFormatTest, AWriterWithASinkWritesTheSameBytesInPieces)
{
    const QStringList values = SampleValues();
    XmlWriter whole(XmlFileMode);
    const QByteArray expected = WriteSample(whole, values);
    for (const qsizetype chunk : {qsizetype(1), qsizetype(7), qsizetype(64), qsizetype(4096)}) {
        SCOPED_TRACE(chunk);
        QByteArray handedOn;
        int pieces = 0;
        XmlWriter out(XmlFileMode);
        // The lambda holds references to handedOn and pieces, so both must live as long as the
        // writer uses the sink. Returning true tells the writer that the piece was taken.
        out.SetSink([&](const char *bytes, qsizetype size) {
            handedOn.append(bytes, size);
            ++pieces;
            return true;
        }, chunk);
        WriteSample(out, values);
        // The end of the document can still be waiting in the writer when it is shorter than a
        // chunk, so Flush has to come before the comparison.
        EXPECT_TRUE(out.Flush());
        EXPECT_EQ(handedOn, expected);
        EXPECT_GT(pieces, 1);
        // What has gone to the sink is no longer kept by the writer.
        EXPECT_TRUE(out.Bytes().isEmpty());
    }
    // A sink that fails is told by Flush.
    XmlWriter failing(XmlFileMode);
    // The writing calls go on without reporting the refusal, so a caller that skips Flush would
    // not learn of it.
    failing.SetSink([](const char *, qsizetype) { return false; }, 16);
    WriteSample(failing, values);
    EXPECT_FALSE(failing.Flush());
}

// Numbers are read from the value's bytes as StrToInt64Safe reads the value's text.
TEST_F(XmlFormatTest, NumbersReadAsStrToInt64SafeReadsThem)
{
    // The values lie around the limits of what counts as a number: signs, blanks outside and
    // inside, leading zeros, 18 against 19 digits, and both sides of the lowest 64-bit value. In
    // "3&#13;" the reference has to be decoded first, as the comparison uses the decoded value.
    const char *values[] = {"0", "7", "-7", "--7", "- 7", "  42  ", "\t13", "123456789012345678", "1234567890123456789",
                            "-1234567890123456789", "-9223372036854775808", "-9223372036854775809", "12a", "1 2",
                            "-", "", "00000000000000000001", "-000000000000000000000012", "3&#13;", "36000123456"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        const XmlElement e = ParseLine(QStringLiteral("<X>%1</X>").arg(QLatin1String(value)));
        EXPECT_EQ(e.Number, StrToInt64Safe(e.Value));
    }
}

// A file read piece by piece gives the lines a file read whole gives: lines that cross the end of
// a piece, a CR LF split between two pieces, a line longer than a piece, and a last line without
// a line break.
TEST_F(XmlFormatTest, AFileReadInPiecesGivesTheSameLines)
{
    QByteArray bytes;
    int n = 0;
    const char *ends[] = {"\r\n", "\n", "\r"};
    while (bytes.size() < 700 * 1024) {
        bytes += "  <Line" + QByteArray::number(n % 50) + ">" + QByteArray(n % 97, char('a' + n % 26)) + "</Line" +
                 QByteArray::number(n % 50) + ">";
        bytes += ends[n % 3];
        ++n;
        if (n == 3000)
            bytes += "<Long>" + QByteArray(300 * 1024, 'L') + "</Long>\r\n";
    }
    // A CR LF across the first piece's end.
    const qsizetype boundary = 256 * 1024;
    // Puts the CR at offset 262143, the last byte of the first 256 KiB, and the LF at 262144, the
    // first of the next. The boundary has to match the reader's piece size, or the pair falls
    // inside one piece and the case goes untested.
    QByteArray split = bytes.left(boundary - 1) + "\r\n" + bytes.mid(boundary - 1);
    split += "<Last>no line break</Last>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.Pistora"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(split);
    // Closing writes out what QFile still buffers, so the reader finds the complete file.
    file.close();

    bool opened = false;
    XmlReader pieces = XmlReader::FromFile(path, &opened);
    ASSERT_TRUE(opened);
    XmlReader whole = XmlReader::FromBytes(split);
    int lines = 0;
    while (!whole.AtEnd()) {
        // ASSERT stops at the first difference, as after one lost line each later pair would
        // differ too. The check after the loop covers the opposite case, extra lines from the
        // file.
        ASSERT_FALSE(pieces.AtEnd()) << lines;
        const XmlElement a = whole.Next();
        const XmlElement b = pieces.Next();
        ASSERT_EQ(a.Tag, b.Tag) << lines;
        ASSERT_EQ(a.Index, b.Index) << lines;
        ASSERT_EQ(a.Value, b.Value) << lines;
        ++lines;
    }
    EXPECT_TRUE(pieces.AtEnd());
    EXPECT_EQ(pieces.LinePos(), whole.LinePos());
    EXPECT_FALSE(pieces.ReadFailed());
    // Makes sure the comparison ran over a long document and did not end early with both readers
    // agreeing on very little.
    EXPECT_GT(lines, 5000);

    bool missing = true;
    XmlReader none = XmlReader::FromFile(dir.filePath(QStringLiteral("missing.Pistora")), &missing);
    EXPECT_FALSE(missing);
    // A file that cannot be opened still gives a usable reader, one that is at its end from the
    // start.
    EXPECT_TRUE(none.AtEnd());
}

// A document of lone CR line ends whose root is never closed reads from a file as from its bytes
// wherever the first piece ends in it: the last line is not lost when the piece that ends with its
// CR is the file's last.
TEST_F(XmlFormatTest, ALastLineEndedByALoneCRReadsTheSameWhereverAPieceEnds)
{
    const QByteArray document = "<QVL_USSA_FIS_Race>\r<CurrentSex>Women</>\r";
    const qsizetype piece = 256 * 1024;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cr.Pistora"));
    // The last round is needed: with all 41 bytes of the document in the first piece, the file is
    // exactly 262144 bytes long and its final CR is also the last byte of that piece.
    for (qsizetype inside = 0; inside <= document.size(); ++inside) {
        SCOPED_TRACE(inside);
        // A line of blanks puts the end of the first piece `inside` bytes into the document.
        const QByteArray bytes = QByteArray(piece - inside - 2, ' ') + "\r\n" + document;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();

        bool opened = false;
        XmlReader pieces = XmlReader::FromFile(path, &opened);
        ASSERT_TRUE(opened);
        XmlReader whole = XmlReader::FromBytes(bytes);
        QStringList fromBytes, fromFile;
        while (!whole.AtEnd()) {
            const XmlElement e = whole.Next();
            fromBytes << e.Tag + u'=' + e.Value;
        }
        while (!pieces.AtEnd()) {
            const XmlElement e = pieces.Next();
            fromFile << e.Tag + u'=' + e.Value;
        }
        EXPECT_EQ(fromFile.join(u'|').toStdString(), fromBytes.join(u'|').toStdString());
        // Comparing the readers alone would pass if both lost the last line, so its content is
        // checked as well.
        EXPECT_TRUE(fromBytes.contains(QStringLiteral("CurrentSex=Women")));
    }
}

// A section whose closing tag never comes, or a tag cut off, marks the document as cut short
// (one failure, one trace entry however many sections were left open); a whole one does not.
TEST_F(XmlFormatTest, ADocumentThatEndsInsideASectionIsCutShort)
{
    const struct {
        const char *name;
        QStringList lines;
        bool cut;
    } rows[] = {
        {"whole", {"<Comp>", "<Bib>7</Bib>", "</Comp>"}, false},
        {"inside the record", {"<Comp>", "<Bib>7</Bib>"}, true},
        {"inside a value", {"<Comp>", "<Bib>7"}, true},
        {"inside the closing tag", {"<Comp>", "<Bib>7</Bib>", "</Co"}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole test, not for each row, so the trace is emptied here to
        // keep the counts per row right.
        ClearErrorTrace();
        XmlReader in = XmlReader::FromLines(row.lines);
        ASSERT_EQ(in.Next().Tag, "Comp");
        QString bib;
        ReadXmlSection(in, u"/Comp", "XMLLib", 999, [&](const XmlElement &e) {
            if (e.Tag == "Bib")
                bib = e.Value;
        });
        EXPECT_EQ(in.Truncated(), row.cut);
        EXPECT_EQ(in.Failures(), row.cut ? 1 : 0);
        EXPECT_EQ(ErrorTrace().count("EReadError"), row.cut ? 1 : 0);
    }
    // A tag line without its ">" is a line cut short wherever it stands.
    XmlReader in = XmlReader::FromLines({"<QVL_USSA_FIS_Race"});
    // The tag is still delivered although the line is incomplete, so the caller has to ask
    // Truncated() to learn of the cut.
    EXPECT_EQ(in.Next().Tag, "QVL_USSA_FIS_Race");
    EXPECT_TRUE(in.Truncated());
}
