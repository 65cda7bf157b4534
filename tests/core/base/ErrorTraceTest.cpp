#include "core/base/ErrorTrace.h"

#include "support/FakeClock.h"

#include <QRegularExpression>
#include <QTime>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace pistora;

namespace {

class ErrorTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearErrorTrace();
        SetErrorTraceOn(true);
        clock.setNow(QDateTime(QDate(2023, 2, 15), QTime(14, 3, 27)));
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }
    test::FakeClock clock;
};

} // namespace

TEST_F(ErrorTraceTest, EntryIsModuleNumberClassAndTimeEndedByOneCarriageReturn)
{
    LogErrorTrace(QStringLiteral("Main"), 2827, QStringLiteral("EConvertError"));
    EXPECT_EQ(ErrorTrace(), QStringLiteral("Main 2827 EConvertError 14:03:27\r"));
    LogErrorTrace(QStringLiteral("XMLLib"), 12, QStringLiteral("ERangeError"));
    EXPECT_EQ(ErrorTrace(), QStringLiteral("Main 2827 EConvertError 14:03:27\rXMLLib 12 ERangeError 14:03:27\r"));
    EXPECT_FALSE(ErrorTrace().contains(u'\n'));
}

TEST_F(ErrorTraceTest, LengthLimitIsTestedBeforeTheEntryGoesIn)
{
    SetErrorTrace(QString(999, u'x'));
    LogErrorTrace(QStringLiteral("Main"), 1, QStringLiteral("Exception"));
    EXPECT_GT(ErrorTrace().size(), 1000);

    SetErrorTrace(QString(1000, u'x'));
    LogErrorTrace(QStringLiteral("Main"), 1, QStringLiteral("Exception"));
    EXPECT_EQ(ErrorTrace().size(), 1000);
}

TEST_F(ErrorTraceTest, SwitchedOffTheGuardStillReturnsNeutralAndRecordsNothing)
{
    SetErrorTraceOn(false);
    const QString got = Guarded("USSALib", 5, QString(), []() -> QString { throw EConvertError("x"); });
    EXPECT_TRUE(got.isEmpty());
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(ErrorTraceTest, GuardNamesTheExceptionClassStably)
{
    struct Row {
        std::function<void()> thrower;
        const char *expected;
    };
    const std::vector<Row> rows = {
        {[] { throw ERangeError("r"); }, "ERangeError"},
        {[] { throw EConvertError("c"); }, "EConvertError"},
        {[] { throw EInOutError("io"); }, "EInOutError"},
        {[] { throw std::out_of_range("std"); }, "ERangeError"},
        {[] { throw std::invalid_argument("std"); }, "EConvertError"},
        {[] { throw std::runtime_error("other"); }, "Exception"},
        {[] { throw 42; }, "Exception"},
    };
    for (const Row &row : rows) {
        ClearErrorTrace();
        GuardedVoid("USSALib", 100, row.thrower);
        EXPECT_EQ(ErrorTrace(), QStringLiteral("USSALib 100 %1 14:03:27\r").arg(QLatin1String(row.expected)));
    }
}

TEST_F(ErrorTraceTest, WorkDoneBeforeTheFailureStays)
{
    int done = 0;
    const bool ok = Guarded("USSALib", 9, false, [&] {
        done = 1;
        throw EListError("late");
        return true;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(done, 1);
}

TEST_F(ErrorTraceTest, GlobalHandlerPutsItsMarkInFrontOfTheClass)
{
    LogGlobalException(QStringLiteral("Main"), 3, QStringLiteral("EAccessViolation"));
    EXPECT_EQ(ErrorTrace(), QStringLiteral("Main 3  Global Exception!!! EAccessViolation 14:03:27\r"));
}

TEST_F(ErrorTraceTest, AppendsFromSeveralThreadsNeverInterleave)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                LogErrorTrace(QStringLiteral("ServerMain"), t, QStringLiteral("Exception"));
        });
    for (auto &th : threads)
        th.join();
    const QStringList entries = ErrorTrace().split(u'\r', Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    const QRegularExpression shape(QStringLiteral("^ServerMain [0-3] Exception 14:03:27$"));
    for (const QString &e : entries)
        EXPECT_TRUE(shape.match(e).hasMatch()) << e.toStdString();
}
