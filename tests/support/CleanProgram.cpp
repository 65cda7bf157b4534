/*
 * Gives each test a program in its start-up state and takes that state away again afterwards.
 * SetUp builds on the fixture's temporary directory: it places the secret key and the data folder
 * there and resets the globals in between. TearDown resets them once more and then undoes what the
 * reset itself switches on. A new program-wide global has to be added to ResetProgramGlobals, or
 * its value carries over from one test to the next.
 */
#include "support/CleanProgram.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Secrets.h"
#include "core/files/DataFolder.h"
#include "core/files/OpenRace.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceSession.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/Defaults.h"
#include "core/model/ProxySettings.h"
#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/model/UndoBuffers.h"
#include "core/order/Sort.h"
#include "core/ports/WindowState.h"
#include "core/records/ImportExportSettings.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ReportSettings.h"
#include "core/records/ScoreboardSettings.h"
#include "core/records/TimingWindowSettings.h"
#include "core/results/EETCompute.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"

#include <QDir>

namespace pistora::test {

void ResetProgramGlobals()
{
    WindowState() = WindowStateType();
    ProgramDefaults = DefaultsType();
    ImportSettings = ImportType();
    ExportSettings = ExportType();
    ScoreboardSettings = ScoreboardSettingsType();
    ReportSettings = ReportSettingsType();
    OnlineSettings = OnlineSettingsType();
    TimingWindowSettings = TimingWindowSettingsType();
    PointsListChoices = PointsListChoicesType();
    // An empty listener replaces one that an earlier test may have installed and whose objects may
    // be gone.
    SetProxySettingsListener({});

    ClearRace(Race);
    // Clearing a race keeps the video-output switch, as the window's check box does; a program
    // that has just started has it off.
    Race.USCSAVideoOutput = false;
    ClearRace(RaceSnapshot);
    // The lists are large; clearing their counts is what a start-up leaves.
    OfficialsList.Count = 0;
    // Only the count is reset, so old entries stay in memory and a reader must stop at Count.
    USSAList.Count = 0;
    FISList.Count = 0;
    USCSAList.Count = 0;
    ClearChangeQueue();
    ClearRTQueue();
    ClearLog();
    ClearKeyPadLog();
    for (FalseImpulseUndoType *buffer : {&FalseStartUndo, &FalseFinishUndo, &LeftFalseStartUndo,
                                         &LeftFalseFinishUndo, &RightFalseStartUndo, &RightFalseFinishUndo})
        ClearUndoBuffer(*buffer);

    JudgeScoreMode = NormalJudgeScore;
    USSAPenaltyPass = false;
    SnowboardRaceValue = 0;
    BestFiveList.clear();
    EETCalculation = CalcEETType();
    LastSaveTime = 0;
    LastBackupTime = 0;
    LastBackupChangeStamp = 0;

    // Done last, so that anything logged by the resets above is dropped too.
    ClearErrorTrace();
    SetErrorTraceOn(true);
}

void CleanProgramTest::SetUp()
{
    // Every path below is built from dir. A failed ASSERT ends SetUp here, and the test body is
    // then skipped.
    ASSERT_TRUE(dir.isValid());
    SetSecretKeyFile(dir.filePath(QStringLiteral("secret.key")));
    ResetProgramGlobals();
    DataFolder = dataFolder();
    QDir().mkpath(DataFolder);
}

void CleanProgramTest::TearDown()
{
    ResetProgramGlobals();
    // Has to follow the reset, which turns the trace on.
    SetErrorTraceOn(false);
    DataFolder.clear();
    SetSecretKeyFile(QString());
}

QString CleanProgramTest::dataFolder() const
{
    // A subfolder and not dir itself, so the key file lies beside the data folder instead of in
    // it.
    return dir.filePath(QStringLiteral("data"));
}

} // namespace pistora::test
