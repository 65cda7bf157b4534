#include "core/model/AuditLine.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"

#include <QByteArray>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pistora {

namespace {

const char *const Module = "USSALib";

// The key. Every race file with audit lines was written with it: it must never change.
constexpr char16_t AuditKey[21] = u"K7q#Rz2@fX9m$Lp4wJ6s";
constexpr int AuditKeyLength = 20;

// The key from each of its positions on for eight characters, for eight characters at a time:
// the key followed by its first eight characters again, as bytes and as 16-bit characters.
struct RepeatedKey {
    char Bytes[AuditKeyLength + 8] = {};
    char16_t Chars[AuditKeyLength + 8] = {};
    constexpr RepeatedKey()
    {
        for (int i = 0; i < AuditKeyLength + 8; ++i) {
            Bytes[i] = char(AuditKey[i % AuditKeyLength]);
            Chars[i] = AuditKey[i % AuditKeyLength];
        }
    }
};
constexpr RepeatedKey Key8;

constexpr int HexDigit(char16_t u)
{
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

int KeyPosition(int start)
{
    if (start < 1)
        throw ERangeError("audit key position below 1");
    return (start - 1) % AuditKeyLength + 1;
}

QString Scramble(int start, const QString &text)
{
    int p = KeyPosition(start);
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype n = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 256)
            continue;
        out[n++] = QChar(char16_t(c.unicode() ^ AuditKey[p - 1]));
        p = p == AuditKeyLength ? 1 : p + 1;
    }
    result.truncate(n);
    return result;
}

} // namespace

QString ScrambleAuditText(int start, const QString &text)
{
    return Guarded(Module, 801, QString(), [&] { return Scramble(start, text); });
}

QString EncodeAuditLine(int start, const QString &text, bool *lossy)
{
    return Guarded(Module, 802, QString(), [&] {
        // Through the code page rather than straight from the characters' codes: "€", "Š", "Œ"
        // and the typographic quotes then survive as their code-page bytes, and what the code page
        // cannot hold shows as "?" instead of vanishing.
        const QByteArray bytes = ToCp1252(text, lossy);
        const QString scrambled = Scramble(start, QString::fromLatin1(bytes));
        static constexpr char16_t Digits[] = u"0123456789ABCDEF";
        QString hex(scrambled.size() * 2, Qt::Uninitialized);
        QChar *out = hex.data();
        for (const QChar c : scrambled) {
            const char16_t u = c.unicode();
            *out++ = QChar(Digits[(u >> 4) & 0xF]);
            *out++ = QChar(Digits[u & 0xF]);
        }
        return hex;
    });
}

qsizetype EncodeAuditLineTo(int start, QStringView text, char *out)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    int k = KeyPosition(start) - 1;
    const auto *in = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    char *const begin = out;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight plain ASCII characters at a time: narrowed, scrambled and spread into sixteen digits.
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i letterGap = _mm_set1_epi8('A' - '0' - 10);
    const __m128i digitZero = _mm_set1_epi8('0');
#endif
    while (i < size) {
        qsizetype blockEnd = size;
#if defined(__SSE2__)
        if (i + 8 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) == 0xFFFF) {
                const __m128i key = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(Key8.Bytes + k));
                const __m128i x = _mm_xor_si128(_mm_packus_epi16(v, v), key);
                const __m128i hi = _mm_and_si128(_mm_srli_epi16(x, 4), nibble);
                const __m128i lo = _mm_and_si128(x, nibble);
                const __m128i pairs = _mm_unpacklo_epi8(hi, lo);
                const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(pairs, nine), letterGap);
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                                 _mm_add_epi8(_mm_add_epi8(pairs, digitZero), letters));
                out += 16;
                i += 8;
                k = (k + 8) % AuditKeyLength;
                continue;
            }
            blockEnd = i + 8; // a block with another character goes one by one
        }
#endif
        for (; i < blockEnd; ++i) {
            const char16_t u = in[i];
            int b = (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? int(u) : Cp1252ByteOf(QChar(u));
            if (b < 0) {
                b = '?';
                if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
                    ++i;
            }
            const unsigned x = unsigned(b) ^ unsigned(AuditKey[k]);
            *out++ = Digits[(x >> 4) & 0xF];
            *out++ = Digits[x & 0xF];
            k = k + 1 == AuditKeyLength ? 0 : k + 1;
        }
    }
    return out - begin;
}

namespace {

// The value of each hexadecimal digit, -1 for any other character below 128.
struct HexTable {
    qint8 Value[128] = {};
    constexpr HexTable()
    {
        for (int c = 0; c < 128; ++c)
            Value[c] = qint8(HexDigit(char16_t(c)));
    }
};
constexpr HexTable Hex;

int HexValue(char16_t u)
{
    return u < 128 ? Hex.Value[u] : -1;
}

} // namespace

QString DecodeAuditLine(int start, const QString &hexText)
{
    return Guarded(Module, 803, QString(), [&] {
        // Two hex digits per scrambled byte (a lone last digit is a byte of its own); each byte
        // unscrambled and read in the code page.
        const qsizetype size = hexText.size();
        QString text((size + 1) / 2, Qt::Uninitialized);
        auto *out = reinterpret_cast<char16_t *>(text.data());
        const auto *in = reinterpret_cast<const char16_t *>(hexText.constData());
        qsizetype i = 0;
        int k = KeyPosition(start) - 1;
#if defined(__SSE2__)
        // Sixteen hexadecimal digits at a time into eight characters, while they are digits and
        // the characters they give are plain ASCII or Latin-1 (no byte of 0x80..0x9F).
        const __m128i zero = _mm_setzero_si128();
        const __m128i high = _mm_set1_epi16(short(0xFF80));
        const __m128i lowerCase = _mm_set1_epi8(0x20);
        const __m128i byteMask = _mm_set1_epi16(0x00FF);
#endif
        const auto scalarPairs = [&](qsizetype until) {
            for (; i + 1 < until; i += 2) {
                const int high = HexValue(in[i]);
                const int low = HexValue(in[i + 1]);
                if ((high | low) < 0)
                    throw EConvertError("audit line is not hexadecimal");
                *out++ = Cp1252CharOf(static_cast<unsigned char>(((high << 4) | low) ^ AuditKey[k]));
                k = k + 1 == AuditKeyLength ? 0 : k + 1;
            }
        };
#if defined(__SSE2__)
        while (i + 16 <= size) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i + 8));
            bool whole = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high), zero)) == 0xFFFF;
            __m128i chars = zero;
            if (whole) {
                const __m128i c = _mm_packus_epi16(a, b);
                const __m128i lower = _mm_or_si128(c, lowerCase);
                const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)),
                                                      _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), c));
                const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                                       _mm_cmpgt_epi8(_mm_set1_epi8('f' + 1), lower));
                const __m128i digits =
                    _mm_or_si128(_mm_and_si128(isDigit, _mm_sub_epi8(c, _mm_set1_epi8('0'))),
                                 _mm_and_si128(isLetter, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
                // Each 16-bit lane holds a pair: its first digit in the low byte.
                const __m128i values = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(digits, byteMask), 4),
                                                    _mm_srli_epi16(digits, 8));
                const __m128i key = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Key8.Chars + k));
                chars = _mm_xor_si128(values, key);
                const __m128i c1 = _mm_and_si128(_mm_cmpgt_epi16(chars, _mm_set1_epi16(0x7F)),
                                                 _mm_cmpgt_epi16(_mm_set1_epi16(0xA0), chars));
                whole = _mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) == 0xFFFF && _mm_movemask_epi8(c1) == 0;
            }
            if (!whole) {
                // Another character, or a byte of 0x80..0x9F, in the block: one pair at a time.
                scalarPairs(i + 16);
                continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), chars);
            out += 8;
            i += 16;
            k = (k + 8) % AuditKeyLength;
        }
#endif
        scalarPairs(size);
        if (i < size) {
            const int value = HexValue(in[i]);
            if (value < 0)
                throw EConvertError("audit line is not hexadecimal");
            *out++ = Cp1252CharOf(static_cast<unsigned char>(value ^ AuditKey[k]));
        }
        return text;
    });
}

} // namespace pistora
