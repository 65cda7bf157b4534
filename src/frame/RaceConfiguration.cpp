#include "MainForm.h"

namespace pistora {

void TMainForm::ConfigureMainFormForRace() {}

} // namespace pistora
