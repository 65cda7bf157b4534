// The federation lists in the main window: reloading them for the current half, the "Load Points
// Lists" command with its download window, and the USCSA member list beside the list choices.

#include "frame/window/PointsListsController.h"

#include "frame/window/MainForm.h"

#include "core/base/Prompts.h"

#include "frame/tabs/FactorsTab.h"
#include "widgets/TabControls.h"
#include "online/services/PointsLists.h"
#include "online/services/USCSALib.h"
#include "online/windows/LoadPointsListForm.h"
#include "online/windows/NewFTPForm.h"

#include "core/base/ErrorTrace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace pistora {

namespace {

// GuardedVoid gets this name from every method below, each with its own number from 2901 to 2907,
// so a new guarded method here needs a number that is not taken.
constexpr const char *Module = "Main";

} // namespace

// The core's port ends here through TMainViewAdapter::LoadPointsLists. The officials list is not
// part of it; that one is read only by ReloadOfficialsList.
void TPointsListsController::LoadPointsLists()
{
    GuardedVoid(Module, 2901, [this] {
        ReloadNationalList();
        ReloadFISList();
    });
}

void TPointsListsController::ReloadNationalList()
{
    GuardedVoid(Module, 2902, [this] {
        // A load that brings no freeski caption leaves the label with the text it had.
        const ListLoadResultType result = LoadUSSAList();
        if (!result.FreeskiCaption.isEmpty())
            shell_.FactorsTab->freeskiListsLabelTwo->setText(result.FreeskiCaption);
    });
}

void TPointsListsController::ReloadFISList()
{
    GuardedVoid(Module, 2903, [] { LoadFISList(); });
}

void TPointsListsController::ReloadOfficialsList()
{
    GuardedVoid(Module, 2904, [] { LoadOfficialsList(); });
}

void TPointsListsController::showLoadPointsLists()
{
    GuardedVoid(Module, 2905, [this] {
        // The choice window lives on the stack and exec() holds this method until it is closed,
        // while NewFTPForm outlives it and is handed to each new choice window.
        TLoadPointsListForm choice(NewFTPForm, &shell_);
        choice.exec();
    });
}

void TPointsListsController::ShowUSCSAListState()
{
    GuardedVoid(Module, 2906, [this] {
        // mkpath also makes missing parent folders and does nothing harmful when the folder
        // exists. Without a list file the method stops below, leaving the date label and the list
        // in memory as they were.
        QDir().mkpath(USCSAListFolder());
        const QFileInfo file(USCSAListFileName());
        if (!file.isFile())
            return;
        // The date is set before the check for a changed file, so it is right even when the list
        // is not read again.
        shell_.FactorsTab->uscsaListDateLabel->setText(USCSAListDateText(file.lastModified()));
        // The header is written back often; the list is read again only when its file changed.
        if (file.lastModified() == USCSAListReadAt && USCSAList.Count > 0)
            return;
        // Any different time counts as a change, even an older one: a file read at 10:00 is
        // skipped while it stays 10:00 and read again at 10:05 or 9:55. If the load yields no
        // entries, the Count test makes the next call try again.
        USCSAListReadAt = file.lastModified();
        LoadUSCSAList();
    });
}

void TPointsListsController::downloadUSCSAList()
{
    GuardedVoid(Module, 2907, [this] {
        QPushButton *button = shell_.FactorsTab->uscsaDownloadButton;
        // Until the reply is there the button waits, so one download runs at a time.
        shell_.Commands().SetButtonEnabled(button, false);
        USCSADownloadingLabel->show();
        // The reply comes through the lambda, possibly after this method has returned, so it
        // captures the button pointer by value. The result only tells whether the download began.
        const bool started = DownloadUSCSAList(this, [this, button](bool downloaded) {
            // The label and button are put back before the outcome is looked at, so a failed
            // download can be tried again.
            USCSADownloadingLabel->hide();
            shell_.Commands().SetButtonEnabled(button, true);
            if (!downloaded)
                return;
            const QFileInfo file(USCSAListFileName());
            shell_.FactorsTab->uscsaListDateLabel->setText(USCSAListDateText(file.lastModified()));
            // With this time stored, ShowUSCSAListState skips its own read of the file as long as
            // USCSAList holds entries.
            USCSAListReadAt = file.lastModified();
        });
        // When nothing was started, the waiting state is undone here instead of in the reply.
        if (!started) {
            USCSADownloadingLabel->hide();
            shell_.Commands().SetButtonEnabled(button, true);
        }
    });
}

void TPointsListsController::installListCommands()
{
    // Made before the command that passes it on; the shell is its parent and deletes it.
    NewFTPForm = new TNewFTPForm(&shell_);
    shell_.Commands().SetCommand(QStringLiteral("LoadPointsLists1"), [this] { showLoadPointsLists(); });
    QPushButton *download = shell_.FactorsTab->uscsaDownloadButton;
    // The place is taken once from the button's geometry at this moment: a button at y 100 with
    // height 25 puts the label at y 129.
    USCSADownloadingLabel = PlaceLabel(download->parentWidget(), "USCSADownloadingLabel",
                                       QStringLiteral("Downloading, please wait..."), download->x(),
                                       download->y() + download->height() + 4);
    USCSADownloadingLabel->hide();
    shell_.Commands().SetCommand(QStringLiteral("USCSADownloadButton"), [this] { downloadUSCSAList(); });
    shell_.Commands().SetCommand(QStringLiteral("USCSADownloadHelpButton"), [] {
        ThePrompts().information(QStringLiteral(
            "This will download the latest Competitor List directly from\rUSCSA. This data is required to verify "
            "USCSA membership.\r\rYou should always use an up-to-date Competitor List, so\rbe sure to download "
            "again before a new event."));
    });
}

} // namespace pistora
