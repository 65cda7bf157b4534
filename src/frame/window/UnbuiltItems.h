#pragma once

namespace pistora {

class TMainForm;

// Gives every item and button of a command that is not built (frame/rules/UnbuiltCommands.h)
// the tip that says so, and lets the menus that hold them show their tips; run once, last, by
// the main window's constructor, when every menu is built.
void ShowUnbuiltCommands(TMainForm &form);

} // namespace pistora
