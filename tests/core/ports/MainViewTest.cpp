/*
 * Checks that asking for the main window from a thread other than the main one leaves an entry in
 * the error trace, while the main thread's own request leaves none.
 */
#include "core/ports/MainView.h"

#include "core/base/ErrorTrace.h"
#include "support/RecordingMainView.h"

#include <gtest/gtest.h>

#include <thread>

using namespace pistora;

TEST(MainView, AskingForTheWindowFromAnotherThreadIsRecorded)
{
#ifdef QT_NO_DEBUG
    ClearErrorTrace();
    SetErrorTraceOn(true);
    test::RecordingMainView view;
    TheMainView().FillCompetitorGrid(); // the main thread: no entry
    EXPECT_TRUE(ErrorTrace().isEmpty());
    // Joined before the trace is read, so the entry is complete.
    std::thread([] { TheMainView(); }).join();
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("MainView 101 EThreadError "))) << ErrorTrace().toStdString();
    EXPECT_EQ(view.calls, QStringList{QStringLiteral("FillCompetitorGrid")});
    SetErrorTraceOn(false);
    ClearErrorTrace();
#else
    GTEST_SKIP() << "a debug build stops at the assertion instead";
#endif
}
