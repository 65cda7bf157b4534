#include "online/net/WorkerTask.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace pistora {

void WorkerRelay::Detach()
{
    QMutexLocker lock(&mutex_);
    target_ = nullptr;
}

void WorkerRelay::Post(std::function<void()> report)
{
    QMutexLocker lock(&mutex_);
    // Holding the lock while posting keeps the target alive until the event is queued; Qt drops
    // the queued event itself should the target go before it runs.
    if (target_)
        QMetaObject::invokeMethod(target_, std::move(report), Qt::QueuedConnection);
}

void RunOnWorker(std::function<void()> job)
{
    QThread *worker = QThread::create(std::move(job));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace pistora
