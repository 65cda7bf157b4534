/*
 * Turns field texts into 32-bit numbers and back. Both readers trim, check the characters
 * themselves and only then convert; they write `value` on success alone, so a caller can keep its
 * old number after a refusal. The writers leave the formatting to shared text helpers.
 */
#include "core/base/NumberText.h"

#include "core/base/TextUtils.h"

#include <limits>

namespace pistora {

namespace {

bool AllAsciiDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool ReadIntegerText(const QString &input, qint32 &value)
{
    const QString text = TrimWhiteSpace(input);
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    // Only a minus sign is taken off, so "+5" and "- 5" fail the digit check, although toLongLong
    // by itself would accept the plus.
    const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
    if (digits.isEmpty() || !AllAsciiDigits(digits))
        return false;
    bool ok = false;
    // Parsed in 64 bits so that 2147483648 is seen as out of range instead of wrapping; a number
    // too long even for that clears `ok`.
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    value = qint32(v);
    return true;
}

bool ReadHundredthsText(const QString &input, qint32 &value)
{
    const QString text = TrimWhiteSpace(input);
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        value = 0;
        return true;
    }
    const QString unsignedText = text.startsWith(u'-') ? text.mid(1) : text;
    const qsizetype point = unsignedText.indexOf(u'.');
    const QString whole = point < 0 ? unsignedText : unsignedText.left(point);
    const QString fraction = point < 0 ? QString() : unsignedText.mid(point + 1);
    // One side of the point may be empty: ".5" and "5." pass, "." and "-" do not. In "1.2.3" the
    // fraction is "2.3", whose point fails the digit check.
    if ((whole.isEmpty() && fraction.isEmpty()) || !AllAsciiDigits(whole) || !AllAsciiDigits(fraction))
        return false;
    // The whole part times 100 must stay within 32 bits.
    const qint64 wholeValue = whole.isEmpty() ? 0 : whole.toLongLong();
    // A whole part too long for 64 bits converts to 0, which the length test catches. It also
    // refuses long zero padding such as "00000000005".
    if (whole.size() > 10 || wholeValue > std::numeric_limits<qint32>::max() / 100)
        return false;
    value = DecimalToHundredths(text);
    return true;
}

QString HundredthsOrNoneText(qint32 value)
{
    // ReadHundredthsText turns "none" back into 0, so the value survives being shown and read
    // again.
    return value == 0 ? QStringLiteral("none") : ScaledToText(value, 0, 2);
}

QString HundredthsText(qint32 value)
{
    return ScaledToText(value, 0, 2);
}

QString BlankZeroText(qint64 value)
{
    return IntToTextWidthOrBlank(value, 0);
}

qint32 LeadingNumber(const QString &text)
{
    return qint32(StrToInt64Safe(text.left(1)));
}

} // namespace pistora
