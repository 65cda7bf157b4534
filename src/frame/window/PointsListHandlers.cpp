// The Defaults command and the points-list choice boxes of the Factors / Lists tab: which lists the
// half on screen uses, stored in its F-factors, and the reload they offer.

#include "frame/window/PointsListsController.h"

#include "frame/window/MainForm.h"

#include "frame/dialogs/DefaultsForm.h"
#include "frame/dialogs/HelpForms.h"
#include "frame/tabs/FactorsTab.h"
#include "widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "frame/rules/PointsListChoice.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// The Factors / Lists tab's boxes, each beside the text the rules give it or take from it.
struct ListBoxType {
    QComboBox *Box;
    // Pointers to members, not values: one row can thus read from, write to or fill its box with
    // whatever boxes or choices object the caller holds.
    QString PointsListBoxesType::*Text;
    const QStringList PointsListChoicesType::*Items;
};

// The one table behind reading, showing and filling the boxes. A further list box needs a row here
// and a member in both types; the loops below then cover it.
QList<ListBoxType> ListBoxes(const TFactorsTab &tab)
{
    return {{tab.nationalMenListBox, &PointsListBoxesType::NationalMen, &PointsListChoicesType::NationalMen},
            {tab.nationalWomenListBox, &PointsListBoxesType::NationalWomen, &PointsListChoicesType::NationalWomen},
            {tab.fisMenListBox, &PointsListBoxesType::FISMen, &PointsListChoicesType::FISMen},
            {tab.fisWomenListBox, &PointsListBoxesType::FISWomen, &PointsListChoicesType::FISWomen},
            {tab.officialsListBox, &PointsListBoxesType::Officials, &PointsListChoicesType::Officials},
            {tab.paraListBox, &PointsListBoxesType::Para, &PointsListChoicesType::Para}};
}

PointsListBoxesType ReadListBoxes(const TFactorsTab &tab)
{
    PointsListBoxesType boxes;
    for (const ListBoxType &b : ListBoxes(tab))
        boxes.*b.Text = b.Box->currentText();
    return boxes;
}

// After a national or FIS list was chosen: offers the reload of the competitors' points when the
// list chosen for the half on screen is a real one.
void OfferReload(TMainForm &form, const QComboBox *menBox, const QComboBox *womenBox)
{
    // A CurrentSex of 2 takes the women's box, and any other value the men's. The list chosen for
    // the other sex therefore never leads to the question.
    const QComboBox *box = Race.CurrentSex == 2 ? womenBox : menBox;
    if (!OffersReloadFromLists(CurrentHalf().NumberComps, box->currentText()))
        return;
    // Going through the action instead of calling the reload directly respects its enabled state,
    // and a missing action is passed over. The command is ReloadFromSeedList1Click, which still
    // shows its own options before it changes anything.
    if (ThePrompts().confirmYesNo(ReloadFromListsQuestion()))
        if (QAction *a = form.Commands().Action(QStringLiteral("ReloadFromSeedList1")); a && a->isEnabled())
            a->trigger();
}

} // namespace

// The dialog is built at the first call and reused, so its two hooks are set only once. What can
// change between openings, namely the list choices, the button's state and the values, is put in
// again each time.
void TPointsListsController::showDefaults()
{
    GuardedVoid(Module, 1701, [&] {
        if (!DefaultsForm) {
            DefaultsForm = new TDefaultsForm(&shell_);
            DefaultsForm->ReloadLists = [this] { ReloadOfficialsList(); };
            DefaultsForm->OpenLoadPointsLists = [this] { openPointsListDownload(); };
        }
        // The lists found in the points-list folder may have changed since the last opening.
        DefaultsForm->ShowPointsListChoiceItems(PointsListChoices);
        // The dialog's button follows the menu action, because openPointsListDownload does nothing
        // while that action is disabled.
        if (QAction *a = shell_.Commands().Action(QStringLiteral("LoadPointsLists1")))
            DefaultsForm->loadListsButton->setEnabled(a->isEnabled());
        // Written after the choice items, so the stored list names are set into boxes that already
        // hold the current entries. The values are read back only on OK; after Cancel this method
        // leaves ProgramDefaults as it was.
        DefaultsForm->WriteDefaultsForm(ProgramDefaults);
        if (DefaultsForm->exec() == QDialog::Accepted)
            DefaultsForm->ReadDefaultsForm(ProgramDefaults);
    });
}

void TPointsListsController::openPointsListDownload()
{
    if (QAction *a = shell_.Commands().Action(QStringLiteral("LoadPointsLists1")); a && a->isEnabled())
        a->trigger();
}

void TPointsListsController::ShowPointsListChoices()
{
    GuardedVoid(Module, 1702, [&] {
        // The texts now on screen are the starting values; the rules then adjust them from the
        // half's stored choices and the program defaults, and the result goes back into the same
        // boxes.
        PointsListBoxesType boxes = ReadListBoxes(*shell_.FactorsTab);
        ShowPointsListChoicesInto(CurrentHalf().NonComp, ProgramDefaults, boxes);
        for (const ListBoxType &b : ListBoxes(*shell_.FactorsTab)) {
            // Keeps the box's change signals silent while code sets its text, so that showing a
            // stored choice is not taken for a new one.
            const QSignalBlocker blocker(b.Box);
            ShowComboText(b.Box, boxes.*b.Text);
        }
    });
}

// The counterpart of ShowPointsListChoices: it takes the texts of all the boxes, not just the one
// that changed, into the current half.
void TPointsListsController::StorePointsListChoice()
{
    GuardedVoid(Module, 1703,
                [&] { StorePointsListChoiceFrom(ReadListBoxes(*shell_.FactorsTab), CurrentHalf().NonComp); });
}

void TPointsListsController::ShowPointsListChoiceItems()
{
    GuardedVoid(Module, 1704, [&] {
        // Before its first opening the dialog does not exist. Nothing is lost, as showDefaults
        // fills in the choices itself.
        if (DefaultsForm)
            DefaultsForm->ShowPointsListChoiceItems(PointsListChoices);
        for (const ListBoxType &b : ListBoxes(*shell_.FactorsTab)) {
            const QSignalBlocker blocker(b.Box);
            ReplaceComboItems(b.Box, PointsListChoices.*b.Items);
        }
    });
}

void TPointsListsController::chooseNationalList()
{
    GuardedVoid(Module, 1705, [&] {
        // Stored first, so that the reload works from the new choice. The offer comes last because
        // reloading the competitors' points draws on the lists as loaded by then.
        StorePointsListChoice();
        ReloadNationalList();
        OfferReload(shell_, shell_.FactorsTab->nationalMenListBox, shell_.FactorsTab->nationalWomenListBox);
    });
}

void TPointsListsController::chooseFISList()
{
    GuardedVoid(Module, 1706, [&] {
        StorePointsListChoice();
        ReloadFISList();
        OfferReload(shell_, shell_.FactorsTab->fisMenListBox, shell_.FactorsTab->fisWomenListBox);
    });
}

void TPointsListsController::chooseParaList()
{
    GuardedVoid(Module, 1707, [&] {
        StorePointsListChoice();
        // The para choice is loaded through the FIS reload. Unlike the national and FIS choices,
        // it is not followed by an offer to reload the competitors.
        ReloadFISList();
    });
}

void TPointsListsController::chooseOfficialsList()
{
    GuardedVoid(Module, 1708, [&] {
        // The officials' choice is handed both the half and the program defaults, which is why the
        // defaults are saved at the end; the other choices leave them alone.
        StoreOfficialsListChoice(shell_.FactorsTab->officialsListBox->currentText(), CurrentHalf().NonComp,
                                 ProgramDefaults);
        ReloadOfficialsList();
        SaveDefaults();
    });
}

TPointsListsController::TPointsListsController(TMainForm &shell)
    : shell_(shell)
{
    shell_.Commands().SetCommand(QStringLiteral("Defaults1"), [this] { showDefaults(); });
    TFactorsTab *tab = shell_.FactorsTab;
    // The activated signal comes only from the user, also when the same entry is picked again.
    // Boxes filled by code thus start no reload, and picking the current entry once more reloads
    // its list.
    for (QComboBox *box : {tab->nationalMenListBox, tab->nationalWomenListBox})
        connect(box, &QComboBox::activated, this, [this] { chooseNationalList(); });
    for (QComboBox *box : {tab->fisMenListBox, tab->fisWomenListBox})
        connect(box, &QComboBox::activated, this, [this] { chooseFISList(); });
    connect(tab->paraListBox, &QComboBox::activated, this, [this] { chooseParaList(); });
    connect(tab->officialsListBox, &QComboBox::activated, this, [this] { chooseOfficialsList(); });
    shell_.Commands().SetButtonCommand(tab->paraListInfoButton, [this] {
        TParaPointsListInfoForm info(&shell_);
        info.exec();
    });
    shell_.Commands().SetButtonCommand(tab->canadianListsHelpButton, [this] {
        TCanPointsHelpForm help(&shell_);
        help.exec();
    });
    installListCommands();
}

} // namespace pistora
