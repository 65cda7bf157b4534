#pragma once

#include <QByteArray>
#include <QString>

namespace pistora {

// The race file, the defaults file, the history lists and the other text files of the program are
// kept in the Windows-1252 code page, which stored files and the companion program rely on.
// Qt 6 ships no such codec, so this is ours.

// Bytes to text. The five bytes that Windows-1252 leaves undefined map to the C1 controls of the
// same value, so that no byte is ever lost when a file is read and written back.
QString FromCp1252(const QByteArray &bytes);

// Text to bytes. A character the code page cannot hold becomes "?"; `lossy`, when given, is set
// to whether that happened, so a caller can tell the user.
QByteArray ToCp1252(const QString &text, bool *lossy = nullptr);

// Whether the text can be written in the code page without loss.
bool FitsCp1252(const QString &text);

// The code-page byte of one character, or -1 when it has none.
int Cp1252ByteOf(QChar c);

} // namespace pistora
