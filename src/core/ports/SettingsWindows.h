#pragma once

// What reading the program settings asks of the windows that show them. The core never touches a
// widget: the windows implement this, tests install a recording fake, and every call has a default
// that does nothing, so the settings read the same with or without windows.

#include <QString>

namespace pistora {

class SettingsWindows {
public:
    virtual ~SettingsWindows();

    // Whether the timing-log serial window offers this port. Until a window lists the ports that
    // are present every port counts as offered, so a saved port is kept rather than dropped.
    virtual bool LogSerialPortOffered(int port) const
    {
        (void)port;
        return true;
    }
    // Opens the timing log's serial echo on the port.
    virtual void OpenLogSerialPort(int port) { (void)port; }
    // Ticks the main window's report-language menu item (0 English, 1 French).
    virtual void SetReportLanguage(int language) { (void)language; }
    // Caption of the companion tab's port label ("Port : 7511").
    virtual void ShowSkeynaPort(const QString &caption) { (void)caption; }
    // Copies `PointsListChoices` into the choice boxes of the defaults dialog and the main window.
    virtual void ShowPointsListChoices() {}
};

// The windows in force; installing nullptr restores the ones that do nothing.
SettingsWindows &TheSettingsWindows();
void InstallSettingsWindows(SettingsWindows *windows);

} // namespace pistora
