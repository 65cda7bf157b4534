/*
 * Runs socat as a child process that links two pseudo-terminals under fixed names in a temporary
 * folder. Start returns only when data can flow, and Stop waits for the process and then for the
 * link to go, so a test can call them in turn on one object. Both rely on WaitFor, which keeps Qt
 * events running while it polls.
 */
#include "PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace pistora::test {

PtyPair::PtyPair()
{
    // socat writes its notices to standard error; merged, they reach the readAll that Start uses
    // to find the ready message.
    socat_.setProcessChannelMode(QProcess::MergedChannels);
}

PtyPair::~PtyPair()
{
    Stop();
}

bool PtyPair::SocatAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

QString PtyPair::ProgramEnd() const
{
    return dir_.filePath(QStringLiteral("timer"));
}

QString PtyPair::TestEnd() const
{
    return dir_.filePath(QStringLiteral("peer"));
}

bool PtyPair::Start()
{
    if (!dir_.isValid())
        return false;
    socat_.start(QStringLiteral("socat"),
                 {QStringLiteral("-d"), QStringLiteral("-d"),
                  QStringLiteral("pty,raw,echo=0,link=") + ProgramEnd(),
                  QStringLiteral("pty,raw,echo=0,link=") + TestEnd()});
    if (!socat_.waitForStarted(5000))
        return false;
    // The links appear before socat has set both terminals up; it says when it starts to pass
    // data, and only bytes written after that are sure to arrive.
    QByteArray said;
    const bool ready = WaitFor(
        [this, &said] {
            said += socat_.readAll();
            return said.contains("starting data transfer loop");
        },
        5000);
    return ready && QFileInfo::exists(ProgramEnd()) && QFileInfo::exists(TestEnd());
}

void PtyPair::Stop()
{
    if (socat_.state() == QProcess::NotRunning)
        return;
    // A polite end first, so socat can remove its links; the kill is for one that has not ended
    // after 3 seconds.
    socat_.terminate();
    if (!socat_.waitForFinished(3000)) {
        socat_.kill();
        socat_.waitForFinished(3000);
    }
    WaitFor([this] { return !QFileInfo::exists(ProgramEnd()); }, 2000);
}

bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Asked once more, since the condition may have come true during the last sleep.
        if (clock.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace pistora::test
