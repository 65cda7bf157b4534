// Every button and key of the main window either does its work or is disabled: no control looks
// usable and then does nothing.

#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/GridKeyBindings.h"
#include "frame/window/RunDataController.h"
#include "frame/window/SettingsTabsController.h"

#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "online/windows/ConnectToUSCSAForm.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// The window's own buttons: not the check boxes and radio buttons (they hold values), nor the
// buttons that Qt's widgets are built of (a tab bar's scroll arrows, a table's corner).
QList<QAbstractButton *> WindowButtons(TMainForm &form)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : form.centralWidget()->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b) || b->objectName().startsWith(u"qt_"))
            continue;
        const QWidget *p = b->parentWidget();
        if (qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p))
            continue;
        buttons << b;
    }
    return buttons;
}

class ButtonsAndKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        form.Life()->Started = true;
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    static void AddCompetitors(int visible, int hidden)
    {
        SexType &half = Race.Sex[1];
        for (int n = 1; n <= visible; ++n) {
            half.Comp[n].Bib = QString::number(n);
            half.Comp[n].Name = QStringLiteral("Racer, No%1").arg(n);
        }
        half.NumberComps = visible;
        for (int n = 1; n <= hidden; ++n)
            half.Hidden[n].Bib = QString::number(100 + n);
        half.NumberHidden = hidden;
    }

    void ShowRace()
    {
        form.CompetitorList()->RefreshRaceView();
        form.SettingsTabs()->ConfigureMainFormForRace();
        form.CompetitorList()->FillCompetitorGrid();
    }

    void PressOnGrid(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(form.CompetitorsTab->CompGrid, &press);
    }

    test::ScriptedPrompts prompts;
    TMainForm form;
};

} // namespace

TEST_F(ButtonsAndKeys, EveryEnabledButtonHasItsCommandInEveryKindOfRace)
{
    const struct {
        const char *name;
        std::function<void(HeaderDataType &)> kind;
        int visible, hidden;
    } races[] = {
        {"empty alpine slalom", [](HeaderDataType &h) { h.RaceType = 2, h.NumRuns = 2; }, 0, 0},
        {"alpine slalom with hidden competitors", [](HeaderDataType &h) { h.RaceType = 2, h.NumRuns = 2; }, 5, 2},
        {"Canadian USCSA para giant slalom",
         [](HeaderDataType &h) {
             h.RaceType = 3, h.NumRuns = 2, h.Country = QStringLiteral("CAN"), h.USCSAEvent = true, h.ParaEvent = true;
         },
         3, 0},
        {"snowboard halfpipe", [](HeaderDataType &h) { h.Snowboard = true, h.RaceType = 4, h.NumRuns = 2; }, 3, 1},
        {"cross-country pursuit", [](HeaderDataType &h) { h.XC = true, h.XCRaceType = 3, h.NumRuns = 2; }, 3, 0},
        {"masters Alpine Combined", [](HeaderDataType &h) { h.Masters = true, h.RaceType = 5, h.NumRuns = 2; }, 3, 0},
    };
    for (const auto &race : races) {
        SCOPED_TRACE(race.name);
        ClearSexHalf(Race.Sex[1]);
        race.kind(Race.Sex[1].NonComp.Header);
        AddCompetitors(race.visible, race.hidden);
        WindowState().InputMappingAvailable = true;
        form.RunData()->showInputMappingState();
        ShowRace();
        for (QAbstractButton *b : WindowButtons(form)) {
            SCOPED_TRACE(b->objectName().toStdString());
            const QString command = form.Commands().ButtonCommand(b);
            EXPECT_FALSE(command.isEmpty()) << "a button outside the window's table of commands";
            if (b->isEnabled()) {
                EXPECT_TRUE(form.Commands().HasCommand(command)) << command.toStdString();
            }
        }
    }

    // The competitor commands are there.
    TCompetitorsTab &tab = *form.CompetitorsTab;
    for (QPushButton *b : {tab.InsertCompButton, tab.EditCompButton, tab.DeleteButton, tab.FindButton, tab.MoveButton,
                           tab.HideButton, tab.HideHelpButton, tab.SortButton, tab.OtherOptionsButton, tab.StatsButton,
                           tab.PrintButton, tab.TODEditButton, tab.TODFixButton})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(tab.ExposeButton->isEnabled()) << "nobody hidden";
}

TEST_F(ButtonsAndKeys, SendToUSCSAIsOnTheTabOfAUSCSAEventAndOpensTheUploadAfterTheClassCheck)
{
    QPushButton *send = form.CompetitorsTab->SendUSCSAButton;
    AddCompetitors(3, 0);
    Race.Sex[1].NonComp.Header.USCSAEvent = true;
    Race.Sex[1].NonComp.Header.USCSARaceCode = QStringLiteral("E2025-14");
    ShowRace();
    EXPECT_FALSE(send->isHidden());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_NE(send->toolTip(), QStringLiteral("Not available in this version"));
    EXPECT_EQ(form.Commands().ButtonCommand(send), QStringLiteral("SendUSCSAButton"));

    // Racers without a valid class: the check names their bibs and nothing opens.
    Race.Sex[1].Comp[1].USCSAClass = QStringLiteral("A");
    Race.Sex[1].Comp[3].USCSAClass = QStringLiteral("a");
    QString opened;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<TConnectToUSCSAForm *>(QApplication::activeModalWidget())) {
            opened = dialog->Edit1->text();
            dialog->CancelButton->click();
        }
    });
    closer.start();
    send->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("Bibs: 2, 3\r\r"))) << prompts.texts[0].toStdString();

    Race.Sex[1].Comp[2].USCSAClass = QStringLiteral("Unscored/Guest");
    Race.Sex[1].Comp[3].USCSAClass = QStringLiteral("Individual");
    send->click();
    EXPECT_EQ(opened, QStringLiteral("E2025-14"));
    EXPECT_EQ(prompts.texts.size(), 1);

    Race.Sex[1].NonComp.Header.USCSAEvent = false;
    ShowRace();
    EXPECT_TRUE(send->isHidden());
}

TEST_F(ButtonsAndKeys, AButtonFollowsItsCommandAndTheList)
{
    TCompetitorsTab &tab = *form.CompetitorsTab;
    AddCompetitors(3, 1);
    ShowRace();
    // A bound button whose command has no handler yet.
    QPushButton probe(&form);
    form.Commands().BindButton(&probe, QStringLiteral("ProbeButton"));
    EXPECT_FALSE(probe.isEnabled());
    int edits = 0;
    form.Commands().SetCommand(form.Commands().ButtonCommand(&probe), [&] { ++edits; });
    EXPECT_TRUE(probe.isEnabled()) << "enabled once its command has a handler";
    probe.click();
    EXPECT_EQ(edits, 1);
    // An empty list disables it again, handler or not; competitors enable it.
    ClearSexHalf(Race.Sex[1]);
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_FALSE(tab.PrintButton->isEnabled());
    EXPECT_FALSE(tab.DeleteButton->isEnabled());
    AddCompetitors(2, 0);
    form.CompetitorList()->FillCompetitorGrid();
    EXPECT_TRUE(tab.PrintButton->isEnabled());
    EXPECT_TRUE(tab.DeleteButton->isEnabled());
    EXPECT_FALSE(tab.ExposeButton->isEnabled()) << "nobody hidden";
}

TEST_F(ButtonsAndKeys, GridKeysRunTheirButtonsCommandsOrNothing)
{
    AddCompetitors(3, 0);
    ShowRace();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TCompetitorGrid &grid = *form.CompetitorsTab->CompGrid;
    const auto keyOf = [](const GridKeyBindingType &k) { return k.Key != 0 ? k.Key : int(Qt::Key_A) + (k.Letter.unicode() - u'A'); };

    // Each key runs its button's command once, in either case of the letter.
    QStringList ran;
    for (const GridKeyBindingType &k : GridKeyBindings()) {
        auto *button = form.CompetitorsTab->findChild<QAbstractButton *>(QString::fromLatin1(k.Button));
        ASSERT_NE(button, nullptr) << k.Button;
        const QString command = form.Commands().ButtonCommand(button);
        ASSERT_FALSE(command.isEmpty()) << k.Button;
        form.Commands().SetCommand(command, [&ran, command] { ran << command; });
    }
    form.CompetitorList()->FillCompetitorGrid();
    for (const bool lower : {false, true}) {
        for (const GridKeyBindingType &k : GridKeyBindings()) {
            SCOPED_TRACE(k.Button);
            ran.clear();
            const QString letter = k.Letter.isNull() ? QString() : QString(k.Letter);
            PressOnGrid(keyOf(k), lower ? letter.toLower() : letter);
            auto *button = form.CompetitorsTab->findChild<QAbstractButton *>(QString::fromLatin1(k.Button));
            EXPECT_EQ(ran, QStringList{form.Commands().ButtonCommand(button)});
        }
    }
    ran.clear();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.Model()->index(1, 3)).center());
    EXPECT_EQ(ran, QStringList{form.Commands().ButtonCommand(form.CompetitorsTab->EditCompButton)});
    // A key whose button the list disables does nothing either.
    ClearSexHalf(Race.Sex[1]);
    form.CompetitorList()->FillCompetitorGrid();
    ran.clear();
    PressOnGrid(Qt::Key_Delete, QString());
    PressOnGrid(Qt::Key_E, QStringLiteral("e"));
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ButtonsAndKeys, EveryEnabledShortcutHasItsCommand)
{
    AddCompetitors(3, 0);
    ShowRace();
    for (QAction *a : form.findChildren<QAction *>()) {
        if (a->shortcut().isEmpty() || !a->isEnabled())
            continue;
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_TRUE(a->menu() || form.Commands().HasCommand(a->objectName()));
    }
}
