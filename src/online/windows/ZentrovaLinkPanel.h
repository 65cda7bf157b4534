#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pistora {

class TRadioGroup;

// The live-results link of the Zentrova tab: how items are sent, how the link is, what waits,
// the full upload and the listing's address. Shown below the listing fields; while the half is
// not registered only the connection choice shows.
class TZentrovaLinkPanel : public QWidget {
    Q_OBJECT

public:
    explicit TZentrovaLinkPanel(QWidget *parent = nullptr);

    // Adds the buttons that sit among the listing fields (password help, logo loading).
    void PlaceListingButtons(QWidget *listingBox);

    // The panel for a registered half (its id and listing address) or for one that is not.
    void ShowRegistration(qint32 raceId, const QString &listingAddress);

    // Writes a label only when its text changes.
    static void ShowText(QLabel *label, const QString &text);

    static QString ConnectionHelpText();
    static QString UploadHelpText();
    static QString PasswordHelpText();

    TRadioGroup *connectionGroup = nullptr;      // "Connection Method"
    QPushButton *connectionHelpButton = nullptr;
    QLabel *statusLabel = nullptr;               // "Connection Status : ..."
    QLabel *queueLabel = nullptr;                // what waits to be sent
    QPushButton *uploadButton = nullptr;         // "Upload All Competitors"
    QPushButton *uploadHelpButton = nullptr;
    QPushButton *otherOptionsButton = nullptr;   // "Other Options..."
    QLabel *registeredNote = nullptr;
    QLabel *registeredNote2 = nullptr;
    QLabel *idLabel = nullptr;                   // "Zentrova ID is:   n"
    QLabel *linkCaption = nullptr;
    QLabel *linkLabel = nullptr;                 // the listing's address; a click opens it
    QPushButton *linkToClipboardButton = nullptr;
    QPushButton *passwordHelpButton = nullptr;   // among the listing fields
    QPushButton *loadLogosButton = nullptr;      // among the listing fields

    // Shown only while the half is registered.
    QList<QWidget *> RegisteredControls() const { return registered_; }

private:
    QList<QWidget *> registered_;
};

} // namespace pistora
