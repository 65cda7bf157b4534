// The shared handlers of the main window's settings tabs: the read-back on leaving a field, the
// fields that tidy their text or keep a history, the captions and live-results fields that follow
// the header, Enter moving to the next field, the US and Canadian presets, and the copies of the
// header and the factors from the other half.

#include "frame/widgets/FieldHooks.h"
#include "frame/window/MainForm.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "frame/rules/HeaderPresets.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/records/ServiceSettings.h"
#include "core/base/TextUtils.h"
#include "core/ports/WindowState.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <memory>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

template <typename T>
T *Find(const TMainForm &form, const QString &name)
{
    return form.PageControl1 ? form.PageControl1->findChild<T *>(name) : nullptr;
}

template <typename T>
T *Find(const TMainForm &form, const char *name)
{
    return Find<T>(form, QString::fromLatin1(name));
}

// The edit part of a combo box or picker is not a field of its own.
bool IsInnerEdit(const QWidget *w)
{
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

QList<QWidget *> TextFieldsOf(QWidget *tab)
{
    QList<QWidget *> fields;
    if (!tab)
        return fields;
    for (QWidget *w : tab->findChildren<QWidget *>())
        if (IsTextField(w))
            fields << w;
    return fields;
}

// History lists of the header and weather boxes.
const struct {
    const char *Box;
    const char *List;
} HistoryBoxes[] = {{"ComboBox21", "State"}, {"ComboBox23", "Division"}, {"ComboBox24", "Club"},
                    {"ComboBox25", "SkiArea"}, {"ComboBox28", "Weather"}, {"ComboBox27", "Snow"}};

// Race name, FIS code, course names and the second race code: capitals on exit.
const char *const CapitalizedEdits[] = {"Edit3", "FISCodeEdit", "Edit4", "USSARaceCodeFemaleEdit", "Edit84"};

// Forerunner name boxes of the two runs.
QStringList ForerunnerBoxNames(int run)
{
    QStringList names;
    if (run == 1)
        for (int i = 39; i <= 48; ++i)
            names << QStringLiteral("ComboBox%1").arg(i);
    else
        for (int i = 29; i <= 33; ++i)
            names << QStringLiteral("ComboBox%1").arg(i);
    return names;
}

// Fields whose exit handler is their own rather than the plain read-back.
QStringList OwnExitFields()
{
    QStringList names{QStringLiteral("Edit7"),
                      QStringLiteral("ComboBox26"),
                      QStringLiteral("DateTimePicker3"),
                      QStringLiteral("Edit53"),
                      QStringLiteral("NumberRoundsCombo"),
                      QStringLiteral("CurrentRoundCombo"),
                      QStringLiteral("ScoreBestCombo"),
                      QStringLiteral("ScoreBestOfCombo"),
                      QStringLiteral("NumberJudgesCombo"),
                      // Distances in feet are converted by the event-selection handlers, which
                      // store the tab themselves.
                      QStringLiteral("Edit11"),
                      QStringLiteral("Edit12"),
                      QStringLiteral("Edit27"),
                      QStringLiteral("XCHDEdit"),
                      QStringLiteral("XCMCEdit"),
                      QStringLiteral("XCTCEdit"),
                      QStringLiteral("Edit85"),
                      QStringLiteral("Edit86"),
                      QStringLiteral("Edit88"),
                      QStringLiteral("Edit66"),
                      QStringLiteral("Edit67")};
    for (const char *n : CapitalizedEdits)
        names << QString::fromLatin1(n);
    for (const auto &h : HistoryBoxes)
        names << QString::fromLatin1(h.Box);
    names << ForerunnerBoxNames(1) << ForerunnerBoxNames(2);
    return names;
}

bool Registered()
{
    return CurrentHalf().NonComp.RTData.RTRaceID != 0;
}

void ShowBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    if (box->isEditable()) {
        box->setEditText(text);
    } else {
        box->setCurrentIndex(box->findText(text));
    }
}

} // namespace

// ---- Installation ----

void TMainForm::InstallFieldHandlers()
{
    GuardedVoid(Module, 4150, [&] {
        QWidget *tabs[] = {PageControl1->findChild<QWidget *>(QStringLiteral("TabSheetHeader")),
                           PageControl1->findChild<QWidget *>(QStringLiteral("TabSheetFactors")),
                           PageControl1->findChild<QWidget *>(QStringLiteral("TabSheetRunData")),
                           PageControl1->findChild<QWidget *>(QStringLiteral("TabSheetIntervals")),
                           PageControl1->findChild<QWidget *>(QStringLiteral("TabSheetZentrova")),
                           PageControl1->findChild<QWidget *>(QStringLiteral("TabFISLiveTiming"))};
        const QStringList ownExit = OwnExitFields();

        // The plain read-back on leaving, and the key-press rule, of every field of these tabs.
        for (QWidget *tab : tabs)
            for (QWidget *field : TextFieldsOf(tab)) {
                if (!ownExit.contains(field->objectName()))
                    OnExit(field, [this] { storeSettingsTabs(); });
                OnKeyPress(field, [this](QKeyEvent *e) { return refusesKey(e); });
            }
        for (const char *name : {"TTRCheckBox", "BXBestCheckBox", "SwapSnowboardFreeskiCheckBox"})
            if (auto *box = Find<QCheckBox>(*this, name))
                connect(box, &QCheckBox::clicked, this, [this] { storeSettingsTabs(); });
        if (auto *group = Find<TRadioGroup>(*this, "ClassicOrFree"))
            connect(group, &TRadioGroup::Click, this, [this] { storeSettingsTabs(); });

        // Fields with their own exit.
        for (const char *name : CapitalizedEdits)
            if (auto *e = Find<QLineEdit>(*this, name))
                OnExit(e, [this, e] { capitalizeAndStore(e); });
        if (auto *e = Find<QLineEdit>(*this, "Edit7")) {
            OnExit(e, [this] { leaveRaceCode(); });
            OnEnter(e, [this] { showCanadianCodeNote(); });
        }
        for (const auto &h : HistoryBoxes)
            if (auto *box = Find<QComboBox>(*this, h.Box))
                OnExit(box, [this, box] { saveHistoryAndStore(box); });
        if (auto *box = Find<QComboBox>(*this, "ComboBox26"))
            OnExit(box, [this] { ComboBox26Exit(); });
        if (auto *box = Find<QCheckBox>(*this, "CheckBox2"))
            OnExit(box, [this] { storeAndReshowSettingsTabs(); });
        if (auto *picker = Find<QDateTimeEdit>(*this, "DateTimePicker3"))
            OnExit(picker, [this] { storeFirstRunStart(); });

        // Changes.
        if (auto *e = Find<QLineEdit>(*this, "Edit3"))
            connect(e, &QLineEdit::textEdited, this, [this] { followRaceNameInZentrova(); });
        if (auto *box = Find<QComboBox>(*this, "ComboBox25")) {
            if (box->lineEdit())
                connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { followSkiAreaInZentrova(); });
            connect(box, &QComboBox::activated, this, [this] { followSkiAreaInZentrova(); });
        }
        // The captions and the SSA adder follow every change, also when the program writes the box.
        if (auto *e = Find<QLineEdit>(*this, "Edit44"))
            connect(e, &QLineEdit::textChanged, this, [this] { captionListBody(); });
        if (auto *e = Find<QLineEdit>(*this, "Edit45"))
            connect(e, &QLineEdit::textChanged, this, [this] { showSSAAdderForCountry(); });
        for (const char *name : {"SCEvent1Combo", "SCEvent2Combo"})
            if (auto *box = Find<QComboBox>(*this, name)) {
                connect(box, &QComboBox::activated, this, [this] { chooseCombinedEvent(); });
                // The events are chosen from the list only; Tab still moves on.
                OnKeyPress(box, [](QKeyEvent *e) { return e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab; });
            }

        // Buttons and labels.
        const struct {
            const char *name;
            void (TMainForm::*handler)();
        } buttons[] = {{"SSAAdderSpeedButton", &TMainForm::showSSAAdderInfo},
                       {"SpeedButton29", &TMainForm::applyUSSettings},
                       {"SpeedButton30", &TMainForm::applyCanadianSettings},
                       {"CopyHeaderFromOtherGenderButton", &TMainForm::copyHeaderFromOtherHalf},
                       {"CopyFactorsListsButton", &TMainForm::copyFactorsFromOtherHalf}};
        for (const auto &b : buttons)
            if (auto *button = Find<QAbstractButton>(*this, b.name))
                connect(button, &QAbstractButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
        const struct {
            const char *name;
            void (TMainForm::*handler)();
        } labels[] = {{"Label149", &TMainForm::openZentrovaSite},
                      {"Label190", &TMainForm::Label190Click},
                      {"Label193", &TMainForm::Label193Click},
                      {"Label194", &TMainForm::Label194Click},
                      {"Label195", &TMainForm::Label195Click}};
        for (const auto &l : labels)
            if (auto *label = Find<QLabel>(*this, l.name))
                OnClick(label, [this, h = l.handler] { (this->*h)(); });

        // Enter moves to the next field of its group.
        const struct {
            const char *container;
            bool onKeyDown;
        } groups[] = {{"TabSheetHeader", false}, {"FactorsListsPanel", true}, {"GroupBox1", false},
                      {"GroupBox3", false},      {"GroupBox2", false}};
        for (const auto &g : groups) {
            QWidget *container = PageControl1->findChild<QWidget *>(QString::fromLatin1(g.container));
            if (!container)
                continue;
            for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!IsEnterField(child))
                    continue;
                // The Factors / Lists boxes move on the key going down, all but the first one.
                if (g.onKeyDown && child->objectName() != u"Edit28") {
                    OnKeyPress(child, [this, container, child](QKeyEvent *e) {
                        if (IsEnterKey(e->key()))
                            MoveToNextField(container, child, e->key());
                        return IsEnterKey(e->key());
                    });
                } else {
                    OnKeyRelease(child, [this, container, child](QKeyEvent *e) {
                        if (!(e->modifiers() & Qt::ControlModifier))
                            MoveToNextField(container, child, e->key());
                    });
                }
            }
        }

        InstallOfficialsHandlers(*this);
        InstallRunDataHandlers(*this);
        InstallDefaultsHandlers(*this);
        StartupHooks.LoadHistoryDropDowns = [this] { LoadHistoryDropDowns(); };
    });
}

void TMainForm::LoadHistoryDropDowns()
{
    GuardedVoid(Module, 4158, [&] {
        for (const auto &h : HistoryBoxes)
            if (auto *box = Find<QComboBox>(*this, h.Box))
                LoadBoxHistory(box, QString::fromLatin1(h.List));
        QStringList named = ForerunnerBoxNames(1) + ForerunnerBoxNames(2);
        for (QComboBox *box : OfficialsTab->LookupNameBoxes())
            LoadBoxHistory(box, box->objectName());
        for (const QString &name : named)
            if (auto *box = Find<QComboBox>(*this, name))
                LoadBoxHistory(box, name);
    });
}

// ---- Exits ----

void TMainForm::storeSettingsTabs()
{
    GuardedVoid(Module, 4170, [&] { ReadHeaderFromMainForm(); });
}

void TMainForm::capitalizeAndStore(QLineEdit *sender)
{
    GuardedVoid(Module, 4172, [&] {
        if (const QString text = ApplyAutoCapitalize(sender->text()); text != sender->text())
            sender->setText(text);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::leaveRaceCode()
{
    GuardedVoid(Module, 4174, [&] {
        if (auto *note = Find<QWidget>(*this, "CanCodexInstructionsGroupBox"))
            note->hide();
        if (auto *e = Find<QLineEdit>(*this, "Edit7"))
            capitalizeAndStore(e);
    });
}

void TMainForm::saveHistoryAndStore(QComboBox *sender)
{
    GuardedVoid(Module, 4176, [&] {
        QString list;
        for (const auto &h : HistoryBoxes)
            if (sender->objectName() == QLatin1String(h.Box))
                list = QString::fromLatin1(h.List);
        if (const QString text = ApplyAutoCapitalize(sender->currentText()); text != sender->currentText())
            ShowBoxText(sender, text);
        if (!list.isEmpty())
            SaveBoxHistory(sender, list);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::ComboBox26Exit()
{
    GuardedVoid(Module, 4178, [&] { ReadHeaderFromMainForm(); });
}

void TMainForm::storeAndReshowSettingsTabs()
{
    GuardedVoid(Module, 4180, [&] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::storeFirstRunStart()
{
    GuardedVoid(Module, 4182, [&] {
        auto *start = Find<QDateTimeEdit>(*this, "DateTimePicker3");
        auto *rt = Find<QDateTimeEdit>(*this, "RTTimePicker");
        if (start && rt && !Registered()) {
            const QSignalBlocker blocker(rt);
            rt->setTime(start->time());
        }
        ReadHeaderFromMainForm();
    });
}

// ---- Changes ----

void TMainForm::followRaceNameInZentrova()
{
    GuardedVoid(Module, 4184, [&] {
        auto *name = Find<QLineEdit>(*this, "Edit3");
        auto *rt = Find<QLineEdit>(*this, "RTRaceNameEdit");
        if (name && rt && !Registered())
            rt->setText(name->text());
    });
}

void TMainForm::followSkiAreaInZentrova()
{
    GuardedVoid(Module, 4186, [&] {
        auto *area = Find<QComboBox>(*this, "ComboBox25");
        auto *rt = Find<QLineEdit>(*this, "RTResortEdit");
        if (!area || !rt || Registered())
            return;
        // The resort follows the ski area while it is empty or still holds what it took from it, so
        // a typed name arrives whole rather than as its first letter.
        const QString followed = rt->property("followedSkiArea").toString();
        if (rt->text().isEmpty() || (!followed.isEmpty() && rt->text() == followed)) {
            rt->setText(area->currentText());
            rt->setProperty("followedSkiArea", area->currentText());
        }
    });
}

void TMainForm::showCanadianCodeNote()
{
    GuardedVoid(Module, 4188, [&] {
        if (!IsCanadianRace())
            return;
        if (auto *note = Find<QWidget>(*this, "CanCodexInstructionsGroupBox")) {
            note->move(320, 261);
            note->show();
            note->raise();
        }
    });
}

void TMainForm::captionListBody()
{
    GuardedVoid(Module, 4208, [&] {
        auto *edit = Find<QLineEdit>(*this, "Edit44");
        if (!edit)
            return;
        const ListBodyCaptionsType c = ListBodyCaptions(edit->text());
        const struct {
            const char *label;
            const QString &text;
        } labels[] = {{"Label54", c.RaceCode},     {"Label41", c.ListColumn},   {"Label121", c.NumberColumn},
                      {"Label20", c.MaxSeedColumn}, {"Label55", c.PenaltyCaption}};
        for (const auto &l : labels)
            if (auto *label = Find<QLabel>(*this, l.label))
                label->setText(l.text);
        OfficialsTab->officialsNumberCaption->setText(c.NumberColumn);
        if (auto *grid = Find<QAbstractItemView>(*this, "CompGrid"); grid && grid->model())
            grid->model()->setHeaderData(2, Qt::Horizontal, c.GridColumn);
        if (auto *level = Find<QComboBox>(*this, "ComboBox20"); level && level->count() > 0) {
            const QSignalBlocker blocker(level);
            level->setItemText(0, c.RaceLevelItem);
            if (CurrentHalf().NonComp.Header.RaceLevel == u'U') {
                level->setCurrentIndex(0);
                if (level->isEditable())
                    level->setEditText(c.RaceLevelItem);
            }
        }
    });
}

void TMainForm::showSSAAdderForCountry()
{
    GuardedVoid(Module, 4188, [&] {
        auto *edit = Find<QLineEdit>(*this, "Edit45");
        if (!edit)
            return;
        const bool shown = ShowsSSAAdder(edit->text());
        for (const char *name : {"SSAAdderLabel", "SSAAdderEdit", "SSAAdderSpeedButton"})
            if (auto *w = Find<QWidget>(*this, name))
                w->setVisible(shown);
    });
}

void TMainForm::showSSAAdderInfo()
{
    GuardedVoid(Module, 4189, [&] { ThePrompts().information(SSAAdderHelpText()); });
}

void TMainForm::chooseCombinedEvent()
{
    GuardedVoid(Module, 4192, [&] {
        if (!WindowState().RaceLoading)
            ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
    });
}

// ---- Presets and copies ----

namespace {

void ApplyPreset(TMainForm &form, const HeaderPresetType &preset, bool canadian)
{
    const struct {
        const char *edit;
        const QString &text;
    } texts[] = {{"Edit45", preset.Country}, {"Edit43", preset.GoverningBody}, {"Edit44", preset.LGB}};
    for (const auto &t : texts)
        if (auto *e = Find<QLineEdit>(form, t.edit))
            e->setText(t.text);
    FFactorsDataType &factors = CurrentHalf().NonComp.FFactors;
    SetMaxSeedPoints(factors, preset.LGB);
    const char *maxSeedBoxes[] = {"Edit32", "Edit33", "Edit34", "Edit35", "Edit83", "Edit90"};
    for (int d = 1; d <= 6; ++d)
        if (auto *e = Find<QLineEdit>(form, maxSeedBoxes[d - 1]))
            e->setText(QString::number(factors.USSAMaxSeed[d]));
    if (canadian)
        ThePrompts().information(CanadianSettingsNote());
    form.ReadHeaderFromMainForm();
    form.ConfigureMainFormForRace();
}

} // namespace

void TMainForm::applyUSSettings()
{
    GuardedVoid(Module, 4221, [&] { ApplyPreset(*this, USHeaderPreset(), false); });
}

void TMainForm::applyCanadianSettings()
{
    GuardedVoid(Module, 4222, [&] { ApplyPreset(*this, CanadianHeaderPreset(), true); });
}

void TMainForm::copyHeaderFromOtherHalf()
{
    GuardedVoid(Module, 4231, [&] {
        if (!ThePrompts().confirmYesNo(QStringLiteral("Are you sure?")))
            return;
        const int current = Race.CurrentSex;
        const int other = OtherGender(Race);
        NonCompType &to = Race.Sex[current].NonComp;
        const NonCompType &from = Race.Sex[other].NonComp;
        CopyHeaderFromOtherHalf(from, to, current);
        if (FactorsListsDiffer(from.FFactors, to.FFactors) &&
            ThePrompts().confirmYesNo(QStringLiteral("The Factors/Lists information is different. Copy that too?")))
            to.FFactors = from.FFactors;
        RefreshRaceView();
        SetMainTitle();
        ShowCompetitorCounts();
        SetStatusText(0, QString());
        FillCompetitorGrid();
        ConfigureMainFormForRace();
        QApplication::processEvents();
        ReadHeaderFromMainForm();
    });
}

void TMainForm::copyFactorsFromOtherHalf()
{
    GuardedVoid(Module, 4193, [&] {
        CurrentHalf().NonComp.FFactors = Race.Sex[OtherGender(Race)].NonComp.FFactors;
        RefreshRaceView();
    });
}

// ---- Keys ----

bool TMainForm::refusesKey(QKeyEvent *event)
{
    return Guarded(Module, 4196, false, [&] {
        if (IsEnterKey(event->key()))
            return true;
        const QString text = event->text();
        return text.size() == 1 && RefusesCharacter(text.at(0), IsCanadianRace());
    });
}

QWidget *TMainForm::MoveToNextField(QWidget *container, QWidget *sender, int key)
{
    return Guarded(Module, 4240, static_cast<QWidget *>(nullptr), [&]() -> QWidget * {
        if (!container || !sender || !IsEnterKey(key))
            return nullptr;
        // The sender's place among the container's own children (a field in a nested box counts
        // as that box).
        QWidget *own = sender;
        while (own && own->parentWidget() != container)
            own = own->parentWidget();
        if (!own)
            return nullptr;
        // The tab order of the container's children: their order in the focus chain.
        QList<QWidget *> order;
        QWidget *w = container->nextInFocusChain();
        for (int guard = 0; w && w != container && guard < 100000; ++guard, w = w->nextInFocusChain())
            if (w->parentWidget() == container && !order.contains(w))
                order << w;
        const qsizetype from = order.indexOf(own);
        if (from < 0)
            return nullptr;
        for (qsizetype i = from + 1; i < order.size(); ++i) {
            QWidget *next = order[i];
            if (IsEnterField(next) && next->isEnabled() && next->isVisibleTo(container)) {
                next->setFocus(Qt::TabFocusReason);
                return next;
            }
        }
        return nullptr;
    });
}

// ---- Labels ----

void TMainForm::openZentrovaSite()
{
    GuardedVoid(Module, 4250, [&] {
        const QString url = ServiceSettings().ZentrovaSite;
        if (!url.isEmpty())
            OpenWithDesktop(url);
    });
}

namespace {

void MoveBox(TMainForm &form, int dx, int dy)
{
    if (auto *box = Find<QWidget>(form, "SnowboardToddBox"))
        box->move(box->x() + dx, box->y() + dy);
}

} // namespace

void TMainForm::Label190Click()
{
    GuardedVoid(Module, 4252, [&] { MoveBox(*this, -40, 0); });
}

void TMainForm::Label193Click()
{
    GuardedVoid(Module, 4253, [&] { MoveBox(*this, 40, 0); });
}

void TMainForm::Label194Click()
{
    GuardedVoid(Module, 4254, [&] { MoveBox(*this, 0, -40); });
}

void TMainForm::Label195Click()
{
    GuardedVoid(Module, 4255, [&] { MoveBox(*this, 0, 40); });
}

} // namespace pistora
