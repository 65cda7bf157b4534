/*
 * Drives the report windows that belong to a main window and checks that the program-wide entry
 * points lead to them. Option questions asked through the global port must land in this form's
 * options window, the preview must work on the one global report, and the language commands must
 * change the shared text lookup. The fixture builds the form before each test body, so its windows
 * already exist when a test starts.
 */
#include "frame/window/ReportMenuController.h"
#include "frame/window/OnlineController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "support/CleanProgram.h"

#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/ReportOptionsForm.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ReportWindows : public test::CleanProgramTest {
protected:
    TMainForm form;
};

} // namespace

TEST_F(ReportWindows, ReportOptionQuestionsReachTheWindowsOfTheMainWindow)
{
    ASSERT_NE(form.ReportMenu()->ReportOptionsForm, nullptr);
    // Queued before the call below, because that call returns only after the window closes; the
    // zero timer fires inside the window's event loop and presses OK.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(form.ReportMenu()->ReportOptionsForm->ClubPanel->isVisible());
        form.ReportMenu()->ReportOptionsForm->ClubYearOnResults->setChecked(true);
        form.ReportMenu()->ReportOptionsForm->okButton->click();
    });
    EXPECT_TRUE(TheReportOptionWindows().ShowReportOptions({.WantClub = true}));
    EXPECT_TRUE(ReportOptions.ClubYearOnResults);
}

TEST_F(ReportWindows, PreviewShowsTheReportAndPausesTheUploadTimerOfTheWindow)
{
    ASSERT_NE(form.ReportMenu()->PrintForm, nullptr);
    EXPECT_EQ(&form.ReportMenu()->PrintForm->Report(), &TheReport());
    QTimer *upload = form.Online()->RTTimer;
    ASSERT_NE(upload, nullptr);
    upload->start(1000);
    form.ReportMenu()->PrintForm->show();
    EXPECT_FALSE(upload->isActive());
    form.ReportMenu()->PrintForm->reject();
    EXPECT_TRUE(upload->isActive());
}

TEST_F(ReportWindows, LanguageMenuSwitchesTheReportTexts)
{
    DataFolder = dataFolder();
    form.Life()->French1Click();
    EXPECT_EQ(Language(QStringLiteral("DOWNHILL")), QStringLiteral("DESCENTE"));
    // Going back to English must return the key itself, not leave the French text behind.
    form.Life()->English1Click();
    EXPECT_EQ(Language(QStringLiteral("DOWNHILL")), QStringLiteral("DOWNHILL"));
}
