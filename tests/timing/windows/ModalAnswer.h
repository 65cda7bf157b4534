#pragma once

// Answers the next modal dialog of a window test once it shows (a modal dialog runs its own
// loop, so the answer comes from a timer).

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pistora::test {

inline void WhenModal(const std::function<void(QWidget *)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

} // namespace pistora::test
