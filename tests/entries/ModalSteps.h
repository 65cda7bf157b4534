#pragma once

// Driving modal dialogs from a test: a step runs as soon as the dialog's own event loop does.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace pistora::test {

// Makes a window the active one, as a window manager does for a dialog it opens. The offscreen
// platform activates only the first window of a test, so focus events need this for the others.
inline void Activate(QWidget *window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

// Runs `step` on the modal dialog of type T once it is open and active.
template <typename T>
void WhenOpen(std::function<void(T &)> step)
{
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Activate(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        step(*dialog);
    });
}

} // namespace pistora::test
