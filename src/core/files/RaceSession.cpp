#include "core/files/RaceSession.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FileUtils.h"
#include "core/files/MainClock.h"
#include "core/ports/MainView.h"
#include "core/files/OpenRace.h"
#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/files/RaceFile.h"
#include "core/base/TextUtils.h"
#include "core/ports/VolaLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pistora {

DateTimeValue LastSaveTime = NowDateTime();
DateTimeValue LastBackupTime = NowDateTime();
qint64 LastBackupChangeStamp = 0;

namespace {

const char *const Module = "USSALib";

const QString RaceFileExtension = QStringLiteral(".Pistora");
constexpr int KeepAllBackups = 999;
constexpr int BackupDigits = 5;
constexpr int MaxNotPlacedShown = 20;

// The race file that holds what the last successful save or complete read put into it, the
// change stamp it holds the race as of, and the digest of the document it holds. A save that
// would write what the file holds writes nothing, and the timed pass backs up only such a file.
QString SavedRaceFile;
qint64 SavedChangeStamp = 0;
QByteArray SavedDigest;

// A race file that could not be read: the race in memory is not its content, so no save may
// write over it until a race is loaded again. (A file read in part is the race's own KeptFile.)
QString UnreadRaceFile;

// The race as it was read from a file it may not be saved over (its KeptFile): the change stamp
// and the document's digest then, so leaving it asks only when the user changed it.
qint64 KeptReadStamp = 0;
QByteArray KeptReadDigest;

bool SameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && FromStoredPath(a) == FromStoredPath(b);
}

// A competitor's change moves the stamp; any other change (a setting, the logs) shows in the
// document's digest.
bool FileHoldsRace()
{
    return SameFile(SavedRaceFile, ProgramDefaults.CurrentRace) && SavedChangeStamp == LastChangeStamp.load() &&
           QFileInfo::exists(FromStoredPath(SavedRaceFile)) && RaceDocumentDigest(Race) == SavedDigest;
}

void NoteFileHoldsRace(const QString &file, qint64 stamp, const QByteArray &digest)
{
    SavedRaceFile = file;
    SavedChangeStamp = stamp;
    SavedDigest = digest;
}

void NoteKeptRaceAsRead(const RaceType &race)
{
    KeptReadStamp = LastChangeStamp.load();
    KeptReadDigest = RaceDocumentDigest(race);
}

// The file name of a race file without its folder and its last four characters.
QString BackupStem(const QString &raceFile)
{
    const QString name = QFileInfo(FromStoredPath(raceFile)).fileName();
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

// The number of a backup of this stem ("<stem>nnnnn.Pistora", five digits); 0 for any other name.
int OwnBackupNumber(const QString &fileName, const QString &stem)
{
    if (fileName.size() != stem.size() + BackupDigits + RaceFileExtension.size() || !fileName.startsWith(stem) ||
        !fileName.endsWith(RaceFileExtension))
        return 0;
    const QString digits = fileName.mid(stem.size(), BackupDigits);
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    return digits.toInt();
}

void RecordBackupFailure(int line)
{
    LogErrorTrace(QString::fromLatin1(Module), line, QStringLiteral("EInOutError"));
}

enum class BackupOutcome { Written, NothingToBackUp, Failed };

BackupOutcome MakeBackup()
{
    const QString raceFile = FromStoredPath(ProgramDefaults.CurrentRace);
    if (raceFile.isEmpty())
        return BackupOutcome::NothingToBackUp;
    const QString stem = BackupStem(raceFile);
    if (stem.isEmpty() || !QFileInfo(raceFile).isFile()) {
        RecordBackupFailure(701);
        return BackupOutcome::Failed;
    }
    const QString folder = BackupsFolder();
    if (!QDir().mkpath(folder)) {
        RecordBackupFailure(702);
        return BackupOutcome::Failed;
    }
    const QDir dir(folder);
    QList<QPair<int, QString>> own;
    int highest = 0;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const int number = OwnBackupNumber(name, stem);
        if (number > 0) {
            own.append({number, name});
            highest = qMax(highest, number);
        }
    }
    // Five digits are all a backup name has room for: rather than overwrite or start a series
    // that the numbering cannot tell apart, stop backing up.
    if (highest >= MaxBackupNumber) {
        RecordBackupFailure(703);
        return BackupOutcome::Failed;
    }
    const QString target = dir.filePath(BackupFileName(raceFile, highest + 1));
    if (QFileInfo::exists(target) || !CopyFileByStreams(raceFile, target)) {
        RecordBackupFailure(704);
        return BackupOutcome::Failed;
    }
    // Only once the new copy is there do older ones go, oldest first, until BackupsToKeep of this
    // race's own remain together with it (at least the new one).
    const int keep = ProgramDefaults.Options.BackupsToKeep;
    if (keep != KeepAllBackups) {
        std::sort(own.begin(), own.end());
        const qsizetype toDelete = own.size() + 1 - qMax(keep, 1);
        for (qsizetype i = 0; i < toDelete; ++i)
            QFile::remove(dir.filePath(own[i].second));
    }
    return BackupOutcome::Written;
}

void ShowBackupFailed()
{
    TheMainView().SetStatusText(0, QStringLiteral("Backup of the race file failed"));
}

QString MissingOrLockedMessage(const QString &fileName, const QString &reason)
{
    return fileName + QStringLiteral("\r\r") + reason + QStringLiteral("\r\r") +
           QStringLiteral("A new race has been created. It won't be saved until you use the 'Save'") +
           QStringLiteral("\r") + QStringLiteral("or 'Save As' option.") + QStringLiteral("\r") +
           QStringLiteral("Or, you may choose to load an existing race");
}

// A free name for the .Pistora form of an older file: the same name when no file has it, else
// "Copy" + n + "_" + name as a save into the data folder names it.
QString FreePistoraName(const QString &oldName)
{
    const QString wanted = oldName.left(oldName.size() - 4) + RaceFileExtension;
    if (!QFileInfo::exists(FromStoredPath(wanted)))
        return wanted;
    const QFileInfo info(FromStoredPath(wanted));
    for (int n = 2; n <= 99; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("Copy%1_").arg(n) + info.fileName());
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

// Tells the user that the race in memory is not the whole file, and why. With `keptAs` (where the
// file as found was kept) the user chooses whether the race is saved over the file from now on:
// true when they say so. Without it, `mustProtect` says that it never will be.
bool ReportIncompleteRead(const QString &fileName, const OpenRaceResult &read, const QString &keptAs,
                          bool mustProtect)
{
    QString text = fileName + QStringLiteral("\r\rNot all of this race file could be read.");
    if (read.CutShort)
        text += QStringLiteral("\rThe file ends before the race does: it may have been cut short (by a copy, a "
                               "full disk or a memory stick taken out).");
    if (!read.NotPlaced.isEmpty()) {
        text += QStringLiteral("\rThese competitors found no free place in the race:");
        for (int i = 0; i < read.NotPlaced.size() && i < MaxNotPlacedShown; ++i)
            text += QStringLiteral("\r") + read.NotPlaced[i];
        if (read.NotPlaced.size() > MaxNotPlacedShown)
            text += QStringLiteral("\r... and %1 more").arg(read.NotPlaced.size() - MaxNotPlacedShown);
    }
    if (!keptAs.isEmpty()) {
        text += QStringLiteral("\r\rThe file as it was found has been kept as:\r\r") + keptAs;
        if (!mustProtect) {
            ThePrompts().warning(text);
            return false;
        }
        text += QStringLiteral("\r\rSave the race over this file from now on?\r(No: the file stays as it was "
                               "found; use 'Save As' to save the race under another name.)");
        return ThePrompts().ask(text, PromptKind::Warning, {PromptButton::Yes, PromptButton::No}, PromptButton::No) ==
               PromptButton::Yes;
    }
    if (mustProtect)
        text += QStringLiteral("\r\rThe race will not be saved over this file. Use 'Save As' to save it under "
                               "another name.");
    ThePrompts().warning(text);
    return false;
}

} // namespace

void InitRaceFromDefaults(RaceType &race)
{
    GuardedVoid(Module, 705, [&] {
        const DateTimeValue tomorrow = TodayDate() + 1;
        for (int h = 1; h <= 2; ++h) {
            NonCompType &settings = race.Sex[h].NonComp;
            settings.Header = ProgramDefaults.Header;
            settings.Header.RaceDate = tomorrow;
            settings.Header.NumInTopSeed = 30;
            settings.Header.NumToReverse = 30;
            settings.Officials = ProgramDefaults.Officials;
            for (int run = 1; run <= MaxRuns; ++run) {
                settings.RunData[run] = ProgramDefaults.RunData[run];
                settings.RunData[run].StartTime = 5.0 / 24.0;
            }
            settings.FFactors = ProgramDefaults.FFactors;
        }
        race.ReportGraphics = ProgramDefaults.ReportGraphics;
    });
}

bool RaceMayBeSavedOver(const QString &file)
{
    return !SameFile(UnreadRaceFile, file) && !SameFile(Race.KeptFile, file);
}

bool KeptRaceChanged()
{
    return Guarded(Module, 714, true, [] {
        if (ProgramDefaults.CurrentRace.isEmpty() || !SameFile(Race.KeptFile, ProgramDefaults.CurrentRace))
            return false;
        return LastChangeStamp.load() != KeptReadStamp || RaceDocumentDigest(Race) != KeptReadDigest;
    });
}

bool SaveRace(SaveKind kind)
{
    return Guarded(Module, 706, false, [&] {
        LastSaveTime = NowDateTime();
        if (ProgramDefaults.CurrentRace.isEmpty() || !RaceMayBeSavedOver(ProgramDefaults.CurrentRace))
            return false;
        if (kind == SaveKind::WhenChanged && FileHoldsRace()) {
            // Results a locked Vola database refused are tried again at every save.
            if (IsVolaEventFile())
                TheVolaLink().Vola2SaveTimes();
            return true;
        }
        MainView &view = TheMainView();
        view.SetStatusText(0, QStringLiteral("Saving Race"));
        view.LetWindowRepaint();
        const qint64 stamp = LastChangeStamp.load();
        const SaveRaceResult result = SaveRaceFile(ProgramDefaults.CurrentRace);
        if (result.Relocated)
            SaveDefaults();
        if (result.Saved) {
            NoteFileHoldsRace(ProgramDefaults.CurrentRace, stamp, result.Digest);
        } else if (SameFile(SavedRaceFile, ProgramDefaults.CurrentRace)) {
            SavedRaceFile.clear();
        }
        if (IsVolaEventFile())
            TheVolaLink().Vola2SaveTimes();
        view.SetStatusText(0, QString());
        return result.Saved;
    });
}

QString BackupFileName(const QString &raceFile, int number)
{
    return BackupStem(raceFile) + IntToTextZeroPad(number, BackupDigits) + RaceFileExtension;
}

bool BackupRace()
{
    const BackupOutcome outcome = Guarded(Module, 707, BackupOutcome::Failed, [&] { return MakeBackup(); });
    if (outcome == BackupOutcome::Failed)
        ShowBackupFailed();
    return outcome == BackupOutcome::Written;
}

void AutoSaveRace()
{
    static bool running = false;
    if (running || AutosaveHeld())
        return; // LastBackupTime stays, so the pass runs at the first tick after the hold ends
    running = true;
    GuardedVoid(Module, 708, [&] {
        LastBackupTime = NowDateTime();
        const QString raceFile = ProgramDefaults.CurrentRace;
        if (raceFile.isEmpty() || !RaceMayBeSavedOver(raceFile))
            return;
        const qint64 stamp = LastChangeStamp.load();
        if (stamp == LastBackupChangeStamp)
            return;
        // The backup is the race as it stands: saved first, which writes only when the file (as
        // the timed save left it, say) misses something.
        if (!SaveRace()) {
            RecordBackupFailure(709);
            ShowBackupFailed();
            return;
        }
        TheMainView().LetWindowRepaint();
        if (ProgramDefaults.CurrentRace != raceFile)
            return; // another race was opened meanwhile; its own pass comes
        if (BackupRace())
            LastBackupChangeStamp = stamp;
    });
    running = false;
}

bool LoadRace(RaceType &race, bool &raceLoading)
{
    // Whether the race in memory is no longer the one held before the call: from then on the
    // caller must not go back to its old race file, since it would be saved over with this race.
    bool replaced = false;
    const bool loaded = Guarded(Module, 710, false, [&] {
        raceLoading = true;
        MainView &view = TheMainView();
        if (ProgramDefaults.CurrentRace.isEmpty()) {
            view.ShowPageControl(false);
            view.EnableRaceCommands(false);
            return true;
        }
        view.ShowPageControl(true);
        view.EnableRaceCommands(true);
        view.SetStatusText(0, QStringLiteral("Loading Race"));
        view.LetWindowRepaint();

        const QString fileName = ProgramDefaults.CurrentRace;
        const QString path = FromStoredPath(fileName);
        bool fileHoldsRace = false;
        QString protectFile;
        if (!QFileInfo::exists(path) || IsFileLocked(path)) {
            const QString reason = QFileInfo::exists(path)
                                       ? QStringLiteral("Last race used is locked by another application!")
                                       : QStringLiteral("Unable to find the last race used!");
            ThePrompts().warning(MissingOrLockedMessage(fileName, reason));
            ProgramDefaults.CurrentRace.clear();
            replaced = true;
            ClearRace(race);
            InitRaceFromDefaults(race);
        } else if (fileName.right(3).compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0) {
            const OpenRaceResult read = OpenRaceFile(fileName);
            if (!read.RaceRead)
                return false;
            replaced = true;
            const QString newName = FreePistoraName(fileName);
            if (newName.isEmpty()) {
                // No free name for the new file: keep the old name, and never write over it.
                protectFile = fileName;
                ThePrompts().warning(fileName + QStringLiteral("\r\rThe race cannot be saved in the new .Pistora "
                                                              "format: no free file name.\rUse 'Save As' to save it "
                                                              "under another name."));
            } else {
                ProgramDefaults.CurrentRace = newName;
                ThePrompts().information(
                    fileName + QStringLiteral("\r\r") +
                    QStringLiteral("The file being loaded is in the .xml format used by older versions of this software.") +
                    QStringLiteral("\r") + QStringLiteral("The race will be saved in the new .Pistora format with the name:") +
                    QStringLiteral("\r\r") + newName);
                SaveDefaults();
                if (!read.Complete)
                    ReportIncompleteRead(fileName, read, QString(), false);
            }
        } else {
            const OpenRaceResult read = OpenRaceFile(fileName);
            if (!read.RaceRead)
                return false;
            replaced = true;
            if (read.Complete) {
                fileHoldsRace = true;
            } else {
                // Read in part: the file as found is kept first, and the race is saved over it
                // only when the user says so.
                const QString keptAs = KeepFileAsFound(fileName);
                if (!ReportIncompleteRead(fileName, read, keptAs, true))
                    protectFile = fileName;
            }
        }
        // The race in memory is the one just read: what protects a file from it is its own.
        UnreadRaceFile.clear();
        race.KeptFile = protectFile;
        if (race.CurrentSex < 1 || race.CurrentSex > 2)
            race.CurrentSex = 1;
        if (fileHoldsRace) {
            // The file is the race as read: nothing to save or back up until something changes.
            NoteFileHoldsRace(ProgramDefaults.CurrentRace, LastChangeStamp.load(), RaceDocumentDigest(race));
            LastBackupChangeStamp = SavedChangeStamp;
        } else {
            SavedRaceFile.clear();
        }
        if (!race.KeptFile.isEmpty())
            NoteKeptRaceAsRead(race);
        view.LoadPointsLists();
        view.RefreshRaceView();
        view.ConfigureMainFormForRace();
        view.ShowCompetitorCounts();
        view.SetStatusText(0, QString());
        return true;
    });
    raceLoading = false;
    if (!loaded && !replaced && !ProgramDefaults.CurrentRace.isEmpty())
        UnreadRaceFile = ProgramDefaults.CurrentRace; // whatever stopped the load, the file is not in memory
    else if (!loaded && !ProgramDefaults.CurrentRace.isEmpty()) {
        race.KeptFile = ProgramDefaults.CurrentRace; // stopped while reading: only part of it is in memory
        NoteKeptRaceAsRead(race);
    }
    return loaded || replaced;
}

QString GenderName(const RaceType &race)
{
    return Guarded(Module, 711, QString(), [&] {
        const int half = race.CurrentSex == 2 ? 2 : 1;
        if (race.Sex[half].NonComp.Header.Masters)
            return QStringLiteral("MASTERS");
        return half == 2 ? QStringLiteral("WOMEN") : QStringLiteral("MEN");
    });
}

int OtherGender(const RaceType &race)
{
    return race.CurrentSex == 1 ? 2 : 1;
}

bool ChangeGender(RaceType &race)
{
    return Guarded(Module, 712, false, [&] {
        MainView &view = TheMainView();
        // Impulses go into the half the screen opened with; switching under it would time the
        // wrong half, so every timing screen blocks the switch.
        if (RefuseWhileTimingScreenShows(QStringLiteral("Sorry, Can't change sex while timing screen is enabled")))
            return false;
        if (ProgramDefaults.CurrentRace.isEmpty())
            return false;
        view.SelectFirstCompetitorRow();
        view.ShowChangingSexPanel(true);
        view.LetWindowRepaint();
        const int half = OtherGender(race);
        race.CurrentSex = half;
        UpdateChangeQueue(QStringLiteral("CurrentSex"), CurrentSexNoticeData(half));
        view.LoadPointsLists();
        view.RefreshRaceView();
        view.SetMainTitle();
        view.ShowCompetitorCounts();
        view.SetStatusText(0, QString());
        view.FillCompetitorGrid();
        view.ConfigureMainFormForRace();
        view.LetWindowRepaint();
        view.ShowChangingSexPanel(false);
        view.CloseFISLiveSocket();
        return true;
    });
}

QString VolaEventNumber()
{
    return Guarded(Module, 713, QString(), [&] {
        const QString &name = ProgramDefaults.CurrentRace;
        const qsizetype dot = name.indexOf(RaceFileExtension);
        return dot >= 3 ? name.mid(dot - 3, 3) : QString();
    });
}

} // namespace pistora
