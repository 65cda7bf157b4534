#pragma once

#include "support/FakeClock.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pistora::test {

// Puts every program-wide global back as a program finds it at start-up: no race (both halves
// cleared), program defaults and settings records at their defaults, empty queues, logs, lists and
// undo buffers, the default precision and score mode, the window state of no window, and an empty
// error trace that is switched on (so a test sees what a routine logged).
void ResetProgramGlobals();

// A fixture for tests that need a clean program: the globals reset, a data folder and a secret
// key of the test's own, a fake clock, scripted prompts and a recording main view installed. The
// globals are reset again afterwards, so nothing leaks into a later case of the same process.
class CleanProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's data folder (DataFolder points at it).
    QString dataFolder() const;

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedPrompts prompts;
    RecordingMainView view;
};

} // namespace pistora::test
