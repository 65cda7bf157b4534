#pragma once

#include <QString>
#include <QVariant>
#include <QStringList>

#include <memory>

class QLockFile;

namespace pistora {

// The few services of the operating system the program needs, in one place.

// The user's "Data Folder" setting (kept per user under Quorvel/Pistora); empty when never set.
QString DataFolderSetting();
void SetDataFolderSetting(const QString &folder);
// Other values the program keeps for the user beside the data folder (the main window's place).
QVariant UserSetting(const QString &key);
void SetUserSetting(const QString &key, const QVariant &value);

// The user's documents folder, and the data folder used when none is set: <documents>/Quorvel/Pistora.
QString DocumentsFolder();
QString DefaultDataFolder();

// Joins a file or folder name to a folder that may or may not end with a separator.
QString JoinPath(const QString &folder, const QString &name);

// A text that becomes part of a file name, often from someone else's race file: folder
// separators, the characters Windows refuses (< > : " | ? *) and control characters become "_",
// so the name stays one plain file in its folder. Everything else, dots and blanks too, is kept.
QString ReplaceRefusedFileNameCharacters(const QString &text);

// A path as stored by older files, which used "\" between folders, in this system's form.
QString FromStoredPath(const QString &stored);

QString ComputerName();
QString UserName();

// Free bytes on the volume that holds `path`; -1 when it cannot be told.
qint64 FreeDiskSpace(const QString &path);

// Names of the processes running on this machine (from /proc); empty when they cannot be read.
QStringList RunningProcessNames(const QString &procRoot = QStringLiteral("/proc"));
bool IsProcessRunning(const QString &name, const QString &procRoot = QStringLiteral("/proc"));

// One running program per user: the first instance holds the lock until it ends; a stale lock left
// by a crashed instance is taken over.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString &lockPath = DefaultLockPath());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True when this process now holds the lock.
    bool tryAcquire();
    bool held() const;

    static QString DefaultLockPath();

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// Opens a web address or a file with the desktop's own handler, without a shell in between.
bool OpenWithDesktop(const QString &urlOrPath);

} // namespace pistora
