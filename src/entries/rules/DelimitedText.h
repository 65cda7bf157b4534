#pragma once

// Delimited competitor files: reading their lines in either encoding and splitting a line into its
// fields. The import's column count, its preview and the import itself all split with the same
// routine, so what the preview shows is what the import reads.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

// A line gives at most this many fields; the columns that can be defined and imported are the
// first MaxImportColumns.
inline constexpr int MaxImportFields = 500;
inline constexpr int MaxImportColumns = 50;

// The separator of a delimiter choice: 1 the tab, anything else the comma.
QChar ImportSeparator(int delimiter);

// The fields of one line, at most `maxFields`. A field that begins with a double quote (blanks
// before it allowed) runs to the matching closing quote, so a separator inside it is part of the
// text and a doubled quote stands for one quote; an opening quote that is never closed is read as
// if unquoted. In an unquoted field every double quote is dropped. Fields are not trimmed. The
// split stops when the rest of the line holds nothing but blanks and control characters, so
// tabs at the end of a line add no fields and of commas only the last is dropped ("a,b,," gives
// a, b and an empty field).
QStringList SplitImportLine(const QString &line, QChar separator, int maxFields = MaxImportFields);

// The text lines of a file's bytes: UTF-8 (a byte-order mark at the front skipped) or the
// Windows-1252 code page. Lines end at CR LF, LF or a lone CR; a last line without an end counts.
QStringList DecodeTextLines(const QByteArray &bytes, bool utf8);
// The same from a file; false when it cannot be read.
bool ReadTextFileLines(const QString &path, bool utf8, QStringList &lines);

// Whether a file's bytes are text in the encoding: UTF-8 without a malformed sequence; the code
// page without the bytes it leaves undefined (81, 8D, 8F, 90 and 9D hex) and not starting with
// UTF-8's byte-order mark. Read in the wrong one, the names would take replacement or stray
// characters without a word.
bool IsTextInEncoding(const QByteArray &bytes, bool utf8);
// What the user is told of a file that is not text in the chosen encoding; `offerOther` when it is
// text in the other one, which the question then offers (Yes reads it so).
QString WrongEncodingText(const QString &path, bool utf8, bool offerOther);

// The lines after the first `count` (all of them for count <= 0; none when the file is shorter).
QStringList LinesAfter(const QStringList &lines, qint64 count);

// Whether a split line holds any text: a line of blanks or of separators only is no entry.
bool HoldsAnyText(const QStringList &fields);

// The column count of a file: the largest field count among its lines (each split to at most
// MaxImportColumns fields).
int CountImportColumns(const QStringList &lines, QChar separator);

// The preview of the import: the first `rows` lines, each split and cut or padded to `columns`
// fields.
QList<QStringList> ImportPreviewRows(const QStringList &lines, QChar separator, int columns, int rows = 5);

} // namespace pistora
