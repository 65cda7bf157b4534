#include "frame/tabs/FISLiveTab.h"

#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace pistora {

TFISLiveTab::TFISLiveTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabFISLiveTiming"));
    sendDataCheck = PlaceCheck(this, "FISLiveCheckBox", QStringLiteral("Send data to FIS Live"), 8, 8);
    registeredByGroup = PlaceRadioGroup(this, "FISLiveRadio", QString(),
                                        {QStringLiteral("I have registered the race (fill in your password)"),
                                         QStringLiteral("Quorvel has registered the race")},
                                        8, 40, 400, 60);
    passwordLabel = PlaceLabel(this, "FISLivePWCaption", QStringLiteral("FIS Live Password"), 8, 112);
    passwordEdit = PlaceEdit(this, "FISLivePWEdit", 140, 112, 200);
    passwordEdit->setEchoMode(QLineEdit::Password);
    SpreadPlacedControls(this);
}

} // namespace pistora
