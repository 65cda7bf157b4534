#pragma once

#include "frame/window/LiveResultsView.h"

#include <QObject>

class QTimer;

namespace pistora {

class CompetitorListView;
class TCaptureDiagnosticsForm;
class TMainForm;
class TZentrovaClient;
class TZentrovaLinkPanel;

// The main window's online services: the Zentrova tab's link to the live-results service and its
// upload timer, diagnostics capture and the change list (OnlineCommands.cpp), and the results
// files for the federations and e-mail through the relay page (SkiDataCommands.cpp).
class TOnlineController : public QObject, public LiveResultsView {
    Q_OBJECT

public:
    // Builds the Zentrova link controls and its upload timer, connects the Zentrova tab's buttons
    // and installs the diagnostics, change-list, results-file and e-mail commands; made after
    // the field handlers.
    TOnlineController(TMainForm &shell, CompetitorListView &list);

    void SetRTLink() override;
    QTimer *UploadTimer() const override { return RTTimer; }

    // Before the program closes (`closing`) or the half is switched while live results wait: when
    // they can still be sent, asks whether to wait for them and is true for "Yes"; when they cannot,
    // says at closing what is lost. False when nothing waits.
    bool WaitForLiveResults(bool closing);
    // At close: offers the captured diagnostics for sending, then empties them.
    void SendCapturedDiagnostics();
    void CaptureDiagnostics1Click();
    void ListofImprovements1Click();
    // "Send SkiData (XML) Files": checks the bibs, prepares a masters race, writes both results
    // files of the current half and shows them in the results dialog.
    void SendSkiDataFile1Click();
    void EMailRaceFile1Click();
    // "Send to USCSA": after the class check, the upload window for the current half.
    void SendUSCSAButtonClick();
    // Set by the send: masters results go to the national federation one sex at a time.
    bool MastersByGender = false;

    TZentrovaClient *ZentrovaClient = nullptr;
    TZentrovaLinkPanel *ZentrovaLink = nullptr;
    TCaptureDiagnosticsForm *CaptureDiagnosticsForm = nullptr;
    // The 1000 ms upload tick of the live results.
    QTimer *RTTimer = nullptr;

private:
    void installOnlineCommands();

    TMainForm &shell_;
    CompetitorListView &list_;
};

} // namespace pistora
