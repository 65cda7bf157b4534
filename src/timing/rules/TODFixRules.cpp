/*
 * Reads the timing log into two parallel lists, line texts and microsecond times, and works out
 * what a line's time would mean for one competitor's run. FixLineKindOf sorts a line by its words,
 * and parsing, hint and pick all rely on it, so they agree on what a line is. A time of 0 stands
 * for a line without a usable time, which gets no hint and changes nothing when picked. No
 * function keeps state or alters the run it is given: FixPick returns a changed copy, which the
 * caller must take over for the pick to count.
 */
#include "timing/rules/TODFixRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"

namespace pistora {

namespace {

const char *const Module = "TODFix";

// The time token: the blank-separated word that holds the line's first colon.
QString TimeToken(const QString &text)
{
    // In "Start 10:15:30.5 Bib 7" the colon is at 8 and the blanks around the word at 5 and 16, so
    // 10 characters from position 6 are taken. Without a blank before it, lastIndexOf gives -1 and
    // the word starts at 0.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    const qsizetype blankBefore = text.lastIndexOf(QLatin1Char(' '), colon);
    qsizetype blankAfter = text.indexOf(QLatin1Char(' '), colon);
    if (blankAfter < 0)
        blankAfter = text.size();
    return text.mid(blankBefore + 1, blankAfter - blankBefore - 1);
}

qint64 ToMs(qint64 microseconds)
{
    return microseconds / 1000; // truncated toward zero
}

// 4 and 5 are the stored numbers of DSQ and DNQ.
bool IsDisqualified(qint32 status)
{
    return status == 4 || status == 5;
}

} // namespace

const QList<FixLineWordType> &FixLineWords()
{
    // Lower-case first letters so "Start", " start assigned", "Hand Timing Start" and "start of
    // speed trap" all count; the dual-course screen's finishes are "Blue Fin ", "BlueFin " and
    // "Red Fin ".
    static const QList<FixLineWordType> words = {
        {"tart ", FixLineKind::Start},
        {"inish ", FixLineKind::Finish},
        {"Fin ", FixLineKind::Finish},
        {"ntermediate ", FixLineKind::Intermediate},
    };
    return words;
}

FixLineKind FixLineKindOf(const QString &line)
{
    // The line's end ends a word as a blank does ("... false start").
    const QString words = line + QLatin1Char(' ');
    // The first entry found decides, in table order and with case respected: a line holding both
    // "Start " and "Finish " counts as a start.
    for (const FixLineWordType &w : FixLineWords())
        if (words.contains(QLatin1String(w.Word)))
            return w.Kind;
    return FixLineKind::None;
}

int FixIntermediateNumber(const QString &line)
{
    return Guarded(Module, 101, 0, [&] {
        const QLatin1String word("ntermediate");
        const qsizetype at = line.indexOf(word);
        if (at < 0)
            return 0;
        // Skips the word and the one character after it: in "Intermediate 3" the word is found at
        // 1, so the digit is at 1 + 11 + 1 = 13. Just one character is read, which is enough for
        // numbers up to MaxIntervals; a line that ends before it gives 0.
        const qsizetype digit = at + word.size() + 1;
        if (digit >= line.size())
            return 0;
        const qint64 n = StrToInt64Safe(line.mid(digit, 1));
        return n >= 1 && n <= MaxIntervals ? int(n) : 0;
    });
}

FixLogType ParseTimingLog(const QStringList &logLines)
{
    return Guarded(Module, 102, FixLogType(), [&] {
        FixLogType log;
        log.Lines.reserve(logLines.size());
        log.Times.reserve(logLines.size());
        for (const QString &raw : logLines) {
            const QString text = raw.trimmed();
            qint64 t = 0;
            // Only lines of a known kind with a colon are parsed; others keep the time 0 and are
            // not reported as unreadable.
            if (FixLineKindOf(text) != FixLineKind::None && text.contains(QLatin1Char(':'))) {
                QString token = TimeToken(text);
                if (!ParseTimeEntryMicro(token, t, TimeEntryWarnings::Quiet)) {
                    // A failed parse may have left something in t, and 0 is what marks the line as
                    // unusable. The token is cut from the text again, so the list shows it as
                    // logged even if the parser altered its argument.
                    t = 0;
                    log.Unreadable << TimeToken(text);
                }
            }
            // Both lists grow for every line, usable or not, so one index serves for text and
            // time.
            log.Lines << text;
            log.Times << t;
        }
        return log;
    });
}

QString UnreadableTokensWarning(const FixLogType &log)
{
    if (log.Unreadable.isEmpty())
        return QString();
    // The count names all of them, but at most 10 are listed: with 12 the text says 12, shows 10
    // and ends in "...".
    QStringList shown = log.Unreadable.mid(0, 10);
    QString text = QString::number(log.Unreadable.size()) +
                   QStringLiteral(" lines of the timing log hold a time that could not be read; they cannot be used:\r") +
                   shown.join(QStringLiteral("\r"));
    if (log.Unreadable.size() > shown.size())
        text += QStringLiteral("\r...");
    return text;
}

bool FixLineNamesBib(const QString &line, const QString &bib)
{
    if (bib.isEmpty())
        return false;
    // The blank added at the end lets a bib close the line, and the one after the bib keeps "BIB
    // 1" from matching "BIB 12". Only the line is upper-cased, so the bib must come in upper case.
    return (QLatin1Char(' ') + line.toUpper() + QLatin1Char(' '))
        .contains(QStringLiteral("BIB ") + bib + QLatin1Char(' '));
}

QString FixLineMarker(const QString &line, qint64 t, const CompetitorType &competitor, int run)
{
    return Guarded(Module, 103, QString(), [&] {
        const TimeType &r = competitor.Time[run];
        // A line is marked when its time is one of the run's or when it names the bib. The test
        // for 0 keeps lines without a time from matching fields that are not set.
        bool usedTime = t != 0 && (t == r.Start || t == r.Finish);
        for (int n = 1; n <= MaxIntervals && !usedTime; ++n)
            usedTime = t != 0 && t == r.Interval[n];
        if (!usedTime && !FixLineNamesBib(line, competitor.Bib))
            return QString();
        if (t != 0 && t == r.Start)
            return QStringLiteral("   Start->>");
        if (t != 0 && t == r.Finish)
            return QStringLiteral("  Finish->>");
        for (int n = 1; n <= MaxIntervals; ++n)
            if (t != 0 && t == r.Interval[n])
                return QStringLiteral("   Int ") + QString::number(n) + QStringLiteral(" ->>");
        // The line names the bib, but its time is not in use in this run.
        return QStringLiteral("   =====>>");
    });
}

int ClampLogStart(int logStart, int lineCount)
{
    // The outer qMax wins when the log is shorter than the view, where lineCount - FixViewRows is
    // negative, so the result is then 0.
    return qMax(0, qMin(logStart, lineCount - FixViewRows));
}

int PositionLogAtTime(const FixLogType &log, qint64 t, int logStart)
{
    const int i = int(log.Times.indexOf(t));
    // Lines without a time hold 0, so a search for 0 would find one of them; such a t, or one not
    // in the log, leaves the view where it is.
    if (t == 0 || i < 0)
        return logStart;
    return ClampLogStart(i - 5, log.Count());
}

int PositionBarHeight(int logStart, int lineCount, int trackHeight)
{
    // Everything fits in the view; this also keeps the divisor below above zero.
    if (lineCount <= FixViewRows)
        return 0;
    // With 100 lines more than the view holds, a start at 25 and a track of 200 give 50. The
    // product is taken in 64 bits so it cannot overflow an int.
    return int(qint64(logStart) * trackHeight / (lineCount - FixViewRows));
}

FixHintType FixHint(const QString &line, qint64 t, const TimeType &run, int precision)
{
    return Guarded(Module, 104, FixHintType(), [&] {
        FixHintType hint;
        if (t == 0)
            return hint;
        // The height follows the number of text lines: 29 for one, 47 for two, 65 for three.
        auto set = [&hint](const QString &a, const QString &b, const QString &c, int height, bool matches) {
            hint.Shown = true;
            hint.Lines[0] = a;
            hint.Lines[1] = b;
            hint.Lines[2] = c;
            hint.Height = height;
            hint.Matches = matches;
        };
        switch (FixLineKindOf(line)) {
        case FixLineKind::Start:
            if (t == run.Start)
                set(QStringLiteral("This is the current Start Time"), QString(), QString(), 29, true);
            else if (t < run.Finish)
                set(QStringLiteral("This Start creates a valid elapsed of"),
                    FormatTimeMs(ToMs(run.Finish - t), 27, precision),
                    QStringLiteral("Click on line to use this Start Time..."), 65, true);
            else
                set(QStringLiteral("This does not match the Finish Time"),
                    QStringLiteral("Click to use this Start Time anyway"), QString(), 47, false);
            break;
        case FixLineKind::Finish:
            if (t == run.Finish)
                set(QStringLiteral("This is the current Finish"), QString(), QString(), 29, true);
            else if (run.Start != 0 && run.Start < t)
                set(QStringLiteral("This Finish creates a valid elapsed of"),
                    FormatTimeMs(ToMs(t - run.Start), 27, precision),
                    QStringLiteral("Click on line to use this Finish..."), 65, true);
            else
                set(QStringLiteral("This does not match the Start Time"),
                    QStringLiteral("Click to use this Finish Time anyway"), QString(), 47, false);
            break;
        case FixLineKind::Intermediate: {
            const int n = FixIntermediateNumber(line);
            if (n == 0)
                break;
            const QString number = QString::number(n);
            if (t == run.Interval[n])
                set(QStringLiteral("This is the current Intermediate ") + number, QString(), QString(), 29, true);
            else if (run.Start != 0 && run.Start < t)
                set(QStringLiteral("This Intermediate creates a valid time"),
                    QStringLiteral("to Intermediate ") + number + QStringLiteral(" of ") +
                        FormatTimeMs(ToMs(t - run.Start), 10, precision),
                    QStringLiteral("Click on line to use this Intermediate..."), 65, true);
            else
                set(QStringLiteral("This does not match the Start Time"),
                    QStringLiteral("Click to use this Intermediate anyway"), QString(), 47, false);
            break;
        }
        case FixLineKind::None:
            break;
        }
        return hint;
    });
}

// The time is taken even when start and finish do not fit together, as the hint's "anyway" texts
// announce. An intermediate leaves the status alone.
FixPickType FixPick(const TimeType &run, const QString &line, qint64 t, bool keepDisqualified)
{
    return Guarded(Module, 105, FixPickType(), [&] {
        FixPickType pick;
        pick.Run = run;
        if (t == 0)
            return pick;
        TimeType &r = pick.Run;
        bool toTime = false;
        switch (FixLineKindOf(line)) {
        case FixLineKind::Start:
            r.Start = t;
            // With a finish present the run becomes timed; without one, a DNS (0) turns into a DNF
            // (2), since the competitor has now started. Other statuses stay.
            if (r.Finish != 0)
                toTime = true;
            else if (r.Status == 0)
                r.Status = 2;
            pick.Applies = true;
            break;
        case FixLineKind::Finish:
            r.Finish = t;
            toTime = r.Start != 0;
            pick.Applies = true;
            break;
        case FixLineKind::Intermediate:
            if (const int n = FixIntermediateNumber(line); n != 0) {
                r.Interval[n] = t;
                pick.Applies = true;
            }
            break;
        case FixLineKind::None:
            break;
        }
        if (toTime) {
            // Must be read before the status is overwritten. It is reported whether or not
            // keepDisqualified then keeps the 4 or 5; the new time is stored in both cases.
            pick.OverDisqualified = IsDisqualified(r.Status);
            if (!(pick.OverDisqualified && keepDisqualified))
                r.Status = 1;
        }
        return pick;
    });
}

} // namespace pistora
