#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace pistora {

// The Zentrova live-results tab of the main window: how the current half is listed with the
// service. Its listing fields sit in `RTBox`.
class TZentrovaTab : public QWidget {
    Q_OBJECT

public:
    explicit TZentrovaTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Zentrova"); }

    QGroupBox *listingBox = nullptr;
    QComboBox *countryBox = nullptr;
    QComboBox *stateBox = nullptr;
    QLineEdit *resortEdit = nullptr;
    QLineEdit *raceNameEdit = nullptr;
    QLineEdit *userIdEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QComboBox *raceTypeBox = nullptr;
    QLabel *genderLabel = nullptr;
    QDateEdit *raceDatePicker = nullptr;
    QTimeEdit *raceTimePicker = nullptr;
    QComboBox *locationLogoBox = nullptr;
    QComboBox *raceLogoBox = nullptr;
    QCheckBox *sendDataCheck = nullptr;        // "Send Data"
    QCheckBox *disableChatterCheck = nullptr;  // "Disable Chatter"
    QPushButton *sendDataInfoButton = nullptr; // about "Send Data"
    QPushButton *registerButton = nullptr;     // "Register Race" / "Un-Register Race"
    QLabel *siteLink = nullptr;                // the Zentrova site
    QPushButton *howToUseButton = nullptr;     // "How to use Zentrova - PLEASE READ"

    // The listing fields and their labels, locked while the half is registered.
    QList<QWidget *> ListingControls() const { return listing_; }

    // The password box shows the half's password; after a reopen that is only a row of "*" (the
    // race file never holds the password), so the box's text counts as a new password only when
    // it differs from what was shown.
    void ShowPassword(const QString &password);
    bool PasswordTyped() const;

private:
    QList<QWidget *> listing_;
    QString passwordShown_;
};

} // namespace pistora
