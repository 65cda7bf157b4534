/*
 * Runs the file helpers against real files in a temporary folder and checks three things: the
 * return value, the bytes or permissions left on disk, and the error trace or message produced.
 * The fixture points the global data folder at that temporary folder and stops the clock, so whole
 * trace lines can be compared. Most tests walk a table of cases, clearing or rebuilding what the
 * previous case left before the next call. The lock and permission tests rely on POSIX calls, and
 * the parts that root would pass regardless are skipped for root.
 */
#include "core/files/FileUtils.h"

#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/SafeFile.h"

#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pistora;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    // DataFolder is a global, so its old value has to be saved before it is overwritten. The trace
    // is emptied before it is switched on, so a test starts with none of the entries of an earlier
    // one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataFolder = DataFolder;
        DataFolder = dir.path();
        ClearErrorTrace();
        SetErrorTraceOn(true);
        // Trace entries end with the time of day. With the clock fixed here, each expected entry
        // can be spelled out in full, ending in 14:03:27.
        clock.setNow(QDateTime(QDate(2023, 2, 15), QTime(14, 3, 27)));
    }
    // Count alone is reset: the names and numbers written into OfficialsList stay in their slots,
    // but lie beyond the end of the list.
    void TearDown() override
    {
        DataFolder = savedDataFolder;
        OfficialsList.Count = 0;
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Removed with everything in it when the fixture object is destroyed, which happens after
    // TearDown.
    QTemporaryDir dir;
    QString savedDataFolder;
    test::FakeClock clock;
};

QString Spaces(int n)
{
    return QString(n, u' ');
}

// Root passes the permission bits of a file, so a read-only file would still open for writing and
// the checks that depend on a refusal would prove nothing.
bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

TEST_F(FileUtilsTest, CopyReplacesTheDestinationWholeOrLeavesItAsItWas)
{
    struct Row {
        const char *name;
        QString source;
        QString destination;
        bool copied;
        QByteArray destinationAfter; // empty: the destination must not exist
    };
    // The new content is 16 bytes and the older destination is much longer, so a copy that wrote
    // over the start without shortening the file would leave a visible tail.
    ASSERT_TRUE(test::WriteBytes(path("race.Pistora"), "<Race>new</Race>"));
    ASSERT_TRUE(test::WriteBytes(path("older.Pistora"), "an older, longer file that must be replaced entirely"));
    ASSERT_TRUE(test::WriteBytes(path("kept.Pistora"), "kept"));
    const Row rows[] = {
        {"new destination", path("race.Pistora"), path("copy.Pistora"), true, "<Race>new</Race>"},
        {"longer destination replaced", path("race.Pistora"), path("older.Pistora"), true, "<Race>new</Race>"},
        {"missing source keeps destination", path("none.Pistora"), path("kept.Pistora"), false, "kept"},
        {"missing folder makes nothing", path("race.Pistora"), path("no/such/folder/copy.Pistora"), false, {}},
    };
    // The rows share one folder. The first one adds copy.Pistora, which with race, older and kept
    // makes the four files counted after the loop.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearErrorTrace();
        EXPECT_EQ(CopyFileByStreams(row.source, row.destination), row.copied);
        if (row.destinationAfter.isEmpty()) {
            EXPECT_FALSE(QFile::exists(row.destination));
        } else {
            EXPECT_EQ(test::ReadBytes(row.destination), row.destinationAfter);
        }
        // The trace is cleared for each row, so a failed copy must add exactly one entry, its
        // closing carriage return included, and a good copy none.
        EXPECT_EQ(ErrorTrace(), row.copied ? QString() : QStringLiteral("USSALib 401 EInOutError 14:03:27\r"));
    }
    // No temporary file is left behind by the failed copies.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(FileUtilsTest, EnsureFileWritableRestoresOnlyTheOwnersWritePermission)
{
    test::ScriptedPrompts prompts;
    // A file that does not exist yet counts as writable, so a first save is not held up.
    EXPECT_TRUE(EnsureFileWritable(path("missing.Pistora")));
    ASSERT_TRUE(test::WriteBytes(path("plain.Pistora"), "x"));
    EXPECT_TRUE(EnsureFileWritable(path("plain.Pistora")));

    if (!RunningAsRoot()) {
        // A read-only file of our own: made writable for its owner, nothing else changed, no message.
        const QString readOnly = path("readonly.Pistora");
        ASSERT_TRUE(test::WriteBytes(readOnly, "x"));
        // Mode 0440. The expected result is 0640: the owner gains write permission, while the
        // group keeps read only.
        ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        EXPECT_TRUE(EnsureFileWritable(readOnly));
        // Qt also reports what the current user may do, as ReadUser and WriteUser. These repeat
        // the owner's bits here, so they are masked out before comparing.
        EXPECT_EQ(QFile::permissions(readOnly) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        // And a save through the safe writer now succeeds.
        EXPECT_TRUE(WriteFileSafely(readOnly, "saved"));
    }
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(FileUtilsTest, EnsureFileWritableSaysSoWhenTheFileCannotBeMadeWritable)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root may write every file; a foreign file cannot be made";
    // A file of another owner (the system's) that we may not write.
    const QString foreign = QStringLiteral("/etc/passwd");
    ASSERT_TRUE(QFile::exists(foreign));
    // Taken before the call, to show afterwards that the failed attempt left the permissions
    // alone.
    const QFileDevice::Permissions before = QFile::permissions(foreign);
    test::ScriptedPrompts prompts;
    EXPECT_FALSE(EnsureFileWritable(foreign));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("Unable to write to file:\r\r/etc/passwd\r\r"
                                               "Either the file is on a read-only medium such as a CD,\r"
                                               "or the file is locked by another application."));
    EXPECT_EQ(prompts.kinds[0], PromptKind::Error);
    EXPECT_EQ(QFile::permissions(foreign), before);
}

TEST_F(FileUtilsTest, IsFileLockedSeesMissingPlainUnopenableAndLockedFiles)
{
    ASSERT_TRUE(test::WriteBytes(path("plain.Pistora"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.Pistora")));
    struct Row {
        const char *name;
        QString file;
        bool locked;
    };
    // Neither a missing file nor a folder counts as locked, although a folder cannot be opened for
    // writing. The read-only file further down gives the opposite answer.
    const Row rows[] = {
        {"missing", path("missing.Pistora"), false},
        {"plain", path("plain.Pistora"), false},
        {"folder", path("folder.Pistora"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsFileLocked(row.file), row.locked);
    }

    // A whole-file lock held through another open of the file.
    const QByteArray name = QFile::encodeName(path("plain.Pistora"));
    const int holder = ::open(name.constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file, not to the process, so a lock taken through this descriptor
    // conflicts with a second open even inside the same program.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_TRUE(IsFileLocked(path("plain.Pistora")));
    ::flock(holder, LOCK_UN);
    // The holder is still open at this point, so it is the lock that counts and not the mere fact
    // that the file is open elsewhere.
    EXPECT_FALSE(IsFileLocked(path("plain.Pistora")));
    ::close(holder);

    if (!RunningAsRoot()) {
        // A file we may not open for writing counts as locked, as on a read-only medium.
        ASSERT_TRUE(test::WriteBytes(path("readonly.Pistora"), "x"));
        ASSERT_TRUE(QFile::setPermissions(path("readonly.Pistora"), QFileDevice::ReadOwner));
        EXPECT_TRUE(IsFileLocked(path("readonly.Pistora")));
    }
    // Checking never changes the file.
    EXPECT_EQ(test::ReadBytes(path("plain.Pistora")), QByteArray("x"));
}

TEST_F(FileUtilsTest, IsFileLockedSeesTheRecordLockOfAnotherProcess)
{
    ASSERT_TRUE(test::WriteBytes(path("race.Pistora"), "x"));
    const QByteArray name = QFile::encodeName(path("race.Pistora"));
    // Two pipes keep the processes in step: the child reports on the first that it has tried the
    // lock, and the parent tells it on the second to finish.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    // Record locks belong to a process and never conflict with its own requests, so a second
    // process has to hold this one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other program: takes a write lock on the whole file and holds it until told.
        const int fd = ::open(name.constData(), O_RDWR);
        // The braces zero l_start and l_len. A length of 0 means up to the end of the file,
        // however long it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK returns at once instead of waiting. A failure is sent as '0', so the parent
        // reports it rather than hanging.
        const char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // The read blocks until the parent writes its byte, which keeps the lock held. The child
        // then leaves through _exit, so it runs no destructors and does not delete the temporary
        // folder the parent still uses.
        char dummy;
        (void)!::read(release[0], &dummy, 1);
        ::_exit(0);
    }
    char ok = '0';
    // Blocks until the child has made its attempt. Without this wait the check below could run
    // before the lock exists.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_TRUE(IsFileLocked(path("race.Pistora")));
    (void)!::write(release[1], "x", 1);
    // The system drops the record lock when the child ends, so the parent must wait for that end
    // before it checks again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(IsFileLocked(path("race.Pistora")));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

TEST_F(FileUtilsTest, LoadingAHistoryFileDropsBlankLinesAndWidensOlderOfficialEntries)
{
    struct Row {
        const char *name;
        QByteArray file; // null: no file
        QStringList itemsBefore;
        QStringList itemsAfter;
    };
    // An old official entry is 18 + 5 = 23 characters and a new one 21 + 5 = 26. "Smith, John" has
    // 11, so 7 blanks become 10; "Doe, Jane" has 9, so 9 become 12. Its two trailing blanks are
    // ignored when measuring but kept in the item.
    const Row rows[] = {
        {"CR LF lines", "Vail\r\nAspen\r\n", {QStringLiteral("old")}, {QStringLiteral("Vail"), QStringLiteral("Aspen")}},
        {"empty last line", "Vail\r\nAspen\r\n\r\n", {}, {QStringLiteral("Vail"), QStringLiteral("Aspen")}},
        {"last line without break", "Vail\r\nAspen", {}, {QStringLiteral("Vail"), QStringLiteral("Aspen")}},
        {"LF only and blank lines", "Vail\n   \nAspen\n", {}, {QStringLiteral("Vail"), QStringLiteral("Aspen")}},
        {"code page text", "Z\xfcrich\r\n\x80uro Caf\xe9\r\n", {}, {QStringLiteral("Zürich"), QStringLiteral("€uro Café")}},
        // Older entries: the name in 18 characters, then "(NAT)"; now the name takes 21.
        {"23-character official", "Smith, John" + QByteArray(7, ' ') + "(USA)\r\nSmith, John" + QByteArray(10, ' ') + "(USA)\r\n", {},
         {QStringLiteral("Smith, John") + Spaces(10) + QStringLiteral("(USA)"),
          QStringLiteral("Smith, John") + Spaces(10) + QStringLiteral("(USA)")}},
        {"trailing blanks count as trimmed", "Doe, Jane" + QByteArray(9, ' ') + "(CAN)  \r\n", {},
         {QStringLiteral("Doe, Jane") + Spaces(12) + QStringLiteral("(CAN)  ")}},
        {"no file keeps and tidies the items", QByteArray(), {QStringLiteral("Vail"), QStringLiteral(" ")},
         {QStringLiteral("Vail")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // All rows use the same file name, so the file of the row before must go, above all for
        // the row that expects none.
        QFile::remove(path("DropDownSkiArea.txt"));
        if (!row.file.isNull()) {
            ASSERT_TRUE(test::WriteBytes(path("DropDownSkiArea.txt"), row.file));
        }
        DropDownHistoryBox box{QString(), row.itemsBefore};
        // A missing file is no failure: the call still returns true and the items already in the
        // box are tidied. When there is a file, its lines replace them, as "old" shows.
        EXPECT_TRUE(LoadDropDownHistory(QStringLiteral("SkiArea"), box));
        EXPECT_EQ(box.Items, row.itemsAfter);
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(FileUtilsTest, SavingAHistoryAddsANewTextOnceAndWritesTheWholeList)
{
    DropDownHistoryBox box{QStringLiteral("Café Noir"), {QStringLiteral("Sunny"), QStringLiteral("Overcast")}};
    EXPECT_TRUE(SaveDropDownHistory(QStringLiteral("Weather"), box));
    // The new text goes to the end; the list is not sorted.
    EXPECT_EQ(box.Items, (QStringList{QStringLiteral("Sunny"), QStringLiteral("Overcast"), QStringLiteral("Café Noir")}));
    EXPECT_EQ(test::ReadBytes(path("DropDownWeather.txt")), QByteArray("Sunny\r\nOvercast\r\nCaf\xe9 Noir\r\n"));

    // A text that differs from an item only in case is already listed: nothing is written.
    ASSERT_TRUE(test::WriteBytes(path("DropDownWeather.txt"), "untouched"));
    for (const char *text : {"SUNNY", "overcast", "café noir"}) {
        SCOPED_TRACE(text);
        box.Text = QString::fromUtf8(text);
        EXPECT_TRUE(SaveDropDownHistory(QStringLiteral("Weather"), box));
        EXPECT_EQ(box.Items.size(), 3);
        EXPECT_EQ(test::ReadBytes(path("DropDownWeather.txt")), QByteArray("untouched"));
    }

    // What was saved loads back as it was.
    DropDownHistoryBox saved{QStringLiteral("Fog"), {QStringLiteral("Dvořák")}};
    // Both the existing item and the new text are written, so the file holds two lines.
    ASSERT_TRUE(SaveDropDownHistory(QStringLiteral("Snow"), saved));
    DropDownHistoryBox loaded;
    ASSERT_TRUE(LoadDropDownHistory(QStringLiteral("Snow"), loaded));
    // The code page cannot hold "ř": it shows as "?" rather than vanishing.
    EXPECT_EQ(loaded.Items, (QStringList{QStringLiteral("Dvo?ák"), QStringLiteral("Fog")}));
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(FileUtilsTest, HistoryFailuresAreTracedAndKeepTheBoxItems)
{
    struct Row {
        const char *name;
        QString dataFolder;
        QString listName;
        QString trace;
    };
    // All three are failures to write and give the same entry, numbered 404; a failed load further
    // down gives 405.
    const Row rows[] = {
        {"missing data folder", path("gone"), QStringLiteral("Club"), QStringLiteral("USSALib 404 EInOutError 14:03:27\r")},
        {"no data folder", QString(), QStringLiteral("Club"), QStringLiteral("USSALib 404 EInOutError 14:03:27\r")},
        {"name leading out of the folder", dir.path(), QStringLiteral("/../../Club"),
         QStringLiteral("USSALib 404 EInOutError 14:03:27\r")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ClearErrorTrace();
        DataFolder = row.dataFolder;
        DropDownHistoryBox box{QStringLiteral("Ski Club"), {QStringLiteral("Race Club")}};
        EXPECT_FALSE(SaveDropDownHistory(row.listName, box));
        // The text joins the items in memory even though the file could not be written.
        EXPECT_EQ(box.Items, (QStringList{QStringLiteral("Race Club"), QStringLiteral("Ski Club")}));
        EXPECT_EQ(ErrorTrace(), row.trace);
    }
    // History files are named "DropDown" + name + ".txt", so the third name would resolve to
    // Club.txt in the parent of the data folder. Nothing may appear there.
    EXPECT_FALSE(QFile::exists(path("../Club.txt")));

    // A history "file" that cannot be read leaves the items as they were.
    DataFolder = dir.path();
    // A folder under the history file's name exists but cannot be read as a file, which is a
    // different case from a missing one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("DropDownState.txt")));
    ClearErrorTrace();
    DropDownHistoryBox box{QString(), {QStringLiteral("CO"), QStringLiteral("UT")}};
    EXPECT_FALSE(LoadDropDownHistory(QStringLiteral("State"), box));
    EXPECT_EQ(box.Items, (QStringList{QStringLiteral("CO"), QStringLiteral("UT")}));
    EXPECT_EQ(ErrorTrace(), QStringLiteral("USSALib 405 EInOutError 14:03:27\r"));
}

TEST_F(FileUtilsTest, OfficialNumberIsCompletedOnlyForInitialFormsFoundInTheList)
{
    // The second and third names differ only in case and carry different numbers, so the result
    // shows which entry wins: the first match, 222.
    const std::pair<const char *, const char *> entries[] = {
        {"Smith, John", "111"}, {"J.R. Ewing", "222"}, {"j.r. ewing", "333"}, {"K.Beyond", "444"}};
    // The list is filled from slot 1, while the array here starts at 0.
    for (int i = 1; i <= 4; ++i) {
        OfficialsList.Entry[i].Name = QString::fromUtf8(entries[i - 1].first);
        OfficialsList.Entry[i].USSANum = QString::fromUtf8(entries[i - 1].second);
    }
    OfficialsList.Count = 3; // the fourth entry is not in the list

    struct Row {
        const char *typed;
        bool filled;
        const char *number;
    };
    const Row rows[] = {
        {"J.R. Ewing", true, "222"},
        {"j.r. EWING (USA)", true, "222"},    // name part before "(", trimmed, any case
        {"J.R. Ewing      (USA)", true, "222"},
        {"Smith, John", false, "keep"},       // second character is not "."
        {"J.", false, "keep"},                // too short
        {" J.R. Ewing", false, "keep"},       // the second character is "J"
        {"X.Unknown", false, "keep"},
        {"K.Beyond", false, "keep"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        // A value found nowhere in the list, so a row that must not fill the number also proves
        // that the target was left untouched.
        QString target = QStringLiteral("keep");
        EXPECT_EQ(CompleteOfficialFromList(QString::fromUtf8(row.typed), target), row.filled);
        EXPECT_EQ(target, QString::fromUtf8(row.number));
    }
}
