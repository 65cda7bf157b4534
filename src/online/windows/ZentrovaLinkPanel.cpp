/*
 * Lays out the controls of the live-results link at fixed positions and switches them between a
 * registered and an unregistered state. The constructor gathers the controls that depend on
 * registration in registered_, and ShowRegistration shows or hides that list as a whole and fills
 * in the id and the address. The two buttons among the listing fields come from a separate call
 * and stand outside this switching. The help texts are plain strings that depend on no panel.
 */
#include "online/windows/ZentrovaLinkPanel.h"

#include "widgets/TabControls.h"

#include <QLabel>
#include <QPushButton>

namespace pistora {

TZentrovaLinkPanel::TZentrovaLinkPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZentrovaLinkPanel"));
    connectionGroup = PlaceRadioGroup(this, "ZVConnectionRadioGroup", QStringLiteral("Connection Method"),
                                      {QStringLiteral("Original"), QStringLiteral("Alternate")}, 0, 0, 200, 70);
    connectionHelpButton = PlaceButton(this, "ZVConnectionHelpButton", QStringLiteral("?"), 205, 8, 24);

    statusLabel = PlaceLabel(this, "RTStatusLabel", QString(), 240, 4, 320);
    queueLabel = PlaceLabel(this, "RTQueueLabel", QStringLiteral("RTQueueLabel"), 240, 26, 320);
    uploadButton = PlaceButton(this, "RTUploadButton", QStringLiteral("Upload All Competitors"), 240, 48, 170);
    uploadHelpButton = PlaceButton(this, "RTUploadHelpButton", QStringLiteral("?"), 415, 48, 24);
    otherOptionsButton = PlaceButton(this, "RTOtherOptionsButton", QStringLiteral("Other Options..."), 450, 48, 130);

    registeredNote = PlaceLabel(this, "RTRegisteredNote",
                                QStringLiteral("Your race has been registered. You cannot change any "), 0, 80, 560);
    registeredNote2 = PlaceLabel(this, "RTRegisteredNote2",
                                 QStringLiteral("of the fields without first 'Un Registering' your race."), 0, 98, 560);
    idLabel = PlaceLabel(this, "RTIDLabel", QString(), 0, 122, 300);
    linkCaption = PlaceLabel(this, "RTLinkCaption", QStringLiteral("Race listing:"), 0, 146, 90);
    linkLabel = PlaceLabel(this, "RTLinkLabel", QString(), 90, 146, 350);
    linkLabel->setCursor(Qt::PointingHandCursor);
    linkToClipboardButton = PlaceButton(this, "RTLinkToClipboardButton", QStringLiteral("Link to clipboard"), 450, 142,
                                        130);
    // A control added to the panel has to be listed here as well if it should vanish without a
    // registration. The connection choice and its help button are left out so that they stay
    // usable in both states.
    registered_ = {statusLabel,     queueLabel, uploadButton, uploadHelpButton, otherOptionsButton, registeredNote,
                   registeredNote2, idLabel,    linkCaption,  linkLabel,        linkToClipboardButton};
    resize(740, 172);
    // Starts in the unregistered state; this has to come after registered_ is filled, or the
    // controls would stay visible until the next call.
    ShowRegistration(0, QString());
}

// The two buttons become children of listingBox, not of this panel, so Qt destroys them with that
// box. Their pointers are null until this has been called.
void TZentrovaLinkPanel::PlaceListingButtons(QWidget *listingBox)
{
    passwordHelpButton = PlaceButton(listingBox, "RTPasswordHelpButton", QStringLiteral("?"), 345, 256, 24);
    loadLogosButton = PlaceButton(listingBox, "RTLoadLogosButton", QStringLiteral("Load Logos from Zentrova"), 140, 340,
                                  200);
}

void TZentrovaLinkPanel::ShowRegistration(qint32 raceId, const QString &listingAddress)
{
    // Id 0 stands for "not registered"; any other value counts as registered, so 4021 shows the
    // controls and the text "Zentrova ID is:   4021".
    const bool registered = raceId != 0;
    for (QWidget *w : registered_)
        w->setVisible(registered);
    ShowText(idLabel, registered ? QStringLiteral("Zentrova ID is:   ") + QString::number(raceId) : QString());
    // The address is dropped without a registration even if the caller passes one, so no old link
    // stays in the hidden label.
    ShowText(linkLabel, registered ? listingAddress : QString());
    // The design text of the queue label is never shown.
    if (queueLabel->text() == QLatin1String("RTQueueLabel"))
        queueLabel->clear();
}

void TZentrovaLinkPanel::ShowText(QLabel *label, const QString &text)
{
    // A null label is passed over, and an unchanged text is not set again, which spares the label
    // needless work when the same state is reported repeatedly.
    if (label && label->text() != text)
        label->setText(text);
}

QString TZentrovaLinkPanel::ConnectionHelpText()
{
    // The help texts break their lines with \r alone, so whatever displays them has to treat that
    // as a line end.
    return QStringLiteral("If you are having trouble with one connection method\rwhere it should be connecting and "
                          "it's not or it won't\rreconnect, try the other method.\r\rJust click to change at any time.");
}

QString TZentrovaLinkPanel::UploadHelpText()
{
    return QStringLiteral("Competitor information will automatically be uploaded\rwhile timing but this button will "
                          "send all\rcompetitor data as it currently stands.\r\rSuggested uses are:\r\r- At any time "
                          "before the race to make a list of\r  competitors available\r\r- After the race if any "
                          "changes have been made\r  (such as DQs) to make sure the web site reflects\r  the final "
                          "results");
}

QString TZentrovaLinkPanel::PasswordHelpText()
{
    return QStringLiteral("You don't have to enter a User Name and Password to\rregister your race.\rBut, if you do, "
                          "it will allow you more control over your\rrace.\rAt Zentrova you'll be able to edit your "
                          "race\rlisting or delete your race.\r\rYour password must be at least 4 characters long and "
                          "be a\rcombination characters and digits. No other characters are\rallowed. Password is not "
                          "case sensitive.");
}

} // namespace pistora
