// The Move window of the competitor list, with the main window shown: where it opens, and Escape.

#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/StartOrderTools.h"

#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "support/CleanProgram.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

class MoveWindow : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        CurrentHeader().RaceType = 2;
        CurrentHeader().NumRuns = 2;
        form = std::make_unique<TMainForm>();
        form->Life()->Started = true;
        InstallMainView(&form->View());
        for (int n = 1; n <= 5; ++n) {
            CompetitorType &c = CurrentHalf().Comp[n];
            c.Bib = QString::number(n);
            c.Name = QStringLiteral("Racer%1, Anna").arg(n);
        }
        CurrentHalf().NumberComps = 5;
    }
    void TearDown() override
    {
        InstallMainView(nullptr);
        form.reset();
        test::CleanProgramTest::TearDown();
    }
    void ShowWindow(const QRect &geometry)
    {
        form->setGeometry(geometry);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->ShowTab(form->CompetitorsTab);
        form->CompetitorList()->FillCompetitorGrid();
        QApplication::processEvents();
    }
    TCompetitorGrid &Grid() { return *form->CompetitorsTab->CompGrid; }
    TMoveForm &Move() { return *form->CompetitorList()->MoveForm; }
    static QStringList Bibs()
    {
        QStringList bibs;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            bibs << CurrentHalf().Comp[p].Bib;
        return bibs;
    }

    std::unique_ptr<TMainForm> form;
};

} // namespace

// Beside the grid's right edge, near its top, on the screen: right of the grid where the screen has
// room, just inside it where the window fills the screen.
TEST_F(MoveWindow, OpensBesideTheGrid)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *name;
        QRect window;
        bool outside;
    } cases[] = {
        {"room right of the window", QRect(screen.left() + 20, screen.top() + 30, screen.width() / 2, screen.height() - 80),
         true},
        {"the window fills the screen", screen, false},
    };
    for (const auto &c : cases) {
        ShowWindow(c.window);
        Grid().SelectRows(2, 3);
        form->CompetitorsTab->MoveButton->click();
        ASSERT_TRUE(Move().isVisible()) << c.name;
        QApplication::processEvents();
        // The grid as it shows: the tab's page may scroll it.
        const QRect seen = Grid().visibleRegion().boundingRect();
        const QRect grid(Grid().mapToGlobal(seen.topLeft()), seen.size());
        const QRect move = Move().frameGeometry();
        EXPECT_TRUE(screen.contains(move)) << c.name;
        EXPECT_LE(qAbs(move.top() - grid.top()), 40) << c.name;
        EXPECT_GT(move.left(), grid.center().x()) << c.name;
        EXPECT_LE(move.left(), grid.right() + 20) << c.name;
        EXPECT_EQ(move.left() > grid.right(), c.outside) << c.name;
        Move().close();
    }
}

// Escape ends move mode, from the grid (where the focus stays while choosing) and from the Move
// window itself: nothing moves and the list commands come back.
TEST_F(MoveWindow, EscapeEndsMoveMode)
{
    ShowWindow(QRect(20, 30, 600, 450));
    for (const bool inGrid : {true, false}) {
        Grid().SelectRows(4, 5);
        form->CompetitorsTab->MoveButton->click();
        ASSERT_TRUE(Move().isVisible());
        ASSERT_FALSE(form->CompetitorsTab->DeleteButton->isEnabled());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(inGrid ? static_cast<QWidget *>(&Grid()) : &Move(), &escape);
        EXPECT_FALSE(Move().isVisible()) << (inGrid ? "grid" : "window");
        EXPECT_TRUE(form->CompetitorsTab->DeleteButton->isEnabled()) << (inGrid ? "grid" : "window");
        EXPECT_EQ(Grid().RowCount(), 6) << "the empty row at the end is gone";
        EXPECT_EQ(Bibs(), QStringList({"1", "2", "3", "4", "5"}));
    }
}
