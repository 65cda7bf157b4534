#include "core/base/MainThread.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

#include <thread>

using namespace pistora;

namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearErrorTrace();
        SetErrorTraceOn(true);
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
};

} // namespace

TEST_F(MainThreadTest, TheApplicationsThreadIsTheMainThread)
{
    EXPECT_TRUE(OnMainThread());
    EXPECT_TRUE(CheckMainThread("Test", 1));
    bool onMainMeanwhile = true;
    std::thread([&] { onMainMeanwhile = OnMainThread(); }).join();
    EXPECT_FALSE(onMainMeanwhile);
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(MainThreadTest, ACallFromAnotherThreadIsRecorded)
{
#ifdef QT_NO_DEBUG
    bool passed = true;
    std::thread([&] { passed = CheckMainThread("Test", 7); }).join();
    EXPECT_FALSE(passed);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Test 7 EThreadError "))) << ErrorTrace().toStdString();
#else
    GTEST_SKIP() << "a debug build stops at the assertion instead";
#endif
}
