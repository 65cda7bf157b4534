#include "core/model/AuditLine.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"

#include <QByteArray>

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// The key. Every race file with audit lines was written with it: it must never change.
constexpr char16_t AuditKey[21] = u"K7q#Rz2@fX9m$Lp4wJ6s";
constexpr int AuditKeyLength = 20;

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

QString Scramble(int start, const QString &text)
{
    if (start < 1)
        throw ERangeError("audit key position below 1");
    int p = start;
    while (p > AuditKeyLength)
        p -= AuditKeyLength;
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

QString DecodeAuditLine(int start, const QString &hexText)
{
    return Guarded(Module, 803, QString(), [&] {
        if (start < 1)
            throw ERangeError("audit key position below 1");
        int p = start;
        while (p > AuditKeyLength)
            p -= AuditKeyLength;
        // Two hex digits per scrambled byte (a lone last digit is a byte of its own); unscrambled
        // in place, then read in the code page.
        const qsizetype size = hexText.size();
        QByteArray bytes((size + 1) / 2, Qt::Uninitialized);
        const QChar *in = hexText.constData();
        for (qsizetype i = 0, k = 0; i < size; i += 2, ++k) {
            int value = 0;
            for (qsizetype j = i; j < std::min(i + 2, size); ++j) {
                const int digit = HexDigit(in[j]);
                if (digit < 0)
                    throw EConvertError("audit line is not hexadecimal");
                value = value * 16 + digit;
            }
            bytes[k] = char((value ^ AuditKey[p - 1]) & 0xFF);
            p = p == AuditKeyLength ? 1 : p + 1;
        }
        return FromCp1252(bytes);
    });
}

} // namespace pistora
