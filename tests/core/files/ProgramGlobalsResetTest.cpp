/*
 * Checks the reset that the tests rely on to start clean. It dirties globals from several parts of
 * the program, calls ResetProgramGlobals once, and compares them with their start-up values.
 */
#include "support/CleanProgram.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "core/records/ImportExportSettings.h"
#include "core/results/Judged.h"

#include <gtest/gtest.h>

using namespace pistora;

// A test that leaves the program dirty must not reach the next one through the shared fixture.
TEST(ProgramGlobalsReset, EveryGlobalGoesBackToItsStartUpValue)
{
    // Both halves are touched, so a reset of the current half alone would be noticed.
    Race.Sex[1].Comp[1].Bib = QStringLiteral("7");
    Race.Sex[2].NonComp.Header.RaceName = QStringLiteral("Noël Cup");
    Race.USCSAVideoOutput = true;
    USSAList.Count = 12;
    ProgramDefaults.Options.BackupsToKeep = 3;
    ImportSettings.LinesToIgnore = 2;
    WindowState().SingleCourseShowing = true;
    JudgeScoreMode = 2;
    AddToLog(QStringLiteral("a line"), false);
    SetErrorTraceOn(true);
    LogErrorTrace("Test", 1, "ERangeError");

    test::ResetProgramGlobals();

    EXPECT_TRUE(Race.Sex[1].Comp[1].Bib.isEmpty());
    EXPECT_TRUE(Race.Sex[2].NonComp.Header.RaceName.isEmpty());
    EXPECT_FALSE(Race.USCSAVideoOutput);
    EXPECT_EQ(USSAList.Count, 0);
    // Compared with a freshly built record, because the reset gives the bare start value and not
    // the 10 that InitDefaults would set.
    EXPECT_EQ(ProgramDefaults.Options.BackupsToKeep, DefaultsType().Options.BackupsToKeep);
    EXPECT_EQ(ImportSettings, ImportType());
    // Covers the SingleCourseShowing flag set above.
    EXPECT_FALSE(WindowState().AnyTimingScreenShowing());
    EXPECT_EQ(JudgeScoreMode, NormalJudgeScore);
    EXPECT_TRUE(TimingLogLines().isEmpty());
    EXPECT_TRUE(ErrorTrace().isEmpty());
}
