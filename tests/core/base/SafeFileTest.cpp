#include "core/base/SafeFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pistora;

namespace {

// The signal that the rename of a save in this process raises first, 0 for none: a save ended at
// the moment its complete copy is about to replace the target.
volatile std::sig_atomic_t SignalAtRename = 0;

} // namespace

// Every rename of the test process comes here (the one that replaces a saved file among them).
extern "C" int rename(const char *from, const char *to) noexcept
{
    if (const int signal = SignalAtRename) {
        SignalAtRename = 0;
        ::raise(signal);
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

TEST(SafeFile, WritesAndReplacesWholeFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("race.Pistora"));
    ASSERT_TRUE(WriteFileSafely(path, "first version"));
    ASSERT_TRUE(WriteFileSafely(path, "second"));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("second"));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("race.Pistora")});
}

TEST(SafeFile, AFailedWriteReportsFailureAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("race.Pistora"));
    ASSERT_TRUE(WriteFileSafely(path, "kept"));
    // A folder that does not exist cannot take the file.
    QString error;
    EXPECT_FALSE(WriteFileSafely(dir.filePath(QStringLiteral("missing/race.Pistora")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // A read-only folder cannot take the temporary file: the target must stay as it was.
    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(WriteFileSafely(path, "lost"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(test::ReadBytes(path), QByteArray("kept"));
}

TEST(SafeFile, CopyOfAMissingSourceFailsWithoutMakingTheDestination)
{
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("copy.Pistora"));
    EXPECT_FALSE(CopyFileSafely(dir.filePath(QStringLiteral("none")), dest));
    EXPECT_FALSE(QFile::exists(dest));
    ASSERT_TRUE(WriteFileSafely(dir.filePath(QStringLiteral("a")), "abc"));
    EXPECT_TRUE(CopyFileSafely(dir.filePath(QStringLiteral("a")), dest));
    EXPECT_EQ(test::ReadBytes(dest), QByteArray("abc"));
}

// A save killed after its temporary copy was complete and before it was renamed leaves that copy
// beside the file, under the file's name, "." and six letters. The next save of the file removes
// such copies of its own, and nothing else: not another file's, not another name, not a file that
// does not hold the same kind of document, not a link or a folder.
TEST(SafeFile, LeftoversOfAKilledSaveAreFoundByNameAndContent)
{
    QTemporaryDir dir;
    const QString race = dir.filePath(QStringLiteral("race.Pistora"));
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVL_USSA_FIS_Race>\r\n";
    const QByteArray document = head + "</QVL_USSA_FIS_Race>\r\n";
    ASSERT_TRUE(WriteFileSafely(race, document));
    const struct {
        const char *name;
        QByteArray bytes;
        bool ours;
    } files[] = {
        {"race.Pistora.QwErTy", document, true},
        {"race.Pistora.abcdef", head, true}, // cut short: still ours
        {"race.Pistora.AbCdE1", document, false},
        {"race.Pistora.AbCdEfG", document, false},
        {"race.Pistora.AbCdE", document, false},
        {"race.Pistora.bakbak", "notes of my own", false},
        {"other.Pistora.QwErTy", document, false},
        {"race.PistoraXQwErTy", document, false},
        {"Race.Pistora.QwErTy", document, false},
    };
    for (const auto &f : files)
        ASSERT_TRUE(test::WriteBytes(dir.filePath(QString::fromLatin1(f.name)), f.bytes));
    QDir(dir.path()).mkdir(QStringLiteral("race.Pistora.Folder"));
    QFile::link(dir.filePath(QStringLiteral("race.Pistora.QwErTy")), dir.filePath(QStringLiteral("race.Pistora.LinkIt")));

    QStringList found = SaveLeftovers(race, head);
    found.sort();
    EXPECT_EQ(found, QStringList({QStringLiteral("race.Pistora.QwErTy"), QStringLiteral("race.Pistora.abcdef")}));
    // One of the names is taken in the folder already: the leftover gets a number, nothing is overwritten.
    const QString kept = dir.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_TRUE(test::WriteBytes(kept + QStringLiteral("/race.Pistora.QwErTy"), "an earlier one"));
    QStringList moved = MoveSaveLeftovers(race, head, kept);
    moved.sort();
    EXPECT_EQ(moved, found);
    for (const auto &f : files)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(f.name))), !f.ours) << f.name;
    EXPECT_EQ(test::ReadBytes(kept + QStringLiteral("/race.Pistora.QwErTy")), QByteArray("an earlier one"));
    EXPECT_EQ(test::ReadBytes(kept + QStringLiteral("/race.Pistora.QwErTy-2")), document);
    EXPECT_EQ(test::ReadBytes(kept + QStringLiteral("/race.Pistora.abcdef")), head);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("race.Pistora.Folder"))).isDir());
    EXPECT_EQ(test::ReadBytes(race), document);
}

// A save that a signal ends (the session closes, Ctrl+C, kill) just as its complete copy is to
// replace the file: the copy still becomes the file before the program ends, and nothing is left
// beside it.
TEST(SafeFile, ASaveEndedByASignalAtItsRenameLeavesNoCopyBesideTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MyRace.Pistora"));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(WriteFileSafely(path, "old race"));
        const QByteArray saved = QByteArray("new race ") + QByteArray::number(signal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SignalAtRename = signal;
            SafeFileWriter file(path);
            const bool ok = file.Open() && file.Write(saved.constData(), saved.size()) && file.Commit();
            _exit(ok ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(test::ReadBytes(path), saved);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("MyRace.Pistora")});
    }
    // A save that no signal ends returns as before.
    ASSERT_TRUE(WriteFileSafely(path, "last"));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("last"));
}
