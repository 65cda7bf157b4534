#pragma once

#include <QWidget>

namespace pistora {

// The "Run Data" tab of the main window: course data of both runs: homologation, gates, start times, forerunners, weather.
class TRunDataTab : public QWidget {
    Q_OBJECT

public:
    explicit TRunDataTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Run Data"); }
};

} // namespace pistora
