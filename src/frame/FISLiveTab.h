#pragma once

#include <QWidget>

namespace pistora {

// The "FIS Live" tab of the main window: FIS live timing of the current half.
class TFISLiveTab : public QWidget {
    Q_OBJECT

public:
    explicit TFISLiveTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("FIS Live"); }
};

} // namespace pistora
