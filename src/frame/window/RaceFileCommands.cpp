// The File menu's race commands: new, open, reopen, save, save as, copy to and from, Open Vola
// Race, change gender, the recent-file items and the window title. Every command saves the open
// race (when it changed) before it switches to another file, so switching never asks about
// unsaved changes; only a changed race held off its file asks, since only Save As keeps it.

#include "frame/window/RaceFileController.h"

#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/LiveResultsView.h"

#include "frame/tabs/CompetitorsTab.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "frame/rules/FileCommandRules.h"
#include "core/files/FileUtils.h"
#include "core/files/OpenRace.h"
#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/ports/VolaLink.h"
#include "core/ports/WindowState.h"
#include "entries/windows/VolaOpenForm.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

namespace pistora {

namespace {

// The two file dialogs keep the filter the copy commands last gave them, as the designed dialogs
// do.
QString OpenDialogFilter = RaceFileFilter;
QString SaveDialogFilter = RaceFileFilter;

// Marks the recent-file items (and their separator) so a rebuild removes exactly those.
const char *const RecentItemProperty = "pistoraRecentFileItem";

// The menu items a race file enables.
const char *const RaceCommandNames[] = {"ChangeSex1", "SwapCompetitorstotheotherSex1", "Save1", "SaveAs1",
                                        "Import1", "Export1", "Tospecify1", "EMailRaceFile1"};

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(FromStoredPath(path)).isFile();
}

QString RaceFolder()
{
    return DataFolder;
}

// The two questions before a file is replaced by a copy; true when both are answered Yes.
bool ConfirmReplace(const QString &path)
{
    Prompts &p = ThePrompts();
    if (!p.confirmYesNo(QStringLiteral("File already exists\r\r") + path + QStringLiteral("\r\r") +
                        QStringLiteral("Replace?")))
        return false;
    return p.confirmYesNo(QStringLiteral("File already exists\r\r") + path + QStringLiteral("\r\r") +
                          QStringLiteral("REPLACE?    ARE YOU SURE?    The overwritten data WILL BE LOST!"));
}

QString SameFileText(const QString &path)
{
    return QStringLiteral("A file can't be copied onto itself\r\r") + path;
}

QString CopyFailedText(const QString &source, const QString &target)
{
    return QStringLiteral("Unable to copy the race file\r\r") + source + QStringLiteral("\r\rto\r\r") + target;
}

// Why the open race is not saved over `path`.
QString KeptAsFoundText(const QString &path)
{
    return path + QStringLiteral("\r\rThe race in memory is not what this file holds (the file could not be read, or only "
                                 "in part), so it is not saved over it: the file stays as it was found.\rTo keep the "
                                 "race, save it under another name with 'Save As'.");
}

// What leaving a race held off its file loses, after KeptAsFoundText.
const QString LeavingKeptRaceText = QStringLiteral(
    "\r\rThe changes made to the race since it was read are in no file: leaving it now loses them.");

} // namespace

TRaceFileController::TRaceFileController(TMainForm &shell, CompetitorListView &list)
    : shell_(shell), list_(list)
{
    shell_.Commands().SetCommand(QStringLiteral("New1"), [this] { New1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Open1"), [this] { Open1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Save1"), [this] { Save1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("SaveAs1"), [this] { SaveAs1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Tospecify1"), [this] { Tospecify1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Fromspecify1"), [this] { Fromspecify1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("ChangeSex1"), [this] { ChangeSex1Click(); });
    vola_ = std::make_unique<TVola2Form>();
    InstallVolaLink(vola_.get());
    ChooseVolaEvent = [this] {
        TVolaOpenForm form(*vola_, &shell_);
        return form.exec() == QDialog::Accepted ? form.VolaRaceNumber : 0;
    };
    shell_.Commands().SetCommand(QStringLiteral("OpenVolaFile1"), [this] { OpenVolaFile1Click(); });
    // E-mailing the race file is installed with the results files (SkiDataCommands.cpp).
    // Until a race is loaded there is nothing to save or switch; the other race commands are
    // their own areas'.
    for (const char *name : {"Save1", "SaveAs1", "ChangeSex1", "Tospecify1"})
        shell_.Commands().Action(QString::fromLatin1(name))->setEnabled(false);
    RebuildRecentFilesMenu();
}

TRaceFileController::~TRaceFileController()
{
    // Reading and saving a race no longer reach a link that is gone.
    if (&TheVolaLink() == vola_.get())
        InstallVolaLink(nullptr);
}

void TRaceFileController::ShowPageControl(bool visible)
{
    shell_.PageControl1->setVisible(visible);
    if (shell_.WelcomePanel)
        shell_.WelcomePanel->setVisible(!visible);
    // The title and the counts say whether a race is open.
    SetMainTitle();
}

void TRaceFileController::ReturnAfterFailedLoad(bool raceWasShown)
{
    GuardedVoid("Main", 1911, [&] {
        // The race in memory is still the earlier one (or none): the window shows it again, and
        // the status bar no longer says a race is loading.
        shell_.SetStatusText(0, QString());
        ShowPageControl(raceWasShown);
        EnableRaceCommands(raceWasShown);
        if (raceWasShown)
            list_.RefreshRaceView();
    });
}

void TRaceFileController::EnableRaceCommands(bool enabled)
{
    for (const char *name : RaceCommandNames) {
        const QString n = QString::fromLatin1(name);
        if (QAction *a = shell_.Commands().Action(n))
            a->setEnabled(enabled && shell_.Commands().HasCommand(n));
    }
}

void TRaceFileController::SetMainTitle()
{
    GuardedVoid("USSALib", 2801, [this] {
        shell_.setWindowTitle(shell_.RaceShown() ? MainTitleText(ProgramDefaults.CurrentRace) : ProgramName);
        list_.ShowCompetitorCounts();
    });
}

// Loads CurrentRace. When the file cannot be read the race in memory is still the one held
// before; if that is the race of `oldRace`, the old file is named again so its saves go on
// reaching it (`restore`). A race already cleared for a new file must never be saved over the old
// one, so those callers do not restore.
bool TRaceFileController::loadNamedRace(const QString &oldRace, bool restore)
{
    const bool raceWasShown = shell_.RaceShown();
    if (LoadRace(Race, WindowState().RaceLoading)) {
        ShowPageControl(true);
        EnableRaceCommands(true);
        return true;
    }
    if (restore) {
        ProgramDefaults.CurrentRace = oldRace;
        SaveDefaults();
    }
    ReturnAfterFailedLoad(raceWasShown);
    return false;
}

// The open-race sequence of Open and Reopen.
bool TRaceFileController::openRaceFileNamed(const QString &path, bool saveFirst)
{
    if (saveFirst && !SaveBeforeLeavingRace())
        return false;
    const QString oldRace = ProgramDefaults.CurrentRace;
    ProgramDefaults.CurrentRace = path;
    SaveDefaults();
    list_.SelectFirstCompetitorRow();
    return loadNamedRace(oldRace);
}

void TRaceFileController::New1Click()
{
    GuardedVoid("Main", 1901, [this] {
        if (RefuseRaceSwitchWhileTiming())
            return;
        for (;;) {
            // A save dialog, as the new race's file does not exist yet.
            const QString path =
                WithDefaultExtension(ThePrompts().chooseSaveFile(QStringLiteral("New Race"), RaceFolder(), OpenDialogFilter, QString()));
            if (path.isEmpty())
                return;
            if (!FileExists(path)) {
                if (!SaveBeforeLeavingRace())
                    return;
                const QString oldRace = ProgramDefaults.CurrentRace;
                ClearRace(Race);
                ProgramDefaults.CurrentRace = path;
                SaveDefaults();
                InitRaceFromDefaults(Race);
                SaveRace();
                ShowPageControl(true);
                loadNamedRace(oldRace, false);
                return;
            }
            const PromptButton answer = ThePrompts().ask(
                QStringLiteral("File '") + path + QStringLiteral("' already exists") + QStringLiteral("\r\r") +
                    QStringLiteral("You need to give a unique name for the race"),
                PromptKind::Warning, {PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok);
            if (answer != PromptButton::Ok)
                return;
        }
    });
}

void TRaceFileController::Open1Click()
{
    GuardedVoid("Main", 1902, [this] {
        if (RefuseRaceSwitchWhileTiming())
            return;
        for (;;) {
            const QString path = ThePrompts().chooseOpenFileLeavingOut(QStringLiteral("Open"), RaceFolder(), OpenDialogFilter,
                                                                           RaceFileChoiceLeavesOut());
            if (path.isEmpty())
                return;
            if (FileExists(path)) {
                openRaceFileNamed(path, true);
                return;
            }
            ThePrompts().error(QStringLiteral("File '") + path + QStringLiteral("' doesn't exist"));
        }
    });
}

void TRaceFileController::Reopen1Click(QAction *item)
{
    GuardedVoid("Main", 1903, [this, item] {
        if (!item || RefuseRaceSwitchWhileTiming())
            return;
        // Read first: a Save As on leaving rebuilds the recent items, this one with them.
        const QString path = RecentFilePath(item->text());
        if (!SaveBeforeLeavingRace())
            return;
        if (!FileExists(path)) {
            ThePrompts().warning(path + QStringLiteral("\r\r") + QStringLiteral("File not found!"));
            return;
        }
        // No upload tick may run while the races are switched.
        QTimer *upload = live_ ? live_->UploadTimer() : nullptr;
        const bool uploading = upload && upload->isActive();
        if (uploading)
            upload->stop();
        if (ReopenPauseMs > 0)
            QThread::msleep(ulong(ReopenPauseMs));
        openRaceFileNamed(path, false);
        if (uploading)
            upload->start();
    });
}

void TRaceFileController::Save1Click()
{
    GuardedVoid("Main", 1904, [this] {
        if (ProgramDefaults.CurrentRace.isEmpty()) {
            SaveAs1Click();
        } else if (!RaceMayBeSavedOver(ProgramDefaults.CurrentRace)) {
            offerSaveAs(false);
        } else {
            SaveRace(SaveKind::Always);
        }
    });
}

bool TRaceFileController::offerSaveAs(bool leaving)
{
    QList<PromptButton> buttons{PromptButton::Yes, PromptButton::No};
    if (leaving)
        buttons << PromptButton::Cancel;
    const PromptButton answer =
        ThePrompts().ask(KeptAsFoundText(ProgramDefaults.CurrentRace) + (leaving ? LeavingKeptRaceText : QString()) +
                             QStringLiteral("\r\rSave As now?"),
                         PromptKind::Warning, buttons, PromptButton::Yes);
    if (answer == PromptButton::Yes)
        return saveAsRace();
    return leaving && answer == PromptButton::No;
}

bool TRaceFileController::SaveBeforeLeavingRace()
{
    return Guarded("Main", 1912, false, [this] {
        if (KeptRaceChanged())
            return offerSaveAs(true);
        SaveRace();
        return true;
    });
}

void TRaceFileController::SaveAs1Click()
{
    saveAsRace();
}

bool TRaceFileController::saveAsRace()
{
    return Guarded("Main", 1905, false, [this] {
        if (RefuseRaceSwitchWhileTiming())
            return false;
        SaveRace();
        bool keepRegistration = true;
        if (Race.Sex[1].NonComp.RTData.RTRaceID != 0 || Race.Sex[2].NonComp.RTData.RTRaceID != 0) {
            const PromptButton answer = ThePrompts().ask(
                QStringLiteral(
                    "Should the New Race keep the Zentrova Registration?\r\rOne or both of the sexes in the current "
                    "race file are registered with\rZentrova. Should the 'saved as' file keep the same\rregistration?"
                    "\r\rIn other words if you are using 'save as' to move the race to a different\rcomputer choose "
                    "'Yes', and if you are using 'save as' to make a\rdifferent race, choose 'No'"),
                PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}, PromptButton::Yes);
            if (answer == PromptButton::Cancel || answer == PromptButton::None)
                return false;
            keepRegistration = answer == PromptButton::Yes;
        }
        QString path;
        for (;;) {
            path = WithDefaultExtension(
                ThePrompts().chooseSaveFile(QStringLiteral("Save As . ."), RaceFolder(), SaveDialogFilter, QString()));
            if (path.isEmpty())
                return false;
            if (!RaceMayBeSavedOver(path)) {
                ThePrompts().warning(KeptAsFoundText(path));
                continue;
            }
            if (!FileExists(path))
                break;
            const PromptButton answer = ThePrompts().ask(
                QStringLiteral("File '") + path + QStringLiteral("' already exists") + QStringLiteral("\r\r") +
                    QStringLiteral("Do you want to replace it ?"),
                PromptKind::Warning, {PromptButton::Yes, PromptButton::No}, PromptButton::No);
            if (answer == PromptButton::Yes)
                break;
        }
        const QString oldRace = ProgramDefaults.CurrentRace;
        ProgramDefaults.CurrentRace = path;
        SaveDefaults();
        if (!SaveRace()) {
            // Nothing was written under the new name (the user was told): loading it would
            // replace the race in memory with an empty one, so the old name stays.
            ProgramDefaults.CurrentRace = oldRace;
            SaveDefaults();
            return false;
        }
        SaveDefaults();
        if (!loadNamedRace(oldRace))
            return true; // the race is in its new file
        if (!keepRegistration) {
            Race.Sex[Race.CurrentSex].NonComp.RTData.RTRaceID = 0;
            Race.Sex[OtherGender(Race)].NonComp.RTData.RTRaceID = 0;
            if (shell_.Life()->StartupHooks.SetRT)
                shell_.Life()->StartupHooks.SetRT();
            SaveRace();
        }
        return true;
    });
}

void TRaceFileController::OpenVolaFile1Click()
{
    GuardedVoid("Main", 1906, [this] {
        if (RefuseRaceSwitchWhileTiming() || !ChooseVolaEvent)
            return;
        const int eventNumber = ChooseVolaEvent();
        if (eventNumber > 0)
            OpenVolaRace(eventNumber);
    });
}

void TRaceFileController::OpenVolaRace(int eventNumber)
{
    GuardedVoid("Main", 1907, [this, eventNumber] {
        if (!SaveBeforeLeavingRace())
            return;
        const QString oldRace = ProgramDefaults.CurrentRace;
        ProgramDefaults.CurrentRace = VolaEventRacePath(ProgramDefaults.VolaPath, eventNumber);
        SaveDefaults();
        const bool created = !FileExists(ProgramDefaults.CurrentRace);
        if (created) {
            ClearRace(Race);
            InitRaceFromDefaults(Race);
            Race.Sex[1].NonComp.Header.RaceLevel = QLatin1Char('F');
            Race.Sex[2].NonComp.Header.RaceLevel = QLatin1Char('F');
            SaveRace();
        }
        loadNamedRace(oldRace, !created);
    });
}

void TRaceFileController::Tospecify1Click()
{
    GuardedVoid("Main", 1908, [this] {
        SaveRace();
        const QString source = ProgramDefaults.CurrentRace;
        SaveDialogFilter = CopyToFilter;
        const QString target = WithDefaultExtension(ThePrompts().chooseSaveFile(
            QStringLiteral("Save Race File To"), RaceFolder(), SaveDialogFilter, QFileInfo(FromStoredPath(source)).fileName()));
        if (target.isEmpty())
            return;
        if (FileExists(target)) {
            // Copying a file onto itself would truncate the race file it reads.
            if (SameFileOnDisk(source, target)) {
                ThePrompts().error(SameFileText(target));
                return;
            }
            if (!ConfirmReplace(target))
                return;
        }
        if (CopyFileByStreams(FromStoredPath(source), FromStoredPath(target)))
            ThePrompts().information(QStringLiteral("File Copied to\r\r") + target);
        else
            ThePrompts().error(CopyFailedText(source, target));
    });
}

void TRaceFileController::Fromspecify1Click()
{
    GuardedVoid("Main", 1909, [this] {
        if (RefuseRaceSwitchWhileTiming() || !SaveBeforeLeavingRace())
            return;
        OpenDialogFilter = CopyFromFilter;
        const QString chosen = ThePrompts().chooseOpenFileLeavingOut(QStringLiteral("Open RaceFile"), RaceFolder(),
                                                                   OpenDialogFilter, RaceFileChoiceLeavesOut());
        if (chosen.isEmpty())
            return;
        const QString target = CopyFromTarget(DataFolder, chosen);
        if (FileExists(target)) {
            if (SameFileOnDisk(chosen, target)) {
                ThePrompts().error(SameFileText(target));
                return;
            }
            if (!ConfirmReplace(target))
                return;
        }
        if (!CopyFileByStreams(FromStoredPath(chosen), FromStoredPath(target))) {
            ThePrompts().error(CopyFailedText(chosen, target));
            return;
        }
        const QString oldRace = ProgramDefaults.CurrentRace;
        ProgramDefaults.CurrentRace = target;
        SaveDefaults();
        if (loadNamedRace(oldRace))
            ThePrompts().information(QStringLiteral("File has been Copied and Opened"));
    });
}

void TRaceFileController::ChangeSex1Click()
{
    GuardedVoid("Main", 1910, [this] { shell_.Life()->StatusBar1Click(); });
}

void TRaceFileController::AddRecentFile(const QString &fileName)
{
    GuardedVoid("USSALib", 2802, [&] {
        PutRecentRaceFirst(ProgramDefaults.RecentRace, fileName);
        RebuildRecentFilesMenu();
    });
}

void TRaceFileController::RebuildRecentFilesMenu()
{
    GuardedVoid("USSALib", 2803, [this] {
        FileMenuOriginalSize = pistora::FileMenuOriginalSize;
        QMenu *file = shell_.Commands().Menu(QStringLiteral("&File"));
        QAction *exit = shell_.Commands().Action(QStringLiteral("Exit1"));
        if (!file || !exit)
            return;
        for (QAction *a : file->actions()) {
            if (a->property(RecentItemProperty).toBool()) {
                file->removeAction(a);
                delete a;
            }
        }
        // The new items go before the separator above Exit.
        const QList<QAction *> actions = file->actions();
        const qsizetype exitAt = actions.indexOf(exit);
        QAction *before = exit;
        if (exitAt > 0 && actions[exitAt - 1]->isSeparator())
            before = actions[exitAt - 1];
        const QStringList captions =
            RecentFileCaptions(ProgramDefaults.RecentRace, FileExists(ProgramDefaults.CurrentRace));
        // Their own separator; with no items it would only double the one above Exit.
        if (!captions.isEmpty()) {
            auto *separator = new QAction(file);
            separator->setSeparator(true);
            separator->setProperty(RecentItemProperty, true);
            file->insertAction(before, separator);
        }
        for (const QString &caption : captions) {
            auto *item = new QAction(caption, file);
            item->setObjectName(QStringLiteral("RecentFile%1").arg(caption.mid(1, 1)));
            item->setProperty(RecentItemProperty, true);
            connect(item, &QAction::triggered, this, [this, item] { Reopen1Click(item); });
            file->insertAction(before, item);
        }
    });
}

} // namespace pistora
