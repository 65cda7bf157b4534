/*
 * Checks the officials tab in two settings. The first two tests build a bare tab and verify its
 * object names, length limits and the pairing of name boxes with number boxes. The others run
 * inside a main window and follow an entry from typing, through the matches panel or dialog, to
 * the name with its nation, the number and the history file on disk. Those tests share the globals
 * OfficialsList, Race, ProgramDefaults and DataFolder, which must be filled before the window is
 * built. A name box has to be entered with beginOfficialEntry before typing in it starts a
 * look-up.
 */
#include "frame/tabs/OfficialsTab.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pistora;

// Object names matter beyond this test: the history file of a name box is named after its box, as
// in DropDownComboBox6.txt, so renaming a box would leave its saved names behind. The limit of 26
// fits 21 columns of padded name plus a nation such as "(USA)".
TEST(OfficialsTabControls, EveryBoxCarriesItsComponentNameAndLength)
{
    TOfficialsTab tab;
    struct Row {
        const char *name;
        int maxLength;
    } rows[] = {
        {"ComboBox6", 26},  {"ComboBox18", 26}, {"ComboBox19", 26}, {"ComboBox50", 26}, {"ComboBox49", 26},
        {"ComboBox34", 26}, {"ComboBox1", 26},  {"Edit14", 8},      {"Edit2", 4},       {"Edit26", 14},
        {"Edit6", 8},       {"Edit68", 8},      {"Edit64", 8},      {"Edit79", 8},      {"Edit59", 20},
        {"Edit80", 20},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QString::fromLatin1(r.name);
        QWidget *w = tab.findChild<QWidget *>(name);
        // Fatal on purpose, because the checks below dereference the widget.
        ASSERT_NE(w, nullptr);
        // Every field is a direct child of the tab, so Enter can move through them in order.
        EXPECT_EQ(w->parentWidget(), &tab);
        // A combo box keeps its length limit on the inner line edit. NoInsert stops Qt from adding
        // typed text to the drop-down list when Enter is pressed.
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            EXPECT_EQ(box->lineEdit()->maxLength(), r.maxLength);
            EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
        } else {
            // The cast result is used directly, so a name added to the table must belong to a
            // combo box or a line edit.
            EXPECT_EQ(qobject_cast<QLineEdit *>(w)->maxLength(), r.maxLength);
        }
    }
    for (const char *button : {"SpeedButton4", "SpeedButton16", "SpeedButton26", "SpeedButton27", "SpeedButton28",
                               "SpeedButton3", "SpeedButton17", "SpeedButton31", "SpeedButton21", "SpeedButton32",
                               "CopyOfficialsButton"})
        EXPECT_NE(tab.findChild<QToolButton *>(QString::fromLatin1(button)), nullptr) << button;
    // isHidden reads the panel's own state. isVisible would be false even for an opened panel,
    // since the tab is not on screen here.
    EXPECT_TRUE(tab.lookupPanel->isHidden());
    EXPECT_EQ(tab.lookupList->parentWidget(), tab.lookupPanel);
}

// Pairing goes by person, not by kind of number: the packet assembler's partner is the phone box.
// The head judge counts as a judge, and the judge arrays are used from index 1 up to 6.
TEST(OfficialsTabControls, NumberBoxesAndJudgeBoxesPairWithTheirNameBoxes)
{
    TOfficialsTab tab;
    struct Row {
        QComboBox *name;
        QLineEdit *number;
        bool judge;
    } rows[] = {
        {tab.tdNameBox, tab.tdNumberEdit, false},
        {tab.chiefOfTCNameBox, tab.chiefOfTCNumberEdit, false},
        {tab.packetAssemblerNameBox, tab.packetAssemblerPhoneEdit, false},
        {tab.juryOneNameBox, tab.juryOneNumberEdit, false},
        {tab.juryTwoNameBox, tab.juryTwoNumberEdit, false},
        {tab.headJudgeNameBox, tab.headJudgeNumberEdit, true},
        {tab.judgeNameBoxes[1], tab.judgeNumberEdits[1], true},
        {tab.judgeNameBoxes[2], tab.judgeNumberEdits[2], true},
        {tab.judgeNameBoxes[6], tab.judgeNumberEdits[6], true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name->objectName().toStdString());
        EXPECT_EQ(tab.NumberBoxOf(r.name), r.number);
        EXPECT_EQ(tab.IsJudgeNameBox(r.name), r.judge);
    }
    // The sum is 21. A name box added to the look-up has to be added here as well.
    EXPECT_EQ(tab.LookupNameBoxes().size(), 12 + 2 + 1 + 6);
    EXPECT_EQ(tab.NumberBoxOf(nullptr), nullptr);
}

// ---- The look-up and the name handlers, in the main window ----

#include "frame/window/MainForm.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/window/OfficialsLookupController.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/dialogs/OfficialsMatchForm.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Gives each test a temporary data folder, a list of four officials and a window showing half 1,
// with half 2 as the other half for the copy tests.
class OfficialsTabLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(dataDir.isValid());
        DataFolder = dataDir.path();
        // The defaults say USA and the half below says CAN, so the nation in a finished name
        // reveals which of the two sources supplied it.
        ProgramDefaults.Header.Country = QStringLiteral("USA");
        Race.CurrentSex = 1;
        // Both halves start from blank values, because Race is global and TearDown does not reset
        // it.
        Race.Sex[1].NonComp = NonCompType();
        Race.Sex[2].NonComp = NonCompType();
        Race.Sex[1].NonComp.Header.Country = QStringLiteral("CAN");
        OfficialsList.Count = 0;
        add("Smith, John", "USA", "E1234");
        add("smithers, Anna", "*", "F77");
        add("Smyth, Paul", "", "X9");
        add("Jones, Mary", "CAN", "C5");
        form = std::make_unique<TMainForm>();
        tab = form->OfficialsTab;
        // The tabs show the half, so a read-back keeps its header.
        form->SettingsTabs()->WriteHeaderToMainForm();
    }
    void TearDown() override
    {
        // The window goes first, while the list, the folder and the defaults it works with are
        // still in place.
        form.reset();
        OfficialsList.Count = 0;
        DataFolder.clear();
        ProgramDefaults = DefaultsType();
    }
    // Entries are numbered from 1: the count is raised before the write, so Entry[0] is not
    // touched. There is no bounds check here; the largest use fills up to Entry[55].
    static void add(const char *name, const char *nation, const char *number)
    {
        ++OfficialsList.Count;
        OfficialsList.Entry[OfficialsList.Count] = {QString::fromLatin1(name), QString::fromLatin1(nation),
                                                    QString::fromLatin1(number)};
    }
    // Types into a name box as the user does: entering it first.
    void type(QComboBox *box, const QString &text)
    {
        // Entry is started directly instead of through a focus change. The keys then go to the
        // inner line edit as real key events, which is what starts a look-up; setEditText does
        // not.
        form->OfficialsLookup()->beginOfficialEntry(box);
        QTest::keyClicks(box->lineEdit(), text);
    }
    // Reads the names from the first 60 characters of each panel row, dropping the padding and
    // whatever follows.
    QStringList panelNames() const
    {
        QStringList names;
        for (int i = 0; i < tab->lookupList->count(); ++i)
            names << tab->lookupList->item(i)->text().left(60).trimmed();
        return names;
    }

    QTemporaryDir dataDir;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TMainForm> form;
    TOfficialsTab *tab = nullptr;
};

} // namespace

TEST_F(OfficialsTabLookup, TypingListsMatchesUntilABlankOrParenthesis)
{
    // Matching ignores case and goes by the start of the name, so "sm" finds three of the four
    // officials.
    type(tab->tdNameBox, QStringLiteral("sm"));
    EXPECT_FALSE(tab->lookupPanel->isHidden());
    EXPECT_EQ(panelNames(), (QStringList{"Smith, John", "smithers, Anna", "Smyth, Paul"}));
    // The first row is already selected, so a match can be accepted without pressing an arrow key.
    EXPECT_EQ(tab->lookupList->currentRow(), 0);
    EXPECT_EQ(tab->lookupPanel->pos(), QPoint(575, 40));
    // The text is now "smith,", and the comma rules out "smithers, Anna".
    QTest::keyClicks(tab->tdNameBox->lineEdit(), QStringLiteral("ith,"));
    EXPECT_EQ(panelNames(), (QStringList{"Smith, John"}));
    // The blank stops the search: the list keeps the last name and comma.
    QTest::keyClicks(tab->tdNameBox->lineEdit(), QStringLiteral(" Jo"));
    EXPECT_EQ(panelNames(), (QStringList{"Smith, John"}));
    EXPECT_FALSE(tab->lookupPanel->isHidden());

    // A judge's box shows the panel further left; a single letter hides it.
    type(tab->judgeNameBoxes[1], QStringLiteral("jo"));
    EXPECT_EQ(tab->lookupPanel->pos(), QPoint(190, 40));
    EXPECT_EQ(panelNames(), (QStringList{"Jones, Mary"}));
    // Leaves "j", one letter, which is too short to search for.
    QTest::keyClick(tab->judgeNameBoxes[1]->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(tab->lookupPanel->isHidden());

    // Programmatic writes never start a look-up.
    tab->refereeNameBox->setEditText(QStringLiteral("Sm"));
    EXPECT_TRUE(tab->lookupPanel->isHidden());
}

TEST_F(OfficialsTabLookup, ArrowsChooseAndEnterAcceptsWithTheNationAndNumber)
{
    // "smi" leaves two rows, 0 and 1. Down moves to 1, the second Down stays there and Up returns
    // to 0; a selection that wrapped around would end elsewhere.
    type(tab->tdNameBox, QStringLiteral("smi"));
    QTest::keyClick(tab->tdNameBox, Qt::Key_Down);
    QTest::keyClick(tab->tdNameBox, Qt::Key_Down); // not past the last line
    QTest::keyClick(tab->tdNameBox, Qt::Key_Up);
    EXPECT_EQ(tab->lookupList->currentRow(), 0);
    QTest::keyClick(tab->tdNameBox, Qt::Key_Down);
    EXPECT_EQ(tab->lookupList->currentRow(), 1);
    // Accepting pads the 14 characters of "smithers, Anna" with 7 blanks, so the nation starts at
    // column 22 and the text fills the limit of 26 exactly.
    QTest::keyClick(tab->tdNameBox, Qt::Key_Return);
    // "*" takes the program defaults' country.
    EXPECT_EQ(tab->tdNameBox->currentText(), QStringLiteral("smithers, Anna       (USA)"));
    EXPECT_EQ(tab->tdNumberEdit->text(), QStringLiteral("F77"));
    EXPECT_TRUE(tab->lookupPanel->isHidden());
    // Accepting also ends the entry by dropping both target boxes, so the next look-up needs a new
    // beginOfficialEntry.
    EXPECT_EQ(form->OfficialsLookup()->OfficialNameControl, nullptr);
    EXPECT_EQ(form->OfficialsLookup()->OfficialNumberControl, nullptr);
    // The accepted name is saved at once, with a CRLF line end, and also becomes the first item of
    // the box's list.
    EXPECT_EQ(test::ReadBytes(dataDir.filePath(QStringLiteral("DropDownComboBox6.txt"))),
              QByteArray("smithers, Anna       (USA)\r\n"));
    EXPECT_EQ(tab->tdNameBox->findText(QStringLiteral("smithers, Anna       (USA)")), 0);
}

TEST_F(OfficialsTabLookup, CtrlEnterAndClickAcceptButNeverOverwriteThePhone)
{
    tab->packetAssemblerPhoneEdit->setText(QStringLiteral("555-1234"));
    type(tab->packetAssemblerNameBox, QStringLiteral("jo"));
    // No arrow key was pressed, so this takes the preselected row. Jones has the number C5, which
    // must not land in a phone box.
    QTest::keyClick(tab->packetAssemblerNameBox, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(tab->packetAssemblerNameBox->currentText(), QStringLiteral("Jones, Mary          (CAN)"));
    EXPECT_EQ(tab->packetAssemblerPhoneEdit->text(), QStringLiteral("555-1234"));
    EXPECT_TRUE(tab->lookupPanel->isHidden());

    // Only Smyth matches. His nation in the list is blank, and the expected USA shows that a blank
    // is treated like "*": it takes the defaults' country, not the half's CAN.
    type(tab->juryOneNameBox, QStringLiteral("Smy"));
    QListWidgetItem *item = tab->lookupList->item(0);
    ASSERT_NE(item, nullptr);
    // Emitting the signal stands in for a mouse click, which would need the row's position on
    // screen.
    Q_EMIT tab->lookupList->itemClicked(item);
    EXPECT_EQ(tab->juryOneNameBox->currentText(), QStringLiteral("Smyth, Paul          (USA)"));
    EXPECT_EQ(tab->juryOneNumberEdit->text(), QStringLiteral("X9"));
}

TEST_F(OfficialsTabLookup, LeavingABoxFormatsItsNameOnlyWhenItChanged)
{
    // Two separate rules are at work: a changed, non-empty name gets the nation, and it enters the
    // history only if it also contains a comma.
    struct Row {
        const char *name;
        const char *atEntry;
        const char *typed;
        const char *afterExit;
        bool savedInHistory;
    } rows[] = {
        {"changed name gets the half's country", "", "Doe, Jane", "Doe, Jane            (CAN)", true},
        {"unchanged name stays as it was", "Doe, Jane", "", "Doe, Jane", false},
        {"name without comma is not saved", "", "Doe", "Doe                  (CAN)", false},
        {"cleared box stays empty", "Doe, Jane", "", "", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Removing the file makes the existence check below speak for this row alone.
        QFile::remove(dataDir.filePath(QStringLiteral("DropDownComboBox7.txt")));
        tab->refereeNameBox->clear();
        tab->refereeNameBox->setEditText(QString::fromLatin1(r.atEntry));
        // Must follow the atEntry text, since the text present on entry is what finishNameEntry
        // compares against.
        form->OfficialsLookup()->beginOfficialEntry(tab->refereeNameBox);
        // The cleared row and the unchanged row hold the same data, so the row's label decides
        // which action is taken. Changing the word "cleared" in the table would change what is
        // tested.
        if (QString::fromLatin1(r.name).startsWith(QStringLiteral("cleared")))
            tab->refereeNameBox->setEditText(QString());
        else if (*r.typed)
            tab->refereeNameBox->setEditText(QString::fromLatin1(r.typed));
        form->OfficialsLookup()->finishNameEntry(tab->refereeNameBox);
        EXPECT_EQ(tab->refereeNameBox->currentText(), QString::fromLatin1(r.afterExit));
        EXPECT_EQ(QFile::exists(dataDir.filePath(QStringLiteral("DropDownComboBox7.txt"))), r.savedInHistory);
        // The held text has to be gone after every exit, or it could be compared with the next
        // box's name.
        EXPECT_TRUE(form->OfficialsLookup()->OfficialNameHold.isEmpty());
    }
}

TEST_F(OfficialsTabLookup, ForerunnerNamesGetTheNationOnEveryExit)
{
    QComboBox *forerunner = form->PageControl1->findChild<QComboBox *>(QStringLiteral("ComboBox39"));
    if (!forerunner)
        GTEST_SKIP() << "the Run Data tab has no forerunner boxes yet";
    forerunner->setEditText(QStringLiteral("Fast, Fred"));
    // The name is already there on entry and does not change, yet it still gets the nation, unlike
    // an official's name. A forerunner has no number box, hence the null below.
    form->OfficialsLookup()->beginForerunnerEntry(forerunner);
    EXPECT_EQ(form->OfficialsLookup()->OfficialNumberControl, nullptr);
    form->OfficialsLookup()->finishNameEntry(forerunner);
    EXPECT_EQ(forerunner->currentText(), QStringLiteral("Fast, Fred           (CAN)"));
    EXPECT_TRUE(QFile::exists(dataDir.filePath(QStringLiteral("DropDownComboBox39.txt"))));
}

TEST_F(OfficialsTabLookup, CompleteNameFromTheHistoryLooksUpTheNumber)
{
    const QString complete = QStringLiteral("Smith, John          (USA)");
    // One match fills the number at once.
    tab->assistantRefNameBox->addItem(complete);
    form->OfficialsLookup()->beginOfficialEntry(tab->assistantRefNameBox);
    tab->assistantRefNumberEdit->setText(QStringLiteral("old"));
    tab->assistantRefNameBox->setCurrentIndex(0);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // itself. The old number is replaced.
    Q_EMIT tab->assistantRefNameBox->activated(0);
    EXPECT_EQ(tab->assistantRefNumberEdit->text(), QStringLiteral("E1234"));

    // Several: the matches dialog offers them; OK takes the chosen one.
    add("Smith, Johnny", "USA", "E999");
    // Emptied so that E999 can only have come from the dialog. The search text "SMITH, JOHN" now
    // matches both "Smith, John" and "Smith, Johnny".
    tab->assistantRefNumberEdit->clear();
    // Queued before the look-up because that call returns only after the dialog closes; the timer
    // fires while the dialog is open. The lambda therefore has to end by accepting or rejecting
    // it.
    QTimer::singleShot(0, [this] {
        ASSERT_NE(form->OfficialsLookup()->OfficialsMatchForm, nullptr);
        EXPECT_EQ(form->OfficialsLookup()->OfficialsMatchForm->NameLabel->text(), QStringLiteral("SMITH, JOHN"));
        EXPECT_EQ(form->OfficialsLookup()->OfficialsMatchForm->Items().size(), 2);
        form->OfficialsLookup()->OfficialsMatchForm->SetItemIndex(1);
        form->OfficialsLookup()->OfficialsMatchForm->accept();
    });
    form->OfficialsLookup()->lookUpOfficial(tab->assistantRefNameBox);
    EXPECT_EQ(tab->assistantRefNumberEdit->text(), QStringLiteral("E999"));
    // Two matches give 105 + 60 = 165. The dialog object outlives its closing, so it can still be
    // read here.
    EXPECT_EQ(form->OfficialsLookup()->OfficialsMatchForm->AskedHeight(), 105 + 30 * 2);

    // Cancel leaves the number empty.
    QTimer::singleShot(0, [this] { form->OfficialsLookup()->OfficialsMatchForm->reject(); });
    // The box still holds E999 when this call starts, so the empty result shows that the look-up
    // itself clears the number.
    form->OfficialsLookup()->lookUpOfficial(tab->assistantRefNameBox);
    EXPECT_EQ(tab->assistantRefNumberEdit->text(), QString());

    // More than 50: a warning and no number.
    for (int i = 0; i < 50; ++i)
        add("Smith, John X", "USA", "N");
    // With the 50 added there are 52 matches, which is over the limit.
    form->OfficialsLookup()->lookUpOfficial(tab->assistantRefNameBox);
    EXPECT_EQ(tab->assistantRefNumberEdit->text(), QString());
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("More than 50 matches found with SMITH, JOHN\r\r")));

    // A number already there and a name not from the history: nothing is looked up.
    tab->assistantRefNumberEdit->setText(QStringLiteral("keep"));
    tab->assistantRefNameBox->setEditText(QStringLiteral("Jones, Mary          (CAN)"));
    // Jones is in the officials list as C5, so a look-up would have replaced "keep". The name is
    // missing from this box's drop-down list, and that prevents it.
    form->OfficialsLookup()->lookUpOfficial(tab->assistantRefNameBox);
    EXPECT_EQ(tab->assistantRefNumberEdit->text(), QStringLiteral("keep"));
}

TEST_F(OfficialsTabLookup, EnterMovesToTheNextFieldOfTheTab)
{
    // A tab of its own, with every row shown (the window shows only the rows a race uses).
    TOfficialsTab standalone;
    // Hides the fixture's member of the same name, so the rows below refer to the standalone tab.
    TOfficialsTab *tab = &standalone;
    struct Row {
        QWidget *from;
        int key;
        QWidget *to;
    } rows[] = {
        {tab->tdNameBox, Qt::Key_Return, tab->tdNumberEdit},
        {tab->tdNumberEdit, Qt::Key_Enter, tab->tdFISNumberEdit},
        {tab->tdFISNumberEdit, Qt::Key_Return, tab->refereeNameBox},
        {tab->packetAssemblerPhoneEdit, Qt::Key_Return, tab->juryOneNameBox},
        {tab->tdNameBox, Qt::Key_Tab, nullptr},
        {tab->judgeFunctionEdits[6], Qt::Key_Return, nullptr}, // the last field of the tab
    };
    // The result is the field moved to, or null when there is no move: for a key other than Return
    // or Enter, and after the last field.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.from->objectName().toStdString());
        EXPECT_EQ(form->HeaderFields()->MoveToNextField(tab, r.from, r.key), r.to);
    }
    // Disabled and hidden fields are skipped. With the FIS number disabled the move goes to the
    // referee's name, and once that is hidden too, to the referee's number.
    tab->tdFISNumberEdit->setEnabled(false);
    EXPECT_EQ(form->HeaderFields()->MoveToNextField(tab, tab->tdNumberEdit, Qt::Key_Return), tab->refereeNameBox);
    tab->refereeNameBox->hide();
    EXPECT_EQ(form->HeaderFields()->MoveToNextField(tab, tab->tdNumberEdit, Qt::Key_Return), tab->refereeNumberEdit);
}

TEST_F(OfficialsTabLookup, CopyButtonsTakeOnePersonFromTheOtherHalf)
{
    // Half 1 is current, so half 2 is the source. Officials come from its Officials record, but
    // the jury and the head judge from its Header.
    OfficialsDataType &o = Race.Sex[2].NonComp.Officials;
    o.TD = {QStringLiteral("Delegate, Tom"), QString(), QStringLiteral("T1")};
    o.TDFISNumber = QStringLiteral("9999");
    // The number "unused" is a decoy: the packet assembler's second box must be filled from
    // PacketAssemblerPhone.
    o.PacketAssembler = {QStringLiteral("Packer, Pat"), QString(), QStringLiteral("unused")};
    o.PacketAssemblerPhone = QStringLiteral("555-9");
    o.ChiefOfTC = {QStringLiteral("Chief, Tim"), QString(), QStringLiteral("C7")};
    Race.Sex[2].NonComp.Header.XCJury[2] = {QStringLiteral("Jury, Two"), QString(), QStringLiteral("J2")};
    Race.Sex[2].NonComp.Header.HalfPHeadJudge = {QStringLiteral("Head, Judy"), QString(), QStringLiteral("H1")};
    tab->tdFISNumberEdit->setText(QStringLiteral("1111"));
    struct Row {
        QToolButton *button;
        QComboBox *name;
        QLineEdit *number;
        const char *expectedName;
        const char *expectedNumber;
    } rows[] = {
        {tab->tdCopyButton, tab->tdNameBox, tab->tdNumberEdit, "Delegate, Tom", "T1"},
        {tab->chiefOfTCCopyButton, tab->chiefOfTCNameBox, tab->chiefOfTCNumberEdit, "Chief, Tim", "C7"},
        {tab->packetAssemblerCopyButton, tab->packetAssemblerNameBox, tab->packetAssemblerPhoneEdit, "Packer, Pat",
         "555-9"},
        {tab->juryTwoCopyButton, tab->juryTwoNameBox, tab->juryTwoNumberEdit, "Jury, Two", "J2"},
        {tab->headJudgeCopyButton, tab->headJudgeNameBox, tab->headJudgeNumberEdit, "Head, Judy", "H1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.expectedName);
        // click runs the connected handler before it returns, so the boxes can be read right away.
        // The names arrive as stored, with no nation added.
        r.button->click();
        EXPECT_EQ(r.name->currentText(), QString::fromLatin1(r.expectedName));
        EXPECT_EQ(r.number->text(), QString::fromLatin1(r.expectedNumber));
    }
    EXPECT_EQ(tab->tdFISNumberEdit->text(), QStringLiteral("1111")); // the TD's FIS number is not copied
    EXPECT_TRUE(tab->lookupPanel->isHidden());
}

// Here the copy is checked in the race data, not in the boxes. Officials are taken over as a
// whole, while from the header the judges, their functions and the head judge are copied.
TEST_F(OfficialsTabLookup, CopyingTheWholeTabLeavesTheJuryAlone)
{
    NonCompType &other = Race.Sex[2].NonComp;
    NonCompType &current = Race.Sex[1].NonComp;
    other.Officials.Ref = {QStringLiteral("Ref, Other"), QString(), QStringLiteral("R2")};
    other.Header.HalfPJudge[6] = {QStringLiteral("Judge, F"), QString(), QStringLiteral("F6")};
    other.Header.HalfPJudgeFunction[2] = QStringLiteral("Style");
    other.Header.HalfPHeadJudge.Name = QStringLiteral("Head, Other");
    other.Header.XCJury[1].Name = QStringLiteral("Jury, Other");
    // The other half has no TD, so the comparison of the whole records also proves that a blank
    // entry replaces this name.
    current.Officials.TD.Name = QStringLiteral("Mine, TD");
    current.Header.XCJury[1].Name = QStringLiteral("Jury, Mine");
    tab->copyOfficialsButton->click();
    EXPECT_EQ(current.Officials, other.Officials);
    EXPECT_EQ(current.Header.HalfPJudge[6].USSANum, QStringLiteral("F6"));
    EXPECT_EQ(current.Header.HalfPJudgeFunction[2], QStringLiteral("Style"));
    EXPECT_EQ(current.Header.HalfPHeadJudge.Name, QStringLiteral("Head, Other"));
    EXPECT_EQ(current.Header.XCJury[1].Name, QStringLiteral("Jury, Mine"));
}
