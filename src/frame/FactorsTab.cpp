/*
 * Builds a bare page widget named TabSheetFactors, without child widgets.
 */
#include "FactorsTab.h"

namespace pistora {

TFactorsTab::TFactorsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetFactors"));
}

} // namespace pistora
