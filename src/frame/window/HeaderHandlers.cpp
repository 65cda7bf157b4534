// The shared handlers of the main window's settings tabs: the read-back on leaving a field, the
// fields that tidy their text or keep a history, the captions and live-results fields that follow
// the header, Enter moving to the next field, the US and Canadian presets, and the copies of the
// header and the factors from the other half.

#include "widgets/Application.h"
#include "frame/window/HeaderFieldsController.h"

#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListView.h"
#include "frame/window/RaceFileView.h"
#include "frame/window/SettingsTabsView.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/records/ServiceSettings.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceSession.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/records/ServiceSettings.h"
#include "core/results/RaceCodes.h"
#include "frame/rules/HeaderPresets.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSet>

namespace pistora {

namespace {

// The guarded bodies below number from 1201 to 1223, each number used once, so a number leads back
// to one handler.
constexpr const char *Module = "Main";

// The edit part of a combo box or picker is not a field of its own.
bool IsInnerEdit(const QWidget *w)
{
    // An editable combo box holds a QLineEdit as its child, and so does a picker. Without this
    // test such a field would be found twice and get two exit handlers. A widget without a parent
    // is no inner edit, as qobject_cast of null gives null.
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p);
}

// The fields a user types into or picks from: edits, combo boxes and date-time pickers.
bool IsTextField(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !IsInnerEdit(w);
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QDateTimeEdit *>(w);
}

// Those and check boxes: the fields Enter moves between.
bool IsEnterField(const QWidget *w)
{
    return IsTextField(w) || qobject_cast<const QCheckBox *>(w);
}

// The controls of a group of fields: its own children, and those of its column where it has one.
QList<QWidget *> GroupChildren(QWidget *container)
{
    // Only direct children, so that the fields of a nested box don't mix with those of the group
    // around it.
    QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (const auto *panel = qobject_cast<const TWrappingPanel *>(container))
        children << panel->Column()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return children;
}

// The same rule as GroupChildren(), asked from the child's side. The two have to agree: the
// constructor hooks the fields by one, and MoveToNextField() finds their place by the other.
bool InGroup(const QWidget *container, const QWidget *parent)
{
    const auto *panel = qobject_cast<const TWrappingPanel *>(container);
    return parent == container || (panel && parent == panel->Column());
}

QList<QWidget *> TextFieldsOf(QWidget *tab)
{
    QList<QWidget *> fields;
    // Searches all depths, unlike GroupChildren(), because the exit and key rules apply to a field
    // wherever it sits on the tab.
    for (QWidget *w : tab->findChildren<QWidget *>())
        if (IsTextField(w))
            fields << w;
    return fields;
}

// The header and weather boxes that keep a history list, and the list's name.
struct HistoryBoxType {
    QComboBox *Box;
    QString List;
};

// The one list behind loading, saving and the exit handler of these boxes: a box added here gets
// all three and is kept from the plain read-back. The names are the keys of the stored lists, so
// changing one loses touch with its history.
QList<HistoryBoxType> HistoryBoxes(const TMainForm &form)
{
    const THeaderTab &t = *form.HeaderTab;
    const TRunDataTab &r = *form.RunDataTab;
    return {{t.stateBox, QStringLiteral("State")},     {t.divisionBox, QStringLiteral("Division")},
            {t.clubBox, QStringLiteral("Club")},       {t.skiAreaBox, QStringLiteral("SkiArea")},
            {r.weatherBox, QStringLiteral("Weather")}, {r.snowBox, QStringLiteral("Snow")}};
}

// Race name, FIS code, course names and the second race code: capitals on exit.
QList<QLineEdit *> CapitalizedEdits(const THeaderTab &t)
{
    // An edit added here gets the capitalizing exit and, through OwnExitFields(), loses the plain
    // one. The race code is left out because its exit also has to hide a note.
    return {t.raceNameEdit, t.fisCodeEdit, t.courseNameEdit, t.womenRaceCodeEdit, t.secondCourseNameEdit};
}

// Fields whose exit handler is their own rather than the plain read-back.
QSet<const QWidget *> OwnExitFields(const TMainForm &form)
{
    const THeaderTab &t = *form.HeaderTab;
    // Being in this set only withholds the plain read-back. It connects nothing, so a field put
    // here needs its own handler to store what the user typed.
    QSet<const QWidget *> fields{t.raceCodeEdit, t.qualifySecondRunEdit, t.roundsBox, t.currentRoundBox, t.bestCountBox,
                                 t.bestOfBox, t.judgesBox, form.RunDataTab->firstRunStartPicker,
                                 // Distances in feet are converted by the event-selection handlers,
                                 // which store the tab themselves.
                                 t.startElevationEdit, t.finishElevationEdit, t.courseLengthEdit,
                                 t.heightDifferenceEdit, t.maximumClimbEdit, t.totalClimbEdit,
                                 t.secondStartElevationEdit, t.secondFinishElevationEdit, t.secondCourseLengthEdit,
                                 t.pipeLengthEdit, t.pipeWidthEdit};
    for (QLineEdit *e : CapitalizedEdits(t))
        fields << e;
    for (const HistoryBoxType &h : HistoryBoxes(form))
        fields << h.Box;
    for (QComboBox *box : form.RunDataTab->ForerunnerBoxes())
        fields << box;
    return fields;
}

bool Registered()
{
    // A race id other than 0 in the current half means registered. From then on the race name, the
    // ski area and the start time no longer carry over to the Zentrova tab.
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

void ShowBoxText(QComboBox *box, const QString &text)
{
    // Keeps the box's own signals from running handlers for a change the program makes. A box that
    // isn't editable can only show one of its items, and a text not among them leaves it with no
    // selection, as findText() gives -1.
    const QSignalBlocker blocker(box);
    if (box->isEditable()) {
        box->setEditText(text);
    } else {
        box->setCurrentIndex(box->findText(text));
    }
}

} // namespace

// ---- Installation ----

THeaderFieldsController::THeaderFieldsController(TMainForm &shell, SettingsTabsView &settingsTabs)
    : shell_(shell), tabs_(settingsTabs)
{
    GuardedVoid(Module, 1201, [&] {
        THeaderTab *t = shell_.HeaderTab;
        // The Officials and Competitors tabs are not among these, so their fields get neither the
        // exit nor the key rule here.
        QWidget *tabs[] = {shell_.HeaderTab,    shell_.FactorsTab,  shell_.RunDataTab,
                           shell_.IntervalsTab, shell_.ZentrovaTab, shell_.FISLiveTab};
        // Built once before the loops, as the set is the same for every tab.
        const QSet<const QWidget *> ownExit = OwnExitFields(shell_);

        // The plain read-back on leaving, and the key-press rule, of every field of these tabs.
        for (QWidget *tab : tabs)
            for (QWidget *field : TextFieldsOf(tab)) {
                if (!ownExit.contains(field))
                    OnExit(field, [this] { storeSettingsTabs(); });
                // Outside the test above on purpose: fields with their own exit handler follow the
                // key rule too.
                OnKeyPress(field, [this](QKeyEvent *e) { return refusesKey(e); });
            }
        for (QCheckBox *box : {t->ttrCheck, t->qualifierBestOfTwoCheck, t->swapSnowboardFreeskiCheck})
            connect(box, &QCheckBox::clicked, this, [this] { storeSettingsTabs(); });
        connect(t->techniqueGroup, &TRadioGroup::Click, this, [this] { storeSettingsTabs(); });

        // Fields with their own exit.
        for (QLineEdit *e : CapitalizedEdits(*t))
            OnExit(e, [this, e] { capitalizeAndStore(e); });
        OnExit(t->raceCodeEdit, [this] { leaveRaceCode(); });
        OnEnter(t->raceCodeEdit, [this] { showCanadianCodeNote(); });
        for (const HistoryBoxType &h : HistoryBoxes(shell_)) {
            // The pointer is copied because the lambda outlives the loop's list; capturing h would
            // leave a reference to an entry that is gone.
            QComboBox *box = h.Box;
            OnExit(box, [this, box] { saveHistoryAndStore(box); });
        }
        // A check box isn't a text field, so the loop over the tabs gave it no exit. It writes the
        // tabs again because it changes their shape.
        OnExit(t->consolationHeatCheck, [this] { storeAndReshowSettingsTabs(); });
        OnExit(shell_.RunDataTab->firstRunStartPicker, [this] { storeFirstRunStart(); });

        // Changes.
        connect(t->raceNameEdit, &QLineEdit::textEdited, this, [this] { followRaceNameInZentrova(); });
        // Typing and picking from the list send different signals, so both are connected. Neither
        // is sent when the program fills the box, so loading a race doesn't touch the resort.
        // lineEdit() is null unless the box is editable.
        connect(t->skiAreaBox->lineEdit(), &QLineEdit::textEdited, this, [this] { followSkiAreaInZentrova(); });
        connect(t->skiAreaBox, &QComboBox::activated, this, [this] { followSkiAreaInZentrova(); });
        // The captions and the SSA adder follow every change, also when the program writes the box.
        connect(t->listBodyEdit, &QLineEdit::textChanged, this, [this] { captionListBody(); });
        connect(t->countryEdit, &QLineEdit::textChanged, this, [this] { showSSAAdderForCountry(); });
        for (QComboBox *box : {t->combinedFirstEventBox, t->combinedSecondEventBox}) {
            connect(box, &QComboBox::activated, this, [this] { chooseCombinedEvent(); });
            // The events are chosen from the list only; Tab still moves on.
            OnKeyPress(box, [](QKeyEvent *e) { return e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab; });
        }

        // Buttons and labels.
        shell_.Commands().SetButtonCommand(shell_.FactorsTab->ssaAdderHelpButton, [this] { showSSAAdderInfo(); });
        shell_.Commands().SetButtonCommand(t->usSettingsButton, [this] { applyUSSettings(); });
        shell_.Commands().SetButtonCommand(t->canadianSettingsButton, [this] { applyCanadianSettings(); });
        shell_.Commands().SetButtonCommand(t->copyHeaderButton, [this] { copyHeaderFromOtherHalf(); });
        shell_.Commands().SetButtonCommand(shell_.FactorsTab->copyFactorsButton, [this] { copyFactorsFromOtherHalf(); });
        OnClick(shell_.ZentrovaTab->siteLink, [this] { openZentrovaSite(); });
        // Each click moves the box 40 pixels. Screen coordinates grow downwards, so up is the
        // negative dy.
        const struct {
            QLabel *label;
            int dx, dy;
        } moves[] = {{t->moveOptionsLeftLabel, -40, 0},
                     {t->moveOptionsRightLabel, 40, 0},
                     {t->moveOptionsUpLabel, 0, -40},
                     {t->moveOptionsDownLabel, 0, 40}};
        // The offsets are copied into each lambda, since the table is local and gone when a label
        // is clicked.
        for (const auto &m : moves)
            OnClick(m.label, [this, dx = m.dx, dy = m.dy] { moveJudgingOptions(dx, dy); });

        // Enter moves to the next field of its group.
        const struct {
            QWidget *container;
            // Whether Enter acts when the key goes down or when it comes up again; only the
            // factors panel uses the key going down.
            bool onKeyDown;
        } groups[] = {{shell_.HeaderTab, false},
                      {shell_.FactorsTab->factorsPanel, true},
                      {shell_.RunDataTab->weatherGroup, false},
                      {shell_.RunDataTab->firstRunGroup, false},
                      {shell_.RunDataTab->secondRunGroup, false}};
        for (const auto &g : groups) {
            QWidget *container = g.container;
            for (QWidget *child : GroupChildren(container)) {
                if (!IsEnterField(child))
                    continue;
                // The Factors / Lists boxes move on the key going down, all but the first one.
                if (g.onKeyDown && child != shell_.FactorsTab->fValueEdits[1]) {
                    // The release of the same Enter reaches the field that has just taken the
                    // focus. As that one listens for the press, a single stroke moves a single
                    // step.
                    OnKeyPress(child, [this, container, child](QKeyEvent *e) {
                        if (IsEnterKey(e->key()))
                            MoveToNextField(container, child, e->key());
                        // True discards the key. Enter is discarded whether or not a next field
                        // was found; other keys reach the box as usual.
                        return IsEnterKey(e->key());
                    });
                } else {
                    OnKeyRelease(child, [this, container, child](QKeyEvent *e) {
                        // Ctrl+Enter is left alone. Other keys need no test here, because
                        // MoveToNextField() returns at once for anything but Enter.
                        if (!(e->modifiers() & Qt::ControlModifier))
                            MoveToNextField(container, child, e->key());
                    });
                }
            }
        }

        // Only sets the hook; the lists are read when start-up calls it, not while the handlers
        // are being installed.
        shell_.Life()->StartupHooks.LoadHistoryDropDowns = [this] { LoadHistoryDropDowns(); };
    });
}

void THeaderFieldsController::LoadHistoryDropDowns()
{
    GuardedVoid(Module, 1202, [&] {
        for (const HistoryBoxType &h : HistoryBoxes(shell_))
            LoadBoxHistory(h.Box, h.List);
        // The name boxes' history lists are named after their boxes.
        for (QComboBox *box : shell_.OfficialsTab->LookupNameBoxes())
            LoadBoxHistory(box, box->objectName());
        // These lists too are stored under the box's object name, so renaming a box cuts it off
        // from its stored history.
        for (QComboBox *box : shell_.RunDataTab->ForerunnerBoxes())
            LoadBoxHistory(box, box->objectName());
    });
}

// ---- Exits ----

void THeaderFieldsController::storeSettingsTabs()
{
    GuardedVoid(Module, 1203, [&] { tabs_.ReadHeaderFromMainForm(); });
}

void THeaderFieldsController::capitalizeAndStore(QLineEdit *sender)
{
    GuardedVoid(Module, 1204, [&] {
        // Capitals are for what was typed: a stored text the user did not touch stays as it is.
        const bool capitals = ProgramDefaults.Options.AutoCapitalize && tabs_.ChangedSinceShown(sender);
        // The text is written back only when the capitals changed it, since setText() moves the
        // cursor and drops the undo history. It comes before the read-back so that the race stores
        // the capitalized text.
        if (const QString text = ApplyAutoCapitalize(sender->text(), capitals); text != sender->text())
            sender->setText(text);
        tabs_.ReadHeaderFromMainForm();
    });
}

void THeaderFieldsController::leaveRaceCode()
{
    GuardedVoid(Module, 1205, [&] {
        // The counterpart of showCanadianCodeNote(), which shows the note on entering. No test of
        // the country is needed, as hiding a hidden widget does nothing.
        shell_.HeaderTab->canadianCodeNote->hide();
        capitalizeAndStore(shell_.HeaderTab->raceCodeEdit);
    });
}

void THeaderFieldsController::saveHistoryAndStore(QComboBox *sender)
{
    GuardedVoid(Module, 1206, [&] {
        QString list;
        // Finds the history name that belongs to the box. A box not in the list leaves the name
        // empty: its text is still capitalized and stored, but no history is saved.
        for (const HistoryBoxType &h : HistoryBoxes(shell_))
            if (h.Box == sender)
                list = h.List;
        const bool capitals = ProgramDefaults.Options.AutoCapitalize && tabs_.ChangedSinceShown(sender);
        if (const QString text = ApplyAutoCapitalize(sender->currentText(), capitals); text != sender->currentText())
            ShowBoxText(sender, text);
        // Saved after the capitals were applied, so the history offers the same text as the race
        // holds.
        if (!list.isEmpty())
            SaveBoxHistory(sender, list);
        tabs_.ReadHeaderFromMainForm();
    });
}

void THeaderFieldsController::storeAndReshowSettingsTabs()
{
    GuardedVoid(Module, 1207, [&] {
        // The order matters: writing first would put the stored values back over the change the
        // user has just made.
        tabs_.ReadHeaderFromMainForm();
        tabs_.WriteHeaderToMainForm();
    });
}

void THeaderFieldsController::storeFirstRunStart()
{
    GuardedVoid(Module, 1208, [&] {
        // The Zentrova start follows a start time the user set, not one only looked at.
        if (!Registered() && tabs_.ChangedSinceShown(shell_.RunDataTab->firstRunStartPicker)) {
            QTimeEdit *zentrovaTime = shell_.ZentrovaTab->raceTimePicker;
            // Without the blocker, setting the time would look to the Zentrova picker's listeners
            // like a change made there. The read-back follows the copy, so it finds both pickers
            // at the same time of day.
            const QSignalBlocker blocker(zentrovaTime);
            zentrovaTime->setTime(shell_.RunDataTab->firstRunStartPicker->time());
        }
        tabs_.ReadHeaderFromMainForm();
    });
}

// ---- Changes ----

void THeaderFieldsController::followRaceNameInZentrova()
{
    GuardedVoid(Module, 1209, [&] {
        // Copied whole at each keystroke, replacing whatever the Zentrova name held; the ski area
        // below is more careful with a text typed by hand.
        if (!Registered())
            shell_.ZentrovaTab->raceNameEdit->setText(shell_.HeaderTab->raceNameEdit->text());
    });
}

void THeaderFieldsController::followSkiAreaInZentrova()
{
    GuardedVoid(Module, 1210, [&] {
        if (Registered())
            return;
        const QComboBox *area = shell_.HeaderTab->skiAreaBox;
        QLineEdit *resort = shell_.ZentrovaTab->resortEdit;
        // The resort follows the ski area while it is empty or still holds what it took from it, so
        // a typed name arrives whole rather than as its first letter.
        const QString followed = resort->property("followedSkiArea").toString();
        // Typing "Va" into an empty start: after "V" the resort and the remembered value are both
        // "V", so they match and the resort becomes "Va". If the user then changes the resort by
        // hand, the two differ and it no longer follows until it is emptied.
        if (resort->text().isEmpty() || (!followed.isEmpty() && resort->text() == followed)) {
            resort->setText(area->currentText());
            // Remembered together with each copy. If it lagged behind the text, the next keystroke
            // would take the resort for one typed by hand.
            resort->setProperty("followedSkiArea", area->currentText());
        }
    });
}

void THeaderFieldsController::showCanadianCodeNote()
{
    GuardedVoid(Module, 1211, [&] {
        if (!IsCanadianRace())
            return;
        QWidget *note = shell_.HeaderTab->canadianCodeNote;
        note->move(320, 261);
        note->show();
        // Brought to the front because the fixed position can lie over other controls of the tab.
        note->raise();
    });
}

void THeaderFieldsController::captionListBody()
{
    GuardedVoid(Module, 1212, [&] {
        // One lookup by the list body's name supplies the captions of four tabs, so they change
        // together and can't name different bodies.
        const ListBodyCaptionsType c = ListBodyCaptions(shell_.HeaderTab->listBodyEdit->text());
        SetCaption(shell_.HeaderTab->raceCodeLabel, c.RaceCode);
        SetCaption(shell_.FactorsTab->nationalListLabel, c.ListColumn);
        shell_.OfficialsTab->judgesNumberCaption->setText(c.NumberColumn);
        SetCaption(shell_.FactorsTab->nationalMaxSeedLabel, c.MaxSeedColumn);
        SetCaption(shell_.HeaderTab->nationalPenaltyLabel, c.PenaltyCaption);
        shell_.OfficialsTab->officialsNumberCaption->setText(c.NumberColumn);
        if (QAbstractItemModel *grid = shell_.CompetitorsTab->CompGrid->model())
            grid->setHeaderData(2, Qt::Horizontal, c.GridColumn);
        // setItemText() needs an existing item, so an empty box is left alone. The blocker keeps
        // the new caption from being taken for a choice of level.
        if (QComboBox *level = shell_.HeaderTab->raceLevelBox; level->count() > 0) {
            const QSignalBlocker blocker(level);
            level->setItemText(0, c.RaceLevelItem);
            // The stored level U belongs to the first item, so that item is selected again under
            // its new text. Any other level keeps its selection, and only the list entry changes.
            if (CurrentHalf().NonComp.Header.RaceLevel == u'U') {
                level->setCurrentIndex(0);
                if (level->isEditable())
                    level->setEditText(c.RaceLevelItem);
            }
        }
    });
}

void THeaderFieldsController::showSSAAdderForCountry()
{
    GuardedVoid(Module, 1213, [&] {
        // The label, the edit and its help button are shown or hidden together. The presets reach
        // this as well, since their setText() on the country field sends textChanged when the
        // country differs.
        const bool shown = ShowsSSAAdder(shell_.HeaderTab->countryEdit->text());
        for (QWidget *w :
             std::initializer_list<QWidget *>{shell_.FactorsTab->ssaAdderLabel, shell_.FactorsTab->ssaAdderEdit,
                                              shell_.FactorsTab->ssaAdderHelpButton})
            w->setVisible(shown);
    });
}

void THeaderFieldsController::showSSAAdderInfo()
{
    GuardedVoid(Module, 1214, [&] { ThePrompts().information(SSAAdderHelpText()); });
}

void THeaderFieldsController::chooseCombinedEvent()
{
    GuardedVoid(Module, 1215, [&] {
        // The read-back stores what the tabs show, and while a race is loading that need not be
        // the new race yet. The layout is adapted in either case.
        if (!WindowState().RaceLoading)
            tabs_.ReadHeaderFromMainForm();
        tabs_.ConfigureMainFormForRace();
    });
}

// ---- Presets and copies ----

namespace {

void ApplyPreset(TMainForm &form, SettingsTabsView &tabs, const HeaderPresetType &preset, bool canadian)
{
    THeaderTab &t = *form.HeaderTab;
    // Changing the country and the list body sends textChanged, so the captions and the SSA adder
    // follow without a call here.
    t.countryEdit->setText(preset.Country);
    t.governingBodyEdit->setText(preset.GoverningBody);
    t.listBodyEdit->setText(preset.LGB);
    FFactorsDataType &factors = CurrentHalf().NonComp.FFactors;
    SetMaxSeedPoints(factors, preset.LGB);
    // The new seed points went straight into the race data. They must be put into the edits before
    // the read-back below, which would otherwise store the old numbers still shown there.
    // Disciplines count from 1 to 6.
    for (int d = 1; d <= 6; ++d)
        form.FactorsTab->nationalMaxSeedEdits[d]->setText(QString::number(factors.USSAMaxSeed[d]));
    if (canadian)
        ThePrompts().information(CanadianSettingsNote());
    // First the fields are stored, then the window is arranged for the race they now describe.
    tabs.ReadHeaderFromMainForm();
    tabs.ConfigureMainFormForRace();
}

} // namespace

void THeaderFieldsController::applyUSSettings()
{
    GuardedVoid(Module, 1216, [&] { ApplyPreset(shell_, tabs_, USHeaderPreset(), false); });
}

void THeaderFieldsController::applyCanadianSettings()
{
    GuardedVoid(Module, 1217, [&] { ApplyPreset(shell_, tabs_, CanadianHeaderPreset(), true); });
}

void THeaderFieldsController::copyHeaderFromOtherHalf()
{
    GuardedVoid(Module, 1218, [&] {
        if (!ThePrompts().confirmYesNo(QStringLiteral("Are you sure?")))
            return;
        const int current = Race.CurrentSex;
        const int other = OtherGender(Race);
        // A reference into the race, so the copy changes the current half directly; the other half
        // is const and stays untouched.
        NonCompType &to = Race.Sex[current].NonComp;
        const NonCompType &from = Race.Sex[other].NonComp;
        CopyHeaderFromOtherHalf(from, to, current);
        // Asked only when the two halves differ. A no keeps this half's own factors, while the
        // header stays copied.
        if (FactorsListsDiffer(from.FFactors, to.FFactors) &&
            ThePrompts().confirmYesNo(QStringLiteral("The Factors/Lists information is different. Copy that too?")))
            to.FFactors = from.FFactors;
        // The views are refreshed before the read-back at the end. Read first, the fields would
        // store the old header they still show over the copied one.
        shell_.ListView().RefreshRaceView();
        shell_.FileView().SetMainTitle();
        shell_.ListView().ShowCompetitorCounts();
        shell_.SetStatusText(0, QString());
        shell_.ListView().FillCompetitorGrid();
        tabs_.ConfigureMainFormForRace();
        // Lets pending events run their course, so the read-back finds the fields in their final
        // state.
        QApplication::processEvents();
        tabs_.ReadHeaderFromMainForm();
    });
}

void THeaderFieldsController::copyFactorsFromOtherHalf()
{
    GuardedVoid(Module, 1219, [&] {
        // Replaces the whole factors record without asking. There is no read-back here, as the
        // fields still show the old factors until the view is refreshed.
        CurrentHalf().NonComp.FFactors = Race.Sex[OtherGender(Race)].NonComp.FFactors;
        shell_.ListView().RefreshRaceView();
    });
}

// ---- Keys ----

bool THeaderFieldsController::refusesKey(QKeyEvent *event)
{
    return Guarded(Module, 1220, false, [&] {
        // Refused in every text field of these tabs; moving on with Enter is done by the handlers
        // that call MoveToNextField().
        if (IsEnterKey(event->key()))
            return true;
        const QString text = event->text();
        // Keys without a character, such as the arrows, give an empty text and pass. The size test
        // also has to come first because at(0) needs a character.
        return text.size() == 1 && RefusesCharacter(text.at(0), IsCanadianRace());
    });
}

QWidget *THeaderFieldsController::MoveToNextField(QWidget *container, QWidget *sender, int key)
{
    return Guarded(Module, 1221, static_cast<QWidget *>(nullptr), [&]() -> QWidget * {
        // The key handlers pass on whatever key they get, so a key other than Enter ends here
        // without touching the focus.
        if (!container || !sender || !IsEnterKey(key))
            return nullptr;
        // The sender's place among the container's own children and its column's (a field in a
        // nested box counts as that box).
        QWidget *own = sender;
        // Climbs from the sender to the widget that sits directly in the group. For an edit in a
        // box on the Header tab, the first step reaches the box, whose parent is the tab, and the
        // climb stops. If it passes the top, the sender isn't in this container.
        while (own && !InGroup(container, own->parentWidget()))
            own = own->parentWidget();
        if (!own)
            return nullptr;
        // The tab order of the container's children: their order in the focus chain.
        QList<QWidget *> order;
        // The focus chain is a ring through the whole window, so the walk ends when it is back at
        // the container and keeps only the group's members. The counter ends the walk if the ring
        // never leads back.
        QWidget *w = container->nextInFocusChain();
        for (int guard = 0; w && w != container && guard < 100000; ++guard, w = w->nextInFocusChain())
            if (InGroup(container, w->parentWidget()) && !order.contains(w))
                order << w;
        const qsizetype from = order.indexOf(own);
        if (from < 0)
            return nullptr;
        // Looks forward only and doesn't wrap round: from the last field the focus stays and the
        // result is nullptr. With A, a disabled B and C in order, Enter in A goes to C.
        for (qsizetype i = from + 1; i < order.size(); ++i) {
            QWidget *next = order[i];
            // Asks whether the field would show if the container did, so hidden fields are skipped
            // even while the tab itself isn't on show.
            if (IsEnterField(next) && next->isEnabled() && next->isVisibleTo(container)) {
                // With the Tab reason a line edit selects its text, so Enter feels the same as Tab
                // and typing replaces the old value.
                next->setFocus(Qt::TabFocusReason);
                return next;
            }
        }
        return nullptr;
    });
}

// ---- Labels ----

void THeaderFieldsController::openZentrovaSite()
{
    GuardedVoid(Module, 1222, [&] {
        const QString url = ServiceSettings().ZentrovaSite;
        OpenLink(url);
    });
}

void THeaderFieldsController::moveJudgingOptions(int dx, int dy)
{
    GuardedVoid(Module, 1223, [&] {
        QWidget *box = shell_.HeaderTab->judgingOptionsBox;
        // Relative to where the box stands, so clicks add up: two on the left label move it by
        // -80. The place isn't stored or limited here.
        box->move(box->x() + dx, box->y() + dy);
    });
}

} // namespace pistora
