/*
 * Builds a bare page widget named TabSheetRunData, without child widgets.
 */
#include "RunDataTab.h"

namespace pistora {

TRunDataTab::TRunDataTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetRunData"));
}

} // namespace pistora
