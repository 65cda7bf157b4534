#pragma once

// The small line-oriented XML dialect shared by the race file, the defaults file and the packets
// sent to the companion program: one item per line (the declaration, an opening tag, a closing tag
// or a whole element with its value), no attributes, no nesting counted from the text. Writers
// produce file lines (indented two blanks per level, CR LF) or a packet (trimmed lines joined by
// "|"); the reader returns one line's tag, index, value and number.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace pistora {

struct OfficialType;

inline constexpr QChar XmlFileMode = QLatin1Char('F');
inline constexpr QChar XmlPacketMode = QLatin1Char('P');

// Where the writers put their lines. Mode 'F' builds the lines of a file; any other mode, by
// convention 'P', builds a packet. Every document gets a writer of its own, so a packet built
// for the companion server never interleaves with a file being saved.
class XmlWriter {
public:
    explicit XmlWriter(QChar mode = XmlFileMode);

    QChar Mode() const { return mode_; }
    bool IsPacket() const { return mode_ != XmlFileMode; }

    // File mode: the lines written so far, each ended by CR LF, as the code page holds them.
    // Packet mode: the packet.
    QString Text() const;
    // The file's bytes in the Windows-1252 code page, built as the lines are written; a character
    // it cannot hold became "?" and `lossy` says whether that happened.
    QByteArray Bytes(bool *lossy = nullptr) const;
    // File mode: the bytes without a copy, valid until the writer changes or goes.
    QByteArray BytesView() const;
    // File mode: room for this many bytes up front.
    void ReserveBytes(qsizetype total);
    void Clear();

    // File mode: hands the bytes on to `sink` each time `chunk` of them have gathered, and at
    // Flush, so that a document of tens of megabytes is never held whole; Bytes, BytesView and
    // Text then hold only what has not been handed on yet. Once the sink has said false nothing
    // more is handed on, and Flush says false.
    using Sink = std::function<bool(const char *bytes, qsizetype size)>;
    void SetSink(Sink sink, qsizetype chunk);
    bool Flush();

    // One line at the given level (see WriteXmlLine).
    void AppendLine(int level, QStringView text);
    // One element line: the tag, followed by `index` when it is above 0, and the escaped value.
    // The section writers use these to write without building each line first.
    void Element(int level, QLatin1String tag, int index, QStringView value);
    void NumberElement(int level, QLatin1String tag, int index, qint64 value);
    // An element whose value is plain ASCII that needs no escaping (hexadecimal digits), given as
    // the bytes that `fill(char *room)` writes into room for at most `maxLength` of them; `fill`
    // returns how many it wrote.
    template <typename Fill>
    void RawElement(int level, QLatin1String tag, int index, qsizetype maxLength, Fill &&fill);
    // The opening and the closing tag of a section, followed by `index` when it is above 0.
    void OpenTag(int level, QLatin1String tag, int index = 0);
    void CloseTag(int level, QLatin1String tag, int index = 0);

private:
    // File mode: room for `more` bytes after the end, and the place to write them.
    char *Room(qsizetype more)
    {
        if (capacity_ - size_ < more)
            MakeRoom(more);
        return data_.get() + size_;
    }
    void MakeRoom(qsizetype more);
    void Grow(qsizetype more);
    void Drain();
    void Commit(char *end) { size_ = end - data_.get(); }
    // File mode: the start of a line and the opening tag; returns where the value goes.
    char *OpenElement(char *p, int level, QLatin1String tag, const char *index, int indexLength) const;
    static char *CloseElement(char *p, QLatin1String tag, const char *index, int indexLength);

    // Packet mode.
    void BeginPacketLine();
    void PutPacketEscaped(QStringView value);
    void PutPacketTag(QLatin1String tag, int index);

    QChar mode_;
    std::unique_ptr<char[]> data_; // file mode: the code-page bytes
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    QString packet_; // packet mode
    bool lossy_ = false;
    Sink sink_;
    bool sinkFailed_ = false;
};

// The decimal digits of an element index (nothing for 0 or less); returns their count.
int XmlIndexDigits(int index, char (&digits)[12]);

template <typename Fill>
void XmlWriter::RawElement(int level, QLatin1String tag, int index, qsizetype maxLength, Fill &&fill)
{
    if (IsPacket()) {
        std::string value(size_t(maxLength), '\0');
        value.resize(size_t(fill(value.data())));
        Element(level, tag, index, QString::fromLatin1(value.data(), qsizetype(value.size())));
        return;
    }
    char digits[12];
    const int indexLength = XmlIndexDigits(index, digits);
    char *p = Room(2 * qsizetype(std::max(level, 0)) + 2 * (tag.size() + indexLength) + 7 + maxLength);
    p = OpenElement(p, level, tag, digits, indexLength);
    p += fill(p);
    Commit(CloseElement(p, tag, digits, indexLength));
}

// Writers.
void WriteXmlLine(XmlWriter &out, int level, const QString &text);
void WriteXmlDeclaration(XmlWriter &out);
void WriteXmlOpenTag(XmlWriter &out, int level, const QString &tag);
void WriteXmlCloseTag(XmlWriter &out, int level, const QString &tag);
void WriteXmlElement(XmlWriter &out, int level, const QString &tag, const QString &value);
// The official as a nested section at level 3 (Name, USSANum at level 4), only when one of the two
// is not empty.
void WriteOfficialXml(XmlWriter &out, const QString &tag, const OfficialType &official);
// The same as a nested section at any level, its tag followed by `index` when it is above 0.
void WriteOfficialXml(XmlWriter &out, int level, QLatin1String tag, int index, const OfficialType &official);

// The common element rules of the race and defaults files.
// A text only when it is not empty.
void WriteXmlText(XmlWriter &out, int level, const QString &tag, const QString &value);
// An integer only when it is not 0.
void WriteXmlNumber(XmlWriter &out, int level, const QString &tag, qint64 value);
// An integer always, also when 0.
void WriteXmlNumberAlways(XmlWriter &out, int level, const QString &tag, qint64 value);
// A flag only when true, as "Y".
void WriteXmlFlag(XmlWriter &out, int level, const QString &tag, bool value);

// The value escaped for an element: "&" first, then "<", ">", the double quote and the
// apostrophe as their entities. Line breaks become character references (&#13; and &#10;), so a
// value can never end its line early and start an element of its own.
QString EscapeXml(const QString &text);

// Builds one packet (the header packet queued when a race file is read, the companion server's
// competitor and header packets): `fill` gets an empty packet writer of its own.
template <typename Fill>
QString BuildXmlPacket(Fill &&fill)
{
    XmlWriter packet(XmlPacketMode);
    fill(packet);
    return packet.Text();
}

// One element as read.
struct XmlElement {
    QString Tag;      // the tag without its trailing index; a closing tag begins with "/"
    qint32 Index = 0; // the trailing decimal index of the tag, 0 when none
    QString Value;    // the decoded value; empty for tag lines
    qint64 Number = 0; // the value as a whole number (StrToInt64Safe), 0 when it is none
};

// The reader: lines of a document (held in memory, or a file read in pieces as it goes), read one
// after the other. Reading past the end gives empty elements, so every section loop ends at
// XmlInputAtEnd.
class XmlReader {
public:
    XmlReader() = default;
    // The lines of a Windows-1252 file (kept as bytes; each line is decoded as it is read).
    static XmlReader FromBytes(const QByteArray &bytes);
    // The lines of a text, as they read once written in the code page; CR LF, LF and a lone CR
    // each end a line.
    static XmlReader FromText(const QString &text);
    // Lines given one by one, likewise.
    static XmlReader FromLines(const QStringList &lines);
    // The lines of a Windows-1252 file, read from it piece by piece as they are reached, so that
    // a file of tens of megabytes is never held whole. `opened` says whether the file could be
    // opened; a read that fails later ends the input there and is told by ReadFailed.
    static XmlReader FromFile(const QString &path, bool *opened = nullptr);

    // The next line's parts.
    XmlElement Next();
    // The same into `element`, whose text buffers are reused from line to line.
    void Next(XmlElement &element);
    bool AtEnd() const;
    // The file could not be read to its end (FromFile only).
    bool ReadFailed() const { return readFailed_; }

    // The lines of a document held in memory (FromFile: of the part read so far).
    int LineCount() const;
    int LinePos() const { return pos_; }

    // Elements that could not be taken (a number too wide for its field, a tag whose index does
    // not fit in 32 bits, a reader that failed): each is in the error trace too. A caller that
    // must not mistake a partly read document for the whole one checks this.
    int Failures() const { return failures_; }
    void NoteFailure() { ++failures_; }
    // Whether the document was cut short: it ended inside a section (a record whose closing tag
    // never came, the root among them) or in the middle of a tag. The first time counts as one
    // failure, with an error-trace entry.
    bool Truncated() const { return truncated_; }
    void NoteCutShort();

    // The element that a section being read takes its lines into: one for each depth of
    // nesting, kept from section to section so that its text buffers are reused.
    XmlElement &EnterSection();
    void LeaveSection();

private:
    void NextLine(const char *&line, qsizetype &length);

    // Reads more of the file behind the lines not yet read; false at its end. The reading state
    // is mutable: a file is read as far as it is looked at, also by AtEnd.
    bool Refill() const;

    mutable QByteArray bytes_;     // the document, or the part of the file being read
    mutable qsizetype size_ = 0;   // the bytes of bytes_ that hold it
    mutable qsizetype offset_ = 0; // where the next line begins
    mutable std::shared_ptr<QFile> file_; // FromFile: the file, until its end
    mutable bool readFailed_ = false;
    int pos_ = 0;
    int failures_ = 0;
    bool truncated_ = false;
    std::deque<XmlElement> sections_;
    qsizetype depth_ = 0;
};

bool ReadXmlElement(XmlReader &in, QString &tag, qint32 &index, QString &value, qint64 &number);
bool XmlInputAtEnd(const XmlReader &in);
// Reads up to "/" + tag: "Name" and "USSANum" fill the official. A Name of exactly 23 characters,
// as older files kept names, is widened to the current 26: its first 18 characters, three blanks,
// its last 5.
void ReadOfficialXml(XmlReader &in, const QString &tag, OfficialType &official);

// The value decoded: the five entities and the character references the writer produces.
QString DecodeXmlValue(QStringView value);

// Width checks of the section readers: a number that does not fit the field it is read into
// throws ERangeError, so the element is recorded in the error trace and left out.
qint32 XmlInt32(qint64 number);
qint16 XmlInt16(qint64 number);
qint8 XmlInt8(qint64 number);
quint16 XmlUInt16(qint64 number);
quint8 XmlUInt8(qint64 number);

// The section reader pattern: reads elements up to the one whose tag is `closingTag` (for example
// "/Header") or the end of input, handing every other element to `onElement`. A failure while one
// element is taken is recorded in the error trace under the module and line given and counted in
// the reader; the section goes on with its next element, so one bad value costs only its own
// field. Input that ends before the closing tag marks the document as cut short.
template <typename OnElement>
void ReadXmlSection(XmlReader &in, QStringView closingTag, const char *moduleName, int lineNumber,
                    OnElement &&onElement);
// The same with the end of the section told by `isClosing` (tag) -> bool.
template <typename IsClosing, typename OnElement>
void ReadXmlSectionUntil(XmlReader &in, IsClosing &&isClosing, const char *moduleName, int lineNumber,
                         OnElement &&onElement);

// Records one failed element (used by ReadXmlSection).
void NoteXmlElementFailure(XmlReader &in, const char *moduleName, int lineNumber, const QString &exceptionClass);

} // namespace pistora

#include "core/base/ErrorTrace.h"

namespace pistora {

template <typename IsClosing, typename OnElement>
void ReadXmlSectionUntil(XmlReader &in, IsClosing &&isClosing, const char *moduleName, int lineNumber,
                         OnElement &&onElement)
{
    XmlElement &element = in.EnterSection();
    struct Leave {
        XmlReader &in;
        ~Leave() { in.LeaveSection(); }
    } leave{in};
    while (!in.AtEnd()) {
        in.Next(element);
        if (isClosing(element.Tag))
            return;
        if (element.Tag.isEmpty())
            continue;
        try {
            onElement(element);
        } catch (const std::exception &e) {
            NoteXmlElementFailure(in, moduleName, lineNumber, ExceptionClassName(e));
        } catch (...) {
            NoteXmlElementFailure(in, moduleName, lineNumber, QStringLiteral("Exception"));
        }
    }
    // The input ended before the section did.
    in.NoteCutShort();
}

template <typename OnElement>
void ReadXmlSection(XmlReader &in, QStringView closingTag, const char *moduleName, int lineNumber,
                    OnElement &&onElement)
{
    ReadXmlSectionUntil(
        in, [closingTag](const QString &tag) { return tag == closingTag; }, moduleName, lineNumber,
        std::forward<OnElement>(onElement));
}

} // namespace pistora
