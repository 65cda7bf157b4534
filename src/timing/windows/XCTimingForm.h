#pragma once

// The cross-country timing screens' windows: "Cross Country Timing" (TXCTimingForm, one start) and
// "Cross Country Timing - Dual Start" (TXCTiming2StartForm, a second start fed by the first
// intermediate's input). Both show what XCTiming holds and forward the crew's input; the main
// window makes a new one at each opening. While a screen shows, WindowState says so, and the half
// switch and the main window's close are refused.

#include "timing/rules/XCTiming.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pistora {

class TimingStation;

class TXCTimingScreen : public QWidget {
    Q_OBJECT

public:
    TXCTimingScreen(bool dualStart, TimingStation *station, QWidget *parent);

    XCTiming Timing;
    // Opens the timing log window; the button stays disabled while empty.
    std::function<void()> ShowTimingLog;

    // The controls of one timing point.
    struct PointControls {
        QTableView *QueueGrid = nullptr;
        QLabel *BibLabel = nullptr;
        QLineEdit *BibEdit = nullptr;
        QPushButton *InsertBottom = nullptr;
        QPushButton *DupButton = nullptr;
        QPushButton *DupPlusButton = nullptr;
        QPushButton *RemoveTop = nullptr;
        QPushButton *RemoveBottom = nullptr;
        QPushButton *UndoButton = nullptr;
    };
    std::array<PointControls, 3> Points;
    QTableView *StartDoneGrid = nullptr;
    QTableView *FinishDoneGrid = nullptr;
    QTableView *LeadersGrid = nullptr;
    QPushButton *LoadButton = nullptr;
    QPushButton *TimingLobButton = nullptr;
    QPushButton *CloseButton = nullptr;
    std::array<QLabel *, 3> StatusPanels{};

    // "Load Start....": the options asked, then the queues loaded.
    void LoadStartClick();
    void ShowState();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildPoint(XCTiming::Point point, QWidget *parent);
    QTableView *makeGrid(TTimingGrid &model, const QString &name, const QList<int> &widths);
    void takeBib(XCTiming::Point point);
    void focusPoint(XCTiming::Point point);
};

class TXCTimingForm : public TXCTimingScreen {
    Q_OBJECT

public:
    explicit TXCTimingForm(TimingStation *station = nullptr, QWidget *parent = nullptr);
};

class TXCTiming2StartForm : public TXCTimingScreen {
    Q_OBJECT

public:
    explicit TXCTiming2StartForm(TimingStation *station = nullptr, QWidget *parent = nullptr);
};

} // namespace pistora
