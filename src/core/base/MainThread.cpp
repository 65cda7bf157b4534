/*
 * Compares the calling thread with the one the application object lives in, and records a mismatch
 * in the error trace before a debug build stops at the assertion.
 */
#include "core/base/MainThread.h"

#include "core/base/ErrorTrace.h"

#include <QCoreApplication>
#include <QThread>

namespace pistora {

bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

bool CheckMainThread(const char *moduleName, int lineNumber)
{
    if (OnMainThread())
        return true;
    LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, QStringLiteral("EThreadError"));
    Q_ASSERT_X(false, moduleName, "called outside the main thread");
    return false;
}

} // namespace pistora
