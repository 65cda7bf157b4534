/*
 * Reads and writes XML in a form where one line holds one tag or one complete element. The write
 * functions build a line and hand it to the XmlWriter, which appends it to a single text, indented
 * for a file or joined with "|" for a packet; Bytes turns that text into Windows-1252. The reader
 * goes the other way: it splits a text into lines, and each call of Next parses one line and moves
 * on. Escaping and decoding must stay a matched pair, since a raw line break in a value would cut
 * its element in two.
 */
#include "XmlFormat.h"

#include "Cp1252.h"
#include "ErrorTrace.h"
#include "RaceData.h"
#include "TextUtils.h"

#include <limits>

namespace pistora {

namespace {

const char *const Module = "XMLLib";

// Whitespace as the line parse trims it: blanks and control characters.
inline bool IsTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

// The result is a view and lives only as long as the text behind `line`. A line of nothing but
// trimmed characters gives an empty view.
QStringView TrimLine(QStringView line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && IsTrimmed(line[first]))
        ++first;
    while (last > first && IsTrimmed(line[last - 1]))
        --last;
    return line.mid(first, last - first);
}

QStringView TrimBlanksView(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// CR LF, a lone CR and a lone LF each end a line. Empty lines are kept, but a break at the very
// end adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Writers

XmlWriter::XmlWriter(QChar mode) : mode_(mode) {}

QByteArray XmlWriter::Bytes(bool *lossy) const
{
    return ToCp1252(text_, lossy);
}

// Outside a packet each level indents by two blanks; a packet ignores the level and strips the
// outer blanks instead. The separator goes in before a line, and only when there is text already,
// so "<A>" and "</A>" become "<A>|</A>" with none at the ends.
void XmlWriter::AppendLine(int level, QStringView text)
{
    if (!IsPacket()) {
        for (int i = 0; i < level; ++i)
            text_ += QLatin1String("  ");
        text_ += text;
        text_ += QLatin1String("\r\n");
        return;
    }
    if (!text_.isEmpty())
        text_ += QLatin1Char('|');
    text_ += TrimBlanksView(text);
}

void WriteXmlLine(XmlWriter &out, int level, const QString &text)
{
    GuardedVoid(Module, 101, [&] { out.AppendLine(level, text); });
}

void WriteXmlDeclaration(XmlWriter &out)
{
    WriteXmlLine(out, 0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void WriteXmlOpenTag(XmlWriter &out, int level, const QString &tag)
{
    GuardedVoid(Module, 102, [&] { out.AppendLine(level, QLatin1Char('<') + tag + QLatin1Char('>')); });
}

void WriteXmlCloseTag(XmlWriter &out, int level, const QString &tag)
{
    GuardedVoid(Module, 103, [&] { out.AppendLine(level, QLatin1String("</") + tag + QLatin1Char('>')); });
}

// Only the value is escaped; `tag` is written as given. The "|" step has to follow EscapeXml,
// which would otherwise escape the "&" it brings in: in a packet "a|b" becomes "a&#124;b", not
// "a&amp;#124;b".
void WriteXmlElement(XmlWriter &out, int level, const QString &tag, const QString &value)
{
    GuardedVoid(Module, 104, [&] {
        QString escaped = EscapeXml(value);
        // In a packet "|" separates the lines; one inside a value must not split it.
        if (out.IsPacket() && escaped.contains(QLatin1Char('|')))
            escaped.replace(QLatin1Char('|'), QLatin1String("&#124;"));
        QString line;
        line.reserve(tag.size() * 2 + escaped.size() + 5);
        line += QLatin1Char('<');
        line += tag;
        line += QLatin1Char('>');
        line += escaped;
        line += QLatin1String("</");
        line += tag;
        line += QLatin1Char('>');
        out.AppendLine(level, line);
    });
}

// With both fields empty not even the tags are written; a single empty field is left out.
void WriteOfficialXml(XmlWriter &out, const QString &tag, const OfficialType &official)
{
    GuardedVoid(Module, 105, [&] {
        if (official.Name.isEmpty() && official.USSANum.isEmpty())
            return;
        WriteXmlOpenTag(out, 3, tag);
        if (!official.Name.isEmpty())
            WriteXmlElement(out, 4, QStringLiteral("Name"), official.Name);
        if (!official.USSANum.isEmpty())
            WriteXmlElement(out, 4, QStringLiteral("USSANum"), official.USSANum);
        WriteXmlCloseTag(out, 3, tag);
    });
}

void WriteXmlText(XmlWriter &out, int level, const QString &tag, const QString &value)
{
    if (!value.isEmpty())
        WriteXmlElement(out, level, tag, value);
}

// Zero is left out, so in the output it looks the same as an absent element; WriteXmlNumberAlways
// writes it.
void WriteXmlNumber(XmlWriter &out, int level, const QString &tag, qint64 value)
{
    if (value != 0)
        WriteXmlElement(out, level, tag, QString::number(value));
}

void WriteXmlNumberAlways(XmlWriter &out, int level, const QString &tag, qint64 value)
{
    WriteXmlElement(out, level, tag, QString::number(value));
}

void WriteXmlFlag(XmlWriter &out, int level, const QString &tag, bool value)
{
    if (value)
        WriteXmlElement(out, level, tag, QStringLiteral("Y"));
}

// A text with nothing to escape is returned as it is, without building a new string. Line breaks
// are escaped because the reader takes one element per line. The result is built apart from the
// input, so the "&" of an inserted entity isn't escaped again: "A&B" gives "A&amp;B".
QString EscapeXml(const QString &text)
{
    return Guarded(Module, 106, QString(), [&] {
        bool plain = true;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '&' || u == '<' || u == '>' || u == '"' || u == '\'' || u == '\r' || u == '\n') {
                plain = false;
                break;
            }
        }
        if (plain)
            return text;
        QString result;
        result.reserve(text.size() + 16);
        for (QChar c : text) {
            switch (c.unicode()) {
            case '&': result += QLatin1String("&amp;"); break;
            case '<': result += QLatin1String("&lt;"); break;
            case '>': result += QLatin1String("&gt;"); break;
            case '"': result += QLatin1String("&quot;"); break;
            case '\'': result += QLatin1String("&apos;"); break;
            case '\r': result += QLatin1String("&#13;"); break;
            case '\n': result += QLatin1String("&#10;"); break;
            default: result += c;
            }
        }
        return result;
    });
}

// One mutex for the whole program, built on first use. The function only hands it out; locking and
// unlocking are the caller's part.
QMutex &XmlPacketLock()
{
    static QMutex lock;
    return lock;
}

// ---------------------------------------------------------------------------------------------
// Reader

XmlReader XmlReader::FromBytes(const QByteArray &bytes)
{
    return FromText(FromCp1252(bytes));
}

XmlReader XmlReader::FromText(const QString &text)
{
    XmlReader reader;
    reader.lines_ = SplitLines(text);
    return reader;
}

XmlReader XmlReader::FromLines(const QStringList &lines)
{
    XmlReader reader;
    reader.lines_ = lines;
    return reader;
}

// Undoes EscapeXml and the packet form of "|". An "&" that begins none of the listed entities is
// copied as it is, so "A & B" stays unchanged. A new entity on the writing side needs an entry in
// this table too.
QString DecodeXmlValue(QStringView value)
{
    if (!value.contains(QLatin1Char('&')))
        return value.toString();
    // One pass from left to right decodes each entity once: "&amp;lt;" gives "&lt;", not "<".
    static const struct {
        QLatin1String entity;
        QChar character;
    } entities[] = {
        {QLatin1String("&lt;"), QLatin1Char('<')},     {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&quot;"), QLatin1Char('"')},   {QLatin1String("&apos;"), QLatin1Char('\'')},
        {QLatin1String("&amp;"), QLatin1Char('&')},    {QLatin1String("&#13;"), QLatin1Char('\r')},
        {QLatin1String("&#10;"), QLatin1Char('\n')},   {QLatin1String("&#124;"), QLatin1Char('|')},
    };
    QString result;
    result.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        if (value[i] == QLatin1Char('&')) {
            bool decoded = false;
            for (const auto &e : entities) {
                if (value.mid(i).startsWith(e.entity)) {
                    result += e.character;
                    i += e.entity.size();
                    decoded = true;
                    break;
                }
            }
            if (decoded)
                continue;
        }
        result += value[i];
        ++i;
    }
    return result;
}

// "<STLength2>120</STLength2>" gives Tag "STLength", Index 2 and Value "120". A blank line, a
// declaration or a call past the last line gives an empty Tag. A closing line keeps its slash in
// the Tag, as in "/Name", so that the end of a section can be recognised.
XmlElement XmlReader::Next()
{
    XmlElement element;
    QString raw;
    if (pos_ < lines_.size())
        raw = lines_[pos_];
    // Moved on before the parse, so a line that fails in it is not read a second time.
    ++pos_;
    GuardedVoid(Module, 110, [&] {
        const QStringView line = TrimLine(raw);
        if (line.startsWith(QLatin1String("<?")) || !line.contains(QLatin1Char('<')))
            return;
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        QStringView tag = close < 0 ? line.mid(1) : line.mid(1, close - 1);

        // A trailing run of digits is the tag's index ("STLength2", "/RunData2"); a tag of one
        // character or one that begins with a digit is never split.
        if (tag.size() > 1 && !tag[0].isDigit()) {
            // Scans from the right. The first character is known to be no digit, so at least that
            // one is left for the tag.
            qsizetype digits = tag.size();
            while (digits > 0 && tag[digits - 1].unicode() >= '0' && tag[digits - 1].unicode() <= '9')
                --digits;
            if (digits < tag.size()) {
                qint64 index = 0;
                bool fits = true;
                for (qsizetype k = digits; k < tag.size(); ++k) {
                    index = index * 10 + (tag[k].unicode() - '0');
                    // Checked after every digit, so the 64-bit `index` can't overflow however long
                    // the run is. 2147483647 passes, 2147483648 doesn't.
                    if (index > std::numeric_limits<qint32>::max()) {
                        fits = false;
                        break;
                    }
                }
                if (!fits) {
                    // Returned whole with no value, so the section reader skips it.
                    element.Tag = tag.toString();
                    ++failures_;
                    LogErrorTrace(QString::fromLatin1(Module), 111, QStringLiteral("ERangeError"));
                    return;
                }
                element.Index = qint32(index);
                tag = tag.first(digits);
            }
        }
        element.Tag = tag.toString();
        if (close < 0)
            return;
        // The value runs up to the last "<" of the line; the name in the closing tag isn't
        // compared. An opening tag alone on its line has no further "<" and returns without a
        // value.
        const QStringView rest = line.mid(close + 1);
        const qsizetype lastOpen = rest.lastIndexOf(QLatin1Char('<'));
        if (lastOpen < 0)
            return;
        element.Value = DecodeXmlValue(rest.first(lastOpen));
        element.Number = StrToInt64Safe(element.Value);
    });
    return element;
}

// False means an empty tag, which a blank line or a declaration gives too, so on its own it is no
// sign of the end. The outputs are overwritten either way.
bool ReadXmlElement(XmlReader &in, QString &tag, qint32 &index, QString &value, qint64 &number)
{
    XmlElement element = in.Next();
    tag = std::move(element.Tag);
    index = element.Index;
    value = std::move(element.Value);
    number = element.Number;
    return !tag.isEmpty();
}

bool XmlInputAtEnd(const XmlReader &in)
{
    return in.AtEnd();
}

// The closing tag is given with its slash, as Next returns it. A field that doesn't occur in the
// section keeps what `official` held before.
void ReadOfficialXml(XmlReader &in, const QString &tag, OfficialType &official)
{
    GuardedVoid(Module, 112, [&] {
        const QString closing = QLatin1Char('/') + tag;
        ReadXmlSection(in, closing, Module, 113, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Name")) {
                official.Name = e.Value;
                // A name of exactly 23 characters gets three blanks after its 18th and grows to
                // 26. As 18 + 5 is the whole name, no character is lost or doubled.
                if (official.Name.size() == 23)
                    official.Name = official.Name.left(18) + QLatin1String("   ") + official.Name.right(5);
            } else if (e.Tag == QLatin1String("USSANum")) {
                official.USSANum = e.Value;
            }
        });
    });
}

void NoteXmlElementFailure(XmlReader &in, const char *moduleName, int lineNumber, const QString &exceptionClass)
{
    in.NoteFailure();
    LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, exceptionClass);
}

// ---------------------------------------------------------------------------------------------
// Width checks

namespace {

// Compares in 64 bits before the cast, so a number out of range throws instead of losing its high
// bits. 40000 throws for int16, whose largest value is 32767, and -1 throws for the unsigned
// types. The limits of T must themselves fit in qint64.
template <typename T>
T Narrow(qint64 number, const char *what)
{
    if (number < qint64(std::numeric_limits<T>::min()) || number > qint64(std::numeric_limits<T>::max()))
        throw ERangeError(std::to_string(number) + " does not fit " + what);
    return T(number);
}

} // namespace

qint32 XmlInt32(qint64 number)
{
    return Narrow<qint32>(number, "int32");
}

qint16 XmlInt16(qint64 number)
{
    return Narrow<qint16>(number, "int16");
}

qint8 XmlInt8(qint64 number)
{
    return Narrow<qint8>(number, "int8");
}

quint16 XmlUInt16(qint64 number)
{
    return Narrow<quint16>(number, "uint16");
}

quint8 XmlUInt8(qint64 number)
{
    return Narrow<quint8>(number, "uint8");
}

} // namespace pistora
