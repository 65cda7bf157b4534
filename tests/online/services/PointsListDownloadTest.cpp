/*
 * Follows a points list from the server to the local folder. The listing tests turn raw FTP
 * directory lines into the entries offered to the user, given a sport, a season and a folder, and
 * check the server, folder and progress texts that go with them. The archive tests unpack and copy
 * fixture files into temporary folders and look at what is left on disk after success and after
 * refusal. The transfer tests run a real FtpConnection, which has to connect before it lists or
 * fetches, against a local server started for each test. The last test stores the server settings
 * and reads them back, both through their own functions and from the raw store.
 */
#include "online/services/PointsListDownload.h"

#include "online/net/FtpTransfer.h"

#include "core/base/Platform.h"
#include "core/base/Secrets.h"
#include "support/LocalFtpServer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

QString Archive(const char *name)
{
    return test::FixturePath(QStringLiteral("online/fixtures/archives/") + QString::fromLatin1(name));
}

// Builds one line of a Unix-style directory listing. Everything before the name is fixed, and the
// name follows the last blank.
QString ListingLine(const QString &name)
{
    return QStringLiteral("-rw-r--r--   1 ftp      ftp           558 Jan 01  2015 ") + name;
}

// The race year is fixed at 2015, so the seasons expected below are measured against that year and
// not against the clock. The folder is where a list already present is looked for.
ListingContextType Context(ListSource source, const QString &folder)
{
    ListingContextType c;
    c.Source = source;
    c.RaceYear = 2015;
    c.Folder = folder;
    return c;
}

} // namespace

TEST(PointsListListing, NationalAlpineNamesCarryListNumberAndSeason)
{
    QTemporaryDir folder;
    // The file is lower case while the listing below offers FIS1215.ZIP, so the "have it" mark has
    // to be found ignoring case.
    ASSERT_TRUE(test::WriteBytes(folder.filePath(QStringLiteral("fis1215.zip")), "x"));
    const ListingContextType alpine = Context(ListSource::National, folder.path());
    // Eleven blanks are as wide as "have it" with two blanks on either side, so the list
    // description starts at the same place whether or not the file is present.
    const QString blanks(11, u' ');
    // In NAT115 the first digit is the list number and the last two are the year; in FIS1215 the
    // list number has two digits. A one-digit national list gets an extra leading blank in its
    // description. Years before the race year are not offered, while 2016 is.
    struct Row {
        const char *name;
        QString text; // empty: not offered
    } rows[] = {
        {"NAT115.ZIP", QStringLiteral("NAT115.ZIP") + blanks + QStringLiteral(" National list number 1, 2015")},
        {"NAT116.ZIP", QStringLiteral("NAT116.ZIP") + blanks + QStringLiteral(" National list number 1, 2016")},
        {"NAT114.ZIP", QString()}, // last season
        {"NAT195.ZIP", QString()}, // a year above 90
        {"FIS1215.ZIP", QStringLiteral("FIS1215.ZIP  have it  FIS list number 12, 2015")},
        {"fis0315.zip", QStringLiteral("fis0315.zip") + blanks + QStringLiteral("FIS list number 3, 2015")},
        {"NAT-115.ZIP", QString()},
        {"MAS115.ZIP", QString()},
    };
    for (const Row &r : rows) {
        const auto entry = FTPListItem(ListingLine(QString::fromLatin1(r.name)), alpine);
        // A row that must not be offered has no entry to look into, so the loop moves on before
        // the text checks.
        if (r.text.isEmpty()) {
            EXPECT_FALSE(entry.has_value()) << r.name;
            continue;
        }
        ASSERT_TRUE(entry.has_value()) << r.name;
        EXPECT_EQ(entry->Text, r.text) << r.name;
        EXPECT_EQ(entry->FileName, QString::fromLatin1(r.name));
    }
    EXPECT_FALSE(FTPListItem(QStringLiteral("NAT115.ZIP"), alpine).has_value()); // no blank, no name
    // A name that tries to leave the folder keeps only its last part.
    const auto escaping = FTPListItem(ListingLine(QStringLiteral("../../NAT115.ZIP")), alpine);
    ASSERT_TRUE(escaping.has_value());
    EXPECT_EQ(escaping->FileName, QStringLiteral("NAT115.ZIP"));
    EXPECT_FALSE(FTPListItem(ListingLine(QStringLiteral("..")), alpine).has_value());
}

TEST(PointsListListing, OtherSportsAndSources)
{
    QTemporaryDir folder;
    // Only the Canadian row for NLO1.TXT depends on this file; the other rows name lists that are
    // absent and so show blanks.
    ASSERT_TRUE(test::WriteBytes(folder.filePath(QStringLiteral("NLO1.TXT")), "x"));
    // The rows hold pointers to these contexts, so they have to be declared before the table and
    // outlive it.
    ListingContextType masters = Context(ListSource::National, folder.path());
    masters.Masters = true;
    ListingContextType xc = Context(ListSource::National, folder.path());
    xc.CrossCountry = true;
    ListingContextType snowboard = Context(ListSource::National, folder.path());
    snowboard.Snowboard = true;
    ListingContextType freeski = Context(ListSource::National, folder.path());
    freeski.Freeski = true;
    const ListingContextType canadian = Context(ListSource::Canadian, folder.path());
    const QString blanks(11, u' ');
    // The label is needed because the same file name recurs under different contexts. For the MASF
    // owner row, MAS2315.ZIP would give list 2 from its fourth character, but moving one on gives
    // list 3. Masters lists have no cut-off for old years, so 95 reads as 2095, where the national
    // alpine rule drops it. Canadian names are padded to 30 characters, 11 + 19 or 8 + 22, before
    // any mark, and are matched with regard to case.
    struct Row {
        const char *what;
        const ListingContextType *context;
        QString line;
        QString text;
    } rows[] = {
        {"masters list", &masters, ListingLine(QStringLiteral("MAS115.ZIP")),
         QStringLiteral("MAS115.ZIP") + blanks + QStringLiteral(" Masters list number 1, 2015")},
        {"masters FIS list", &masters, ListingLine(QStringLiteral("MASF215.ZIP")),
         QStringLiteral("MASF215.ZIP") + blanks + QStringLiteral("FIS Mstrs list number 2, 2015")},
        // "MASF" anywhere in the line moves the list number one character on.
        {"masters MASF owner", &masters,
         QStringLiteral("-rw-r--r--   1 masf ftp 558 Jan 01  2015 MAS2315.ZIP"),
         QStringLiteral("MAS2315.ZIP") + blanks + QStringLiteral("Masters list number 3, 2015")},
        {"masters old century", &masters, ListingLine(QStringLiteral("MAS195.ZIP")),
         QStringLiteral("MAS195.ZIP") + blanks + QStringLiteral(" Masters list number 1, 2095")},
        {"masters other", &masters, ListingLine(QStringLiteral("NAT115.ZIP")), QString()},
        {"cross-country FIS", &xc, ListingLine(QStringLiteral("XCFIS115.ZIP")),
         QStringLiteral("XCFIS115.ZIP") + blanks + QStringLiteral("FIS list number 1, 2015")},
        {"cross-country national", &xc, ListingLine(QStringLiteral("XC115.ZIP")),
         QStringLiteral("XC115.ZIP") + blanks + QStringLiteral("National list number 1, 2015")},
        {"snowboard national", &snowboard, ListingLine(QStringLiteral("SBN215.ZIP")),
         QStringLiteral("SBN215.ZIP") + blanks + QStringLiteral(" National list number 2, 2015")},
        {"snowboard two-digit list", &snowboard, ListingLine(QStringLiteral("SFX1215.ZIP")),
         QStringLiteral("SFX1215.ZIP") + blanks + QStringLiteral("FIS list number 12, 2015")},
        {"snowboard short name", &snowboard, ListingLine(QStringLiteral("SB.ZI")), QString()},
        {"freeski people", &freeski, ListingLine(QStringLiteral("people.txt")), QStringLiteral("people.txt")},
        {"freeski FIS", &freeski, ListingLine(QStringLiteral("FSFIS215.CSV")), QStringLiteral("FSFIS215.CSV")},
        {"freeski other", &freeski, ListingLine(QStringLiteral("NAT115.ZIP")), QString()},
        {"Canadian", &canadian, ListingLine(QStringLiteral("NAT2015.TXT")),
         QStringLiteral("NAT2015.TXT") + QString(19, u' ')},
        {"Canadian have it", &canadian, ListingLine(QStringLiteral("NLO1.TXT")),
         QStringLiteral("NLO1.TXT") + QString(22, u' ') + QStringLiteral("have it")},
        {"Canadian lower case", &canadian, ListingLine(QStringLiteral("nat2015.txt")), QString()},
    };
    for (const Row &r : rows) {
        const auto entry = FTPListItem(r.line, *r.context);
        if (r.text.isEmpty()) {
            EXPECT_FALSE(entry.has_value()) << r.what;
            continue;
        }
        ASSERT_TRUE(entry.has_value()) << r.what;
        EXPECT_EQ(entry->Text, r.text) << r.what;
    }
    // Three lines with network line ends go in and two entries come out in the same order, because
    // NAT114 belongs to the season before the race year.
    const QByteArray listing = (ListingLine(QStringLiteral("NAT115.ZIP")) + QStringLiteral("\r\n") +
                                ListingLine(QStringLiteral("NAT114.ZIP")) + QStringLiteral("\r\n") +
                                ListingLine(QStringLiteral("FIS115.ZIP")) + QStringLiteral("\r\n"))
                                   .toLatin1();
    const QList<ListingEntryType> entries = ListingEntries(listing, Context(ListSource::National, folder.path()));
    // The size has to be certain before entry 1 is read, so a wrong count ends the test here.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].FileName, QStringLiteral("FIS115.ZIP"));
}

TEST(PointsListListing, ServerFoldersAndWhatIsUnpacked)
{
    HeaderDataType h;
    EXPECT_EQ(ListServerFolders(ListSource::National, h),
              (QStringList{QStringLiteral("CompServices"), QStringLiteral("Points"), QStringLiteral("Alpine")}));
    // Masters lists share the alpine folder on the server, although they have a folder of their
    // own on disk.
    h.Masters = true;
    EXPECT_EQ(ListServerSportFolder(h), QStringLiteral("Alpine"));
    // A fresh header clears the previous sport flag, so each answer depends on a single flag.
    h = HeaderDataType();
    h.XC = true;
    EXPECT_EQ(ListServerSportFolder(h), QStringLiteral("CrossCountry"));
    h = HeaderDataType();
    h.Freestyle = true;
    EXPECT_EQ(ListServerSportFolder(h), QStringLiteral("Freestyle"));
    // The Canadian source has no folders to enter, whatever sport the header still holds.
    EXPECT_TRUE(ListServerFolders(ListSource::Canadian, h).isEmpty());

    // Whether a file is unpacked depends on its name and on the source: the same NAT115.ZIP is
    // unpacked from the national server and left as it is from the Canadian one.
    EXPECT_FALSE(UnpacksAfterFetch(ListSource::National, QStringLiteral("PEOPLE.TXT")));
    EXPECT_TRUE(UnpacksAfterFetch(ListSource::National, QStringLiteral("NAT115.ZIP")));
    EXPECT_FALSE(UnpacksAfterFetch(ListSource::Canadian, QStringLiteral("NAT115.ZIP")));
    EXPECT_EQ(LocalListFileName(QStringLiteral("fsfis215.csv")), QStringLiteral("FSFIS215.CSV"));
    // Both names end in .ZIP, so the answer has to come from the content of the file.
    EXPECT_TRUE(IsZipArchive(Archive("NAT115.ZIP")));
    EXPECT_FALSE(IsZipArchive(Archive("NOTAZIP.ZIP")));

    ListServerSettingsType servers;
    // Only the host is filled in, so the port and the user name checked below come from the
    // defaults.
    servers.National.Host = QStringLiteral("lists.example");
    // A proxy address of blanks counts as no proxy, and its port 8080 is then dropped to 0 as
    // well. With a real address, as in the Canadian case, the port is kept.
    const FtpServerType national = ListServerFor(ListSource::National, servers, QStringLiteral(" "), 8080);
    EXPECT_EQ(national.Port, 7994);
    EXPECT_EQ(national.UserName, QStringLiteral("anonymous"));
    EXPECT_EQ(national.Password.size(), 20);
    EXPECT_EQ(national.Proxy.Server, QString());
    EXPECT_EQ(national.Proxy.Port, 0);
    EXPECT_EQ(ListServerFor(ListSource::Canadian, servers, QStringLiteral("10.0.0.1"), 3128).Proxy.Port, 3128);
}

TEST(PointsListListing, MemoLines)
{
    EXPECT_EQ(DownloadingLine(QStringLiteral("NAT115.ZIP")), QStringLiteral("downloading NAT115.ZIP, please wait . ."));
    // Kilobytes are cut, not rounded: 5000 / 1024 is 4.88 and shows as 4k.
    EXPECT_EQ(KilobytesLine(5000), QStringLiteral("4k"));
    // The name is padded before the comma, so the text after it stays in place as names change.
    EXPECT_EQ(UnzippingLine(QStringLiteral("NAT115.ZIP")),
              QStringLiteral("unzipping NAT115.ZIP               , please wait . ."));
    EXPECT_EQ(CopyingLine(QStringLiteral("/m/A.ZIP"), 16384), QStringLiteral("Copying /m/A.ZIP    16k..."));
    EXPECT_EQ(CopiedLine(QStringLiteral("/m/A.ZIP")), QStringLiteral("Copying /m/A.ZIP    Copied"));
    EXPECT_EQ(CopyFailedMessage(QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("Unable to Complete File Copy\r\rFrom: a\rTo: b"));
}

TEST(PointsListArchives, EntryNamesThatLeaveTheFolderAreRefused)
{
    // An empty name means the entry is refused. Both slashes separate folders on every platform,
    // and harmless leading folders are dropped. A climb to a parent, a leading slash or a drive
    // letter refuses the whole entry even where its last part is a good name; a name in a server
    // listing, by contrast, is cut to its last part.
    struct Row {
        const char *entry, *name;
    } rows[] = {
        {"NAT115.TXT", "NAT115.TXT"},
        {"lists/NAT115.TXT", "NAT115.TXT"},
        {"lists\\NAT115.TXT", "NAT115.TXT"},
        {"../NAT115.TXT", ""},
        {"lists/../../NAT115.TXT", ""},
        {"..\\NAT115.TXT", ""},
        {"/etc/NAT115.TXT", ""},
        {"\\NAT115.TXT", ""},
        {"C:\\NAT115.TXT", ""},
        {"c:NAT115.TXT", ""},
        {"lists/", ""},
        {"", ""},
        {"a/./.", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SafeEntryName(QString::fromLatin1(r.entry)), QString::fromLatin1(r.name)) << r.entry;
}

TEST(PointsListArchives, UnpackingWritesEntriesIntoTheFolderOnly)
{
    QTemporaryDir root;
    // The folder lies one level inside the temporary root, so an entry that climbs out of it lands
    // somewhere the test can look.
    const QString folder = root.filePath(QStringLiteral("Points Lists"));
    QDir().mkpath(folder);
    // An older copy is put in place first, to show that unpacking replaces it.
    ASSERT_TRUE(test::WriteBytes(JoinPath(folder, QStringLiteral("NAT115.TXT")), "old"));

    const UnzipResultType good = UnzipPointsListArchive(Archive("NAT115.ZIP"), folder);
    EXPECT_TRUE(good.ok()) << good.Error.toStdString();
    EXPECT_EQ(good.Extracted, (QStringList{QStringLiteral("NAT115.TXT"), QStringLiteral("NAT115W.TXT")}));
    EXPECT_TRUE(test::ReadBytes(JoinPath(folder, QStringLiteral("NAT115.TXT"))).startsWith("Class,"));

    // The machine may already have such a file, so the test compares its presence before and after
    // instead of demanding that it is absent.
    const bool absoluteBefore = QFileInfo::exists(QStringLiteral("/tmp/ABSOLUTE.TXT"));
    // Refused entries do not stop the rest: GOOD.TXT is still written, the four others are listed
    // as refused, and the result as a whole is not ok.
    const UnzipResultType hostile = UnzipPointsListArchive(Archive("HOSTILE.ZIP"), folder);
    EXPECT_FALSE(hostile.ok());
    EXPECT_EQ(hostile.Extracted, QStringList{QStringLiteral("GOOD.TXT")});
    EXPECT_EQ(hostile.Refused.size(), 4);
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("ESCAPED.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("ESCAPED2.TXT"))));
    // The folder above the temporary root is checked too, since an entry climbing two levels from
    // the unpacking folder would end there.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(root.path()).dir().filePath(QStringLiteral("ESCAPED2.TXT"))));
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/tmp/ABSOLUTE.TXT")), absoluteBefore);
    // The three files are NAT115.TXT and NAT115W.TXT from the first archive and GOOD.TXT from the
    // second.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    // What an archive unpacks to is bounded; a refused entry leaves the file it would replace.
    ASSERT_TRUE(test::WriteBytes(JoinPath(folder, QStringLiteral("NAT115.TXT")), "old"));
    UnzipLimitsType small;
    // Ten bytes are too few for either entry of this archive, so nothing is extracted. The old
    // file survives only if the limit is applied before the target is replaced.
    small.MaxEntryBytes = 10;
    const UnzipResultType bounded = UnzipPointsListArchive(Archive("NAT115.ZIP"), folder, small);
    EXPECT_FALSE(bounded.ok());
    EXPECT_TRUE(bounded.Extracted.isEmpty());
    EXPECT_EQ(test::ReadBytes(JoinPath(folder, QStringLiteral("NAT115.TXT"))), QByteArray("old"));

    // Opened tells a file that is no archive apart from an archive with refused entries.
    const UnzipResultType notZip = UnzipPointsListArchive(Archive("NOTAZIP.ZIP"), folder);
    EXPECT_FALSE(notZip.Opened);
    EXPECT_FALSE(notZip.Error.isEmpty());
}

TEST(PointsListArchives, CopyGoesInBlocksOf8192Bytes)
{
    QTemporaryDir dir;
    // The reports are running totals, and the first block shorter than 8192 bytes is the last one
    // reported. 20000 bytes go as 8192, 8192 and 3616. 16384 bytes fill two blocks exactly, so an
    // empty third block repeats the total. An empty file gives a single report of 0.
    struct Row {
        int size;
        QList<qint64> reports;
    } rows[] = {{20000, {8192, 16384, 20000}}, {16384, {8192, 16384, 16384}}, {0, {0}}};
    for (const Row &r : rows) {
        const QString source = dir.filePath(QStringLiteral("source.zip"));
        // The target is reused from row to row while the sizes shrink, so the size check also
        // shows that nothing of a longer earlier copy remains.
        const QString target = dir.filePath(QStringLiteral("target.zip"));
        ASSERT_TRUE(test::WriteBytes(source, QByteArray(r.size, 'z')));
        QList<qint64> reports;
        EXPECT_TRUE(CopyFileInBlocks(source, target, [&](qint64 n) { reports << n; }));
        EXPECT_EQ(reports, r.reports) << r.size;
        EXPECT_EQ(test::ReadBytes(target).size(), r.size);
    }
    QString error;
    // A missing source must fail with an error text and must not leave an empty target behind.
    EXPECT_FALSE(CopyFileInBlocks(dir.filePath(QStringLiteral("missing.zip")), dir.filePath(QStringLiteral("t.zip")),
                                  {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("t.zip"))));
}

namespace {

// Gives each test its own server over a temporary tree, plus a second folder for fetched files.
// The server is declared after both folders, so it is destroyed first and does not outlive the
// files it serves.
class FtpTransferTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a started
    // server. The local variable alpine is a full path and hides the member of that name, which
    // holds the folder names one by one.
    void SetUp() override
    {
        const QString alpine = root.filePath(QStringLiteral("CompServices/Points/Alpine"));
        ASSERT_TRUE(QDir().mkpath(alpine));
        ASSERT_TRUE(QFile::copy(Archive("NAT115.ZIP"), JoinPath(alpine, QStringLiteral("NAT115.ZIP"))));
        // The size is well above the 1000-byte limit used in the failure test, and the uniform
        // content makes the fetched copy easy to compare.
        ASSERT_TRUE(test::WriteBytes(JoinPath(alpine, QStringLiteral("BIG.ZIP")), QByteArray(300000, 'b')));
        server = std::make_unique<test::LocalFtpServer>(root.path(), QStringLiteral("club"),
                                                        QStringLiteral("secret"));
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
    }
    // Returns a new account each time, so a test can change the host or password without touching
    // another connection. The port is only known once SetUp has started the server.
    FtpServerType account(const QString &password = QStringLiteral("secret")) const
    {
        FtpServerType s;
        s.Host = QStringLiteral("127.0.0.1");
        s.Port = server->port();
        s.UserName = QStringLiteral("club");
        s.Password = password;
        s.ConnectTimeoutMs = 5000;
        return s;
    }
    const QStringList alpine{QStringLiteral("CompServices"), QStringLiteral("Points"), QStringLiteral("Alpine")};
    QTemporaryDir root;
    QTemporaryDir local;
    std::unique_ptr<test::LocalFtpServer> server;
};

} // namespace

TEST_F(FtpTransferTest, ListsAFolderAndFetchesWithProgress)
{
    FtpConnection ftp(account());
    ASSERT_TRUE(ftp.Connect().ok());
    const FtpResultType listing = ftp.List(alpine);
    ASSERT_TRUE(listing.ok()) << listing.Error.toStdString();
    EXPECT_TRUE(listing.Listing.contains("NAT115.ZIP"));
    EXPECT_TRUE(listing.Listing.contains("BIG.ZIP"));

    QList<qint64> reports;
    const QString target = local.filePath(QStringLiteral("BIG.ZIP"));
    // The limit of 1 << 20 is 1048576 bytes, comfortably above the 300000 of the file.
    const FtpResultType fetched =
        ftp.Fetch(alpine, QStringLiteral("BIG.ZIP"), target, 1 << 20, [&](qint64 n) { reports << n; });
    ASSERT_TRUE(fetched.ok()) << fetched.Error.toStdString();
    EXPECT_EQ(fetched.Bytes, 300000);
    EXPECT_EQ(test::ReadBytes(target), QByteArray(300000, 'b'));
    // How many reports arrive depends on how the data is cut up on the way, so only the last one
    // is fixed: it has to equal the full size.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), 300000);
    ftp.Close();
}

TEST_F(FtpTransferTest, FailuresSayWhatFailedAndKeepTheOldFile)
{
    // A rejected login is reported as a connect failure, like a bad host name or a server that
    // does not answer; it has no kind of its own.
    FtpConnection refused(account(QStringLiteral("wrong")));
    EXPECT_EQ(refused.Connect().Failure, FtpFailure::Connect);

    FtpServerType nobody = account();
    // The host begins with the right address, but the path behind it makes it unusable as a host
    // name.
    nobody.Host = QStringLiteral("127.0.0.1/../x");
    EXPECT_EQ(FtpConnection(nobody).Connect().Failure, FtpFailure::Connect);

    FtpConnection ftp(account());
    ASSERT_TRUE(ftp.Connect().ok());
    // List and Enter both report an unknown folder as a folder failure, and the connection goes on
    // to enter a good one afterwards.
    EXPECT_EQ(ftp.List({QStringLiteral("CompServices"), QStringLiteral("Nowhere")}).Failure, FtpFailure::Folder);
    EXPECT_EQ(ftp.Enter({QStringLiteral("CompServices"), QStringLiteral("Nowhere")}).Failure, FtpFailure::Folder);
    EXPECT_TRUE(ftp.Enter(alpine).ok());

    const QString target = local.filePath(QStringLiteral("NAT115.ZIP"));
    // The marker content shows whether a failed fetch has touched the target. Both failures below,
    // the missing file and the one over its limit, must leave it alone.
    ASSERT_TRUE(test::WriteBytes(target, "old"));
    EXPECT_EQ(ftp.Fetch(alpine, QStringLiteral("MISSING.ZIP"), target, 1 << 20, {}).Failure, FtpFailure::Transfer);
    EXPECT_EQ(ftp.Fetch(alpine, QStringLiteral("BIG.ZIP"), target, 1000, {}).Failure, FtpFailure::TooLarge);
    EXPECT_EQ(test::ReadBytes(target), QByteArray("old"));
    // The connection still serves after a failed fetch.
    EXPECT_TRUE(ftp.Fetch(alpine, QStringLiteral("NAT115.ZIP"), target, 1 << 20, {}).ok());
    // The old three bytes were no archive, so this also proves that the successful fetch replaced
    // them.
    EXPECT_TRUE(IsZipArchive(target));

    // The cancellation stays in force for a fetch started afterwards, which is why this step comes
    // last.
    ftp.Cancel();
    EXPECT_EQ(ftp.Fetch(alpine, QStringLiteral("NAT115.ZIP"), target, 1 << 20, {}).Failure, FtpFailure::Cancelled);
}

TEST(FtpTransfer, NoServerListeningIsAConnectFailure)
{
    FtpServerType s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = 1; // nothing listens there
    s.ConnectTimeoutMs = 3000;
    EXPECT_EQ(FtpConnection(s).Connect().Failure, FtpFailure::Connect);
    // An empty host fails in the same way as a silent port, so callers need only one case for
    // both.
    s.Host.clear();
    EXPECT_EQ(FtpConnection(s).Connect().Failure, FtpFailure::Connect);
}

TEST(ListServerSettings, DefaultsAndPasswordsKeptSealed)
{
    QTemporaryDir dir;
    // Points the secret key at a temporary file. This has to come before a password is stored,
    // since the key is needed to seal it.
    SetSecretKeyFile(dir.filePath(QStringLiteral("secret.key")));
    // Writing default settings first clears whatever an earlier run may have stored, so the values
    // read next are the defaults.
    SetListServerSettings(ListServerSettingsType());
    const ListServerSettingsType defaults = ListServerSettings();
    EXPECT_EQ(defaults.National.Port, 7994);
    EXPECT_EQ(defaults.National.UserName, QStringLiteral("anonymous"));
    EXPECT_EQ(defaults.Canadian.Port, 21);
    EXPECT_EQ(defaults.USCSAPort, 8080);
    EXPECT_TRUE(defaults.National.Host.isEmpty());

    ListServerSettingsType s;
    s.Canadian.Host = QStringLiteral("lists.example");
    s.Canadian.UserName = QStringLiteral("club@example.org");
    s.Canadian.Password = QStringLiteral("hunter2");
    SetListServerSettings(s);
    // Equality covers the password too, so what was sealed on saving has been opened again on
    // reading.
    EXPECT_EQ(ListServerSettings(), s);
    // Reads the store directly, past the settings functions, because those hand back the password
    // in plain form. The organisation and application names have to match the ones the program
    // saves under.
    const QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                        QStringLiteral("Pistora"));
    const QString stored = raw.value(QStringLiteral("CanadianPointsLists/Password")).toString();
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("hunter2")));
    // Takes the stored account out again before the key file is set back, so neither reaches a
    // later test.
    SetListServerSettings(ListServerSettingsType());
    SetSecretKeyFile(QString());
}
