/*
 * Builds a small tool window over a DakOutput and keeps the two in step in both directions. User
 * actions go through the click handlers into dak_, while dak_'s change signals run the show
 * methods, which redraw from its present state. The port box and the UDP fields and ticks are
 * outside that loop: RestoreSettings fills them and StoreSettings reads them back, so storing
 * without restoring first would overwrite the saved values with blanks. The board calls near the
 * end mostly pass straight on to dak_.
 */
#include "hardware/windows/DakForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/records/ScoreboardSettings.h"
#include "hardware/rules/Daktronics.h"
#include "hardware/rules/SerialPort.h"
#include "widgets/FieldHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes with a number into each GuardedVoid call below; 201 to 213 are each used once, so a new
// method needs a number of its own.
const char *const Module = "Dak";

} // namespace

// Only a reference to dak is kept, so the output must outlive this window.
TDakForm::TDakForm(DakOutput &dak, QWidget *parent) : QWidget(parent, Qt::Tool), dak_(dak)
{
    setObjectName(QStringLiteral("DakForm"));
    setWindowTitle(QStringLiteral("Dak Control"));

    DakPortBox = new QComboBox(this);
    DakPortBox->setObjectName(QStringLiteral("DakPortBox"));
    DakPortBox->addItem(QStringLiteral("none"));
    // The item index is the port number, because "none" takes index 0: item "7" sits at index 7.
    // ChoosePort and DakPortNum both receive that index unchanged, so no item may be put in
    // between.
    for (int n = 1; n <= 10; ++n)
        DakPortBox->addItem(QString::number(n));
    PickWithMouseOnly(DakPortBox);

    auto *udp = new QGroupBox(QStringLiteral("UDP"), this);
    auto *udpGrid = new QGridLayout(udp);
    // Pointers to the member pointers let one loop create both rows and still fill the separately
    // named members; i = 0 fills the members ending in 1.
    QLineEdit **ips[] = {&UDPIPEdit1, &UDPIPEdit2};
    QLineEdit **ports[] = {&UDPPortEdit1, &UDPPortEdit2};
    QCheckBox **boxes[] = {&UDPCheckBox1, &UDPCheckBox2};
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        *ips[i] = new QLineEdit(udp);
        (*ips[i])->setObjectName(QStringLiteral("UDPIPEdit") + n);
        *ports[i] = new QLineEdit(udp);
        (*ports[i])->setObjectName(QStringLiteral("UDPPortEdit") + n);
        *boxes[i] = new QCheckBox(QStringLiteral("Send via UDP"), udp);
        (*boxes[i])->setObjectName(QStringLiteral("UDPCheckBox") + n);
        udpGrid->addWidget(new QLabel(QStringLiteral("IP:"), udp), i, 0);
        udpGrid->addWidget(*ips[i], i, 1);
        udpGrid->addWidget(new QLabel(QStringLiteral("Port #"), udp), i, 2);
        udpGrid->addWidget(*ports[i], i, 3);
        udpGrid->addWidget(*boxes[i], i, 4);
        // The clicked signal comes from the user only, so the setChecked calls in RestoreSettings
        // and after a refused tick don't run the handler again.
        connect(*boxes[i], &QCheckBox::clicked, this, [this, i] { UDPCheckBoxClick(i + 1); });
    }

    auto *display = new QGroupBox(QStringLiteral("Display (frame)"), this);
    auto *displayLayout = new QVBoxLayout(display);
    DisplayRadioGroup = new QButtonGroup(this);
    // The position in this list becomes the button id, which DisplayRadioClick casts to DakDisplay
    // and showDisplay looks up again. The names must therefore stay in the order of that enum.
    const QStringList names = DakDisplayNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *radio = new QRadioButton(names[i], display);
        radio->setObjectName(QStringLiteral("DisplayRadio") + QString::number(i));
        DisplayRadioGroup->addButton(radio, i);
        displayLayout->addWidget(radio);
    }
    connect(DisplayRadioGroup, &QButtonGroup::idClicked, this, &TDakForm::DisplayRadioClick);

    FastOutputCheckBox = new QCheckBox(QStringLiteral("Fast Output (same data, don't use serial)"), this);
    FastOutputCheckBox->setObjectName(QStringLiteral("FastOutputCheckBox"));
    FastOutputCheckBox->setChecked(dak_.FastOutput);
    connect(FastOutputCheckBox, &QCheckBox::toggled, this, [this](bool on) { dak_.FastOutput = on; });

    SecondsPerPage = new QSpinBox(this);
    SecondsPerPage->setObjectName(QStringLiteral("SecondsPerPage"));
    // The range goes first, as a new spin box stops at 99 and would cut a value of 100.
    SecondsPerPage->setRange(0, 100);
    SecondsPerPage->setValue(dak_.Series.SecondsPerPage);
    // The up-down buttons only: the number is never typed.
    SecondsPerPage->findChild<QLineEdit *>()->setReadOnly(true);
    connect(SecondsPerPage, &QSpinBox::valueChanged, this, [this](int s) { dak_.Series.SecondsPerPage = s; });

    SeriesGrid = new QListWidget(this);
    SeriesGrid->setObjectName(QStringLiteral("SeriesGrid"));
    // Rows count from 0 and pages from 1, so a click on the first row shows page 1.
    connect(SeriesGrid, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { dak_.ShowPage(SeriesGrid->row(item) + 1); });
    SeriesFrameLabel = new QLabel(this);
    SeriesFrameLabel->setObjectName(QStringLiteral("SeriesFrameLabel"));

    SetCustomTextButton = new QPushButton(QStringLiteral("Set Custom Text"), this);
    SetCustomFrameButton = new QPushButton(QStringLiteral("Set Custom Frame"), this);
    HideButton = new QPushButton(QStringLiteral("&Hide"), this);
    connect(SetCustomTextButton, &QPushButton::clicked, this, &TDakForm::SetCustomTextClick);
    connect(SetCustomFrameButton, &QPushButton::clicked, this, &TDakForm::SetCustomFrameClick);
    // Hiding keeps the window, its fields and its connections alive; ShowControl brings the same
    // window back.
    connect(HideButton, &QPushButton::clicked, this, &QWidget::hide);

    Monitor = new QPlainTextEdit(this);
    Monitor->setObjectName(QStringLiteral("Monitor"));
    Monitor->setReadOnly(true);
    Monitor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Monitor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Serial Port"), this), 0, 0);
    top->addWidget(DakPortBox, 0, 1);
    top->addWidget(udp, 1, 0, 1, 3);
    top->addWidget(display, 2, 0, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Seconds per page"), this), 2, 1);
    top->addWidget(SecondsPerPage, 2, 2);
    top->addWidget(SeriesGrid, 3, 1, 1, 2);
    top->addWidget(SeriesFrameLabel, 4, 1, 1, 2);
    top->addWidget(FastOutputCheckBox, 4, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SetCustomTextButton);
    buttons->addWidget(SetCustomFrameButton);
    buttons->addStretch();
    buttons->addWidget(HideButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Monitor, 1);
    layout->addLayout(buttons);
    resize(900, 640);

    // The activated signal is not sent for setCurrentIndex, which is why RestoreSettings calls
    // DakPortBoxChange itself after setting the box.
    connect(DakPortBox, &QComboBox::activated, this, &TDakForm::DakPortBoxChange);
    connect(&dak_, &DakOutput::MonitorChanged, this, &TDakForm::showMonitor);
    connect(&dak_, &DakOutput::SeriesChanged, this, &TDakForm::showSeries);
    connect(&dak_, &DakOutput::DisplayChanged, this, &TDakForm::showDisplay);
    // The signals report later changes only, so the state dak_ already has is drawn once here.
    showMonitor();
    showSeries();
    showDisplay();
}

void TDakForm::DakPortBoxChange(int index)
{
    GuardedVoid(Module, 201, [&] {
        if (!dak_.ChoosePort(index)) {
            ThePrompts().warning(SerialPortTakenText());
            const QSignalBlocker quiet(DakPortBox);
            // A refused port puts the box on "none", not on the port chosen before, so
            // StoreSettings would then save 0.
            DakPortBox->setCurrentIndex(0);
        }
    });
}

// Widgets are numbered 1 and 2, SetTarget's targets 0 and 1. The address and port are read at the
// moment of the click; text edited afterwards reaches dak_ only when the box is clicked again.
void TDakForm::UDPCheckBoxClick(int target)
{
    GuardedVoid(Module, 202, [&] {
        QCheckBox *box = target == 1 ? UDPCheckBox1 : UDPCheckBox2;
        QLineEdit *ip = target == 1 ? UDPIPEdit1 : UDPIPEdit2;
        QLineEdit *port = target == 1 ? UDPPortEdit1 : UDPPortEdit2;
        if (!dak_.SetTarget(target - 1, ip->text(), port->text(), box->isChecked())) {
            ThePrompts().error(QStringLiteral("IP and Port number must be entered first!"));
            box->setChecked(false);
        }
    });
}

void TDakForm::DisplayRadioClick(int type)
{
    GuardedVoid(Module, 203, [&] { dak_.ChooseDisplay(DakDisplay(type)); });
}

void TDakForm::SetCustomTextClick()
{
    GuardedVoid(Module, 204, [&] {
        // The prompt edits a copy, so cancelling leaves the custom text alone. SetCustom takes
        // frame and text together, hence the unchanged frame is handed back with the new text.
        QString text = dak_.CustomText;
        if (ThePrompts().inputQuery(QStringLiteral("Custom Text"), QStringLiteral("Enter Custom Text"), text))
            dak_.SetCustom(dak_.CustomFrame, text);
    });
}

void TDakForm::SetCustomFrameClick()
{
    GuardedVoid(Module, 205, [&] {
        QString text = QString::number(dak_.CustomFrame);
        if (!ThePrompts().inputQuery(QStringLiteral("Custom Frame"), QStringLiteral("Enter Custom Frame Number (1..9)"), text))
            return;
        bool ok = false;
        const int frame = text.trimmed().toInt(&ok);
        // Input that is no number from 1 to 9 keeps the present frame: " 4 " gives 4, while "12"
        // and "abc" change nothing.
        dak_.SetCustom(ok && frame >= 1 && frame <= 9 ? frame : dak_.CustomFrame, dak_.CustomText);
    });
}

void TDakForm::RestoreSettings()
{
    GuardedVoid(Module, 206, [&] {
        // The stored boards are used from index 1, whereas the loop and SetTarget count from 0.
        const UDPBoardType *boards[] = {&ScoreboardSettings.UDPBoard[1], &ScoreboardSettings.UDPBoard[2]};
        QLineEdit *ips[] = {UDPIPEdit1, UDPIPEdit2};
        QLineEdit *ports[] = {UDPPortEdit1, UDPPortEdit2};
        QCheckBox *boxes[] = {UDPCheckBox1, UDPCheckBox2};
        for (int i = 0; i < 2; ++i) {
            ips[i]->setText(boards[i]->Address);
            ports[i]->setText(boards[i]->Port);
            boxes[i]->setChecked(boards[i]->On);
            // A stored tick opens the target as a click would.
            if (boards[i]->On && !dak_.SetTarget(i, boards[i]->Address, boards[i]->Port, true))
                boxes[i]->setChecked(false);
        }
        const int port = ProgramDefaults.DakPortNum;
        // A stored 0 means "none" and needs no call. A number above 10 has no item in the box and
        // is passed over as well.
        if (port > 0 && port <= 10) {
            DakPortBox->setCurrentIndex(port);
            DakPortBoxChange(port);
        }
    });
}

// Saves what the widgets show, not what dak_ holds. A target whose tick was taken back is
// therefore stored as off, though its address and port text are kept.
void TDakForm::StoreSettings() const
{
    GuardedVoid(Module, 207, [&] {
        ProgramDefaults.DakPortNum = DakPortBox->currentIndex();
        UDPBoardType *boards[] = {&ScoreboardSettings.UDPBoard[1], &ScoreboardSettings.UDPBoard[2]};
        const QLineEdit *ips[] = {UDPIPEdit1, UDPIPEdit2};
        const QLineEdit *ports[] = {UDPPortEdit1, UDPPortEdit2};
        const QCheckBox *boxes[] = {UDPCheckBox1, UDPCheckBox2};
        // The values are given by position, so they must follow the field order of UDPBoardType.
        for (int i = 0; i < 2; ++i)
            *boards[i] = UDPBoardType{ips[i]->text(), ports[i]->text(), boxes[i]->isChecked()};
    });
}

void TDakForm::SetDisplayType(int choice)
{
    GuardedVoid(Module, 208, [&] {
        // The number is checked before the cast; one outside Blank to Custom is dropped and the
        // display stays as it is. SetDisplay is used here, where the radio buttons go through
        // ChooseDisplay.
        if (choice >= int(DakDisplay::Blank) && choice <= int(DakDisplay::Custom))
            dak_.SetDisplay(DakDisplay(choice));
    });
}

void TDakForm::SendToDak(int frame, const QString &text)
{
    GuardedVoid(Module, 209, [&] { dak_.SendToDak(frame, text); });
}

void TDakForm::ClearSeries()
{
    GuardedVoid(Module, 210, [&] { dak_.ClearSeries(); });
}

void TDakForm::AddToSeries(const QString &page)
{
    GuardedVoid(Module, 211, [&] { dak_.AddToSeries(page); });
}

void TDakForm::StartSeries(int frame)
{
    GuardedVoid(Module, 212, [&] { dak_.StartSeries(frame); });
}

void TDakForm::ShowControl()
{
    // Calling show on a window that is already visible doesn't bring it forward, so it is also
    // raised and activated.
    GuardedVoid(Module, 213, [&] {
        show();
        raise();
        activateWindow();
    });
}

void TDakForm::showMonitor()
{
    QStringList lines = DakMonitorRuler();
    lines << dak_.MonitorLine4 << dak_.MonitorLine5 << dak_.MonitorLine6;
    const QString text = lines.join(QLatin1Char('\n'));
    // Setting the text resets the cursor and the scroll position, so an unchanged monitor is left
    // alone and a selection made by the user survives.
    if (Monitor->toPlainText() != text)
        Monitor->setPlainText(text);
}

void TDakForm::showSeries()
{
    // Clearing, filling and selecting would otherwise send the list's current-row signals for
    // changes the user didn't make.
    const QSignalBlocker quiet(SeriesGrid);
    SeriesGrid->clear();
    for (int i = 0; i < dak_.Series.Pages.size(); ++i)
        SeriesGrid->addItem(QStringLiteral("  ") + QString::number(i + 1) + QStringLiteral("  ") + dak_.Series.Pages[i]);
    // Pages count from 1, so page 3 selects row 2. Below 1 there is no current page: no row is
    // selected and the frame label is emptied.
    if (dak_.Series.CurrentSeriesPage >= 1) {
        SeriesGrid->setCurrentRow(dak_.Series.CurrentSeriesPage - 1);
        SeriesFrameLabel->setText(dak_.Series.FrameLabel());
    } else {
        SeriesFrameLabel->clear();
    }
}

void TDakForm::showDisplay()
{
    // A display type without a radio button gives null here, and the earlier selection then stays.
    if (QAbstractButton *b = DisplayRadioGroup->button(int(dak_.Display())))
        b->setChecked(true);
}

} // namespace pistora
