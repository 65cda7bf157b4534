/*
 * Defines four parameterless TMainForm methods whose bodies do nothing.
 */
#include "MainForm.h"

namespace pistora {

void TMainForm::FillCompetitorGrid() {}
void TMainForm::RefreshRaceView() {}
void TMainForm::LoadPointsLists() {}
void TMainForm::ShowCompetitorCounts() {}

} // namespace pistora
