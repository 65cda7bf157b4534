#pragma once

// The digital scoreboard of the single-course screen (TDSTimingForm): the racer of interest in
// large characters on the left, the leaders ten at a time (or a replacement picture) on the right,
// finishers held through a small queue the screen feeds. The posting board (TDSPostingBoardForm)
// lists every competitor of the current half in bib order, fifty to a page. The choice of the
// replacement picture is TDSDisplayImageForm. They only read the race and the screen's view
// (DigitalScoreboard.h); every cell is written only when it changes.

#include "hardware/rules/DigitalScoreboard.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace pistora {

class TimingStation;

class TDSTimingForm : public QWidget, public DigitalScoreboardQueue {
    Q_OBJECT

public:
    // Installs itself as the station's digital scoreboard queue while it exists.
    TDSTimingForm(TimingStation &station, QWidget *anchor, QWidget *parent = nullptr);
    ~TDSTimingForm() override;

    QLabel *NameLabel = nullptr, *TeamLabel = nullptr, *ClubLabel = nullptr, *ClassLabel = nullptr;
    struct TimeRowLabels {
        QList<QLabel *> Cells;
        QLabel *Rank = nullptr;
        QLabel *Word = nullptr;
    };
    TimeRowLabels Rows[3];
    QLabel *ResultsCaption = nullptr, *PageLabel = nullptr, *Picture = nullptr, *ReplacementPicture = nullptr;
    QTableWidget *LeadersGrid = nullptr; // header row and 10 rows
    QTimer *MainTimer = nullptr;    // 100 ms
    QTimer *LeadersTimer = nullptr; // 500 ms

    DSFinisherQueue Finishers;
    DSPaging Paging;

    // Called by the single-course screen after a finish, and when it takes a bib off its list.
    bool Showing() const override { return isVisible(); }
    void AddToQueue(const QString &bib) override;
    void RemoveFromQueue(const QString &bib) override;
    void ShowTimeRow(int row, const QString &text, int rank);
    void ShowRacer(int position, const QString &name, const QString &third);
    void MainTick();
    void LeadersTick();
    // The freeze time in ticks of 100 ms (the scoreboard display time; 10 s when not set).
    int FreezeTicks() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int runNumber() const;
    TimingStation &station_;
    QWidget *anchor_ = nullptr;
};

class TDSPostingBoardForm : public QWidget {
    Q_OBJECT

public:
    TDSPostingBoardForm(TimingStation &station, QWidget *anchor, QWidget *parent = nullptr);

    QLabel *RaceNameLabel = nullptr, *PageLabel = nullptr;
    QLabel *PresentedCaption = nullptr, *PresentedPicture = nullptr, *DesignedCaption = nullptr,
           *DesignedPicture = nullptr;
    QTableWidget *LeadersGrid = nullptr; // 26 rows x 20 columns
    QTimer *Timer = nullptr;             // 500 ms
    DSPaging Paging;
    int TickCounter = 0;

    void Tick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TimingStation &station_;
    QWidget *anchor_ = nullptr;
};

class TDSDisplayImageForm : public QDialog {
    Q_OBJECT

public:
    explicit TDSDisplayImageForm(QWidget *parent = nullptr);

    QLineEdit *GraphicEdit = nullptr;
    QPushButton *SelectFileButton = nullptr, *ClearButton = nullptr, *CloseButton = nullptr;
    QLabel *NoteLabel = nullptr;

    void SelectFileClick();
    void ClearClick();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
