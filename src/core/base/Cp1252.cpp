#include "core/base/Cp1252.h"

#include <array>

namespace pistora {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their C1 control value.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString FromCp1252(const QByteArray &bytes)
{
    QString text;
    text.resize(bytes.size());
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(HighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

int Cp1252ByteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(HighTable.size()); ++i)
        if (HighTable[size_t(i)] == u)
            return 0x80 + i;
    return -1;
}

QByteArray ToCp1252(const QString &text, bool *lossy)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype n = 0;
    bool lost = false;
    const QChar *in = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = in[i].unicode();
        // Plain ASCII and Latin-1 letters, the bulk of every file, map to themselves.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out[n++] = char(u);
            continue;
        }
        const int b = Cp1252ByteOf(in[i]);
        if (b >= 0) {
            out[n++] = char(b);
            continue;
        }
        lost = true;
        out[n++] = '?';
        // A surrogate pair is one character: one "?" for both halves.
        if (in[i].isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate())
            ++i;
    }
    bytes.truncate(n);
    if (lossy)
        *lossy = lost;
    return bytes;
}

bool FitsCp1252(const QString &text)
{
    for (QChar c : text)
        if (Cp1252ByteOf(c) < 0)
            return false;
    return true;
}

} // namespace pistora
