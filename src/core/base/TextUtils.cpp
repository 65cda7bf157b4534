/*
 * Lays out numbers, times and dates as column text and reads typed numbers back, on top of ASCII
 * helpers private to the file. Most public routines run their body in Guarded, passing a routine
 * number and the value to return on failure. The millisecond and microsecond formats meet in
 * FormatTimeMs, which joins WholeSecondsText with the decimals; the decimal readers share
 * DecimalToScaled, which reads its whole part through StrToInt64Safe. The only state is the name
 * tables, built on first use and not changed afterwards.
 */
#include "core/base/TextUtils.h"

#include "core/base/ErrorTrace.h"

#include <cmath>
#include <limits>

namespace pistora {

namespace {

// Goes into each Guarded call together with a number that differs from routine to routine, so a
// new routine needs an unused number.
const char *const Module = "USSALib";

constexpr QChar Blank = QLatin1Char(' ');

// Unlike QChar::isDigit this takes no digits of other scripts; StrToInt64Safe relies on that when
// it subtracts '0' from a character.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsLowerAscii(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool IsUpperAscii(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QChar UpperAscii(QChar c)
{
    // Small and capital ASCII letters lie 32 apart: 'a' is 97 and 'A' is 65.
    return IsLowerAscii(c) ? QChar(c.unicode() - 32) : c;
}

QChar LowerAscii(QChar c)
{
    return IsUpperAscii(c) ? QChar(c.unicode() + 32) : c;
}

QString UpperAsciiText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = UpperAscii(c);
    return out;
}

// Empty text counts as all digits, so a caller that needs at least one digit must check the length
// itself.
bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// A number right-aligned with blanks in at least `width` characters, never cut.
QString Aligned(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, Blank);
}

// A number with leading zeros in at least `width` characters, never cut.
QString Zeros(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Right-aligned in width; a longer text keeps its last width characters.
QString FitRight(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    if (text.size() < width)
        return QString(width - text.size(), Blank) + text;
    // Keeping the end lets the leading blanks go first: '    1:05.43' in width 7 becomes
    // '1:05.43'.
    return text.right(width);
}

// The whole-second part of a time: 8 characters below 100 hours.
QString WholeSecondsText(qint64 totalSeconds)
{
    // The three layouts fill the same 8 columns so that the colons line up: 3725 gives ' 1:02:05',
    // 65 gives '    1:05' and 5 gives seven blanks and '5'. Callers sort out negative values
    // beforehand.
    const qint64 h = totalSeconds / 3600;
    const qint64 m = (totalSeconds / 60) % 60;
    const qint64 s = totalSeconds % 60;
    if (h > 0)
        return Aligned(h, 2) + QLatin1Char(':') + Zeros(m, 2) + QLatin1Char(':') + Zeros(s, 2);
    if (m > 0)
        return QStringLiteral("   ") + Aligned(m, 2) + QLatin1Char(':') + Zeros(s, 2);
    return QStringLiteral("      ") + Aligned(s, 2);
}

// Shared by the three decimal conversions: `digits` decimals kept (2, 3 or 4).
qint32 DecimalToScaled(const QString &input, int digits)
{
    // Leading minus signs each negate the rest; white space around the text (and after a sign)
    // is ignored, so ' -0.5' and '12.5 ' read as typed.
    QString text = TrimWhiteSpace(input);
    bool negative = false;
    // Signs cancel in pairs, so '--5' reads as 5. Afterwards the text holds no leading sign, and
    // whole and fraction are both read as non-negative.
    while (text.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        text = TrimWhiteSpace(text.mid(1));
    }
    if (text.isEmpty())
        return 0;

    const qint64 scale = PowerOfTen(digits);
    qint64 whole = 0;
    qint64 fraction = 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        whole = StrToInt64Safe(text);
    } else {
        whole = StrToInt64Safe(text.left(point));
        // Zeros are added before the cut so that a short group gets its full weight: with two
        // digits '12.5' makes '500', then '50', and the result is 1250. '12.349' keeps '34' and
        // gives 1234, without rounding.
        const QString group = (text.mid(point + 1) + QString(digits, QLatin1Char('0'))).left(digits);
        // A second point spoils the group if it falls within the kept digits: '1.2.3' with two
        // digits has the group '2.', so the fraction is 0 and the result 100.
        fraction = AllDigits(group) ? group.toLongLong() : 0;
    }
    constexpr qint64 Max = std::numeric_limits<qint32>::max();
    // Bounding the whole part first keeps the multiplication below well inside 64 bits, even with
    // a scale of 10000.
    if (whole > Max || whole < -Max)
        return 0;
    qint64 result = whole * scale + fraction;
    // The sign is applied to the finished sum because a whole part of 0 could not carry it: '-0.5'
    // in hundredths is 0 * 100 + 50, then -50.
    if (negative)
        result = -result;
    // The scaled value must fit 32 bits, not just the whole part: in hundredths 21474836.47 is the
    // largest that passes, and 21474836.48 gives 0.
    if (result > Max || result < std::numeric_limits<qint32>::min())
        return 0;
    return static_cast<qint32>(result);
}

} // namespace

QString UpperCaseAscii(const QString &text)
{
    return UpperAsciiText(text);
}

namespace {

QChar UpperCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return UpperAscii(c);
    // The small letters of the code page whose capitals it also holds: the Latin-1 letters but the
    // division sign, and the four of the 0x80..0x9F block (y with diaeresis becomes U+0178).
    if ((u >= 0x00E0 && u <= 0x00FE && u != 0x00F7))
        return QChar(char16_t(u - 0x20));
    switch (u) {
    // This letter needs its own case, since subtracting 0x20 as for its neighbours would turn it
    // into U+00DF, the sharp s.
    case 0x00FF:
        return QChar(char16_t(0x0178));
    case 0x0161: // s caron
    case 0x0153: // oe
    case 0x017E: // z caron
        // In Unicode these capitals stand one place before their small letters: U+0161 becomes
        // U+0160.
        return QChar(char16_t(u - 1));
    default:
        return c;
    }
}

} // namespace

QString UpperCaseCp1252(const QString &text)
{
    return Guarded(Module, 137, QString(), [&] {
        QString out = text;
        for (QChar &c : out)
            c = UpperCp1252(c);
        return out;
    });
}

const Array1<QString, 7> &DayNames()
{
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The table counts from 1 and the literal list from 0, hence i - 1 in the loop.
    static const Array1<QString, 7> names = [] {
        Array1<QString, 7> a;
        const char *const n[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        for (int i = 1; i <= 7; ++i)
            a[i] = QString::fromLatin1(n[i - 1]);
        return a;
    }();
    return names;
}

const Array1<QString, 12> &MonthNames()
{
    static const Array1<QString, 12> names = [] {
        Array1<QString, 12> a;
        const char *const n[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
        for (int i = 1; i <= 12; ++i)
            a[i] = QString::fromLatin1(n[i - 1]);
        return a;
    }();
    return names;
}

const Array1<QString, 12> &FrenchMonthNames()
{
    static const Array1<QString, 12> names = [] {
        Array1<QString, 12> a;
        // Written as UTF-16 with escapes for the accented capitals, so the names do not depend on
        // the encoding of the source file.
        const char16_t *const n[] = {u"JANVIER", u"F\u00C9VRIER", u"MARS",      u"AVRIL",   u"MAI",      u"JUIN",
                                     u"JUILLET", u"AOUT",         u"SEPTEMBRE", u"OCTOBRE", u"NOVEMBRE", u"D\u00C9CEMBRE"};
        for (int i = 1; i <= 12; ++i)
            a[i] = QString::fromUtf16(n[i - 1]);
        return a;
    }();
    return names;
}

// ---- Text ----

QString TrimBlanks(const QString &text)
{
    return Guarded(Module, 101, QString(), [&] {
        qsizetype first = 0;
        qsizetype last = text.size();
        // Text of blanks only ends with first equal to last and gives empty text. Tabs and line
        // ends are not blanks here and stay.
        while (first < last && text.at(first) == Blank)
            ++first;
        while (last > first && text.at(last - 1) == Blank)
            --last;
        return text.mid(first, last - first);
    });
}

QString TrimWhiteSpace(const QString &text)
{
    return Guarded(Module, 102, QString(), [&] {
        qsizetype first = 0;
        qsizetype last = text.size();
        // The limit takes in tabs, line ends and the other control characters, but a no-break
        // space (U+00A0) lies above it and stays.
        while (first < last && text.at(first).unicode() <= 0x20)
            ++first;
        while (last > first && text.at(last - 1).unicode() <= 0x20)
            --last;
        return text.mid(first, last - first);
    });
}

QString RemoveBlanks(const QString &text)
{
    return Guarded(Module, 103, QString(), [&] {
        QString out;
        out.reserve(text.size());
        for (QChar c : text)
            if (c != Blank)
                out.append(c);
        return out;
    });
}

QString PadRight(const QString &text, int width)
{
    return Guarded(Module, 104, QString(), [&] {
        if (width <= 0)
            return QString();
        if (text.size() >= width)
            return text.left(width);
        return text + QString(width - text.size(), Blank);
    });
}

QString PadLeft(const QString &text, int width)
{
    return Guarded(Module, 105, QString(), [&] {
        if (width <= 0)
            return QString();
        // The cut is at the end although the padding is in front: '12345' in width 3 gives '123',
        // where FitRight would give '345'.
        if (text.size() >= width)
            return text.left(width);
        return QString(width - text.size(), Blank) + text;
    });
}

QString CenterText(const QString &text, int width)
{
    return Guarded(Module, 106, QString(), [&] {
        if (width <= 0)
            return QString();
        if (text.size() >= width)
            return text.left(width);
        const qsizetype spare = width - text.size();
        // The division rounds down, so the right side gets the larger share: 'ABC' in width 8 has
        // 5 spare blanks, 2 on the left and 3 on the right.
        const qsizetype left = spare / 2;
        return QString(left, Blank) + text + QString(spare - left, Blank);
    });
}

QString Blanks(int n)
{
    return RepeatChar(Blank, n);
}

QString RepeatChar(QChar character, int n)
{
    // Zero and negative counts give empty text, which lets callers pass on a computed width
    // without checking it.
    return Guarded(Module, 107, QString(), [&] { return n <= 0 ? QString() : QString(n, character); });
}

QString SpaceOutLetters(const QString &text)
{
    return Guarded(Module, 108, QString(), [&] {
        QString out;
        out.reserve(text.size() * 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i > 0)
                out.append(Blank);
            out.append(text.at(i));
        }
        return out;
    });
}

QString CapitalizeWords(const QString &text)
{
    return Guarded(Module, 109, QString(), [&] {
        QString out = text;
        // Only word starts are touched and nothing is lowered: 'anne-marie mcDONALD' becomes
        // 'Anne-Marie McDONALD'. An apostrophe does not start a word, so "o'neil" becomes
        // "O'neil".
        for (qsizetype i = 0; i < out.size(); ++i)
            if (i == 0 || out.at(i - 1) == Blank || out.at(i - 1) == QLatin1Char('-'))
                out[i] = UpperAscii(out.at(i));
        return out;
    });
}

QString ProperCaseFirstWord(const QString &text)
{
    return Guarded(Module, 110, QString(), [&] {
        QString out = text;
        // 'VAN DYKE' becomes 'Van DYKE'. With a leading blank the first word has length 0 and the
        // text comes back unchanged.
        qsizetype end = out.indexOf(Blank);
        if (end < 0)
            end = out.size();
        for (qsizetype i = 0; i < end; ++i)
            out[i] = i == 0 ? UpperAscii(out.at(i)) : LowerAscii(out.at(i));
        return out;
    });
}

QString ApplyAutoCapitalize(const QString &text, bool autoCapitalize)
{
    return Guarded(Module, 111, QString(), [&] { return autoCapitalize ? UpperCaseCp1252(text) : text; });
}

QString StripHtmlTags(const QString &text)
{
    return Guarded(Module, 112, QString(), [&] {
        QString out;
        out.reserve(text.size());
        qsizetype i = 0;
        while (i < text.size()) {
            if (text.at(i) == QLatin1Char('<')) {
                // The search takes the nearest '>' whatever lies between, so 'a<b<i>c' becomes
                // 'ac'. A '>' with no '<' before it is ordinary text and is kept.
                const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
                if (close < 0) {
                    // An unclosed "<" is text, not a tag: keep it and the rest.
                    out.append(text.mid(i));
                    break;
                }
                i = close + 1;
                continue;
            }
            out.append(text.at(i));
            ++i;
        }
        return out;
    });
}

QString StripLeadingNonDigits(const QString &text)
{
    return Guarded(Module, 113, QString(), [&] {
        // A sign before the number goes with the rest: '-12' gives '12', and 'No. 12a' gives
        // '12a'.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (IsDigit(text.at(i)))
                return text.mid(i);
        return QString();
    });
}

QString Plural(const QString &word, qint64 count)
{
    // Anything but exactly 1 takes the 's', 0 and negative counts included.
    return Guarded(Module, 114, QString(), [&] { return count == 1 ? word : word + QLatin1Char('s'); });
}

bool IsAllDigits(const QString &text)
{
    // Only the outer blanks are forgiven: a sign, a decimal point or a blank between digits makes
    // the result false.
    return Guarded(Module, 115, false, [&] { return AllDigits(TrimBlanks(text)); });
}

QString BoolToTF(bool flag)
{
    return flag ? QStringLiteral("T") : QStringLiteral("F");
}

QString BoolToYN(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

QString GenderWord(int half)
{
    return half == 2 ? QStringLiteral("Women") : QStringLiteral("Men");
}

QString GenderWordUpper(int half)
{
    return half == 2 ? QStringLiteral("WOMEN") : QStringLiteral("MEN");
}

QString OrdinalSuffix(const QString &numberText)
{
    return Guarded(Module, 116, QString(), [&] {
        const qint64 value = StrToInt64Safe(TrimBlanks(numberText));
        // Negating as an unsigned number also works for the most negative 64-bit value, whose
        // magnitude does not fit in a qint64.
        const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        const quint64 lastTwo = magnitude % 100;
        QString suffix = QStringLiteral("th");
        // Numbers ending in 11, 12 or 13 keep 'th' whatever their last digit: 112 gives '112th',
        // while 122 goes on to the switch and gives '122nd'.
        if (lastTwo < 11 || lastTwo > 13) {
            switch (magnitude % 10) {
            case 1:
                suffix = QStringLiteral("st");
                break;
            case 2:
                suffix = QStringLiteral("nd");
                break;
            case 3:
                suffix = QStringLiteral("rd");
                break;
            default:
                break;
            }
        }
        // The number is printed from its value, so '007' becomes '7th', and text that is no number
        // becomes '0th'.
        return QString::number(value) + suffix;
    });
}

QString FormatOfficialWithNation(const QString &name, const QString &nation)
{
    return Guarded(Module, 117, QString(), [&] {
        constexpr int Width = 26;
        QString result = name;
        // An empty name stays empty even when a nation is given, and a name that already fills the
        // width is returned without one.
        if (name.isEmpty() || name.size() >= Width)
            return result;
        // Cutting the name to 21 characters leaves 5 for a three-letter nation in brackets. A name
        // that already has a bracket gets no second one and is only aligned below.
        if (!result.contains(QLatin1Char('(')))
            result = result.left(21) + QLatin1Char('(') + nation + QLatin1Char(')');
        const qsizetype open = result.indexOf(QLatin1Char('('));
        if (open >= 0) {
            const QString head = result.left(open);
            const QString tail = result.mid(open);
            // 'Smith, John' with 'USA' has 11 + 5 characters, so 10 blanks go before the bracket.
            // A long nation can make this negative; then no blanks are added and the text runs
            // past 26.
            const qsizetype spare = Width - (head.size() + tail.size());
            result = head + (spare > 0 ? QString(spare, Blank) : QString()) + tail;
        }
        return result;
    });
}

QString CaptionText(const QString &text)
{
    return Guarded(Module, 146, QString(), [&] {
        QString caption = text;
        return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    });
}

QString CaptionTextBack(const QString &caption)
{
    return Guarded(Module, 147, QString(), [&] {
        QString text = caption;
        // The replacement goes from left to right without overlap, so '&&&&' gives '&&' and
        // exactly undoes CaptionText. A single '&' is left as it is.
        return text.replace(QLatin1String("&&"), QLatin1String("&"));
    });
}

// ---- Numbers ----

qint64 StrToInt64Safe(const QString &text)
{
    return Guarded(Module, 118, qint64(0), [&]() -> qint64 {
        const QString t = TrimWhiteSpace(text);
        if (t.size() <= 18 && AllDigits(t))
            return t.isEmpty() ? 0 : t.toLongLong();
        // At least one digit must follow the sign directly: '-' alone and '- 5' both give 0, and
        // so does '+5', since a plus sign is not accepted.
        if (t.size() >= 2 && t.at(0) == QLatin1Char('-') && AllDigits(t.mid(1))) {
            // Read digit by digit so that the most negative value still fits.
            constexpr quint64 Limit = quint64(std::numeric_limits<qint64>::max()) + 1;
            quint64 magnitude = 0;
            for (qsizetype i = 1; i < t.size(); ++i) {
                const quint64 digit = t.at(i).unicode() - u'0';
                // Tested before multiplying, so the magnitude cannot overflow. At
                // 922337203685477580 a further digit 8 still passes and reaches Limit exactly,
                // while a 9 returns 0.
                if (magnitude > (Limit - digit) / 10)
                    return 0;
                magnitude = magnitude * 10 + digit;
            }
            // A magnitude equal to Limit does not fit in a qint64, so it cannot be converted and
            // then negated like the others.
            return magnitude == Limit ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
        }
        return 0;
    });
}

qint32 DecimalToHundredths(const QString &text)
{
    return Guarded(Module, 119, qint32(0), [&] { return DecimalToScaled(text, 2); });
}

qint32 DecimalToThousandths(const QString &text)
{
    return Guarded(Module, 120, qint32(0), [&] { return DecimalToScaled(text, 3); });
}

qint32 DecimalToTenThousandths(const QString &text)
{
    return Guarded(Module, 121, qint32(0), [&] { return DecimalToScaled(text, 4); });
}

qint64 RoundHalfUp(double x)
{
    return Guarded(Module, 122, qint64(0), [&] {
        // 2^63 is exactly representable; anything from there on (or not a number) has no answer.
        constexpr double Limit = 9223372036854775808.0;
        // The two ends differ on purpose: -2^63 itself fits in 64 bits and is accepted, 2^63 does
        // not. The exception ends in Guarded, which returns 0.
        if (!std::isfinite(x) || x >= Limit || x < -Limit)
            throw ERangeError("RoundHalfUp: value outside the 64-bit range");
        return static_cast<qint64>(std::llround(x));
    });
}

qint32 PowerOfTen(int n)
{
    // 10^9 is the largest power of ten that fits in 32 bits. A caller that divides by the result
    // must rule out the 0 given here, as ScaledToText does.
    if (n < 0 || n > 9)
        return 0;
    qint32 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

QString IntToTextWidth(qint64 value, int width)
{
    return Guarded(Module, 123, QString(), [&] {
        const QString s = QString::number(value);
        if (width == 0)
            return s;
        // The minus sign counts as a character: -5 in width 4 gives '  -5', and -1234 gives
        // '****'.
        if (width >= s.size())
            return QString(width - s.size(), Blank) + s;
        // Too long for its column: show that it does not fit rather than its first digits.
        return RepeatChar(QLatin1Char('*'), width);
    });
}

QString IntToTextWidthOrBlank(qint64 value, int width)
{
    // Width 0 with value 0 gives empty text here, whereas IntToTextWidth would give '0'.
    return Guarded(Module, 124, QString(), [&] { return value == 0 ? Blanks(width) : IntToTextWidth(value, width); });
}

QString IntToTextZeroPad(qint64 value, int width)
{
    return Guarded(Module, 125, QString(), [&] {
        const QString s = QString::number(value);
        if (width <= s.size())
            return s;
        return QString(width - s.size(), QLatin1Char('0')) + s;
    });
}

QString ScaledToText(qint64 value, int width, int decimals)
{
    return Guarded(Module, 126, QString(), [&] {
        // Checked before PowerOfTen is used, because its 0 for an exponent out of range would
        // become a division by zero.
        if (decimals < 0 || decimals > 9)
            throw ERangeError("ScaledToText: decimals outside 0..9");
        // Sign and magnitude are handled apart because the whole part may be 0: -5 with two
        // decimals gives '0', then '0.05', and the sign put in front makes '-0.05'.
        const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        const quint64 scale = static_cast<quint64>(PowerOfTen(decimals));
        QString text = QString::number(magnitude / scale);
        // The remainder is filled with zeros on the left, so 1205 with two decimals reads '12.05'
        // and not '12.5'.
        if (decimals > 0)
            text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
        if (value < 0)
            text.prepend(QLatin1Char('-'));
        if (width == 0)
            return text;
        // Sign and point take up width too: '12.05' fits in 5, but in width 4 it becomes '****'.
        if (text.size() <= width)
            return QString(width - text.size(), Blank) + text;
        return RepeatChar(QLatin1Char('*'), width);
    });
}

QString ScaledToTextOrBlank(qint64 value, int width, int decimals)
{
    return Guarded(Module, 127, QString(),
                   [&] { return value == 0 ? Blanks(width) : ScaledToText(value, width, decimals); });
}

// ---- Times and dates ----

QString FormatTimeMs(qint64 ms, int width, int precision)
{
    return Guarded(Module, 128, QString(), [&] {
        if (ms < 0)
            return QStringLiteral("[-error]");
        // Zero gives empty text and not width blanks, so unlike FormatSeconds it does not fill its
        // column.
        if (ms == 0)
            return QString();
        const qint64 d = ms % 1000;
        // For 65432 ms this makes '    1:05.' and d is 432; the branches below add '432', '4' or
        // '43', dropping the further digits without rounding.
        QString text = WholeSecondsText(ms / 1000) + QLatin1Char('.');
        if (precision == 1000)
            text += Zeros(d, 3);
        else if (precision == 10)
            text += QString::number(d / 100);
        else
            text += Zeros(d / 10, 2);
        // A time wider than its column is shown whole: cutting its hours off would print another time.
        const QString digits = TrimBlanks(text);
        // Measured without the leading blanks, since those may be given up: '1:05.43' fits width
        // 7, while in width 6 it is returned whole and runs past the column. Width 0 passes on to
        // FitRight, which gives empty text.
        if (width > 0 && digits.size() > width)
            return digits;
        return FitRight(text, width);
    });
}

QString FormatTimeMsThousandths(qint64 ms, int width)
{
    return Guarded(Module, 129, QString(), [&] { return FormatTimeMs(ms, width, 1000); });
}

QString FormatTimeXC(qint64 ms, int width, bool sprint)
{
    return Guarded(Module, 130, QString(), [&] { return FormatTimeMs(ms, width, sprint ? 100 : 10); });
}

QString FormatSeconds(qint64 seconds, int width)
{
    return Guarded(Module, 131, QString(), [&] {
        if (seconds == 0)
            return Blanks(width);
        if (seconds < 0)
            return QStringLiteral("[-error]");
        return FitRight(WholeSecondsText(seconds), width);
    });
}

namespace {
// In microseconds, a little over 596 hours. Below it the milliseconds passed on to
// FormatTimeMsThousandths stay under 2^31.
constexpr qint64 LargestTime64 = 2147483647LL * 1000; // first value too large to show
}

QString FormatTime64(int width, qint64 microseconds)
{
    return Guarded(Module, 132, QString(), [&] {
        if (microseconds <= 0 || microseconds >= LargestTime64)
            return QString();
        // Below one millisecond the division further down would give 0, which FormatTimeMs shows
        // as empty text, so the result is put together here. It is not aligned to width.
        if (microseconds < 1000)
            return QStringLiteral("0.000") + Zeros(microseconds, 3);
        // Three columns are kept back for the last digits: 5432123 in width 15 makes 5432 ms in
        // width 12, '       5.432', and then '123' is added.
        return FormatTimeMsThousandths(microseconds / 1000, width - 3) + Zeros(microseconds % 1000, 3);
    });
}

QString FormatTime64TenThousandths(int width, qint64 microseconds)
{
    return Guarded(Module, 133, QString(), [&] {
        if (microseconds <= 0 || microseconds >= LargestTime64)
            return QString();
        // The first digit after the milliseconds, cut and not rounded: 5432123 leaves 123, which
        // gives '1' and the text '5.4321'.
        const QString digit = QString::number((microseconds % 1000) / 100);
        if (microseconds < 1000)
            return QStringLiteral("0.000") + digit;
        return FormatTimeMsThousandths(microseconds / 1000, width - 1) + digit;
    });
}

QString FormatTimeApostrophe(qint64 ms)
{
    return Guarded(Module, 134, QString(), [&] {
        if (ms == 0)
            return Blanks(7);
        if (ms < 0)
            return QStringLiteral("[-error]");
        const qint64 seconds = (ms / 1000) % 60;
        const QString hundredths = Zeros((ms % 1000) / 10, 2);
        // The two blanks stand in for a one-digit minute and its apostrophe, so times under ten
        // minutes and the blanks for 0 are all 7 characters wide.
        if (ms < 60000)
            return QStringLiteral("  ") + Aligned(seconds, 2) + QLatin1Char('.') + hundredths;
        // Minutes are not carried into hours: 754560 ms gives 12'34.56 and 3725000 ms gives
        // 62'05.00.
        return QString::number(ms / 60000) + QLatin1Char('\'') + Zeros(seconds, 2) + QLatin1Char('.') + hundredths;
    });
}

qint32 DateToYmd(const QDate &date)
{
    return Guarded(Module, 135, qint32(0), [&] {
        if (!date.isValid())
            return qint32(0);
        // March 5, 2023 becomes 20230305. With the year in the highest digits, such numbers
        // compare in date order.
        return static_cast<qint32>(date.year() * 10000 + date.month() * 100 + date.day());
    });
}

QString FormatYmdDate(qint32 ymd, int style, bool french)
{
    return Guarded(Module, 136, QString(), [&]() -> QString {
        // Takes apart what DateToYmd puts together: 20230305 gives year 2023, month 305 / 100 = 3
        // and day 5.
        const int year = ymd / 10000;
        const int month = (ymd % 10000) / 100;
        const int day = ymd % 100;
        // In C++ the remainder of a negative year is negative, and its minus sign would spoil the
        // two-digit field.
        const int shortYear = qAbs(year % 100);
        const auto slashDate = [&](const QString &yearText) {
            return Aligned(month, 2) + QLatin1Char('/') + Aligned(day, 2) + QLatin1Char('/') + yearText;
        };
        const auto dayName = [&]() -> QString {
            const QDate date(year, month, day);
            // Only styles 6 and 7 need a real calendar date: 20230230 gives them empty text, while
            // styles 2 to 5 print the numbers as they stand.
            if (!date.isValid())
                return QString();
            // Sunday is 7 in Qt, and 7 % 7 + 1 = 1; Monday goes from 1 to 2 and Saturday from 6 to
            // 7.
            return DayNames()[date.dayOfWeek() % 7 + 1]; // Qt counts Monday as 1, the table Sunday
        };
        switch (style) {
        case 1:
            // Keeps the index within the twelve month names. The day is not checked in this style.
            if (month < 1 || month > 12)
                return QString();
            if (french)
                return QString::number(day) + Blank + FrenchMonthNames()[month] + Blank + QString::number(year);
            return MonthNames()[month] + Blank + QString::number(day) + QStringLiteral(", ") + QString::number(year);
        case 2:
            return slashDate(Zeros(shortYear, 2));
        case 3:
            return Zeros(day, 2) + QLatin1Char('-') + Zeros(month, 2) + QLatin1Char('-') + Zeros(shortYear, 2);
        case 4:
            return Zeros(day, 2) + QLatin1Char('-') + Zeros(month, 2) + QLatin1Char('-') + QString::number(year);
        case 5:
            return slashDate(QString::number(year));
        case 6: {
            const QString name = dayName();
            return name.isEmpty() ? QString() : name + Blank + slashDate(QString::number(year));
        }
        case 7:
            return dayName();
        default:
            return QString();
        }
    });
}

} // namespace pistora
