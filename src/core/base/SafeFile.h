#pragma once

#include <QByteArray>
#include <QString>

namespace pistora {

// Every file the program writes goes through here: the bytes are written to a temporary file in
// the target's folder, flushed to disk and renamed over the target, so a crash, a full disk or a
// pulled USB stick never leaves a half-written race, defaults, history or backup file behind.
// Returns false (with a reason in `error`) when the target was not replaced; the old file is then
// untouched.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies a file the same way: the destination appears whole or not at all.
bool CopyFileSafely(const QString &source, const QString &destination, QString *error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const QString &path, QByteArray *bytes, QString *error = nullptr);

} // namespace pistora
