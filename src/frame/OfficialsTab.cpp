/*
 * Builds a bare page widget named TabSheetOfficials, without child widgets.
 */
#include "OfficialsTab.h"

namespace pistora {

TOfficialsTab::TOfficialsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetOfficials"));
}

} // namespace pistora
