/*
 * Checks two limits around the main thread: a forced repaint of the main window must not deliver
 * what else waits in the event queue, and a prompt called from another thread must return an
 * answer without opening a window. The first test lines up a timer, a queued call and a key press
 * before LetWindowRepaint, then runs the event loop to show that they were held back and not lost.
 * The second calls four prompts on a worker thread, joins it, and compares the returned values and
 * the error trace.
 */
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "widgets/QtPrompts.h"

#include "core/base/ErrorTrace.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

using namespace pistora;

namespace {

// Counts the paint events of one widget and the key presses of another as they are delivered.
class EventCounter : public QObject {
public:
    int paints = 0;
    int keys = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // One counter is installed on both the status panel and the form and does not look at
        // `watched`, so a paint of either raises the same count.
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::KeyPress)
            ++keys;
        // The base class returns false, so the event goes on to its widget and counting changes
        // nothing.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST(MainThreadOnly, LetWindowRepaintPaintsAndRunsNothingOfTheQueue)
{
    TMainForm form;
    form.Life()->Started = true; // no start-up sequence here
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Events left over from showing the window are delivered before the counter is installed, so
    // they are not counted.
    QCoreApplication::processEvents();

    EventCounter counter;
    QLabel *panel = form.StatusPanel(0);
    ASSERT_NE(panel, nullptr);
    panel->installEventFilter(&counter);
    form.installEventFilter(&counter);

    // What waits meanwhile: a timer that is due, a queued call, and a key press.
    bool timerRan = false;
    bool queuedRan = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { timerRan = true; });
    timer.start(1);
    QTimer::singleShot(0, &form, [&] { queuedRan = true; });
    QCoreApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    // qSleep blocks without delivering events, so the 1 ms timer is due after 20 ms but has not
    // fired.
    QTest::qSleep(20); // the timer is overdue now

    form.SetStatusText(0, QStringLiteral("Saving Race"));
    form.LetWindowRepaint();
    EXPECT_GT(counter.paints, 0) << "the window was painted";
    EXPECT_FALSE(timerRan);
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(counter.keys, 0);

    // Back in the event loop, everything that waited runs.
    QTest::qWait(50);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(queuedRan);
    EXPECT_EQ(counter.keys, 1);

    // A hidden window paints nothing and still runs nothing.
    form.hide();
    counter.paints = 0;
    bool laterRan = false;
    QTimer::singleShot(0, &form, [&] { laterRan = true; });
    form.LetWindowRepaint();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_FALSE(laterRan);
    QCoreApplication::processEvents();
    EXPECT_TRUE(laterRan);
}

TEST(MainThreadOnly, APromptFromAnotherThreadIsRecordedAndAnsweredWithoutAWindow)
{
#ifdef QT_NO_DEBUG
    ClearErrorTrace();
    SetErrorTraceOn(true);
    QtPrompts prompts;
    PromptButton answer = PromptButton::None;
    // The start values differ from the expected answers, except this one, which a refused input
    // must leave as it was.
    QString value = QStringLiteral("kept");
    bool accepted = true;
    QString file = QStringLiteral("x");
    std::thread([&] {
        prompts.warning(QStringLiteral("from a worker"));
        answer = prompts.ask(QStringLiteral("Sure?"), PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No},
                             PromptButton::No);
        accepted = prompts.inputQuery(QStringLiteral("Bib"), QStringLiteral("Bib?"), value);
        file = prompts.chooseOpenFile(QStringLiteral("Open"), QStringLiteral("/tmp"), QStringLiteral("All (*)|*"));
    }).join();
    EXPECT_EQ(answer, PromptButton::No);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(file.isEmpty());
    // Trace entries end in a carriage return; empty parts are skipped so that four calls give
    // exactly four entries, in call order.
    const QStringList entries = ErrorTrace().split(QChar(0x0D), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 4) << ErrorTrace().toStdString();
    const char *const expected[] = {"QtPrompts 201 EThreadError ", "QtPrompts 202 EThreadError ",
                                    "QtPrompts 203 EThreadError ", "QtPrompts 205 EThreadError "};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(entries[i].startsWith(QString::fromLatin1(expected[i]))) << entries[i].toStdString();
    SetErrorTraceOn(false);
    ClearErrorTrace();
#else
    GTEST_SKIP() << "a debug build stops at the assertion instead";
#endif
}
