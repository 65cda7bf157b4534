#include "timing/rules/SingleCourseOutputs.h"

#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/order/VideoFeed.h"
#include "hardware/rules/TimingStation.h"

namespace pistora {

LiveServiceOutputs::~LiveServiceOutputs() = default;

SingleCourseOutputs::~SingleCourseOutputs() = default;

void SingleCourseOutputs::AddLogLine(const QString &line)
{
    AddToLog(line, true);
}

bool SingleCourseOutputs::TimerHasPrinter() const
{
    return station_ && station_->PrintingTimerSelected();
}

void SingleCourseOutputs::SendToPrinter(const QString &line)
{
    if (station_)
        station_->Printer.SendToPrinter(line);
}

int SingleCourseOutputs::NumberOfBoards() const
{
    return station_ ? station_->Board.NumberOfBoards() : 1;
}

void SingleCourseOutputs::ResultToScoreboard(int board, const QString &bib, int rank, qint32 timeMs, int course)
{
    if (station_)
        station_->Board.ResultToScoreboard(board, bib, rank, timeMs, course);
}

void SingleCourseOutputs::ScoreboardCountFrom(int board, const QString &bib, qint32 startMs, int run)
{
    if (station_)
        station_->Board.ScoreboardCountFrom(board, bib, startMs, run);
}

void SingleCourseOutputs::ClearScoreboardCount(int board)
{
    if (station_)
        station_->Board.ClearScoreboardCount(board);
}

void SingleCourseOutputs::QueueRTTask(qint32 position, const QString &toSend)
{
    pistora::QueueRTTask(QLatin1Char('C'), position, toSend);
}

bool SingleCourseOutputs::VideoEventsEnabled() const
{
    return pistora::VideoEventsEnabled();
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
