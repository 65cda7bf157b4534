/*
 * Checks the sort pop-up of the competitor list: its structure, which entries show for a kind of
 * race, and what they do to the list and the grid. Competitors go straight into the global race
 * data, and the grid shows them only after a fill or redraw. Several tests use that gap, changing
 * a name in the data and watching whether the grid picks it up. Prompts are answered from a
 * script, and the modal options window is worked by a timer queued before the command.
 */
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "widgets/TabControls.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/SortMenu.h"

#include "core/model/Defaults.h"
#include "core/ports/MainView.h"
#include "core/model/RaceData.h"
#include "frame/rules/SortCommands.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

using namespace pistora;

namespace {

// Ten hours in microseconds: 10 * 3600 * 1000000.
constexpr qint64 TenOClock = 36000000000LL;

class SortMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        H().NumRuns = 1;
        H().RaceType = 2;
        H().RaceLevel = QLatin1Char('U');
        form.Life()->Started = true;
        // Registers this form's view in a global, so TearDown has to take it out again while the
        // form still exists.
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the global does not go on pointing
        // into a dead form.
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    static HeaderDataType &H() { return Race.Sex[1].NonComp.Header; }

    // Appends to the half and returns a reference into the global race data. Entries count from 1,
    // hence the increment before the index is used. The grid is not touched.
    static CompetitorType &Add(const QString &bib, const QString &name)
    {
        SexType &half = Race.Sex[1];
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.StartNumber = bib;
        c.Name = name;
        return c;
    }

    TCompetitorGrid &Grid() { return *form.CompetitorsTab->CompGrid; }

    // Joins column 0 from row 1 down, row 0 being the heading, so that a whole order can be
    // compared as one string.
    std::string GridBibs()
    {
        QStringList bibs;
        for (int row = 1; row < Grid().RowCount(); ++row)
            bibs << Grid().Cells(0, row);
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    // In order of name the even bibs come first, rising, and then the odd ones, falling from 9 to
    // 3 after bib 1. An order by name therefore cannot be mistaken for one by bib.
    void AddTen()
    {
        const char *names[] = {"Jones", "Adams", "Young", "Baker", "Xu", "Clark", "Wells", "Davis", "Vance", "Evans"};
        for (int i = 0; i < 10; ++i)
            Add(QString::number(i + 1), QString::fromLatin1(names[i]));
        form.CompetitorList()->FillCompetitorGrid();
    }

    // The captions from the pop-up down to an action.
    static QStringList CaptionPath(QAction *action)
    {
        QStringList path;
        QObject *menu = action->parent();
        // Climbs from menu to parent menu and puts each title in front, so the outermost submenu
        // comes first. It ends at the pop-up itself, whose title is not part of the path.
        while (auto *m = qobject_cast<QMenu *>(menu)) {
            if (m->objectName() == QLatin1String("SortPopUp"))
                break;
            path.prepend(m->title());
            menu = m->parent();
        }
        return path;
    }

    test::ScriptedPrompts prompts;
    TMainForm form;
};

TEST_F(SortMenu, EveryEntryIsInThePopUpUnderItsSubmenu)
{
    for (const SortCommandType &c : SortCommands()) {
        QAction *a = form.CompetitorList()->SortMenuItem(c.Name);
        ASSERT_NE(a, nullptr) << c.Name.toStdString();
        EXPECT_EQ(a->text(), c.Caption) << c.Name.toStdString();
        EXPECT_EQ(CaptionPath(a), c.Path) << c.Name.toStdString();
    }
    // Action names do not always tell what an entry does: this one is called Ascending27 but is
    // captioned as descending.
    EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("Ascending27"))->text(), QStringLiteral("&Descending"));
    EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("Random1"))->text(), QStringLiteral("Reverse Current Order"));
    EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("ParaCategory1"))->text(), QStringLiteral("Para Category"));
}

TEST_F(SortMenu, AnEntrySortsTheRangeAndRedrawsTheGrid)
{
    AddTen();
    form.CompetitorList()->SortMenuItem(QStringLiteral("Ascending3"))->trigger(); // Name > Ascending, whole list
    EXPECT_EQ(GridBibs(), "2 4 6 8 10 1 9 7 5 3");
    // Rows 5 to 9 hold bibs 10 1 9 7 5 and become 1 5 7 9 10, with the rows on either side
    // unmoved. Bibs compare as numbers, or 10 would come straight after 1.
    Grid().SelectRows(5, 9);
    form.CompetitorList()->SortMenuItem(QStringLiteral("Ascending1"))->trigger(); // Bib > Ascending, rows 5..9
    EXPECT_EQ(GridBibs(), "2 4 6 8 1 5 7 9 10 3");
    // A selection of a single row does not limit the sort: the whole list is ordered.
    Grid().SelectRows(1, 1);
    form.CompetitorList()->SortMenuItem(QStringLiteral("Descending1"))->trigger();
    EXPECT_EQ(GridBibs(), "10 9 8 7 6 5 4 3 2 1");
    // Every entry on an empty list leaves it empty with the grid redrawn.
    ClearSexHalf(Race.Sex[1]);
    // Leaves out entries that ask for confirmation or are not plain orderings, since neither a
    // prompt answer nor a window action is lined up here.
    for (const SortCommandType &c : SortCommands())
        if (c.Kind == SortCommandKind::Ordering && c.Confirmation.isEmpty())
            form.CompetitorList()->SortMenuItem(c.Name)->trigger();
    EXPECT_EQ(Race.Sex[1].NumberComps, 0);
    // An empty list keeps the heading and one blank row.
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().Cells(0, 1), QString());
}

TEST_F(SortMenu, CancelledConfirmationChangesAndRedrawsNothing)
{
    H().Masters = true;
    AddTen();
    ASSERT_EQ(Grid().Cells(3, 1), QStringLiteral("Jones")); // the row as shown
    Race.Sex[1].Comp[1].Name = QStringLiteral("Renamed"); // shown only after a redraw
    prompts.answer(PromptButton::Cancel);
    form.CompetitorList()->SortMenuItem(QStringLiteral("Ascending17"))->trigger();
    EXPECT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(Grid().Cells(3, 1), QStringLiteral("Jones"));
    // The same command with the other answer shows that the unchanged grid above came from the
    // cancel and not from a sort that never redraws.
    prompts.answer(PromptButton::Ok);
    form.CompetitorList()->SortMenuItem(QStringLiteral("Ascending17"))->trigger();
    bool shown = false;
    // The sort may have moved the competitor, so every row is searched.
    for (int row = 1; row < Grid().RowCount(); ++row)
        shown = shown || Grid().Cells(3, row) == QLatin1String("Renamed");
    EXPECT_TRUE(shown);
}

TEST_F(SortMenu, MastersOptionsKeepTheirChoices)
{
    H().Masters = true;
    H().NumRuns = 2;
    AddTen();
    for (int i = 1; i <= 10; ++i) {
        CompetitorType &c = Race.Sex[1].Comp[i];
        // Classes run 2, 3, 1, 2, 3, 1 and so on, so the classes start out mixed.
        c.CompClass = QString::number(i % 3 + 1);
        c.MastersSex = QLatin1Char('M');
        c.Time[1].Status = 1;
        c.Time[1].Start = TenOClock;
        // The remainder scatters the times: bib 7 gets 60000 + 959 ms and bib 8 gets 60000 + 96
        // ms. The factor of 1000 turns milliseconds into the microseconds of the start time.
        c.Time[1].Finish = TenOClock + (60000 + i * 137 % 1000) * 1000LL;
    }
    TMasters2ndRunOptionsSortOnlyForm *options = form.CompetitorList()->Masters2ndRunOptionsSortOnlyForm;
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), QStringLiteral("Masters - 2nd Run Sort Options"));
    EXPECT_EQ(options->DNFIndex(), 0);
    EXPECT_EQ(options->TimeOrderIndex(), 0);
    // Queued before the trigger, because the options window is modal and the clicks have to arrive
    // from its own event loop.
    QTimer::singleShot(0, options, [options] {
        options->findChild<QRadioButton *>(QStringLiteral("TimeOrderRadioItem2"))->click();
        options->findChild<QRadioButton *>(QStringLiteral("DNFRadioItem1"))->click();
        options->OKButton->click();
    });
    form.CompetitorList()->SortMenuItem(QStringLiteral("Masters2ndRunSortOptions1"))->trigger();
    // Slowest to fastest inside each class, classes in running order.
    for (int row = 2; row < Grid().RowCount(); ++row) {
        // Everyone starts at the same moment, so comparing finish times compares run times.
        // Neighbours from different classes are not compared.
        const CompetitorType &a = Race.Sex[1].Comp[row - 1];
        const CompetitorType &b = Race.Sex[1].Comp[row];
        if (a.CompClass == b.CompClass) {
            EXPECT_GE(a.Time[1].Finish, b.Time[1].Finish) << row;
        }
    }
    EXPECT_EQ(Grid().Cells(0, 1), Race.Sex[1].Comp[1].Bib);

    // The second opening shows the first one's choices; Cancel sorts nothing.
    const std::string before = GridBibs();
    // Starting at -1 shows whether the callback ran, as no real choice has that index.
    int seenOrder = -1, seenDNF = -1;
    QTimer::singleShot(0, options, [&] {
        seenOrder = options->TimeOrderIndex();
        seenDNF = options->DNFIndex();
        options->CancelButton->click();
    });
    form.CompetitorList()->SortMenuItem(QStringLiteral("Masters2ndRunSortOptions1"))->trigger();
    EXPECT_EQ(seenOrder, 2);
    EXPECT_EQ(seenDNF, 1);
    EXPECT_EQ(GridBibs(), before);
}

TEST_F(SortMenu, BibboRedrawsAfterAnInvalidEntry)
{
    H().NumRuns = 2;
    AddTen();
    ASSERT_EQ(Grid().Cells(3, 1), QStringLiteral("Jones")); // the row as shown
    Race.Sex[1].Comp[1].Name = QStringLiteral("Renamed");
    // This answers the question for a number with text that is not one, so the order must stay
    // while the grid is still redrawn.
    prompts.input(QStringLiteral("abc"));
    form.CompetitorList()->SortMenuItem(QStringLiteral("Bibboon1st1"))->trigger();
    // The complaint is the second text recorded; value() gives an empty string instead of failing
    // if there is only one.
    EXPECT_EQ(prompts.texts.value(1), QStringLiteral("'abc'\r\rInvalid entry for number to reverse in Bibbo"));
    EXPECT_EQ(Grid().Cells(3, 1), QStringLiteral("Renamed"));
    EXPECT_EQ(GridBibs(), "1 2 3 4 5 6 7 8 9 10");
}

TEST_F(SortMenu, ReleasingTheSortButtonOpensThePopUp)
{
    AddTen();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QPushButton *button = form.CompetitorsTab->SortButton;
    // The right button opens the pop-up as well as the left.
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_TRUE(form.CompetitorsTab->SortPopUp->isVisible());
    // Hidden again so that the last check cannot see the pop-up left over from this click.
    form.CompetitorsTab->SortPopUp->hide();
    // Disabled with an empty list.
    ClearSexHalf(Race.Sex[1]);
    // Refilling the grid after the list is emptied is what brings the button up to date.
    form.CompetitorList()->FillCompetitorGrid();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(form.CompetitorsTab->SortPopUp->isVisible());
}

} // namespace

TEST_F(SortMenu, ThePopUpShowsOnlyTheEntriesOfTheKindOfRace)
{
    // The first fields set up the race, and the last two say whether the judged and the cross
    // entries should show. The race type alone does not decide: type 3 is judged with the freeski
    // flag set and not judged without it.
    struct Row {
        const char *name;
        bool snowboard, freeski;
        qint32 raceType;
        bool judged, cross;
    } rows[] = {
        {"alpine slalom", false, false, 2, false, false},
        {"snowboard halfpipe", true, false, 4, true, false},
        {"snowboardcross", true, false, 5, false, true},
        {"freeski slopestyle", false, true, 3, true, false},
        {"alpine giant slalom", false, false, 3, false, false},
    };
    // One form serves all the rows, so the alpine race at the end also proves that entries shown
    // for an earlier kind are hidden again.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ClearSexHalf(Race.Sex[1]);
        H().Snowboard = r.snowboard;
        H().Freestyle = r.freeski;
        H().RaceType = r.raceType;
        H().NumRuns = 2;
        form.HeaderTab->sportGroup->SetItemIndex(-1); // as a grid fill leaves it
        form.CompetitorList()->RefreshRaceView();
        form.SettingsTabs()->ConfigureMainFormForRace();
        // What a user sees when the pop-up opens.
        for (const char *entry : {"HalfPFinalOrder1", "HalfPipePreQ1"})
            EXPECT_EQ(form.CompetitorList()->SortMenuItem(QString::fromLatin1(entry))->isVisible(), r.judged) << entry;
        EXPECT_EQ(form.CompetitorList()->SortMenuItem(QStringLiteral("BoarderX1"))->isVisible(), r.cross);
        QStringList shown;
        // Looks only at the top level of the pop-up, where a submenu appears as an action bearing
        // its title. This catches a heading left showing over hidden entries, which the checks by
        // name would miss.
        for (QAction *a : form.CompetitorsTab->SortPopUp->actions())
            if (a->isVisible())
                shown << a->text();
        const auto shows = [&shown](const char *start) {
            return std::any_of(shown.cbegin(), shown.cend(),
                               [start](const QString &t) { return t.startsWith(QString::fromLatin1(start)); });
        };
        EXPECT_EQ(shows("HP"), r.judged) << shown.join(u'|').toStdString();
        EXPECT_EQ(shows("Boarder X"), r.cross) << shown.join(u'|').toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("HP/SS PreQ")), r.judged);
        EXPECT_EQ(shown.contains(QStringLiteral("Boarder X / Ski Cross")), r.cross);
        EXPECT_TRUE(shown.contains(QStringLiteral("Club / Quota")));
    }
}
