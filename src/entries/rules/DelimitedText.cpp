/*
 * Turns the bytes of a delimited text file into lines and the lines into fields, and can tell
 * whether the bytes fit the chosen encoding. ReadTextFileLines hands the bytes to DecodeTextLines,
 * and the resulting lines can go to CountImportColumns and ImportPreviewRows, which both cut them
 * with SplitImportLine. LinesAfter drops leading lines, and HoldsAnyText judges fields after the
 * split. The routines keep no state between calls, so the same lines and separator give the same
 * fields.
 */
#include "entries/rules/DelimitedText.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

const char *const Module = "Import";

constexpr QChar Quote = u'"';

// Whether the line holds nothing but blanks and control characters from `from` on.
bool RestIsBlank(const QString &line, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i)
        if (line[i].unicode() > 0x20)
            return false;
    return true;
}

} // namespace

QChar ImportSeparator(int delimiter)
{
    return delimiter == 1 ? QChar(u'\t') : QChar(u',');
}

QStringList SplitImportLine(const QString &line, QChar separator, int maxFields)
{
    return Guarded(Module, 101, QStringList(), [&] {
        QStringList fields;
        const qsizetype size = line.size();
        qsizetype pos = 0;
        // Each pass moves `pos` past a separator or to the end of the line, so the loop ends. For
        // "a,b,," the fields start at 0, 2 and 4; the third is empty and sets `pos` to 5, the
        // line's size.
        while (fields.size() < maxFields && !RestIsBlank(line, pos)) {
            // Only spaces are skipped, since a tab may be the separator, and `pos` stays put so
            // that an unquoted field keeps its leading blanks.
            qsizetype first = pos;
            while (first < size && line[first] == u' ')
                ++first;
            if (first < size && line[first] == Quote) {
                QString text;
                qsizetype i = first + 1;
                bool closed = false;
                while (i < size) {
                    if (line[i] == Quote) {
                        // The doubled quote must be tested before the closing one, or "a""b" would
                        // end after the a.
                        if (i + 1 < size && line[i + 1] == Quote) {
                            text += Quote;
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    text += line[i++];
                }
                if (closed) {
                    // Searching from `i`, behind the closing quote, passes over separators inside
                    // the quotes. Text left before the next separator is kept: "Smith" Jr gives
                    // Smith Jr, but blanks alone are dropped.
                    const qsizetype end = line.indexOf(separator, i);
                    QString tail = line.mid(i, end < 0 ? -1 : end - i);
                    tail.remove(Quote);
                    if (!TrimWhiteSpace(tail).isEmpty())
                        text += tail;
                    fields << text;
                    pos = end < 0 ? size : end + 1;
                    continue;
                }
                // An opening quote that is never closed would swallow the rest of the line: read
                // the field as an unquoted one instead.
            }
            // An unclosed "ab,c is cut here at its comma and gives ab and c.
            const qsizetype end = line.indexOf(separator, pos);
            QString field = line.mid(pos, end < 0 ? -1 : end - pos);
            field.remove(Quote);
            fields << field;
            pos = end < 0 ? size : end + 1;
        }
        return fields;
    });
}

QStringList DecodeTextLines(const QByteArray &bytes, bool utf8)
{
    return Guarded(Module, 102, QStringList(), [&] {
        QString text;
        if (utf8) {
            const bool bom = bytes.startsWith("\xEF\xBB\xBF");
            text = QString::fromUtf8(bom ? bytes.mid(3) : bytes);
        } else {
            text = FromCp1252(bytes);
        }
        QStringList lines;
        qsizetype start = 0;
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = text[i];
            if (c != u'\r' && c != u'\n')
                continue;
            lines << text.mid(start, i - start);
            // Taking the LF along with its CR keeps the pair from adding an empty line.
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        // Text that ends with a line end has `start` equal to `size` here, so no empty last line
        // is added.
        if (start < size)
            lines << text.mid(start);
        return lines;
    });
}

bool ReadTextFileLines(const QString &path, bool utf8, QStringList &lines)
{
    return Guarded(Module, 103, false, [&] {
        // Cleared first, so a failed read leaves no lines from an earlier file.
        lines.clear();
        QByteArray bytes;
        if (!ReadWholeFile(path, &bytes))
            return false;
        lines = DecodeTextLines(bytes, utf8);
        return true;
    });
}

bool IsTextInEncoding(const QByteArray &bytes, bool utf8)
{
    return Guarded(Module, 106, true, [&] {
        if (utf8) {
            // A malformed sequence decodes to U+FFFD, which no longer encodes to the same bytes.
            const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
            return QString::fromUtf8(text).toUtf8() == text;
        }
        // The three mark bytes are all defined in the code page, so the loop below would let them
        // pass.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            return false;
        for (const char byte : bytes) {
            // Where char is signed, 0x81 would compare as a negative number without this cast.
            const uchar b = uchar(byte);
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                return false;
        }
        return true;
    });
}

QString WrongEncodingText(const QString &path, bool utf8, bool offerOther)
{
    const QString chosen = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252 (ANSI)");
    const QString other = utf8 ? QStringLiteral("Windows-1252 (ANSI)") : QStringLiteral("UTF-8");
    QString text = QStringLiteral("The file\r\r") + path + QStringLiteral("\r\ris not valid ") + chosen +
                   QStringLiteral(" text: read so, some of its characters would be wrong.");
    if (offerOther)
        text += QStringLiteral("\r\rIt reads as ") + other + QStringLiteral(" text. Read it as ") + other +
                QStringLiteral(" ?");
    return text;
}

QStringList LinesAfter(const QStringList &lines, qint64 count)
{
    if (count <= 0)
        return lines;
    if (count >= lines.size())
        return {};
    return lines.mid(qsizetype(count));
}

bool HoldsAnyText(const QStringList &fields)
{
    for (const QString &field : fields)
        if (!TrimWhiteSpace(field).isEmpty())
            return true;
    return false;
}

int CountImportColumns(const QStringList &lines, QChar separator)
{
    return Guarded(Module, 104, 0, [&] {
        qsizetype columns = 0;
        for (const QString &line : lines)
            columns = qMax(columns, SplitImportLine(line, separator, MaxImportColumns).size());
        return int(columns);
    });
}

QList<QStringList> ImportPreviewRows(const QStringList &lines, QChar separator, int columns, int rows)
{
    return Guarded(Module, 105, QList<QStringList>(), [&] {
        QList<QStringList> preview;
        for (qsizetype i = 0; i < lines.size() && preview.size() < rows; ++i) {
            QStringList fields = SplitImportLine(lines[i], separator);
            // With three columns, "a,b" becomes a, b and an empty field, and "a,b,c,d" loses d. A
            // blank line still takes up a preview row.
            while (fields.size() < columns)
                fields << QString();
            preview << fields.mid(0, columns);
        }
        return preview;
    });
}

} // namespace pistora
