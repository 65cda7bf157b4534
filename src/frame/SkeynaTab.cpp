/*
 * Builds a bare page widget named TabSheetSkeyna, without child widgets.
 */
#include "SkeynaTab.h"

namespace pistora {

TSkeynaTab::TSkeynaTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetSkeyna"));
}

} // namespace pistora
