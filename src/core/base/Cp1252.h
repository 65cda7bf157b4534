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

// The character of one code-page byte (as FromCp1252 reads it).
extern const char16_t Cp1252HighChars[32]; // the bytes 0x80..0x9F
inline char16_t Cp1252CharOf(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? Cp1252HighChars[b - 0x80] : char16_t(b);
}

// The same conversions straight between buffers, for the file reader and writer. `out` has room
// for `length` characters (bytes); ToCp1252Bytes returns the bytes written (a surrogate pair gives
// one "?") and sets `lossy` when a character had no byte, leaving it alone otherwise.
void FromCp1252Bytes(const char *bytes, qsizetype length, char16_t *out);
qsizetype ToCp1252Bytes(const char16_t *text, qsizetype length, char *out, bool &lossy);

} // namespace pistora
