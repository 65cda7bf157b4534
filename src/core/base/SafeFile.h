#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace pistora {

// Every file the program writes goes through here: the bytes are written to a temporary file in
// the target's folder, flushed to disk and renamed over the target, so a crash, a full disk or a
// pulled USB stick never leaves a half-written race, defaults, history or backup file behind.
// Returns false (with a reason in `error`) when the target was not replaced; the old file is then
// untouched.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Holds off the signals that end the program (SIGTERM, SIGINT, SIGHUP, SIGQUIT) while taken: one
// that comes meanwhile takes effect when the last hold is released, with the handling it had.
class TerminationSignalHold {
public:
    TerminationSignalHold() = default;
    ~TerminationSignalHold() { Release(); }
    TerminationSignalHold(const TerminationSignalHold &) = delete;
    TerminationSignalHold &operator=(const TerminationSignalHold &) = delete;
    void Take();
    void Release();

private:
    bool taken_ = false;
};

// The same for a file written piece by piece (a race file of tens of megabytes is written in
// pieces as it is built, never held whole): Open, Write as often as needed, Commit. Nothing
// replaces the target until Commit, which fails when any step before it failed. From Open to
// the end of Commit (or of the writer) the signals that end the program wait: a temporary copy
// that has a name is renamed over the target or removed before the program ends.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const QString &path);
    bool Open();
    bool Write(const char *data, qsizetype size);
    bool Commit();
    QString Error() const { return error_; }

private:
    // Released after the file: its temporary copy is gone by then.
    TerminationSignalHold hold_;
    QSaveFile file_;
    bool failed_ = false;
    QString error_;
};

// The temporary files that a save of `path` leaves beside it when it is killed (SIGKILL, a power
// cut) at the wrong moment (after the temporary copy was complete, before it was renamed over the
// target): the target's own name, "." and six letters, as QSaveFile names them. Only plain files of this user whose
// bytes begin with `head` are taken as ours (a race file begins with the declaration and its root
// tag); any other file, and every file of another name, is left alone.
QStringList SaveLeftovers(const QString &path, const QByteArray &head);
// Moves them out of the way into `folder` (made when missing), under their own names (with "-2",
// "-3", ... when a name is taken there); returns the names moved. They are moved, not deleted: a
// file of the user's own that happens to look like one (a copy named "MyRace.Pistora.backup") is
// never lost.
QStringList MoveSaveLeftovers(const QString &path, const QByteArray &head, const QString &folder);

// Copies a file the same way: the destination appears whole or not at all.
bool CopyFileSafely(const QString &source, const QString &destination, QString *error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const QString &path, QByteArray *bytes, QString *error = nullptr);

} // namespace pistora
