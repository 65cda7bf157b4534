#include "timing/rules/SingleCourseOutputs.h"

#include "core/model/ChangeStamps.h"
#include "core/model/TimingLogData.h"
#include "core/order/VideoFeed.h"
#include "core/ports/WindowState.h"

namespace pistora {

SingleCourseOutputs::~SingleCourseOutputs() = default;

void SingleCourseOutputs::AddLogLine(const QString &line)
{
    AddToLog(line, true);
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
