#include "timing/rules/SingleCourseOutputs.h"

#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/order/VideoFeed.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/TimerPrinter.h"

namespace pistora {

SingleCourseOutputs::~SingleCourseOutputs() = default;

void SingleCourseOutputs::AddLogLine(const QString &line)
{
    AddToLog(line, true);
}

bool SingleCourseOutputs::TimerHasPrinter() const
{
    return WindowState().PrintingTimerSelected;
}

void SingleCourseOutputs::SendToPrinter(const QString &line)
{
    pistora::SendToPrinter(line);
}

int SingleCourseOutputs::NumberOfBoards() const
{
    const Scoreboard *board = TheScoreboard();
    return board ? board->NumberOfBoards() : 1;
}

void SingleCourseOutputs::ResultToScoreboard(int board, const QString &bib, int rank, qint32 timeMs, int course)
{
    if (Scoreboard *scoreboard = TheScoreboard())
        scoreboard->ResultToScoreboard(board, bib, rank, timeMs, course);
}

void SingleCourseOutputs::ScoreboardCountFrom(int board, const QString &bib, qint32 startMs, int run)
{
    if (Scoreboard *scoreboard = TheScoreboard())
        scoreboard->ScoreboardCountFrom(board, bib, startMs, run);
}

void SingleCourseOutputs::ClearScoreboardCount(int board)
{
    if (Scoreboard *scoreboard = TheScoreboard())
        scoreboard->ClearScoreboardCount(board);
}

void SingleCourseOutputs::QueueRTTask(qint32 position, const QString &toSend)
{
    pistora::QueueRTTask(QLatin1Char('C'), position, toSend);
}

bool SingleCourseOutputs::VideoEventsEnabled() const
{
    return pistora::VideoEventsEnabled(WindowState().USCSAOutputForVideoVisible);
}

void SingleCourseOutputs::SendVideoEvent(int position, int run, const QString &eventWord)
{
    pistora::SendVideoEvent(position, run, eventWord);
}

SingleCourseOutputs &DefaultSingleCourseOutputs()
{
    static SingleCourseOutputs outputs;
    return outputs;
}

} // namespace pistora
