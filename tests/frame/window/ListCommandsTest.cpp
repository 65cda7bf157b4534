/*
 * Checks how points lists get from files in the list folders into the global lists, and what the
 * factors tab then shows. The fixture builds a main form on half 1, and the tests copy sample
 * files into place before asking a controller to load them. List names come from the current
 * half's factors, while the USCSA list has its own fixed file name and is read when its controls
 * are shown.
 */
#include "frame/window/MainForm.h"
#include "frame/window/PointsListsController.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/tabs/FactorsTab.h"
#include "online/services/USCSALib.h"
#include "online/windows/NewFTPForm.h"

#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

QString ListFixture(const char *name)
{
    return test::FixturePath(QStringLiteral("online/fixtures/lists/") + QString::fromLatin1(name));
}

class ListCommandsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        // The half is chosen before the form is built, so the form starts out on half 1.
        Race.CurrentSex = 1;
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        // The form goes first, while the program state it works on is still in place for its
        // destructor.
        form.reset();
        test::CleanProgramTest::TearDown();
    }
    void place(const char *fixture, const QString &folder)
    {
        QDir().mkpath(folder);
        // QFile::copy refuses to overwrite, so placing the same fixture twice in one folder fails
        // here.
        ASSERT_TRUE(QFile::copy(ListFixture(fixture), JoinPath(folder, QString::fromLatin1(fixture))));
    }
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(ListCommandsTest, TheWindowLoadsTheListsItsHalfChooses)
{
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("LoadPointsLists1"))->isEnabled());
    ASSERT_NE(form->PointsLists()->NewFTPForm, nullptr);

    place("nat1115.txt", PointsListsFolder());
    place("FISAL.CSV", PointsListsFolder());
    place("OFFICIALS.TXT", PointsListsFolder());
    FFactorsDataType &f = CurrentHalf().NonComp.FFactors;
    // Slot 1 feeds USSAList, slot 3 FISList and slot 5 OfficialsList. The first name is in
    // capitals while the file placed is nat1115.txt, so loading must find it whatever the case,
    // even on a case-sensitive file system.
    f.SeedListUsed[1] = QStringLiteral("NAT1115.TXT");
    f.SeedListUsed[3] = QStringLiteral("FISAL.CSV");
    f.SeedListUsed[5] = QStringLiteral("OFFICIALS.TXT");
    form->PointsLists()->LoadPointsLists();
    EXPECT_EQ(USSAList.Count, 2);
    EXPECT_EQ(FISList.Count, 2);
    EXPECT_EQ(OfficialsList.Count, 0); // the officials list has triggers of its own
    form->PointsLists()->ReloadOfficialsList();
    EXPECT_EQ(OfficialsList.Count, 2);

    // Freeski: the people file's date captions the freeski label.
    CurrentHeader().Freestyle = true;
    place("PEOPLE.TXT", PointsListsFolder());
    form->PointsLists()->LoadPointsLists();
    EXPECT_EQ(form->FactorsTab->freeskiListsLabelTwo->text(),
              QStringLiteral("USSA Current List (used automatically): 10/01/2015 08:00"));
}

TEST_F(ListCommandsTest, TickingUSCSAEventShowsTheListDateAndReadsTheList)
{
    QDir().mkpath(USCSAListFolder());
    ASSERT_TRUE(QFile::copy(ListFixture("USCSACompetitorList.txt"), USCSAListFileName()));
    form->SettingsTabs()->ShowUSCSAControls(true);
    EXPECT_TRUE(form->FactorsTab->uscsaListDateLabel->text().startsWith(QStringLiteral("List Downloaded : ")));
    EXPECT_EQ(USCSAList.Count, 5);

    // No server set up: the download says so and the button is ready again.
    form->FactorsTab->uscsaDownloadButton->click();
    // value(0) gives an empty string when nothing was prompted, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Sorry, unable to download USCSA Competitor List"));
    EXPECT_TRUE(form->FactorsTab->uscsaDownloadButton->isEnabled());
    // isHidden() looks at the label's own state; isVisible() would be false anyway while the form
    // is not shown.
    EXPECT_TRUE(form->PointsLists()->USCSADownloadingLabel->isHidden());
    // The failed download leaves the five entries read earlier in place.
    EXPECT_EQ(USCSAList.Count, 5);

    // The "?" beside it says what the download is for.
    ASSERT_TRUE(form->FactorsTab->uscsaDownloadHelpButton->isEnabled());
    form->FactorsTab->uscsaDownloadHelpButton->click();
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("This will download the latest Competitor List directly from\rUSCSA.")));
}
