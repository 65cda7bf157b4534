/*
 * Passes the single-course screen's calls on to the devices of a timing station, or to the shared
 * timing log, live-results queue and video feed. Device calls go through the station pointer,
 * which is tested at the call; without one, sends do nothing and queries answer with a fixed
 * default. The log, queue and video calls do not look at the station, so they work the same with
 * or without one. List positions refer to the current half unless the half is passed in.
 */
#include "timing/rules/SingleCourseOutputs.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/order/VideoFeed.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseFeeds.h"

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
    // One board is reported without a station, so a caller that loops over the boards still makes
    // one pass; what it sends then goes nowhere.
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

void SingleCourseOutputs::SetCustomScoreboardChoice(int item)
{
    if (station_)
        station_->Custom.SetCustomSBRadio(item);
}

void SingleCourseOutputs::SetScreenOpen(bool open)
{
    if (station_)
        station_->Board.SingleCourseScreenOpen = open;
}

bool SingleCourseOutputs::DigitalScoreboardShowing() const
{
    // The queue pointer is tested apart from the station, since a station can be there while its
    // queue is not.
    return station_ && station_->Displays.Queue() && station_->Displays.Queue()->Showing();
}

void SingleCourseOutputs::AddToDigitalScoreboardQueue(const QString &bib)
{
    if (station_ && station_->Displays.Queue())
        station_->Displays.Queue()->AddToQueue(bib);
}

void SingleCourseOutputs::RemoveFromDigitalScoreboardQueue(const QString &bib)
{
    if (station_ && station_->Displays.Queue())
        station_->Displays.Queue()->RemoveFromQueue(bib);
}

void SingleCourseOutputs::CodiCountFrom(qint32 ms)
{
    if (station_)
        station_->Codi.CodiCountFrom(ms);
}

void SingleCourseOutputs::CodiStopAt(qint32 ms, const QString &place, int position, int code)
{
    // The code is passed twice, so the competitor is compared with the others on the same result;
    // DifferenceFromWinnerString lets the two codes differ.
    if (station_)
        station_->Codi.CodiStopAt(ms, place, CodiToBeat(CurrentHalf(), position, code, code));
}

bool SingleCourseOutputs::CodiFreezesOnInterval(int n) const
{
    // The n > 0 test keeps 0 from matching a freeze setting that holds 0.
    return station_ && n > 0
        && (station_->Codi.Settings.FreezeInterval == n || station_->Codi.Settings.FreezeIntervalB == n);
}

bool SingleCourseOutputs::CodiFreezesOnSpeed(int n) const
{
    return station_ && n > 0 && station_->Codi.Settings.FreezeSpeed == n;
}

void SingleCourseOutputs::CodiShowSpeed(const QString &speed)
{
    if (station_)
        station_->Codi.CodiShowSpeed(speed);
}

bool SingleCourseOutputs::DakFastOutput() const
{
    return station_ && station_->Dak.FastOutput;
}

void SingleCourseOutputs::DakSinglePage(int frame, const QString &text)
{
    if (!station_)
        return;
    // The board is put on its single page before the frame goes out, so that the frame arrives in
    // the mode meant to show it.
    station_->Dak.SetDisplay(DakDisplay::SinglePage);
    station_->Dak.SendToDak(frame, text);
}

void SingleCourseOutputs::DakSeries(const QStringList &pages, int frame)
{
    if (!station_)
        return;
    // Emptied first, or the pages would be added after those of the series before. The series
    // starts once the last page is in.
    station_->Dak.ClearSeries();
    for (const QString &page : pages)
        station_->Dak.AddToSeries(page);
    station_->Dak.StartSeries(frame);
}

CodiSettings SingleCourseOutputs::CodiChoices() const
{
    return station_ ? station_->Codi.Settings : CodiSettings();
}

void SingleCourseOutputs::CodiDisplayTimeToBeat(qint32 ms)
{
    if (station_)
        station_->Codi.CodiDisplayTimeToBeat(ms);
}

void SingleCourseOutputs::CodiClearTimeToBeat()
{
    if (station_)
        station_->Codi.CodiClearTimeToBeat();
}

void SingleCourseOutputs::CodiClearPlace()
{
    if (station_)
        station_->Codi.CodiClearPlace();
}

void SingleCourseOutputs::CodiReset()
{
    if (station_)
        station_->Codi.ResetButtonClick();
}

QString SingleCourseOutputs::DifferenceFromWinnerString(int position, int code, int leaderCode)
{
    return DifferenceFromLeaderText(CurrentHalf(), position, code, leaderCode);
}

int SingleCourseOutputs::ScoreboardType() const
{
    return station_ ? station_->Board.BoardType() : 0;
}

int SingleCourseOutputs::ScoreboardDisplaySeconds() const
{
    const int seconds = station_ ? station_->Setup.TimingData.SBDisplayTime : 0;
    // A set-up value of 0 counts as not set and gives 10 seconds, the same as having no station; a
    // value of 4 stays 4.
    return seconds == 0 ? 10 : seconds;
}

void SingleCourseOutputs::SendToScoreboard(const QString &text)
{
    if (station_)
        station_->Board.SendToScoreboard(text);
}

void SingleCourseOutputs::QueueRTTask(qint32 position, const QString &toSend)
{
    pistora::QueueRTTask(QLatin1Char('C'), position, toSend);
}

void SingleCourseOutputs::QueueRTTaskInHalf(int half, qint32 position, const QString &toSend)
{
    pistora::QueueRTTaskInHalf(half, QLatin1Char('C'), position, toSend);
}

bool SingleCourseOutputs::VideoEventsEnabled() const
{
    // The namespace is spelled out because the member of the same name hides the free function;
    // without it this would call itself without end.
    return pistora::VideoEventsEnabled();
}

void SingleCourseOutputs::SendVideoEvent(int position, int run, const QString &eventWord)
{
    pistora::SendVideoEvent(position, run, eventWord);
}

SingleCourseOutputs &DefaultSingleCourseOutputs()
{
    // Built on the first call and then shared by the callers.
    static SingleCourseOutputs outputs;
    return outputs;
}

} // namespace pistora
