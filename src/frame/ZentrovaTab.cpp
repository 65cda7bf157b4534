/*
 * Builds a bare page widget named TabSheetZentrova, without child widgets.
 */
#include "ZentrovaTab.h"

namespace pistora {

TZentrovaTab::TZentrovaTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetZentrova"));
}

} // namespace pistora
