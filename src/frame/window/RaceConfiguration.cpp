// The main window takes the shape of the race on screen: the rule tables by race type say what
// each named control and menu item shows, enables and reads; this applies them.

#include "frame/window/SettingsTabsController.h"

#include "frame/window/MainForm.h"
#include "frame/window/RaceFileView.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "widgets/ControlLookup.h"
#include "widgets/TabControls.h"
#include "core/base/ErrorTrace.h"
#include "core/results/Lookup.h"
#include "core/results/RaceCodes.h"
#include "frame/rules/RaceConfigurationRules.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace pistora {

namespace {

void SetText(QObject *target, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(target))
        SetCaption(label, text);
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(target))
        box->setTitle(text);
    else if (auto *combo = qobject_cast<QComboBox *>(target))
        ShowComboText(combo, text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
}

} // namespace

QMap<QString, ControlSettingType> TSettingsTabsController::RaceConfigurationShown() const
{
    const HeaderDataType &h = CurrentHalf().NonComp.Header;
    ConfigurationControlsType controls;
    controls.SCEventOne = shell_.HeaderTab->combinedFirstEventBox->currentText();
    controls.SCEventTwo = shell_.HeaderTab->combinedSecondEventBox->currentText();
    controls.OverwritePtsRange = shell_.HeaderTab->overwritePointsRangeCheck->isChecked();
    controls.USCSAEvent = shell_.HeaderTab->uscsaCheck->isChecked();
    controls.SpeedTraps = shell_.IntervalsTab->SpeedTrapCount();
    controls.PrintingTimer = WindowState().PrintingTimerSelected;
    controls.Canadian = IsCanadianRace();
    return RaceConfiguration(RaceFactsFor(h, Race.CurrentSex, controls));
}

void TSettingsTabsController::ConfigureMainFormForRace()
{
    GuardedVoid("Main", 1801, [this] {
        const QMap<QString, ControlSettingType> settings = RaceConfigurationShown();

        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            const QString &name = it.key();
            const ControlSettingType &s = it.value();
            if (s.Command) {
                applyToCommand(name, s);
                continue;
            }
            QWidget *w = shapedControl(name);
            if (!w)
                continue;
            if (s.Text)
                SetText(w, *s.Text);
            if (s.ItemIndex) {
                if (auto *group = qobject_cast<TRadioGroup *>(w))
                    group->SetItemIndex(*s.ItemIndex);
                else if (auto *combo = qobject_cast<QComboBox *>(w))
                    ShowComboItem(combo, *s.ItemIndex);
            }
            // The rules' positions are the design's; the tab has made room for its captions.
            int left = s.Left ? SpreadLeft(w->parentWidget(), *s.Left) : w->x();
            int top = s.Top.value_or(w->y());
            if (!s.LeftOf.isEmpty())
                if (const QWidget *other = shapedControl(s.LeftOf))
                    left = other->x();
            if (!s.TopOf.isEmpty())
                if (const QWidget *other = shapedControl(s.TopOf))
                    top = other->y();
            if (left != w->x() || top != w->y())
                w->move(left, top);
            if (s.Enabled) {
                // A button keeps to its command: without a handler it stays disabled.
                if (auto *button = qobject_cast<QAbstractButton *>(w);
                    button && !shell_.Commands().ButtonCommand(button).isEmpty())
                    shell_.Commands().SetButtonEnabled(button, *s.Enabled);
                else
                    w->setEnabled(*s.Enabled);
            }
            if (s.Visible)
                w->setVisible(*s.Visible);
        }
        UpdateEETMenu();
        shell_.FileView().SetMainTitle();
    });
}

QWidget *TSettingsTabsController::shapedControl(const QString &name)
{
    if (QWidget *known = shapedControls_.value(name))
        return known;
    // The tabs hold the controls; the window's dialogs share some of their names.
    QWidget *control = FindControl<QWidget>(shell_.PageControl1, name);
    if (control)
        shapedControls_.insert(name, control);
    return control;
}

void TSettingsTabsController::applyToCommand(const QString &name, const ControlSettingType &s)
{
    QAction *action = shell_.CommandItem(name);
    if (!action) {
        // A command that is only a button of a tab ("Send to USCSA").
        for (QAbstractButton *button : shell_.Commands().CommandButtons(name)) {
            if (s.Visible)
                button->setVisible(*s.Visible);
            if (s.Enabled)
                shell_.Commands().SetButtonEnabled(button, *s.Enabled);
        }
        return;
    }
    if (s.Text)
        action->setText(*s.Text);
    if (s.Visible)
        action->setVisible(*s.Visible);
    // A command without its handler stays disabled whatever the race; a submenu has none.
    if (s.Enabled)
        action->setEnabled(*s.Enabled && (action->menu() || shell_.Commands().HasCommand(name)));
}

} // namespace pistora
