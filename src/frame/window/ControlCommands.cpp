// The buttons and keys of the main window and the commands they run. A button is enabled only
// while its command has a handler, as the menu items are, so a button whose work is not built
// never looks as if it did something; the areas install the handlers with SetCommand.

#include "frame/window/MainForm.h"
#include "frame/window/GridKeyBindings.h"

#include "frame/tabs/CompetitorsTab.h"
#include "widgets/ControlLookup.h"

#include "core/base/ErrorTrace.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>

namespace pistora {

namespace {

// The property that keeps whether the window wants a bound button enabled, whatever its command.
const char *const WantedEnabled = "pistoraWantedEnabled";

enum class Trigger { Click, MouseUp };

// Every button of the main window and the command it runs. The command of a button that shares
// its work with a menu item is that item's name; the others are named after the button.
const struct {
    const char *Button;
    const char *Command;
    Trigger When = Trigger::Click;
} WindowButtons[] = {
    // The welcome panel.
    {"WelcomeNewButton", "New1"},
    {"WelcomeOpenButton", "Open1"},
    {"SpeedButton2", "Defaults1"},
    // The Competitors tab. Sort and Other Options open their pop-ups on any mouse button's release.
    {"InsertCompButton", "Insert1"},
    {"EditCompButton", "EditPopup"},
    {"DeleteButton", "DeletePopUp"},
    {"FindButton", "FindButton"},
    {"SortButton", "SortButton", Trigger::MouseUp},
    {"MoveButton", "MoveButton"},
    {"PrintButton", "PrintButton"},
    {"OtherOptionsButton", "OtherOptionsButton", Trigger::MouseUp},
    {"TODEditButton", "TODEditButton"},
    {"TODFixButton", "TODFixButton"},
    {"HideButton", "HideButton"},
    {"HideHelpButton", "HideHelpButton"},
    {"StatsButton", "StatsButton"},
    {"SendUSCSAButton", "SendUSCSAButton"},
    {"ExposeButton", "ExposeButton"},
    // The Header tab.
    {"CanHideButton", "CanHideButton"},
    {"CanHideHelpButton", "CanHideHelpButton"},
    {"SpeedButton29", "SpeedButton29"},
    {"SpeedButton30", "SpeedButton30"},
    {"SpeedButton33", "SpeedButton33"},
    {"ParaEventButton", "ParaEventButton"},
    {"CopyHeaderFromOtherGenderButton", "CopyHeaderFromOtherGenderButton"},
    // The Factors / Lists tab.
    {"SSAAdderSpeedButton", "SSAAdderSpeedButton"},
    {"ParaPointsListInfoButton", "ParaPointsListInfoButton"},
    {"LoadPointsListButton", "LoadPointsLists1"},
    {"CanadianPointsHelpButton", "CanadianPointsHelpButton"},
    {"USCSADownloadButton", "USCSADownloadButton"},
    {"USCSADownloadHelpButton", "USCSADownloadHelpButton"},
    {"CopyFactorsListsButton", "CopyFactorsListsButton"},
    // The Officials tab: one person from the other half, the whole tab, the judges' functions.
    {"SpeedButton4", "SpeedButton4"},
    {"SpeedButton5", "SpeedButton5"},
    {"SpeedButton6", "SpeedButton6"},
    {"SpeedButton7", "SpeedButton7"},
    {"SpeedButton8", "SpeedButton8"},
    {"SpeedButton9", "SpeedButton9"},
    {"SpeedButton10", "SpeedButton10"},
    {"SpeedButton11", "SpeedButton11"},
    {"SpeedButton12", "SpeedButton12"},
    {"SpeedButton13", "SpeedButton13"},
    {"SpeedButton14", "SpeedButton14"},
    {"SpeedButton16", "SpeedButton16"},
    {"SpeedButton26", "SpeedButton26"},
    {"SpeedButton27", "SpeedButton27"},
    {"SpeedButton28", "SpeedButton28"},
    {"CopyOfficialsButton", "CopyOfficialsButton"},
    {"SpeedButton3", "SpeedButton3"},
    {"SpeedButton17", "SpeedButton17"},
    {"SpeedButton18", "SpeedButton18"},
    {"SpeedButton19", "SpeedButton19"},
    {"SpeedButton20", "SpeedButton20"},
    {"SpeedButton31", "SpeedButton31"},
    {"SpeedButton21", "SpeedButton21"},
    {"SpeedButton22", "SpeedButton22"},
    {"SpeedButton23", "SpeedButton23"},
    {"SpeedButton24", "SpeedButton24"},
    {"SpeedButton25", "SpeedButton25"},
    {"SpeedButton32", "SpeedButton32"},
    // The Run Data and Intermediates / Speed Traps tabs.
    {"CopyRunDataButton", "CopyRunDataButton"},
    {"MappingButton", "MappingButton"},
    {"CopyIntervalSpeedDataButton", "CopyIntervalSpeedDataButton"},
    // The Skeyna tab.
    {"ServerButton", "ServerButton"},
    {"PortButton", "PortButton"},
    {"DSTimeButton", "DSTimeButton"},
    // The Zentrova tab.
    {"SpeedButton1", "SpeedButton1"},
    {"RTRegisterRaceButton", "RTRegisterRaceButton"},
    {"HowToUseZVButton", "HowToUseZVButton"},
};

// The competitor grid's keys and double click: each does what its button does, and nothing while
// the button is disabled.
const GridKeyBindingType GridKeys[] = {
    {Qt::Key_Insert, QChar(), "InsertCompButton"}, {0, u'I', "InsertCompButton"},
    {0, u'E', "EditCompButton"},                   {Qt::Key_Delete, QChar(), "DeleteButton"},
    {0, u'D', "DeleteButton"},                     {0, u'F', "FindButton"},
    {0, u'M', "MoveButton"},
};
const char *const GridDoubleClickButton = "EditCompButton";

// Runs the command when any mouse button is released over the enabled button.

} // namespace

QList<GridKeyBindingType> GridKeyBindings()
{
    return QList<GridKeyBindingType>(std::begin(GridKeys), std::end(GridKeys));
}

void TMainForm::bindWindowButtons()
{
    for (const auto &b : WindowButtons)
        if (auto *button = FindControl<QAbstractButton>(centralWidget(), b.Button))
            Commands().BindButton(button, QString::fromLatin1(b.Command), b.When == Trigger::MouseUp);
}

void TMainForm::RunGridKey(int key, const QString &text)
{
    GuardedVoid("Main", 2301, [&] {
        const QChar letter = text.size() == 1 ? text.at(0).toUpper() : QChar();
        for (const GridKeyBindingType &k : GridKeys) {
            const bool matches = k.Key != 0 ? k.Key == key : (!letter.isNull() && k.Letter == letter);
            if (!matches)
                continue;
            if (auto *button = CompetitorsTab->findChild<QAbstractButton *>(QString::fromLatin1(k.Button));
                button && button->isEnabled())
                Commands().RunCommand(Commands().ButtonCommand(button));
            return;
        }
    });
}

void TMainForm::CompGridDblClick()
{
    GuardedVoid("Main", 2302, [this] {
        if (auto *button = CompetitorsTab->findChild<QAbstractButton *>(QString::fromLatin1(GridDoubleClickButton));
            button && button->isEnabled())
            Commands().RunCommand(Commands().ButtonCommand(button));
    });
}

} // namespace pistora
