/*
 * Builds a bare page widget named TabSheetCompetitors, without child widgets.
 */
#include "CompetitorsTab.h"

namespace pistora {

TCompetitorsTab::TCompetitorsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetCompetitors"));
}

} // namespace pistora
