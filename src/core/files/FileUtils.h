#pragma once

// Small services that touch files or keep text for the user: the whole-file copy of backups and
// file commands, the checks made before a file is written or opened, the history lists behind the
// main window's drop-down boxes, and the completion of an official's member number.

#include <QString>
#include <QStringList>

namespace pistora {

// Copies the source file over the destination, which is created or replaced. The destination
// appears whole or not at all: a failed copy (missing source, unwritable destination, full disk)
// leaves the old destination, if any, untouched, records an error-trace entry and returns false.
bool CopyFileByStreams(const QString &source, const QString &destination);

// The backups folder: "Backups" in the data folder (the default data folder when none is set).
inline const QString BackupsFolderName = QStringLiteral("Backups");
QString BackupsFolder();

// Keeps a file as it was found in the backups folder, under a name that no pruning of numbered
// backups touches: "<name> as found <n>.Pistora", the name without its ".Pistora" and n the first
// number free. Returns the copy's path; empty when none was made.
QString KeepFileAsFound(const QString &file);

// True when the file at `path` can be written: a path that names no existing file, a file we may
// already write, or a file whose owner-write permission we could restore (the read-only flag of
// other systems; no other permission bit is touched). Otherwise shows "Unable to write to file"
// and returns false.
bool EnsureFileWritable(const QString &path);

// True when the file exists and cannot be opened for reading and writing, or another open of it
// holds a lock (whole-file flock or a POSIX record lock of another process). Locks on this system
// are advisory: a program that writes without locking is not seen.
bool IsFileLocked(const QString &path);

// What the core keeps of a drop-down box with a history: its current text and its items in the
// order shown. The window copies its box into one and shows the items back after a load or save.
struct DropDownHistoryBox {
    QString Text;
    QStringList Items;
};

// The history file of a list: "DropDown" + list name + ".txt" directly in the data folder
// (DataFolder); empty for a name that could lead out of it, or without a data folder.
QString DropDownHistoryPath(const QString &listName);

// Adds the box's text to its items when no item equals it (ignoring case) and writes all items to
// the list's file. Nothing is written when the text is already listed. False when the file could
// not be written (the item stays added to the box; an error-trace entry is made).
bool SaveDropDownHistory(const QString &listName, DropDownHistoryBox &box);

// Replaces the box's items with the lines of the list's file when it exists, then drops blank
// items and widens older 23-character official entries to the 26-character layout. False when an
// existing file could not be read (the box keeps its items; an error-trace entry is made).
bool LoadDropDownHistory(const QString &listName, DropDownHistoryBox &box);

// When the typed official text (before any "(") is longer than 2 characters and its second
// character is ".", looks its trimmed text up, ignoring ASCII case, among the names of the
// officials list; the first match puts its member number into `target`. True when it did.
bool CompleteOfficialFromList(const QString &text, QString &target);

} // namespace pistora
