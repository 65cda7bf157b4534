/*
 * Lays out a form for listing a race with a live-results service and tells a newly typed password
 * from one the program put in the box. The constructor places every control at fixed coordinates
 * and gathers the captions and entry fields in `listing_`, which lets a caller handle them as one
 * set. ShowPassword and PasswordTyped share `passwordShown_`, the text that the box is compared
 * with.
 */
#include "frame/tabs/ZentrovaTab.h"

#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace pistora {

TZentrovaTab::TZentrovaTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetZentrova"));
    listingBox = PlaceBox(this, "RTBox", QStringLiteral("Zentrova Live Results"), 8, 8, 740, 400);
    QWidget *b = listingBox;

    // Places a caption in the left column and adds it to `listing_`, so each caption is in the
    // same set as its field. The field goes at the same top in the column at 140, and rows are 26
    // apart: 24, 50, 76 and so on.
    const auto row = [&](const char *name, const QString &caption, int top) {
        QLabel *label = PlaceLabel(b, name, caption, 8, top);
        listing_ << label;
        return label;
    };
    row("RTRaceNameLabel", QStringLiteral("Race Name"), 24);
    raceNameEdit = PlaceEdit(b, "RTRaceNameEdit", 140, 24, 300);
    row("RTCountryLabel", QStringLiteral("Country"), 50);
    countryBox = PlaceCombo(b, "RTCountryCombo", 140, 50, 80);
    row("RTStateLabel", QStringLiteral("State / Province"), 76);
    stateBox = PlaceCombo(b, "RTStateCombo", 140, 76, 80);
    row("RTResortLabel", QStringLiteral("Ski Area Name"), 102);
    resortEdit = PlaceEdit(b, "RTResortEdit", 140, 102, 300);
    row("RTRaceTypeLabel", QStringLiteral("Race Type"), 128);
    raceTypeBox = PlaceCombo(b, "RTRaceTypeCombo", 140, 128, 200);
    row("RTSexCaption", QStringLiteral("Sex"), 154);
    // Only a label, so the value is shown here and cannot be edited.
    genderLabel = PlaceLabel(b, "RTSexLabel", QString(), 140, 154, 100);
    row("RTDateLabel", QStringLiteral("Date"), 180);
    raceDatePicker = PlaceDatePicker(b, "RTDatePicker", 140, 180);
    row("RTTimeLabel", QStringLiteral("Start Time"), 206);
    raceTimePicker = PlaceTimePicker(b, "RTTimePicker", 140, 206);
    row("RTUserIDLabel", QStringLiteral("User Name"), 232);
    userIdEdit = PlaceEdit(b, "RTUserIDEdit", 140, 232, 200);
    row("RTPasswordLabel", QStringLiteral("Password"), 258);
    // The last argument limits the box to 30 characters.
    passwordEdit = PlaceEdit(b, "RTPasswordEdit", 140, 258, 200, 30);
    passwordEdit->setEchoMode(QLineEdit::Password);
    row("RTLocationLogoLabel", QStringLiteral("Location Logo"), 284);
    locationLogoBox = PlaceCombo(b, "RTLocationLogoCombo", 140, 284, 300);
    row("RTRaceLogoLabel", QStringLiteral("Race Logo"), 310);
    raceLogoBox = PlaceCombo(b, "RTRaceLogoCombo", 140, 310, 300);
    // The captions are in the list already. The controls of the right-hand column stay out of it,
    // so locking the listing leaves them alone.
    listing_ << raceNameEdit << countryBox << stateBox << resortEdit << raceTypeBox << genderLabel << raceDatePicker
             << raceTimePicker << userIdEdit << passwordEdit << locationLogoBox << raceLogoBox;

    sendDataCheck = PlaceCheck(b, "RTSendDataCheckbox", QStringLiteral("Send Data"), 480, 24);
    sendDataInfoButton = PlaceButton(b, "SpeedButton1", QStringLiteral("?"), 580, 22, 24);
    disableChatterCheck = PlaceCheck(b, "RTDisableChatterCheckBox", QStringLiteral("Disable Chatter"), 480, 50);
    registerButton = PlaceButton(b, "RTRegisterRaceButton", QStringLiteral("Register Race"), 480, 90, 160);
    siteLink = PlaceLabel(b, "Label149", QStringLiteral("www.zentrova.com"), 480, 130);
    siteLink->setCursor(Qt::PointingHandCursor);
    howToUseButton = PlaceButton(b, "HowToUseZVButton", QStringLiteral("How to use Zentrova - PLEASE READ"), 480, 160, 240);
    MayShow(registerButton, {QStringLiteral("Un-Register Race")});
    SpreadPlacedControls(listingBox);
    SpreadPlacedControls(this);
}

void TZentrovaTab::ShowPassword(const QString &password)
{
    // Stored before the box is filled, because setText emits textChanged at once and a slot
    // calling PasswordTyped must compare with the new text.
    passwordShown_ = password;
    passwordEdit->setText(password);
}

// A plain text comparison: with "****" shown, an untouched box gives false and "abc" gives true.
// Retyping exactly the shown text also counts as not typed.
bool TZentrovaTab::PasswordTyped() const
{
    return passwordEdit->text() != passwordShown_;
}

} // namespace pistora
