/*
 * Reads score records from the keypads, logs each with a note on its validity and hands the usable
 * ones to the scoring code. On each timer tick PollKeyPadRecord fetches at most one record and
 * AppendKeyPadRow stores it with the verdict of KeyPadRecordNote. GetNextScore later walks the log
 * from a read position kept in the log itself. An empty note is what marks a row as usable, so a
 * text in that column has an effect beyond display.
 */
#include "hardware/rules/KeyPadLog.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "vendor-interfaces/Srt1000Library.h"

#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "KeyPadLog";

// A keypad field: its value and one character after it, which means nothing to us.
QString WithoutLastCharacter(const QString &text)
{
    // Turns "85#" into "85"; an empty text stays empty.
    return text.left(qMax(0, int(text.size()) - 1));
}

} // namespace

QString KeyPadJudgeLabel(int device)
{
    return Guarded(Module, 9001, QString(), [&] {
        if (device == FirstKeyPad)
            return QStringLiteral("   Head");
        // Character 65 is "A", so adding 63 gives A for device 2 and B for device 3.
        return QStringLiteral("   ") + QChar(char16_t(device + 63));
    });
}

QString KeyPadStampText(const QDateTime &when)
{
    return Guarded(Module, 9002, QString(), [&] {
        return when.toString(QStringLiteral("M/d/yyyy h:mm:ss ap"));
    });
}

QString KeyPadRecordNote(const SexType &half, int device, const QString &bib, const QString &score)
{
    return Guarded(Module, 9003, QString(), [&] {
        // The checks run in a fixed order and the first failure supplies the note: device, bib,
        // competitor, then score. An empty result means the record can be scored.
        if (device < FirstKeyPad || device > LastKeyPad)
            return InvalidDeviceNote;
        if (bib.isEmpty())
            return BlankBibNote;
        int position = 0;
        if (!FindCompetitorByBib(half, bib, position, ForerunnerForms::Plain))
            return BibNotFoundNote;
        // The first keypad is the head judge's, and the rules are looser for it: its score may be
        // blank or negative. The other keypads need a score of at least 0.
        const bool judge = device > FirstKeyPad;
        if (judge && TrimBlanks(score).isEmpty())
            return JudgeScoreMissingNote;
        const qint32 hundredths = DecimalToHundredths(TrimBlanks(score));
        // The upper limit holds for every keypad: 10000 hundredths, or 100.00, is still accepted.
        if ((judge && hundredths < 0) || hundredths > 10000)
            return InvalidScoreNote;
        return QString();
    });
}

int AppendKeyPadRow(KeyPadLogType &log, const SexType &half, const QDateTime &now, int device, const QString &bib,
                    const QString &score)
{
    return Guarded(Module, 9004, 0, [&] {
        // An empty log gets no new row; its existing last row is filled instead, so Rows must hold
        // at least one row even then.
        if (!log.IsEmpty())
            log.Rows.append(KeyPadLogRowType());
        // Taken after the append, which may move the rows in memory and would invalidate an
        // earlier reference.
        KeyPadLogRowType &row = log.Rows.back();
        row[KeyPadStampColumn] = KeyPadStampText(now);
        row[KeyPadColumn] = QString::number(device);
        row[KeyPadJudgeColumn] = KeyPadJudgeLabel(device);
        row[KeyPadBibColumn] = bib;
        row[KeyPadScoreColumn] = score;
        row[KeyPadNotesColumn] = KeyPadRecordNote(half, device, bib, score);
        // The row count is also the new row's number counted from 1, the form SetKeyPadLogNote
        // takes. A failure gives 0, which is no row.
        return int(log.Rows.size());
    });
}

bool PollKeyPadRecord(Srt1000Library &library, KeyPadLogType &log, const SexType &half, const QDateTime &now)
{
    return Guarded(Module, 9005, false, [&] {
        Srt1000Record record; // every field zeroed: request 0 asks for a keypad record
        // Any result other than 1 is treated as no record, and the log stays as it was.
        if (library.dll_get_next_timer_record(record) != 1)
            return false;
        // The outer blanks go first so that the cut hits the real last character, and the second
        // trim removes blanks that stood before it: "12 #" becomes "12 " and then "12".
        const QString bib = TrimBlanks(WithoutLastCharacter(TrimBlanks(Srt1000TextOf(record.Field(14)))));
        const QString score = WithoutLastCharacter(TrimBlanks(Srt1000TextOf(record.Field(10))));
        // The record is logged even when it is unusable; its note then keeps it from being scored.
        AppendKeyPadRow(log, half, now, record.Device, bib, score);
        return true;
    });
}

bool GetNextScore(KeyPadLogType &log, int &LogRowNum, int &Judge, int &Score, QString &Bib)
{
    return Guarded(Module, 9006, false, [&] {
        if (log.IsEmpty())
            return false;
        // The read position is a grid row; -1 and 0 (the title row) both read from the first row.
        while (log.PosInGrid < int(log.Rows.size())) {
            // The position moves before the note is looked at, so a noted row is passed for good
            // and is not offered again if its note is cleared later. From -1 or 0 it goes to 1,
            // which is Rows[0].
            log.PosInGrid = qMax(log.PosInGrid + 1, 1);
            const KeyPadLogRowType &row = log.Rows[log.PosInGrid - 1];
            if (!row[KeyPadNotesColumn].isEmpty())
                continue;
            LogRowNum = log.PosInGrid;
            // The judge number is one below the device number, so device 1 is judge 0.
            Judge = int(StrToInt64Safe(TrimBlanks(row[KeyPadColumn]))) - 1;
            Bib = TrimBlanks(row[KeyPadBibColumn]);
            Score = DecimalToHundredths(TrimBlanks(row[KeyPadScoreColumn]));
            return true;
        }
        return false;
    });
}

void SetKeyPadLogNote(KeyPadLogType &log, int logRow, const QString &note)
{
    GuardedVoid(Module, 9007, [&] {
        // Rows count from 1 here, as in LogRowNum, and a number outside the log changes nothing. A
        // note set before GetNextScore reaches the row also keeps that row from being scored.
        if (logRow >= 1 && logRow <= int(log.Rows.size()))
            log.Rows[logRow - 1][KeyPadNotesColumn] = note;
    });
}

QStringList KeyPadLogPrintLines(const KeyPadLogType &log, const QString &mainCaption)
{
    return Guarded(Module, 9008, QStringList(), [&] {
        QStringList lines{mainCaption + QStringLiteral(" - Key Pad Log"), QString(),
                          QStringLiteral("             Date/Time              KeyPad      Judge      Bib      Score      Notes")};
        for (const KeyPadLogRowType &row : log.Rows)
            lines << PadLeft(row[KeyPadStampColumn], 23) + PadLeft(row[KeyPadColumn], 15) +
                         PadLeft(TrimBlanks(row[KeyPadJudgeColumn]), 15) + PadLeft(row[KeyPadBibColumn], 15) +
                         PadLeft(row[KeyPadScoreColumn], 15) + PadLeft(row[KeyPadNotesColumn], 15);
        return lines;
    });
}

KeyPadLogPoller::KeyPadLogPoller(QObject *parent)
    : QObject(parent)
{
    // The timer is a child of this object and is deleted with it. It does not run until Start is
    // called.
    KeyPadTimer = new QTimer(this);
    KeyPadTimer->setInterval(100);
    connect(KeyPadTimer, &QTimer::timeout, this, &KeyPadLogPoller::KeyPadTimerTimer);
}

KeyPadLogPoller::~KeyPadLogPoller() = default;

void KeyPadLogPoller::Start()
{
    KeyPadTimer->start();
}

void KeyPadLogPoller::Stop()
{
    KeyPadTimer->stop();
}

void KeyPadLogPoller::KeyPadTimerTimer()
{
    GuardedVoid(Module, 9009, [this] {
        // One record is taken per tick, so at 100 ms a backlog drains at no more than about ten
        // records a second. RowAdded is emitted after the row is in the log, so a receiver can
        // read it at once.
        if (PollKeyPadRecord(TheSrt1000Library(), KeyPadLog(), CurrentHalf(), QDateTime::currentDateTime()))
            Q_EMIT RowAdded();
    });
}

} // namespace pistora
