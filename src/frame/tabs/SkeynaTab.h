#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pistora {

// The "Skeyna" tab of the main window: the companion program's link.
class TSkeynaTab : public QWidget {
    Q_OBJECT

public:
    explicit TSkeynaTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Skeyna"); }

    // "IP of this computer : ..." and "Port : ..." of the companion link.
    void ShowAddress();
    QLabel *IPLabel = nullptr;
    QLabel *PortLabel = nullptr;
    QPushButton *ServerButton = nullptr; // "View Skeyna Interactions"
    QPushButton *PortButton = nullptr;   // "Change" (the port)
    QPushButton *DSTimeButton = nullptr; // unlabelled: the older "Time of Day" window
};

} // namespace pistora
