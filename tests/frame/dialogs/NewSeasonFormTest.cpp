/*
 * Runs the new-season dialog under a fixed clock, first through its whole OK path with real files
 * and then on screen to check its size. The clock is set before the form is created, because
 * caption, text, backup folder and flag all depend on the date. The data folder and the program's
 * defaults are globals, so each row of the first test sets them up and resets them itself.
 */
#include "frame/dialogs/NewSeasonForm.h"

#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

// The window, its folder and its flag are the season's the clock is in: in February 2023 the
// Part's 2022 / 23, in December 2026 the season 2026 / 27.
TEST(NewSeasonForm, CaptionTextFolderAndFlagAreTheClocksSeason)
{
    const struct {
        QDate today;
        const char *caption;
        const char *text;
        const char *folder;
        // The season is stored as the year it starts in, while the key joins the last two digits
        // of both years: 2022 / 23 gives 2022 and FactorsUpdated2223x.
        int season;
        const char *key;
    } rows[] = {
        {QDate(2023, 2, 15), " New Season :  2022 / 23",
         "At the start of the 22/23 season the following tidy-up processes are recommended.\n\n"
         "From this season there are no FIS category adders.",
         "Backup before 2022_23", 2022, "FactorsUpdated2223x"},
        {QDate(2026, 12, 26), " New Season :  2026 / 27",
         "At the start of the 26/27 season the following tidy-up processes are recommended.\n\n"
         "Since the 22/23 season there are no FIS category adders.",
         "Backup before 2026_27", 2026, "FactorsUpdated2627x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caption);
        test::FakeClock clock;
        clock.setNow(QDateTime(row.today, QTime(9, 0)));
        test::ScriptedPrompts prompts;
        QTemporaryDir data;
        DataFolder = data.path();
        InitDefaults();
        // Set after InitDefaults and not zero, so the 0 found below can only be the work of the
        // form.
        ProgramDefaults.FFactors.CategoryAdder[1] = 4700;
        ASSERT_TRUE(test::WriteBytes(data.filePath(QStringLiteral("Last season.Pistora")), "race"));

        TNewSeasonForm form;
        // The form saves through this callback. Here it is the real save, because the flag is
        // looked up in the file afterwards.
        form.SaveDefaults = [] { SaveDefaults(); };
        // Called directly, so caption and text are filled without putting a window on the screen.
        form.FormShow();
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(row.caption));
        EXPECT_EQ(form.SeasonText->text(), QString::fromLatin1(row.text));
        form.MoveFilesCheckBox->setChecked(true);
        form.ClearAddersCheckBox->setChecked(true);
        form.OKButtonClick();

        // The test does not create the backup folder: the form has to make it inside the data
        // folder before the race file can go there.
        EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath(QString::fromLatin1(row.folder) +
                                                              QStringLiteral("/Last season.Pistora"))));
        EXPECT_EQ(ProgramDefaults.FFactors.CategoryAdder[1], 0);
        EXPECT_EQ(ProgramDefaults.HousekeepingSeason, row.season);
        const QByteArray saved = test::ReadBytes(DefaultsFileName());
        EXPECT_TRUE(saved.contains(QByteArray("<") + row.key + ">Y</" + row.key + ">"));
        EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("New Season Processes Completed.")});
        // Reset inside the loop, because the temporary folder of this row is deleted at the end of
        // the iteration.
        DataFolder.clear();
        ProgramDefaults = DefaultsType();
    }
}

// Shown at the first start of a season, the window is as tall as its text: the first line and the
// second paragraph show whole.
TEST(NewSeasonForm, ShowsItsWholeText)
{
    test::FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 12, 26), QTime(9, 0)));
    test::ScriptedPrompts prompts;
    TNewSeasonForm form;
    form.show();
    // The layout gives the label its final size only once the window is up, so measuring earlier
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QLabel *text = form.SeasonText;
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("Since the 22/23 season there are no FIS category adders.")));
    // heightForWidth is the height the wrapped text needs at the label's present width. A smaller
    // label would cut off lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_TRUE(form.rect().contains(text->geometry()));
    EXPECT_TRUE(form.rect().contains(form.ClearAddersCheckBox->geometry()));
}
