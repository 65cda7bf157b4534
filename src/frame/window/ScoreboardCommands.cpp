// The competitor grid's "1st Run to Scoreboard" and "2nd Run to Scoreboard": the selected
// competitor's run result shown on scoreboard 1.

#include "frame/window/TimingLaunchersController.h"

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "frame/tabs/CompetitorsTab.h"
#include "hardware/rules/TimingStation.h"

#include <QAction>
#include <QMenu>

namespace pistora {

namespace {

const char *const Module = "Main";

} // namespace

void TTimingLaunchersController::installScoreboardCommands()
{
    const struct {
        const char *name;
        const char *caption;
        int run;
    } items[] = {{"N1stRuntoScoreboard1", "&1st Run to Scoreboard", 1},
                 {"N2ndRuntoScoreboard1", "&2nd Run to Scoreboard", 2}};
    for (const auto &item : items) {
        QAction *action = shell_.CompetitorsTab->CompPopUpMenu->addAction(QString::fromLatin1(item.caption));
        // The object name is also the key of the command, so it is set before SetCommand reads it
        // and the action is registered.
        action->setObjectName(QString::fromLatin1(item.name));
        // A copy for the lambda, which is called long after the table and the loop are gone.
        const int run = item.run;
        shell_.Commands().SetCommand(action->objectName(), [this, run] { RunToScoreboard(run); });
        shell_.Commands().RegisterAction(action);
    }
}

void TTimingLaunchersController::RunToScoreboard(int run)
{
    GuardedVoid(Module, 6101, [&] {
        const SexType &half = CurrentHalf();
        if (half.NumberComps == 0) {
            // The ending is "st" for run 1 and "nd" for any other, which fits the two runs in the
            // table above.
            ThePrompts().warning(QString::number(run) + (run == 1 ? QStringLiteral("st") : QStringLiteral("nd")) +
                                 QStringLiteral(" Run to Scoreboard\r\rNo competitors in race yet!"));
            return;
        }
        // A block of rows: its top row.
        const int position = shell_.CompetitorsTab->CompGrid->SelectionTop();
        // The grid row serves as the index into Comp, which is used from 1. With 40 competitors
        // rows 1 to 40 pass; a heading row or an empty row below the list is ignored without a
        // message.
        if (position < 1 || position > half.NumberComps)
            return;
        // A reference into the current half, so rank and time are worked out from the data as it
        // stands at the click.
        const CompetitorType &c = half.Comp[position];
        Station->Board.ResultToScoreboard(1, c.Bib, RunRank(c, position, run), RunTimeMs(c, run), run);
    });
}

} // namespace pistora
