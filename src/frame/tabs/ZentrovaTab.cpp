#include "frame/tabs/ZentrovaTab.h"

#include "frame/widgets/TabControls.h"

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
    RTBox = PlaceBox(this, "RTBox", QStringLiteral("Zentrova Live Results"), 8, 8, 740, 400);
    QWidget *b = RTBox;

    const auto row = [&](const char *name, const QString &caption, int top) {
        QLabel *label = PlaceLabel(b, name, caption, 8, top);
        listing_ << label;
        return label;
    };
    row("RTRaceNameLabel", QStringLiteral("Race Name"), 24);
    RTRaceNameEdit = PlaceEdit(b, "RTRaceNameEdit", 140, 24, 300);
    row("RTCountryLabel", QStringLiteral("Country"), 50);
    RTCountryCombo = PlaceCombo(b, "RTCountryCombo", 140, 50, 80);
    row("RTStateLabel", QStringLiteral("State / Province"), 76);
    RTStateCombo = PlaceCombo(b, "RTStateCombo", 140, 76, 80);
    row("RTResortLabel", QStringLiteral("Ski Area Name"), 102);
    RTResortEdit = PlaceEdit(b, "RTResortEdit", 140, 102, 300);
    row("RTRaceTypeLabel", QStringLiteral("Race Type"), 128);
    RTRaceTypeCombo = PlaceCombo(b, "RTRaceTypeCombo", 140, 128, 200);
    row("RTSexCaption", QStringLiteral("Sex"), 154);
    RTSexLabel = PlaceLabel(b, "RTSexLabel", QString(), 140, 154, 100);
    row("RTDateLabel", QStringLiteral("Date"), 180);
    RTDatePicker = PlaceDatePicker(b, "RTDatePicker", 140, 180);
    row("RTTimeLabel", QStringLiteral("Start Time"), 206);
    RTTimePicker = PlaceTimePicker(b, "RTTimePicker", 140, 206);
    row("RTUserIDLabel", QStringLiteral("User Name"), 232);
    RTUserIDEdit = PlaceEdit(b, "RTUserIDEdit", 140, 232, 200);
    row("RTPasswordLabel", QStringLiteral("Password"), 258);
    RTPasswordEdit = PlaceEdit(b, "RTPasswordEdit", 140, 258, 200, 30);
    RTPasswordEdit->setEchoMode(QLineEdit::Password);
    row("RTLocationLogoLabel", QStringLiteral("Location Logo"), 284);
    RTLocationLogoCombo = PlaceCombo(b, "RTLocationLogoCombo", 140, 284, 300);
    row("RTRaceLogoLabel", QStringLiteral("Race Logo"), 310);
    RTRaceLogoCombo = PlaceCombo(b, "RTRaceLogoCombo", 140, 310, 300);
    listing_ << RTRaceNameEdit << RTCountryCombo << RTStateCombo << RTResortEdit << RTRaceTypeCombo << RTSexLabel
             << RTDatePicker << RTTimePicker << RTUserIDEdit << RTPasswordEdit << RTLocationLogoCombo
             << RTRaceLogoCombo;

    RTSendDataCheckbox = PlaceCheck(b, "RTSendDataCheckbox", QStringLiteral("Send Data"), 480, 24);
    SpeedButton1 = PlaceButton(b, "SpeedButton1", QStringLiteral("?"), 580, 22, 24);
    RTDisableChatterCheckBox = PlaceCheck(b, "RTDisableChatterCheckBox", QStringLiteral("Disable Chatter"), 480, 50);
    RTRegisterRaceButton = PlaceButton(b, "RTRegisterRaceButton", QStringLiteral("Register Race"), 480, 90, 160);
    Label149 = PlaceLabel(b, "Label149", QStringLiteral("www.zentrova.com"), 480, 130);
    Label149->setCursor(Qt::PointingHandCursor);
}

void TZentrovaTab::ShowPassword(const QString &password)
{
    passwordShown_ = password;
    RTPasswordEdit->setText(password);
}

bool TZentrovaTab::PasswordTyped() const
{
    return RTPasswordEdit->text() != passwordShown_;
}

} // namespace pistora
