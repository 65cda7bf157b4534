/*
 * Drives the defaults dialog in two ways: on its own, with a record written into the fields and
 * read back, and through the main window, where opening it does not return until the dialog is
 * closed. The defaults record, the officials list and the data folder are globals, so the fixture
 * resets them before and after each test. Tests that read a form back directly give it a
 * SaveDefaultsFile callback first, because ReadDefaultsForm also saves. A lookup runs in a fixed
 * order: beginLookup on a name box, typed letters, then an accept by key or by call.
 */
#include "frame/dialogs/DefaultsForm.h"
#include "frame/window/MainForm.h"
#include "frame/window/PointsListsController.h"

#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/files/ProgramDefaults.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

// The scripted prompts stand in for real message boxes, which would otherwise wait for a user, and
// the temporary folder receives whatever the tests save.
class DefaultsFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // folder that could not be created.
        ASSERT_TRUE(dataDir.isValid());
        DataFolder = dataDir.path();
        ProgramDefaults = DefaultsType();
        OfficialsList.Count = 0;
    }
    void TearDown() override
    {
        ProgramDefaults = DefaultsType();
        OfficialsList.Count = 0;
        // The temporary folder is deleted with the fixture, after this call, so the global path
        // must not go on naming it.
        DataFolder.clear();
    }
    QTemporaryDir dataDir;
    test::ScriptedPrompts prompts;
};

// The list is counted from 1: the count is raised first and then used as the index, so the first
// official lands in Entry[1].
void addOfficial(const char *name, const char *nation, const char *number)
{
    ++OfficialsList.Count;
    OfficialsList.Entry[OfficialsList.Count] = {QString::fromLatin1(name), QString::fromLatin1(nation),
                                                QString::fromLatin1(number)};
}

} // namespace

TEST_F(DefaultsFormTest, FieldsShowTheRecordAndGiveItBack)
{
    // What is not set below keeps the value of a new record. FNumber[2] is such a value, and its
    // field has to show "0" rather than stay blank.
    auto d = std::make_unique<DefaultsType>();
    d->Header.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
    d->Header.LGB = QStringLiteral("NAT");
    d->Header.Country = QStringLiteral("USA");
    d->Header.ClubName = QStringLiteral("Ski Club");
    d->Header.TimingEquipment = QStringLiteral("My own timer");
    d->FFactors.FNumber[6] = 1010;
    d->FFactors.USSAMaxSeed[5] = 660;
    d->FFactors.FISMaxSeed[1] = 330;
    // Each array has its own numbering: adder 3 belongs to otherFISAdderEdit, while seed list 3
    // belongs to fisMenListBox.
    d->FFactors.CategoryAdder[3] = 12;
    d->FFactors.SeedListUsed[3] = QStringLiteral("FIS123.csv");
    d->Officials.TD = {QStringLiteral("Delegate, Tom        (USA)"), QString(), QStringLiteral("T1")};
    d->Officials.PacketAssembler = {QStringLiteral("Packer, Pat"), QString(), QStringLiteral("P1")};
    d->Officials.PacketAssemblerPhone = QStringLiteral("555-1");

    TDefaultsForm form;
    int saves = 0;
    // Counts the saves. Returning true reports a save that worked, and no file is written.
    form.SaveDefaultsFile = [&] { ++saves; return true; };
    form.WriteDefaultsForm(*d);
    struct Row {
        QWidget *field;
        const char *shown;
    } rows[] = {{form.governingBodyEdit, "U.S. SKI & SNOWBOARD"},
                {form.listBodyEdit, "NAT"},
                {form.countryEdit, "USA"},
                {form.clubEdit, "Ski Club"},
                {form.timingEquipmentBox, "My own timer"},
                {form.fValueEdits[6], "1010"},
                {form.nationalMaxSeedEdits[5], "660"},
                {form.fisMaxSeedEdits[1], "330"},
                {form.otherFISAdderEdit, "12"},
                {form.fisMenListBox, "FIS123.csv"},
                {form.tdNameEdit, "Delegate, Tom        (USA)"},
                {form.tdNumberEdit, "T1"},
                {form.packetAssemblerNameEdit, "Packer, Pat"},
                {form.packetAssemblerPhoneEdit, "555-1"},
                {form.fValueEdits[2], "0"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.field->objectName().toStdString());
        // A row may hold a line edit or a combo box only. qobject_cast gives null for the wrong
        // type, so the line edit is tried first and the combo box is the fallback.
        const QString shown = qobject_cast<QLineEdit *>(r.field) ? qobject_cast<QLineEdit *>(r.field)->text()
                                                                  : qobject_cast<QComboBox *>(r.field)->currentText();
        EXPECT_EQ(shown, QString::fromLatin1(r.shown));
    }
    // These captions come from the record's LGB value, not from fixed text.
    EXPECT_EQ(form.nationalMaxSeedLabel->text(), QStringLiteral("NAT"));
    EXPECT_EQ(form.numberColumnLabel->text(), QStringLiteral("NAT Number"));

    // The target starts as a copy and then gets a USSANum that was not there when the form was
    // filled. Its survival shows that ReadDefaultsForm updates the record in place and leaves
    // alone what it has no field for.
    auto back = std::make_unique<DefaultsType>(*d);
    back->Officials.PacketAssembler.USSANum = QStringLiteral("kept");
    form.ReadDefaultsForm(*back);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(back->Header, d->Header);
    EXPECT_EQ(back->FFactors.FNumber, d->FFactors.FNumber);
    EXPECT_EQ(back->FFactors.SeedListUsed, d->FFactors.SeedListUsed);
    EXPECT_EQ(back->Officials.TD, d->Officials.TD);
    EXPECT_EQ(back->Officials.PacketAssemblerPhone, QStringLiteral("555-1"));
    EXPECT_EQ(back->Officials.PacketAssembler.USSANum, QStringLiteral("kept"));

    // A factor field left blank stores 0; typing keeps digits only.
    form.fValueEdits[6]->clear();
    form.fValueEdits[1]->clear();
    // Key events take the path of real typing, whereas setText on a line edit does not pass
    // through a validator.
    QTest::keyClicks(form.fValueEdits[1], QStringLiteral("1a2-3."));
    EXPECT_EQ(form.fValueEdits[1]->text(), QStringLiteral("123"));
    form.ReadDefaultsForm(*back);
    EXPECT_EQ(back->FFactors.FNumber[6], 0);
    EXPECT_EQ(back->FFactors.FNumber[1], 123);
}

// A line edit with a maximum length cuts what setText puts into it, so a box limit shorter than
// the stored value would lose the tail just by opening the form and pressing OK. The values here,
// such as a 27-character phone number, must survive that round trip.
TEST_F(DefaultsFormTest, StoredValuesLongerThanTheirBoxesComeBackWhole)
{
    auto d = std::make_unique<DefaultsType>();
    d->Header.TimingEquipment = QStringLiteral("ALGE Timy3 & TdC8001");
    d->Header.Country = QStringLiteral("USAX");
    d->Header.Division = QStringLiteral("Eastern Division of the Northeast Region");
    d->FFactors.CategoryAdder[1] = 4700;
    d->Officials.PacketAssemblerPhone = QStringLiteral("+1 (802) 555-0100 ext. 4321");
    TDefaultsForm form;
    form.SaveDefaultsFile = [] { return true; };
    form.WriteDefaultsForm(*d);
    EXPECT_EQ(form.norAmAdderEdit->text(), QStringLiteral("4700"));
    auto back = std::make_unique<DefaultsType>(*d);
    form.ReadDefaultsForm(*back);
    EXPECT_EQ(back->Header, d->Header);
    EXPECT_EQ(back->FFactors.CategoryAdder, d->FFactors.CategoryAdder);
    EXPECT_EQ(back->Officials.PacketAssemblerPhone, d->Officials.PacketAssemblerPhone);
}

// The Canadian button changes only the fields of the form. The program's record follows on accept,
// and reject drops the change.
TEST_F(DefaultsFormTest, PresetsReachTheDefaultsOnlyOnOk)
{
    ProgramDefaults.Header.Country = QStringLiteral("USA");
    ProgramDefaults.Header.LGB = QStringLiteral("NAT");
    SetMaxSeedPoints(ProgramDefaults.FFactors, QStringLiteral("NAT"));
    const auto before = std::make_unique<DefaultsType>(ProgramDefaults);
    // The expected seed limits are computed with the same function instead of being written out,
    // so the test does not depend on the numbers themselves.
    auto canadian = std::make_unique<FFactorsDataType>();
    SetMaxSeedPoints(*canadian, QStringLiteral("ACA"));
    TMainForm main;

    // Cancel has to come first: it compares with the snapshot taken above, which the OK round
    // makes out of date.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        prompts.texts.clear();
        // The action below blocks in the dialog's own event loop. A zero timer queued beforehand
        // fires inside that loop, when the form exists, and without it nothing would close the
        // dialog.
        QTimer::singleShot(0, [&main, ok] {
            ASSERT_NE(main.PointsLists()->DefaultsForm, nullptr);
            EXPECT_EQ(main.PointsLists()->DefaultsForm->pages->currentIndex(), 0);
            main.PointsLists()->DefaultsForm->canadianSettingsButton->click();
            EXPECT_EQ(main.PointsLists()->DefaultsForm->listBodyEdit->text(), QStringLiteral("ACA"));
            EXPECT_EQ(main.PointsLists()->DefaultsForm->nationalListLabel->text(), QStringLiteral("ACA"));
            if (ok)
                main.PointsLists()->DefaultsForm->accept();
            else
                main.PointsLists()->DefaultsForm->reject();
        });
        main.Commands().Action(QStringLiteral("Defaults1"))->trigger();
        // The hint about the buttons appears at each opening. The texts were cleared at the top of
        // the round, so exactly one is expected both times.
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("You may see buttons with a yellow/red question mark")));
        if (!ok) {
            EXPECT_EQ(ProgramDefaults, *before);
        } else {
            EXPECT_EQ(ProgramDefaults.Header.Country, QStringLiteral("CAN"));
            EXPECT_EQ(ProgramDefaults.Header.GoverningBody, QStringLiteral("ALPINE CANADA ALPIN"));
            EXPECT_EQ(ProgramDefaults.Header.LGB, QStringLiteral("ACA"));
            EXPECT_EQ(ProgramDefaults.FFactors.USSAMaxSeed, canadian->USSAMaxSeed);
            // The temporary folder starts without a defaults file, so finding one shows that OK
            // also wrote the record to disk.
            EXPECT_TRUE(DefaultsFileExists());
        }
    }
}

TEST_F(DefaultsFormTest, OfficialsListChoiceTakesEffectAtOnceEvenOnCancel)
{
    // The choices are a global from which the form's box takes its entries, so they are set before
    // the dialog opens.
    PointsListChoices.Officials = QStringList{QStringLiteral("none"), QStringLiteral("OFFICIALS.TXT")};
    TMainForm main;
    QTimer::singleShot(0, [&main] {
        QComboBox *box = main.PointsLists()->DefaultsForm->officialsListBox;
        ASSERT_EQ(box->count(), 2);
        box->setCurrentIndex(1);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand.
        Q_EMIT box->activated(1);
        main.PointsLists()->DefaultsForm->reject();
    });
    main.PointsLists()->showDefaults();
    EXPECT_EQ(ProgramDefaults.FFactors.SeedListUsed[5], QStringLiteral("OFFICIALS.TXT"));
    // The fixture does not reset this global, so the test does it itself.
    PointsListChoices = PointsListChoicesType();
}

TEST_F(DefaultsFormTest, OfficialLookUpFillsNameNumberAndKeepsThePhone)
{
    ProgramDefaults.Header.Country = QStringLiteral("CAN");
    addOfficial("Smith, John", "USA", "E1234");
    // Neither "*" nor an empty nation is shown as such: both officials come out below with the
    // defaults' country, CAN.
    addOfficial("smithers, Anna", "*", "F77");
    addOfficial("Jones, Mary", "", "C5");
    TDefaultsForm form;
    form.beginLookup(form.tdNameEdit);
    // Matching ignores case and looks at the start of the name: "sm" finds "Smith, John" and
    // "smithers, Anna" but not "Jones, Mary".
    QTest::keyClicks(form.tdNameEdit, QStringLiteral("sm"));
    EXPECT_FALSE(form.lookupPanel->isHidden());
    EXPECT_EQ(form.lookupList->count(), 2);
    QTest::keyClicks(form.tdNameEdit, QStringLiteral(" ("));
    EXPECT_EQ(form.lookupList->count(), 2); // a blank or "(" keeps the list
    // The key is sent to the name box, not to the list, so the user can move through the matches
    // without leaving the field.
    QTest::keyClick(form.tdNameEdit, Qt::Key_Down);
    EXPECT_EQ(form.lookupList->currentRow(), 1);
    QTest::keyClick(form.tdNameEdit, Qt::Key_Return, Qt::ControlModifier);
    // The name is padded to 21 characters before the country: "smithers, Anna" has 14, so 7 blanks
    // follow.
    EXPECT_EQ(form.tdNameEdit->text(), QStringLiteral("smithers, Anna       (CAN)"));
    EXPECT_EQ(form.tdNumberEdit->text(), QStringLiteral("F77"));
    EXPECT_TRUE(form.lookupPanel->isHidden());

    // An entry of the officials list has no phone number, so a lookup must leave the one already
    // typed.
    form.packetAssemblerPhoneEdit->setText(QStringLiteral("555-1"));
    form.beginLookup(form.packetAssemblerNameEdit);
    QTest::keyClicks(form.packetAssemblerNameEdit, QStringLiteral("jo"));
    // No arrow key was pressed, so the first match is taken, here the only one.
    form.acceptLookup();
    EXPECT_EQ(form.packetAssemblerNameEdit->text(), QStringLiteral("Jones, Mary          (CAN)"));
    EXPECT_EQ(form.packetAssemblerPhoneEdit->text(), QStringLiteral("555-1"));

    // Leaving a name box puts the defaults' country on a name without one.
    form.refereeNameEdit->setText(QStringLiteral("Ref, Rita"));
    // The form is never shown in this test, so the step that belongs to leaving the box is called
    // directly.
    form.finishNameEntry(form.refereeNameEdit);
    EXPECT_EQ(form.refereeNameEdit->text(), QStringLiteral("Ref, Rita            (CAN)"));
    // One letter hides the panel.
    form.beginLookup(form.assistantRefNameEdit);
    QTest::keyClicks(form.assistantRefNameEdit, QStringLiteral("s"));
    EXPECT_TRUE(form.lookupPanel->isHidden());
}
