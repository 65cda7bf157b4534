#pragma once

#include <QWidget>

namespace pistora {

// The "Factors / Lists" tab of the main window: F-values, maximum seed points, category adders and the points-list choices.
class TFactorsTab : public QWidget {
    Q_OBJECT

public:
    explicit TFactorsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Factors / Lists"); }
};

} // namespace pistora
