#include "core/files/XmlFormat.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    return IsPacket() ? packet_ : FromCp1252(BytesView());
}

QByteArray XmlWriter::Bytes(bool *lossy) const
{
    if (IsPacket())
        return ToCp1252(packet_, lossy);
    if (lossy)
        *lossy = lossy_;
    return QByteArray(data_.get(), size_);
}

QByteArray XmlWriter::BytesView() const
{
    return QByteArray::fromRawData(data_ ? data_.get() : "", size_);
}

void XmlWriter::ReserveBytes(qsizetype total)
{
    if (!IsPacket() && total > capacity_)
        Grow(total - size_);
}

void XmlWriter::Clear()
{
    size_ = 0;
    packet_.clear();
    lossy_ = false;
}

void XmlWriter::SetSink(Sink sink, qsizetype chunk)
{
    sink_ = std::move(sink);
    sinkFailed_ = false;
    if (!IsPacket() && chunk > capacity_)
        Grow(chunk - size_);
}

void XmlWriter::Drain()
{
    if (size_ > 0 && !sinkFailed_ && !sink_(data_.get(), size_))
        sinkFailed_ = true;
    size_ = 0;
}

bool XmlWriter::Flush()
{
    if (sink_)
        Drain();
    return !sinkFailed_;
}

void XmlWriter::MakeRoom(qsizetype more)
{
    if (sink_)
        Drain();
    if (capacity_ - size_ < more)
        Grow(more);
}

void XmlWriter::Grow(qsizetype more)
{
    const qsizetype needed = size_ + more;
    const qsizetype capacity = std::max(needed, capacity_ * 2 + 4096);
    std::unique_ptr<char[]> grown(new char[size_t(capacity)]);
    if (size_ > 0)
        std::memcpy(grown.get(), data_.get(), size_t(size_));
    data_ = std::move(grown);
    capacity_ = capacity;
}

namespace {

// Blanks for the indentation of the deepest levels the files have; deeper ones are written in
// several pieces.
constexpr char Indent[] = "                                ";
constexpr qsizetype IndentLength = sizeof Indent - 1;

// Copies a few bytes (a tag, an index, an indentation) without a call: two moves of a fixed
// width that may overlap. `p` must have room for the bytes.
inline char *PutBytes(char *p, const char *bytes, qsizetype length)
{
    if (length >= 8 && length <= 16) {
        quint64 a = 0;
        quint64 b = 0;
        std::memcpy(&a, bytes, 8);
        std::memcpy(&b, bytes + length - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + length - 8, &b, 8);
    } else if (length >= 4 && length < 8) {
        quint32 a = 0;
        quint32 b = 0;
        std::memcpy(&a, bytes, 4);
        std::memcpy(&b, bytes + length - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + length - 4, &b, 4);
    } else if (length < 4) {
        for (qsizetype i = 0; i < length; ++i)
            p[i] = bytes[i];
    } else {
        std::memcpy(p, bytes, size_t(length));
    }
    return p + length;
}

char *PutIndent(char *p, int level)
{
    qsizetype blanks = 2 * qsizetype(std::max(level, 0));
    while (blanks > 0) {
        const qsizetype n = std::min(blanks, IndentLength);
        p = PutBytes(p, Indent, n);
        blanks -= n;
    }
    return p;
}

// The entity of each ASCII character that an element's value must not hold as it is (the
// packet's "|" aside, which only a packet escapes).
struct EntityTable {
    const char *Text[128] = {};
    quint8 Length[128] = {};
    constexpr EntityTable()
    {
        const auto set = [this](char c, const char *text) {
            Text[int(c)] = text;
            Length[int(c)] = quint8(std::char_traits<char>::length(text));
        };
        set('&', "&amp;");
        set('<', "&lt;");
        set('>', "&gt;");
        set('"', "&quot;");
        set('\'', "&apos;");
        set('\r', "&#13;");
        set('\n', "&#10;");
    }
};
constexpr EntityTable Entities;
// The longest entity: room for a value of n characters is 6 * n bytes.
constexpr qsizetype MaxEntityLength = 6;

// One character of a value in the code page, or its entity.
inline void PutEscapedChar(char *&p, const char16_t *in, qsizetype &i, qsizetype size, bool &lossy)
{
    const char16_t u = in[i];
    if (u < 0x80) {
        if (Entities.Length[u] == 0)
            *p++ = char(u);
        else
            p = PutBytes(p, Entities.Text[u], Entities.Length[u]);
        return;
    }
    if (u >= 0xA0 && u <= 0xFF) {
        *p++ = char(u);
        return;
    }
    const int b = Cp1252ByteOf(QChar(u));
    if (b >= 0) {
        *p++ = char(b);
        return;
    }
    lossy = true;
    *p++ = '?';
    if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
        ++i;
}

// A value in the code page with its entities; `p` has room for MaxEntityLength bytes per
// character.
char *PutEscapedValue(char *p, QStringView value, bool &lossy)
{
    const auto *in = reinterpret_cast<const char16_t *>(value.data());
    const qsizetype size = value.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
#endif
    while (i < size) {
        qsizetype blockEnd = size;
#if defined(__SSE2__)
        // Eight characters at a time while they are plain ASCII with nothing to escape.
        if (i + 8 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) == 0xFFFF) {
                const __m128i b = _mm_packus_epi16(v, v);
                __m128i special = _mm_cmpeq_epi8(b, _mm_set1_epi8('&'));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('<')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('>')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('"')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('\'')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('\r')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(b, _mm_set1_epi8('\n')));
                if ((_mm_movemask_epi8(special) & 0xFF) == 0) {
                    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), b);
                    p += 8;
                    i += 8;
                    continue;
                }
            }
            blockEnd = i + 8;
        }
#endif
        for (; i < blockEnd; ++i)
            PutEscapedChar(p, in, i, size, lossy);
    }
    return p;
}

} // namespace

int XmlIndexDigits(int index, char (&digits)[12])
{
    if (index <= 0)
        return 0;
    return int(std::to_chars(digits, digits + sizeof digits, index).ptr - digits);
}

char *XmlWriter::OpenElement(char *p, int level, QLatin1String tag, const char *index, int indexLength) const
{
    p = PutIndent(p, level);
    *p++ = '<';
    p = PutBytes(p, tag.data(), tag.size());
    p = PutBytes(p, index, indexLength);
    *p++ = '>';
    return p;
}

char *XmlWriter::CloseElement(char *p, QLatin1String tag, const char *index, int indexLength)
{
    *p++ = '<';
    *p++ = '/';
    p = PutBytes(p, tag.data(), tag.size());
    p = PutBytes(p, index, indexLength);
    *p++ = '>';
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

void XmlWriter::BeginPacketLine()
{
    if (!packet_.isEmpty())
        packet_ += QLatin1Char('|');
}

void XmlWriter::PutPacketTag(QLatin1String tag, int index)
{
    packet_ += tag;
    if (index > 0)
        packet_ += QString::number(index);
}

void XmlWriter::PutPacketEscaped(QStringView value)
{
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        const char *entity = u < 0x80 ? Entities.Text[u] : nullptr;
        // In a packet "|" separates the lines; one inside a value must not split it.
        if (u == '|')
            entity = "&#124;";
        if (!entity)
            continue;
        packet_ += value.mid(plainFrom, i - plainFrom);
        packet_ += QLatin1String(entity);
        plainFrom = i + 1;
    }
    packet_ += value.mid(plainFrom);
}

void XmlWriter::AppendLine(int level, QStringView text)
{
    if (IsPacket()) {
        BeginPacketLine();
        packet_ += TrimBlanksView(text);
        return;
    }
    char *p = Room(2 * qsizetype(std::max(level, 0)) + text.size() + 2);
    p = PutIndent(p, level);
    p += ToCp1252Bytes(reinterpret_cast<const char16_t *>(text.data()), text.size(), p, lossy_);
    *p++ = '\r';
    *p++ = '\n';
    Commit(p);
}

void XmlWriter::Element(int level, QLatin1String tag, int index, QStringView value)
{
    if (IsPacket()) {
        BeginPacketLine();
        packet_ += QLatin1Char('<');
        PutPacketTag(tag, index);
        packet_ += QLatin1Char('>');
        PutPacketEscaped(value);
        packet_ += QLatin1String("</");
        PutPacketTag(tag, index);
        packet_ += QLatin1Char('>');
        return;
    }
    char digits[12];
    const int indexLength = XmlIndexDigits(index, digits);
    char *p = Room(2 * qsizetype(std::max(level, 0)) + 2 * (tag.size() + indexLength) + 7 +
                   MaxEntityLength * value.size());
    p = OpenElement(p, level, tag, digits, indexLength);
    p = PutEscapedValue(p, value, lossy_);
    Commit(CloseElement(p, tag, digits, indexLength));
}

void XmlWriter::NumberElement(int level, QLatin1String tag, int index, qint64 value)
{
    char number[24];
    const int numberLength = int(std::to_chars(number, number + sizeof number, value).ptr - number);
    RawElement(level, tag, index, numberLength, [&](char *room) {
        std::memcpy(room, number, size_t(numberLength));
        return numberLength;
    });
}

void XmlWriter::OpenTag(int level, QLatin1String tag, int index)
{
    char digits[12];
    const int indexLength = XmlIndexDigits(index, digits);
    if (IsPacket()) {
        BeginPacketLine();
        packet_ += QLatin1Char('<');
        PutPacketTag(tag, index);
        packet_ += QLatin1Char('>');
        return;
    }
    char *p = Room(2 * qsizetype(std::max(level, 0)) + tag.size() + indexLength + 4);
    p = OpenElement(p, level, tag, digits, indexLength);
    *p++ = '\r';
    *p++ = '\n';
    Commit(p);
}

void XmlWriter::CloseTag(int level, QLatin1String tag, int index)
{
    char digits[12];
    const int indexLength = XmlIndexDigits(index, digits);
    if (IsPacket()) {
        BeginPacketLine();
        packet_ += QLatin1String("</");
        PutPacketTag(tag, index);
        packet_ += QLatin1Char('>');
        return;
    }
    char *p = Room(2 * qsizetype(std::max(level, 0)) + tag.size() + indexLength + 5);
    p = PutIndent(p, level);
    Commit(CloseElement(p, tag, digits, indexLength));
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
    reader.size_ = bytes.size();
    return reader;
}

namespace {

// The piece a file is read in; a line longer than that makes room for itself.
constexpr qsizetype ReadChunkBytes = 256 * 1024;

} // namespace

XmlReader XmlReader::FromFile(const QString &path, bool *opened)
{
    XmlReader reader;
    auto file = std::make_shared<QFile>(path);
    const bool open = file->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (opened)
        *opened = open;
    if (!open)
        return reader;
    reader.file_ = std::move(file);
    reader.bytes_.resize(ReadChunkBytes);
    reader.Refill();
    return reader;
}

bool XmlReader::Refill() const
{
    if (!file_)
        return false;
    // What is left of the current piece moves to the front, and the file fills the rest.
    if (offset_ > 0) {
        const qsizetype rest = size_ - offset_;
        if (rest > 0)
            std::memmove(bytes_.data(), bytes_.constData() + offset_, size_t(rest));
        size_ = rest;
        offset_ = 0;
    }
    if (size_ == bytes_.size())
        bytes_.resize(bytes_.size() * 2);
    const qint64 n = file_->read(bytes_.data() + size_, bytes_.size() - size_);
    if (n <= 0) {
        if (n < 0)
            readFailed_ = true;
        file_.reset(); // the end of the input
        return false;
    }
    size_ += qsizetype(n);
    return true;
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
    const qsizetype n = size_;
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
    if (target.size() != length)
        target.resize(length);
    if (length > 0)
        FromCp1252Bytes(bytes, length, reinterpret_cast<char16_t *>(target.data()));
}

// Where the line that starts at `p` ends: the first CR or LF, or `end`.
const char *FindLineEnd(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The first `c` in [p, end), or null.
inline const char *FindByte(const char *p, const char *end, char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const int mask =
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), wanted));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; p < end; ++p)
        if (*p == c)
            return p;
    return nullptr;
}

// StrToInt64Safe of a value held as code-page bytes: blanks and controls around it dropped, then
// at most 18 digits, or "-" and digits that fit (the bytes of these characters are the
// characters' own codes).
qint64 NumberOfBytes(const char *text, qsizetype length)
{
    qsizetype first = 0;
    while (first < length && static_cast<unsigned char>(text[first]) <= 0x20)
        ++first;
    while (length > first && static_cast<unsigned char>(text[length - 1]) <= 0x20)
        --length;
    const char *digits = text + first;
    qsizetype count = length - first;
    const bool negative = count >= 2 && digits[0] == '-';
    if (negative) {
        ++digits;
        --count;
    } else if (count > 18) {
        return 0;
    }
    constexpr quint64 Limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    quint64 magnitude = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(digits[i])) - unsigned('0');
        if (digit > 9)
            return 0;
        if (negative && magnitude > (Limit - digit) / 10)
            return 0;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return qint64(magnitude);
    return magnitude == Limit ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
}

} // namespace

void XmlReader::NextLine(const char *&line, qsizetype &length)
{
    ++pos_;
    length = 0;
    if (offset_ >= size_ && file_)
        Refill();
    for (;;) {
        const char *data = bytes_.constData();
        const qsizetype n = size_;
        line = data + std::min(offset_, n);
        if (offset_ >= n)
            return;
        const qsizetype start = offset_;
        const qsizetype end = FindLineEnd(data + start, data + n) - data;
        // A line whose end (or the LF after its CR) lies beyond what has been read yet is read on.
        // The line is looked for again also when the file has ended: the refill has moved what
        // was left of the piece to its front.
        if (file_ && (end == n || (end + 1 == n && data[end] == '\r'))) {
            Refill();
            continue;
        }
        offset_ = end;
        if (offset_ < n) {
            // CR LF, LF or a lone CR.
            const bool cr = data[offset_] == '\r';
            ++offset_;
            if (cr && offset_ < n && data[offset_] == '\n')
                ++offset_;
        }
        length = end - start;
        return;
    }
}

bool XmlReader::AtEnd() const
{
    // The next piece of a file is read only once the lines before it are done with, since it
    // takes their place.
    if (offset_ >= size_ && file_)
        Refill();
    return offset_ >= size_;
}

XmlElement XmlReader::Next()
{
    XmlElement element;
    Next(element);
    return element;
}

XmlElement &XmlReader::EnterSection()
{
    if (depth_ == qsizetype(sections_.size()))
        sections_.emplace_back();
    return sections_[size_t(depth_++)];
}

void XmlReader::LeaveSection()
{
    if (depth_ > 0)
        --depth_;
}

namespace {

// Where the parts of one line lie, found from its bytes alone.
struct LineParts {
    const char *Tag = nullptr;
    qsizetype TagLength = 0; // 0: the line holds no tag
    qint32 Index = 0;
    const char *Value = nullptr;
    qsizetype ValueLength = -1; // -1: the line holds no value
    bool IndexTooWide = false;  // the tag is given whole, without a value
    bool CutShort = false;      // a tag that never ends
};

bool IsDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

bool BlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

LineParts ScanLine(const char *line, qsizetype length)
{
    LineParts parts;
    // The indentation eight blanks at a time, then what is left of it.
    for (quint64 word = 0; length >= 8; line += 8, length -= 8) {
        std::memcpy(&word, line, 8);
        if (word != 0x2020202020202020ull)
            break;
    }
    while (length > 0 && BlankOrControl(line[0])) {
        ++line;
        --length;
    }
    while (length > 0 && BlankOrControl(line[length - 1]))
        --length;
    if (length >= 2 && line[0] == '<' && line[1] == '?')
        return parts;
    if (length == 0 || (line[0] != '<' && !std::memchr(line, '<', size_t(length))))
        return parts;
    const char *closeAt = FindByte(line, line + length, '>');
    const qsizetype close = closeAt ? closeAt - line : -1;
    const char *tag = line + 1;
    qsizetype tagLength = close < 0 ? length - 1 : close - 1;
    // A tag that never ends can only be a line cut short (a file that ends in the middle of it):
    // whatever it stood for is not whole.
    parts.CutShort = close < 0 && line[0] == '<';

    // A trailing run of digits is the tag's index ("STLength2", "/RunData2"); a tag of one
    // character or one that begins with a digit is never split.
    if (tagLength > 1 && !IsDigitByte(tag[0])) {
        qsizetype digits = tagLength;
        while (digits > 0 && IsDigitByte(tag[digits - 1]))
            --digits;
        if (digits < tagLength) {
            qint64 index = 0;
            for (qsizetype k = digits; k < tagLength; ++k) {
                index = index * 10 + (tag[k] - '0');
                if (index > std::numeric_limits<qint32>::max()) {
                    // Returned whole with no value, so the section reader skips it.
                    parts.Tag = tag;
                    parts.TagLength = tagLength;
                    parts.IndexTooWide = true;
                    return parts;
                }
            }
            parts.Index = qint32(index);
            tagLength = digits;
        }
    }
    parts.Tag = tag;
    parts.TagLength = tagLength;
    if (close < 0)
        return parts;
    const char *rest = line + close + 1;
    const qsizetype restLength = length - close - 1;
    // The value ends at the last "<" of the line: where the closing tag, as long as the opening
    // one, begins when the line is whole; anywhere else it is looked for.
    const void *lastOpen = nullptr;
    const qsizetype closing = close + 2; // "</" + the tag as written + ">"
    if (closing <= restLength && rest[restLength - closing] == '<' &&
        !std::memchr(rest + restLength - closing + 1, '<', size_t(closing - 1)))
        lastOpen = rest + restLength - closing;
    else if (restLength > 0)
        lastOpen = memrchr(rest, '<', size_t(restLength));
    if (!lastOpen)
        return parts;
    parts.Value = rest;
    parts.ValueLength = static_cast<const char *>(lastOpen) - rest;
    return parts;
}

void SetEmpty(QString &text)
{
    if (!text.isEmpty())
        text.resize(0);
}

} // namespace

void XmlReader::Next(XmlElement &element)
{
    element.Index = 0;
    element.Number = 0;
    const char *line = nullptr;
    qsizetype length = 0;
    NextLine(line, length);
    GuardedVoid(Module, 307, [&] {
        const LineParts parts = ScanLine(line, length);
        if (parts.CutShort)
            NoteCutShort();
        if (parts.TagLength > 0)
            AssignCp1252(element.Tag, parts.Tag, parts.TagLength);
        else
            SetEmpty(element.Tag);
        if (parts.IndexTooWide) {
            SetEmpty(element.Value);
            ++failures_;
            LogErrorTrace(QString::fromLatin1(Module), 308, QStringLiteral("ERangeError"));
            return;
        }
        element.Index = parts.Index;
        if (parts.ValueLength < 0) {
            SetEmpty(element.Value);
            return;
        }
        const char *value = parts.Value;
        const qsizetype valueLength = parts.ValueLength;
        // The line is parsed as bytes: tags and entities are plain ASCII, so only the tag and
        // the value are turned into text.
        const bool hasEntity = std::memchr(value, '&', size_t(valueLength)) != nullptr;
        if (hasEntity)
            element.Value = DecodeXmlValue(FromCp1252(QByteArray::fromRawData(value, valueLength)));
        else
            AssignCp1252(element.Value, value, valueLength);
        // Only a value that starts like a number and is short enough can be one (at most 18
        // digits and a sign, blanks around it).
        qsizetype first = 0;
        while (first < valueLength && BlankOrControl(value[first]))
            ++first;
        if (first < valueLength && valueLength - first <= 40 && (IsDigitByte(value[first]) || value[first] == '-'))
            element.Number = hasEntity ? StrToInt64Safe(element.Value) : NumberOfBytes(value, valueLength);
    });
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

void XmlReader::NoteCutShort()
{
    if (truncated_)
        return;
    truncated_ = true;
    ++failures_;
    LogErrorTrace(QString::fromLatin1(Module), 311, QStringLiteral("EReadError"));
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
