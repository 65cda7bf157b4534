/*
 * Defines two TMainForm methods that do nothing; the argument is ignored.
 */
#include "MainForm.h"

namespace pistora {

void TMainForm::SetMainTitle() {}
void TMainForm::EnableRaceCommands(bool enabled) { (void)enabled; }

} // namespace pistora
