/*
 * Defines three parameterless TMainForm methods whose bodies do nothing.
 */
#include "MainForm.h"

namespace pistora {

void TMainForm::ConfigureMainFormForRace() {}
void TMainForm::ReadHeaderFromMainForm() {}
void TMainForm::WriteHeaderToMainForm() {}

} // namespace pistora
