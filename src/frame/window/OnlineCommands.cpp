// The main window's part of the online services: the Zentrova tab's link to the live-results
// service and its upload timer, the diagnostics capture and the change list.

#include "frame/window/OnlineController.h"

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/window/CompetitorListView.h"

#include "frame/dialogs/AboutBox.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/DefaultsFile.h"
#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/records/OnlineSettings.h"
#include "online/net/Diagnostics.h"
#include "online/services/ZentrovaClient.h"
#include "online/services/ZentrovaService.h"
#include "online/windows/CaptureDiagnosticsForm.h"
#include "online/windows/SoftwareUpdatesForm.h"
#include "online/windows/ZentrovaLinkPanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace pistora {

namespace {

// What the live-results client shows and asks of this window.
class MainFormZentrovaView : public QObject, public ZentrovaView {
public:
    // The form is the QObject parent, so it deletes this view; installOnlineCommands creates it
    // with a bare new and keeps no pointer of its own.
    MainFormZentrovaView(TMainForm &form, TOnlineController &online) : QObject(&form), form_(form), online_(online) {}

    // The panel is looked up through the controller on each call instead of being stored, so
    // ZentrovaLink has to be set before the client reports anything.
    void ShowConnectionStatus(const QString &text) override
    {
        TZentrovaLinkPanel::ShowText(online_.ZentrovaLink->statusLabel, text);
    }
    void ShowQueueState(const RTQueueStateType &state) override
    {
        // The label is passed on each time, but the status bar's panel 2 is written only when its
        // text differs, so repeated reports of the same queue state leave it alone.
        TZentrovaLinkPanel::ShowText(online_.ZentrovaLink->queueLabel, state.Label);
        if (form_.StatusPanelText(2) != state.Panel)
            form_.SetStatusText(2, state.Panel);
    }
    void ReadHeader() override { form_.SettingsTabs()->ReadHeaderFromMainForm(); }
    void SetRT() override { form_.SettingsTabs()->SetRT(); }
    void EnableRegisterButton(bool enabled) override { form_.Commands().SetButtonEnabled(form_.ZentrovaTab->registerButton, enabled); }
    void ClearPassword() override { form_.ZentrovaTab->ShowPassword(QString()); }

private:
    TMainForm &form_;
    TOnlineController &online_;
};

} // namespace

TOnlineController::TOnlineController(TMainForm &shell, CompetitorListView &list)
    : shell_(shell), list_(list)
{
    installOnlineCommands();
    // The results files and the e-mail of the race file (SkiDataCommands.cpp).
    shell_.Commands().SetCommand(QStringLiteral("SendSkiDataFile1"), [this] { SendSkiDataFile1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("EMailRaceFile1"), [this] { EMailRaceFile1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("SendUSCSAButton"), [this] { SendUSCSAButtonClick(); });
}

// The order matters: the link panel comes first because the view writes to it, then the client
// that reports through the view, then the timer whose tick runs the client. SetRTLink comes last
// because it needs all three.
void TOnlineController::installOnlineCommands()
{
    GuardedVoid("Main", 2701, [this] {
        TZentrovaTab *z = shell_.ZentrovaTab;
        ZentrovaLink = new TZentrovaLinkPanel(z);
        ZentrovaLink->move(8, 416);
        ZentrovaLink->PlaceListingButtons(z->listingBox);
        TZentrovaLinkPanel *link = ZentrovaLink;
        ZentrovaClient = new TZentrovaClient(*new MainFormZentrovaView(shell_, *this), &shell_);
        RTTimer = new QTimer(&shell_);
        RTTimer->setObjectName(QStringLiteral("RTTimer"));
        // Only the interval is set here. The timer stays idle until SetRTLink finds a race id in
        // the current half and starts it.
        RTTimer->setInterval(1000);
        connect(RTTimer, &QTimer::timeout, ZentrovaClient, &TZentrovaClient::RTTimerTimer);
        // Made once and kept under the window. CaptureDiagnostics1Click uses it without a null
        // test, so it has to exist before that command can run.
        CaptureDiagnosticsForm = new TCaptureDiagnosticsForm(&shell_);

        shell_.Commands().SetCommand(QStringLiteral("RTRegisterRaceButton"),
                          [client = ZentrovaClient] { client->RTRegisterRaceButtonClick(); });
        // The link panel is built after the window's buttons were bound: its buttons join the
        // command table here, so each is enabled only while its command has a handler.
        for (QAbstractButton *button :
             {link->connectionHelpButton, link->uploadButton, link->uploadHelpButton, link->otherOptionsButton,
              link->linkToClipboardButton, link->passwordHelpButton, link->loadLogosButton})
            shell_.Commands().BindButton(button, button->objectName());
        shell_.Commands().SetCommand(QStringLiteral("RTUploadButton"),
                          [client = ZentrovaClient] { client->RTUploadButtonClick(); });
        connect(link->connectionGroup, &TRadioGroup::Click, this, [link] {
            GuardedVoid("Main", 2702, [link] {
                // An index below zero, as with no button chosen, is stored as 0: -1 becomes 0,
                // while 1 stays 1. The choice goes to the defaults file at once, not at close.
                OnlineSettings.ZVConnectionMethod = qMax(0, link->connectionGroup->ItemIndex());
                SaveDefaultsFile();
            });
        });
        const struct {
            QPushButton *button;
            QString text;
        } helps[] = {{link->connectionHelpButton, TZentrovaLinkPanel::ConnectionHelpText()},
                     {link->uploadHelpButton, TZentrovaLinkPanel::UploadHelpText()},
                     {link->passwordHelpButton, TZentrovaLinkPanel::PasswordHelpText()}};
        // Each handler takes its own copy of the text, because the helps array is gone once this
        // function returns and the buttons are clicked much later.
        for (const auto &h : helps)
            shell_.Commands().SetButtonCommand(h.button, [text = h.text] { ThePrompts().information(text); });
        OnClick(link->linkLabel, [link] {
            GuardedVoid("Main", 2703, [link] {
                // With no link shown the label is empty, and a click on it then opens nothing.
                if (!link->linkLabel->text().isEmpty())
                    OpenWithDesktop(link->linkLabel->text());
            });
        });
        shell_.Commands().SetButtonCommand(link->linkToClipboardButton, [link] {
            GuardedVoid("Main", 2704, [link] {
                QGuiApplication::clipboard()->setText(link->linkLabel->text());
                ThePrompts().information(QStringLiteral("Link has been copied to clipboard"));
            });
        });

        // The listing's names go to a web page: no mark-up in them.
        for (QLineEdit *edit : {z->raceNameEdit, z->resortEdit}) {
            // A true result drops the key, so neither bracket can be typed. Pasted text does not
            // arrive as such a key press, which is why the exit handler below strips mark-up as
            // well.
            OnKeyPress(edit, [](QKeyEvent *e) { return e->text() == u'<' || e->text() == u'>'; });
            // Runs before the tab's read-back, which then stores the stripped text.
            OnExit(edit, [edit] {
                const QString stripped = StripHtmlTags(edit->text());
                // Setting the text again even when it is equal would move the cursor and clear the
                // box's undo history, so an unchanged name is left alone.
                if (stripped != edit->text())
                    edit->setText(stripped);
            });
        }
        // Each key but Tab and Backtab is dropped, so typing cannot alter the logo boxes while the
        // focus can still be moved on from the keyboard.
        for (QComboBox *box : {z->locationLogoBox, z->raceLogoBox})
            OnKeyPress(box, [](QKeyEvent *e) { return e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab; });
        // The clicked signal comes from the user's action and not from setChecked, so filling the
        // tab by code does not trigger a read-back of the header.
        connect(z->sendDataCheck, &QCheckBox::clicked, this, [this] { shell_.SettingsTabs()->ReadHeaderFromMainForm(); });
        connect(shell_.HeaderTab->raceDatePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
            // The header's date is carried over to the Zentrova tab only while the half has no
            // race id. With an id such as 12 the tab keeps the date it has.
            if (CurrentHalf().NonComp.RTData.RTRaceID != 0)
                return;
            // Without the blocker, setDate would set off the handlers of the Zentrova tab's own
            // date picker, as if the user had changed it there.
            const QSignalBlocker quiet(shell_.ZentrovaTab->raceDatePicker);
            shell_.ZentrovaTab->raceDatePicker->setDate(date);
        });

        shell_.Commands().SetCommand(QStringLiteral("CaptureDiagnostics1"), [this] { CaptureDiagnostics1Click(); });
        shell_.Commands().SetCommand(QStringLiteral("ListofImprovements1"), [this] { ListofImprovements1Click(); });
        SetRTLink();
    });
}

// Brings the panel and the timer into line with the current half. The timer follows the race id
// read in this call, so a change of id or of half takes effect here at the next call.
void TOnlineController::SetRTLink()
{
    GuardedVoid("Main", 2705, [this] {
        // Lets a call that comes before the controls are built pass without effect. The client
        // needs no test of its own, as it is created between the panel and the timer.
        if (!ZentrovaLink || !RTTimer)
            return;
        const RTDataType &rt = CurrentHalf().NonComp.RTData;
        ZentrovaLink->ShowRegistration(rt.RTRaceID, RTListingAddress(RTServerURL(), rt.RTRaceID));
        ZentrovaLink->connectionGroup->SetItemIndex(OnlineSettings.ZVConnectionMethod);
        // The link is shown as it is from the start, not only after the first tick.
        ZentrovaClient->ShowRTConnectionStatus();
        // Starting a timer that already runs begins its interval anew, so the next tick comes a
        // full 1000 ms after this call.
        if (rt.RTRaceID != 0)
            RTTimer->start();
        else
            RTTimer->stop();
    });
}

// With 3 results waiting and nothing blocking them, the user is asked and "Yes" gives true. With 3
// waiting and a blocking reason the result is false, with a warning when closing and silently when
// only the half is switched.
bool TOnlineController::WaitForLiveResults(bool closing)
{
    return Guarded("Main", 2709, false, [closing] {
        const int waiting = RTQueueCount();
        if (waiting <= 0)
            return false;
        const QString blocked = RTWhyNothingIsSent(RTServerURL(), CurrentHalf().NonComp.RTData);
        if (!blocked.isEmpty()) {
            // Waiting would never end: nothing is asked, and closing says what is lost.
            if (closing)
                ThePrompts().warning(RTLostAtCloseText(waiting, blocked));
            return false;
        }
        // Only an explicit "Yes" makes the caller wait; "No" gives false just like an empty queue.
        return ThePrompts().ask(RTWaitQuestion(waiting, closing), PromptKind::Warning,
                                {PromptButton::Yes, PromptButton::No}, PromptButton::Yes) == PromptButton::Yes;
    });
}

void TOnlineController::SendCapturedDiagnostics()
{
    GuardedVoid("Main", 2706, [this] {
        DiagnosticsCaptureType &d = DiagnosticsCapture();
        // Nothing is offered when capturing is off, when nothing was collected, or when the dialog
        // was never made.
        if (!d.Capture || d.Diagnostics.isEmpty() || !CaptureDiagnosticsForm)
            return;
        CaptureDiagnosticsForm->SendDiagnostics(QStringLiteral("Pistora"));
        // Emptied only after the dialog has had the text; a second call then stops at the test
        // above.
        d.Diagnostics.clear();
    });
}

void TOnlineController::CaptureDiagnostics1Click()
{
    GuardedVoid("Main", 2707, [this] {
        CaptureDiagnosticsForm->exec();
        // The dialog's result is not looked at: the defaults are saved and the capture flag is
        // read again however it was closed.
        SaveDefaultsFile();
        DiagnosticsCaptureType &d = DiagnosticsCapture();
        if (d.Capture) {
            const HeaderDataType &h = CurrentHeader();
            // With capture on, facts from the current race header are recorded, so the diagnostics
            // say which race and timing equipment they belong to. With capture off, the text
            // collected so far is dropped and cannot be sent at close.
            TAboutBox::SaveInitialDiagnostics({h.Division, h.ClubName, h.SkiAreaName, h.TimingEquipment, h.RaceName});
        } else {
            d.Diagnostics.clear();
        }
    });
}

void TOnlineController::ListofImprovements1Click()
{
    GuardedVoid("Main", 2708, [this] {
        // Built anew for each opening and destroyed on return, unlike the diagnostics dialog,
        // which is kept.
        TSoftwareUpdatesForm form(&shell_);
        form.exec();
    });
}

} // namespace pistora
