/*
 * Runs the command that sends race results as data files and checks the files written, the dialog
 * shown and the prompts raised. Races are built in reverse result order, so a test can tell the
 * sorted report from the list the user sees, which must stay as it was. The dialog is modal and
 * blocks the command, so a timer reads its contents and closes it from inside its event loop.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"

#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "online/windows/SkiDataForm.h"
#include "reports/ResultsRaces.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace pistora;
using namespace pistora::test;

namespace {

class SkiDataCommandsTest : public ResultsReportTest {
protected:
    // Ten finishers of a national GS, listed in reverse result order, with a race code.
    static void TenFinishersReversed()
    {
        SetUpAlpineRace(3, QLatin1Char('U'));
        MenHeader().USSARaceCode = QStringLiteral("N1234");
        // Bib 10 is added first and so takes entry 1, with bib 1 in entry 10. Bib 1 is 0 behind,
        // bib 2 is 100 and bib 10 is 900, which makes the list the exact reverse of the result.
        for (int n = 10; n >= 1; --n)
            Behind(AddRacer(QString::number(n), QStringLiteral("Racer %1, Pat").arg(n), 1000 * n), 1, 100 * (n - 1));
    }

    // What the results dialog showed when the send command opened it (it is closed at once).
    struct Shown {
        // Stays false when the command stops before the dialog opens, and the other fields then
        // stay empty.
        bool Opened = false;
        QString XmlName;
        QString TextName;
        QString View;
        QStringList Preview;
    };
    // Triggers the send command and returns a copy of what the dialog held. The action must be
    // enabled, since a disabled one does nothing when triggered and would look like a refused
    // send.
    static Shown SendAndClose(TMainForm &form)
    {
        Shown shown;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The cast lets other modal windows pass untouched, and the timer keeps repeating
            // until the results dialog is the active one.
            if (auto *dialog = qobject_cast<TSkiDataForm *>(QApplication::activeModalWidget())) {
                shown.Opened = true;
                shown.XmlName = dialog->XMLSkiDataFileName;
                shown.TextName = dialog->SkiDataFileName;
                shown.View = dialog->SkiDataViewMemo->toPlainText();
                shown.Preview = dialog->PreviewLines;
                // Everything is copied before this call, because closing the dialog lets the
                // command carry on and return.
                dialog->reject();
            }
        });
        // The timer has to run before the trigger, which does not return while the dialog is open.
        closer.start();
        form.Commands().Action(QStringLiteral("SendSkiDataFile1"))->trigger();
        return shown;
    }
};

TEST_F(SkiDataCommandsTest, SendWritesBothFilesAndShowsTheXmlWithoutReorderingTheRace)
{
    TMainForm form;
    // The race is filled in after the form is built, so the grid needs the explicit fill that
    // follows.
    TenFinishersReversed();
    form.CompetitorList()->FillCompetitorGrid();
    ASSERT_TRUE(form.Commands().Action(QStringLiteral("SendSkiDataFile1"))->isEnabled());
    const Shown shown = SendAndClose(form);
    ASSERT_TRUE(shown.Opened);
    EXPECT_EQ(shown.XmlName, QStringLiteral("N1234.xml"));
    EXPECT_EQ(shown.TextName, QStringLiteral("N1234.txt"));
    EXPECT_TRUE(QFileInfo::exists(SkiDataFilesFolder() + QStringLiteral("/N1234.xml")));
    EXPECT_TRUE(QFileInfo::exists(SkiDataFilesFolder() + QStringLiteral("/N1234.txt")));
    EXPECT_TRUE(shown.View.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fisresults>")));
    ASSERT_FALSE(shown.Preview.isEmpty());
    EXPECT_EQ(shown.Preview.first(), QStringLiteral("Following are Alpine Race Results and Penalty Report"));
    // The results list follows the covering text, winner first, though the list is in reverse.
    const qsizetype rule = shown.Preview.indexOf(QString(80, u'~'));
    ASSERT_GE(rule, 0);
    // Only the lines after the row of 80 tildes are searched, so a match in the covering text
    // cannot count as the results list.
    const QString body = shown.Preview.mid(rule + 1).join(u'\n');
    EXPECT_TRUE(body.contains(QStringLiteral("OFFICIAL RESULTS")));
    // The comma in the search text keeps "Racer 1, Pat" from matching "Racer 10, Pat".
    const qsizetype winner = body.indexOf(QStringLiteral("Racer 1, Pat"));
    const qsizetype last = body.indexOf(QStringLiteral("Racer 10, Pat"));
    ASSERT_GE(winner, 0);
    ASSERT_GE(last, 0);
    EXPECT_LT(winner, last);
    // The penalty calculation the results files computed follows the list.
    EXPECT_GT(body.indexOf(QStringLiteral("PENALTY CALCULATION")), body.indexOf(QStringLiteral("OFFICIAL RESULTS")));
    // The list the user sees keeps its order.
    EXPECT_EQ(Race.Sex[1].Comp[1].Bib, QStringLiteral("10"));
}

TEST_F(SkiDataCommandsTest, CompetitorsWithoutBibsStopTheSend)
{
    TMainForm form;
    TenFinishersReversed();
    // A bib of blanks counts as missing just like an empty one, which gives the 2 in the message.
    Race.Sex[1].Comp[3].Bib = QStringLiteral("  ");
    Race.Sex[1].Comp[4].Bib.clear();
    const Shown shown = SendAndClose(form);
    EXPECT_FALSE(shown.Opened);
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("There are 2 competitors without a Bib.\rAll competitors must have a "
                                                   "Bib before the data may be sent"));
    // The refusal has to come before the export, so no file may be left behind.
    EXPECT_FALSE(QFileInfo::exists(SkiDataFilesFolder() + QStringLiteral("/N1234.xml")));
}

TEST_F(SkiDataCommandsTest, TheFewerThanTenFinishersWarningShowsOnce)
{
    TMainForm form;
    // Six finishers of a national GS with a low penalty: the minimum penalty must be set by hand.
    SetUpAlpineRace(3, QLatin1Char('U'));
    MenHeader().USSARaceCode = QStringLiteral("N1234");
    for (int n = 1; n <= 6; ++n)
        Behind(AddRacer(QString::number(n), QStringLiteral("Racer %1, Pat").arg(n), 1000 * n), 1, 100 * (n - 1));
    form.CompetitorList()->FillCompetitorGrid();
    const Shown shown = SendAndClose(form);
    ASSERT_TRUE(shown.Opened);
    const QString warning = QStringLiteral("When there are fewer than ten racers finishing");
    // The warning is counted over all the prompts of one send, so raising it again at a later
    // stage of the same command would fail here.
    EXPECT_EQ(std::count_if(prompts.texts.cbegin(), prompts.texts.cend(),
                            [&](const QString &text) { return text.startsWith(warning); }),
              1)
        << prompts.texts.join(u'\n').toStdString();
}

TEST_F(SkiDataCommandsTest, ACrossCountryRaceAndAJudgedEventSendTheirResultsList)
{
    // Each case carries a function that fills the race, the first line expected in the covering
    // text, and a text that must occur in the results list.
    struct Case {
        const char *name;
        std::function<void()> race;
        const char *covering;
        const char *listMark;
    };
    const Case cases[] = {
        {"cross-country",
         [] {
             HeaderDataType &h = MenHeader();
             h.XC = true;
             h.XCRaceType = 1;
             h.RaceType = 1;
             h.RaceLevel = QLatin1Char('U');
             h.Country = QStringLiteral("USA");
             h.NumRuns = 1;
             h.XCDistance = QStringLiteral("10");
             h.USSARaceCode = QStringLiteral("N2345");
             // Added in the order 3, 2, 1 with gaps of 2000, 1000 and 0, so skier 1 wins but
             // stands last in the list.
             for (int n = 3; n >= 1; --n)
                 Behind(AddRacer(QString::number(n), QStringLiteral("Skier %1, Pat").arg(n), 1000 * n), 1, 1000 * (n - 1));
         },
         "Following are Cross Country Race Results", "C R O S S   C O U N T R Y"},
        {"halfpipe",
         [] {
             HeaderDataType &h = MenHeader();
             h.Snowboard = true;
             h.RaceType = SnowboardHalfpipeEventItem + 1;
             h.RaceLevel = QLatin1Char('U');
             h.Country = QStringLiteral("USA");
             h.NumRuns = 1;
             h.SnowboardRounds = 1;
             h.SnowboardNumJudges = 3;
             h.SnowboardBestOf = 1;
             h.SnowboardNumBest = 1;
             h.USSARaceCode = QStringLiteral("N2345");
             for (int n = 3; n >= 1; --n) {
                 CompetitorType &c = AddRacer(QString::number(n), QStringLiteral("Rider %1, Pat").arg(n), 1000);
                 JudgedRunType &run = c.HalfPRound[1].Run[1];
                 // All three judges give the same score: 8000 for rider 1, 7000 for rider 2 and
                 // 6000 for rider 3. The highest score wins, so rider 1 leads although added last.
                 for (int j = 1; j <= 3; ++j)
                     run.Score[j] = quint16(9000 - 1000 * n);
                 // The run carries its own status beside the scores, and it is set here to mark
                 // the run as a valid one.
                 run.Status = JudgedOK;
             }
         },
         "Following are Snowboard Race Results", "TECHNICAL DELEGATE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the cross-country flag and skiers of the first case would still be there in
        // the halfpipe case.
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        c.race();
        // A new form for each case, built once the race is in place, so no window state carries
        // over.
        TMainForm form;
        form.CompetitorList()->FillCompetitorGrid();
        const Shown shown = SendAndClose(form);
        ASSERT_TRUE(shown.Opened);
        EXPECT_EQ(shown.Preview.value(0), QString::fromLatin1(c.covering));
        const qsizetype rule = shown.Preview.indexOf(QString(80, u'~'));
        ASSERT_GE(rule, 0);
        const QStringList body = shown.Preview.mid(rule + 1);
        EXPECT_FALSE(body.filter(QString::fromLatin1(c.listMark)).isEmpty());
        // Sorted for the list, winner first; the list the user sees keeps its order.
        EXPECT_LT(body.indexOf(body.filter(QStringLiteral(" 1, Pat")).value(0)), body.indexOf(body.filter(QStringLiteral(" 3, Pat")).value(0)));
        EXPECT_EQ(Race.Sex[1].Comp[1].Bib, QStringLiteral("3"));
    }
}

} // namespace
