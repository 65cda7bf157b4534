#include "core/files/FileUtils.h"

#include "core/base/Cp1252.h"
#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// Lines of a text file as a list box reads them: a line ends at CR LF, LF or a lone CR, and a
// break after the last line adds no empty line.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// Whether another open of the file holds a lock that a writer would have to respect.
bool HeldByOtherLock(int fd)
{
    // A whole-file lock of another open (flock), including one of this very program.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return true;
    } else {
        ::flock(fd, LOCK_UN);
    }
    // A POSIX record lock of another process (the kind office programs and Samba take). Our own
    // process's record locks never conflict; closing this descriptor would release them, so the
    // program does not rely on record locks of its own on files it checks here.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

} // namespace

QString BackupsFolder()
{
    return JoinPath(DataFolder.isEmpty() ? DefaultDataFolder() : DataFolder, BackupsFolderName);
}

QString KeepFileAsFound(const QString &file)
{
    const QString path = FromStoredPath(file);
    const QString extension = QStringLiteral(".Pistora");
    QString base = QFileInfo(path).fileName();
    if (base.endsWith(extension))
        base.chop(extension.size());
    const QString folder = BackupsFolder();
    if (!QDir().mkpath(folder))
        return QString();
    for (int n = 1; n <= 999; ++n) {
        const QString target = QDir(folder).filePath(base + QStringLiteral(" as found %1").arg(n) + extension);
        if (QFileInfo::exists(target))
            continue;
        return CopyFileByStreams(path, target) ? target : QString();
    }
    return QString();
}

bool CopyFileByStreams(const QString &source, const QString &destination)
{
    return Guarded(Module, 401, false, [&] {
        QString error;
        if (!CopyFileSafely(source, destination, &error))
            throw EInOutError(error.toStdString());
        return true;
    });
}

bool EnsureFileWritable(const QString &path)
{
    return Guarded(Module, 402, false, [&] {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return true;
        if (info.isWritable())
            return true;
        // The read-only flag is the owner's write permission here; restoring it is the whole of
        // what is needed. Group and other permissions, and a file of another owner, stay as the
        // user made them.
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::stat(name.constData(), &status) == 0 && ::chmod(name.constData(), (status.st_mode & 07777) | S_IWUSR) == 0) {
            if (QFileInfo(path).isWritable())
                return true;
            ::chmod(name.constData(), status.st_mode & 07777);
        }
        ThePrompts().error(QStringLiteral("Unable to write to file:\r\r") + path + QStringLiteral("\r\r") +
                           QStringLiteral("Either the file is on a read-only medium such as a CD,") +
                           QStringLiteral("\r") + QStringLiteral("or the file is locked by another application."));
        return false;
    });
}

bool IsFileLocked(const QString &path)
{
    return Guarded(Module, 403, false, [&] {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return false;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return true;
        const bool locked = HeldByOtherLock(fd);
        ::close(fd);
        return locked;
    });
}

QString DropDownHistoryPath(const QString &listName)
{
    // List names are fixed words or component names; one that could leave the data folder is
    // refused rather than joined.
    if (DataFolder.isEmpty() || listName.contains(u'/') || listName.contains(u'\\') || listName.contains(QChar(0)))
        return {};
    return JoinPath(DataFolder, QStringLiteral("DropDown") + listName + QStringLiteral(".txt"));
}

bool SaveDropDownHistory(const QString &listName, DropDownHistoryBox &box)
{
    return Guarded(Module, 404, false, [&] {
        const bool listed = std::any_of(box.Items.cbegin(), box.Items.cend(), [&](const QString &item) {
            return item.compare(box.Text, Qt::CaseInsensitive) == 0;
        });
        if (listed)
            return true;
        const QString path = DropDownHistoryPath(listName);
        box.Items << box.Text;
        if (path.isEmpty())
            throw EInOutError("no history file for this list");
        QByteArray bytes;
        for (const QString &item : std::as_const(box.Items)) {
            bytes += ToCp1252(item);
            bytes += "\r\n";
        }
        QString error;
        if (!WriteFileSafely(path, bytes, &error))
            throw EInOutError(error.toStdString());
        return true;
    });
}

bool LoadDropDownHistory(const QString &listName, DropDownHistoryBox &box)
{
    return Guarded(Module, 405, false, [&] {
        const QString path = DropDownHistoryPath(listName);
        if (path.isEmpty())
            throw EInOutError("no history file for this list");
        if (QFileInfo::exists(path)) {
            QByteArray bytes;
            QString error;
            if (!ReadWholeFile(path, &bytes, &error))
                throw EInOutError(error.toStdString());
            box.Items = SplitLines(FromCp1252(bytes));
        }
        for (qsizetype i = box.Items.size() - 1; i >= 0; --i) {
            const qsizetype length = TrimWhiteSpace(box.Items[i]).size();
            if (length == 0)
                box.Items.removeAt(i);
            else if (length == 23) // an older official entry: name in 18, then "(NAT)"
                box.Items[i] = box.Items[i].left(18) + QStringLiteral("   ") + box.Items[i].mid(18);
        }
        return true;
    });
}

bool CompleteOfficialFromList(const QString &text, QString &target)
{
    return Guarded(Module, 406, false, [&] {
        QString name = text;
        const qsizetype bracket = name.indexOf(u'(');
        if (bracket >= 0)
            name.truncate(bracket);
        if (name.size() <= 2 || name[1] != u'.')
            return false;
        const QString key = UpperCaseAscii(TrimBlanks(name));
        const int count = std::min(OfficialsList.Count, MaxListEntries);
        for (int i = 1; i <= count; ++i) {
            if (UpperCaseAscii(OfficialsList.Entry[i].Name) == key) {
                target = OfficialsList.Entry[i].USSANum;
                return true;
            }
        }
        return false;
    });
}

} // namespace pistora
