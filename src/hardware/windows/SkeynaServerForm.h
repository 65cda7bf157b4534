#pragma once

// "Skeyna Server": the companion program's server and what it has seen, the connections and the
// latest requests. Created at start-up and kept for the whole run; the main window starts the
// server and shows the window from the Skeyna tab.

#include "hardware/rules/CompanionServer.h"

#include <QDialog>

class QListWidget;

namespace pistora {

class TSkeynaServerForm : public QDialog {
    Q_OBJECT

public:
    explicit TSkeynaServerForm(QWidget *parent = nullptr);

    CompanionServer Server;

    QListWidget *ConnectionsList = nullptr;
    QListWidget *RequestsList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showConnections();
    void showRequests();
};

} // namespace pistora
