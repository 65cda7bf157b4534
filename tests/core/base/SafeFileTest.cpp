#include "core/base/SafeFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace pistora;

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
