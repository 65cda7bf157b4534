// The "Scoreboard" tab of the set-up window: the board's port, type and serial settings, the
// freeze time and the options of some types, and the test pattern. The output itself is the
// window's Scoreboard; the tab shows its set-up and forwards the user's choices.

#include "hardware/windows/TimingTestForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/ScoreboardSettings.h"
#include "widgets/TabControls.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/windows/RTNMDefineForm.h"
#include "hardware/windows/TAG980Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

} // namespace

// Has to run once for each window: a second call would append the type names again and make each
// connected handler run twice.
void TTimingTestForm::connectScoreboardTab()
{
    // A type's position in the list is its number. SBTypeChange takes the index as the type, and
    // showScoreboardPage sets it the same way, so the names must stay in the order of
    // ScoreboardType().
    SBType->addItems(ScoreboardTypeNames());
    // The boards this program does not drive yet cannot be chosen.
    if (auto *model = qobject_cast<QStandardItemModel *>(SBType->model()))
        for (int type = 0; type < ScoreboardTypeCount; ++type)
            if (!ScoreboardType(type).Driven)
                model->item(type)->setEnabled(false);

    // The port number is the entry's data, as its text need not be a number; the baud rate below
    // is read from the text itself.
    connect(SBPort, &QComboBox::activated, this, [this](int index) {
        Setup.TimerPortChange(TimerSetupBox::SBPort, SBPort->itemData(index).toInt());
    });
    connect(SBBaud, &QComboBox::activated, this, [this](int index) {
        Setup.TimerPortChange(TimerSetupBox::SBBaud, SBBaud->itemText(index).toInt());
    });
    connect(SBType, &QComboBox::activated, this, [this](int index) { SBTypeChange(index); });
    // Unlike the activated signal of the lists, valueChanged also fires when the program sets the
    // value, so showScoreboardPage has to block it.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int value) { SBDelayEditChange(value); });
    connect(WorldCupCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        Setup.TimingData.SBWorldCupFormat = checked;
    });
    connect(SBOnly2ndRunCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        Setup.TimingData.SBOnly2ndRun = checked;
    });
    connect(ALGEradio, &TRadioGroup::Click, this, [this] {
        // A negative index means that no button is chosen, and the stored format then stays as it
        // is.
        if (ALGEradio->ItemIndex() >= 0)
            Setup.TimingData.SBAlgeFormat = ALGEradio->ItemIndex();
    });
    connect(TAG980Button, &QPushButton::clicked, this, [this] { TAG980ButtonClick(); });
    connect(DefineRTNMButton, &QPushButton::clicked, this, [this] { DefineRTNMButtonClick(); });
    connect(MicrotabSBNumericOnlyCheckBox, &QCheckBox::clicked, this,
            [](bool checked) { ScoreboardSettings.MicrotabNumericOnly = checked; });
    connect(MicrotabSBScrollSpeedCombo, &QComboBox::activated, this,
            [this](int index) { ScoreboardSettings.MicrotabScrollSpeed = MicrotabSBScrollSpeedCombo->itemText(index); });
    connect(MicrotabSBBoardsWide, &QComboBox::activated, this,
            [this](int index) { ScoreboardSettings.MicrotabBoardsWide = MicrotabSBBoardsWide->itemText(index); });
    connect(MicrotabButton, &QPushButton::clicked, this, [this] { MicrotabButtonClick(); });
    connect(TestSB, &QPushButton::clicked, this, [this] { TestSBClick(); });
    connect(StopTestButton, &QPushButton::clicked, this, [this] { StopTestButtonClick(); });
    connect(&SBTest, &ScoreboardTest::StepShown, this, [this](const ScoreboardTestStep &step) { showTestStep(step); });
    connect(&SBTest, &ScoreboardTest::Finished, this, [this] { testFinished(); });
    // The tab is redrawn on a change of the port's state, so its enabled controls and the
    // shared-port note follow the port without an action of the user.
    connect(&Board, &Scoreboard::PortStateChanged, this, [this] { showScoreboardPage(); });
}

// Draws the whole tab anew from the setup, the board and the test. Handlers change the data first
// and call this afterwards, instead of setting single controls. While a test runs, type, port and
// baud are locked so that the output cannot change under it.
void TTimingTestForm::showScoreboardPage()
{
    GuardedVoid(Module, 9301, [this] {
        const TimingDataType &t = Setup.TimingData;
        const int type = Board.BoardType();
        const bool testing = SBTest.Running();
        {
            const QSignalBlocker quiet(SBType);
            SBType->setCurrentIndex(type);
        }
        SBType->setEnabled(Board.TypeChoiceEnabled() && !testing);
        SBPort->setEnabled(!testing);
        // The baud rate is first settled for this type from the stored one, then the choice
        // supplies the list, the text to select and the options that apply to the type.
        const ScoreboardTypeChoice choice = ScoreboardTypeChoiceOf(type, QString::number(ScoreboardBaudOf(type, t.SBBaud)));
        {
            const QSignalBlocker quiet(SBBaud);
            SBBaud->clear();
            SBBaud->addItems(choice.BaudItems);
            // Refilling an empty list selects its first entry, so the right one must be set
            // afterwards. A rate that is not in the list gives -1, and nothing is shown as chosen.
            SBBaud->setCurrentIndex(SBBaud->findText(choice.BaudText));
        }
        SBBaud->setEnabled(choice.BaudEnabled && !testing);
        SBParityLabel->setText(choice.Parity);
        SBBitsLabel->setText(choice.Bits);
        SBStopBitsLabel->setText(choice.StopBits);
        {
            // Without the blocker, setValue would call SBDelayEditChange and write the shown
            // seconds back to the setup during a mere redraw. The braces end the blocking right
            // after it.
            const QSignalBlocker quiet(UpDown1);
            UpDown1->setValue(Board.FreezeSeconds());
        }
        WorldCupCheckBox->setChecked(t.SBWorldCupFormat);
        SBOnly2ndRunCheckBox->setChecked(t.SBOnly2ndRun);
        ALGEradio->setVisible(choice.AlgeFormatVisible);
        // The group has a button for 0 and 1; with another stored value it keeps the selection it
        // had.
        if (t.SBAlgeFormat == 0 || t.SBAlgeFormat == 1)
            ALGEradio->SetItemIndex(t.SBAlgeFormat);
        TAG980Button->setVisible(choice.TAG980Visible);
        TextOutputHelpButton->setVisible(choice.TextOutputVisible);
        DefineRTNMButton->setVisible(choice.TextOutputVisible);
        MicrotabPanel->setVisible(choice.MicrotabVisible);
        MicrotabSBNumericOnlyCheckBox->setChecked(ScoreboardSettings.MicrotabNumericOnly);
        // A stored text that is not in the lists leaves the list showing nothing chosen.
        MicrotabSBScrollSpeedCombo->setCurrentIndex(
            MicrotabSBScrollSpeedCombo->findText(ScoreboardSettings.MicrotabScrollSpeed.trimmed()));
        MicrotabSBBoardsWide->setCurrentIndex(MicrotabSBBoardsWide->findText(ScoreboardSettings.MicrotabBoardsWide.trimmed()));
        // Test and Stop take turns: exactly one of them is set visible, depending on whether a
        // test runs.
        TestSB->setVisible(!testing);
        TestSB->setEnabled(choice.TestAvailable);
        StopTestButton->setVisible(testing);
        // The note needs all three: a serial link, a scoreboard port other than 0, and a board
        // that shares the timer's port.
        SBNotePanel->setVisible(Setup.SerialLinkChosen() && t.SBSerialPort != 0 && Board.SharesTimerPort());
    });
}

void TTimingTestForm::SBTypeChange(int index)
{
    GuardedVoid(Module, 9302, [&] {
        // The range is tested first, so ScoreboardType() is not asked for an index outside the
        // list. A refused choice redraws the tab, which returns the list to the type in force.
        if (index < 0 || index >= ScoreboardTypeCount || !ScoreboardType(index).Driven) {
            showScoreboardPage();
            return;
        }
        const ScoreboardTypeChoice choice = ScoreboardTypeChoiceOf(index, SBBaud->currentText());
        // "none" stops the output as well: no type is left driving the board.
        Setup.TimingData.SBIndex = quint8(index);
        // The type is stored before the baud rate is applied, so the apply step already finds the
        // new type. While the window is hidden, the rate is just stored and no apply step is
        // started from here.
        const int baud = choice.BaudText.toInt();
        // The port takes the type's settings (and a shared port's check) through the apply step.
        if (isVisible())
            Setup.TimerPortChange(TimerSetupBox::SBBaud, baud);
        else
            Setup.TimingData.SBBaud = quint16(baud);
        showScoreboardPage();
    });
}

void TTimingTestForm::SBDelayEditChange(int seconds)
{
    // The setting has 16 bits, so 65535 is the highest value that fits; 65536 would turn into 0 in
    // the cast. Values outside the range leave the setting alone.
    if (seconds >= 0 && seconds <= 65535)
        Setup.TimingData.SBDisplayTime = quint16(seconds);
}

void TTimingTestForm::TestSBClick()
{
    GuardedVoid(Module, 9303, [this] {
        // Must come before the rest: the pattern is read only after a successful start, and the
        // redraw at the end asks whether the test is running to swap Test for Stop.
        if (!SBTest.Start())
            return;
        const ScoreboardTestPattern *pattern = SBTest.Pattern();
        const bool text = pattern->UsesTextPanel();
        SB2Label->setVisible(pattern->Boards() == 2);
        SB3Label->hide();
        SB4Label->hide();
        Label37->show();
        // A pattern uses either the text panel or the panel of board labels, so one is hidden
        // whenever the other is shown.
        SBDisplayingPanel->setVisible(!text);
        RTNMpanel->setVisible(text);
        showScoreboardPage();
    });
}

void TTimingTestForm::showTestStep(const ScoreboardTestStep &step)
{
    QLabel *labels[] = {SB1Label, SB2Label, SB3Label, SB4Label};
    // value(n) gives an empty text where the step has no entry, so a step with two labels clears
    // the third and fourth instead of leaving the previous step's text.
    for (int n = 0; n < 4; ++n)
        labels[n]->setText(step.Labels.value(n));
    Text1to50Label->setText(step.Text1to50);
    Text51to99Label->setText(step.Text51to99);
}

void TTimingTestForm::StopTestButtonClick()
{
    // Leaves the panels alone: they are cleared in testFinished, which runs on the test's Finished
    // signal.
    SBTest.Stop();
}

void TTimingTestForm::testFinished()
{
    GuardedVoid(Module, 9304, [this] {
        TestSB->setText(QStringLiteral("&Test Scoreboard"));
        SBDisplayingPanel->hide();
        RTNMpanel->hide();
        for (QLabel *label : {SB1Label, SB2Label, SB3Label, SB4Label, Text1to50Label, Text51to99Label})
            label->clear();
        // Redrawn last, so that the locked type, port and baud controls follow the test's state
        // again.
        showScoreboardPage();
    });
}

void TTimingTestForm::MicrotabButtonClick()
{
    GuardedVoid(Module, 9307, [this] {
        QString text;
        // Cancel returns without sending. An empty answer confirmed by the user is not a cancel
        // and is sent on, as the prompt offers.
        if (!ThePrompts().inputQuery(QStringLiteral("Microgate Zentrova Display"),
                                     QStringLiteral("Message to send (leave empty to clear):"), text))
            return;
        Board.SendMicrotabMessage(text);
    });
}

void TTimingTestForm::TAG980ButtonClick()
{
    GuardedVoid(Module, 9305, [this] {
        // The form works on the window's own TimingData, not on a copy made here. exec() waits
        // until it closes, and the form is destroyed when the block ends.
        TTAG980Form form(Setup.TimingData, this);
        form.exec();
    });
}

void TTimingTestForm::DefineRTNMButtonClick()
{
    GuardedVoid(Module, 9306, [this] {
        // Made anew for each click, because the form reads the descriptions in its constructor.
        TRTNMDefineForm form(this);
        form.exec();
    });
}

} // namespace pistora
