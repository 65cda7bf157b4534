/*
 * Converts between Windows-1252 bytes and UTF-16 text. ASCII and 0xA0..0xFF have the same value on
 * both sides, so only 0x80..0x9F need the table, read by index in one direction and searched in
 * the other. The QByteArray and QString functions allocate the result and leave the work to the
 * buffer functions, whose SSE2 paths handle plain ASCII in blocks and give the same result as the
 * loops that go one by one.
 */
#include "core/base/Cp1252.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pistora {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their C1 control value.
const char16_t Cp1252HighChars[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes exactly one character per byte. A set top bit marks a byte outside ASCII, and
// _mm_movemask_epi8 gathers those bits, so zero means the whole block can be widened.
void FromCp1252Bytes(const char *bytes, qsizetype length, char16_t *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
#if defined(__SSE2__)
    // Plain ASCII bytes widened with zeros, sixteen at a time; a short text in two blocks of eight
    // or four that may overlap. Only a block with another byte goes one by one.
    const __m128i zero = _mm_setzero_si128();
    if (length >= 16) {
        for (; i + 16 <= length; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(v) != 0) {
                for (qsizetype k = i; k < i + 16; ++k)
                    out[k] = Cp1252CharOf(in[k]);
                continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        }
        if (i < length) {
            // The last block is moved back to end with the text. With length 20 the loop has done
            // 0..15 and this one does 4..19, writing 4..15 again with the same values. If it holds
            // another byte, the loop at the end goes on from `i`.
            const qsizetype tail = length - 16;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + tail));
            if (_mm_movemask_epi8(v) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + tail), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + tail + 8), _mm_unpackhi_epi8(v, zero));
                return;
            }
        }
    } else if (length >= 8) {
        // With length 11 the two blocks cover 0..7 and 3..10. Both are tested before anything is
        // written; if one fails, the loop at the end does the whole text.
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + length - 8));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(a, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + length - 8), _mm_unpacklo_epi8(b, zero));
            return;
        }
    } else if (length >= 4) {
        quint32 a = 0;
        quint32 b = 0;
        std::memcpy(&a, in, 4);
        std::memcpy(&b, in + length - 4, 4);
        if (((a | b) & 0x80808080u) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a)), zero));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + length - 4),
                             _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(b)), zero));
            return;
        }
    }
#endif
    for (; i < length; ++i)
        out[i] = Cp1252CharOf(in[i]);
}

// The string starts uninitialised, which is sound because each byte fills exactly one place.
QString FromCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    FromCp1252Bytes(bytes.constData(), bytes.size(), reinterpret_cast<char16_t *>(text.data()));
    return text;
}

// The position in the table gives the byte: U+2122 is entry 25, so 0x80 + 25 = 0x99. U+0080 isn't
// in the table, whose first entry is U+20AC, and gives -1.
int Cp1252ByteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (Cp1252HighChars[i] == u)
            return 0x80 + i;
    return -1;
}

// A character gives at most one byte, so `n` never passes `i` and `size` bytes are room enough,
// even for the eight-byte stores.
qsizetype ToCp1252Bytes(const char16_t *in, qsizetype size, char *out, bool &lossy)
{
    qsizetype n = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
#endif
    while (i < size) {
        qsizetype blockEnd = size;
#if defined(__SSE2__)
        // Eight plain ASCII characters at a time, narrowed; a block with any other goes one by one.
        if (i + 8 <= size) {
            // Masking with 0xFF80 leaves zero only for characters below 0x80, so all eight must
            // compare equal to zero.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out + n), _mm_packus_epi16(v, v));
                i += 8;
                n += 8;
                continue;
            }
            // Ends the slow path after this block, so that the fast one is tried again on the
            // next.
            blockEnd = i + 8;
        }
#endif
        for (; i < blockEnd; ++i) {
            const char16_t u = in[i];
            // Plain ASCII and Latin-1 letters, the bulk of every file, map to themselves.
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                out[n++] = char(u);
                continue;
            }
            const int b = Cp1252ByteOf(QChar(u));
            if (b >= 0) {
                out[n++] = char(b);
                continue;
            }
            lossy = true;
            out[n++] = '?';
            // A surrogate pair is one character: one "?" for both halves.
            if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
                ++i;
        }
    }
    return n;
}

// The buffer is sized for one byte per character and cut to what was written, as each surrogate
// pair makes it one shorter. `lost` starts false, so `*lossy` is also cleared when nothing was
// lost.
QByteArray ToCp1252(const QString &text, bool *lossy)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool lost = false;
    const qsizetype n =
        ToCp1252Bytes(reinterpret_cast<const char16_t *>(text.constData()), text.size(), bytes.data(), lost);
    bytes.truncate(n);
    if (lossy)
        *lossy = lost;
    return bytes;
}

// False exactly when ToCp1252 would report a loss, but without converting; it stops at the first
// character that has no byte.
bool FitsCp1252(const QString &text)
{
    for (QChar c : text)
        if (Cp1252ByteOf(c) < 0)
            return false;
    return true;
}

} // namespace pistora
