#include "core/base/TimeEntry.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"

#include <limits>

namespace pistora {

namespace {

const char *const Module = "USSALib";

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

bool OnlyTimeCharacters(const QString &text)
{
    for (QChar c : text)
        if (!IsDigit(c) && c != QLatin1Char(':') && c != QLatin1Char('.'))
            return false;
    return true;
}

QString CharacterWarning(const QString &text)
{
    return QStringLiteral("Invalid characters in Time\r'") + text + QLatin1Char('\'');
}

// A digits-only part of a time; an empty part is 0. More digits than a 64-bit value holds is a
// time beyond any range.
qint64 PartValue(const QString &digits)
{
    if (digits.size() > 18)
        throw ERangeError("time part too long");
    return StrToInt64Safe(digits);
}

qint64 MulAdd(qint64 total, qint64 value, qint64 unit)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(value, unit, &product) || __builtin_add_overflow(total, product, &total))
        throw ERangeError("time beyond the 64-bit range");
    return total;
}

// The parts of a time with one or two colons: [hours:]minutes:seconds[.fraction]. False when a
// part is not a number ('1.2.3', where the fraction is '2.3').
struct TimeParts {
    QString hours, minutes, seconds, fraction;
};

bool SplitTime(QString text, int colons, TimeParts &parts)
{
    if (colons == 2) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        parts.hours = text.left(colon);
        text = text.mid(colon + 1);
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    parts.minutes = text.left(colon);
    text = text.mid(colon + 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        parts.fraction = text.mid(point + 1);
        text = text.left(point);
    }
    parts.seconds = text;
    return AllDigits(parts.hours) && AllDigits(parts.minutes) && AllDigits(parts.seconds) &&
           AllDigits(parts.fraction);
}

// The fraction scaled by the digits it has, keeping at most `digits` of them: '5' -> 500 and
// '05' -> 50 for thousandths.
qint64 FractionValue(const QString &fraction, int digits)
{
    const QString kept = fraction.left(digits);
    return PartValue(kept) * PowerOfTen(digits - int(kept.size()));
}

} // namespace

bool ParseTimeEntry(QString &text, qint32 &ms, TimeEntryWarnings warnings)
{
    ms = 0;
    text = TrimWhiteSpace(text);
    return Guarded(Module, 201, false, [&] {
        const QString typed = text;
        const auto warn = [warnings](const QString &message) {
            if (warnings == TimeEntryWarnings::Shown)
                ThePrompts().warning(message);
        };
        const QString formatWarning = QStringLiteral("Invalid format for time '") + typed + QLatin1Char('\'') +
                                      QLatin1Char('\r') +
                                      QStringLiteral("Must be either hh:mm:ss.ttt or hhmmssttt or a subset");
        if (!OnlyTimeCharacters(typed)) {
            warn(CharacterWarning(typed));
            return false;
        }
        QString t = typed;
        int colons = int(t.count(QLatin1Char(':')));
        if (colons == 0 && t.contains(QLatin1Char('.'))) {
            t.prepend(QStringLiteral("0:")); // a lone decimal number is seconds
            colons = 1;
        }
        if (colons >= 3) {
            warn(formatWarning);
            return false;
        }

        qint64 total = 0;
        if (colons > 0) {
            TimeParts parts;
            if (!SplitTime(t, colons, parts)) {
                // A part that is not a number would otherwise read as 0 and give a wrong time.
                warn(formatWarning);
                return false;
            }
            total = MulAdd(total, PartValue(parts.hours), 3600000);
            total = MulAdd(total, PartValue(parts.minutes), 60000);
            total = MulAdd(total, FractionValue(parts.fraction, 3), 1);
            total = MulAdd(total, PartValue(parts.seconds), 1000);
        } else {
            // Digits only: hhmmssttt read from the right.
            const qint64 v = PartValue(t);
            if (v > std::numeric_limits<qint32>::max())
                throw ERangeError("time beyond the 32-bit range");
            const qint64 ttt = v % 1000;
            const qint64 ss = (v % 100000) / 1000;
            const qint64 mm = (v % 10000000) / 100000;
            const qint64 hh = v / 10000000;
            total = ((hh * 60 + mm) * 60 + ss) * 1000 + ttt;
        }
        if (total > std::numeric_limits<qint32>::max())
            throw ERangeError("time beyond the 32-bit range");

        ms = static_cast<qint32>(total);
        // One column more than the usual 12, so that a time of 100 hours or more keeps its first
        // digit; below that the trimmed text is the same.
        text = total > 0 ? TrimBlanks(FormatTimeMsThousandths(total, 13)) : QString();
        return true;
    });
}

bool ParseTimeEntryMicro(QString &text, qint64 &microseconds, TimeEntryWarnings warnings)
{
    microseconds = 0;
    text = TrimWhiteSpace(text);
    return Guarded(Module, 202, false, [&] {
        const QString typed = text;
        const QString formatWarning =
            QStringLiteral("Invalid format for time '") + typed + QLatin1Char('\'') + QLatin1Char('\r') +
            QStringLiteral("Must be hh:mm:ss.xxxxxx or a subset including punctuation");
        if (!OnlyTimeCharacters(typed)) {
            if (warnings == TimeEntryWarnings::Shown)
                ThePrompts().warning(CharacterWarning(typed));
            return false;
        }
        QString t = typed;
        if (!t.contains(QLatin1Char(':'))) {
            // Digits only are seconds with hundredths; the digits before the point then split from
            // the right into seconds, minutes and hours.
            if (!t.contains(QLatin1Char('.')) && t.size() >= 3)
                t.insert(t.size() - 2, QLatin1Char('.'));
            if (t.contains(QLatin1Char('.'))) {
                t.insert(qMax<qsizetype>(0, t.indexOf(QLatin1Char('.')) - 2), QLatin1Char(':'));
                t.insert(qMax<qsizetype>(0, t.indexOf(QLatin1Char(':')) - 2), QLatin1Char(':'));
            }
        }
        const int colons = int(t.count(QLatin1Char(':')));
        TimeParts parts;
        if ((colons != 1 && colons != 2) || !SplitTime(t, colons, parts)) {
            if (warnings == TimeEntryWarnings::Shown)
                ThePrompts().warning(formatWarning);
            return false;
        }
        qint64 total = 0;
        total = MulAdd(total, PartValue(parts.hours), 3600LL * 1000000);
        total = MulAdd(total, PartValue(parts.minutes), 60LL * 1000000);
        total = MulAdd(total, FractionValue(parts.fraction, 6), 1);
        total = MulAdd(total, PartValue(parts.seconds), 1000000);

        microseconds = total;
        // One column more than the usual 15 for the same reason as above.
        text = total > 0 ? TrimBlanks(FormatTime64(16, total)) : QString();
        return true;
    });
}

} // namespace pistora
