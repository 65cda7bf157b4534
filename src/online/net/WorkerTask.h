#pragma once

// Work that must block (a transfer, unpacking a large archive) runs on a worker thread; what it
// has to say goes back to the thread of the window that started it through a relay. The window
// detaches the relay when it goes, so a late report from a worker is dropped instead of reaching
// a window that no longer exists.

#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

namespace pistora {

class WorkerRelay {
public:
    explicit WorkerRelay(QObject *target) : target_(target) {}
    WorkerRelay(const WorkerRelay &) = delete;
    WorkerRelay &operator=(const WorkerRelay &) = delete;

    // Called on the target's thread before the target goes (its destructor).
    void Detach();
    // From any thread: runs `report` on the target's thread, after the events already queued
    // there; nothing happens once the relay is detached.
    void Post(std::function<void()> report);

private:
    QMutex mutex_;
    QObject *target_;
};

// Runs `job` on a worker thread of its own; the thread ends with the job.
void RunOnWorker(std::function<void()> job);

} // namespace pistora
