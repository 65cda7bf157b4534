#pragma once

// The federation lists in the main window: the Defaults dialog, the points-list choice boxes of
// the Factors / Lists tab, reloading the lists of the current half, "Load Points Lists" with its
// download window, the USCSA member list, and "Reload Points from Points Lists".

#include "frame/window/PointsListsView.h"

#include <QDateTime>
#include <QObject>

class QLabel;

namespace pistora {

class TMainForm;
class TDefaultsForm;
class TNewFTPForm;

class TPointsListsController : public QObject, public PointsListsView {
    Q_OBJECT

public:
    // Installs the Defaults and Load Points Lists commands, the choice boxes' handlers and the
    // USCSA download.
    explicit TPointsListsController(TMainForm &shell);
    // Installs "Reload Points from Points Lists"; run after the Other Options pop-up is built.
    void InstallReloadFromSeedList();

    // Defaults dialog and points-list choices (PointsListHandlers.cpp).
    TDefaultsForm *DefaultsForm = nullptr; // created when first needed
    void showDefaults();
    void openPointsListDownload();
    void ShowPointsListChoices() override;
    void StorePointsListChoice();
    void ShowPointsListChoiceItems() override;
    void chooseNationalList();
    void chooseFISList();
    void chooseParaList();
    void chooseOfficialsList();

    // The lists (ListCommands.cpp). Each reloads one list of the current half from its file; the
    // national list also captions the freeski list label.
    void LoadPointsLists() override;
    void ReloadNationalList();
    void ReloadFISList();
    void ReloadOfficialsList() override;
    // "Load Points Lists": the source choice, then the fetch window.
    void showLoadPointsLists();
    TNewFTPForm *NewFTPForm = nullptr; // created with the window, kept
    void ShowUSCSAListState() override;
    void downloadUSCSAList();
    QLabel *USCSADownloadingLabel = nullptr;
    QDateTime USCSAListReadAt;

    // Reload from the points lists (PointsListReload.cpp).
    void ReloadFromSeedList1Click();

private:
    void installListCommands();

    TMainForm &shell_;
};

} // namespace pistora
