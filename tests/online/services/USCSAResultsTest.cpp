/*
 * Builds small races in the global Race data, turns a half of them into the USCSA results XML with
 * USCSAResultsFile, and checks the bytes in two ways. Two tests compare the whole document with a
 * stored golden file, after WithoutVersion has blanked what changes from release to release. Read
 * then parses the same bytes back into path=text entries, so a test can ask for single values
 * without knowing the layout. The remaining tests cover the upload's file name and the stored
 * results account, which lives in the user's settings outside Race and so has to be blanked before
 * and after.
 */
#include "online/services/USCSAResults.h"

#include "core/base/Clock.h"
#include "core/base/Secrets.h"
#include "core/base/VersionInfo.h"
#include "core/records/ServiceSettings.h"
#include "core/model/RaceData.h"

#include "support/CleanProgram.h"
#include "support/HandTimed.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace pistora {
namespace {

// The golden file's content, or, with PISTORA_UPDATE_GOLDEN set, the file written from `bytes`.
QByteArray Golden(const QString &name, const QByteArray &bytes)
{
    const QString relative = QStringLiteral("online/fixtures/uscsa/") + name;
    // With the variable set, the write comes before the read, so the caller compares the output
    // with what was just written. Such a run accepts the current output as the new reference and
    // proves nothing about it.
    if (qEnvironmentVariableIsSet("PISTORA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(test::FixturePath(relative)).absolutePath());
        test::WriteBytes(test::FixturePath(relative), bytes);
    }
    return test::ReadFixture(relative);
}

// The file as the golden files hold it: the program's version and revision left out.
QByteArray WithoutVersion(QByteArray bytes)
{
    // Tag and number are matched as one piece, so equal digits elsewhere in the file stay as they
    // are. An element with any other version in it is not replaced and shows up as a difference
    // from the golden file.
    bytes.replace("<Version>" + VersionNumber.toUtf8() + "</Version>", "<Version>x</Version>");
    bytes.replace("<Revision>" + RevisionNumber.toUtf8() + "</Revision>", "<Revision>x</Revision>");
    return bytes;
}

// Every element's text by its path ("Competitor/Result/Status"), in document order, as an XML
// reader decodes it; the reader's error when the document is not well formed.
struct ReadBack {
    // Each entry is path, "=", text, without the root's name. An element that is empty or holds
    // just white space leaves no entry, so the indentation of the file does not appear here.
    QStringList Values;
    QString Error;
    // The namespace of the root element; it stays empty when no element was read.
    QString Namespace;
};

// The path list works as a stack: a start tag pushes its name and an end tag pops it. With the
// root, Competitor and Bib open, the text 1 becomes "Competitor/Bib=1", since mid(1) drops the
// root.
ReadBack Read(const QByteArray &bytes)
{
    ReadBack out;
    QXmlStreamReader r(bytes);
    QStringList path;
    // The reader is also at its end after a parse error, so the loop stops there. Values then
    // holds what came before the error, which is why the callers assert on Error before they look
    // at Values.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (path.isEmpty())
                out.Namespace = r.namespaceUri().toString();
            path << r.name().toString();
        } else if (r.isEndElement()) {
            path.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            out.Values << path.mid(1).join(u'/') + u'=' + r.text().toString();
        }
    }
    if (r.hasError())
        out.Error = r.errorString();
    return out;
}

// The blanks around the typed values are deliberate: the first test expects "E2025-14" and "Pat
// Secretary" without them, so trimming is checked along with the rest.
USCSASubmissionType Submission()
{
    USCSASubmissionType s;
    s.RaceCode = QStringLiteral(" E2025-14 ");
    s.RaceType = QStringLiteral("GS");
    s.Name = QStringLiteral("  Pat Secretary ");
    s.Email = QStringLiteral("pat@example.org ");
    s.Phone = QStringLiteral(" 555-0100");
    return s;
}

class USCSAResultsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The helpers that add racers and fill the header take no half as an argument, while the
        // tests build their file from Race.Sex[1]. The current half therefore has to be 1 before
        // anything is added.
        Race.CurrentSex = 1;
    }

    // Returns a reference to the entry in the race itself, so callers add numbers, runs and
    // statuses by writing through it.
    static CompetitorType &Racer(const QString &bib, const QString &name, const QString &team, const QString &cls)
    {
        CompetitorType &c = test::AddCompetitor(bib);
        c.Name = name;
        c.Team = team;
        c.USCSAClass = cls;
        return c;
    }

    // A two-run national giant slalom of the men: names with an apostrophe, "&" and "é", FIS
    // numbers that a national race leaves out, a guest and a racer without a team.
    static void MakeTwoRunNationalRace()
    {
        HeaderDataType &h = test::Header();
        h.RaceName = QStringLiteral("Eastern Regionals");
        h.RaceDate = ToDateValue(QDate(2025, 2, 7));
        h.RaceLevel = QLatin1Char('U');
        h.NumRuns = 2;
        CompetitorType &a = Racer(QStringLiteral("1"), QStringLiteral("O'Brien, Sean"), QStringLiteral("Bates & Colby"),
                                  QStringLiteral("A"));
        a.USCSANumber = QStringLiteral("C1001");
        a.USSANumber = QStringLiteral("6543210");
        a.FISNumber = QStringLiteral("534001");
        // Run times are in thousandths of a second: 61020 goes out as 61.02.
        test::Finished(a, 1, 65300);
        test::Finished(a, 2, 59990);
        CompetitorType &b = Racer(QStringLiteral("2"), QString::fromUtf8("Dupr\xc3\xa9, Ren\xc3\xa9"),
                                  QStringLiteral("Middlebury"), QStringLiteral("B"));
        b.USCSANumber = QStringLiteral("C1002");
        test::Finished(b, 1, 61020);
        // The first run has a time and the second a status, so one racer covers both forms of a
        // result.
        b.Time[2].Status = StatusDNF;
        CompetitorType &c = Racer(QStringLiteral("3"), QStringLiteral("Guest, Gary"), QStringLiteral("Visitors"),
                                  QStringLiteral("Unscored/Guest"));
        test::Finished(c, 1, 70000);
        test::Finished(c, 2, 71230);
        CompetitorType &d = Racer(QStringLiteral("4"), QStringLiteral("Alone, Al"), QString(), QStringLiteral("Individual"));
        // Nothing is set for this racer's second run, so the document also has to cope with a run
        // that was not touched.
        d.Time[1].Status = StatusDSQ;
        d.Time[1].GateNumber = 12;
    }

    // A one-run FIS slalom with no race name, sent as the women's: one racer for each run status.
    static void MakeOneRunFISRace()
    {
        HeaderDataType &h = test::Header();
        h.RaceName.clear();
        h.RaceDate = ToDateValue(QDate(2025, 12, 31));
        h.RaceLevel = QLatin1Char('F');
        h.NumRuns = 1;
        const struct {
            const char *Name;
            qint32 Status;
        } racers[] = {
            {"Time, Tina", StatusTime}, {"Fall, Fay", StatusDNF}, {"Gate, Gail", StatusDSQ}, {"Slow, Sue", StatusDNQ},
            {"Nope, Nell", StatusNPS},  {"Late, Liz", StatusDNS2}, {"Gone, Gwen", StatusNPS2},
        };
        // The bibs run from 10 to 16, which makes the FIS numbers 610 to 616. Their common first
        // digit is what lets the test count them with a single filter.
        int bib = 10;
        for (const auto &r : racers) {
            CompetitorType &c = Racer(QString::number(bib++), QString::fromLatin1(r.Name), QStringLiteral("UVM"),
                                      QStringLiteral("A"));
            c.FISNumber = QStringLiteral("6") + c.Bib;
            // The other racers get their status directly and no time at all, so a time in the file
            // can come from the finisher alone.
            if (r.Status == StatusTime)
                test::Finished(c, 1, 48070);
            else
                c.Time[1].Status = r.Status;
        }
    }
};

TEST_F(USCSAResultsTest, ATwoRunNationalRaceMatchesItsGoldenFileAndReadsBackAsTyped)
{
    MakeTwoRunNationalRace();
    const QByteArray bytes = USCSAResultsFile(Race.Sex[1], 1, Submission(), QStringLiteral("results.example.org"));
    const QByteArray written = WithoutVersion(bytes);
    EXPECT_EQ(written.toStdString(), Golden(QStringLiteral("two-run-national.xml"), written).toStdString());

    const ReadBack back = Read(bytes);
    // An assertion, because the entries after a parse error would be missing and each later check
    // would fail for the wrong reason.
    ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
    // The host handed in as the last argument ends up inside the namespace.
    EXPECT_EQ(back.Namespace, QStringLiteral("http://results.example.org/schema/results/alpxc"));
    // The names come back as typed: the "é" is UTF-8, the apostrophe and the ampersand escaped.
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Competitor/LastName=O'Brien")));
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Competitor/Team=Bates & Colby")));
    EXPECT_TRUE(back.Values.contains(QString::fromUtf8("Competitor/FirstName=Ren\xc3\xa9")));
    EXPECT_TRUE(bytes.contains("Dupr\xc3\xa9"));
    EXPECT_TRUE(bytes.contains("<LastName>O&apos;Brien</LastName>"));
    EXPECT_TRUE(bytes.contains("<Team>Bates &amp; Colby</Team>"));
    // A national race sends no FIS number; the guest and the racer without a team go as "NONE".
    EXPECT_FALSE(bytes.contains("FISNum"));
    // The guest does have a team, "Visitors", so "NONE" there comes from the class
    // "Unscored/Guest"; the other one comes from the empty team.
    EXPECT_EQ(back.Values.filter(QStringLiteral("Competitor/Team=NONE")).size(), 2);
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Header/Description1=Eastern Regionals")));
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Header/RaceCode=E2025-14")));
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Sender/Name=Pat Secretary")));
}

TEST_F(USCSAResultsTest, AOneRunFISRaceMatchesItsGoldenFileWithTheSecondCourseNotStarted)
{
    MakeOneRunFISRace();
    USCSASubmissionType submission = Submission();
    // A typed race type may carry an explanation after its code. The document gets just "CL", as
    // checked below.
    submission.RaceType = QStringLiteral("CL  (Classic - XC)");
    // The half is still Race.Sex[1], but the second argument is 2, and the racers go out as F. The
    // gender comes from the argument and not from the half's position.
    const QByteArray bytes = USCSAResultsFile(Race.Sex[1], 2, submission, QStringLiteral("results.example.org"));
    const QByteArray written = WithoutVersion(bytes);
    EXPECT_EQ(written.toStdString(), Golden(QStringLiteral("one-run-fis.xml"), written).toStdString());

    const ReadBack back = Read(bytes);
    ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
    EXPECT_FALSE(bytes.contains("Description1"));
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Header/RaceType=CL")));
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Header/RaceDate=2025-12-31")));
    // The filter looks for a part of the entry, so the count tells how many of the seven racers
    // have such a value.
    EXPECT_EQ(back.Values.filter(QStringLiteral("Competitor/Gender=F")).size(), 7);
    EXPECT_EQ(back.Values.filter(QStringLiteral("Competitor/FISNum=6")).size(), 7);
    // The race has one run, yet each of the seven racers gets an entry for course 2.
    EXPECT_EQ(back.Values.filter(QStringLiteral("Competitor/Result/Course=2")).size(), 7);
}

// What one run sends for each status: its status text, and a time only when finished.
TEST_F(USCSAResultsTest, EachRunStatusSendsItsStatusAndATimeOnlyWhenFinished)
{
    // The status under test is put on run 2 while run 1 stays untouched. The codes ending in 2,
    // and both forms of NPS, are all sent as DNS.
    const struct {
        qint32 Status;
        const char *Sent;
        const char *Time;
    } cases[] = {
        {StatusTime, "Time", "61.02"}, {StatusDNF, "DNF", nullptr},  {StatusDSQ, "DSQ", nullptr},
        {StatusDNQ, "DNQ", nullptr},   {StatusNPS, "DNS", nullptr},  {StatusDNS, "DNS", nullptr},
        {StatusDNS2, "DNS", nullptr},  {StatusDNF2, "DNS", nullptr}, {StatusDSQ2, "DNS", nullptr},
        {StatusNPS2, "DNS", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Sent + std::string(" for status ") + std::to_string(c.Status));
        // The exact list compared below has room for one racer, so the racer of the previous round
        // has to go first.
        ClearSexHalf(Race.Sex[1]);
        test::Header().NumRuns = 2;
        CompetitorType &racer = Racer(QStringLiteral("7"), QStringLiteral("Run, Ray"), QStringLiteral("UVM"),
                                      QStringLiteral("A"));
        if (c.Status == StatusTime)
            test::Finished(racer, 2, 61020);
        else
            racer.Time[2].Status = c.Status;
        const ReadBack back = Read(USCSAResultsFile(Race.Sex[1], 1, Submission(), QStringLiteral("h")));
        ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
        const QStringList results = back.Values.filter(QStringLiteral("Competitor/Result/"));
        // The order counts as well: course, status, then time, run 1 before run 2. For the
        // finisher the list ends in Course=2, Status=Time, Time=61.02.
        QStringList expected{QStringLiteral("Competitor/Result/Course=1"), QStringLiteral("Competitor/Result/Status=DNS"),
                             QStringLiteral("Competitor/Result/Course=2"),
                             QStringLiteral("Competitor/Result/Status=") + QString::fromLatin1(c.Sent)};
        // Without a time the list stays one entry shorter, so a time sent for an unfinished run
        // makes the comparison fail.
        if (c.Time)
            expected << QStringLiteral("Competitor/Result/Time=") + QString::fromLatin1(c.Time);
        EXPECT_EQ(results.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

TEST_F(USCSAResultsTest, ALineBreakOrControlCharacterInATypedValueCannotBreakTheDocument)
{
    // The bib holds markup that would close its own element and open a second one if it were
    // written as it stands.
    CompetitorType &c = Racer(QStringLiteral("1</Bib><Bib>2"), QStringLiteral("Line\r\nBreak, Bo\x01"),
                              QStringLiteral("UVM"), QStringLiteral("A"));
    Q_UNUSED(c);
    const QByteArray bytes = USCSAResultsFile(Race.Sex[1], 1, Submission(), QStringLiteral("h"));
    const ReadBack back = Read(bytes);
    ASSERT_TRUE(back.Error.isEmpty()) << back.Error.toStdString();
    EXPECT_EQ(back.Values.filter(QStringLiteral("Competitor/Bib=")).size(), 1);
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Competitor/Bib=1</Bib><Bib>2")));
    // XML 1.0 has no way to hold the character 1, not even as a reference; it comes back as a
    // blank.
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Competitor/FirstName=Bo ")));
    // An XML reader turns a plain carriage return and line feed into a line feed alone. Getting
    // both back shows that the carriage return was written as a character reference.
    EXPECT_TRUE(back.Values.contains(QStringLiteral("Competitor/LastName=Line\r\nBreak")));
}

TEST(USCSAFileName, OnlyLettersDigitsDashAndUnderscoreNameTheFile)
{
    // Blanks around the code are trimmed, but one inside it is refused. A dot is refused too, so
    // neither ".." nor a code with its own extension passes, and an accented letter does not count
    // as a letter.
    const struct {
        const char *Code;
        const char *Name; // empty when refused
    } cases[] = {
        {"E2025-14", "E2025-14.xml"}, {" abc_9 ", "abc_9.xml"}, {"../x", ""},  {"a/b", ""}, {"a\\b", ""},
        {"..", ""},                   {"a b", ""},              {"a.xml", ""}, {"", ""},    {"   ", ""},
        {"\xc3\xa9t\xc3\xa9", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        QString why;
        const QString name = USCSAFileName(QString::fromUtf8(c.Code), &why);
        EXPECT_EQ(name, QString::fromLatin1(c.Name));
        // Exactly one of the two is filled: a name when the code is accepted, a reason when it is
        // refused.
        EXPECT_EQ(why.isEmpty(), !name.isEmpty());
        if (name.isEmpty())
            EXPECT_TRUE(why.contains(QStringLiteral("only letters, digits, \"-\" and \"_\""))) << why.toStdString();
    }
}

TEST_F(USCSAResultsTest, TheResultsAccountIsEmptyByDefaultAndItsPasswordKeptSealed)
{
    // The settings outlast a single test, so blank ones are stored first to make the defaults
    // visible.
    SetUSCSAResultsSettings(USCSAResultsSettingsType());
    const USCSAResultsSettingsType defaults = USCSAResultsSettings();
    EXPECT_TRUE(defaults.Host.isEmpty());
    EXPECT_EQ(defaults.Port, 21);
    EXPECT_TRUE(defaults.UserName.isEmpty());
    EXPECT_TRUE(defaults.Password.isEmpty());
    EXPECT_TRUE(defaults.WebHost.isEmpty());

    USCSAResultsSettingsType s;
    s.Host = QStringLiteral("ftp.results.example");
    s.Port = 2121;
    s.UserName = QStringLiteral("pistora");
    s.Password = QStringLiteral("Ab12Cd34Ef56");
    s.WebHost = QStringLiteral("results.example");
    SetUSCSAResultsSettings(s);
    EXPECT_EQ(USCSAResultsSettings(), s);
    // Reads the stored value past the program's own accessor, which hands the password back in
    // plain form and could not show how it is kept.
    const QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                        QStringLiteral("Pistora"));
    const QString stored = raw.value(QStringLiteral("USCSA/Results Password")).toString();
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Ab12Cd34Ef56")));
    // The member list's server keeps its own keys of the same group.
    EXPECT_TRUE(ListServerSettings().USCSAHost.isEmpty());
    // A port typed by hand that is no port is the standard one.
    for (const char *typed : {"ftp", "0", "70000"}) {
        QSettings edited(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"), QStringLiteral("Pistora"));
        edited.setValue(QStringLiteral("USCSA/Results Port"), QString::fromLatin1(typed));
        edited.sync();
        EXPECT_EQ(USCSAResultsSettings().Port, 21) << typed;
    }
    // Leaves blank settings behind for whatever runs next.
    SetUSCSAResultsSettings(USCSAResultsSettingsType());
}

} // namespace
} // namespace pistora
