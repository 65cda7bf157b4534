// The "Custom Scoreboard" tab of the set-up window: the custom text board's serial port, its UDP
// target, its templates and its mode. The board itself is the station's CustomScoreboard; the tab
// shows its settings and forwards the user's choices.

#include "hardware/windows/TimingTestForm.h"

#include "core/base/ErrorTrace.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"
#include "hardware/rules/CustomScoreboard.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/windows/CustomSBInstructionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Accompanies the numbers 9801 to 9808, one for each guarded action of this tab.
const char *const Module = "TimingTest";

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename T>
T *Called(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox *Choice(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = Called(new QComboBox(parent), name);
    box->addItems(items);
    // Changed with the mouse only, as every port list of the window.
    PickWithMouseOnly(box);
    // Set after PickWithMouseOnly, so this is the policy that stands. Strong focus accepts Tab and
    // click but not the wheel.
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

} // namespace

// Creates the tab's controls and connects them, with starting values only. The stored settings
// appear when showCustomScoreboardPage runs, which needs this method to have run first because it
// uses the pointers assigned here.
void TTimingTestForm::buildCustomScoreboardTab(QWidget *page)
{
    auto *layout = new QGridLayout(page);

    auto *serial = Called(new QGroupBox(QStringLiteral("Serial Port"), page), "CustomSBSerialPanel");
    auto *grid = new QGridLayout(serial);
    // Left empty here: fillPortBox fills it on each refresh. The port is read from the item's
    // data, not from its text or index.
    CustomSBPortCombo = Choice(serial, "CustomSBPortCombo", {});
    // The texts of the number lists are also their values: the handlers turn them into numbers
    // with toInt and the refresh finds an entry by its text. An entry such as "9600 baud" would
    // break both.
    CustomSBBaudCombo = Choice(serial, "CustomSBBaudCombo", {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600")});
    CustomSBBitsCombo = Choice(serial, "CustomSBBitsCombo", {QStringLiteral("8"), QStringLiteral("7")});
    CustomSBStopBitsCombo = Choice(serial, "CustomSBStopBitsCombo", {QStringLiteral("1"), QStringLiteral("2")});
    CustomSBParityCombo =
        Choice(serial, "CustomSBParityCombo", {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")});
    const struct {
        const char *caption;
        QComboBox *box;
    } rows[] = {{"Serial Port", CustomSBPortCombo}, {"Baud Rate", CustomSBBaudCombo}, {"Bits", CustomSBBitsCombo},
                {"Stop Bits", CustomSBStopBitsCombo}, {"Parity", CustomSBParityCombo}};
    int row = 0;
    for (const auto &r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), serial), row, 0);
        grid->addWidget(r.box, row++, 1);
    }
    layout->addWidget(serial, 0, 0);

    auto *udp = Called(new QGroupBox(QStringLiteral("UDP Output"), page), "UDPPanel");
    auto *udpGrid = new QGridLayout(udp);
    udpGrid->addWidget(new QLabel(QStringLiteral("IP:"), udp), 0, 0);
    UDPIPEdit1 = Called(new QLineEdit(udp), "UDPIPEdit1");
    udpGrid->addWidget(UDPIPEdit1, 0, 1);
    udpGrid->addWidget(new QLabel(QStringLiteral("Port #"), udp), 1, 0);
    UDPPortEdit1 = Called(new QLineEdit(udp), "UDPPortEdit1");
    udpGrid->addWidget(UDPPortEdit1, 1, 1);
    UDPCheckBox1 = Called(new QCheckBox(QStringLiteral("Send via UDP"), udp), "UDPCheckBox1");
    udpGrid->addWidget(UDPCheckBox1, 2, 0, 1, 2);
    auto *note = new QLabel(QStringLiteral("NOTE : set IP and Port and click on check box to create the connection"), udp);
    note->setWordWrap(true);
    udpGrid->addWidget(note, 3, 0, 1, 2);
    layout->addWidget(udp, 0, 1);

    CustomSBRadio = new TRadioGroup(QStringLiteral("Custom Scoreboard"), page, 2);
    CustomSBRadio->setObjectName(QStringLiteral("CustomSBRadio"));
    CustomSBRadio->SetItems({QStringLiteral("Display Competitor"), QStringLiteral("Display Leader Board Data")});
    // The item's position is the mode number handed to the board: 0 for the competitor, 1 for the
    // leader board. It is set before Click is connected, so building the tab does not change the
    // board's mode.
    CustomSBRadio->SetItemIndex(0);
    layout->addWidget(CustomSBRadio, 1, 0, 1, 2);

    auto *templates = Called(new QGroupBox(QStringLiteral("Output Formats"), page), "CustomSBTemplatePanel");
    auto *form = new QGridLayout(templates);
    // Each row holds the address of a member pointer, so the loop can create the edit and store it
    // in the form in one step.
    const struct {
        const char *caption;
        const char *name;
        QLineEdit **edit;
    } edits[] = {{"Elapsed / Time to Scoreboard", "CustomSBTimeEdit", &CustomSBTimeEdit},
                 {"Clear Scoreboard", "CustomSBClearEdit", &CustomSBClearEdit},
                 {"Start of output", "CustomSBLStartEdit", &CustomSBLStartEdit},
                 {"Data for each competitor", "CustomSBLDataEdit", &CustomSBLDataEdit},
                 {"Alternate for each competitor", "CustomSBLAltEdit", &CustomSBLAltEdit},
                 {"End of output", "CustomSBLEndEdit", &CustomSBLEndEdit}};
    row = 0;
    for (const auto &e : edits) {
        form->addWidget(new QLabel(QString::fromLatin1(e.caption), templates), row, 0);
        *e.edit = Called(new QLineEdit(templates), e.name);
        form->addWidget(*e.edit, row++, 1);
    }
    CustomSBTestTimeButton = Called(new QPushButton(QStringLiteral("Send Test Data"), templates), "CustomSBTestTimeButton");
    CustomSBTestClearButton = Called(new QPushButton(QStringLiteral("Send Test Data"), templates), "CustomSBTestClearButton");
    // Rows 0 and 1 are those of the time and clear templates in the table above; reordering that
    // table means moving these buttons too.
    form->addWidget(CustomSBTestTimeButton, 0, 2);
    form->addWidget(CustomSBTestClearButton, 1, 2);
    auto *numbers = new QHBoxLayout;
    // low and value are the smallest and the starting value: 1 and 5 competitors, 3 and 10
    // seconds. Both stop at 100.
    const struct {
        const char *caption;
        const char *name;
        QSpinBox **spin;
        int low, value;
    } spins[] = {{"Number competitors per page", "UpDown3", &UpDown3, 1, 5},
                 {"Seconds to Freeze each page", "UpDown4", &UpDown4, 3, 10}};
    for (const auto &s : spins) {
        numbers->addWidget(new QLabel(QString::fromLatin1(s.caption), templates));
        *s.spin = Called(new QSpinBox(templates), s.name);
        (*s.spin)->setRange(s.low, 100);
        (*s.spin)->setValue(s.value);
        // Changed with the arrows only.
        if (auto *edit = (*s.spin)->findChild<QLineEdit *>())
            edit->setReadOnly(true);
        numbers->addWidget(*s.spin);
    }
    numbers->addStretch(1);
    // After the six templates row is 6, so the numbers go there and the help button lands in row
    // 7.
    form->addLayout(numbers, row++, 0, 1, 3);
    CustomSBHelpButton =
        Called(new QPushButton(QStringLiteral("Explanation && Instructions"), templates), "CustomSBHelpButton");
    form->addWidget(CustomSBHelpButton, row, 2);
    layout->addWidget(templates, 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the groups together at the top.
    layout->setRowStretch(3, 1);

    // The lambdas below capture t by reference. That binds to Setup.TimingData itself and not to
    // this local name, so it stays valid after the method returns for as long as Setup lives.
    TimingDataType &t = Setup.TimingData;
    connect(CustomSBPortCombo, &QComboBox::activated, this, [this](int index) { CustomSBPortComboChange(index); });
    connect(CustomSBBaudCombo, &QComboBox::activated, this, [this](int index) { CustomSBBaudComboChange(index); });
    // Bits, stop bits and parity are only stored here; the baud rate's handler also goes on to the
    // board.
    connect(CustomSBBitsCombo, &QComboBox::activated, this, [this, &t](int index) {
        t.CustomSBBits = CustomSBBitsCombo->itemText(index).toInt();
    });
    connect(CustomSBStopBitsCombo, &QComboBox::activated, this, [this, &t](int index) {
        t.CustomSBStopBits = CustomSBStopBitsCombo->itemText(index).toInt();
    });
    connect(CustomSBParityCombo, &QComboBox::activated, this,
            [this, &t](int index) { t.CustomSBParity = CustomSBParityCombo->itemText(index); });
    // textEdited comes only from the user's typing, so the setText calls of a refresh do not write
    // back into the settings.
    connect(UDPIPEdit1, &QLineEdit::textEdited, this, [&t](const QString &text) { t.CustomSBUDPIP = text; });
    connect(UDPPortEdit1, &QLineEdit::textEdited, this, [&t](const QString &text) { t.CustomSBUDPPort = text; });
    connect(UDPCheckBox1, &QCheckBox::clicked, this, [this](bool checked) { UDPCheckBox1Click(checked); });
    connect(CustomSBRadio, &TRadioGroup::Click, this, [this] { CustomSBRadioClick(); });
    // Pairs each edit with the setting it fills through a pointer to member, so one handler serves
    // all six templates.
    const struct {
        QLineEdit *edit;
        QString TimingDataType::*field;
    } stored[] = {{CustomSBTimeEdit, &TimingDataType::CustomSBTime},     {CustomSBClearEdit, &TimingDataType::CustomSBClear},
                  {CustomSBLStartEdit, &TimingDataType::CustomSBLStart}, {CustomSBLDataEdit, &TimingDataType::CustomSBLData},
                  {CustomSBLAltEdit, &TimingDataType::CustomSBLAlt},     {CustomSBLEndEdit, &TimingDataType::CustomSBLEnd}};
    for (const auto &s : stored) {
        // Stored when the edit is left; a changed template is evaluated afresh, even after an error.
        connect(s.edit, &QLineEdit::editingFinished, this, [this, &t, edit = s.edit, field = s.field] {
            // editingFinished comes on Enter and again when the focus leaves, even if nothing was
            // typed. Without this test TemplateEdited would run for an unchanged template.
            if (t.*field == edit->text())
                return;
            t.*field = edit->text();
            Custom.TemplateEdited();
        });
    }
    // valueChanged also fires when the program sets the value. The starting values were set before
    // this connection and the refresh blocks the signal, so only a user's change is stored.
    connect(UpDown3, &QSpinBox::valueChanged, this, [&t](int value) { t.CustomSBLNum = value; });
    connect(UpDown4, &QSpinBox::valueChanged, this, [&t](int value) { t.CustomSBLFreeze = value; });
    connect(CustomSBTestTimeButton, &QPushButton::clicked, this, [this] {
        GuardedVoid(Module, 9801, [this] { Custom.SendTestTime(); });
    });
    connect(CustomSBTestClearButton, &QPushButton::clicked, this, [this] {
        GuardedVoid(Module, 9802, [this] { Custom.SendClear(); });
    });
    connect(CustomSBHelpButton, &QPushButton::clicked, this, [this] { CustomSBHelpButtonClick(); });
    // The board can change its port state or mode without a click on this tab; either signal
    // refreshes the whole page.
    connect(&Custom, &CustomScoreboard::PortStateChanged, this, [this] { showCustomScoreboardPage(); });
    connect(&Custom, &CustomScoreboard::ChoiceChanged, this, [this] { showCustomScoreboardPage(); });
}

// Fills the tab from two sources: the port, formats and templates from Setup.TimingData, the UDP
// state and the mode from the board itself. It runs again after each board signal, so it must not
// set off the handlers that store the user's choices.
void TTimingTestForm::showCustomScoreboardPage()
{
    GuardedVoid(Module, 9803, [this] {
        const TimingDataType &t = Setup.TimingData;
        fillPortBox(CustomSBPortCombo, t.CustomSBPort);
        // A text not in the list gives -1, which max turns into the first entry.
        const auto show = [](QComboBox *box, const QString &text) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(std::max(0, box->findText(text)));
        };
        // A rate of 0 or less shows as 9600. The fallbacks here and below affect only what is
        // shown; the setting keeps its value.
        show(CustomSBBaudCombo, QString::number(t.CustomSBBaud > 0 ? t.CustomSBBaud : 9600));
        // Only 7 shows as 7; any other number shows as 8. Stop bits work the same way with 2 and
        // 1.
        show(CustomSBBitsCombo, QString::number(t.CustomSBBits == 7 ? 7 : 8));
        show(CustomSBStopBitsCombo, QString::number(t.CustomSBStopBits == 2 ? 2 : 1));
        show(CustomSBParityCombo, t.CustomSBParity);
        for (const auto &[edit, text] : {std::pair{UDPIPEdit1, t.CustomSBUDPIP}, std::pair{UDPPortEdit1, t.CustomSBUDPPort},
                                         std::pair{CustomSBTimeEdit, t.CustomSBTime}, std::pair{CustomSBClearEdit, t.CustomSBClear},
                                         std::pair{CustomSBLStartEdit, t.CustomSBLStart}, std::pair{CustomSBLDataEdit, t.CustomSBLData},
                                         std::pair{CustomSBLAltEdit, t.CustomSBLAlt}, std::pair{CustomSBLEndEdit, t.CustomSBLEnd}}) {
            // setText moves the cursor to the end and clears the undo history, so a text that
            // already matches is left alone. The IP and port are stored at each keystroke, so a
            // refresh while one is being typed finds it equal.
            if (edit->text() != text)
                edit->setText(text);
        }
        // setChecked does not emit clicked, so showing the state does not call UDPCheckBox1Click.
        UDPCheckBox1->setChecked(Custom.UDPActive());
        for (const auto &[spin, value] : {std::pair{UpDown3, t.CustomSBLNum > 0 ? t.CustomSBLNum : 5},
                                          std::pair{UpDown4, t.CustomSBLFreeze > 0 ? t.CustomSBLFreeze : 10}}) {
            // Without the blocker valueChanged would store what is only meant for display: an
            // unset count of 0 would be saved as 5. The box's range applies as well, so a stored 2
            // seconds shows as 3.
            const QSignalBlocker quiet(spin);
            spin->setValue(value);
        }
        CustomSBRadio->SetItemIndex(Custom.CustomSBRadio());
    });
}

void TTimingTestForm::CustomSBPortComboChange(int index)
{
    GuardedVoid(Module, 9804, [&] {
        Custom.CustomSBPortComboChange(CustomSBPortCombo->itemData(index).toInt());
        // Shows the port the settings now hold, which need not be the one just picked.
        showCustomScoreboardPage();
    });
}

void TTimingTestForm::CustomSBBaudComboChange(int index)
{
    GuardedVoid(Module, 9805, [&] {
        Setup.TimingData.CustomSBBaud = CustomSBBaudCombo->itemText(index).toInt();
        // The rate is stored in any case, but goes to the board only while the window is on
        // screen.
        if (isVisible())
            Custom.ApplyCustomSBPort();
    });
}

void TTimingTestForm::UDPCheckBox1Click(bool checked)
{
    GuardedVoid(Module, 9806, [&] {
        // The address is taken from the edits before the board is asked to connect, so it works
        // with what the user sees.
        Setup.TimingData.CustomSBUDPIP = UDPIPEdit1->text();
        Setup.TimingData.CustomSBUDPPort = UDPPortEdit1->text();
        const bool on = Custom.UDPCheckBox1Click(checked);
        const QSignalBlocker quiet(UDPCheckBox1);
        // The board's answer decides the tick, not the click: if it returns false for a box just
        // ticked, the tick is removed.
        UDPCheckBox1->setChecked(on);
    });
}

void TTimingTestForm::CustomSBRadioClick()
{
    GuardedVoid(Module, 9807, [this] {
        // A negative index means that no item is chosen, and the board keeps its mode.
        if (CustomSBRadio->ItemIndex() >= 0)
            Custom.SetCustomSBRadio(CustomSBRadio->ItemIndex());
    });
}

void TTimingTestForm::CustomSBHelpButtonClick()
{
    GuardedVoid(Module, 9808, [this] {
        // Lives on the stack for the length of exec, which returns when the user closes it. It is
        // destroyed before its parent, so ownership by the window does not delete it twice.
        TCustomSBInstructionsForm form(this);
        form.exec();
    });
}

} // namespace pistora
