#include "hardware/rules/TimingStation.h"

#include "core/base/ErrorTrace.h"

#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "TimingStation";

} // namespace

TimingStation::TimingStation(QObject *parent) : QObject(parent)
{
    TickTimer = new QTimer(this);
    TickTimer->setObjectName(QStringLiteral("TickTimer"));
    TickTimer->setInterval(100);
    connect(TickTimer, &QTimer::timeout, this, [this] { Tick(); });
    LogOutput.SetTimerSetup(&Setup);
    Link.InstallLANLink(&Lan);
    Link.InstallUSBLink(&Usb);
    Printer.InstallLanLink(&Lan);
    Usb.FormCreate();
    Board.CustomBoard = &Custom;
}

TimingStation::~TimingStation()
{
    Link.InstallLANLink(nullptr);
    Link.InstallUSBLink(nullptr);
    Printer.InstallLanLink(nullptr);
    Board.CustomBoard = nullptr;
}

void TimingStation::Tick()
{
    // Each step on its own, so that one failing never stops the others. The library timers come
    // first, so an impulse read now is in the queue before the boards are looked at.
    Setup.ReadLibraryTimers();
    GuardedVoid(Module, 101, [this] { Board.Tick(); });
    Setup.LookAfterTimerPorts();
    Q_EMIT Ticked();
}

void TimingStation::Start(const TimingDataType &stored)
{
    GuardedVoid(Module, 102, [&] {
        Setup.SetAvailableSerialPorts();
        Setup.TimingData = stored;
        Initialize();
        Link.StartStoredLink();
        if (StoredTimerLink(Setup.TimingData) == TimerLinkKind::LAN && Setup.TimingData.LANTimerIndex != 0)
            Lan.LANConnectButtonClick();
    });
}

void TimingStation::Initialize()
{
    Setup.Initialize();
    Custom.ApplyCustomSBPort(true);
    if (Setup.TimingData.CustomSBUDPChecked)
        Custom.UDPCheckBox1Click(true);
    TickTimer->start();
}

void TimingStation::StartCompanion(quint16 port)
{
    GuardedVoid(Module, 103, [&] {
        // The port is read with the defaults; a change takes effect at the next start.
        Companion.Listen(port);
        Companion.ServerTimerTimer();
        Companion.ServerTimer->start();
    });
}

bool TimingStation::PrintingTimerSelected() const
{
    return Setup.PTBSelected || Setup.CP540() || Setup.TIMY() || Setup.REI2();
}

} // namespace pistora
