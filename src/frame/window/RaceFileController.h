#pragma once

#include "frame/window/RaceFileView.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;

namespace pistora {

class CompetitorListView;
class LiveResultsView;
class TMainForm;
class TVola2Form;

// The File menu's race commands: new, open, reopen, save, save as, copy to and from, Open Vola
// Race, change gender, the recent-file items, the window title and the commands a race enables.
class TRaceFileController : public QObject, public RaceFileView {
    Q_OBJECT

public:
    // Installs the file commands and builds the recent-file items.
    TRaceFileController(TMainForm &shell, CompetitorListView &list);
    ~TRaceFileController() override;
    // The live-results link, made after this area: its upload timer pauses while Reopen
    // switches races.
    void SetLiveResults(const LiveResultsView *live) { live_ = live; }

    void SetMainTitle() override;
    void ShowPageControl(bool visible);
    void EnableRaceCommands(bool enabled);
    void AddRecentFile(const QString &fileName);
    // After a load that read nothing: the earlier race shown again with its commands, or no race
    // with the welcome panel; the status bar no longer says a race is loading.
    void ReturnAfterFailedLoad(bool raceWasShown);

    void New1Click();
    void Open1Click();
    void OpenVolaFile1Click();
    // Open Vola Race after the event choice: opens (or creates) the event's race file.
    void OpenVolaRace(int eventNumber);
    void Save1Click();
    void SaveAs1Click();
    // Before the open race is left (switching race, Exit): a race held off its file that the user
    // changed (KeptRaceChanged) asks Save's question with Cancel added: Yes saves it with Save
    // As and goes on only when it was saved, No goes on without saving, Cancel stays. Any other
    // race is saved when it changed. True to go on.
    bool SaveBeforeLeavingRace();
    void Tospecify1Click();
    void Fromspecify1Click();
    void ChangeSex1Click();
    void Reopen1Click(QAction *item);
    void RebuildRecentFilesMenu();
    int FileMenuOriginalSize = 15;
    // The pause of Reopen while the upload timer is stopped (tests shorten it).
    int ReopenPauseMs = 500;
    // Chooses a Vola event for Open Vola Race (0 = cancelled): the Vola event window.
    std::function<int()> ChooseVolaEvent;
    // The link with Vola that reading and saving a linked race file call.
    TVola2Form &Vola() { return *vola_; }

private:
    bool loadNamedRace(const QString &oldRace, bool restore = true);
    bool openRaceFileNamed(const QString &path, bool saveFirst);
    // Save As; true when the race was written under the new name.
    bool saveAsRace();
    // Why a race held off its file is not saved over it, and the offer of Save As (with Cancel
    // when the race is being left). True to go on: saved, or No while leaving.
    bool offerSaveAs(bool leaving);

    TMainForm &shell_;
    CompetitorListView &list_;
    const LiveResultsView *live_ = nullptr;
    std::unique_ptr<TVola2Form> vola_;
};

} // namespace pistora
