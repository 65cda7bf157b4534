#pragma once

// The reversible scrambling that keeps the audit lines of a run (and the proxy password of older
// defaults files) out of plain sight in stored files. Each character is combined by exclusive or
// with a fixed key of 20 characters, starting at a given key position (the audit line's number,
// 1..20), and stored as two upper-case hexadecimal digits.

#include <QString>

namespace pistora {

// Drops every character of code 256 or more, then combines each remaining one with the key
// character at position start, start + 1, ... (wrapping after 20). Its own inverse.
QString ScrambleAuditText(int start, const QString &text);

// The text in the code page of the stored files (a character it cannot hold becomes "?", and
// `lossy` says whether that happened), scrambled from `start`, as two hexadecimal digits per
// character.
QString EncodeAuditLine(int start, const QString &text, bool *lossy = nullptr);

// The same written straight into `out`, which has room for two bytes per character of `text`;
// returns the bytes written. `start` must be 1 or more.
qsizetype EncodeAuditLineTo(int start, QStringView text, char *out);

// The reverse of EncodeAuditLine with the same start position. A last single digit forms a pair of
// its own. A pair that is not hexadecimal gives the empty text and an error-trace entry.
QString DecodeAuditLine(int start, const QString &hexText);

} // namespace pistora
