/*
 * Drives the import dialog from choosing a file to the competitors it stores. FormShow asks for
 * the file, then fills a table of column uses and a preview grid; changes to the controls refresh
 * these, and OK runs the import into the current half and saves the settings. File choices and
 * answers must be queued in prompts before the call that asks for them. ImportSettings has to be
 * set before the dialog is opened.
 */
#include "entries/windows/ImportForm.h"

#include "core/files/DataFolder.h"
#include "core/model/RaceData.h"
#include "core/records/ImportExportSettings.h"
#include "entries/rules/ImportSettingsFile.h"
#include "widgets/TabControls.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Supplies a two-run race and helpers that write input files into the data folder. Unlike the
// export tests, each test builds its own form, because the dialog goes through its file choice
// whenever it is shown.
class ImportForm : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        CurrentHeader().NumRuns = 2;
        CurrentHeader().Country = QStringLiteral("USA");
    }
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = QDir(dataFolder()).filePath(QString::fromLatin1(name));
        // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
        // function that returns a QString. A failed write is reported and the test goes on.
        EXPECT_TRUE(test::WriteBytes(path, bytes));
        return path;
    }
    // Opens the dialog on a file as the user would.
    void open(TImportForm &form, const QString &file)
    {
        // The choice must be queued first, since FormShow itself asks for the file.
        prompts.choose(file);
        form.FormShow();
    }
    static QStringList uses(const TImportForm &form)
    {
        QStringList list;
        // ColumnUseOf counts columns from 1, while the table rows behind it count from 0. The list
        // has one entry for each column of the file, "--" for an ignored one.
        for (int n = 1; n <= form.FieldDefine->rowCount(); ++n)
            list << form.ColumnUseOf(n);
        return list;
    }
    QString sevenColumns()
    {
        // Seven fields a line: bib, class, team, name, two run results and a note. The second line
        // holds a DNF and an empty second result, and the names have no comma, so the import has
        // to put it in.
        return write("seven.csv", "12,J1,USA,Smith John,1:02.34,1:03.00,x\r\n14,J2,CAN,Lee Ann,DNF,,y\r\n");
    }
};

TEST_F(ImportForm, ShowsTheFileAsTheImportWillReadIt)
{
    // Two saved uses meet a file of five columns; the remaining three are filled up with "--".
    ImportSettings.ColumnUse = {"Bib", "Full Name"};
    ImportSettings.LinesToIgnore = 1;
    TImportForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Import"));
    open(form, test::FixturePath(QStringLiteral("entries/fixtures/three-five-four.csv")));
    ASSERT_FALSE(form.CloseWanted);
    // Only the folder part of this path counts, so the file "x" need not exist.
    EXPECT_EQ(LastImportFolder, QFileInfo(test::FixturePath(QStringLiteral("entries/fixtures/x"))).absolutePath());
    EXPECT_EQ(form.NumColumns, 5);
    EXPECT_EQ(form.FieldDefine->rowCount(), 5);
    EXPECT_EQ(form.FieldDefine->item(0, 0)->text(), QStringLiteral("Column 1"));
    EXPECT_EQ(uses(form), QStringList({"Bib", "Full Name", "--", "--", "--"}));
    // Cells takes the column first and then the row, both from 0. Row 0 holds the column titles,
    // row 1 the uses, and the file's lines start at row 2.
    EXPECT_EQ(form.Cells(0, 0), QStringLiteral("  Column 1"));
    EXPECT_EQ(form.Cells(1, 1), QStringLiteral("   Full Name"));
    EXPECT_EQ(form.Cells(0, 2), QStringLiteral("Bib"));
    EXPECT_EQ(form.Cells(1, 4), QStringLiteral("Van Dyke, Ann"));
    EXPECT_EQ(form.Cells(4, 4), QStringLiteral("Notes here"));
    // Rows 2 to 5 hold the four lines, so row 6 is the first empty one.
    EXPECT_EQ(form.Cells(0, 6), QString()) << "four lines after the skipped one";

    // More lines to skip refresh the preview only.
    form.LinesToIgnore->setValue(2);
    EXPECT_EQ(form.Cells(0, 2), QStringLiteral("1"));
    EXPECT_EQ(form.NumColumns, 5);

    // Another separator counts the columns again; the uses picked for the leading ones stay.
    form.FieldDefineSetEditText(1, QStringLiteral("Team"));
    EXPECT_EQ(form.Cells(0, 1), QStringLiteral("   Team"));
    // The lines contain no tab, so with separator 1 each line becomes a single column and the
    // first cell shows it whole, commas included. Two lines are still being skipped.
    form.SeparatorRadioGroup->SetItemIndex(1);
    form.SeparatorRadioGroupClick();
    EXPECT_EQ(form.NumColumns, 1);
    EXPECT_EQ(uses(form), QStringList({"Team"}));
    EXPECT_EQ(form.Cells(0, 2), QStringLiteral("1,Smith John,J1"));
}

TEST_F(ImportForm, ClosesWithoutAFileOrData)
{
    {
        TImportForm form;
        // An empty choice stands for a cancelled file dialog. FormShow does not close the form
        // itself but sets CloseWanted and starts Timer1.
        open(form, QString());
        EXPECT_TRUE(form.CloseWanted);
        EXPECT_TRUE(form.Timer1->isActive());
        // The timer fires only while events are processed, which QTRY_VERIFY does as it waits.
        // Checking the result before that would be too early.
        QTRY_VERIFY(!form.Timer1->isActive());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_TRUE(prompts.texts.isEmpty());
    }
    TImportForm form;
    open(form, test::FixturePath(QStringLiteral("entries/fixtures/blank-lines.csv")));
    EXPECT_TRUE(form.CloseWanted);
    // A file with nothing but blank lines closes the dialog in the same way, but with a message; a
    // cancelled choice closes it silently.
    EXPECT_EQ(prompts.texts, QStringList({"File is empty or doesn't contain any data"}));
}

// A Latin-1 file opened with UTF-8 chosen is said not to be UTF-8 and offered as Windows-1252;
// Yes shows the names right, No keeps the choice; a file valid in the chosen encoding asks nothing.
TEST_F(ImportForm, AFileNotInTheChosenEncodingIsSaidSoAndTheOtherOffered)
{
    ImportSettings.ColumnUse = {"Bib", "Full Name"};
    const QString latin1 = test::FixturePath(QStringLiteral("entries/fixtures/cp1252.csv"));
    const QString question = QStringLiteral("The file\r\r") + latin1 +
                             QStringLiteral("\r\ris not valid UTF-8 text: read so, some of its characters would be "
                                            "wrong.\r\rIt reads as Windows-1252 (ANSI) text. Read it as Windows-1252 "
                                            "(ANSI) ?");
    // The expected names are given as UTF-8 bytes. C3 A9 is the accented e read properly, and EF
    // BF BD is U+FFFD, the replacement character left where a byte could not be decoded.
    const struct {
        const char *name;
        PromptButton answer;
        bool utf8After;
        QString name1;
    } cases[] = {
        {"yes", PromptButton::Yes, false, QString::fromUtf8("Ren\xc3\xa9 B\xc3\xa9ranger")},
        {"no", PromptButton::No, true, QString::fromUtf8("Ren\xef\xbf\xbd B\xef\xbf\xbdranger")},
    };
    for (const auto &c : cases) {
        prompts.texts.clear();
        // Set again for each case so that both start with UTF-8 ticked, whatever the previous case
        // left behind.
        ImportSettings.UTF8 = true;
        prompts.answer(c.answer);
        TImportForm form;
        open(form, latin1);
        EXPECT_EQ(prompts.texts, QStringList{question}) << c.name;
        EXPECT_EQ(form.UTF8CheckBox->isChecked(), c.utf8After) << c.name;
        EXPECT_EQ(form.Cells(1, 2), c.name1) << c.name;
    }

    // Read in its own encoding: no question, also when the box is ticked and cleared again.
    prompts.texts.clear();
    ImportSettings.UTF8 = false;
    TImportForm form;
    open(form, latin1);
    EXPECT_TRUE(prompts.texts.isEmpty());
    // Ticking UTF-8 for it asks again; No keeps the tick.
    prompts.answer(PromptButton::No);
    // click() emits clicked() just as a user's click does; setChecked() would emit only toggled().
    form.UTF8CheckBox->click();
    EXPECT_EQ(prompts.texts, QStringList{question});
    EXPECT_TRUE(form.UTF8CheckBox->isChecked());

    // Valid in neither: said so, nothing offered.
    prompts.texts.clear();
    // E9 opens a three-byte UTF-8 sequence and 81 continues it, but a carriage return follows
    // instead of the third byte. Windows-1252 assigns no character to 81, so neither encoding
    // fits.
    const QString neither = write("neither.csv", "8,Ren\xe9\x81\r\n");
    ImportSettings.UTF8 = true;
    TImportForm broken;
    open(broken, neither);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("The file\r\r") + neither +
                                    QStringLiteral("\r\ris not valid UTF-8 text: read so, some of its characters "
                                                   "would be wrong."));
    EXPECT_TRUE(broken.UTF8CheckBox->isChecked());
}

TEST_F(ImportForm, OKImportsStoresTheSettingsAndCloses)
{
    // Five uses for seven columns: column 6 stays "--" and column 7 is set by hand below, so the
    // settings stored by OK must list all seven.
    ImportSettings.ColumnUse = {"Bib", "Class", "Team", "Full Name", "First Run Result"};
    // 1 selects the detection by number, 0 the one by bib. The switch below must therefore come
    // back as 0 after OK.
    ImportSettings.OverwriteMethod = 1;
    TImportForm form;
    open(form, sevenColumns());
    EXPECT_TRUE(form.DuplicatesByNumberRadio->isChecked());
    form.DuplicatesByBibRadio->setChecked(true);
    form.FieldDefineSetEditText(7, QStringLiteral("Notes"));
    form.OKButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(CurrentHalf().NumberComps, 2);
    // The name gains its comma on import: "Smith John" in the file is stored as "Smith, John".
    // Competitors and runs are both counted from 1.
    EXPECT_EQ(CurrentHalf().Comp[1].Name, QStringLiteral("Smith, John"));
    EXPECT_EQ(CurrentHalf().Comp[2].Time[1].Status, StatusDNF);
    EXPECT_EQ(CurrentHalf().Comp[2].Notes, QStringLiteral("y"));
    EXPECT_EQ(ImportSettings.ColumnUse, QStringList({"Bib", "Class", "Team", "Full Name", "First Run Result", "--",
                                                     "Notes"}));
    EXPECT_EQ(ImportSettings.OverwriteMethod, 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("Pistora Defaults.Pistora"))));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("2 competitors imported\r0 duplicates not imported"));
}

TEST_F(ImportForm, ReplaceWarnsAndCancelDoesNothing)
{
    ImportSettings.ColumnUse = {"Bib"};
    // Overwrite 2 is the 'Replace' choice, which makes OK ask for confirmation before it touches
    // the competitors.
    ImportSettings.Overwrite = 2;
    TImportForm form;
    open(form, sevenColumns());
    prompts.answer(PromptButton::Cancel);
    form.OKButtonClick();
    EXPECT_EQ(CurrentHalf().NumberComps, 0);
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QLatin1String("NOTE : You have the import set to 'Replace'.")));

    // Cancelled at the question on a missing key the dialog stays open.
    form.FieldDefineSetEditText(1, QStringLiteral("Team"));
    // Answers are used up in the order given: Ok passes the Replace warning, then Cancel refuses
    // the question about the key.
    prompts.answer(PromptButton::Ok);
    prompts.answer(PromptButton::Cancel);
    form.OKButtonClick();
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(CurrentHalf().NumberComps, 0);
}

TEST_F(ImportForm, SettingsFilesSaveAndLoad)
{
    ImportSettings.ColumnUse = {"Bib", "Class"};
    TImportForm form;
    open(form, sevenColumns());
    // Both values differ from what the file loaded later leaves behind, so the checks after the
    // load can tell that it changed them.
    form.LinesToIgnore->setValue(1);
    form.UTF8CheckBox->setChecked(true);
    const QString saved = QDir(dataFolder()).filePath(QStringLiteral("Import Settings/Club"));
    prompts.choose(saved);
    form.SaveButtonClick();
    const QString file = saved + QStringLiteral(".PistoraImport");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("Import Settings/DOS tmg format.PistoraImport"))));
    EXPECT_TRUE(test::ReadBytes(file).contains("  <LinesToIgnore>1</LinesToIgnore>\r\n"));
    EXPECT_TRUE(test::ReadBytes(file).contains("  <UTFEight>Y</UTFEight>\r\n"));

    // Saving over it asks; No shows the file choice again, where cancelling writes nothing.
    prompts.choose(file);
    prompts.answer(PromptButton::No);
    form.SaveButtonClick();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("File '") + file + QStringLiteral("' already exists\r\rDo you want to replace it ?"));

    // Nine uses over seven columns: the first seven are used.
    const QString nine = write("nine.PistoraImport",
                               "<?xml version='1.0' ?>\r\n<ImportOptions>\r\n  <Delimiter>0</Delimiter>\r\n"
                               "  <LinesToIgnore>0</LinesToIgnore>\r\n  <Overwrite>1</Overwrite>\r\n"
                               "  <ColumnUse>Bib</ColumnUse>\r\n  <ColumnUse>Class</ColumnUse>\r\n"
                               "  <ColumnUse>Team</ColumnUse>\r\n  <ColumnUse>Full Name</ColumnUse>\r\n"
                               "  <ColumnUse>First Run Result</ColumnUse>\r\n  <ColumnUse>Second Run Result</ColumnUse>\r\n"
                               "  <ColumnUse>Notes</ColumnUse>\r\n  <ColumnUse>Custom 1</ColumnUse>\r\n"
                               "  <ColumnUse>Custom 2</ColumnUse>\r\n</ImportOptions>\r\n");
    // The settings text has no entry for the detection method, so this choice must survive the
    // load. It has none for UTF-8 either, but there the box is unticked instead of kept.
    form.DuplicatesByNumberRadio->setChecked(true);
    prompts.choose(nine);
    form.LoadButtonClick();
    EXPECT_EQ(uses(form), QStringList({"Bib", "Class", "Team", "Full Name", "First Run Result", "Second Run Result",
                                       "Notes"}));
    EXPECT_EQ(form.Cells(6, 1), QStringLiteral("   Notes"));
    EXPECT_EQ(form.LinesToIgnore->value(), 0);
    EXPECT_FALSE(form.UTF8CheckBox->isChecked());
    EXPECT_EQ(form.DuplicatesRadio->ItemIndex(), 1);
    EXPECT_TRUE(form.DuplicatesByNumberRadio->isChecked()) << "the detection choice stays";
    // With no line skipped any more the first line of the file is back at the top of the preview.
    EXPECT_EQ(form.Cells(0, 2), QStringLiteral("12"));

    // No such file was written, so the load fails and must say so.
    prompts.choose(QDir(dataFolder()).filePath(QStringLiteral("none.PistoraImport")));
    form.LoadButtonClick();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Unable to Read File"));
}

TEST_F(ImportForm, ClearAllColumnsIgnoresEveryColumn)
{
    ImportSettings.ColumnUse = {"Bib", "Class", "Team"};
    TImportForm form;
    open(form, sevenColumns());
    form.SpeedButton1Click();
    // All seven columns are reset, including the four that had no use before. Only the row of uses
    // changes in the preview; the file's lines stay visible.
    EXPECT_EQ(uses(form), QStringList(7, QStringLiteral("--")));
    EXPECT_EQ(form.Cells(0, 1), QStringLiteral("   --"));
    EXPECT_EQ(form.Cells(0, 2), QStringLiteral("12"));
}

} // namespace
