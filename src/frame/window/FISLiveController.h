#pragma once

#include "frame/window/FISLiveSendView.h"

#include <QObject>
#include <QString>

namespace pistora {

class SettingsTabsView;
class TFISLiveClient;
class TFISLiveSendResultsForm;
class TFISLiveSetRunForm;
class TMainForm;
struct FISLiveRaceValuesType;

// The main window's FIS live timing: the FIS Live tab's handlers, the client that connects and
// sends (its timer runs from start-up), the race events of the single-course screen, the run
// set-up, the menu of the tab's "Other Options" and the competitor pop-up's "1st Run to FIS Live"
// / "2nd Run to FIS Live" (FISLiveCommands.cpp). Other areas reach it as FISLiveSendView (the
// single-course screen through the Zentrova options' live services).
class TFISLiveController : public QObject, public FISLiveSendView {
    Q_OBJECT

public:
    TFISLiveController(TMainForm &shell, SettingsTabsView &tabs);
    ~TFISLiveController() override;

    TFISLiveClient *Client() const { return client_; }

    // FIS live is on and connected for the current half.
    bool FISLiveActive() const override;
    void FISLiveNextStart(const QString &bib) override;
    void FISLiveStart(const QString &bib) override;
    void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff, const QString &rank) override;
    void FISLiveIntermediate(const QString &bib, const QString &time, int number, const QString &diff,
                             const QString &rank) override;
    void FISLiveSpeed(const QString &bib, const QString &number, const QString &speed) override;
    void FISLiveDNF(const QString &bib) override;
    void FISLiveSendRaceInformation(int run);
    void FISLiveSendMessage(const QString &text) override;
    void FISLiveSendCompResult(int position, int run);
    // "Send Results for Specific Bib(s)": asks for the bibs and sends their results.
    void FISLiveSendResults(int run);
    // Closes the connection (a change of half).
    void CloseSocket();

    // The tab's handlers.
    void FISLiveCheckBoxClick();
    void FISLiveRadioClick();
    void FISLiveLogCheckBoxClick();
    // "Set for 1st Run" / "Set for 2nd Run".
    void SetForRun(int run);
    // The competitor pop-up's "1st Run to FIS Live" / "2nd Run to FIS Live".
    void RunToFISLive(int run);
    // "Send All Results ..." of a run.
    void SendAllResults(int run);
    // What the header tab shows for the race information of a run, as typed.
    FISLiveRaceValuesType RaceValues(int run) const;

    TFISLiveSetRunForm *SetRunForm = nullptr;
    TFISLiveSendResultsForm *SendResultsForm = nullptr;

private:
    void installTab();
    void installSendMenu();
    void queue(const QString &body);

    TMainForm &shell_;
    SettingsTabsView &tabs_;
    TFISLiveClient *client_ = nullptr;
    // The run "FIS Live Send Results" was opened for.
    int resultsRun_ = 1;
};

} // namespace pistora
