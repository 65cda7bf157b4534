/*
 * Builds a bare page widget named TabSheetHeader, without child widgets.
 */
#include "HeaderTab.h"

namespace pistora {

THeaderTab::THeaderTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetHeader"));
}

} // namespace pistora
