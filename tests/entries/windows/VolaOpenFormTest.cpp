/*
 * Checks the dialog that lists the events of a Vola folder and lets one be opened. An event is a
 * pair of SQLite files, EventNNN.scdb and EventNNNEx.scdb, which the tests create with a few rows
 * of SQL. FormShow reads the folder into the grid, OK checks the selected row before accepting it,
 * and the change button moves to another folder and lists that one.
 */
#include "entries/windows/VolaOpenForm.h"

#include "entries/QStringPrinter.h"
#include "entries/rules/VolaFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Prepares two events in the folder: number 7 with titles, and number 5 with both files but no
// rows of parameters. Every other number has no file at all.
class VolaOpenFormTest : public test::VolaLinkTest {
protected:
    void SetUp() override
    {
        VolaLinkTest::SetUp();
        MakeEvent(folder, 7, QStringLiteral("Winter Cup"));
        // Event 5 has its race database and nothing in it worth listing.
        test::Sql(folder + QStringLiteral("/Event005.scdb"), QStringLiteral("CREATE TABLE TPARAMETERS (C_PARAM, C_VALUE);"));
        test::Sql(folder + QStringLiteral("/Event005Ex.scdb"), test::TimesTableSql(1));
    }
    static void MakeEvent(const QString &where, int n, const QString &title)
    {
        // The number is padded with zeros to three digits: 7 gives Event007, 12 gives Event012.
        const QString stem = where + QStringLiteral("/Event%1").arg(n, 3, 10, QLatin1Char('0'));
        test::Sql(stem + QStringLiteral(".scdb"),
                  QStringLiteral("CREATE TABLE TPARAMETERS (C_PARAM, C_VALUE);"
                                 "INSERT INTO TPARAMETERS VALUES ('TITLE1', '%1'), ('TITLE2', 'Giant');")
                      .arg(title));
        // The second file of the pair gets the times tables for 1 and 2, whereas event 5 has only
        // the first.
        test::Sql(stem + QStringLiteral("Ex.scdb"), test::TimesTableSql(1) + test::TimesTableSql(2));
    }
    void Choose(TVolaOpenForm &form, int row)
    {
        // Row 0 holds the headings, so the row number is also the event number.
        form.Grid->setCurrentCell(row, 1);
        form.OKButtonClick();
    }
};

TEST_F(VolaOpenFormTest, ListsTheEventsOfTheVolaFolder)
{
    TVolaOpenForm form(*link);
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Open Vola File"));
    // One heading row and 200 events, listed whether or not their files exist. Row 8 below has no
    // files and just an empty title.
    ASSERT_EQ(form.Grid->rowCount(), 201);
    EXPECT_EQ(form.Grid->item(0, 1)->text(), QStringLiteral("Title"));
    EXPECT_EQ(form.Grid->item(0, 3)->text(), QStringLiteral("Date"));
    EXPECT_EQ(form.Grid->item(7, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(form.Grid->item(7, 1)->text(), QStringLiteral("Winter Cup"));
    EXPECT_EQ(form.Grid->item(7, 2)->text(), QStringLiteral("Giant"));
    EXPECT_TRUE(form.Grid->item(8, 1)->text().isEmpty());
    EXPECT_EQ(form.Label3->text(), ProgramDefaults.VolaPath);
    // The default location is shown only when the folder is elsewhere.
    EXPECT_FALSE(form.DefaultLabel->isHidden());
}

TEST_F(VolaOpenFormTest, OKTakesAnEventOnlyWhenItCanBeOpened)
{
    TVolaOpenForm form(*link);
    form.FormShow();
    // Each attempt fails for its own reason: event 4 has no file, event 5 has one without content.
    // The dialog stays usable after both, so event 7 can still be taken.
    Choose(form, 4);
    Choose(form, 5);
    EXPECT_EQ(prompts.texts, (QStringList{QStringLiteral("Vola Race file not found!\r") + folder + QStringLiteral("/Event004.scdb"),
                                          QStringLiteral("Vola Race file 5 is empty!")}));
    // A dialog that has not been closed yet also has the result 0, the value of Rejected; the
    // point here is that neither attempt was accepted.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    Choose(form, 7);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.VolaRaceNumber, 7);
}

TEST_F(VolaOpenFormTest, AbortWhileVolaRunsCancelsTheChoice)
{
    Running(true);
    TVolaOpenForm form(*link);
    form.FormShow();
    // The dialog must really be on screen, or isHidden() would be true at the end without Abort
    // having closed it.
    form.open();
    prompts.answer(PromptButton::Abort);
    Choose(form, 7);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(form.isHidden());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Attempting to open a Vola race file.")));
}

TEST_F(VolaOpenFormTest, ChangeMovesToAnotherFolderAndListsIt)
{
    const QString other = dir.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    MakeEvent(other, 12, QStringLiteral("Spring Cup"));
    TVolaOpenForm form(*link);
    form.FormShow();
    // The folder is chosen without a trailing slash, but VolaPath is stored with one.
    prompts.choose(other);
    form.SpeedButton1Click();
    EXPECT_EQ(ProgramDefaults.VolaPath, other + QLatin1Char('/'));
    EXPECT_EQ(form.Grid->item(12, 1)->text(), QStringLiteral("Spring Cup"));
    // Event 7 exists only in the first folder. Its row must be blank now, which shows that the old
    // list was cleared and not merely added to.
    EXPECT_TRUE(form.Grid->item(7, 1)->text().isEmpty());
}

} // namespace
