#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

// The "FIS Live" tab of the main window: who registered the race with FIS live timing, the race's
// password and whether data is sent; the run set-up, the message and the other options of the
// link, and the transmission log with what awaits a reply.
class TFISLiveTab : public QWidget {
    Q_OBJECT

public:
    explicit TFISLiveTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("FIS Live"); }
    static QString LogCaption() { return QStringLiteral("Log transmissions to/from FIS Live"); }

    // The registration choice only while nothing is sent; the password only for a race the user
    // registered.
    void ShowSendingState();

    TRadioGroup *registeredByGroup = nullptr;
    QLabel *passwordLabel = nullptr; // "FIS Live Password"
    QLineEdit *passwordEdit = nullptr;
    QCheckBox *sendDataCheck = nullptr; // "Send data to FIS Live"
    QLabel *helpLabel = nullptr;
    QLabel *helpLink = nullptr;           // "click here"
    QPushButton *setRun1Button = nullptr; // "Set for 1st Run"
    QPushButton *setRun2Button = nullptr; // "Set for 2nd Run"
    QPushButton *sendMessageButton = nullptr;
    QPushButton *otherOptionsButton = nullptr;
    QMenu *sendMenu = nullptr; // "FISLiveSendMenu", opened by "Other Options"
    QLabel *connectedLabel = nullptr;
    QLabel *notConnectedLabel = nullptr;
    QLabel *queueSizeLabel = nullptr; // "Records awaiting reply: n"
    QCheckBox *logCheck = nullptr;
    QLabel *memoCaption = nullptr;
    QPlainTextEdit *memo = nullptr; // the most recent actions
};

} // namespace pistora
