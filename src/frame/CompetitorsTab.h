#pragma once

#include <QWidget>

namespace pistora {

// The "Competitors" tab of the main window: the current half's competitors in their grid, with the list commands.
class TCompetitorsTab : public QWidget {
    Q_OBJECT

public:
    explicit TCompetitorsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Competitors"); }
};

} // namespace pistora
