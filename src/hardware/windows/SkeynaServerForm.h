#pragma once

// "Skeyna Server": what the companion program's server (the timing station's) has seen, the
// connections and the latest requests. Created at start-up and kept for the whole run; the main
// window starts the server and shows the window from the Skeyna tab.

#include "hardware/rules/CompanionServer.h"

#include <QDialog>

class QListWidget;

namespace pistora {

class TSkeynaServerForm : public QDialog {
    Q_OBJECT

public:
    // Shows the server (the timing station's), which works whether the window shows or not.
    explicit TSkeynaServerForm(CompanionServer &server, QWidget *parent = nullptr);

    CompanionServer &Server;

    QListWidget *ConnectionsList = nullptr;
    QListWidget *RequestsList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showConnections();
    void showRequests();
};

} // namespace pistora
