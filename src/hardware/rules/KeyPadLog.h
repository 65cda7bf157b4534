#pragma once

// The judges' keypad log: every record a keypad sends, with the time it came and a note that says
// why it is ignored (empty for a valid record). The rows are the core's (KeyPadLog() in
// core/model/TimingLogData.h: the race file saves them with the race); here are the poll that
// appends them, the read position the scoring window takes the valid rows by, and the printed log.

#include "core/model/TimingLogData.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace pistora {

class Srt1000Library;
struct SexType;

// The notes of an ignored record.
inline const QString InvalidDeviceNote = QStringLiteral("Invalid device number");
inline const QString BlankBibNote = QStringLiteral("Blank");
inline const QString BibNotFoundNote = QStringLiteral("Bib not found");
inline const QString JudgeScoreMissingNote = QStringLiteral("Judge score missing");
inline const QString InvalidScoreNote = QStringLiteral("Invalid score");
// What the scoring window notes on a head judge's confirmation of a row that lacks a score.
inline const QString OkWithoutAllScoresNote = QStringLiteral("OK without all scores!");

// Keypads 1 (the head judge) to 7 (judge F).
inline constexpr int FirstKeyPad = 1;
inline constexpr int LastKeyPad = 7;

// The judge column: "   Head" for keypad 1, three blanks and A..F for keypads 2..7.
QString KeyPadJudgeLabel(int device);
// The arrival column: the date and the time as "M/d/yyyy h:mm:ss am".
QString KeyPadStampText(const QDateTime &when);
// The note of a record, the first that applies; empty for a valid one. Device 0 is what the
// library gives when no device sent anything, so it is no judge's record either.
QString KeyPadRecordNote(const SexType &half, int device, const QString &bib, const QString &score);

// Reads one keypad record from the library (request 0) and appends its row; false when none came.
bool PollKeyPadRecord(Srt1000Library &library, KeyPadLogType &log, const SexType &half, const QDateTime &now);
// Appends a row of a record (the log's one empty row is taken first). Returns its grid row.
int AppendKeyPadRow(KeyPadLogType &log, const SexType &half, const QDateTime &now, int device, const QString &bib,
                    const QString &score);

// The next valid row after the read position: its grid row, judge (device - 1: 0 the head judge),
// score in hundredths and bib. Rows with a note are passed over for good.
bool GetNextScore(KeyPadLogType &log, int &LogRowNum, int &Judge, int &Score, QString &Bib);
// Writes a note into a grid row of the log (nothing for a row that is not there).
void SetKeyPadLogNote(KeyPadLogType &log, int logRow, const QString &note);

// The printed log: the caption line, an empty line, the column titles and a line per row.
QStringList KeyPadLogPrintLines(const KeyPadLogType &log, const QString &mainCaption);
// The print job's title.
inline const QString KeyPadLogJobTitle = QStringLiteral("Alpine/Snowboard/Cross Country");

// The keypads' own poll while a keypad window is open: one record per 100 ms turn into the log,
// from the library in force, checked against the current half.
class KeyPadLogPoller : public QObject {
    Q_OBJECT

public:
    explicit KeyPadLogPoller(QObject *parent = nullptr);
    ~KeyPadLogPoller() override;

    QTimer *KeyPadTimer = nullptr; // 100 ms, off until started
    void Start();
    void Stop();
    // One turn.
    void KeyPadTimerTimer();

Q_SIGNALS:
    // A row was appended to the log.
    void RowAdded();
};

} // namespace pistora
