// The Officials tab's handlers: the look-up in the officials list while a name is typed, the
// formatting and history of every name box of the main window on exit, the keys of the tab, and the
// buttons that copy people from the other half.

#include "frame/window/OfficialsLookupController.h"

#include "widgets/FieldHooks.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListView.h"
#include "frame/window/SettingsTabsView.h"
#include "frame/dialogs/OfficialsMatchForm.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"

#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FileUtils.h"
#include "frame/rules/OfficialLookup.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/base/TextUtils.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

namespace pistora {

namespace {

// The guards of the main window's start-up and close use the same module name, so it is the number
// that tells the handlers apart.
constexpr const char *Module = "Main";

// The officials' rows of the tab, in the order of TOfficialsTab::OfficialRows.
OfficialType OfficialsDataType::*const OfficialFields[] = {
    &OfficialsDataType::TD,          &OfficialsDataType::Ref,        &OfficialsDataType::AsstRef,
    &OfficialsDataType::ChiefOfRace, &OfficialsDataType::ChiefOfCrs, &OfficialsDataType::StartRef,
    &OfficialsDataType::FinishRef,   &OfficialsDataType::CrsSetter1, &OfficialsDataType::CrsSetter2,
    &OfficialsDataType::RaceAdmin,   &OfficialsDataType::ChiefOfTC,  &OfficialsDataType::PacketAssembler,
};

// Gives a reference into Race, not a copy, so it must be taken anew after a switch of halves, when
// the other half is a different one.
NonCompType &OtherHalf()
{
    return Race.Sex[OtherGender(Race)].NonComp;
}

// The box's signals are held back so that a text written by the program does not set off the
// handlers meant for the user's own choices. Only the shown text changes; no history entry is
// added here.
void SetBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    box->setEditText(text);
}

void SetEditText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

} // namespace

// Notes which name box is being worked on, its number box if it has one, and the text it held on
// entry. The look-up, the accept and the exit handler all work from these three, not from the box
// that sent the event, so this has to run when the focus enters.
void TOfficialsLookupController::beginOfficialEntry(QComboBox *sender)
{
    GuardedVoid(Module, 1601, [&] {
        OfficialNameControl = sender;
        OfficialNumberControl = shell_.OfficialsTab->NumberBoxOf(sender);
        OfficialNameHold = sender->currentText();
    });
}

// Forerunners have no number, and the null left here tells the other methods so: no number is
// looked up or filled in. The text held on entry is not noted either, so finishNameEntry judges a
// change in another way.
void TOfficialsLookupController::beginForerunnerEntry(QComboBox *sender)
{
    GuardedVoid(Module, 1602, [&] {
        OfficialNameControl = sender;
        OfficialNumberControl = nullptr;
    });
}

// Shows the matches for the typed text in the panel beside the name box. An answer of Unchanged
// leaves the panel as it stands, open or closed, while an empty list closes it.
// OfficialNameControl must be set, since the panel is placed by it.
void TOfficialsLookupController::ShowOfficialMatches(const QString &text)
{
    GuardedVoid(Module, 1603, [&] {
        const OfficialMatchesType matches = FindOfficialMatches(text, OfficialsList);
        if (matches.Unchanged)
            return;
        QFrame *panel = shell_.OfficialsTab->lookupPanel;
        QListWidget *list = shell_.OfficialsTab->lookupList;
        list->clear();
        if (matches.Lines.isEmpty()) {
            panel->hide();
            return;
        }
        list->addItems(matches.Lines);
        // The first match is selected at once, so Enter can accept it without the arrow keys, and
        // AcceptOfficialLookup finds a current item.
        list->setCurrentRow(0);
        panel->move(shell_.OfficialsTab->LookupPanelPlace(OfficialNameControl));
        panel->show();
        // Brings the panel in front of the other widgets on the tab, which would otherwise cover
        // it.
        panel->raise();
    });
}

void TOfficialsLookupController::lookUpOfficial(QComboBox *sender)
{
    GuardedVoid(Module, 1604, [&] {
        (void)sender;
        // Accepting a match clears the control, so a late signal from the box finds nothing to
        // look up.
        if (!OfficialNameControl)
            return;
        ShowOfficialMatches(OfficialNameControl->currentText());

        // A complete "Last, First (NAT)" text picked from the history (or one whose number is still
        // missing) is looked up to fill the number.
        if (!OfficialNumberControl)
            return;
        const QString text = OfficialNameControl->currentText();
        if (!IsCompleteOfficialName(text))
            return;
        // The comparison with the history ignores case, so a name typed in small letters still
        // counts as known.
        const bool inHistory = OfficialNameControl->findText(text, Qt::MatchFixedString) >= 0;
        // A number is kept only when the name is not in the history. Take a complete "Smith, Ann
        // (USA)" beside a filled number box: if the name is new the number stays; if it is in the
        // history, the number may belong to whoever stood there before, so it is looked up afresh.
        if (!OfficialNumberControl->text().isEmpty() && !inHistory)
            return;
        // Held in a local, since the dialog below runs its own event loop, and changes of focus in
        // it could set OfficialNumberControl to another box.
        QLineEdit *numberBox = OfficialNumberControl;
        // Emptied before the search, so that no match, too many matches or a cancelled dialog
        // leaves the box blank instead of showing another person's number.
        SetEditText(numberBox, QString());
        const QString searchName = OfficialSearchName(text);
        // Made on first use and kept for later look-ups; the window owns it. The items are
        // replaced each time, so nothing remains of the previous search.
        if (!OfficialsMatchForm)
            OfficialsMatchForm = new TOfficialsMatchForm(&shell_);
        OfficialsMatchForm->NameLabel->setText(searchName);
        const QStringList items = OfficialMatchItems(searchName, OfficialsList);
        OfficialsMatchForm->SetItems(items);
        QString taken;
        // Beyond the limit the user is told and the dialog is not opened. The number box remains
        // empty.
        if (items.size() > MaxOfficialMatchItems) {
            ThePrompts().showMessage(TooManyOfficialMatchesText(searchName), PromptKind::Plain);
            return;
        }
        // A single match is taken without asking, several go to the dialog, and none leaves taken
        // empty, so the number is not written.
        if (items.size() == 1)
            taken = items.first();
        else if (items.size() > 1 && OfficialsMatchForm->exec() == QDialog::Accepted)
            taken = OfficialsMatchForm->SelectedItem();
        if (!taken.isEmpty())
            SetEditText(numberBox, NumberOfMatchItem(taken));
    });
}

// Puts the selected match into the name and number boxes that were being worked on. The boxes are
// copied to locals first, as the shared state is cleared before it is used. Without a number box,
// as for a forerunner, or without a selected line, only the panel is closed.
void TOfficialsLookupController::AcceptOfficialLookup()
{
    GuardedVoid(Module, 1605, [&] {
        QComboBox *nameBox = OfficialNameControl;
        QLineEdit *numberBox = OfficialNumberControl;
        QListWidget *list = shell_.OfficialsTab->lookupList;
        // The state is cleared first: moving the focus below leaves the name box, whose exit then
        // only stores the tab.
        shell_.OfficialsTab->lookupPanel->hide();
        OfficialNameControl = nullptr;
        OfficialNumberControl = nullptr;
        if (!nameBox || !numberBox || !list->currentItem())
            return;
        const AcceptedOfficialType accepted =
            AcceptOfficialLine(list->currentItem()->text(), ProgramDefaults.Header.Country);
        // The packet assembler's second box holds a telephone number, which the number from the
        // list must not overwrite.
        if (numberBox != shell_.OfficialsTab->packetAssemblerPhoneEdit)
            SetEditText(numberBox, accepted.Number);
        SetBoxText(nameBox, accepted.Name);
        // Only a name with a comma, in the "Last, First" form, goes into the history, so fragments
        // do not pile up there.
        if (accepted.Name.contains(u','))
            SaveBoxHistory(nameBox, nameBox->objectName());
        OfficialNameHold.clear();
        numberBox->setFocus(Qt::OtherFocusReason);
        tabs_.ReadHeaderFromMainForm();
    });
}

void TOfficialsLookupController::finishNameEntry(QComboBox *sender)
{
    GuardedVoid(Module, 1606, [&] {
        (void)sender;
        // A forerunner's box keeps no text of its entry: its name is tidied when it differs from
        // what the tab showed, so a name only looked at is never changed.
        QComboBox *box = OfficialNameControl;
        // Any name box with a number box is compared with the text noted on entry; a box without
        // one asks the settings tabs. After an accepted match OfficialNameControl is null, so
        // nothing counts as changed and the accepted text is not formatted again.
        const bool changed = box && (OfficialNumberControl || shell_.OfficialsTab->NumberBoxOf(box)
                                         ? box->currentText() != OfficialNameHold
                                         : tabs_.ChangedSinceShown(box));
        if (changed) {
            const QString text =
                FormatOfficialWithNation(box->currentText(), CurrentHalf().NonComp.Header.Country);
            SetBoxText(box, text);
            // Names without a number are only formatted, and the packet assembler's telephone is
            // kept out here as well.
            if (OfficialNumberControl && OfficialNumberControl != shell_.OfficialsTab->packetAssemblerPhoneEdit) {
                QString number = OfficialNumberControl->text();
                // The number goes in as it stands and is written back only when
                // CompleteOfficialFromList answers true, so a name the list cannot complete keeps
                // what the user typed.
                if (CompleteOfficialFromList(box->currentText(), number))
                    SetEditText(OfficialNumberControl, number);
            }
            if (box->currentText().contains(u','))
                SaveBoxHistory(box, box->objectName());
        }
        OfficialNameHold.clear();
        // Done whether or not the name changed, so leaving a name box always hands the tab's
        // contents to the race.
        tabs_.ReadHeaderFromMainForm();
    });
}

// Answers true when it has used the key, which then does not reach the box. With the panel closed
// or empty, and for other keys, it answers false and the box keeps its own use of the arrows. The
// selection stops at the ends: of five lines, Up on row 0 stays at 0 and Down on row 4 stays at 4.
bool TOfficialsLookupController::moveInLookupList(QKeyEvent *event)
{
    return Guarded(Module, 1607, false, [&] {
        QListWidget *list = shell_.OfficialsTab->lookupList;
        if (shell_.OfficialsTab->lookupPanel->isHidden() || list->count() == 0)
            return false;
        if (event->key() == Qt::Key_Up) {
            list->setCurrentRow(std::max(0, list->currentRow() - 1));
            return true;
        }
        if (event->key() == Qt::Key_Down) {
            list->setCurrentRow(std::min(list->count() - 1, list->currentRow() + 1));
            return true;
        }
        return false;
    });
}

// Takes the press of Enter away from the box in all cases. A plain Enter has its effect on the
// release, in enterOnOfficialsTab; acting on the press too would handle one stroke twice.
bool TOfficialsLookupController::acceptLookupKey(QKeyEvent *event)
{
    return Guarded(Module, 1608, false, [&] {
        if (!IsEnterKey(event->key()))
            return false;
        // Ctrl+Enter accepts the match; Enter itself never reaches the box.
        if ((event->modifiers() & Qt::ControlModifier) && !shell_.OfficialsTab->lookupPanel->isHidden())
            AcceptOfficialLookup();
        return true;
    });
}

// Called on the release of a key. With the panel open Enter accepts the selected match; with it
// closed Enter moves on to the next field.
void TOfficialsLookupController::enterOnOfficialsTab(QWidget *sender, int key)
{
    GuardedVoid(Module, 1609, [&] {
        if (!IsEnterKey(key))
            return;
        if (!shell_.OfficialsTab->lookupPanel->isHidden())
            AcceptOfficialLookup();
        else
            fields_.MoveToNextField(shell_.OfficialsTab, sender, key);
    });
}

// Finds the person by the button that was pressed, first among the rows of officials, then among
// the jury and the head judge, and writes the other half's entry into this half's boxes. The entry
// is taken as it is, so an empty one empties the name here.
void TOfficialsLookupController::copyPersonFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 1610, [&] {
        const NonCompType &other = OtherHalf();
        const QList<TOfficialsTab::PersonRow> rows = shell_.OfficialsTab->OfficialRows();
        const OfficialType *person = nullptr;
        QComboBox *nameBox = nullptr;
        QLineEdit *numberBox = nullptr;
        QString number;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].CopyButton != sender)
                continue;
            // Row and table are matched by position alone: the button of row 1 takes the second
            // entry, Ref. A row added to the tab or moved there needs the same change in
            // OfficialFields, or names would be copied into the wrong office.
            person = &(other.Officials.*OfficialFields[i]);
            nameBox = rows[i].NameBox;
            numberBox = rows[i].NumberBox;
            // The packet assembler's second box is the phone; the TD's FIS number stays.
            number = nameBox == shell_.OfficialsTab->packetAssemblerNameBox ? other.Officials.PacketAssemblerPhone
                                                                            : person->USSANum;
        }
        // These three are kept in the header and not among the officials, so the table of fields
        // above cannot reach them. The jury entries used are 1 and 2.
        const struct {
            QToolButton *button;
            QComboBox *name;
            QLineEdit *number;
            const OfficialType *person;
        } others[] = {
            {shell_.OfficialsTab->juryOneCopyButton, shell_.OfficialsTab->juryOneNameBox,
             shell_.OfficialsTab->juryOneNumberEdit, &other.Header.XCJury[1]},
            {shell_.OfficialsTab->juryTwoCopyButton, shell_.OfficialsTab->juryTwoNameBox,
             shell_.OfficialsTab->juryTwoNumberEdit, &other.Header.XCJury[2]},
            {shell_.OfficialsTab->headJudgeCopyButton, shell_.OfficialsTab->headJudgeNameBox,
             shell_.OfficialsTab->headJudgeNumberEdit, &other.Header.HalfPHeadJudge},
        };
        for (const auto &o : others)
            if (o.button == sender) {
                person = o.person;
                nameBox = o.name;
                numberBox = o.number;
                number = o.person->USSANum;
            }
        // A button found in neither table leaves the boxes alone, and the null box pointers are
        // not used.
        if (!person)
            return;
        SetBoxText(nameBox, person->Name);
        SetEditText(numberBox, number);
        // The boxes were filled with their signals held back, so the tab is read into the race
        // here explicitly.
        tabs_.ReadHeaderFromMainForm();
    });
}

// Works the other way round from the copying of one person: the race is changed first and the view
// is then filled from it. Reading the tabs in between would put the old names back over the copied
// ones.
void TOfficialsLookupController::copyOfficialsFromOtherHalf()
{
    GuardedVoid(Module, 1611, [&] {
        const NonCompType &other = OtherHalf();
        NonCompType &current = CurrentHalf().NonComp;
        // Compares addresses, not contents: when both names mean the same half there is nothing to
        // copy.
        if (&other == &current)
            return;
        // Takes all the officials at once, the packet assembler's telephone included. The judges
        // below are copied one by one, because the rest of the header belongs to its own half.
        current.Officials = other.Officials;
        current.Header.HalfPJudge = other.Header.HalfPJudge;
        current.Header.HalfPJudgeFunction = other.Header.HalfPJudgeFunction;
        current.Header.HalfPHeadJudge = other.Header.HalfPHeadJudge;
        shell_.ListView().RefreshRaceView();
    });
}

// Attaches the handlers to the boxes and buttons, so the Officials and Run Data tabs must already
// be built. The lambdas refer to this controller, and the views passed in are kept by reference
// and have to outlive it.
TOfficialsLookupController::TOfficialsLookupController(TMainForm &shell, SettingsTabsView &tabs,
                                                       SettingsFieldsView &fields)
    : shell_(shell), tabs_(tabs), fields_(fields)
{
    TOfficialsTab *tab = shell_.OfficialsTab;
    for (QComboBox *box : tab->LookupNameBoxes()) {
        OnEnter(box, [this, box] { beginOfficialEntry(box); });
        OnExit(box, [this, box] { finishNameEntry(box); });
        // Typing and picking from the history change the box; the program's own writes do not.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] { lookUpOfficial(box); });
        connect(box, &QComboBox::activated, this, [this, box] { lookUpOfficial(box); });
        // The arrows are tried first, then Enter. A key that neither uses goes on to the box as
        // usual.
        OnKeyPress(box, [this](QKeyEvent *e) { return moveInLookupList(e) || acceptLookupKey(e); });
        OnKeyRelease(box, [this, box](QKeyEvent *e) {
            // The release after Ctrl+Enter has accepted a match stays in the number box.
            if (!(e->modifiers() & Qt::ControlModifier))
                enterOnOfficialsTab(box, e->key());
        });
    }
    // Gathers the boxes that hold no looked-up name but need the same treatment: stored on exit,
    // and Enter moving on. A new plain field of the tab belongs in this list.
    QList<QLineEdit *> numberBoxes;
    for (QComboBox *box : tab->LookupNameBoxes())
        numberBoxes << tab->NumberBoxOf(box);
    for (const TOfficialsTab::JudgeRow &r : tab->JudgeRows())
        numberBoxes << r.FunctionBox;
    // The TD's FIS number too: left unread, a command that does not read the tabs back (the
    // results files) would go without it.
    numberBoxes << tab->tdFISNumberEdit;
    // The value is stored as soon as the focus leaves the box, without waiting for a save or a
    // switch of halves.
    for (QLineEdit *e : numberBoxes)
        OnExit(e, [this] { fields_.storeSettingsTabs(); });
    for (QLineEdit *e : numberBoxes)
        OnKeyRelease(e, [this, e](QKeyEvent *k) {
            if (!(k->modifiers() & Qt::ControlModifier))
                enterOnOfficialsTab(e, k->key());
        });
    // The click may first take the focus from the name box and so run finishNameEntry. That leaves
    // both controls set, so the accept still knows which boxes to fill.
    connect(tab->lookupList, &QListWidget::itemClicked, this, [this] { AcceptOfficialLookup(); });
    for (const TOfficialsTab::PersonRow &r : tab->OfficialRows()) {
        // The row belongs to a list that lives only as long as the loop, so the lambda takes a
        // copy of the button pointer and not the row.
        QToolButton *b = r.CopyButton;
        shell_.Commands().SetButtonCommand(b, [this, b] { copyPersonFromOtherHalf(b); });
    }
    // The same handler serves these three; it finds them in its second table.
    for (QToolButton *b : {tab->headJudgeCopyButton, tab->juryOneCopyButton, tab->juryTwoCopyButton})
        shell_.Commands().SetButtonCommand(b, [this, b] { copyPersonFromOtherHalf(b); });
    shell_.Commands().SetButtonCommand(tab->copyOfficialsButton, [this] { copyOfficialsFromOtherHalf(); });

    // Forerunners of the Run Data tab: the name handling without the look-up.
    for (QComboBox *box : shell_.RunDataTab->ForerunnerBoxes()) {
        // Nothing is connected to typing or to the keys here, so the panel does not open for a
        // forerunner. Leaving the box still formats a changed name and adds it to the history.
        OnEnter(box, [this, box] { beginForerunnerEntry(box); });
        OnExit(box, [this, box] { finishNameEntry(box); });
    }
}

} // namespace pistora
