/*
 * Builds a small tab page of two labels and three buttons and fills the labels on request. The
 * constructor creates and arranges the controls but leaves both labels empty. They get their text
 * when ShowAddress is called, which has to be repeated whenever the address or the port changes.
 */
#include "frame/tabs/SkeynaTab.h"

#include "core/records/TimingWindowSettings.h"
#include "online/net/LocalAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

TSkeynaTab::TSkeynaTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetSkeyna"));
    auto *layout = new QVBoxLayout(this);
    // Each control takes the tab as its parent, so Qt deletes it together with the tab.
    IPLabel = new QLabel(this);
    IPLabel->setObjectName(QStringLiteral("IPLabel"));
    PortLabel = new QLabel(this);
    PortLabel->setObjectName(QStringLiteral("PortLabel"));
    ServerButton = new QPushButton(QStringLiteral("View Skeyna Interactions"), this);
    ServerButton->setObjectName(QStringLiteral("ServerButton"));
    PortButton = new QPushButton(QStringLiteral("Change"), this);
    PortButton->setObjectName(QStringLiteral("PortButton"));
    // Unlabelled on purpose: the older clock window is kept for the crews who still use it.
    DSTimeButton = new QPushButton(this);
    DSTimeButton->setObjectName(QStringLiteral("DSTimeButton"));
    DSTimeButton->setFixedSize(24, 24);
    auto *port = new QHBoxLayout;
    port->addWidget(PortLabel);
    port->addWidget(PortButton);
    port->addStretch(1);
    layout->addWidget(IPLabel);
    // Nesting the row hands its ownership to the outer layout.
    layout->addLayout(port);
    layout->addWidget(ServerButton, 0, Qt::AlignLeft);
    layout->addWidget(DSTimeButton, 0, Qt::AlignLeft);
    layout->addStretch();
}

void TSkeynaTab::ShowAddress()
{
    // Both values are read afresh on each call.
    IPLabel->setText(QStringLiteral("IP of this computer : ") + LocalIPAddress());
    PortLabel->setText(QStringLiteral("Port : ") + QString::number(TimingWindowSettings.SkeynaPort));
}

} // namespace pistora
