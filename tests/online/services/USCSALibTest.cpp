/*
 * Checks the USCSA member list from raw text to finished look-ups: splitting a line into fields,
 * loading the list file into the global USCSAList, searching it and replacing it by a download.
 * The list tests first put a file in place, then load it, and read the result from USCSAList,
 * whose entries count from 1. Downloads go to a local HTTP server, reached through the
 * program-wide list server settings. Messages meant for the user are read back from prompts.texts.
 */
#include "online/services/USCSALib.h"

#include "core/results/MemberListLookups.h"

#include "core/records/ServiceSettings.h"
#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class USCSAListTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        QDir().mkpath(USCSAListFolder());
    }
    void TearDown() override
    {
        // The server settings outlive a test, so they go back to their defaults here; otherwise a
        // later test could try the port of a server that is gone.
        SetListServerSettings(ListServerSettingsType());
        test::CleanProgramTest::TearDown();
    }
    void placeFixture()
    {
        // QFile::copy does not overwrite, so a list already in place has to go first. The ASSERT
        // below leaves only this helper when it fails, not the calling test.
        QFile::remove(USCSAListFileName());
        ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("online/fixtures/lists/USCSACompetitorList.txt")),
                                USCSAListFileName()));
    }
    void writeMembers(int count)
    {
        QByteArray bytes = "ID,USSAID,Last,First,Gender,School,Abbrev,Conference,Division\r\n";
        // Row 1 reads "1,6100001,Last,First,M,S,S,C,1". The heading is written apart from the
        // loop, so count is the number of members, not of lines.
        for (int i = 1; i <= count; ++i)
            bytes += QByteArray::number(i) + ",6" + QByteArray::number(100000 + i) + ",Last,First,M,S,S,C,1\r\n";
        ASSERT_TRUE(test::WriteBytes(USCSAListFileName(), bytes));
    }
    void useServer(const test::LocalHttpServer &server)
    {
        // The port is read from the server here, so the server must exist before this call and
        // live until the download has ended.
        ListServerSettingsType servers;
        servers.USCSAHost = QStringLiteral("127.0.0.1");
        servers.USCSAPort = server.serverPort();
        SetListServerSettings(servers);
    }
    // Runs a download to its end; what `finished` was told.
    bool download()
    {
        QObject context;
        bool done = false, downloaded = false;
        EXPECT_TRUE(DownloadUSCSAList(&context, [&](bool ok) {
            done = true;
            downloaded = ok;
        }));
        QDeadlineTimer deadline(10000);
        // The reply arrives through the event loop, which has to be run by hand here. The
        // ten-second deadline turns a callback that never comes into a failed test instead of a
        // hang. A callback that has already run skips the loop.
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(done);
        return downloaded;
    }
};

} // namespace

TEST(USCSAFields, QuotesGroupCommasAndOnlyTheOuterQuotesGo)
{
    // An empty field in the middle is kept, while a blank one at the end is dropped. Doubled
    // quotes inside a quoted field stay doubled, and an empty line gives no fields at all.
    struct Row {
        const char *line;
        QStringList fields;
    } rows[] = {
        {"a,\"b, c\",d", {"a", "b, c", "d"}},
        {" a , b ", {" a ", " b "}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,  ", {"a", "b"}},
        {"\"O\"\"Neil\",x", {"O\"\"Neil", "x"}},
        {"\",a", {",a"}}, // an open quote runs to the end of the line
        {"", {}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SplitUSCSAFields(QString::fromLatin1(r.line)), r.fields) << r.line;
    // Thirty fields go in and twenty come out: the splitter stops at that limit.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("f");
    EXPECT_EQ(SplitUSCSAFields(many.join(u',')).size(), 20);
}

TEST_F(USCSAListTest, LoadingSkipsTheHeadingAndFillsEntries)
{
    placeFixture();
    LoadUSCSAList();
    // The blank line in the fixture is counted too, so the members after it keep their place by
    // line.
    ASSERT_EQ(USCSAList.Count, 5);
    const USCSACompType &smith = USCSAList.Entry[1];
    EXPECT_EQ(smith.ID, QStringLiteral("1001"));
    EXPECT_EQ(smith.USSAID, QStringLiteral("6123456"));
    EXPECT_EQ(smith.Name, QStringLiteral("SMITH, John"));
    EXPECT_EQ(smith.School, QStringLiteral("Colby College, Maine"));
    EXPECT_EQ(smith.SchoolAbbreviation, QStringLiteral("COLBY"));
    EXPECT_EQ(smith.Conference, QStringLiteral("EISA"));
    EXPECT_EQ(smith.Division, QStringLiteral("1"));
    // A blank line is an empty entry; a short line leaves the rest empty.
    EXPECT_EQ(USCSAList.Entry[3].Name, QString());
    EXPECT_EQ(USCSAList.Entry[3].ID, QString());
    EXPECT_EQ(USCSAList.Entry[4].Name, QStringLiteral("O\"\"NEIL, Pat"));
    EXPECT_EQ(USCSAList.Entry[4].SchoolAbbreviation, QString());
    EXPECT_TRUE(prompts.texts.isEmpty());

    // A missing file leaves the list as it was.
    QFile::remove(USCSAListFileName());
    LoadUSCSAList();
    EXPECT_EQ(USCSAList.Count, 5);
}

TEST_F(USCSAListTest, LookUps)
{
    placeFixture();
    LoadUSCSAList();
    QString id, school;
    // The leading letter is not compared: X6123456 finds the entry stored as 6123456. A lone "X"
    // or an empty number must find nothing, even though the list holds an empty entry.
    EXPECT_TRUE(FindUSCSAByUSSAID(QStringLiteral("X6123456"), id, school));
    EXPECT_EQ(id, QStringLiteral("1001"));
    EXPECT_EQ(school, QStringLiteral("COLBY"));
    EXPECT_TRUE(FindUSCSAByUSSAID(QStringLiteral("6234567"), id, school));
    EXPECT_EQ(id, QStringLiteral("1002"));
    for (const char *none : {"", "X", "6999999"})
        EXPECT_FALSE(FindUSCSAByUSSAID(QString::fromLatin1(none), id, school)) << none;

    EXPECT_TRUE(FindUSCSASchoolByID(QStringLiteral(" 1002 "), school));
    EXPECT_EQ(school, QStringLiteral("MIDD"));
    // A blank ID fails and also clears school, which still held MIDD from the look-up before.
    EXPECT_FALSE(FindUSCSASchoolByID(QStringLiteral("  "), school));
    EXPECT_EQ(school, QString());

    // This look-up leaves id alone when it fails, unlike the school look-up above. The marker is
    // set again further down because the successful calls overwrite it.
    id = QStringLiteral("kept");
    EXPECT_TRUE(FindUSCSAIDByNameAndSchool(QStringLiteral("smith, john"), QStringLiteral("colby"), id));
    EXPECT_EQ(id, QStringLiteral("1001"));
    EXPECT_TRUE(FindUSCSAIDByNameAndSchool(QStringLiteral("Doe, Jane Ann"), QStringLiteral("Bates"), id));
    EXPECT_EQ(id, QStringLiteral("X1004"));
    id = QStringLiteral("kept");
    // Case is ignored but spacing is not: two blanks after the comma are enough to miss. An empty
    // school matches nobody.
    EXPECT_FALSE(FindUSCSAIDByNameAndSchool(QStringLiteral("SMITH,  JOHN"), QStringLiteral("COLBY"), id));
    EXPECT_FALSE(FindUSCSAIDByNameAndSchool(QStringLiteral("SMITH, JOHN"), QString(), id));
    EXPECT_EQ(id, QStringLiteral("kept"));
}

TEST_F(USCSAListTest, ALongListWarnsAndStopsAtTheLimit)
{
    // The edges are tested on both sides: 14500 members load silently and 14501 bring the warning.
    writeMembers(14500);
    LoadUSCSAList();
    EXPECT_EQ(USCSAList.Count, 14500);
    EXPECT_TRUE(prompts.texts.isEmpty());

    writeMembers(14501);
    LoadUSCSAList();
    EXPECT_EQ(USCSAList.Count, 14501);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("Please let Quorvel know that there are 14501\r with a current limit of 15000"));

    // One member over the limit is dropped, and the warning gives the number loaded, 15000, not
    // the 15001 in the file. The prompts were not cleared, so this warning is the second.
    writeMembers(15001);
    LoadUSCSAList();
    EXPECT_EQ(USCSAList.Count, 15000);
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[1].contains(QStringLiteral("there are 15000\r")));
}

TEST_F(USCSAListTest, DownloadReplacesTheFileAndLoadsIt)
{
    test::LocalHttpServer server;
    useServer(server);
    // The last row is sent without a line end; the saved file is expected to have one.
    server.setReply(200, "ID,USSAID,Last,First,Gender,School,Abbrev,Conference,Division\r\n"
                         "2001,I6555555,Lund,Eva,F,Bates College,bates,EISA,1");
    // With the five-member fixture already there, a count of 1 afterwards shows that the download
    // replaced the list and loaded it without a separate call.
    placeFixture();
    EXPECT_TRUE(download());
    ASSERT_EQ(server.requests.size(), 1);
    // The blank at the end of the prefix closes the path in the request line, so a longer address
    // would not pass.
    EXPECT_TRUE(server.requests[0].startsWith("GET /RaceNetData/CompetitorList/ "));
    EXPECT_EQ(test::ReadBytes(USCSAListFileName()),
              QByteArray("ID,USSAID,Last,First,Gender,School,Abbrev,Conference,Division\r\n"
                         "2001,I6555555,Lund,Eva,F,Bates College,bates,EISA,1\r\n"));
    ASSERT_EQ(USCSAList.Count, 1);
    EXPECT_EQ(USCSAList.Entry[1].Name, QStringLiteral("LUND, Eva"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("USCSA Competitor List Downloaded")});
}

TEST_F(USCSAListTest, AFailedDownloadKeepsTheFileAndTheList)
{
    placeFixture();
    LoadUSCSAList();
    const QByteArray before = test::ReadBytes(USCSAListFileName());
    test::LocalHttpServer server;
    useServer(server);
    // The first row has a proper heading, so only its status can reject it. The others come with
    // status 200 and must be turned down for their content.
    struct Row {
        const char *what;
        int status;
        QByteArray body;
    } rows[] = {
        {"an error status", 500, "ID,USSAID,Last,First,Gender,School,Abbrev,Conference,Division\r\n"},
        {"an error page with 200", 200, "<html><body>Service unavailable, try later</body></html>"},
        {"an empty reply", 200, ""},
        {"a short heading", 200, "ID,Name\r\n1,x"},
    };
    for (const Row &r : rows) {
        // Each round expects exactly one message, so those of the round before have to go.
        prompts.texts.clear();
        server.setReply(r.status, r.body);
        EXPECT_FALSE(download()) << r.what;
        EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Sorry, unable to download USCSA Competitor List")})
            << r.what;
        EXPECT_EQ(test::ReadBytes(USCSAListFileName()), before) << r.what;
        EXPECT_EQ(USCSAList.Count, 5) << r.what;
    }

    // No server set up: nothing is sent, and the user is told.
    SetListServerSettings(ListServerSettingsType());
    prompts.texts.clear();
    // The server still holds the requests of the rounds above, so the count is compared with its
    // earlier value, not with zero.
    const qsizetype requests = server.requests.size();
    EXPECT_FALSE(download());
    EXPECT_EQ(server.requests.size(), requests);
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Sorry, unable to download USCSA Competitor List")});
}

TEST(USCSAList, DateTextAndAddress)
{
    const QDateTime when(QDate(2015, 1, 20), QTime(9, 5, 7));
    const QString text = USCSAListDateText(when);
    EXPECT_TRUE(text.startsWith(QStringLiteral("List Downloaded : "))) << text.toStdString();
    // The time is written in the system's long format, so the expected text is made the same way
    // and the test holds under any locale.
    EXPECT_TRUE(text.contains(QLocale::system().toString(when.time(), QLocale::LongFormat)));
    // Blanks around the host are trimmed; without a host the address is empty, even when a port is
    // given.
    EXPECT_EQ(USCSAListUrl(QStringLiteral(" results.example "), 8080),
              QStringLiteral("http://results.example:8080/RaceNetData/CompetitorList/"));
    EXPECT_EQ(USCSAListUrl(QString(), 8080), QString());
}
