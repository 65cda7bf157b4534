#pragma once

// The data of the timing log and of the judges' keypad log, which the race file saves with the
// race and the race clearing empties. Their windows show, print and echo them; the data lives here
// so that the race core keeps it without any window.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace pistora {

// ---------------------------------------------------------------------------------------------
// Timing log

inline constexpr int TimingLogPageLines = 55;

// The lines of the timing log, oldest first (line n of the log is TimingLogLines()[n - 1]).
const QStringList &TimingLogLines();
int TimingLogCount();
// Pages of 55 lines; an empty log has one (empty) page.
int NumPagesInLog();

// What the timing log's window does with a new line (show it, print a full page, echo it to the
// serial port) and with a cleared log. The window installs one; without it the log only stores.
class TimingLogListener {
public:
    virtual ~TimingLogListener();
    virtual void LineAdded(const QString &line, bool OKToPrint) { (void)line; (void)OKToPrint; }
    virtual void LogCleared() {}
};
// Installing nullptr removes it; the caller keeps ownership.
void InstallTimingLogListener(TimingLogListener *listener);

// Appends one line, unchanged. OKToPrint is false for lines replayed from a race file.
void AddToLog(const QString &s, bool OKToPrint);

// True while the lines stored in a race file are read back into the log. They were echoed and
// printed when they were first logged, so they are only shown again.
bool TimingLogReplaying();
// Marks the replay for its lifetime (the race-file reader holds one while it reads the log).
class TimingLogReplay {
public:
    TimingLogReplay();
    ~TimingLogReplay();
    TimingLogReplay(const TimingLogReplay &) = delete;
    TimingLogReplay &operator=(const TimingLogReplay &) = delete;
};
// Empties the log.
void ClearLog();

// The raw lines the timers sent, as the set-up window lists them.
QStringList &RawDataLines();

// ---------------------------------------------------------------------------------------------
// Keypad log

// Grid columns of a keypad log row.
enum KeyPadLogColumn { KeyPadStampColumn = 0, KeyPadColumn = 1, KeyPadJudgeColumn = 2, KeyPadBibColumn = 3,
                       KeyPadScoreColumn = 4, KeyPadNotesColumn = 5 };
inline constexpr int KeyPadLogColumns = 6;
using KeyPadLogRowType = std::array<QString, KeyPadLogColumns>;

// The keypad log grid: row 0 is the title row, data rows are 1 .. RowCount() - 1. An empty log
// has one data row whose cells are empty.
struct KeyPadLogType {
    QList<KeyPadLogRowType> Rows{KeyPadLogRowType()}; // data rows, grid row r = Rows[r - 1]
    qint32 PosInGrid = -1; // the grid row last handed to the scoring window; -1 none

    // Grid rows including the title row.
    int RowCount() const { return int(Rows.size()) + 1; }
    // Only the title row and one data row whose first cell is empty.
    bool IsEmpty() const { return Rows.size() == 1 && Rows.front()[KeyPadStampColumn].isEmpty(); }
};

KeyPadLogType &KeyPadLog();

// Empties every data row, leaves one empty row, and sets the read position to -1 so the next
// judged score is read from the start.
void ClearKeyPadLog();

} // namespace pistora
