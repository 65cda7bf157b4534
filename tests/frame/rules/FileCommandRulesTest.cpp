/*
 * Checks the rules behind opening, naming and switching race files. Most of them turn strings into
 * strings: recent-file captions and back, window titles, target paths and default extensions.
 * SameFileOnDisk needs real files, so its test builds a temporary folder with links in it.
 * Refusing to switch races depends on the global WindowState, which is reset before each use, and
 * is observed through a scripted prompt and a recording main view.
 */
#include "frame/rules/FileCommandRules.h"
#include "core/ports/WindowState.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <functional>
#include <vector>

using namespace pistora;

namespace {

// Moves a list counted from 0 into the array counted from 1. Entries beyond MaxRecentRaces are
// dropped, and unused slots keep their default empty string.
Array1<QString, MaxRecentRaces> Recent(const QStringList &entries)
{
    Array1<QString, MaxRecentRaces> recent;
    for (int i = 0; i < entries.size() && i < MaxRecentRaces; ++i)
        recent[i + 1] = entries[i];
    return recent;
}

TEST(FileCommandRules, RecentFileCaptions)
{
    struct Case {
        const char *name;
        QStringList entries;
        bool currentExists;
        QStringList captions;
    };
    // At most five captions come back. When the open race exists, entry 1 is skipped and caption n
    // shows entry n + 1, so &1 is /r/b. When it does not, caption n shows entry n. Numbers follow
    // the entry's position, which is why an empty entry 2 leaves &1 and &3.
    const std::vector<Case> cases = {
        {"the open race is entry 1 and is left out",
         {"/r/a", "/r/b", "/r/c", "/r/d", "/r/e", "/r/f"},
         true,
         {"&1  /r/b", "&2  /r/c", "&3  /r/d", "&4  /r/e", "&5  /r/f"}},
        {"a missing open race lists entries 1 to 5",
         {"/r/a", "/r/b", "/r/c", "/r/d", "/r/e", "/r/f"},
         false,
         {"&1  /r/a", "&2  /r/b", "&3  /r/c", "&4  /r/d", "&5  /r/e"}},
        {"an empty entry leaves a gap in the numbering", {"/r/a", "", "/r/c"}, false, {"&1  /r/a", "&3  /r/c"}},
        {"nothing but the open race", {"/r/a"}, true, {}},
        {"an ampersand of a path shows as written", {"/r/Smith & Sons.Pistora"}, false, {"&1  /r/Smith && Sons.Pistora"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentFileCaptions(Recent(c.entries), c.currentExists), c.captions) << c.name;
    // Going back from caption to path removes the number with its two spaces and turns each
    // doubled ampersand into one. The paths below contain single, doubled and trailing ampersands,
    // because any of them would change if the two directions did not mirror each other.
    EXPECT_EQ(RecentFilePath(QStringLiteral("&3  /races/My Race.Pistora")), QStringLiteral("/races/My Race.Pistora"));
    // The item opens the path it shows.
    for (const QString path : {QStringLiteral("/r/A&B.Pistora"), QStringLiteral("/r/&&x & y&.Pistora")})
        EXPECT_EQ(RecentFilePath(RecentFileCaptions(Recent({path}), false).value(0)), path);
}

TEST(FileCommandRules, TitleAndPaths)
{
    EXPECT_EQ(MainTitleText(QStringLiteral("/data/Club Race.Pistora")),
              QStringLiteral("Club Race.Pistora - Pistora Scoring Software 8.04 rev 7"));
    // A race path may use backslashes whatever platform the program runs on, so the file name has
    // to be found after either kind of separator.
    EXPECT_EQ(MainTitleText(QStringLiteral("C:\\Races\\Old.Pistora")),
              QStringLiteral("Old.Pistora - Pistora Scoring Software 8.04 rev 7"));
    // No race file: the program's name alone, never a title starting with " - ".
    EXPECT_EQ(MainTitleText(QString()), QStringLiteral("Pistora"));

    // The Vola folder may be set with or without a trailing separator.
    EXPECT_EQ(VolaEventRacePath(QStringLiteral("/vola"), 7), QStringLiteral("/vola/Event007.Pistora"));
    EXPECT_EQ(VolaEventRacePath(QStringLiteral("/vola/"), 7), QStringLiteral("/vola/Event007.Pistora"));
    // Event numbers are padded to three digits, so 7 gives 007 and 123 stays as it is. Backslashes
    // in the folder come out as forward slashes.
    EXPECT_EQ(VolaEventRacePath(QStringLiteral("C:\\Vola\\"), 123), QStringLiteral("C:/Vola/Event123.Pistora"));

    // The file name is kept and its folder replaced.
    EXPECT_EQ(CopyFromTarget(QStringLiteral("/data"), QStringLiteral("/usb/stick/Race.Pistora")),
              QStringLiteral("/data/Race.Pistora"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/d/New")), QStringLiteral("/d/New.Pistora"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/d/New.Pistora")), QStringLiteral("/d/New.Pistora"));
    // An empty path stays empty; adding the extension would turn it into a file name of its own.
    EXPECT_EQ(WithDefaultExtension(QString()), QString());
}

TEST(FileCommandRules, SameFileOnDiskSeesEverySpelling)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Race.Pistora"));
    const QString other = dir.filePath(QStringLiteral("Other.Pistora"));
    // Both files get the same bytes on purpose, so a comparison by content would wrongly call them
    // the same file.
    ASSERT_TRUE(test::WriteBytes(file, "race"));
    ASSERT_TRUE(test::WriteBytes(other, "race"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link.Pistora"))));
    // Not every file system allows hard links. The outcome is remembered, and the hard link check
    // further down is skipped when the link could not be made.
    const bool hardLinked =
        ::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard.Pistora"))).constData()) == 0;

    struct Case {
        const char *name;
        QString a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"the same path", file, file, true},
        {"through a sub-folder and ..", file, dir.filePath(QStringLiteral("sub/../Race.Pistora")), true},
        {"through a symbolic link", file, dir.filePath(QStringLiteral("link.Pistora")), true},
        {"another file with the same bytes", file, other, false},
        {"a file that does not exist", file, dir.filePath(QStringLiteral("none.Pistora")), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameFileOnDisk(c.a, c.b), c.same) << c.name;
    if (hardLinked) {
        EXPECT_TRUE(SameFileOnDisk(file, dir.filePath(QStringLiteral("hard.Pistora"))));
    }
}

TEST(FileCommandRules, RaceSwitchIsRefusedWhileAnyTimingScreenShows)
{
    struct Case {
        const char *name;
        std::function<void(WindowStateType &)> show;
        const char *broughtToFront;
    };
    const std::vector<Case> cases = {
        {"single course", [](WindowStateType &w) { w.SingleCourseShowing = true; }, "BringTimingScreenToFront(0)"},
        {"dual course", [](WindowStateType &w) { w.DualCourseShowing = true; }, "BringTimingScreenToFront(1)"},
        {"cross-country", [](WindowStateType &w) { w.XCTimingShowing = true; }, "BringTimingScreenToFront(2)"},
        {"cross-country two starts", [](WindowStateType &w) { w.XCTiming2StartShowing = true; },
         "BringTimingScreenToFront(3)"},
    };
    for (const Case &c : cases) {
        // Prompts and view are created anew for each case, so comparing the complete lists proves
        // that there was exactly one message and one call to the view.
        test::ScriptedPrompts prompts;
        test::RecordingMainView view;
        // Clears the flag set by the previous case, so that a single timing screen is showing at a
        // time.
        WindowState() = WindowStateType();
        c.show(WindowState());
        EXPECT_TRUE(RefuseRaceSwitchWhileTiming()) << c.name;
        EXPECT_EQ(prompts.texts, QStringList{RaceSwitchWhileTimingText}) << c.name;
        EXPECT_EQ(view.calls, QStringList{QString::fromLatin1(c.broughtToFront)}) << c.name;
    }
    test::ScriptedPrompts prompts;
    // The loop leaves the flag of its last case set, so the state has to be cleared before
    // checking that a switch is allowed.
    WindowState() = WindowStateType();
    EXPECT_FALSE(RefuseRaceSwitchWhileTiming());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

} // namespace
