#pragma once

#include <QWidget>

namespace pistora {

// The "Intermediates / Speed Traps" tab of the main window: intermediate timing points and speed traps.
class TIntervalsTab : public QWidget {
    Q_OBJECT

public:
    explicit TIntervalsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Intermediates / Speed Traps"); }
};

} // namespace pistora
