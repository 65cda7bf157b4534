/*
 * Drives the competitor grid of a real main form against the global race data and checks what the
 * grid, its buttons, labels and menus show. The tests put competitors straight into one half of
 * the race, ask the list controller to fill the grid, then read cells back or send selections,
 * clicks and keys. Data changed after a fill stays unseen until another fill, which several tests
 * rely on. Button commands are mostly replaced by recorders, so a test sees which command ran
 * without its real effect.
 */
#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"

#include "core/model/Defaults.h"
#include "core/ports/MainView.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace pistora;

namespace {

// Google Test builds a new fixture for each test, so the form, the prompts and the list of
// recorded buttons start afresh. The race is a global that outlives the fixture, which is why it
// is reset both before and after each test.
class CompetitorGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the header values below, or the reset would wipe them out again.
        test::ResetProgramGlobals();
        H().NumRuns = 1;
        H().RaceType = 2;
        H().RaceLevel = QLatin1Char('U');
        form.Life()->Started = true; // no start-up sequence in these tests
        // The program now holds a global pointer to this form's view. It has to be taken back in
        // TearDown, because the form dies with the fixture.
        InstallMainView(&form.View());
        // The list commands are other areas' work; stand-ins show when the grid lets them run. The
        // two pop-up buttons keep their own commands.
        for (QPushButton *b : Tab().ListButtons() + QList<QPushButton *>{Tab().InsertCompButton, Tab().ExposeButton,
                                                                          Tab().TODEditButton}) {
            // Copied into the lambda by value, since this local is gone by the time a button runs
            // its command.
            const QString name = b->objectName();
            const bool popUp = b == Tab().SortButton || b == Tab().OtherOptionsButton;
            // Every button gets a recorder except a pop-up button that already has a command. A
            // pop-up button without one is given a recorder too.
            if (!popUp || !form.Commands().HasCommand(form.Commands().ButtonCommand(b)))
                form.Commands().SetCommand(form.Commands().ButtonCommand(b), [this, name] { ran << name; });
        }
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the view is uninstalled
        // while the form still exists and no dangling pointer is left for the next test.
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    // Every test works on half 1, the same half that Add fills.
    static HeaderDataType &H() { return Race.Sex[1].NonComp.Header; }

    // Appends to half 1 and returns a reference into the race itself, so a caller can set more
    // fields on the stored record. The list is 1-based: the count is raised first and then used as
    // the index, so the first competitor lands in Comp[1]. There is no check against the array's
    // capacity.
    static CompetitorType &Add(const QString &bib)
    {
        SexType &half = Race.Sex[1];
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.StartNumber = bib;
        c.Name = QStringLiteral("Racer ") + bib;
        return c;
    }

    TCompetitorsTab &Tab() { return *form.CompetitorsTab; }
    TCompetitorGrid &Grid() { return *form.CompetitorsTab->CompGrid; }

    // Column 0 of every competitor row, as the grid shows it.
    std::string GridBibs()
    {
        QStringList bibs;
        // Row 0 holds the column titles, so competitors start at row 1. With an empty list the
        // single blank row yields an empty string.
        for (int row = 1; row < Grid().RowCount(); ++row)
            bibs << Grid().Cells(0, row);
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    // Declared before the form, so it is constructed earlier and destroyed later, and is there for
    // the form's whole life.
    test::ScriptedPrompts prompts;
    TMainForm form;
    QStringList ran; // the buttons whose stand-in command ran
};

TEST_F(CompetitorGrid, EmptyHalfShowsOneEmptyRowAndDisablesTheListCommands)
{
    Race.Sex[1].NumberHidden = 0;
    form.CompetitorList()->FillCompetitorGrid();
    // One title row plus one blank row: the grid keeps a data row even with no competitors.
    EXPECT_EQ(Grid().RowCount(), 2);
    for (int col = 0; col < Grid().ColCount(); ++col)
        EXPECT_EQ(Grid().Cells(col, 1), QString()) << col;
    for (QPushButton *b : Tab().ListButtons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Inserting has to stay possible in an empty list, while Expose is off because the hidden
    // count is 0.
    EXPECT_TRUE(Tab().InsertCompButton->isEnabled());
    EXPECT_FALSE(Tab().ExposeButton->isEnabled());
    EXPECT_TRUE(Tab().HiddenLabel->isHidden());
    EXPECT_TRUE(Tab().AuditLabel->isHidden());
    // The block commands' range of an empty list is 1..1.
    EXPECT_EQ(form.CompetitorList()->GridSelectionStart(), 1);
    EXPECT_EQ(form.CompetitorList()->GridSelectionEnd(), 1);
}

TEST_F(CompetitorGrid, RowNShowsListPositionNWithLabelsAndCounts)
{
    for (const char *bib : {"7", "3", "12"})
        Add(QString::fromLatin1(bib));
    // One audit line ending in Import on the second competitor is what makes the audit label
    // appear and count 1 imported result.
    Race.Sex[1].Comp[2].Time[1].Audit[1] = QStringLiteral("1/2/2023,9:00:00 am, 45.12, Import");
    Race.Sex[1].NumberHidden = 3;
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(GridBibs(), "7 3 12");
    EXPECT_EQ(Grid().Cells(3, 2), QStringLiteral("Racer 3"));
    EXPECT_EQ(Grid().Cells(0, 0), QStringLiteral("Bib"));
    EXPECT_EQ(Grid().Cells(9, 0), QStringLiteral("   Time"));
    EXPECT_EQ(Grid().Comment(0), QStringLiteral("Sort by Bib"));
    for (QPushButton *b : Tab().ListButtons())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(Tab().HiddenLabel->isHidden());
    EXPECT_EQ(Tab().HiddenLabel->text(), QStringLiteral("3 hidden competitors"));
    EXPECT_TRUE(Tab().ExposeButton->isEnabled());
    EXPECT_FALSE(Tab().AuditLabel->isHidden());
    EXPECT_EQ(Tab().AuditLabel->text(),
              QStringLiteral("Result Audit: 0 Electronic Results, 1 Imported, 0 Manual ( marked with a leading * )"));
    // The status panel takes both numbers from the half: 3 listed competitors and, separately,
    // NumberHidden. Only the end is compared, so the text before it is free to vary.
    EXPECT_TRUE(form.StatusPanelText(1).endsWith(QStringLiteral(" - 3 Comps + 3 Hidden")))
        << form.StatusPanelText(1).toStdString();

    // A later fill shows the list as it is then.
    std::swap(Race.Sex[1].Comp[1], Race.Sex[1].Comp[3]);
    // A count of 1 also checks the singular wording of the label.
    Race.Sex[1].NumberHidden = 1;
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_EQ(GridBibs(), "12 3 7");
    EXPECT_EQ(Tab().HiddenLabel->text(), QStringLiteral("1 hidden competitor"));
}

TEST_F(CompetitorGrid, FillingNeverChangesTheRace)
{
    H().Masters = true;
    // The stored value is W while the cell checked below reads "M 4". The fill may therefore work
    // out a different letter for display, but must not write it back into the record.
    Add(QStringLiteral("1")).MastersSex = QLatin1Char('W');
    Add(QStringLiteral("2"));
    Race.Sex[1].Comp[1].CompClass = QStringLiteral("4");
    // Full copies, not references; a reference would compare the record with itself and could
    // never fail.
    const CompetitorType first = Race.Sex[1].Comp[1];
    const CompetitorType second = Race.Sex[1].Comp[2];
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_EQ(Grid().Cells(7, 1), QStringLiteral("M 4"));
    EXPECT_EQ(Race.Sex[1].Comp[1], first);
    EXPECT_EQ(Race.Sex[1].Comp[2], second);
}

TEST_F(CompetitorGrid, SelectionGivesTheRangeAndSurvivesAFill)
{
    for (int i = 1; i <= 12; ++i)
        Add(QString::number(i));
    form.CompetitorList()->FillCompetitorGrid();
    // A single selected row stands for the whole list, so 3..3 and 12..12 both give 1..12. Two or
    // more rows give exactly that block, so 5..9 stays 5..9.
    struct Case {
        int top, bottom, start, end;
    } cases[] = {{3, 3, 1, 12}, {5, 9, 5, 9}, {1, 2, 1, 2}, {12, 12, 1, 12}};
    for (const Case &c : cases) {
        Grid().SelectRows(c.top, c.bottom);
        EXPECT_EQ(form.CompetitorList()->GridSelectionStart(), c.start) << c.top << ".." << c.bottom;
        EXPECT_EQ(form.CompetitorList()->GridSelectionEnd(), c.end) << c.top << ".." << c.bottom;
        form.CompetitorList()->FillCompetitorGrid();
        EXPECT_EQ(Grid().SelectionTop(), c.top);
        EXPECT_EQ(Grid().SelectionBottom(), c.bottom);
    }
    // A shorter list keeps the block inside it.
    Grid().SelectRows(10, 12);
    // Lowering the count is enough to shorten the list. The old block 10..12 now lies wholly past
    // the end, so both of its edges are pulled back to row 8.
    Race.Sex[1].NumberComps = 8;
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_EQ(Grid().SelectionTop(), 8);
    EXPECT_EQ(Grid().SelectionBottom(), 8);
}

TEST_F(CompetitorGrid, TitleClickSortsTheRangeAscendingThenDescending)
{
    for (const char *bib : {"3", "1", "5", "2", "4"})
        Add(QString::fromLatin1(bib));
    form.CompetitorList()->FillCompetitorGrid();
    form.resize(900, 600);
    form.show();
    // The title positions used for the clicks need a laid-out, visible window, so the test stops
    // here if the form never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QHeaderView *titles = Grid().horizontalHeader();
    const auto clickTitle = [&](int col) {
        // Aims 5 pixels inside the title's left edge at half height, in viewport coordinates, so
        // the click passes through the header's real mouse handling.
        const QPoint at(titles->sectionViewportPosition(col) + 5, titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    };
    // One row selected means the whole list is sorted: 3 1 5 2 4 becomes 1 2 3 4 5, and the second
    // click reverses it.
    Grid().SelectRows(1, 1);
    clickTitle(0);
    EXPECT_EQ(GridBibs(), "1 2 3 4 5");
    clickTitle(0);
    EXPECT_EQ(GridBibs(), "5 4 3 2 1");
    // A block of rows 2..4 only.
    Grid().SelectRows(2, 4);
    // Rows 2 to 4 of 5 4 3 2 1 hold 4 3 2. They become 2 3 4, while 5 and 1 outside the block keep
    // their places.
    clickTitle(0);
    EXPECT_EQ(GridBibs(), "5 2 3 4 1");
    // The block stays selected across the fill, so a second click reverses it.
    clickTitle(0);
    EXPECT_EQ(GridBibs(), "5 4 3 2 1");
    // A title that sorts nothing.
    Grid().SelectRows(1, 1);
    clickTitle(2);
    EXPECT_EQ(GridBibs(), "5 4 3 2 1");
}

TEST_F(CompetitorGrid, AlternateColumnChoice)
{
    Add(QStringLiteral("1")).AmountPaid = ComplimentaryEntry;
    Add(QStringLiteral("2")).AmountPaid = 0;
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_TRUE(Tab().AltUse[AltUseRacePts]->isChecked());
    EXPECT_EQ(form.CompetitorList()->RacePtsColumnTitle(), QStringLiteral("Race Pts"));
    // Triggering the menu action must change the column's use, move the check mark and refill the
    // grid by itself; no fill is called before the cells are read.
    Tab().AltUse[AltUseAmountPaid]->trigger();
    EXPECT_EQ(form.CompetitorList()->RacePtsColumnUse(), int(AltUseAmountPaid));
    for (int code = 0; code < AltColumnUseCount; ++code)
        EXPECT_EQ(Tab().AltUse[code]->isChecked(), code == AltUseAmountPaid) << code;
    EXPECT_EQ(Grid().Cells(10, 0), QStringLiteral("Amnt Paid"));
    EXPECT_EQ(Grid().Cells(10, 1), QStringLiteral("Comp"));
    EXPECT_EQ(Grid().Cells(10, 2), QString());
    EXPECT_EQ(form.CompetitorList()->RacePtsColumnText(1), QStringLiteral("Comp"));
    // Setting the use directly refreshes the title as well, without going through the menu.
    form.CompetitorList()->SetRacePtsColumnUse(AltUseRacePts);
    EXPECT_EQ(Grid().Cells(10, 0), QStringLiteral("Race Pts"));
}

TEST_F(CompetitorGrid, SortMenuFollowsTheRunsAndTheLevel)
{
    Add(QStringLiteral("1"));
    // The second and third cases differ only in level, so they show that the FIS points item
    // depends on it while the second-run items stay enabled with two runs.
    struct Case {
        int runs;
        char level;
        bool secondRun, fisPoints;
    } cases[] = {{1, 'U', false, false}, {2, 'F', true, true}, {2, 'U', true, false}};
    for (const Case &c : cases) {
        H().NumRuns = c.runs;
        H().RaceLevel = QLatin1Char(c.level);
        form.CompetitorList()->FillCompetitorGrid();
        EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("SecondRun1"))->isEnabled(), c.secondRun);
        EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("Combined1"))->isEnabled(), c.secondRun);
        EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("FISPoints1"))->isVisible(), c.fisPoints);
    }
}

TEST_F(CompetitorGrid, MouseMoveTellsBlockFromSingleRow)
{
    for (int i = 1; i <= 6; ++i)
        Add(QString::number(i));
    form.CompetitorList()->FillCompetitorGrid();
    Grid().SelectRows(2, 4);
    // The argument is the column under the pointer. Button text, tooltip and title hint are
    // updated by this call, not by SelectRows, so it is repeated after the selection changes.
    form.CompetitorList()->CompGridMouseMove(0);
    EXPECT_EQ(Tab().EditCompButton->text(), QStringLiteral("Block &Edit"));
    EXPECT_FALSE(Tab().TODEditButton->isEnabled());
    EXPECT_EQ(form.toolTip(), QStringLiteral("3 Competitors Selected"));
    EXPECT_EQ(Grid().Comment(0), QStringLiteral("Click to sort the current block by Bib"));
    Grid().SelectRows(5, 5);
    form.CompetitorList()->CompGridMouseMove(3);
    EXPECT_EQ(Tab().EditCompButton->text(), QStringLiteral("&Edit Comp"));
    EXPECT_TRUE(Tab().TODEditButton->isEnabled());
    EXPECT_EQ(form.toolTip(), QStringLiteral("Hold mouse button down to select multiple competitors"));
    EXPECT_EQ(Grid().Comment(3), QStringLiteral("Click to sort all competitors by Name"));
    // A title that sorts nothing keeps its hint.
    form.CompetitorList()->CompGridMouseMove(2);
    EXPECT_EQ(Grid().Comment(2), QString());
}

TEST_F(CompetitorGrid, KeysAndClicksRunTheButtonsCommands)
{
    for (int i = 1; i <= 3; ++i)
        Add(QString::number(i));
    form.CompetitorList()->FillCompetitorGrid();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QStringList &pressed = ran;
    // Insert and Delete carry no text and must be recognised by key code. The letters come in both
    // cases, such as "i" and "D", without a modifier.
    struct Case {
        Qt::Key key;
        const char *text;
        const char *button;
    } cases[] = {{Qt::Key_Insert, "", "InsertCompButton"}, {Qt::Key_Delete, "", "DeleteButton"},
                 {Qt::Key_I, "i", "InsertCompButton"},     {Qt::Key_D, "D", "DeleteButton"},
                 {Qt::Key_E, "e", "EditCompButton"},       {Qt::Key_F, "f", "FindButton"},
                 {Qt::Key_M, "M", "MoveButton"}};
    for (const Case &c : cases) {
        pressed.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        // Delivered synchronously and straight to the grid, so the result can be checked at once
        // and keyboard focus plays no part. The event stays owned by this scope.
        QApplication::sendEvent(&Grid(), &press);
        EXPECT_EQ(pressed, QStringList{QString::fromLatin1(c.button)}) << c.button;
    }
    pressed.clear();
    // Model rows leave out the title row, so model row 1 is grid row 2.
    const QRect cell = Grid().visualRect(Grid().Model()->index(1, 3));
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
    // Tests for membership rather than equality, so other commands recorded during the double
    // click do not matter.
    EXPECT_TRUE(pressed.contains(QStringLiteral("EditCompButton")));

    // A click tells the Move dialog the current row.
    QSignalSpy moved(&Tab(), &TCompetitorsTab::CompGridRowClicked);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(Grid().Model()->index(2, 3)).center());
    // Stops the test on a wrong count, since taking the first entry of an empty spy would be
    // invalid. Model row 2 is reported as grid row 3.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 3);

    // The right button makes the row under the pointer current while one row is selected.
    Grid().SelectRows(1, 1);
    QTest::mouseClick(Grid().viewport(), Qt::RightButton, {}, Grid().visualRect(Grid().Model()->index(1, 3)).center());
    EXPECT_EQ(Grid().Row(), 2);
    // The selection has to follow the current row, otherwise a later command would still act on
    // row 1.
    EXPECT_EQ(Grid().SelectionTop(), 2);
}

TEST_F(CompetitorGrid, ShowingTheTabRefillsAndClosesTheMoveDialog)
{
    Add(QStringLiteral("1"));
    form.CompetitorList()->FillCompetitorGrid();
    form.PageControl1->setCurrentIndex(1);
    // Changed after the fill, so the new name can reach the cell only if showing the tab fills the
    // grid again.
    Race.Sex[1].Comp[1].Name = QStringLiteral("Changed, Name");
    QSignalSpy closeMove(&Tab(), &TCompetitorsTab::CloseMoveDialog);
    form.ShowTab(form.CompetitorsTab);
    EXPECT_EQ(Grid().Cells(3, 1), QStringLiteral("Changed, Name"));
    EXPECT_EQ(closeMove.count(), 1);
}

TEST_F(CompetitorGrid, RefreshKeepsTheHeaderReadBackOff)
{
    Add(QStringLiteral("1"));
    // Both starting values are tried, because a refresh that simply cleared or set the flag at its
    // end would pass one half of the test and fail the other.
    WindowState().RaceLoading = false;
    form.CompetitorList()->RefreshRaceView();
    EXPECT_FALSE(WindowState().RaceLoading);
    WindowState().RaceLoading = true;
    form.CompetitorList()->RefreshRaceView();
    EXPECT_TRUE(WindowState().RaceLoading);
    EXPECT_EQ(Grid().Cells(0, 1), QStringLiteral("1"));
}

} // namespace
