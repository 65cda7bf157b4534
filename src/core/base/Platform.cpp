/*
 * Wraps the operating system's services: per-user settings, folders and file names, disk space,
 * the process list, the single-instance lock and the desktop's opener. The settings functions
 * share one helper that opens the same per-user store for each call. Queries about the machine
 * report failure through their result, such as -1 or an empty list. SingleInstanceLock is the part
 * with a lifetime: it owns the lock file object and gives the lock up when destroyed.
 */
#include "core/base/Platform.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace pistora {

namespace {

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

const QString DataFolderKey = QStringLiteral("Data Folder");

} // namespace

QString DataFolderSetting()
{
    return userSettings().value(DataFolderKey).toString();
}

void SetDataFolderSetting(const QString &folder)
{
    QSettings s = userSettings();
    s.setValue(DataFolderKey, folder);
    // Writes the change out before returning and takes in what other processes changed in the same
    // store.
    s.sync();
}

QVariant UserSetting(const QString &key)
{
    return userSettings().value(key);
}

void SetUserSetting(const QString &key, const QVariant &value)
{
    QSettings s = userSettings();
    s.setValue(key, value);
    s.sync();
}

QString DocumentsFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With an empty folder JoinPath would return a bare relative name, so the home folder stands
    // in.
    if (docs.isEmpty())
        docs = QDir::homePath();
    return docs;
}

QString DefaultDataFolder()
{
    return JoinPath(JoinPath(DocumentsFolder(), QStringLiteral("Quorvel")), QStringLiteral("Pistora"));
}

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    // One trailing separator of either kind is replaced: "a/" and "a\" with "b" both give "a/b",
    // and the root "/" gives "/b".
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder.left(folder.size() - 1) + u'/' + name;
    return folder + u'/' + name;
}

QString ReplaceRefusedFileNameCharacters(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        // Characters are swapped one for one, so the length stays: "Heat 1/2: A" becomes "Heat
        // 1_2_ A". The halves of a surrogate pair lie far above the tested values and pass
        // unchanged.
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u':' || u == u'*' || u == u'?' || u == u'"'
            || u == u'<' || u == u'>' || u == u'|')
            ch = QLatin1Char('_');
    }
    return out;
}

QString FromStoredPath(const QString &stored)
{
    QString path = stored;
    path.replace(u'\\', u'/');
    return path;
}

QString ComputerName()
{
    return QSysInfo::machineHostName();
}

QString UserName()
{
    // The account database is asked by effective user id first, since USER can be unset or
    // changed. The name is copied at once because a later getpwuid call may overwrite its result.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

qint64 FreeDiskSpace(const QString &path)
{
    QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return -1;
    // Counts what this user may fill, which can be less than the free space where the system
    // reserves some for root.
    return info.bytesAvailable();
}

QStringList RunningProcessNames(const QString &procRoot)
{
    QStringList names;
    const QDir proc(procRoot);
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        // Processes have folders named by their id; others in /proc, such as "sys", are passed
        // over.
        if (!numeric)
            continue;
        QFile comm(proc.filePath(entry + QStringLiteral("/comm")));
        // A process may end between the listing and this open, so a failure skips one entry and
        // not the whole list.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// Linux cuts the names in comm to 15 characters, so a longer `name` finds no match.
bool IsProcessRunning(const QString &name, const QString &procRoot)
{
    const QStringList names = RunningProcessNames(procRoot);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SingleInstanceLock::SingleInstanceLock(const QString &lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath))
{
    // Held for the whole run, so age never makes it stale; a lock whose process has died is
    // still recognised and taken over.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (held_)
        lock_->unlock();
}

bool SingleInstanceLock::tryAcquire()
{
    // A timeout of 0 means one attempt without waiting. Once held, further calls answer true
    // without trying again; after a failure the caller may retry.
    if (!held_)
        held_ = lock_->tryLock(0);
    return held_;
}

bool SingleInstanceLock::held() const
{
    return held_;
}

QString SingleInstanceLock::DefaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The user name keeps the locks of different users apart when the folder is the shared
    // temporary one.
    return JoinPath(folder, QStringLiteral("Pistora-%1.lock").arg(UserName()));
}

// True means that xdg-open was started, not that it managed to open anything.
bool OpenWithDesktop(const QString &urlOrPath)
{
    if (urlOrPath.isEmpty())
        return false;
    // The argument goes to the handler as one argument: no shell ever parses it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {urlOrPath});
}

} // namespace pistora
