// The set-up window's side of the timer link: the link radios and their panels, the raw data as it
// arrives, and the options button of each timer type.

#include "hardware/windows/TimingTestForm.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/PTBOptionsForm.h"
#include "hardware/windows/SRT1000Forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

QWidget *LinkPanel(QWidget *page, const char *name, const char *title, const char *note)
{
    auto *panel = new QGroupBox(QString::fromLatin1(title), page);
    panel->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(panel);
    auto *label = new QLabel(QString::fromLatin1(note), panel);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch(1);
    return panel;
}

} // namespace

void TTimingTestForm::buildLinkPanels(QWidget *page, QGridLayout *layout)
{
    // The LAN and USB links fill their panels; until they are there, their radios stay disabled
    // and a link stored by another installation shows why nothing comes.
    TimerLANPanel = LinkPanel(page, "TimerLANPanel", "LAN",
                              "Network timers cannot be read by this version. Choose the Serial link.");
    TimerUSBPanel = LinkPanel(page, "TimerUSBPanel", "USB",
                              "The USB Timy cannot be read by this version. Choose the Serial link; a Timy on a "
                              "USB to serial adapter is a serial timer.");
    layout->addWidget(TimerLANPanel, 1, 0);
    layout->addWidget(TimerUSBPanel, 1, 0);
    SummitSRT1000Form = new TSummitSRT1000Form(Setup, this);
    SRT1000OptionsForm = new TSRT1000OptionsForm(this);
}

void TTimingTestForm::showLinkPanels()
{
    const TimerLinkKind link = StoredTimerLink(Setup.TimingData);
    TimerSerialPanel->setVisible(link == TimerLinkKind::Serial);
    TimerLANPanel->setVisible(link == TimerLinkKind::LAN);
    TimerUSBPanel->setVisible(link == TimerLinkKind::USB);
    TimerLANRadio->setEnabled(Link.LANAvailable());
    TimerUSBRadio->setEnabled(Link.USBAvailable());
}

void TTimingTestForm::timerSerialRadioClick(TimerLinkKind link)
{
    GuardedVoid(Module, 2401, [&] { Link.TimerSerialRadioClick(link); });
}

void TTimingTestForm::optionsButtonClick()
{
    GuardedVoid(Module, 2402, [this] {
        switch (Setup.TimingData.TimerIndex) {
        case TimerKind::TagCp520:
        case TimerKind::TagPtb605:
        case TimerKind::PtbLibrary: {
            TPTBOptionsForm options(Setup, this);
            options.exec();
            break;
        }
        case TimerKind::SummitSrt1000:
            SRT1000OptionsForm->exec();
            break;
        case TimerKind::AlgeS4At4800:
        case TimerKind::AlgeS4At2400:
            Setup.ChangeS4BaudRate();
            break;
        default:
            break;
        }
    });
}

void TTimingTestForm::AppendRawData(int timer, const QString &text)
{
    QPlainTextEdit *memo = timer == 2 ? RawData2 : RawData;
    bool &pending = rawBreakPending_[timer == 2 ? 2 : 1];
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    if (pending)
        shown.prepend(QLatin1Char('\n'));
    pending = shown.endsWith(QLatin1Char('\n'));
    if (pending)
        shown.chop(1);
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(shown);
    memo->ensureCursorVisible();
}

void TTimingTestForm::ShowSrt1000Initialisation()
{
    GuardedVoid(Module, 2403, [this] { SummitSRT1000Form->exec(); });
}

} // namespace pistora
