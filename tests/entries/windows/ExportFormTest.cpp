/*
 * Drives the competitor export dialog without a user and checks its field lists, its preview and
 * the files it writes. Choices go into the global ExportSettings first, FormShow then loads them
 * into the controls, and the tests call the button handlers directly. Replies to message boxes and
 * file choices are queued in prompts before the handler that asks for them, and the texts shown
 * are read back from prompts.texts.
 */
#include "entries/windows/ExportForm.h"

#include "core/model/RaceData.h"
#include "core/records/ImportExportSettings.h"
#include "entries/rules/ExportFields.h"
#include "entries/rules/ImportSettingsFile.h"
#include "widgets/TabControls.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Supplies twelve competitors with bibs 1 to 12 and a dialog set to export them all. The form is a
// member, so it is built before SetUp or a test body runs; whatever they set reaches the controls
// through FormShow.
class ExportForm : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        CurrentHeader().NumRuns = 1;
        SexType &half = CurrentHalf();
        for (int n = 1; n <= 12; ++n) {
            CompetitorType &c = half.Comp[n];
            c.Bib = QString::number(n);
            // The comma in the name matters to the expected output: "Racer, No1" stays whole
            // between tabs, but becomes "Racer  No1" with two spaces when the comma is the
            // separator.
            c.Name = QStringLiteral("Racer, No%1").arg(n);
        }
        half.NumberComps = 12;
        // Both ends of the range are exported: 1 to 12 gives 12 competitors, 7 to 7 gives one.
        form.Start = 1;
        form.Fini = 12;
    }
    QString path(const char *name) const { return QDir(dataFolder()).filePath(QString::fromLatin1(name)); }
    // An empty preview gives a list holding one empty string, not an empty list, because split()
    // returns the whole text when it finds no line break.
    QStringList previewLines() const { return form.PreviewMemo->toPlainText().split(u'\n'); }
    TExportForm form;
};

TEST_F(ExportForm, OpensWithTheSavedChoices)
{
    // "Shoe Size" has no match among the 150 fields on offer. It stays in the export list but
    // takes nothing out of Available, hence 150 - 2 = 148 there, and it gets no column in the
    // preview.
    ExportSettings.ExportColumn = {"Full Name", "Bib", "Shoe Size"};
    ExportSettings.Delimiter = 1;
    ExportSettings.IncludeHeaderLine = true;
    ExportSettings.TimeFormat = 2;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Export 12 Competitors"));
    EXPECT_EQ(form.NumberLabel->text(), QStringLiteral("12 Competitors to Export"));
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Full Name", "Bib", "Shoe Size"}));
    EXPECT_EQ(form.Available->count(), 148);
    EXPECT_EQ(form.DelimiterRadio->ItemIndex(), 1);
    EXPECT_TRUE(form.HeaderLine->isChecked());
    EXPECT_EQ(form.TimeFormatCombo->currentIndex(), 2);
    EXPECT_EQ(form.PreviewBox->title(), QStringLiteral("Preview (columns with tabs may not line up in preview)"));
    // The preview stops at six lines with the heading included, so only five of the twelve
    // competitors appear.
    EXPECT_EQ(previewLines(), QStringList({"Full Name\tBib", "Racer, No1\t1", "Racer, No2\t2", "Racer, No3\t3",
                                           "Racer, No4\t4", "Racer, No5\t5"}));

    // Showing the same form again rebuilds captions and preview from the new range; one competitor
    // also switches the wording to the singular.
    form.Start = form.Fini = 7;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Export 1 Competitor"));
    EXPECT_EQ(previewLines(), QStringList({"Full Name\tBib", "Racer, No7\t7"}));
}

TEST_F(ExportForm, AnUnknownTimeFormatFallsBackToTheDefault)
{
    ExportSettings.TimeFormat = 7;
    ExportSettings.ExportColumn = {"Bib"};
    form.FormShow();
    // The bad index costs one message and falls back to entry 0, while the other saved choices
    // still load. Without a heading all six preview lines are competitors.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QLatin1String("The time format 7 ")));
    EXPECT_EQ(form.TimeFormatCombo->currentIndex(), 0);
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Bib"}));
    EXPECT_EQ(previewLines().size(), 6);
}

TEST_F(ExportForm, FieldsMoveBetweenTheLists)
{
    form.FormShow();
    // Taking row 5 first leaves row 0 where it was, so "Bib" can still be picked by its original
    // position afterwards.
    form.Available->setCurrentRow(5); // "Full Name"
    form.Right1ButtonClick();
    form.Available->setCurrentRow(0); // "Bib"
    form.Right1ButtonClick();
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Full Name", "Bib"}));
    EXPECT_EQ(previewLines().first(), QStringLiteral("Racer  No1,1"));
    // The selection travels with the moved field: "Bib" goes from row 1 to row 0 and back again.
    // Left1ButtonClick relies on this, as it takes out whatever row is current.
    form.ToExport->setCurrentRow(1);
    form.UpButtonClick();
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Bib", "Full Name"}));
    EXPECT_EQ(form.ToExport->currentRow(), 0);
    form.DownButtonClick();
    EXPECT_EQ(form.ToExport->currentRow(), 1);
    form.Left1ButtonClick();
    EXPECT_EQ(form.Available->item(form.Available->count() - 1)->text(), QStringLiteral("Bib")) << "back at the end";
    // Every field is in one list or the other, so emptying either side must leave all 150 on the
    // opposite one.
    form.RightAllButtonClick();
    EXPECT_EQ(form.Available->count(), 0);
    EXPECT_EQ(form.ToExport->count(), 150);
    form.LeftAllButtonClick();
    EXPECT_EQ(form.Available->count(), 150);
}

TEST_F(ExportForm, OKWritesTheFileAndKeepsTheChoices)
{
    ExportSettings.ExportColumn = {"Bib", "Full Name"};
    form.FormShow();
    form.TextQuoted->setChecked(true);
    // The name is chosen without an extension; the dialog adds .csv, which is why the checks below
    // append it.
    const QString file = path("club");
    prompts.choose(file);
    form.OKButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QByteArray bytes = test::ReadBytes(file + QStringLiteral(".csv"));
    // Quoting covers the bib as well as the name, and the comma inside the name is still replaced
    // although quotes surround it.
    EXPECT_TRUE(bytes.startsWith("\"1\",\"Racer  No1\"\r\n\"2\",\"Racer  No2\"\r\n"));
    // Twelve line ends for twelve competitors: the last line is terminated too, and no heading is
    // written.
    EXPECT_EQ(bytes.count("\r\n"), 12);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("12 competitors written to:\r\r") + file + QStringLiteral(".csv"));
    EXPECT_TRUE(ExportSettings.QuotedTextFields);
    EXPECT_EQ(LastExportFolder, dataFolder());
    EXPECT_TRUE(QFileInfo::exists(path("Pistora Defaults.Pistora")));
}

TEST_F(ExportForm, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysSo)
{
    ExportSettings.ExportColumn = {"Bib"};
    form.FormShow();
    // The chosen name already ends in .csv and is used as it is. The old content serves as a
    // marker that shows whether anything was written.
    const QString file = path("old.csv");
    ASSERT_TRUE(test::WriteBytes(file, "keep me"));
    prompts.choose(file);
    prompts.answer(PromptButton::No);
    form.OKButtonClick();
    EXPECT_EQ(test::ReadBytes(file), QByteArray("keep me"));
    EXPECT_TRUE(ExportSettings.ExportColumn == QStringList({"Bib"}));

    // A read-only file takes a second Yes.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    // The earlier question is dropped so that the indexes below count from this attempt: texts[0]
    // is the overwrite question, texts[1] the read-only one.
    prompts.texts.clear();
    prompts.choose(file);
    prompts.answer(PromptButton::Yes);
    prompts.answer(PromptButton::No);
    form.OKButtonClick();
    EXPECT_EQ(test::ReadBytes(file), QByteArray("keep me"));
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts[1], file + QStringLiteral(" is read-only\r\rDo you want to overwrite it anyway ?"));

    // Two Yes answers are enough to replace the file even though its permissions still allow
    // reading only.
    prompts.choose(file);
    prompts.answer(PromptButton::Yes);
    prompts.answer(PromptButton::Yes);
    form.OKButtonClick();
    EXPECT_TRUE(test::ReadBytes(file).startsWith("1\r\n2\r\n"));
}

TEST_F(ExportForm, ClearAndSystemBResetTheChoices)
{
    ExportSettings.ExportColumn = {"Bib", "Full Name"};
    ExportSettings.TimeFormat = 3;
    form.FormShow();
    form.UTF8CheckBox->setChecked(true);
    // Cancel at the confirmation must leave both fields in place; only Ok clears the lists and
    // puts the time format back to entry 0. The UTF-8 tick survives the clearing.
    prompts.answer(PromptButton::Cancel);
    form.ClearButtonClick();
    EXPECT_EQ(form.ToExport->count(), 2);
    prompts.answer(PromptButton::Ok);
    form.ClearButtonClick();
    EXPECT_EQ(form.ToExport->count(), 0);
    EXPECT_EQ(form.Available->count(), 150);
    EXPECT_EQ(form.TimeFormatCombo->currentIndex(), 0);
    EXPECT_TRUE(form.UTF8CheckBox->isChecked());

    // Button2Click behaves the other way round from Clear: it asks nothing here, keeps the time
    // format picked just before, and unticks UTF-8 while loading its own five fields.
    form.TimeFormatCombo->setCurrentIndex(1);
    form.Button2Click();
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Bib", "First Run Start TOD", "First Run Finish TOD",
                                                              "Second Run Start TOD", "Second Run Finish TOD"}));
    EXPECT_EQ(form.TimeFormatCombo->currentIndex(), 1);
    EXPECT_FALSE(form.UTF8CheckBox->isChecked());
}

TEST_F(ExportForm, SettingsFilesSaveAndLoad)
{
    ExportSettings.ExportColumn = {"Bib", "Team"};
    form.FormShow();
    form.HeaderLine->setChecked(true);
    form.DelimiterRadio->SetItemIndex(1);
    // The extension is again left off and added on saving. Once the save is done the same folder
    // also holds the "DOS tmg format" file, which the next step loads.
    const QString file = path("Export Settings/Mine");
    prompts.choose(file);
    form.SaveButtonClick();
    EXPECT_TRUE(QFileInfo::exists(path("Export Settings/DOS tmg format.PistoraExport")));
    const QByteArray bytes = test::ReadBytes(file + QStringLiteral(".PistoraExport"));
    EXPECT_TRUE(bytes.contains("  <Header>T</Header>\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("  <Delimiter>1</Delimiter>\r\n"));
    EXPECT_FALSE(ExportSettings.IncludeHeaderLine) << "saving a settings file leaves the last-used ones";

    // This file differs from the saved one in fields, heading and delimiter, so loading it first
    // proves that the later load of "Mine" really restores its values.
    prompts.choose(path("Export Settings/DOS tmg format.PistoraExport"));
    form.LoadButtonClick();
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Bib", "Class", "Team", "Full Name", "First Run Result",
                                                              "Second Run Result", "Combined Result"}));
    EXPECT_FALSE(form.HeaderLine->isChecked());
    EXPECT_EQ(form.DelimiterRadio->ItemIndex(), 0);

    prompts.choose(file + QStringLiteral(".PistoraExport"));
    form.LoadButtonClick();
    EXPECT_EQ(TExportForm::Items(form.ToExport), QStringList({"Bib", "Team"}));
    EXPECT_TRUE(form.HeaderLine->isChecked());
}

} // namespace
