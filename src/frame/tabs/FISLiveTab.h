#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pistora {

class TRadioGroup;

// The "FIS Live" tab of the main window: who registered the race with FIS live timing, the race's
// password and whether data is sent.
class TFISLiveTab : public QWidget {
    Q_OBJECT

public:
    explicit TFISLiveTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("FIS Live"); }

    TRadioGroup *registeredByGroup = nullptr;
    QLabel *passwordLabel = nullptr; // "FIS Live Password"
    QLineEdit *passwordEdit = nullptr;
    QCheckBox *sendDataCheck = nullptr; // "Send data to FIS Live"
};

} // namespace pistora
