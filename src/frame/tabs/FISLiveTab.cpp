/*
 * Places the page's controls at fixed coordinates and then sets which of them can be used. The
 * constructor ends in ShowSendingState(), which reads the tick box and the radio choice and writes
 * enabled states back to the radio group and the password pair. Nothing is stored between calls:
 * the widgets themselves hold the state.
 */
#include "frame/tabs/FISLiveTab.h"

#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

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
    helpLabel = PlaceLabel(this, "FISLiveWikiCaption",
                           QStringLiteral("For a complete explanation about interfacing to FIS Live please"), 8, 144);
    helpLink = PlaceLabel(this, "FISLiveWikiLabel", QStringLiteral("click here"), 400, 144);
    helpLink->setCursor(Qt::PointingHandCursor);
    setRun1Button = PlaceButton(this, "FISLiveSetRun1Button", QStringLiteral("Set for 1st Run"), 8, 176, 130);
    setRun2Button = PlaceButton(this, "FISLiveSetRun2Button", QStringLiteral("Set for 2nd Run"), 144, 176, 130);
    sendMessageButton = PlaceButton(this, "FISLiveSendMessageButton", QStringLiteral("Send a Message"), 280, 176, 130);
    otherOptionsButton = PlaceButton(this, "FISLiveOtherOptionsButton", QStringLiteral("Other Options"), 416, 176, 130);
    sendMenu = new QMenu(this);
    sendMenu->setObjectName(QStringLiteral("FISLiveSendMenu"));
    connectedLabel = PlaceLabel(this, "FISLiveConnectedLabel", QStringLiteral("Connected"), 8, 212);
    // Both status labels get the same spot, so one has to be hidden whenever the other is shown.
    // The page starts as not connected.
    notConnectedLabel = PlaceLabel(this, "FISLiveNotConnectedLabel", QStringLiteral("Not Connected"), 8, 212);
    connectedLabel->hide();
    queueSizeLabel = PlaceLabel(this, "FISLiveQueueSizeLabel", QStringLiteral("Records awaiting reply: 0"), 144, 212, 400);
    logCheck = PlaceCheck(this, "FISLiveLogCheckBox", LogCaption(), 8, 236);
    memoCaption = PlaceLabel(this, "FISLiveMemoCaption", QStringLiteral("Most Recent Actions:"), 8, 264);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("FISLiveMemo"));
    // Read-only stops the user's typing; code can still add text.
    memo->setReadOnly(true);
    memo->setGeometry(8, 284, 560, 260);
    SpreadPlacedControls(this);
    // Comes after the controls are built, because it dereferences the tick box, the radio group
    // and the password pair without a null check.
    ShowSendingState();
}

void TFISLiveTab::ShowSendingState()
{
    const bool sending = sendDataCheck->isChecked();
    registeredByGroup->setEnabled(!sending);
    // Item 0 is the first radio text, the user's own registration. Unticked with item 0, the
    // password can be edited; unticked with item 1, it is greyed while the choice stays open;
    // ticked, both are greyed whatever the item.
    const bool own = !sending && registeredByGroup->ItemIndex() == 0;
    passwordEdit->setEnabled(own);
    passwordLabel->setEnabled(own);
}

} // namespace pistora
