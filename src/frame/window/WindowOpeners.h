#pragma once

// The commands that only open a window of another subsystem: the judges' scores and the cross
// ranks of the Other Options pop-up, Edit > Notes and the Zentrova tab's logo help.

namespace pistora {

class TMainForm;

// Creates the long-lived windows these commands show (children of the main window, found by
// their object names) and installs the commands; run once by the main window's constructor,
// after the competitor commands and the online commands have built their items and buttons.
void InstallWindowOpeners(TMainForm &form);

} // namespace pistora
