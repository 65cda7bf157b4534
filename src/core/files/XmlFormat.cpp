#include "core/files/XmlFormat.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <limits>

namespace pistora {

namespace {

const char *const Module = "XMLLib";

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

} // namespace

// ---------------------------------------------------------------------------------------------
// Writers

XmlWriter::XmlWriter(QChar mode) : mode_(mode) {}

QString XmlWriter::Text() const
{
    return IsPacket() ? packet_ : FromCp1252(QByteArray::fromRawData(bytes_.data(), qsizetype(bytes_.size())));
}

QByteArray XmlWriter::Bytes(bool *lossy) const
{
    if (IsPacket())
        return ToCp1252(packet_, lossy);
    if (lossy)
        *lossy = lossy_;
    return QByteArray(bytes_.data(), qsizetype(bytes_.size()));
}

QByteArray XmlWriter::BytesView() const
{
    return QByteArray::fromRawData(bytes_.data(), qsizetype(bytes_.size()));
}

void XmlWriter::ReserveBytes(qsizetype total)
{
    if (!IsPacket() && total > 0)
        bytes_.reserve(size_t(total));
}

void XmlWriter::Clear()
{
    bytes_.clear();
    packet_.clear();
    lossy_ = false;
}

void XmlWriter::Reserve(qsizetype more)
{
    const size_t needed = bytes_.size() + size_t(more);
    if (needed > bytes_.capacity())
        bytes_.reserve(std::max(needed, bytes_.capacity() * 2 + 4096));
}

void XmlWriter::Put(QLatin1String text)
{
    if (IsPacket()) {
        packet_ += text;
        return;
    }
    bytes_.append(text.data(), size_t(text.size()));
}

void XmlWriter::Put(QStringView text)
{
    if (IsPacket()) {
        packet_ += text;
        return;
    }
    // One byte per character (a surrogate pair gives one "?"), written straight into the buffer.
    Reserve(text.size());
    const size_t start = bytes_.size();
    bytes_.resize(start + size_t(text.size()));
    char *out = bytes_.data() + start;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out[n++] = char(u);
            continue;
        }
        const int b = Cp1252ByteOf(text[i]);
        if (b >= 0) {
            out[n++] = char(b);
            continue;
        }
        lossy_ = true;
        out[n++] = '?';
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    bytes_.resize(start + size_t(n));
}

void XmlWriter::BeginLine(int level)
{
    if (IsPacket()) {
        if (!packet_.isEmpty())
            packet_ += QLatin1Char('|');
        return;
    }
    Reserve(2 * qsizetype(std::max(level, 0)) + 2);
    for (int i = 0; i < level; ++i)
        bytes_.append("  ", 2);
}

void XmlWriter::EndLine()
{
    if (!IsPacket())
        bytes_.append("\r\n", 2);
}

void XmlWriter::AppendLine(int level, QStringView text)
{
    BeginLine(level);
    Put(IsPacket() ? TrimBlanksView(text) : text);
    EndLine();
}

void XmlWriter::PutTag(QLatin1String tag, int index)
{
    Put(tag);
    if (index > 0) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        Put(QLatin1String(digits, end - digits));
    }
}

void XmlWriter::PutEscaped(QStringView value)
{
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        const char *entity = nullptr;
        switch (u) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&apos;"; break;
        case '\r': entity = "&#13;"; break;
        case '\n': entity = "&#10;"; break;
        // In a packet "|" separates the lines; one inside a value must not split it.
        case '|': entity = IsPacket() ? "&#124;" : nullptr; break;
        default: break;
        }
        if (!entity)
            continue;
        Put(value.mid(plainFrom, i - plainFrom));
        Put(QLatin1String(entity));
        plainFrom = i + 1;
    }
    Put(value.mid(plainFrom));
}

void XmlWriter::Element(int level, QLatin1String tag, int index, QStringView value)
{
    BeginLine(level);
    Put(QLatin1String("<"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    PutEscaped(value);
    Put(QLatin1String("</"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    EndLine();
}

void XmlWriter::NumberElement(int level, QLatin1String tag, int index, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    BeginLine(level);
    Put(QLatin1String("<"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    Put(QLatin1String(digits, end - digits));
    Put(QLatin1String("</"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    EndLine();
}

void XmlWriter::OpenTag(int level, QLatin1String tag, int index)
{
    BeginLine(level);
    Put(QLatin1String("<"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    EndLine();
}

void XmlWriter::CloseTag(int level, QLatin1String tag, int index)
{
    BeginLine(level);
    Put(QLatin1String("</"));
    PutTag(tag, index);
    Put(QLatin1String(">"));
    EndLine();
}

void WriteXmlLine(XmlWriter &out, int level, const QString &text)
{
    GuardedVoid(Module, 301, [&] { out.AppendLine(level, text); });
}

void WriteXmlDeclaration(XmlWriter &out)
{
    WriteXmlLine(out, 0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void WriteXmlOpenTag(XmlWriter &out, int level, const QString &tag)
{
    GuardedVoid(Module, 302, [&] { out.AppendLine(level, QLatin1Char('<') + tag + QLatin1Char('>')); });
}

void WriteXmlCloseTag(XmlWriter &out, int level, const QString &tag)
{
    GuardedVoid(Module, 303, [&] { out.AppendLine(level, QLatin1String("</") + tag + QLatin1Char('>')); });
}

void WriteXmlElement(XmlWriter &out, int level, const QString &tag, const QString &value)
{
    GuardedVoid(Module, 304, [&] {
        const QByteArray latin = tag.toLatin1();
        out.Element(level, QLatin1String(latin.constData(), latin.size()), 0, value);
    });
}

void WriteOfficialXml(XmlWriter &out, const QString &tag, const OfficialType &official)
{
    const QByteArray latin = tag.toLatin1();
    WriteOfficialXml(out, 3, QLatin1String(latin.constData(), latin.size()), 0, official);
}

void WriteOfficialXml(XmlWriter &out, int level, QLatin1String tag, int index, const OfficialType &official)
{
    GuardedVoid(Module, 305, [&] {
        if (official.Name.isEmpty() && official.USSANum.isEmpty())
            return;
        out.OpenTag(level, tag, index);
        if (!official.Name.isEmpty())
            out.Element(level + 1, QLatin1String("Name"), 0, official.Name);
        if (!official.USSANum.isEmpty())
            out.Element(level + 1, QLatin1String("USSANum"), 0, official.USSANum);
        out.CloseTag(level, tag, index);
    });
}

void WriteXmlText(XmlWriter &out, int level, const QString &tag, const QString &value)
{
    if (!value.isEmpty())
        WriteXmlElement(out, level, tag, value);
}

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

QString EscapeXml(const QString &text)
{
    return Guarded(Module, 306, QString(), [&] {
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

// ---------------------------------------------------------------------------------------------
// Reader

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
        {QLatin1String("&#10;"), QLatin1Char('\n')},  {QLatin1String("&#124;"), QLatin1Char('|')},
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

XmlReader XmlReader::FromBytes(const QByteArray &bytes)
{
    XmlReader reader;
    reader.bytes_ = bytes;
    return reader;
}

XmlReader XmlReader::FromText(const QString &text)
{
    return FromBytes(ToCp1252(text));
}

XmlReader XmlReader::FromLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += ToCp1252(line);
        bytes += "\r\n";
    }
    return FromBytes(bytes);
}

int XmlReader::LineCount() const
{
    int count = 0;
    const char *data = bytes_.constData();
    const qsizetype n = bytes_.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            ++count;
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
        } else if (i + 1 == n) {
            ++count;
        }
    }
    return count;
}

namespace {

// Sets `target` to code-page text, keeping the target's room when it is its own.
void AssignCp1252(QString &target, const char *bytes, qsizetype length)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    unsigned char high = 0;
    for (qsizetype i = 0; i < length; ++i)
        high |= b[i];
    if (high >= 0x80) {
        target = FromCp1252(QByteArray::fromRawData(bytes, length));
        return;
    }
    target.resize(length);
    char16_t *out = reinterpret_cast<char16_t *>(target.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = b[i];
}

} // namespace

void XmlReader::NextLine(const char *&line, qsizetype &length)
{
    ++pos_;
    const char *data = bytes_.constData();
    const qsizetype n = bytes_.size();
    line = data + std::min(offset_, n);
    length = 0;
    if (offset_ >= n)
        return;
    const qsizetype start = offset_;
    // The next CR and the next LF are looked up once each and kept until the reader passes them,
    // so each byte is searched once whatever the line ends are.
    if (nextCR_ < start) {
        const void *cr = std::memchr(data + start, '\r', size_t(n - start));
        nextCR_ = cr ? static_cast<const char *>(cr) - data : n;
    }
    if (nextLF_ < start) {
        const void *lf = std::memchr(data + start, '\n', size_t(n - start));
        nextLF_ = lf ? static_cast<const char *>(lf) - data : n;
    }
    const qsizetype end = std::min(nextCR_, nextLF_);
    offset_ = end;
    if (offset_ < n) {
        // CR LF, LF or a lone CR.
        const bool cr = data[offset_] == '\r';
        ++offset_;
        if (cr && offset_ < n && data[offset_] == '\n')
            ++offset_;
    }
    length = end - start;
}

XmlElement XmlReader::Next()
{
    XmlElement element;
    Next(element);
    return element;
}

void XmlReader::Next(XmlElement &element)
{
    element.Tag.resize(0);
    element.Index = 0;
    element.Value.resize(0);
    element.Number = 0;
    const char *line = nullptr;
    qsizetype length = 0;
    NextLine(line, length);
    GuardedVoid(Module, 307, [&] { Parse(line, length, element); });
}

// The line is parsed as bytes: tags and entities are plain ASCII, so only the tag and the value
// are turned into text.
void XmlReader::Parse(const char *line, qsizetype length, XmlElement &element)
{
    const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (length > 0 && blankOrControl(line[0])) {
        ++line;
        --length;
    }
    while (length > 0 && blankOrControl(line[length - 1]))
        --length;
    if (length >= 2 && line[0] == '<' && line[1] == '?')
        return;
    if (!std::memchr(line, '<', size_t(length)))
        return;
    const char *closeAt = static_cast<const char *>(std::memchr(line, '>', size_t(length)));
    const qsizetype close = closeAt ? closeAt - line : -1;
    const char *tag = line + 1;
    qsizetype tagLength = close < 0 ? length - 1 : close - 1;

    // A trailing run of digits is the tag's index ("STLength2", "/RunData2"); a tag of one
    // character or one that begins with a digit is never split.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (tagLength > 1 && !isDigit(tag[0])) {
        qsizetype digits = tagLength;
        while (digits > 0 && isDigit(tag[digits - 1]))
            --digits;
        if (digits < tagLength) {
            qint64 index = 0;
            bool fits = true;
            for (qsizetype k = digits; k < tagLength; ++k) {
                index = index * 10 + (tag[k] - '0');
                if (index > std::numeric_limits<qint32>::max()) {
                    fits = false;
                    break;
                }
            }
            if (!fits) {
                // Returned whole with no value, so the section reader skips it.
                AssignCp1252(element.Tag, tag, tagLength);
                ++failures_;
                LogErrorTrace(QString::fromLatin1(Module), 308, QStringLiteral("ERangeError"));
                return;
            }
            element.Index = qint32(index);
            tagLength = digits;
        }
    }
    AssignCp1252(element.Tag, tag, tagLength);
    if (close < 0)
        return;
    const char *rest = line + close + 1;
    qsizetype lastOpen = length - close - 1;
    while (lastOpen > 0 && rest[lastOpen - 1] != '<')
        --lastOpen;
    if (lastOpen == 0)
        return;
    const qsizetype valueLength = lastOpen - 1;
    if (std::memchr(rest, '&', size_t(valueLength)))
        element.Value = DecodeXmlValue(FromCp1252(QByteArray::fromRawData(rest, valueLength)));
    else
        AssignCp1252(element.Value, rest, valueLength);
    // Only a value that starts like a number and is short enough can be one (at most 18 digits
    // and a sign, blanks around it).
    qsizetype first = 0;
    while (first < valueLength && blankOrControl(rest[first]))
        ++first;
    if (first < valueLength && valueLength - first <= 40 && (isDigit(rest[first]) || rest[first] == '-'))
        element.Number = StrToInt64Safe(element.Value);
}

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

void ReadOfficialXml(XmlReader &in, const QString &tag, OfficialType &official)
{
    GuardedVoid(Module, 309, [&] {
        const QString closing = QLatin1Char('/') + tag;
        ReadXmlSection(in, closing, Module, 310, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Name")) {
                official.Name = e.Value;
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
