#include "core/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <mutex>

#include <signal.h>
#include <unistd.h>

namespace pistora {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The signals a session's end, Ctrl+C or kill send; SIGKILL cannot wait.
constexpr int HeldSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int HeldSignalCount = int(sizeof HeldSignals / sizeof HeldSignals[0]);

// The holds taken and the handling the signals had before the first; the handler may run on any
// thread, so it only notes the signal.
std::mutex HoldMutex;
int Holds = 0;
struct sigaction Previous[HeldSignalCount];
volatile std::sig_atomic_t HeldSignal = 0;

extern "C" void NoteHeldSignal(int signal)
{
    HeldSignal = signal;
}

} // namespace

void TerminationSignalHold::Take()
{
    if (taken_)
        return;
    taken_ = true;
    const std::lock_guard<std::mutex> lock(HoldMutex);
    if (Holds++ > 0)
        return;
    struct sigaction hold = {};
    hold.sa_handler = NoteHeldSignal;
    sigemptyset(&hold.sa_mask);
    hold.sa_flags = SA_RESTART;
    for (int i = 0; i < HeldSignalCount; ++i)
        sigaction(HeldSignals[i], &hold, &Previous[i]);
}

void TerminationSignalHold::Release()
{
    if (!taken_)
        return;
    taken_ = false;
    int signal = 0;
    {
        const std::lock_guard<std::mutex> lock(HoldMutex);
        if (--Holds > 0)
            return;
        for (int i = 0; i < HeldSignalCount; ++i)
            sigaction(HeldSignals[i], &Previous[i], nullptr);
        signal = HeldSignal;
        HeldSignal = 0;
    }
    // What came meanwhile now has the handling it had: by default, the program ends here.
    if (signal != 0)
        raise(signal);
}

SafeFileWriter::SafeFileWriter(const QString &path) : file_(path)
{
    // Without a direct-write fallback: a folder we may not create files in must fail loudly
    // rather than have the target truncated in place.
    file_.setDirectWriteFallback(false);
}

bool SafeFileWriter::Open()
{
    // Where the folder cannot take an unnamed file, the temporary copy has its name from here on.
    hold_.Take();
    if (file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    hold_.Release();
    failed_ = true;
    error_ = file_.errorString();
    return false;
}

bool SafeFileWriter::Write(const char *data, qsizetype size)
{
    if (failed_ || !file_.isOpen())
        return false;
    qsizetype done = 0;
    while (done < size) {
        const qint64 n = file_.write(data + done, size - done);
        if (n <= 0) {
            failed_ = true;
            error_ = file_.errorString();
            file_.cancelWriting();
            return false;
        }
        done += qsizetype(n);
    }
    return true;
}

bool SafeFileWriter::Commit()
{
    if (failed_ || !file_.isOpen()) {
        // The temporary file goes with the writer; the target stays as it was.
        if (file_.isOpen())
            file_.cancelWriting();
        return false;
    }
    // The temporary copy is named just before it is renamed over the target; commit renames it
    // or removes it, so the hold ends with it.
    const bool committed = file_.commit();
    hold_.Release();
    if (!committed) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    SafeFileWriter file(path);
    if (file.Open() && file.Write(bytes.constData(), bytes.size()) && file.Commit())
        return true;
    setError(error, file.Error());
    return false;
}

namespace {

bool IsTemporaryNameOf(const QString &name, const QString &target)
{
    // QSaveFile's temporary file: the target's name, ".", and six letters of its own choosing.
    if (name.size() != target.size() + 7 || !name.startsWith(target) || name[target.size()] != QLatin1Char('.'))
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

bool BeginsWith(const QString &path, const QByteArray &head)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !head.isEmpty() && file.read(head.size()) == head;
}

} // namespace

QStringList SaveLeftovers(const QString &path, const QByteArray &head)
{
    QStringList found;
    const QFileInfo target(path);
    const QString name = target.fileName();
    if (name.isEmpty())
        return found;
    const QDir folder = target.absoluteDir();
    const QStringList candidates = folder.entryList({name + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &candidate : candidates) {
        if (!IsTemporaryNameOf(candidate, name))
            continue;
        const QString full = folder.filePath(candidate);
        const QFileInfo info(full);
        if (!info.isFile() || info.isSymLink() || info.ownerId() != uint(geteuid()))
            continue;
        if (BeginsWith(full, head))
            found << candidate;
    }
    return found;
}

QStringList MoveSaveLeftovers(const QString &path, const QByteArray &head, const QString &folder)
{
    QStringList moved;
    const QStringList found = SaveLeftovers(path, head);
    if (found.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder))
        return moved;
    const QDir from = QFileInfo(path).absoluteDir();
    const QDir to(folder);
    for (const QString &name : found) {
        QString target = to.filePath(name);
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = to.filePath(name + QStringLiteral("-%1").arg(n));
        if (QFile::rename(from.filePath(name), target))
            moved << name;
    }
    return moved;
}

bool ReadWholeFile(const QString &path, QByteArray *bytes, QString *error)
{
    // Unbuffered, into a buffer of the file's size: a race file of tens of megabytes is read in
    // one go, without a second copy.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        setError(error, file.errorString());
        return false;
    }
    QByteArray data;
    const qint64 expected = file.isSequential() ? 0 : file.size();
    if (expected > 0) {
        data.resize(qsizetype(expected));
        qint64 got = 0;
        while (got < expected) {
            const qint64 n = file.read(data.data() + got, expected - got);
            if (n < 0) {
                setError(error, file.errorString());
                return false;
            }
            if (n == 0)
                break;
            got += n;
        }
        data.truncate(qsizetype(got));
    }
    // Whatever lies beyond the size first seen (a file still growing, or one of no known size).
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    if (!rest.isEmpty())
        data += rest;
    if (bytes)
        *bytes = std::move(data);
    return true;
}

bool CopyFileSafely(const QString &source, const QString &destination, QString *error)
{
    QByteArray bytes;
    if (!ReadWholeFile(source, &bytes, error))
        return false;
    return WriteFileSafely(destination, bytes, error);
}

} // namespace pistora
