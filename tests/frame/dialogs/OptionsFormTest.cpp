/*
 * Checks how the options dialog turns stored numbers into list texts and back, and what its OK
 * button does with the result. FormShow fills the controls from ProgramDefaults and DataFolder,
 * and BitBtn1Click writes them back, so the tests call the two in that order. Saving and the proxy
 * settings go through callbacks, which lets a test count and capture them.
 */
#include "frame/dialogs/OptionsForm.h"

#include "core/files/DataFolder.h"
#include "core/base/Platform.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

TEST(OptionsValues, ShownAndStoredFormsOfTheIntervals)
{
    struct Row {
        qint32 stored;
        const char *backupShown;
        const char *keepShown;
        // The way back is not always the number that went in: a stored 0 is shown as "10" and
        // returns as 10, while 999 is shown as "Unlimited" and returns as 999.
        qint32 keepStoredBack;
    } rows[] = {{0, "never", "10", 10}, {5, "5", "5", 5}, {999, "999", "Unlimited", 999}, {60, "60", "60", 60}};
    for (const Row &r : rows) {
        EXPECT_EQ(BackupEveryText(r.stored), QString::fromLatin1(r.backupShown));
        EXPECT_EQ(BackupsToKeepText(r.stored), QString::fromLatin1(r.keepShown));
        EXPECT_EQ(BackupsToKeepValue(BackupsToKeepText(r.stored)), r.keepStoredBack);
    }
    EXPECT_EQ(BackupEveryValue(QStringLiteral("never")), 0);
    EXPECT_EQ(BackupEveryItems().size(), 19);
}

TEST(OptionsForm, OkStoresEveryControlAndSavesOnce)
{
    ProgramDefaults = DefaultsType();
    ProgramDefaults.Options.MinutesPerSave = 5;
    // A stored 0 has no text of its own in this list, so the box shows 10, and OK then stores 10
    // although the user never touched it.
    ProgramDefaults.Options.BackupsToKeep = 0;
    DataFolder = QStringLiteral("/data");
    TOptionsForm form;
    int saves = 0;
    OptionsType applied;
    form.SaveDefaults = [&] { ++saves; };
    form.ApplyProxySettings = [&](const OptionsType &o) { applied = o; };
    form.FormShow();
    EXPECT_EQ(form.ComboBox3->currentText(), QStringLiteral("10"));
    EXPECT_EQ(form.ProxyPasswordEdit->echoMode(), QLineEdit::Password);
    form.ComboBox2->setCurrentText(QStringLiteral("never"));
    form.CheckBox1->setChecked(true);
    form.ProxyServerEdit->setText(QStringLiteral("proxy.local"));
    // An emptied port box is stored as 0.
    form.ProxyPortEdit->setText(QString());
    form.BitBtn1Click();
    EXPECT_EQ(ProgramDefaults.Options.MinutesPerBackup, 0);
    EXPECT_EQ(ProgramDefaults.Options.BackupsToKeep, 10);
    EXPECT_TRUE(ProgramDefaults.Options.AutoCapitalize);
    EXPECT_EQ(ProgramDefaults.Options.ProxyPort, 0);
    EXPECT_EQ(applied.ProxyServer, QStringLiteral("proxy.local"));
    EXPECT_EQ(saves, 1);
}

// A combo box normally steps on with Down and jumps to an entry by its first character. The first
// entry is chosen so that Down has somewhere to go if the keys got through.
TEST(OptionsForm, KeysNeverChangeTheIntervalLists)
{
    TOptionsForm form;
    form.show();
    form.ComboBox1->setCurrentIndex(0);
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);
    QTest::keyClick(form.ComboBox1, Qt::Key_3);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
}

// The two blocks depend on their order: the second starts from the folder the first one moved to.
TEST(OptionsForm, MovingTheDataFolderCopiesTheDefaultsOrRefuses)
{
    QTemporaryDir root;
    const QString oldFolder = root.filePath(QStringLiteral("old"));
    const QString newFolder = root.filePath(QStringLiteral("new"));
    QDir().mkpath(oldFolder);
    QDir().mkpath(newFolder);
    ASSERT_TRUE(test::WriteBytes(JoinPath(oldFolder, QStringLiteral("Pistora Defaults.Pistora")), "defaults"));
    DataFolder = oldFolder;
    {
        test::ScriptedPrompts prompts;
        // Answers the first prompt. The outcome is the second text, read with value(1), which
        // gives an empty string instead of failing hard when there is none.
        prompts.answer(PromptButton::Ok);
        TOptionsForm form;
        form.FormShow();
        // OK takes the folder from this label, so setting its text replaces the folder dialog.
        form.FolderLabel->setText(newFolder);
        form.BitBtn1Click();
        EXPECT_EQ(DataFolder, newFolder);
        EXPECT_EQ(test::ReadBytes(JoinPath(newFolder, QStringLiteral("Pistora Defaults.Pistora"))), QByteArray("defaults"));
        EXPECT_TRUE(prompts.texts.value(1).startsWith(QStringLiteral("Defaults file has been copied")));
    }
    {
        // A folder that cannot take the file: the move is refused and said so.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptButton::Ok);
        TOptionsForm form;
        form.FormShow();
        // The parent folder does not exist either, so the defaults file cannot be written there.
        form.FolderLabel->setText(root.filePath(QStringLiteral("missing/deeper")));
        form.BitBtn1Click();
        EXPECT_EQ(DataFolder, newFolder);
        EXPECT_TRUE(prompts.texts.value(1).contains(QStringLiteral("The data folder has not been changed.")));
    }
}
