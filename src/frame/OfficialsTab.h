#pragma once

#include <QWidget>

namespace pistora {

// The "Officials" tab of the main window: officials, jury, judges, with the look-up in the officials list.
class TOfficialsTab : public QWidget {
    Q_OBJECT

public:
    explicit TOfficialsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Officials"); }
};

} // namespace pistora
