/*
 * Turns a typed minimum run time into milliseconds with one pattern and a 32-bit limit, and words
 * the refusal shown when either rejects the entry.
 */
#include "timing/rules/MinimumTimeEntry.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

#include <QRegularExpression>

#include <limits>

namespace pistora {

namespace {

const char *const Module = "MinimumTime";

} // namespace

MinimumTimeReading ReadMinimumTimeEntry(const QString &entry)
{
    return Guarded(Module, 101, MinimumTimeReading(), [&] {
        static const QRegularExpression form(QStringLiteral("^(?:(\\d{1,9}):)?(\\d{1,9})(?:\\.(\\d{1,3}))?$"));
        const QRegularExpressionMatch match = form.match(TrimBlanks(entry));
        MinimumTimeReading reading;
        if (!match.hasMatch())
            return reading;
        const qint64 minutes = match.captured(1).toLongLong();
        const qint64 seconds = match.captured(2).toLongLong();
        // Pads the decimals to milliseconds: "5" becomes "500", "05" becomes "050", and no
        // decimals give "00", read as 0.
        const QString decimals = (match.captured(3) + QStringLiteral("00")).left(3);
        const qint64 ms = (minutes * 60 + seconds) * 1000 + decimals.toLongLong();
        // Nine-digit minutes fit the 64-bit sum but not the 32-bit result; 35791:23.647 is the
        // largest value accepted.
        if (ms > std::numeric_limits<qint32>::max())
            return reading;
        reading.Readable = true;
        reading.Ms = qint32(ms);
        return reading;
    });
}

QString MinimumTimeNotReadText(const QString &entry)
{
    return QStringLiteral("\"") + TrimBlanks(entry) +
           QStringLiteral("\" is not a minimum time.\r\rGive seconds (sss) or minutes and seconds (m:ss), or 0 for "
                          "none. The minimum time is unchanged.");
}

} // namespace pistora
