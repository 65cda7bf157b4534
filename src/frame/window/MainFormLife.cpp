// The main window's life: creation, the start-up sequence, the clock, the half switch, and the
// orderly close.

#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/PointsListsController.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/window/CompetitorListController.h"
#include "frame/window/OnlineController.h"
#include "frame/window/RaceFileController.h"
#include "frame/window/StartOrderController.h"
#include "widgets/WindowRoom.h"
#include "frame/window/TimingLaunchersController.h"

#include "frame/dialogs/AboutBox.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/dialogs/NewSeasonForm.h"
#include "frame/dialogs/OptionsForm.h"
#include "frame/tabs/SkeynaTab.h"
#include "frame/dialogs/SoftwareUpdateForm.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/files/DefaultsFile.h"
#include "core/base/ErrorTrace.h"
#include "core/files/MainClock.h"
#include "frame/rules/MainWindowRules.h"
#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/model/ProxySettings.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/files/SeasonHousekeeping.h"
#include "core/records/ServiceSettings.h"
#include "core/ports/SettingsWindows.h"
#include "core/ports/WindowState.h"
#include "online/net/Diagnostics.h"
#include "online/net/HttpClient.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace pistora {

namespace {

// The main window's size and place, kept between starts.
const QString WindowGeometryKey = QStringLiteral("Main Window Geometry");

// Runs one step of a sequence under its own guard, so that a failing step never keeps the later
// ones (the clock among them) from running.
template <typename Step>
void step(int line, Step &&body)
{
    // The number is a label handed in by the caller, not the source line. A return inside a step's
    // body leaves only that step, so whatever decides the whole sequence, such as closeNow in
    // FormShow, has to live outside the body.
    GuardedVoid("Main", line, std::forward<Step>(body));
}

// The main window's answers to what reading the settings asks of the windows.
class MainFormSettingsWindows : public SettingsWindows {
public:
    // Holds plain references and owns nothing. The life controller keeps this object in
    // settingsWindows_ and withdraws it in its destructor, so it must not be used after the window
    // or the controller is gone.
    MainFormSettingsWindows(TMainForm &form, TLifeCycleController &life) : form_(form), life_(life) {}
    void SetReportLanguage(int language) override { life_.SetReportLanguage(language); }
    void ShowSkeynaPort(const QString &caption) override
    {
        // Without the tab or its label the caption is simply dropped, so reading the settings does
        // not depend on that tab having been built.
        if (form_.SkeynaTab && form_.SkeynaTab->PortLabel)
            form_.SkeynaTab->PortLabel->setText(caption);
    }
    // The controller is fetched from the form at the time of the call, not stored at construction,
    // so it need not exist when this object is made, only when the settings are read.
    void ShowPointsListChoices() override { form_.PointsLists()->ShowPointsListChoiceItems(); }
    bool LogSerialPortOffered(int port) const override { return form_.TimingLaunchers()->LogSerialPortOffered(port); }
    void OpenLogSerialPort(int port) override { form_.TimingLaunchers()->OpenLogSerialPort(port); }

private:
    TMainForm &form_;
    TLifeCycleController &life_;
};

} // namespace

// The window can be shown more than once, but the start-up sequence runs once. Started is set
// before the timer is queued, so a second show that comes before FormShow has run cannot queue it
// again.
void TLifeCycleController::Shown()
{
    if (!Started) {
        Started = true;
        // After the window is on screen, as the start-up asks questions over it.
        QTimer::singleShot(0, &shell_, [this] { FormShow(); });
    }
}

// Runs the start-up steps in a fixed order: folder, defaults, race, points lists, window, then the
// questions to the user. Later steps read what earlier ones loaded, so moving one can make it work
// on empty data. A failing step is passed over and the next still runs, so no step may assume that
// the one before it succeeded.
void TLifeCycleController::FormShow()
{
    step(1501, [] { UpdateChangeQueue(QStringLiteral("Software"), QStringLiteral("Software|<Software>PS</Software>")); });
    // Stands ahead of the steps that use DataFolder: the disk space question and the making of the
    // folder.
    step(1502, [] { InitDataFolder(); });
    step(1503, [this] { RenameOldDefaultsFile(); });

    // Stays false when the check itself fails, so the program closes only on a plain Yes. No is
    // also the default button.
    bool closeNow = false;
    step(1504, [&] {
        const QString question = LowDiskSpaceQuestion(DataFolder, FreeDiskSpace(DataFolder));
        if (!question.isEmpty())
            closeNow = ThePrompts().ask(question, PromptKind::Warning, {PromptButton::Yes, PromptButton::No},
                                        PromptButton::No) == PromptButton::Yes;
    });
    if (closeNow) {
        // Nothing is loaded yet, so nothing can be lost: the program ends here.
        QuitRequested = true;
        // exit only asks the event loop to stop, which happens once control is back there. The
        // return below is what keeps the rest of the sequence, the start of the clock included,
        // from running.
        QCoreApplication::exit(0);
        return;
    }

    // The latest race date of the season the clock is in (SeasonHousekeeping.h).
    step(1505, [this] { shell_.HeaderTab->raceDatePicker->setMaximumDate(LatestRaceDate()); });

    // The splash and its clock are declared outside their step because step 1517 needs both. The
    // pointer stays null if making the box fails, which is why it is tested there.
    TAboutBox *splash = nullptr;
    QElapsedTimer splashClock;
    step(1506, [&] {
        splashClock.start();
        splash = new TAboutBox(&shell_);
        splash->SetSplash(true);
        splash->show();
        // The loading below keeps the event loop busy, so pending events are handled here to get
        // the splash painted first.
        QCoreApplication::processEvents();
    });

    // mkpath also makes missing parent folders and succeeds when the folder is already there, so
    // this does no harm on later starts. An empty DataFolder names nothing to make.
    step(1507, [] {
        if (!DataFolder.isEmpty())
            QDir().mkpath(DataFolder);
    });
    step(1508, [this] {
        // The defaults come first, since the proxy settings two lines down are taken from
        // ProgramDefaults.Options and step 1510 relies on what is loaded here.
        LoadDefaults();
        TakeCaptureSetting();
        ApplyProxySettings(ProgramDefaults.Options);
        shell_.RaceFile()->RebuildRecentFilesMenu();
    });
    step(1509, [this] {
        if (shell_.HeaderTab)
            shell_.ShowTab(shell_.HeaderTab);
    });
    step(1510, [this] {
        // The last race could not be read (the reader said why): the program starts with no race,
        // as it would have before that race was ever opened.
        if (!LoadRace(Race, WindowState().RaceLoading)) {
            // FormClose takes an empty CurrentRace to mean that no race is open, and then neither
            // reads the header nor asks about saving.
            ProgramDefaults.CurrentRace.clear();
            shell_.RaceFile()->ReturnAfterFailedLoad(false);
        }
        // A half number that is neither men nor women cannot be shown; men is the safe reading and,
        // unlike emptying the race, never leaves a race in memory that autosave would write over
        // the file.
        if (Race.CurrentSex != 1 && Race.CurrentSex != 2)
            Race.CurrentSex = 1;
    });
    step(1511, [this] {
        shell_.PointsLists()->ReloadOfficialsList();
        // The folder is made before the choices are filled, so that a first start has an existing,
        // if empty, folder.
        QDir().mkpath(PointsListsFolder());
        FillPointsListChoices();
    });
    step(1512, [this] {
        // The hooks are optional: one that has not been set is passed over, as calling an empty
        // function object would throw.
        if (StartupHooks.LoadHistoryDropDowns)
            StartupHooks.LoadHistoryDropDowns();
    });
    // Comes after step 1510, so that the window is set up for the race that was loaded, or for
    // none.
    step(1513, [this] { shell_.SettingsTabs()->ConfigureMainFormForRace(); });
    step(1514, [this] {
        if (StartupHooks.SetRT)
            StartupHooks.SetRT();
        QCoreApplication::processEvents();
    });
    step(1515, [this] {
        UpdateCheckContext context;
        // Relies on step 1510 having brought CurrentSex to 1 or 2 before it serves as an index.
        // The club and ski area also come from the loaded race, so this check cannot move ahead of
        // the loading.
        const HeaderDataType &header = Race.Sex[Race.CurrentSex].NonComp.Header;
        context.ClubName = header.ClubName;
        context.SkiAreaName = header.SkiAreaName;
        // The dialog is modal, and its answer goes back to the check as true only when the user
        // accepts it.
        context.ShowUpdateDialog = [this](const QString &note, const QStringList &changes) {
            TSoftwareUpdateForm form(&shell_);
            form.NoteLabel->setText(note);
            form.Memo1->setPlainText(changes.join(u'\n'));
            return form.exec() == QDialog::Accepted;
        };
        // The wish to quit is only noted. The exit comes at the end of FormShow, so the splash is
        // closed and the remaining steps are run first.
        context.RequestQuit = [this] { QuitRequested = true; };
        CheckForSoftwareUpdates(context);
    });
    step(1516, [this] { OfferClassAgeUpdate(); });

    step(1517, [&] {
        // The splash stays at least its minimum time, while the window keeps answering.
        const qint64 left = SplashMinimumMs - (splashClock.isValid() ? splashClock.elapsed() : 0);
        if (left > 0) {
            QEventLoop wait;
            QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
            // User input is held back during this wait, so no menu command can start before the
            // sequence is through, while painting and timers go on. The single shot ends this
            // inner loop only, not the program's.
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (splash) {
            splash->close();
            // The box is a child of the window, so without this it would stay in memory until the
            // window itself is destroyed. deleteLater leaves the deletion to the event loop.
            splash->deleteLater();
        }
    });

    // The clock (autosave and backup) starts whatever happened above.
    Timer1->start();
    shell_.TimingLaunchers()->StartTimingHardware();
    shell_.TimingLaunchers()->StartCompanionServer();
    shell_.TimingLaunchers()->StartDisplayOutputs();

    step(1518, [this] { shell_.StartOrder()->StartTimeToSet.clear(); });
    // The clock is already running here, so Timer1Timer can tick while the season dialog, or a
    // question further down, is open.
    step(1519, [this] { CheckSeasonHousekeeping(); });
    step(1520, [] { ClearRTQueue(); });
    step(1521, [this] {
        if (shell_.SkeynaTab)
            shell_.SkeynaTab->ShowAddress();
    });
    step(1522, [] {
        // With capture off nothing is gathered. With it on, the header values come from the half
        // now showing, so the race must have been loaded by then.
        if (DiagnosticsCapture().Capture) {
            const HeaderDataType &h = Race.Sex[Race.CurrentSex].NonComp.Header;
            TAboutBox::SaveInitialDiagnostics({h.Division, h.ClubName, h.SkiAreaName, h.TimingEquipment, h.RaceName});
        }
    });
    step(1523, [] {
        // The question is put only when the factors need the update, as the second operand is not
        // evaluated otherwise. The new factors are set and saved together on Yes; No leaves both
        // the memory and the file as they were.
        if (DefaultFNumbersNeedUpdate(ProgramDefaults.FFactors) &&
            ThePrompts().ask(FNumberUpdateQuestion(), PromptKind::Warning, {PromptButton::Yes, PromptButton::No},
                             PromptButton::No) == PromptButton::Yes) {
            SetDefaultFactors();
            SaveDefaultsFile();
        }
    });
    // Acts on a quit asked for during the update check, now that no step is left to run.
    if (QuitRequested)
        QCoreApplication::exit(0);
}

// Gives the old defaults file its new name, only when no file of the new name exists: with both
// present the new one wins and the old one is left alone. It has to run before LoadDefaults in
// step 1508, or the first start after the change of name would not find the user's settings.
void TLifeCycleController::RenameOldDefaultsFile()
{
    GuardedVoid("Main", 1524, [] {
        const QString oldName = OldDefaultsFileName();
        const QString newName = DefaultsFileName();
        if (QFile::exists(oldName) && !QFile::exists(newName))
            QFile::rename(oldName, newName);
    });
}

// Compares the stored season with the one the clock is in. With 2024 stored, nothing opens while
// CurrentSeasonFirstYear gives 2024; once it gives 2025 the form comes up at the start.
void TLifeCycleController::CheckSeasonHousekeeping()
{
    GuardedVoid("Main", 1525, [this] {
        // Once a season, the season the clock is in.
        if (ProgramDefaults.HousekeepingSeason == CurrentSeasonFirstYear())
            return;
        TNewSeasonForm form(&shell_);
        // Has to be set before exec, which does not return until the dialog is closed.
        form.SaveDefaults = [] { SaveDefaults(); };
        form.exec();
    });
}

// Offers the change only while ClassAgesNeedUpdate finds the default classes in need of it. OK
// changes them and writes the defaults file at once; Cancel leaves them alone, so the same test
// can bring the question back at a later start.
void TLifeCycleController::OfferClassAgeUpdate()
{
    GuardedVoid("Main", 1526, [] {
        if (!ClassAgesNeedUpdate(ProgramDefaults.ClassData))
            return;
        if (ThePrompts().confirmOkCancel(
                QStringLiteral("Update the default class ages and descriptions\rto U16/U18 etc. per rule 607.3 ?"))) {
            ApplyClassAgeUpdate(ProgramDefaults.ClassData);
            SaveDefaultsFile();
        }
    });
}

// Acts only while the window is the active one, so a call that arrives as the window loses its
// activation does nothing.
void TLifeCycleController::Activated()
{
    if (shell_.isActiveWindow())
        FormActivate();
}

// Refills the competitor grid when the user comes back to the main window with single course or XC
// timing showing. With neither showing, the grid is left as it is.
void TLifeCycleController::FormActivate()
{
    GuardedVoid("Main", 1527, [this] {
        const WindowStateType &w = WindowState();
        if (w.SingleCourseShowing || w.XCTimingShowing)
            shell_.CompetitorList()->FillCompetitorGrid();
    });
}

void TLifeCycleController::Resized()
{
    FormResize();
}

// Fits the status bar, the grid columns and the text size to the window's width. The large text
// box runs it on a click too, so it must give the same result when called again at an unchanged
// width.
void TLifeCycleController::FormResize()
{
    GuardedVoid("Main", 1528, [this] {
        const int w = shell_.width();
        // The second status panel takes what 560 pixels leave over: 640 in a window 1200 wide.
        // Below 560 the difference is negative, which is no valid minimum width, so 0 is used.
        if (QLabel *panel = shell_.StatusPanel(1))
            panel->setMinimumWidth(qMax(0, w - 560));
        if (QTableView *grid = shell_.CompetitorsTab->CompGrid; grid && shell_.CompetitorList()) {
            // A grid without a model counts as having no columns, so the loop below does not run
            // and the model is not touched.
            const int columns = grid->model() ? grid->model()->columnCount() : 0;
            const QList<int> widths = SpreadColumnWidths(shell_.CompetitorList()->CompGridColWidths, columns, w);
            QHeaderView *titles = grid->horizontalHeader();
            for (int c = 0; c < columns && c < widths.size(); ++c) {
                // A column is never narrower than its title in the installed font.
                const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const int least = titles->fontMetrics().horizontalAdvance(title.trimmed()) + 8;
                // A column given no width is left alone, since the title rule would otherwise open
                // it. For the others the larger value wins: a width of 30 under a title measuring
                // 40 becomes 48, the title and its 8 pixel margin.
                if (widths[c] > 0)
                    titles->resizeSection(c, qMax(widths[c], least));
            }
        }
        if (QCheckBox *larger = shell_.CompetitorsTab->LargeTextCheckBox) {
            // At exactly 1200 the box is still off; 1201 turns it on. Disabling does not clear its
            // tick, so a window made narrow and then wide again returns to the larger text by
            // itself.
            larger->setEnabled(w > 1200);
            if (QTableView *grid = shell_.CompetitorsTab->CompGrid) {
                QFont font = grid->font();
                if (larger->isEnabled() && larger->isChecked()) {
                    if (font.pointSize() != 12) {
                        font.setPointSize(10);
                        grid->setFont(font);
                        grid->verticalHeader()->setDefaultSectionSize(22);
                    }
                } else if (font.pointSize() != 8) {
                    // Reached when the box is unticked and also when it is ticked but disabled in
                    // a narrow window. A grid already at 8 points is left alone, so ordinary
                    // resizing does not set the font anew.
                    font.setPointSize(8);
                    grid->setFont(font);
                    grid->verticalHeader()->setDefaultSectionSize(20);
                }
            }
        }
    });
}

// Calls SaveRace before asking the window to close, so the save has been run even if the close is
// then refused and the program stays open.
void TLifeCycleController::Exit1Click()
{
    GuardedVoid("Main", 1529, [this] {
        SaveRace();
        shell_.close();
    });
}

// Answers whether the window may close. The refusals come first, while nothing has been stopped or
// stored, so a false there leaves the program as it was. An error inside gives true, so that a
// failure during the close does not trap the user in the program.
bool TLifeCycleController::FormClose()
{
    return Guarded("Main", 1530, true, [this] {
        // Taken before the wait for live results, which may change the count. It is used at the
        // very end, where the event loop is ended outright if anything was queued when the close
        // began.
        const bool itemsWaiting = RTQueueCount() > 0;
        if (shell_.Online()->WaitForLiveResults(true))
            return false;
        if (WindowState().AnyTimingScreenShowing()) {
            ThePrompts().warning(QStringLiteral("Can't close program while timing screen is open!"));
            return false;
        }
        // The clock is stopped so that no timed save or backup comes in between the steps of the
        // close. Its earlier state is kept, so that Cancel restarts it only if it was running.
        const bool ticking = Timer1->isActive();
        Timer1->stop();
        // Written before the race is asked about, so these settings are stored even when the user
        // then cancels. RestoreWindowGeometry reads the same key at the next start.
        SetUserSetting(WindowGeometryKey, shell_.saveGeometry());
        shell_.TimingLaunchers()->StoreDisplaySettings();
        SaveDefaults();
        if (!ProgramDefaults.CurrentRace.isEmpty()) {
            // What stands in the tabs is read into the race before the question, so that the last
            // entries are part of what is judged and saved.
            shell_.SettingsTabs()->ReadHeaderFromMainForm();
            // A changed race held off its file asks first; Cancel keeps the program open.
            if (!shell_.RaceFile()->SaveBeforeLeavingRace()) {
                if (ticking)
                    Timer1->start();
                return false;
            }
        }
        shell_.Online()->SendCapturedDiagnostics();
        const QString trace = ErrorTrace();
        if (!trace.isEmpty()) {
            // The log is posted only when PageUrl gives an address, and the close waits for the
            // post. The trace is cleared in either case.
            const QString page = PageUrl(ServiceSettings().MakerSite, QStringLiteral("SoftwareErrorLogCapture.php"));
            if (!page.isEmpty())
                PostAndWait(page, ErrorLogBody(ComputerName(), GetWindowsUserName(), trace,
                                               FormatClockHHNNSS(TimeOfDayMicro())));
            ClearErrorTrace();
        }
        if (itemsWaiting)
            QCoreApplication::exit(0);
        return true;
    });
}

// A save started from here may show a prompt, which runs its own event loop and lets further ticks
// in. InTimer1 turns those away, so no save starts inside another.
void TLifeCycleController::Timer1Timer()
{
    if (InTimer1)
        return;
    InTimer1 = true;
    GuardedVoid("Main", 1531, [this] {
        shell_.SetStatusText(3, MainClockText(TheClock().now()));
        const OptionsType &options = ProgramDefaults.Options;
        // One reading of the time serves both tests, so the save and the backup are judged at the
        // same moment, against their own interval and their own last time.
        const DateTimeValue now = NowDateTime();
        // A command that holds the race in a temporary state keeps the timed save and backup off.
        if (!AutosaveHeld()) {
            if (IntervalElapsed(now, LastSaveTime, options.MinutesPerSave))
                SaveRace();
            if (IntervalElapsed(now, LastBackupTime, options.MinutesPerBackup))
                AutoSaveRace();
        }
        // CurrentSex is checked before it is used as an index, since ticks are not tied to a race
        // having been loaded.
        if (Race.CurrentSex == 1 || Race.CurrentSex == 2) {
            const FFactorsDataType &f = Race.Sex[Race.CurrentSex].NonComp.FFactors;
            const TFactorsTab &tab = *shell_.FactorsTab;
            const struct {
                QComboBox *box;
                QString stored;
            } boxes[] = {{tab.nationalMenListBox, f.SeedListUsed[1]},
                         {tab.nationalWomenListBox, f.SeedListUsed[2]},
                         {tab.fisMenListBox, f.SeedListUsed[3]},
                         {tab.fisWomenListBox, f.SeedListUsed[4]},
                         {tab.paraListBox, f.ParaListUsed}};
            for (const auto &b : boxes) {
                QComboBox *box = b.box;
                // Only a box that shows nothing is filled, so a choice the user has made is not
                // overwritten. When the stored name is empty as well the two texts are equal and
                // nothing is written, which spares the box a change on each tick.
                if (box->currentText().trimmed().isEmpty() && box->currentText() != b.stored) {
                    // Without the blocker the box would report this filling as a change, just as
                    // if the user had picked another list.
                    const QSignalBlocker quiet(box);
                    box->setCurrentText(b.stored);
                }
            }
        }
    });
    // Stands outside the guard, so that it is reached after a failure too. Left true, it would end
    // the clock, autosave and backup for the rest of the run.
    InTimer1 = false;
}

// Switches to the other half of the race, unless the race is a masters race or the wait for live
// results calls it off.
void TLifeCycleController::StatusBar1Click()
{
    GuardedVoid("Main", 1532, [this] {
        // A masters race keeps both sexes in the first half: there is nothing to switch to, so
        // nothing needs asking either.
        if (Race.Sex[Race.CurrentSex].NonComp.Header.Masters)
            return;
        if (shell_.Online()->WaitForLiveResults(false))
            return;
        GuardedVoid("Main", 1533, [this] {
            // The tabs are read back before the switch, while they still belong to the half being
            // left. Read afterwards, what was typed for one half would be taken for the other.
            shell_.SettingsTabs()->ReadHeaderFromMainForm();
            ChangeGender(Race);
        });
    });
}

void TLifeCycleController::StatsButtonClick()
{
    GuardedVoid("Main", 1534, [] {
        // An empty text means there is nothing to show, and no empty box is put up.
        const QString text = StatsText();
        if (!text.isEmpty())
            ThePrompts().information(text);
    });
}

// The same box as the start-up splash, but without SetSplash and modal, so it stays until the user
// closes it.
void TLifeCycleController::About1Click()
{
    GuardedVoid("Main", 1535, [this] {
        TAboutBox box(&shell_);
        box.exec();
    });
}

// Only brings the menu into line with the language; storing the choice is left to the callers. The
// language in use has its entry disabled, so just the other can be picked. A number other than 0
// or 1 changes nothing.
void TLifeCycleController::SetReportLanguage(int language)
{
    GuardedVoid("Main", 1536, [this, language] {
        QAction *menu = shell_.Commands().Action(QStringLiteral("ReportLanguage1"));
        QAction *english = shell_.Commands().Action(QStringLiteral("English1"));
        QAction *french = shell_.Commands().Action(QStringLiteral("French1"));
        if (!menu || !english || !french)
            return;
        if (language == 0) {
            menu->setText(QStringLiteral("Report Language (English)"));
            english->setEnabled(false);
            french->setEnabled(true);
        } else if (language == 1) {
            menu->setText(QStringLiteral("Report Language (French)"));
            english->setEnabled(true);
            french->setEnabled(false);
        }
    });
}

// The choice is written to the defaults file at once, so it does not depend on an orderly close.
// The menu follows last.
void TLifeCycleController::English1Click()
{
    GuardedVoid("Main", 1537, [this] {
        ProgramDefaults.ReportLanguage = 0;
        SaveDefaultsFile();
        SetReportLanguage(0);
    });
}

void TLifeCycleController::French1Click()
{
    GuardedVoid("Main", 1538, [this] {
        ProgramDefaults.ReportLanguage = 1;
        SaveDefaultsFile();
        SetReportLanguage(1);
        ThePrompts().information(
            QStringLiteral("Note:\r\rNot all reports have been converted to French.\rBut, most reports contain common "
                           "sections, such\ras header and footer that may have been\rconverted. So, reports that "
                           "havn't been\rconverted may be a mix of English and French."));
    });
}

// Puts back what FormClose stored. With nothing stored the array is empty, restoreGeometry answers
// false and the size from WindowRoom is used.
void TLifeCycleController::RestoreWindowGeometry()
{
    GuardedVoid("Main", 1540, [this] {
        // Where the user left the window; the first time, a size that fits a 1024 x 768 screen.
        if (shell_.restoreGeometry(UserSetting(WindowGeometryKey).toByteArray()))
            return;
        shell_.resize(WindowRoom(&shell_));
    });
}

// Connects the window to this controller, so the tabs and the command table of the shell must
// already exist. Nothing is loaded here: that waits for the first show.
TLifeCycleController::TLifeCycleController(TMainForm &shell)
    : shell_(shell)
{
    // The window owns the timer. It is only set up here; FormShow starts it once the race has been
    // dealt with.
    Timer1 = new QTimer(&shell_);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // About three ticks a second, far more often than the save intervals, which are counted in
    // minutes. Timer1Timer therefore tests the elapsed time itself instead of saving on each tick.
    Timer1->setInterval(300);
    settingsWindows_ = std::make_unique<MainFormSettingsWindows>(shell_, *this);
    // Installed before FormShow reads the defaults, since that reading calls back into the window.
    // Only a raw pointer is handed over, so settingsWindows_ has to live for as long as it is
    // installed.
    InstallSettingsWindows(settingsWindows_.get());
    TCompetitorsTab *competitors = shell_.CompetitorsTab;
    if (competitors && competitors->OtherOptionsPopUp) {
        QAction *swap = competitors->OtherOptionsPopUp->addAction(QStringLiteral("Swap First / Last Names"));
        // The name is set before the action is registered, as commands are looked up by such names
        // elsewhere in this class.
        swap->setObjectName(QStringLiteral("SwapFirstLastNames1"));
        shell_.Commands().RegisterAction(swap);
    }
    connect(Timer1, &QTimer::timeout, this, &TLifeCycleController::Timer1Timer);
    connect(&shell_, &TMainForm::statusBarClicked, this, &TLifeCycleController::StatusBar1Click);
    shell_.Commands().SetCommand(QStringLiteral("Exit1"), [this] { Exit1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("About1"), [this] { About1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("English1"), [this] { English1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("French1"), [this] { French1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("Options1"), [this] {
        GuardedVoid("Main", 1539, [this] {
            TOptionsForm form(&shell_);
            // Both callbacks are set before the form is filled and run. The second lets changed
            // proxy settings take effect at once, by the same function that applies them at the
            // start.
            form.SaveDefaults = [] { SaveDefaults(); };
            form.ApplyProxySettings = [](const OptionsType &o) { ApplyProxySettings(o); };
            form.FormShow();
            form.exec();
        });
    });
    if (QAction *language = shell_.Commands().Action(QStringLiteral("ReportLanguage1")))
        language->setEnabled(true);
    shell_.Commands().SetButtonCommand(competitors->StatsButton, [this] { StatsButtonClick(); });
    // clicked answers to the user's click and not to a tick set by the program. FormResize holds
    // the choice of text size, so the click needs no code of its own.
    connect(competitors->LargeTextCheckBox, &QAbstractButton::clicked, this, &TLifeCycleController::FormResize);
    // Shows the language held at this moment. If reading the settings brings another, the settings
    // windows object calls the same method again.
    SetReportLanguage(ProgramDefaults.ReportLanguage);
}

// The adapter is withdrawn only if it is still the one installed, so that one installed since by
// somebody else stays in place. This has to be done in the body, as settingsWindows_ is destroyed
// right after it.
TLifeCycleController::~TLifeCycleController()
{
    // The settings reader no longer reaches a window that is gone.
    if (&TheSettingsWindows() == settingsWindows_.get())
        InstallSettingsWindows(nullptr);
}

} // namespace pistora
