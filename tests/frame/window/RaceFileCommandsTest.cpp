/*
 * Runs the File menu's commands on a real main window with real race files in temporary folders,
 * and checks what ends up in memory, on disk, in the title and in the messages. The tests script
 * file choices and button answers in `prompts` before they run a command, and the command takes
 * them in order. The race, the defaults and the window state are globals shared with the program,
 * so the fixture resets them around each test. Helpers that write a race file build it in the
 * global race and clear it afterwards, so a test opens its current race after writing its files.
 */
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/RaceFileController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"

#include "core/base/Clock.h"
#include "core/files/DataFolder.h"
#include "core/model/ChangeStamps.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "frame/rules/FileCommandRules.h"
#include "core/ports/MainView.h"
#include "core/files/OpenRace.h"
#include "core/model/RaceData.h"
#include "core/files/RaceFile.h"
#include "core/files/RaceSession.h"
#include "core/results/RunStatus.h"
#include "core/base/Secrets.h"
#include "core/ports/WindowState.h"
#include "support/RaceSamples.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"
#include "support/VolaFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pistora;

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the form is
// created after the folders and the scripted prompts and is gone before them. The form exists
// before SetUp runs, which is why SetUp adjusts it instead of creating it.
class RaceFileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key file and the data folder lie in temporary folders, so a test leaves nothing in
        // the user's own files.
        SetSecretKeyFile(keys.filePath(QStringLiteral("secret.key")));
        DataFolder = data.path();
        ProgramDefaults = DefaultsType();
        ClearRace(Race);
        WindowState() = WindowStateType();
        form.Life()->Started = true;
        // Without the pause a reopen finishes inside the call, and a test can check the result
        // straight after it.
        form.RaceFile()->ReopenPauseMs = 0;
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        // The view belongs to the form, which is destroyed only after TearDown has returned; the
        // global pointer to it has to be cleared before that.
        InstallMainView(nullptr);
        ClearRace(Race);
        ProgramDefaults = DefaultsType();
        WindowState() = WindowStateType();
    }

    QString InData(const QString &name) const { return QDir(data.path()).filePath(name); }

    // Writes a race file with one competitor per half, named by `who`.
    static void WriteRace(const QString &path, const QString &who, qint32 rtRaceId = 0)
    {
        // The race is built in the global Race, so whatever was open in memory is lost, and it is
        // empty again when the helper returns. Write the files first and call OpenAsCurrent last.
        ClearRace(Race);
        for (int half = 1; half <= 2; ++half) {
            SexType &s = Race.Sex[half];
            s.NumberComps = 1;
            s.Comp[1].Bib = QStringLiteral("1");
            s.Comp[1].Name = who;
            s.NonComp.Header.NumRuns = 1;
            s.NonComp.Header.RaceType = 2;
            s.NonComp.RTData.RTRaceID = rtRaceId;
        }
        QString name = path;
        // The path is handed over as a local copy. A failed ASSERT leaves just this helper, not
        // the test that called it.
        ASSERT_TRUE(SaveRaceFile(name).Saved);
        ClearRace(Race);
    }

    // Opens `path` as the open race, as start-up does.
    void OpenAsCurrent(const QString &path)
    {
        // LoadRace reads the file named by CurrentRace, so the name has to be set first. An empty
        // name makes it load no race and still return true.
        ProgramDefaults.CurrentRace = path;
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    }

    static QString FirstName(int half = 1) { return Race.Sex[half].Comp[1].Name; }

    // Writes a race of 40 and 2 hidden competitors per half to `path` and cuts the file to three
    // fifths, so that it reads only in part; returns its bytes as cut.
    static QByteArray WriteCutRace(const QString &path)
    {
        test::FillSampleRace(Race, 40, 2);
        QString name = path;
        // These are EXPECT and not ASSERT checks because the function returns a value, and ASSERT
        // needs a void function.
        EXPECT_TRUE(SaveRaceFile(name).Saved);
        ClearRace(Race);
        const QByteArray whole = test::ReadBytes(path);
        // The length is worked out in whole bytes: a file of 1000 bytes keeps its first 600. The
        // start of the file stays intact, so some competitors can still be read.
        EXPECT_TRUE(test::WriteBytes(path, whole.left(whole.size() * 3 / 5)));
        return test::ReadBytes(path);
    }

    QStringList RecentCaptions()
    {
        QStringList captions;
        // A recent file's caption is an ampersand, one digit, two spaces and the path, as in "&1
        // /data/R2.Pistora", so characters 2 and 3 are both spaces. A designed item such as "&New"
        // has letters there and is passed over.
        for (QAction *a : form.Commands().Menu(QStringLiteral("&File"))->actions())
            if (a->text().startsWith(u'&') && a->text().mid(2, 2) == QLatin1String("  "))
                captions << a->text();
        return captions;
    }

    QTemporaryDir keys;
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    test::ScriptedPrompts prompts;
    TMainForm form;
};

TEST_F(RaceFileCommands, NewRaceNeedsAUniqueName)
{
    WriteRace(InData(QStringLiteral("Taken.Pistora")), QStringLiteral("Old, Race"));
    const QString fresh = InData(QStringLiteral("Fresh.Pistora"));
    // Choices and answers are scripted up front: the taken name brings the warning, Ok leads back
    // to the file dialog, and the second choice is then accepted.
    prompts.choose(InData(QStringLiteral("Taken.Pistora")));
    prompts.answer(PromptButton::Ok);
    prompts.choose(InData(QStringLiteral("Fresh"))); // the extension is added
    form.Commands().Action(QStringLiteral("New1"))->trigger();
    ASSERT_GE(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("File '") + InData(QStringLiteral("Taken.Pistora")) +
                                    QStringLiteral("' already exists\r\rYou need to give a unique name for the race"));
    EXPECT_EQ(ProgramDefaults.CurrentRace, fresh);
    EXPECT_TRUE(QFileInfo::exists(fresh));
    // WriteRace put one competitor in the taken file, so zero shows that the new race starts
    // empty.
    EXPECT_EQ(Race.Sex[1].NumberComps, 0);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Fresh.Pistora - Pistora Scoring Software 8.04 rev 7")))
        << form.windowTitle().toStdString();
    EXPECT_EQ(ProgramDefaults.RecentRace[1], fresh);

    // Cancel at the warning ends the command.
    prompts.texts.clear();
    // The first part of the test created this file, so the same name is now taken and brings the
    // warning again.
    prompts.choose(fresh);
    prompts.answer(PromptButton::Cancel);
    form.RaceFile()->New1Click();
    // One message means that the command ended at Cancel and did not ask for another name.
    EXPECT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(ProgramDefaults.CurrentRace, fresh);
}

// Start-up without a race: the welcome panel says so in one sentence, and "Email Race File",
// whose OK would have nothing to send, is off until a race is open.
TEST_F(RaceFileCommands, TheWelcomeIsOneSentenceAndEmailWaitsForARace)
{
    // No race file is named at this point, so this is the state in which the program starts
    // without a race.
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    EXPECT_FALSE(form.WelcomePanel->isHidden());
    const auto *welcome = form.WelcomePanel->findChild<QLabel *>(QStringLiteral("WelcomeText"));
    ASSERT_NE(welcome, nullptr);
    const QString text = welcome->text();
    EXPECT_TRUE(text.endsWith(u'.')) << text.toStdString();
    EXPECT_EQ(text.count(u'.'), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
    QAction *email = form.Commands().Action(QStringLiteral("EMailRaceFile1"));
    ASSERT_NE(email, nullptr);
    EXPECT_FALSE(email->isEnabled());

    const QString file = InData(QStringLiteral("Club Race.Pistora"));
    WriteRace(file, QStringLiteral("Club, Racer"));
    OpenAsCurrent(file);
    EXPECT_TRUE(email->isEnabled());
    EXPECT_TRUE(form.WelcomePanel->isHidden());
}

// The defaults file lies among the race files with their extension: the race-file choices do not
// list it.
TEST_F(RaceFileCommands, TheRaceFileChoicesDoNotListTheDefaultsFile)
{
    ASSERT_TRUE(SaveDefaultsFile());
    // No choice is scripted, so both dialogs return an empty path and the commands end there. What
    // the test looks at is how each dialog was asked for: its folder and the files it was told to
    // leave out.
    form.RaceFile()->Open1Click();
    form.RaceFile()->Fromspecify1Click();
    ASSERT_EQ(prompts.openFileAsks.size(), 2);
    const QString defaults = QDir(DataFolder).filePath(QStringLiteral("Pistora Defaults.Pistora"));
    for (const auto &ask : prompts.openFileAsks) {
        EXPECT_EQ(ask.folder, DataFolder) << ask.caption.toStdString();
        EXPECT_EQ(ask.leftOut, QStringList{defaults}) << ask.caption.toStdString();
    }
}

TEST_F(RaceFileCommands, OpenAsksAgainForAMissingFileAndKeepsTheOldRaceWhenTheFileIsNoRace)
{
    const QString first = InData(QStringLiteral("First.Pistora"));
    const QString second = InData(QStringLiteral("Second.Pistora"));
    WriteRace(first, QStringLiteral("First, Racer"));
    WriteRace(second, QStringLiteral("Second, Racer"));
    OpenAsCurrent(first);

    // The missing file is reported and the dialog comes back, so one run of the command takes both
    // choices.
    prompts.choose(InData(QStringLiteral("Missing.Pistora")));
    prompts.choose(second);
    form.RaceFile()->Open1Click();
    EXPECT_EQ(prompts.texts.value(0),
              QStringLiteral("File '") + InData(QStringLiteral("Missing.Pistora")) + QStringLiteral("' doesn't exist"));
    EXPECT_EQ(ProgramDefaults.CurrentRace, second);
    EXPECT_EQ(FirstName(), QStringLiteral("Second, Racer"));
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("SaveAs1"))->isEnabled());

    // A file that holds no race: the open race and its name stay.
    const QString junk = InData(QStringLiteral("Junk.Pistora"));
    // The extension is right and the content is not, so the refusal has to come from reading the
    // file.
    ASSERT_TRUE(test::WriteBytes(junk, "not a race at all\r\n"));
    prompts.choose(junk);
    form.RaceFile()->Open1Click();
    // The name and the competitors are checked separately: keeping one and losing the other would
    // later save the wrong race under this name.
    EXPECT_EQ(ProgramDefaults.CurrentRace, second);
    EXPECT_EQ(FirstName(), QStringLiteral("Second, Racer"));
}

TEST_F(RaceFileCommands, AFailedOpenGoesBackToWhereTheProgramWas)
{
    // The defaults file is no race: opening it fails, with the reader's message.
    ASSERT_TRUE(SaveDefaultsFile());
    const QString defaults = DefaultsFileName();
    const QString earlier = InData(QStringLiteral("Earlier.Pistora"));
    WriteRace(earlier, QStringLiteral("Earlier, Racer"));
    const struct {
        const char *name;
        bool raceOpen;
    } cases[] = {{"with an earlier race open", true}, {"with no race open", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClearRace(Race);
        // An empty name stands for no open race, so the same failed open is tried from both
        // starting states.
        ProgramDefaults.CurrentRace = c.raceOpen ? earlier : QString();
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
        form.RaceFile()->SetMainTitle();
        // The title is taken before the failed open, so the comparison below holds for both cases
        // without spelling the text out.
        const QString title = form.windowTitle();
        prompts.texts.clear();

        prompts.choose(defaults);
        form.RaceFile()->Open1Click();

        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("does not contain a race"))) << prompts.texts[0].toStdString();
        EXPECT_EQ(ProgramDefaults.CurrentRace, c.raceOpen ? earlier : QString());
        EXPECT_EQ(form.StatusPanelText(0), QString()) << "the status bar no longer says the race is loading";
        // The pages and the welcome panel are opposites: with a race open the pages show and the
        // welcome is hidden, and without one it is the other way round.
        EXPECT_EQ(form.PageControl1->isHidden(), !c.raceOpen);
        EXPECT_EQ(form.WelcomePanel->isHidden(), c.raceOpen);
        EXPECT_EQ(form.windowTitle(), title);
        for (const char *command : {"Save1", "SaveAs1", "ChangeSex1", "Tospecify1"})
            EXPECT_EQ(form.Commands().Action(QString::fromLatin1(command))->isEnabled(), c.raceOpen) << command;
        if (c.raceOpen) {
            EXPECT_EQ(FirstName(), QStringLiteral("Earlier, Racer"));
            EXPECT_EQ(form.HeaderTab->raceNameEdit->text(), Race.Sex[1].NonComp.Header.RaceName);
        } else {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Pistora"));
            EXPECT_EQ(form.StatusPanelText(1), QString());
        }
    }
    // The earlier race goes on being saved to its own file, and the defaults stay readable.
    ProgramDefaults.CurrentRace = earlier;
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    prompts.choose(defaults);
    form.RaceFile()->Open1Click();
    // The change is made after the failed open, so finding it in the file later proves that saving
    // still goes to the earlier race.
    Race.Sex[1].Comp[1].Name = QStringLiteral("Changed, Racer");
    EXPECT_TRUE(SaveRace());
    // Memory is cleared so that the name checked below can come only from the file.
    ClearRace(Race);
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    EXPECT_EQ(FirstName(), QStringLiteral("Changed, Racer"));
    // Choosing the defaults file as a race must not have let a save write race data over it.
    EXPECT_TRUE(ReadDefaultsFile().Read);
}

TEST_F(RaceFileCommands, RecentFilesMenuAndReopen)
{
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << InData(QStringLiteral("R%1.Pistora").arg(i));
        WriteRace(files.last(), QStringLiteral("Race %1").arg(i));
    }
    // Each call puts its file at the front, so going from 6 down to 1 leaves R1 at entry 1 and R6
    // at entry 6.
    for (int i = 6; i >= 1; --i)
        PutRecentRaceFirst(ProgramDefaults.RecentRace, files[i - 1]);
    ProgramDefaults.CurrentRace = files[0];
    form.RaceFile()->RebuildRecentFilesMenu();
    QStringList expected;
    // The open race, R1, is left out of the menu, so the captions run from "&1  " with R2 to "&5
    // " with R6. The list counts from 0, which makes files[k] the file of caption k.
    for (int k = 1; k <= 5; ++k)
        expected << QStringLiteral("&%1  ").arg(k) + files[k];
    EXPECT_EQ(RecentCaptions(), expected);
    // The items sit after the designed ones, before the last separator and Exit.
    const QList<QAction *> items = form.Commands().Menu(QStringLiteral("&File"))->actions();
    EXPECT_EQ(items.last(), form.Commands().Action(QStringLiteral("Exit1")));
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items[items.size() - 3]->text(), expected.last());
    // The menu grows by six entries over its designed size: the five recent files and one more.
    EXPECT_EQ(items.size(), FileMenuOriginalSize + 1 + 5);

    // With the open race file gone the list starts at entry 1.
    QFile::remove(files[0]);
    form.RaceFile()->RebuildRecentFilesMenu();
    // R1 is still the current race, but its file is gone, so it is offered again and the captions
    // move by one: R1 has number 1 and R5 number 5.
    EXPECT_EQ(RecentCaptions().first(), QStringLiteral("&1  ") + files[0]);
    // The size is the same as after the first build, which shows that a rebuild replaces the
    // earlier items and does not add to them.
    EXPECT_EQ(form.Commands().Menu(QStringLiteral("&File"))->actions().size(), FileMenuOriginalSize + 1 + 5);

    // Reopening entry 3 opens it and puts it first, without a duplicate.
    WriteRace(files[0], QStringLiteral("Race 1"));
    form.RaceFile()->RebuildRecentFilesMenu();
    QAction *third = nullptr;
    for (QAction *a : form.Commands().Menu(QStringLiteral("&File"))->actions())
        if (a->text() == QStringLiteral("&3  ") + files[3])
            third = a;
    ASSERT_NE(third, nullptr);
    third->trigger();
    EXPECT_EQ(ProgramDefaults.CurrentRace, files[3]);
    EXPECT_EQ(FirstName(), QStringLiteral("Race 4"));
    EXPECT_EQ(ProgramDefaults.RecentRace[1], files[3]);
    int seen = 0;
    // The comparison adds 1 for each match, so a result of 1 means that R4 was moved to the front
    // and not entered a second time.
    for (const QString &r : ProgramDefaults.RecentRace)
        seen += r == files[3];
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(RecentCaptions().size(), 5);

    // A recent file that has gone: a warning, nothing else.
    QFile::remove(files[4]);
    // The menu is not rebuilt after the file is removed, so its item is still there to be
    // triggered.
    QAction *gone = nullptr;
    for (QAction *a : form.Commands().Menu(QStringLiteral("&File"))->actions())
        if (a->text().endsWith(files[4]))
            gone = a;
    ASSERT_NE(gone, nullptr);
    prompts.texts.clear();
    gone->trigger();
    EXPECT_EQ(prompts.texts, QStringList{files[4] + QStringLiteral("\r\rFile not found!")});
    EXPECT_EQ(ProgramDefaults.CurrentRace, files[3]);
}

TEST_F(RaceFileCommands, SaveAsAsksBeforeReplacingAndCanDropTheRegistration)
{
    const QString original = InData(QStringLiteral("Registered.Pistora"));
    const QString taken = InData(QStringLiteral("Taken.Pistora"));
    const QString copy = InData(QStringLiteral("Copy.Pistora"));
    WriteRace(taken, QStringLiteral("Taken, Race"));
    WriteRace(original, QStringLiteral("Registered, Race"), 4711);
    // The registered race is opened last because writing the other files clears the race in
    // memory.
    OpenAsCurrent(original);

    // Answers and file choices wait in separate queues. The registration question takes the first
    // No, the replace question for the taken file takes the second, and the dialog then returns
    // the copy's name.
    prompts.answer(PromptButton::No); // do not keep the registration
    prompts.choose(taken);
    prompts.answer(PromptButton::No); // do not replace: the dialog again
    prompts.choose(copy);
    form.RaceFile()->SaveAs1Click();
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Should the New Race keep the Zentrova Registration?")));
    EXPECT_EQ(prompts.texts[1],
              QStringLiteral("File '") + taken + QStringLiteral("' already exists\r\rDo you want to replace it ?"));
    EXPECT_EQ(ProgramDefaults.CurrentRace, copy);
    // Dropping the registration has to reach both halves of the race, in memory as well as in the
    // file.
    EXPECT_EQ(Race.Sex[1].NonComp.RTData.RTRaceID, 0);
    EXPECT_EQ(Race.Sex[2].NonComp.RTData.RTRaceID, 0);

    // The new file is unregistered in both halves, the old one keeps its registration, and the
    // file that was not replaced is untouched.
    ASSERT_TRUE(OpenRaceFile(copy).RaceRead);
    EXPECT_EQ(Race.Sex[1].NonComp.RTData.RTRaceID, 0);
    EXPECT_EQ(Race.Sex[2].NonComp.RTData.RTRaceID, 0);
    EXPECT_EQ(FirstName(), QStringLiteral("Registered, Race"));
    ASSERT_TRUE(OpenRaceFile(original).RaceRead);
    EXPECT_EQ(Race.Sex[1].NonComp.RTData.RTRaceID, 4711);
    EXPECT_EQ(Race.Sex[2].NonComp.RTData.RTRaceID, 4711);
    ASSERT_TRUE(OpenRaceFile(taken).RaceRead);
    EXPECT_EQ(FirstName(), QStringLiteral("Taken, Race"));
}

TEST_F(RaceFileCommands, SaveWithoutAFileNameIsSaveAs)
{
    // With no current name, Save has no file to write to and asks for one, which the scripted
    // choice supplies.
    ProgramDefaults.CurrentRace.clear();
    Race.Sex[1].NumberComps = 1;
    Race.Sex[1].Comp[1].Bib = QStringLiteral("9");
    Race.Sex[1].Comp[1].Name = QStringLiteral("Unsaved, Racer");
    const QString path = InData(QStringLiteral("Named.Pistora"));
    prompts.choose(path);
    form.RaceFile()->Save1Click();
    EXPECT_EQ(ProgramDefaults.CurrentRace, path);
    // The race in memory is dropped first, so the name below shows that the file was really
    // written.
    ClearRace(Race);
    ASSERT_TRUE(OpenRaceFile(path).RaceRead);
    EXPECT_EQ(FirstName(), QStringLiteral("Unsaved, Racer"));
}

TEST_F(RaceFileCommands, CopyToNeedsTwoYesAndNeverCopiesAFileOntoItself)
{
    const QString open = InData(QStringLiteral("Open.Pistora"));
    WriteRace(open, QStringLiteral("Open, Race"));
    OpenAsCurrent(open);
    const QByteArray bytes = test::ReadBytes(open);
    ASSERT_FALSE(bytes.isEmpty());

    // The target has the same file name in another folder: what counts as copying onto itself is
    // the whole path, not the name.
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("Open.Pistora"));
    prompts.choose(target);
    form.RaceFile()->Tospecify1Click();
    // The target does not exist yet, so the report is the only message and no question comes
    // before it.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("File Copied to\r\r") + target});
    EXPECT_EQ(test::ReadBytes(target), test::ReadBytes(open));

    struct Case {
        const char *name;
        QList<PromptButton> answers;
        bool replaced;
    };
    const std::vector<Case> cases = {{"no at the first question", {PromptButton::No}, false},
                                     {"no at the second question", {PromptButton::Yes, PromptButton::No}, false},
                                     {"yes twice", {PromptButton::Yes, PromptButton::Yes}, true}};
    for (const Case &c : cases) {
        // Each round starts with other content in the target, so equality with the open race tells
        // whether it was replaced. With Yes and then No, for example, the target still holds
        // "other".
        ASSERT_TRUE(test::WriteBytes(target, "other"));
        prompts.texts.clear();
        prompts.choose(target);
        for (PromptButton b : c.answers)
            prompts.answer(b);
        form.RaceFile()->Tospecify1Click();
        EXPECT_EQ(test::ReadBytes(target) == test::ReadBytes(open), c.replaced) << c.name;
        // Only the first question's text is compared; the number of later messages depends on the
        // answers.
        EXPECT_EQ(prompts.texts.value(0), QStringLiteral("File already exists\r\r") + target + QStringLiteral("\r\rReplace?"))
            << c.name;
    }

    // The open race file itself, also spelt another way: refused before any question.
    for (const QString &self : {open, QDir(data.path()).filePath(QStringLiteral("./sub/../Open.Pistora"))}) {
        // The second spelling goes through this folder, which has to exist for the path to lead to
        // the open race.
        QDir(data.path()).mkpath(QStringLiteral("sub"));
        prompts.texts.clear();
        prompts.choose(self);
        // Two Yes answers are ready although nothing should be asked: if a question did come, the
        // copy would go ahead and the message check would fail.
        prompts.answer(PromptButton::Yes);
        prompts.answer(PromptButton::Yes);
        form.RaceFile()->Tospecify1Click();
        EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("A file can't be copied onto itself\r\r") + self});
        EXPECT_EQ(test::ReadBytes(open).size(), QFileInfo(open).size());
        ClearRace(Race);
        // Reading the file back as a race shows that its content survived, which the message alone
        // would not.
        ASSERT_TRUE(OpenRaceFile(open).RaceRead);
        EXPECT_EQ(FirstName(), QStringLiteral("Open, Race"));
    }
}

TEST_F(RaceFileCommands, CopyFromBringsARaceIntoTheDataFolderAndOpensIt)
{
    const QString open = InData(QStringLiteral("Open.Pistora"));
    WriteRace(open, QStringLiteral("Open, Race"));
    OpenAsCurrent(open);
    const QString source = QDir(elsewhere.path()).filePath(QStringLiteral("Brought.Pistora"));
    WriteRace(source, QStringLiteral("Brought, Race"));
    // Writing the source cleared the race in memory, so the open race is loaded again before the
    // command runs.
    OpenAsCurrent(open);

    prompts.choose(source);
    form.RaceFile()->Fromspecify1Click();
    const QString target = InData(QStringLiteral("Brought.Pistora"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("File has been Copied and Opened")});
    EXPECT_EQ(ProgramDefaults.CurrentRace, target);
    EXPECT_EQ(FirstName(), QStringLiteral("Brought, Race"));
    // The race is copied into the data folder and not moved, so the source has to remain.
    EXPECT_TRUE(QFileInfo::exists(source));

    // A file already in the data folder would be copied onto itself.
    prompts.texts.clear();
    prompts.choose(target);
    // As with copying to another folder, the two Yes answers must not be used, because the refusal
    // comes before any question.
    prompts.answer(PromptButton::Yes);
    prompts.answer(PromptButton::Yes);
    form.RaceFile()->Fromspecify1Click();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("A file can't be copied onto itself\r\r") + target});
    EXPECT_EQ(ProgramDefaults.CurrentRace, target);
    ClearRace(Race);
    ASSERT_TRUE(OpenRaceFile(target).RaceRead);
    EXPECT_EQ(FirstName(), QStringLiteral("Brought, Race"));

    // A copy that fails opens nothing and reports no success.
    prompts.texts.clear();
    // This file is not created, so the copy itself fails. The current name and the race in memory
    // must then stay as they were.
    const QString unreadable = QDir(elsewhere.path()).filePath(QStringLiteral("Gone.Pistora"));
    prompts.choose(unreadable);
    form.RaceFile()->Fromspecify1Click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Unable to copy the race file"))) << prompts.texts[0].toStdString();
    EXPECT_EQ(ProgramDefaults.CurrentRace, target);
    EXPECT_EQ(FirstName(), QStringLiteral("Brought, Race"));
}

TEST_F(RaceFileCommands, NoRaceSwitchWhileATimingScreenShows)
{
    const QString open = InData(QStringLiteral("Open.Pistora"));
    const QString other = InData(QStringLiteral("Other.Pistora"));
    WriteRace(other, QStringLiteral("Other, Race"));
    WriteRace(open, QStringLiteral("Open, Race"));
    // The other race has to be in the recent list before the open race is loaded, because the test
    // relies on that load to put its item in the menu.
    PutRecentRaceFirst(ProgramDefaults.RecentRace, other);
    OpenAsCurrent(open);
    // The event number comes from this function, so the Vola command needs no window; with 7 it
    // would lead to Event007.
    form.RaceFile()->ChooseVolaEvent = [] { return 7; };
    ProgramDefaults.VolaPath = elsewhere.path();
    QAction *recent = nullptr;
    for (QAction *a : form.Commands().Menu(QStringLiteral("&File"))->actions())
        if (a->text().endsWith(other))
            recent = a;
    ASSERT_NE(recent, nullptr);

    struct Case {
        const char *name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"New Race", [&] { form.RaceFile()->New1Click(); }},
        {"Open Race", [&] { form.RaceFile()->Open1Click(); }},
        {"Reopen", [&] { recent->trigger(); }},
        {"Save As", [&] { form.RaceFile()->SaveAs1Click(); }},
        {"Open Vola Race", [&] { form.RaceFile()->OpenVolaFile1Click(); }},
        {"Copy From", [&] { form.RaceFile()->Fromspecify1Click(); }},
    };
    // Each entry sets one flag alone, so every one of the four screens has to be enough to block a
    // switch. With six commands this makes 24 runs.
    const std::vector<std::function<void(WindowStateType &)>> screens = {
        [](WindowStateType &w) { w.SingleCourseShowing = true; }, [](WindowStateType &w) { w.DualCourseShowing = true; },
        [](WindowStateType &w) { w.XCTimingShowing = true; }, [](WindowStateType &w) { w.XCTiming2StartShowing = true; }};
    for (const Case &c : cases) {
        for (const auto &show : screens) {
            // The state is reset first so that the flag of the previous screen does not cause the
            // refusal.
            WindowState() = WindowStateType();
            show(WindowState());
            prompts.texts.clear();
            prompts.choose(other); // never asked for
            c.run();
            EXPECT_EQ(prompts.texts, QStringList{RaceSwitchWhileTimingText}) << c.name;
            EXPECT_EQ(ProgramDefaults.CurrentRace, open) << c.name;
            EXPECT_EQ(FirstName(), QStringLiteral("Open, Race")) << c.name;
            // Taking the choice here shows that the command did not use it, and it also empties
            // the queue before the next round adds its own.
            EXPECT_EQ(prompts.chooseOpenFile({}, {}, {}), other) << c.name; // the choice is still waiting
        }
    }
    // A refused Vola command must not leave an event file behind either.
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("Event007.Pistora"))));
}

TEST_F(RaceFileCommands, OpenVolaRaceMakesANewEventFileAtLevelF)
{
    const QString open = InData(QStringLiteral("Open.Pistora"));
    WriteRace(open, QStringLiteral("Open, Race"));
    OpenAsCurrent(open);
    // The path is joined correctly without a separator at its end; the merge test below gives the
    // path with one.
    ProgramDefaults.VolaPath = elsewhere.path(); // no trailing separator
    form.RaceFile()->OpenVolaRace(7);
    // The event number is filled up with zeros to three digits, so 7 gives "Event007".
    const QString event = QDir(elsewhere.path()).filePath(QStringLiteral("Event007.Pistora"));
    EXPECT_EQ(ProgramDefaults.CurrentRace, event);
    EXPECT_TRUE(QFileInfo::exists(event));
    EXPECT_EQ(Race.Sex[1].NonComp.Header.RaceLevel, QLatin1Char('F'));
    EXPECT_EQ(Race.Sex[2].NonComp.Header.RaceLevel, QLatin1Char('F'));
    // The folder holds no Vola database for this event, so there is nothing to merge and the new
    // race has no competitors.
    EXPECT_EQ(Race.Sex[1].NumberComps, 0);
    // The Vola event window is in place: the command is on, as is e-mailing the race file.
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("OpenVolaFile1"))->isEnabled());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("EMailRaceFile1"))->isEnabled());
}

TEST_F(RaceFileCommands, OpenVolaRaceMergesTheEventAndEachSaveWritesItsResultsBack)
{
    const QString vola = elsewhere.path();
    // One competitor of each sex: number 4 with C_SEX 1 goes to the first half of the race and
    // number 5 with C_SEX 2 to the second.
    test::Sql(vola + QStringLiteral("/Event007.scdb"),
              QStringLiteral("CREATE TABLE TPARAMETERS (C_PARAM, C_VALUE);"
                             "INSERT INTO TPARAMETERS VALUES ('TITLE1', 'Vola Cup'), ('TITLE2', 'Giant');"
                             "CREATE TABLE TCOMPETITORS (C_NUM, C_LAST_NAME, C_FIRST_NAME, C_SEX, C_CODE, C_NAT_CODE, "
                             "C_YEAR, C_CATEGORY, C_CLUB, C_TEAM, C_I25, C_I26, C_I27, C_I28, C_I29);"
                             "INSERT INTO TCOMPETITORS VALUES (4, 'Berg', 'Ola', 1, '', '', 2005, '', '', '', 0, 0, 0, "
                             "0, 0), (5, 'Lund', 'Kari', 2, '', '', 2006, '', '', '', 0, 0, 0, 0, 0);"));
    // A times database without its tables: the opening makes them.
    test::Sql(vola + QStringLiteral("/Event007Ex.scdb"), QStringLiteral("CREATE TABLE OTHER (X);"));
    ProgramDefaults.VolaPath = vola + QLatin1Char('/');
    form.RaceFile()->ChooseVolaEvent = [] { return 7; };
    form.Commands().Action(QStringLiteral("OpenVolaFile1"))->trigger();
    // These have to hold before the test goes on, because it writes times to competitor 1 of each
    // half.
    ASSERT_EQ(Race.Sex[1].NumberComps, 1);
    ASSERT_EQ(Race.Sex[2].NumberComps, 1);
    EXPECT_EQ(Race.Sex[1].NonComp.Header.RaceType, 3);
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Vola Race #7 opened")));

    // The two results are put in different runs, so each heat table must receive exactly one row.
    StatusFromText(Race.Sex[1].Comp[1].Time[1], QStringLiteral("61.23"));
    Race.Sex[2].Comp[1].Time[2].Status = StatusDNF;
    ASSERT_TRUE(SaveRace());
    const QString times = vola + QStringLiteral("/Event007Ex.scdb");
    // The time is stored in thousandths of a second: 61.23 becomes 61230 with status 0. The
    // competitor who did not finish is written with status 2 and time 0.
    EXPECT_EQ(test::Query(times, QStringLiteral("SELECT C_NUM, C_STATUS, C_TIME FROM TTIMEINFOS_HEAT1")),
              QStringList{"4|0|61230"});
    EXPECT_EQ(test::Query(times, QStringLiteral("SELECT C_NUM, C_STATUS, C_TIME FROM TTIMEINFOS_HEAT2")),
              QStringList{"5|2|0"});
}

TEST_F(RaceFileCommands, RaceCommandsFollowTheOpenRace)
{
    const char *names[] = {"ChangeSex1", "SwapCompetitorstotheotherSex1", "Save1", "SaveAs1", "Import1", "Export1"};
    // Both directions are set explicitly, so the test does not depend on whether a race is open.
    form.RaceFile()->EnableRaceCommands(false);
    for (const char *name : names)
        EXPECT_FALSE(form.Commands().Action(QString::fromLatin1(name))->isEnabled()) << name;
    form.RaceFile()->EnableRaceCommands(true);
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        // Only commands whose work is installed can be enabled.
        EXPECT_EQ(form.Commands().Action(n)->isEnabled(), form.Commands().HasCommand(n)) << name;
    }
    // The loop would also pass if none of the commands had work installed, so Save is checked by
    // itself.
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Save1"))->isEnabled());
    // The file does not have to exist: the title uses just the name part of the path.
    ProgramDefaults.CurrentRace = QStringLiteral("/races/Club Race.Pistora");
    form.RaceFile()->SetMainTitle();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Club Race.Pistora - Pistora Scoring Software 8.04 rev 7"));
}

// A race read only in part stays off its file through every command that would otherwise save it:
// failed opens of other files, the timers, Save and Exit; only Save As puts it in a file.
TEST_F(RaceFileCommands, ARaceReadInPartIsNeverSavedOverItsFile)
{
    const QString cut = InData(QStringLiteral("Cut.Pistora"));
    const QByteArray asFound = WriteCutRace(cut);

    const QString text = InData(QStringLiteral("Notes.Pistora"));
    ASSERT_TRUE(test::WriteBytes(text, "Bring the radios\r\nand the spare batteries\r\n"));
    ASSERT_TRUE(SaveDefaultsFile());
    // The defaults are also copied under an ordinary name, so that refusing them cannot depend on
    // the file's name.
    const QString renamedDefaults = InData(QStringLiteral("Defaults.Pistora"));
    ASSERT_TRUE(QFile::copy(DefaultsFileName(), renamedDefaults));

    prompts.choose(cut);
    prompts.answer(PromptButton::No); // not over this file
    form.Commands().Action(QStringLiteral("Open1"))->trigger();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("Not all of this race file could be read")));
    ASSERT_EQ(ProgramDefaults.CurrentRace, cut);
    // How many of the 40 competitors survive the cut is not fixed, so the number found is kept and
    // compared after each later step.
    const int readCompetitors = Race.Sex[1].NumberComps;
    ASSERT_GT(readCompetitors, 0);

    for (const QString &notARace : {text, renamedDefaults}) {
        SCOPED_TRACE(notARace.toStdString());
        prompts.texts.clear();
        prompts.choose(notARace);
        form.Commands().Action(QStringLiteral("Open1"))->trigger();
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("does not contain a race"))) << prompts.texts[0].toStdString();
        // A failed open has to come back to the partly read race with its name and its
        // competitors, and with its file still barred from saving. The steps below test that last
        // part.
        EXPECT_EQ(ProgramDefaults.CurrentRace, cut);
        EXPECT_EQ(Race.Sex[1].NumberComps, readCompetitors);
    }
    // Back on the race read in part, a change to it and the timed save and backup still leave the file.
    Race.Sex[1].Comp[1].Name = QStringLiteral("Changed, After");
    // The change is marked so that the timed save has a reason to write; an unmarked race could
    // leave the file alone simply because nothing had changed.
    MarkCompetitorChanged(Race.Sex[1].Comp[1]);
    ProgramDefaults.Options.MinutesPerSave = 1;
    ProgramDefaults.Options.MinutesPerBackup = 1;
    // Both times are moved back so that a save and a backup are due at the one-minute setting when
    // the timer method is called.
    LastSaveTime = LastBackupTime = NowDateTime() - 1.0;
    form.Life()->Timer1Timer();
    EXPECT_EQ(test::ReadBytes(cut), asFound) << "the timed save";

    // Save says why it does not save and offers Save As; "No" leaves everything as it was.
    prompts.texts.clear();
    prompts.answer(PromptButton::No);
    form.Commands().Action(QStringLiteral("Save1"))->trigger();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("Save As"))) << prompts.texts[0].toStdString();
    // Save offers just Yes and No, since No already leaves everything as it was. The question
    // asked on leaving the race has Cancel as well.
    EXPECT_EQ(prompts.questionButtons.last(), (QList<PromptButton>{PromptButton::Yes, PromptButton::No}));
    EXPECT_EQ(test::ReadBytes(cut), asFound) << "Save";

    form.Commands().Action(QStringLiteral("Exit1"))->trigger();
    EXPECT_EQ(test::ReadBytes(cut), asFound) << "Exit";
    EXPECT_EQ(ProgramDefaults.CurrentRace, cut);

    // "Yes" goes on to Save As, which refuses the file kept as found and writes the race as it
    // stands under a new name.
    const QString saved = InData(QStringLiteral("Whole.Pistora"));
    prompts.texts.clear();
    prompts.answer(PromptButton::Yes);
    // The first choice is the partly read file itself, which Save As has to refuse before it asks
    // again and takes the second name.
    prompts.choose(cut);
    prompts.choose(saved);
    form.Commands().Action(QStringLiteral("Save1"))->trigger();
    ASSERT_EQ(prompts.texts.size(), 3) << "Save's question, the registration's, the refusal";
    // The messages come in the order in which the steps run, so the refusal is the third, at index
    // 2.
    EXPECT_TRUE(prompts.texts[2].startsWith(cut + QStringLiteral("\r\r"))) << prompts.texts[2].toStdString();
    EXPECT_TRUE(prompts.texts[2].contains(QStringLiteral("not saved over it"))) << prompts.texts[2].toStdString();
    EXPECT_EQ(ProgramDefaults.CurrentRace, saved);
    EXPECT_EQ(Race.Sex[1].Comp[1].Name, QStringLiteral("Changed, After"));
    // The new file takes over the competitors that could be read; the ones lost in the cut do not
    // come back.
    EXPECT_EQ(Race.Sex[1].NumberComps, readCompetitors);
    EXPECT_EQ(test::ReadBytes(cut), asFound) << "Save As";
}

// Leaving a race read in part that the user changed (switching race, Exit) says that it is not
// saved over its file and offers Save As: Cancel stays on it, No goes on without saving, Yes saves
// it under a new name and goes on. Left unchanged, it asks nothing.
TEST_F(RaceFileCommands, LeavingAChangedRaceReadInPartOffersSaveAs)
{
    const QString cut = InData(QStringLiteral("Cut.Pistora"));
    const QByteArray asFound = WriteCutRace(cut);
    const QString other = InData(QStringLiteral("Other.Pistora"));
    WriteRace(other, QStringLiteral("Other, Race"));
    form.RaceFile()->ChooseVolaEvent = [] { return 7; };
    ProgramDefaults.VolaPath = elsewhere.path();
    const QString volaEvent = QDir(elsewhere.path()).filePath(QStringLiteral("Event007.Pistora"));

    // A race that was just looked at and one that was changed must behave differently, so the
    // change is part of each case.
    enum class Change { None, Made };
    struct Answer {
        const char *name;
        Change change;
        PromptButton button; // to the question, when it is asked
        bool goesOn;
    };
    const Answer answers[] = {{"unchanged", Change::None, PromptButton::None, true},
                              {"Cancel", Change::Made, PromptButton::Cancel, false},
                              {"No", Change::Made, PromptButton::No, true},
                              {"Yes", Change::Made, PromptButton::Yes, true}};
    int made = 0; // each case's files get names of their own
    // A command's `run` sets these and its `wentOn` reads them, so `run` has to come first.
    QString newRace, copySource;
    // Each command scripts the choices it will make (`saveAs` first when Save As comes before its
    // own) and says whether it went on.
    struct Command {
        const char *name;
        std::function<void(const Answer &, const QString &saveAs)> run;
        std::function<bool()> wentOn;
    };
    // A Save As path is queued only where Save As will really open. In the other cases it would
    // stay in the queue and be taken by the next dialog.
    const auto saveAsIfYes = [&](const Answer &a, const QString &saveAs) {
        if (a.button == PromptButton::Yes && a.change == Change::Made)
            prompts.choose(saveAs);
    };
    const std::vector<Command> commands = {
        {"Open Race",
         [&](const Answer &a, const QString &saveAs) {
             // Open Race shows its own dialog before the question about the changed race, so its
             // choice is queued ahead of the Save As name.
             prompts.choose(other);
             saveAsIfYes(a, saveAs);
             form.Commands().Action(QStringLiteral("Open1"))->trigger();
         },
         [&] { return ProgramDefaults.CurrentRace == other; }},
        {"Reopen",
         [&](const Answer &a, const QString &saveAs) {
             // Reopen has no file dialog of its own, so the Save As name is the only choice it can
             // need.
             saveAsIfYes(a, saveAs);
             // The partly read race is put in last and so becomes entry 1. As the open race it is
             // left out of the menu, and the other race gets an item.
             PutRecentRaceFirst(ProgramDefaults.RecentRace, other);
             PutRecentRaceFirst(ProgramDefaults.RecentRace, cut);
             form.RaceFile()->RebuildRecentFilesMenu();
             QAction *recent = nullptr;
             for (QAction *item : form.Commands().Menu(QStringLiteral("&File"))->actions())
                 if (item->text().endsWith(other))
                     recent = item;
             ASSERT_NE(recent, nullptr);
             recent->trigger();
         },
         [&] { return ProgramDefaults.CurrentRace == other; }},
        {"New Race",
         [&](const Answer &a, const QString &saveAs) {
             // New Race refuses a name that exists, so the counter gives each case a fresh one:
             // New9.Pistora in the ninth case, for example.
             newRace = InData(QStringLiteral("New%1.Pistora").arg(made));
             prompts.choose(newRace);
             saveAsIfYes(a, saveAs);
             form.RaceFile()->New1Click();
         },
         [&] { return ProgramDefaults.CurrentRace == newRace; }},
        {"Copy From",
         [&](const Answer &a, const QString &saveAs) {
             copySource = QDir(elsewhere.path()).filePath(QStringLiteral("Brought%1.Pistora").arg(made));
             // Each case brings a file with a name of its own. A name already in the data folder
             // would add a replace question that no answer is scripted for.
             ASSERT_TRUE(QFile::copy(other, copySource));
             saveAsIfYes(a, saveAs);
             // Copy From asks about the changed race before it opens its dialog. After Cancel the
             // dialog does not come, and a queued choice would be left over.
             if (a.goesOn)
                 prompts.choose(copySource);
             form.RaceFile()->Fromspecify1Click();
         },
         [&] { return ProgramDefaults.CurrentRace == CopyFromTarget(DataFolder, copySource); }},
        {"Open Vola Race",
         [&](const Answer &a, const QString &saveAs) {
             saveAsIfYes(a, saveAs);
             // The event number comes from ChooseVolaEvent, so the Save As name is the only file
             // choice.
             form.RaceFile()->OpenVolaFile1Click();
         },
         [&] { return ProgramDefaults.CurrentRace == volaEvent; }},
        {"Exit",
         [&](const Answer &a, const QString &saveAs) {
             saveAsIfYes(a, saveAs);
             // The window is shown first because having gone on is recognised by the window being
             // closed; one that was not shown would count as closed from the start.
             form.show();
             form.Commands().Action(QStringLiteral("Exit1"))->trigger();
         },
         [&] { return !form.isVisible(); }},
    };

    for (const Command &command : commands) {
        for (const Answer &answer : answers) {
            SCOPED_TRACE(std::string(command.name) + ", " + answer.name);
            ++made;
            // Every case opens the cut file again, so it does not matter where the previous case
            // ended. The six commands with four answers make 24 cases.
            prompts.choose(cut);
            prompts.answer(PromptButton::No); // not over this file
            form.Commands().Action(QStringLiteral("Open1"))->trigger();
            ASSERT_EQ(ProgramDefaults.CurrentRace, cut);
            // Being barred from saving is what brings up the question, so the case would prove
            // nothing without it.
            ASSERT_FALSE(RaceMayBeSavedOver(cut));
            if (answer.change == Change::Made) {
                Race.Sex[1].Comp[1].Name = QStringLiteral("Changed, After");
                MarkCompetitorChanged(Race.Sex[1].Comp[1]);
            }
            // The name is taken after the change, so the check after Cancel also shows that the
            // user's change is still there.
            const QString firstName = FirstName();
            const QString saveAs = InData(QStringLiteral("Kept%1.Pistora").arg(made));
            prompts.texts.clear();
            // Opening the cut file asked questions too; their texts and buttons are cleared so
            // that what follows belongs to the command alone.
            prompts.questionButtons.clear();
            // The unchanged case is not asked anything, so an answer queued for it would be left
            // for the next case.
            if (answer.change == Change::Made)
                prompts.answer(answer.button);
            command.run(answer, saveAs);

            // Commands can show other messages as well, such as the registration question or the
            // report of a copy, so the question is picked out by its wording.
            const QStringList asked = prompts.texts.filter(QStringLiteral("is not what this file holds"));
            if (answer.change == Change::None) {
                EXPECT_EQ(asked, QStringList()) << "a race only looked at asks nothing";
            } else {
                ASSERT_EQ(asked.size(), 1) << prompts.texts.join(QStringLiteral(" | ")).toStdString();
                EXPECT_TRUE(asked[0].startsWith(cut + QStringLiteral("\r\r"))) << asked[0].toStdString();
                EXPECT_TRUE(asked[0].contains(QStringLiteral("only in part"))) << asked[0].toStdString();
                EXPECT_TRUE(asked[0].contains(QStringLiteral("leaving it now loses them"))) << asked[0].toStdString();
                EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Save As now?"))) << asked[0].toStdString();
                EXPECT_TRUE(prompts.questionButtons.contains(
                    QList<PromptButton>{PromptButton::Yes, PromptButton::No, PromptButton::Cancel}));
            }
            // The current race was the cut file before the command ran, so a match with the new
            // target cannot be left over from an earlier case.
            EXPECT_EQ(command.wentOn(), answer.goesOn);
            if (!answer.goesOn) {
                EXPECT_EQ(ProgramDefaults.CurrentRace, cut);
                EXPECT_EQ(FirstName(), firstName) << "the race stays in memory as changed";
            }
            // The unchanged case has the button None, so it counts as not saved, like Cancel and
            // No.
            const bool savedAs = answer.button == PromptButton::Yes;
            EXPECT_EQ(QFileInfo::exists(saveAs), savedAs);
            if (savedAs)
                EXPECT_TRUE(test::ReadBytes(saveAs).contains("Changed, After"));
            EXPECT_EQ(test::ReadBytes(cut), asFound) << "the file read in part is never written";
            // An empty path means that the queue is used up. It also keeps one case from passing a
            // choice on to the next.
            EXPECT_EQ(prompts.chooseOpenFile({}, {}, {}), QString()) << "every scripted choice was made";
        }
    }
}

} // namespace
