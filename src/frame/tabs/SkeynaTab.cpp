#include "frame/tabs/SkeynaTab.h"

#include "core/records/TimingWindowSettings.h"
#include "online/net/LocalAddress.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pistora {

TSkeynaTab::TSkeynaTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetSkeyna"));
    auto *layout = new QVBoxLayout(this);
    IPLabel = new QLabel(this);
    IPLabel->setObjectName(QStringLiteral("IPLabel"));
    PortLabel = new QLabel(this);
    PortLabel->setObjectName(QStringLiteral("PortLabel"));
    layout->addWidget(IPLabel);
    layout->addWidget(PortLabel);
    layout->addStretch();
}

void TSkeynaTab::ShowAddress()
{
    IPLabel->setText(QStringLiteral("IP of this computer : ") + LocalIPAddress());
    PortLabel->setText(QStringLiteral("Port : ") + QString::number(TimingWindowSettings.SkeynaPort));
}

} // namespace pistora
