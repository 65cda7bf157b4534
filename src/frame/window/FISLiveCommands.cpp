// The main window's FIS live timing: the tab, the client, the race events, the run set-up and
// the ways to send results again.

#include "frame/window/FISLiveController.h"

#include "frame/window/MainForm.h"
#include "frame/window/MainViewAdapter.h"
#include "frame/window/SettingsTabsView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "online/services/FISLiveClient.h"
#include "online/services/FISLiveMessages.h"
#include "online/windows/FISLiveSendResultsForm.h"
#include "online/windows/FISLiveSetRunForm.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "widgets/Application.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace pistora {

namespace {

const char *const Module = "Main";

// Any value other than 2 reads as the first run, so the result is never empty.
QString RunName(int run)
{
    return run == 2 ? QStringLiteral("2nd Run") : QStringLiteral("1st Run");
}

// The text is read as a number, and toInt() gives 0 for anything that isn't one; qMax() then lifts
// a negative number to 0. "3" gives 3, "none" gives 0 and "-1" gives 0.
int CountShown(const QComboBox *box)
{
    // "none" and an empty choice count as no intermediates or traps.
    return qMax(0, box->currentText().trimmed().toInt());
}

// What the client reads of and shows on the FIS Live tab.
class TabFISLiveView : public FISLiveView {
public:
    // Holds a reference to the window, so the window has to outlive the view. Nothing is cached:
    // each call reads the controls, the race or the settings as they are at that moment.
    explicit TabFISLiveView(TMainForm &form) : form_(form) {}

    bool SendingChecked() const override { return tab().sendDataCheck->isChecked(); }
    // Answers 1 for anything but 2, so the client gets a usable half number whatever CurrentSex
    // holds.
    int CurrentHalf() const override { return Race.CurrentSex == 2 ? 2 : 1; }
    QString RaceCode() const override { return form_.HeaderTab->fisCodeEdit->text().trimmed(); }
    // The first choice of the group (index 0) uses the password typed on the tab; any other choice
    // takes the company password from the service settings and ignores the typed one.
    QString Password() const override
    {
        // The timing company's password for the races it registered.
        return tab().registeredByGroup->ItemIndex() != 0 ? ServiceSettings().FISLiveCompanyPassword
                                                         : tab().passwordEdit->text();
    }
    bool LogToFile() const override { return tab().logCheck->isChecked(); }
    void ShowAwaiting(const QString &text) override { tab().queueSizeLabel->setText(text); }
    void ShowConnected(bool connected) override
    {
        tab().connectedLabel->setVisible(connected);
        tab().notConnectedLabel->setVisible(!connected);
    }
    void ShowLog(const QStringList &memo) override
    {
        // setPlainText() replaces the whole text and with it the scroll position, so the bar is
        // moved to its end afterwards to keep the last lines in view.
        tab().memo->setPlainText(memo.join(u'\n'));
        tab().memo->verticalScrollBar()->setValue(tab().memo->verticalScrollBar()->maximum());
    }

private:
    TFISLiveTab &tab() const { return *form_.FISLiveTab; }
    TMainForm &form_;
};

} // namespace

void TMainViewAdapter::CloseFISLiveSocket()
{
    // Without a controller there is no connection to close, and the call does nothing.
    if (TFISLiveController *fis = shell_.FISLive())
        fis->CloseSocket();
}

TFISLiveController::TFISLiveController(TMainForm &shell, SettingsTabsView &tabs)
    : shell_(shell), tabs_(tabs)
{
    // Each guarded body here passes its own number, 7501 up to 7514, so a number leads back to one
    // place in this file.
    GuardedVoid(Module, 7501, [&] {
        auto *view = new TabFISLiveView(shell_);
        client_ = new TFISLiveClient(*view, this);
        // The view is no QObject and has no parent to delete it. The destroyed signal is sent from
        // the QObject base destructor, after the client's own destructor has run, so the client
        // can use the view for as long as it exists.
        connect(client_, &QObject::destroyed, [view] { delete view; });
        SetRunForm = new TFISLiveSetRunForm(&shell_);
        SendResultsForm = new TFISLiveSendResultsForm(&shell_);
        // The set-up form knows nothing of the client: its three callbacks build the message for
        // the run it passes and hand it to queue(). They must be set before SetForRun() can open
        // the form.
        SetRunForm->ShowRun = [this](int run) { queue(FISLiveActiveRunCommand(run)); };
        SetRunForm->SendRaceInformation = [this](int run) {
            queue(FISLiveRaceInformation(RaceValues(run), Race.CurrentSex, run));
        };
        SetRunForm->SendStartList = [this](int run) { queue(FISLiveStartList(CurrentHalf(), run)); };
        // The dialog is opened without waiting, so its answer arrives here later. The bibs are
        // turned into competitor positions of the current half, and the run is the one
        // FISLiveSendResults() put into resultsRun_ before opening.
        connect(SendResultsForm, &QDialog::accepted, this, [this] {
            GuardedVoid(Module, 7502, [this] {
                for (int position : FISLiveBibPositions(CurrentHalf(), SendResultsForm->Bibs()))
                    FISLiveSendCompResult(position, resultsRun_);
            });
        });
        installTab();
        installSendMenu();
        // Started last, when the view, the forms, the tab's handlers and the menu are in place for
        // whatever the client does from then on.
        client_->Start();
    });
}

TFISLiveController::~TFISLiveController() = default;

void TFISLiveController::installTab()
{
    TFISLiveTab &tab = *shell_.FISLiveTab;
    // clicked comes from the user's click and not from setChecked(), so FISLiveCheckBoxClick() can
    // untick the box itself without being called again.
    connect(tab.sendDataCheck, &QCheckBox::clicked, this, &TFISLiveController::FISLiveCheckBoxClick);
    connect(tab.registeredByGroup, &TRadioGroup::Click, this, &TFISLiveController::FISLiveRadioClick);
    connect(tab.logCheck, &QCheckBox::clicked, this, &TFISLiveController::FISLiveLogCheckBoxClick);
    OnClick(tab.helpLink, [] {
        GuardedVoid(Module, 7503, [] { OpenLink(ServiceSettings().FISLiveHelpPage); });
    });
    // Pairs each button with its work; the loop below binds the button under its object name and
    // then attaches the work.
    const struct {
        QPushButton *button;
        std::function<void()> work;
    } buttons[] = {
        {tab.setRun1Button, [this] { SetForRun(1); }},
        {tab.setRun2Button, [this] { SetForRun(2); }},
        {tab.sendMessageButton,
         [this] {
             GuardedVoid(Module, 7504, [this] {
                 QString text;
                 // A cancelled prompt sends nothing, whereas a confirmed blank text is sent, as
                 // that is how a message is cleared.
                 if (ThePrompts().inputQuery(QStringLiteral("FIS Live Message"),
                                             QStringLiteral("Message to send (blank to clear)"), text))
                     FISLiveSendMessage(text);
             });
         }},
        {tab.otherOptionsButton,
         [&tab] {
             // popup() wants screen coordinates and returns at once. The menu opens 8 pixels in
             // from the button's left edge, just below it.
             tab.sendMenu->popup(tab.otherOptionsButton->mapToGlobal(QPoint(8, tab.otherOptionsButton->height())));
         }},
    };
    for (const auto &b : buttons) {
        shell_.Commands().BindButton(b.button, b.button->objectName());
        shell_.Commands().SetButtonCommand(b.button, b.work);
    }
    // The competitor pop-up: one result of the selected row.
    for (int run : {1, 2}) {
        QAction *action = shell_.CompetitorsTab->CompPopUpMenu->addAction(RunName(run) + QStringLiteral(" to FIS Live"));
        // The object name is the key under which the command is set, so it has to be given before
        // SetCommand() reads it back.
        action->setObjectName(run == 1 ? QStringLiteral("N1stRuntoFISLive1") : QStringLiteral("N2ndRuntoFISLive1"));
        shell_.Commands().SetCommand(action->objectName(), [this, run] { RunToFISLive(run); });
        shell_.Commands().RegisterAction(action);
    }
    // Brings the tab's display in line with its controls once at start; later the check box and
    // radio handlers do so after each click.
    tab.ShowSendingState();
}

void TFISLiveController::installSendMenu()
{
    // The items come from one table in display order, and a row with an empty name stands for a
    // separator. Entries that call queue() directly don't test FISLiveActive() first, while the
    // race information entries go through a method that does.
    QMenu *menu = shell_.FISLiveTab->sendMenu;
    const struct {
        const char *name, *caption;
        std::function<void()> work;
    } items[] = {
        {"FISLiveShowRun1", "1. Set to Display 1st Run Data", [this] { queue(FISLiveActiveRunCommand(1)); }},
        {"FISLiveRaceInfo1", "2. Send Race Information 1st Run (OK to resend if changes)",
         [this] { FISLiveSendRaceInformation(1); }},
        {"FISLiveStartList1", "3. Send Start List 1st Run (careful - erases all results of the run)",
         [this] { queue(FISLiveStartList(CurrentHalf(), 1)); }},
        {"", "", {}},
        {"FISLiveShowRun2", "1. Set to Display 2nd Run Data", [this] { queue(FISLiveActiveRunCommand(2)); }},
        {"FISLiveRaceInfo2", "2. Send Race Information 2nd Run", [this] { FISLiveSendRaceInformation(2); }},
        {"FISLiveStartList2", "3. Send Start List 2nd Run (competitors should be in 2nd run order)",
         [this] { queue(FISLiveStartList(CurrentHalf(), 2)); }},
        {"", "", {}},
        {"FISLiveBibs1", "Send Results for Specific Bib(s) 1st Run", [this] { FISLiveSendResults(1); }},
        {"FISLiveBibs2", "Send Results for Specific Bib(s) 2nd Run", [this] { FISLiveSendResults(2); }},
        {"FISLiveAll1", "Send All Results 1st Run (to tidy up or recover from miss sent data)",
         [this] { SendAllResults(1); }},
        {"FISLiveAll2", "Send All Results 2nd Run", [this] { SendAllResults(2); }},
        {"", "", {}},
        {"FISLiveClear", "Clear All Data  (shouldn't be needed)",
         [this] {
             // Only a yes queues the clear command, since it wipes the race's data on the site for
             // both runs.
             if (ThePrompts().confirmYesNo(QStringLiteral("ALL DATA CURRENTLY ON THE FIS SITE FOR THIS RACE WILL BE "
                                                          "LOST!\rContinue?")))
                 queue(FISLiveClearCommand());
         }},
    };
    for (const auto &item : items) {
        // An empty name is a string whose first character is the terminator. The test comes before
        // addAction() so that a separator row gets neither a caption nor a command.
        if (!*item.name) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(CaptionText(QString::fromLatin1(item.caption)));
        action->setObjectName(QString::fromLatin1(item.name));
        shell_.Commands().SetCommand(action->objectName(), item.work);
        shell_.Commands().RegisterAction(action);
    }
}

// The one way from this class to the client's queue. It makes no test of the connection, so a
// caller that wants to send only while connected has to ask FISLiveActive() first.
void TFISLiveController::queue(const QString &body)
{
    GuardedVoid(Module, 7505, [&] { client_->FISLiveEnqueue(body); });
}

bool TFISLiveController::FISLiveActive() const
{
    // client_ is null until the constructor has created it, and until then FIS live counts as not
    // active.
    return client_ && client_->FISLiveActive();
}

void TFISLiveController::FISLiveNextStart(const QString &bib)
{
    // A next starter, a start or an intermediate time is dropped while FIS live is not active,
    // before its message is even built.
    if (FISLiveActive())
        queue(FISLiveNextStartMessage(bib));
}

void TFISLiveController::FISLiveStart(const QString &bib)
{
    if (FISLiveActive())
        queue(FISLiveStartMessage(bib));
}

void TFISLiveController::FISLiveIntermediate(const QString &bib, const QString &time, int number,
                                             const QString &diff, const QString &rank)
{
    if (FISLiveActive())
        queue(FISLiveIntermediateMessage(bib, time, number, diff, rank));
}

void TFISLiveController::FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff,
                                       const QString &rank)
{
    // Unlike the start and intermediate events, a finish is handed to the queue without asking
    // FISLiveActive(); the speed and DNF events below do the same.
    queue(FISLiveFinishMessage(bib, elapsed, diff, rank));
}

void TFISLiveController::FISLiveSpeed(const QString &bib, const QString &number, const QString &speed)
{
    queue(FISLiveSpeedMessage(bib, number, speed));
}

void TFISLiveController::FISLiveDNF(const QString &bib)
{
    queue(FISLiveDNFMessage(bib));
}

void TFISLiveController::FISLiveSendRaceInformation(int run)
{
    // Used by the menu. The set-up form's callback builds the same message but leaves out this
    // test.
    if (FISLiveActive())
        queue(FISLiveRaceInformation(RaceValues(run), Race.CurrentSex, run));
}

void TFISLiveController::FISLiveSendMessage(const QString &text)
{
    queue(FISLiveTextMessage(text));
}

void TFISLiveController::FISLiveSendCompResult(int position, int run)
{
    GuardedVoid(Module, 7506, [&] {
        // The gap to the winner is worked out on the first-run result for run 1 and on the
        // combined result for any other run. The same code is passed twice to the difference, so
        // both sides are compared on the same result.
        const int code = run == 1 ? CodeRun1 : CodeCombined;
        const QString diff =
            DifferenceFromWinnerString(ReportContextOf(CurrentHeader()), position, code, code);
        queue(FISLiveCompetitorResult(CurrentHalf(), position, run, diff));
    });
}

void TFISLiveController::FISLiveSendResults(int run)
{
    GuardedVoid(Module, 7507, [&] {
        // Must be set before open(), which returns at once: the accepted handler reads it when the
        // user confirms, long after this method has ended.
        resultsRun_ = run;
        SendResultsForm->SetRun(run);
        SendResultsForm->open();
    });
}

void TFISLiveController::SendAllResults(int run)
{
    GuardedVoid(Module, 7508, [&] {
        if (!ThePrompts().confirmYesNo(QStringLiteral("The FIS site must be on ") +
                                       (run == 2 ? QStringLiteral("2nd") : QStringLiteral("1st")) +
                                       QStringLiteral(" run!\rContinue?")))
            return;
        // Positions count from 1 and include NumberComps. Each one becomes a message of its own,
        // so 60 competitors put 60 results in the queue; with no competitors nothing is queued.
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            FISLiveSendCompResult(p, run);
    });
}

void TFISLiveController::RunToFISLive(int run)
{
    GuardedVoid(Module, 7509, [&] {
        const QString title = RunName(run) + QStringLiteral(" to FIS Live\r\r");
        // The connection is tested before the competitors, so the user hears first about the cause
        // that has to be put right first. The menu's way to FISLiveSendCompResult() makes neither
        // test.
        if (!FISLiveActive()) {
            ThePrompts().warning(title + QStringLiteral("FIS Live Connection is not active!"));
            return;
        }
        if (CurrentHalf().NumberComps == 0) {
            ThePrompts().warning(title + QStringLiteral("No competitors in race yet!"));
            return;
        }
        // The grid row is used directly as the competitor's position, so row 1 is position 1. A
        // selection outside 1 to NumberComps sends nothing and shows no message.
        const int position = shell_.CompetitorsTab->CompGrid->SelectionTop();
        if (position >= 1 && position <= CurrentHalf().NumberComps)
            FISLiveSendCompResult(position, run);
    });
}

void TFISLiveController::SetForRun(int run)
{
    GuardedVoid(Module, 7510, [&] {
        const SexType &half = CurrentHalf();
        bool results = false;
        // A second-run status counts for both runs, because setting up run 1 clears everything on
        // FIS Live. A first-run status counts only for run 1: with first-run times alone, run 2
        // raises no warning. The loop stops at the first result found.
        for (int p = 1; p <= half.NumberComps && !results; ++p)
            results = half.Comp[p].Time[2].Status != 0 || (run == 1 && half.Comp[p].Time[1].Status != 0);
        if (results &&
            !ThePrompts().confirmYesNo(run == 1 ? QStringLiteral("WARNING!   Already results for this run\r\rThis process "
                                                                 "will clear all results on FIS Live\r\rContinue?")
                                                : QStringLiteral("WARNING!   Already results for this run\r\rThis process "
                                                                 "will clear all results 2nd run on FIS Live\r\r"
                                                                 "Continue?")))
            return;
        const QString check =
            run == 1 ? QStringLiteral("- Competitors correct\r- Bibs and Start numbers assigned\r- The number of "
                                      "intermediates and speeds (if any)\r- Number of Gates if possible")
                     : QStringLiteral("- Competitors correct\r- Competitors in the 2nd run start order\r- Number of "
                                      "Gates if possible");
        // Asked even when there are no results yet, as a checklist; the warning above comes in
        // addition. A no to either question leaves the form closed and sends nothing.
        if (!ThePrompts().confirmYesNo(QStringLiteral("The following should be set/correct before performing this:\r\r") +
                                       check + QStringLiteral("\r\rContinue?")))
            return;
        // The form is told its run before it opens; what it sends then comes back through the
        // callbacks set in the constructor.
        SetRunForm->RunNum = run;
        SetRunForm->open();
    });
}

void TFISLiveController::CloseSocket()
{
    if (client_)
        client_->CloseSocket();
}

void TFISLiveController::FISLiveCheckBoxClick()
{
    GuardedVoid(Module, 7511, [this] {
        TFISLiveTab &tab = *shell_.FISLiveTab;
        // Copied once, so the server and password tests of this click look at the same settings.
        const ServiceSettingsType services = ServiceSettings();
        // The branches run from what rules sending out to what allows it: no FIS code, no server,
        // then connecting; the last one is the unticked box, which closes the connection.
        if (tab.sendDataCheck->isChecked() && shell_.HeaderTab->fisCodeEdit->text().trimmed().isEmpty()) {
            ThePrompts().warning(QStringLiteral("FIS Live requires it to be a FIS level race or higher\rand the race must "
                                                "have a FIS code (see the Header tab)"));
            tab.sendDataCheck->setChecked(false);
        } else if (tab.sendDataCheck->isChecked() && services.FISLiveServer.isEmpty()) {
            // Nothing could be sent anywhere.
            ThePrompts().warning(QStringLiteral("FIS Live is not set up: no FIS Live server is set (FIS Live Server "
                                                "under [Services] in the settings file)"));
            tab.sendDataCheck->setChecked(false);
        } else if (tab.sendDataCheck->isChecked()) {
            // A missing company password only warns; the connection is still opened.
            if (tab.registeredByGroup->ItemIndex() != 0 && services.FISLiveCompanyPassword.isEmpty())
                ThePrompts().warning(QStringLiteral("No timing company password is set up (FIS Live Company Password "
                                                    "under [Services] in the settings file): FIS Live will refuse "
                                                    "the data"));
            client_->FISLiveConnect();
        } else {
            client_->CloseSocket();
        }
        // Stored after the branches so that it holds the final state of the box: a tick refused
        // for want of a FIS code is stored as false.
        CurrentHalf().NonComp.FISLiveData.FISLiveSending = tab.sendDataCheck->isChecked();
        tab.ShowSendingState();
    });
}

void TFISLiveController::FISLiveRadioClick()
{
    GuardedVoid(Module, 7512, [this] {
        shell_.FISLiveTab->ShowSendingState();
        tabs_.ReadHeaderFromMainForm();
    });
}

void TFISLiveController::FISLiveLogCheckBoxClick()
{
    GuardedVoid(Module, 7513, [this] {
        TFISLiveTab &tab = *shell_.FISLiveTab;
        // Changes the caption only; the client asks for the box itself through LogToFile(). The
        // file name shown is made from the FIS code at the moment of the click.
        tab.logCheck->setText(CaptionText(
            tab.logCheck->isChecked()
                ? TFISLiveTab::LogCaption() + QStringLiteral(" - saved to \"") +
                      FISLiveLogFileName(shell_.HeaderTab->fisCodeEdit->text().trimmed()) + u'"'
                : TFISLiveTab::LogCaption()));
    });
}

FISLiveRaceValuesType TFISLiveController::RaceValues(int run) const
{
    // Declared outside the guarded body so that it can be returned after it, with whatever fields
    // were filled.
    FISLiveRaceValuesType v;
    GuardedVoid(Module, 7514, [&] {
        const THeaderTab &h = *shell_.HeaderTab;
        v.RaceName = h.raceNameEdit->text();
        v.CourseName = h.courseNameEdit->text();
        v.SkiAreaName = h.skiAreaBox->currentText();
        v.StartElevation = h.startElevationEdit->text();
        v.FinishElevation = h.finishElevationEdit->text();
        v.VerticalDrop = h.verticalDropLabel->text();
        v.CourseLength = h.courseLengthEdit->text();
        v.DisciplineCode = DisciplineCode(CurrentHeader());
        // The counts come from the Intervals tab, while the names and elevations above are the
        // header texts as typed.
        v.Intermediates = CountShown(shell_.IntervalsTab->intermediatesBox);
        v.SpeedTraps = shell_.IntervalsTab->SpeedTrapCount();
        // Gates are read from the race data of the current half and not from a field, so typed
        // numbers must have been read back before. Any run but 2 uses the first run's entry.
        const RunDataType &data = CurrentHalf().NonComp.RunData[run == 2 ? 2 : 1];
        v.Gates = data.NumGates;
        v.TurningGates = data.NumDirChanges;
    });
    return v;
}

} // namespace pistora
