/*
 * Builds a bare page widget named TabSheetFISLive, without child widgets.
 */
#include "FISLiveTab.h"

namespace pistora {

TFISLiveTab::TFISLiveTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetFISLive"));
}

} // namespace pistora
