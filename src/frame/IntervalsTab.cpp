/*
 * Builds a bare page widget named TabSheetIntervals, without child widgets.
 */
#include "IntervalsTab.h"

namespace pistora {

TIntervalsTab::TIntervalsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetIntervals"));
}

} // namespace pistora
