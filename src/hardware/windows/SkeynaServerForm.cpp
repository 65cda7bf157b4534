/*
 * Shows a server's connections and requests in two lists. While the window is visible, each change
 * signal refills the list it concerns; while it is hidden the signals are ignored, and showEvent
 * fills both lists when it appears again. The server's own string lists stay the source, and the
 * window only copies them into its widgets. The server is held by reference, so it must outlive
 * the window.
 */
#include "hardware/windows/SkeynaServerForm.h"

#include "core/base/ErrorTrace.h"

#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "ServerMain";

// Replaces the whole list instead of adding to it, so lines the server has dropped vanish here
// too. The view then ends at the last line.
void ShowLines(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
    list->scrollToBottom();
}

} // namespace

TSkeynaServerForm::TSkeynaServerForm(CompanionServer &server, QWidget *parent) : QDialog(parent), Server(server)
{
    setObjectName(QStringLiteral("SkeynaServerForm"));
    setWindowTitle(QStringLiteral("Skeyna Server"));
    setModal(false);

    auto *note = new QLabel(QStringLiteral("This shows network communication between this software and all instances "
                                           "of Quorvel's Skeyna that are running.  If this is blank, there's no "
                                           "communication."),
                            this);
    note->setWordWrap(true);
    ConnectionsList = new QListWidget(this);
    ConnectionsList->setObjectName(QStringLiteral("ConnectionsList"));
    ConnectionsList->setSelectionMode(QAbstractItemView::NoSelection);
    RequestsList = new QListWidget(this);
    RequestsList->setObjectName(QStringLiteral("RequestsList"));
    RequestsList->setSelectionMode(QAbstractItemView::NoSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("Connections"), this));
    layout->addWidget(ConnectionsList, 1);
    layout->addWidget(new QLabel(QStringLiteral("Requests  (50 most recent)"), this));
    layout->addWidget(RequestsList, 2);
    resize(560, 480);

    // Passing this as the context ends the connection when the window is destroyed, so the lambda
    // cannot run on a dead window.
    connect(&Server, &CompanionServer::ConnectionsChanged, this, [this] {
        if (isVisible())
            showConnections();
    });
    connect(&Server, &CompanionServer::RequestsChanged, this, [this] {
        if (isVisible())
            showRequests();
    });
}

void TSkeynaServerForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showConnections();
    showRequests();
}

void TSkeynaServerForm::showConnections()
{
    GuardedVoid(Module, 201, [&] { ShowLines(ConnectionsList, Server.Connections); });
}

void TSkeynaServerForm::showRequests()
{
    GuardedVoid(Module, 202, [&] { ShowLines(RequestsList, Server.Requests); });
}

} // namespace pistora
