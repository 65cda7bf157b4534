// Choosing the sport and event of the current half, the PGS / PSL options, the race level and the
// para, Telemark and USCSA flags; technical data typed in metres or feet.

#include "widgets/Application.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/window/HeaderFieldsController.h"
#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListView.h"
#include "frame/window/PointsListsView.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/dialogs/ParaClassesForm.h"
#include "widgets/TabControls.h"
#include "frame/tabs/ZentrovaTab.h"
#include "core/base/ErrorTrace.h"
#include "core/model/EventTables.h"
#include "core/base/NumberText.h"
#include "core/model/RaceKinds.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistora {

namespace {

// Keeps the header tab's sport, event and option controls in step with the current race header and
// with the shared window state. A user's choice runs from a control's signal to a handler, which
// reads the controls into the header, usually writes the header back to the form, and then
// refreshes whatever depends on it. Choosing a sport rebuilds the event list and passes through
// the event handler, which can refuse the choice and put the old one back. Distances are tidied or
// restored before the header is read, so it takes the corrected text.
const char *const Module = "Main";

const QString MastersOnWomenText = QStringLiteral(
    "Sorry, before selecting Masters you \rmust first change sex to Male.\r\rMasters allows you to have both "
    "sexes\rin the same 'race' and to keep consistency\rthey're always kept in the Male data section.");

// Starts with a space because the rejected text is put in front: typing abc gives "abc is not a
// whole number of metres."
const QString WholeMetresRefused =
    QStringLiteral(" is not a whole number of metres.\r\rEnter whole metres, or feet as nnnnF.\rThe previous value has "
                   "been kept.");
const QString MetresRefused = QStringLiteral(
    " is not a number of metres.\r\rEnter metres (18.5), or feet as nnnF.\rThe previous value has been kept.");

void SetGroupHeight(TRadioGroup *group, int height)
{
    group->resize(group->width(), height);
}

} // namespace

// Copies the groups' current choice into the window state. Code that changes a group finishes by
// calling this, so the copy does not lag behind the controls.
void TSettingsTabsController::UpdateEventWindowState()
{
    WindowStateType &w = WindowState();
    w.SelectedSport = shell_.HeaderTab->sportGroup->ItemIndex();
    w.SelectedEvent = shell_.HeaderTab->eventGroup->ItemIndex();
    w.SelectedEventText = shell_.HeaderTab->eventGroup->ItemText();
    w.RankingsByHeat = shell_.HeaderTab->rankingsByHeatCheck->isChecked();
}

// Replaces the event list with that of the chosen sport and selects its first event. A caller that
// wants another event must set it afterwards, and one that wants to keep the old event must note
// its index first.
void TSettingsTabsController::SetRaceTypeOptions()
{
    GuardedVoid(Module, 1101, [this] {
        TRadioGroup *events = shell_.HeaderTab->eventGroup;
        events->SetItems(EventItems(shell_.HeaderTab->sportGroup->ItemIndex()));
        // With an empty list there is no item 0 to select.
        if (!events->Items().isEmpty())
            events->SetItemIndex(0);
        UpdateEventWindowState();
    });
}

// Shows a header's sport and event in the groups, the opposite direction to chooseSport and
// chooseEvent.
void TSettingsTabsController::SelectSportAndEvent(HeaderDataType &header)
{
    GuardedVoid(Module, 1102, [&] {
        // The groups change on their own; the header keeps its sport, event and run count, but
        // an alpine code with no event of its own is kept as the slalom it is shown as.
        THeaderTab &t = *shell_.HeaderTab;
        const int sport = SportOfHeader(header);
        // EventOfHeader may change this copy; the header itself gets the result only after the
        // groups are set.
        qint32 raceType = header.RaceType;
        const int event = EventOfHeader(header, &raceType);
        t.sportGroup->SetItemIndex(sport);
        // Has to stand between the two selections: it reads the sport just set, and it resets the
        // event to the first item, which would undo an event set earlier.
        SetRaceTypeOptions();
        t.eventGroup->SetItemIndex(event);
        SetGroupHeight(t.eventGroup, EventGroupHeight(sport));
        header.RaceType = raceType;
        UpdateEventWindowState();
    });
}

// Answers a new sport: rebuilds the events, lets chooseEvent accept or refuse, then reloads the
// points lists for the stored choice.
void TSettingsTabsController::chooseSport()
{
    GuardedVoid(Module, 1103, [this] {
        // While a race is loading the choice is not the user's, so the header is not read from
        // half-filled controls.
        if (WindowState().RaceLoading) {
            shell_.ListView().ShowCompetitorCounts();
            return;
        }
        THeaderTab &t = *shell_.HeaderTab;
        const HeaderDataType &h = CurrentHeader();
        const int sport = t.sportGroup->ItemIndex();
        // Between Alpine and Masters Alpine the event list is the same: keep the event.
        const bool sameList = (IsAlpineRace(h) && sport == SportMasters) || (h.Masters && sport == SportAlpine);
        // Noted before SetRaceTypeOptions resets it. Going from Alpine to Masters Alpine with
        // index 2 ends at 2 again; going to a sport with another list ends at 0. The header still
        // holds the old sport at this point, which is what the comparison relies on.
        const int event = t.eventGroup->ItemIndex();
        SetRaceTypeOptions();
        if (sameList)
            t.eventGroup->SetItemIndex(event);
        UpdateEventWindowState();
        SetGroupHeight(t.eventGroup, EventGroupHeight(sport));
        // Choosing the event is what the event handler answers.
        if (!chooseEvent())
            return;
        // Reached only when the event was accepted. After a refusal the groups are already back on
        // the old sport, so the points lists need no change.
        ReadHeaderFromMainForm();
        FillPointsListChoices();
        pointsLists_->ShowPointsListChoices();
        pointsLists_->LoadPointsLists();
        shell_.ListView().ShowCompetitorCounts();
    });
}

// Returns false when the choice was refused and undone, which makes chooseSport stop. The
// constructor's connection ignores the result.
bool TSettingsTabsController::chooseEvent()
{
    return Guarded(Module, 1104, false, [this] {
        THeaderTab &t = *shell_.HeaderTab;
        HeaderDataType &h = CurrentHeader();
        // Sex 2 is the women's half. Masters races are kept in the men's data, so the sport cannot
        // be chosen here.
        if (Race.CurrentSex == 2 && t.sportGroup->ItemIndex() == SportMasters) {
            ThePrompts().warning(MastersOnWomenText);
            // Back to the half's own sport and event; nothing is stored.
            const int sport = h.Snowboard   ? SportSnowboard
                              : h.XC        ? SportCrossCountry
                              : h.Freestyle ? SportFreeski
                                            : SportAlpine;
            // The sport comes from the header's flags, with Alpine when none of the three is set.
            // As in SelectSportAndEvent, the list must be rebuilt before the event is selected.
            t.sportGroup->SetItemIndex(sport);
            SetRaceTypeOptions();
            // A copy, because ApplySportToHeader changes what it is given and a refused choice
            // must leave the real header alone.
            HeaderDataType shown = h;
            ApplySportToHeader(shown, sport);
            t.eventGroup->SetItemIndex(EventOfHeader(shown));
            SetGroupHeight(t.eventGroup, EventGroupHeight(sport));
            UpdateEventWindowState();
            return false;
        }
        UpdateEventWindowState();
        // During loading only the window state is brought up to date; the header is neither read
        // nor written.
        if (WindowState().RaceLoading)
            return true;
        // The Zentrova race type follows the event only while the half has no race ID there, so a
        // race that already has one keeps its type. An index below 0 means there is no event text
        // to copy.
        if (t.eventGroup->ItemIndex() >= 0 && CurrentHalf().NonComp.RTData.RTRaceID == 0)
            ShowComboText(shell_.ZentrovaTab->raceTypeBox, t.eventGroup->ItemText());
        // The header takes the controls, is shown again, and is then read once more, so that it
        // ends up matching what the form shows after the rewrite. The form is configured last,
        // from that settled header.
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
        return true;
    });
}

// Runs the same read, write, read and configure sequence as chooseEvent, without its Masters test
// or the copying of the race type.
void TSettingsTabsController::chooseParallelOptions()
{
    GuardedVoid(Module, 1105, [this] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
    });
}

void TSettingsTabsController::SetDualCourseOpener(std::function<void()> open)
{
    DualCourseOpener = std::move(open);
    // The command is bound only when there is something to open. Passing an empty function later
    // does not unbind it, which is why openDualQualifier tests the opener again.
    if (DualCourseOpener)
        shell_.Commands().SetCommand(QStringLiteral("PGSDualQualifier1"), [this] { openDualQualifier(); });
}

void TSettingsTabsController::openDualQualifier()
{
    GuardedVoid(Module, 1106, [this] {
        // Typed header fields are stored first, so the timing screen starts from what the form
        // shows.
        ReadHeaderFromMainForm();
        if (CurrentHalf().NumberComps == 0) {
            ThePrompts().warning(QStringLiteral("Sorry, can't time a race without any competitors"));
            return;
        }
        // One timing screen at a time: they all take the same impulses.
        if (WindowState().AnyTimingScreenShowing()) {
            ThePrompts().information(QStringLiteral("Already Timing!"));
            // When another timing screen is the one in use, the message is all the user gets; only
            // the dual-course screen is brought forward from here.
            if (WindowState().DualCourseShowing)
                TheMainView().BringTimingScreenToFront(TimingScreen::DualCourse);
            return;
        }
        // Calling an empty std::function would throw, so the test has to stay.
        if (DualCourseOpener)
            DualCourseOpener();
        shell_.ListView().FillCompetitorGrid();
    });
}

void TSettingsTabsController::chooseRaceLevel()
{
    GuardedVoid(Module, 1107, [this] {
        THeaderTab &t = *shell_.HeaderTab;
        // Picking a level beyond the first item also ticks the scored box, before the header is
        // read, so both are stored together. Going back to the first item does not untick it.
        if (!t.scoredCheck->isChecked() && t.raceLevelBox->currentIndex() > 0)
            t.scoredCheck->setChecked(true);
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TSettingsTabsController::chooseParaEvent()
{
    GuardedVoid(Module, 1108, [this] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        if (shell_.HeaderTab->paraCheck->isChecked()) {
            // mkpath also makes missing parent folders and succeeds when the folder is already
            // there, so ticking the box repeatedly does no harm. It comes before the choices are
            // filled, so that the folder can be read.
            QDir().mkpath(PointsListsFolder());
            FillPointsListChoices();
        }
    });
}

void TSettingsTabsController::showParaInfo()
{
    GuardedVoid(Module, 1109, [this] {
        TParaInfoForm dialog(&shell_);
        dialog.exec();
    });
}

// Shows or hides the USCSA controls on two tabs together, and sets the matching window state flag.
// The header is not touched; chooseUSCSAEvent stores it.
void TSettingsTabsController::ShowUSCSAControls(bool shown)
{
    GuardedVoid(Module, 1110, [&] {
        shell_.HeaderTab->uscsaShowClassCheck->setVisible(shown);
        shell_.HeaderTab->uscsaShowNumberCheck->setVisible(shown);
        shell_.FactorsTab->uscsaDownloadButton->setVisible(shown);
        shell_.FactorsTab->uscsaListLabel->setVisible(shown);
        shell_.FactorsTab->uscsaListDateLabel->setVisible(shown);
        shell_.FactorsTab->uscsaDownloadHelpButton->setVisible(shown);
        // The Competitors tab's "Send to USCSA" follows through the rules by race type.
        WindowState().USCSAOutputForVideoVisible = shown;
        // The list's state is refreshed only when its labels can be seen.
        if (shown)
            pointsLists_->ShowUSCSAListState();
    });
}

void TSettingsTabsController::chooseUSCSAEvent()
{
    GuardedVoid(Module, 1111, [this] {
        ShowUSCSAControls(shell_.HeaderTab->uscsaCheck->isChecked());
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TSettingsTabsController::openCombinedResultsPage()
{
    GuardedVoid(Module, 1112, [] {
        // The address is put together at each click, so a changed site setting takes effect
        // without reconnecting the link.
        const QString url = PageUrl(ServiceSettings().MakerSite, QStringLiteral("AlpineCombinedResults.php"));
        OpenLink(url);
    });
}

namespace {

// A field of whole metres and the header field it stores.
struct MetresFieldType {
    QLineEdit *Edit;
    // A pointer to a member rather than to a value: it is applied to whichever header is current,
    // as in h.*f.Field, so the table does not depend on one half's data.
    qint32 HeaderDataType::*Field;
};

// An event's course elevations and the vertical drop shown beside them.
struct ElevationsType {
    const QLineEdit *Start;
    const QLineEdit *Finish;
    QLabel *Drop;
    qint32 HeaderDataType::*StartField;
    qint32 HeaderDataType::*FinishField;
};

// Both the constructor's connections and leaveMetresField go through this list, so a field added
// here is wired and checked without further code.
QList<MetresFieldType> MetresFields(const THeaderTab &t)
{
    return {{t.startElevationEdit, &HeaderDataType::StartElev},
            {t.finishElevationEdit, &HeaderDataType::FinishElev},
            {t.courseLengthEdit, &HeaderDataType::CrsLength},
            {t.heightDifferenceEdit, &HeaderDataType::XCHD},
            {t.maximumClimbEdit, &HeaderDataType::XCMC},
            {t.totalClimbEdit, &HeaderDataType::XCTC},
            {t.secondStartElevationEdit, &HeaderDataType::SCStartElev},
            {t.secondFinishElevationEdit, &HeaderDataType::SCFinishElev},
            {t.secondCourseLengthEdit, &HeaderDataType::SCCrsLength}};
}

// The first event's elevations, then the second event's of an Alpine Combined.
QList<ElevationsType> Elevations(const THeaderTab &t)
{
    // The start and finish edits must also be listed in MetresFields, because that is where their
    // editingFinished signal gets connected.
    return {{t.startElevationEdit, t.finishElevationEdit, t.verticalDropLabel, &HeaderDataType::StartElev,
             &HeaderDataType::FinishElev},
            {t.secondStartElevationEdit, t.secondFinishElevationEdit, t.secondVerticalDropLabel,
             &HeaderDataType::SCStartElev, &HeaderDataType::SCFinishElev}};
}

// Rewrites a distance field typed in whole metres or feet; false (after telling the user, with
// the field showing `kept` again) when the text is neither.
bool RewriteWholeMetres(QLineEdit *edit, qint32 kept)
{
    const WholeMetresEntry entry = ReadWholeMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        // Kept before setText replaces it, as the warning quotes what was typed.
        const QString typed = edit->text();
        // Restored before the warning opens. If the message takes the focus and editingFinished
        // comes again, the field already holds an acceptable value and no second warning follows.
        edit->setText(BlankZeroText(kept));
        ThePrompts().warning(typed + WholeMetresRefused);
        return false;
    }
    edit->setText(entry.Text);
    return true;
}

} // namespace

// Tidies the field that was left, stores the header, then updates the vertical drop if that field
// was an elevation.
void TSettingsTabsController::leaveMetresField(QLineEdit *sender)
{
    GuardedVoid(Module, 1113, [&] {
        HeaderDataType &h = CurrentHeader();
        // The header has not been read yet, so it still holds the previous value, which is what a
        // rejected entry goes back to.
        for (const MetresFieldType &f : MetresFields(*shell_.HeaderTab))
            if (f.Edit == sender)
                RewriteWholeMetres(sender, h.*f.Field);
        ReadHeaderFromMainForm();
        // The drop is worked out from the stored values, not from the text: start 1850 and finish
        // 1420 show 430. Widening to 64 bits first keeps the subtraction from overflowing, and a
        // finish above the start gives a negative drop.
        for (const ElevationsType &e : Elevations(*shell_.HeaderTab))
            if (sender == e.Start || sender == e.Finish)
                e.Drop->setText(BlankZeroText(qint64(h.*e.StartField) - h.*e.FinishField));
    });
}

void TSettingsTabsController::leavePipeSize(QLineEdit *sender)
{
    GuardedVoid(Module, 1114, [&] {
        const HeaderDataType &h = CurrentHeader();
        const HundredthsMetresEntry entry = ReadHundredthsMetres(sender->text());
        if (entry.Kind == TypedValue::Invalid) {
            const QString typed = sender->text();
            // Only the two pipe fields are connected to this method, so anything other than the
            // width is the length. The header still has the old size because it is read further
            // down.
            sender->setText(HundredthsText(sender == shell_.HeaderTab->pipeWidthEdit ? h.HalfPWidth : h.HalfPLength));
            ThePrompts().warning(typed + MetresRefused);
        } else {
            sender->setText(entry.Text);
        }
        // Read after either branch, so the header is filled from the tidied or restored text and
        // never from a rejected entry.
        ReadHeaderFromMainForm();
    });
}

// Needs the header tab and its controls to be in place. The handlers also use fields_ and
// pointsLists_, which are not set here and must be before a user can reach the controls.
TSettingsTabsController::TSettingsTabsController(TMainForm &shell)
    : shell_(shell)
{
    THeaderTab *t = shell_.HeaderTab;
    connect(t->sportGroup, &TRadioGroup::Click, this, [this] { chooseSport(); });
    connect(t->eventGroup, &TRadioGroup::Click, this, [this] { chooseEvent(); });
    // Index changes only refresh the window state, while the Click connections above store the
    // choice. SelectSportAndEvent can therefore move the groups without this connection storing
    // anything.
    connect(t->sportGroup, &TRadioGroup::ItemIndexChanged, this, [this] { UpdateEventWindowState(); });
    connect(t->eventGroup, &TRadioGroup::ItemIndexChanged, this, [this] { UpdateEventWindowState(); });
    // Uses toggled rather than clicked, so a change made by code reaches the window state as well.
    connect(t->rankingsByHeatCheck, &QCheckBox::toggled, this, [this] { UpdateEventWindowState(); });
    connect(t->parallelQualifyingGroup, &TRadioGroup::Click, this, [this] { chooseParallelOptions(); });
    connect(t->parallelEventGroup, &TRadioGroup::Click, this, [this] { chooseParallelOptions(); });
    // activated is sent for a user's choice and not when code sets the index, so showing a header
    // does not start the handler. The clicked signals of the check boxes below behave the same
    // way.
    connect(t->raceLevelBox, &QComboBox::activated, this, [this] { chooseRaceLevel(); });
    connect(t->telemarkCheck, &QCheckBox::clicked, this, [this] { fields_->storeAndReshowSettingsTabs(); });
    connect(t->paraCheck, &QCheckBox::clicked, this, [this] { chooseParaEvent(); });
    shell_.Commands().SetButtonCommand(t->paraClassesButton, [this] { showParaInfo(); });
    connect(t->uscsaCheck, &QCheckBox::clicked, this, [this] { chooseUSCSAEvent(); });
    // The grid shows the USCSA class or number in place of the usual column.
    for (QCheckBox *box : {t->uscsaShowClassCheck, t->uscsaShowNumberCheck})
        connect(box, &QCheckBox::clicked, this, [this] { shell_.ListView().FillCompetitorGrid(); });
    // The link has no real target: QLabel reports the click through linkActivated, and the handler
    // builds the address.
    t->combinedResultsLink->setText(QStringLiteral("<a href=\"#\">click here</a>"));
    connect(t->combinedResultsLink, &QLabel::linkActivated, this, [this] { openCombinedResultsPage(); });
    for (const MetresFieldType &f : MetresFields(*t)) {
        // Copied out because the lambda outlives the loop, while f refers to an entry of a
        // temporary list.
        QLineEdit *e = f.Edit;
        connect(e, &QLineEdit::editingFinished, this, [this, e] { leaveMetresField(e); });
    }
    for (QLineEdit *e : {t->pipeLengthEdit, t->pipeWidthEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { leavePipeSize(e); });
    // Gives the window state its first values, as no signal has been handled yet.
    UpdateEventWindowState();
}

} // namespace pistora
