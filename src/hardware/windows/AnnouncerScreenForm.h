#pragma once

// "Results - by Quorvel": the announcer's screen of a judged event scored with the keypads: the
// latest result with each judge's score and its rank, the ten most recent results and the
// round's leaders. Made with the main window and kept for the run; shown from the keypad window,
// which feeds it. It only reads the race.

#include "hardware/rules/AnnouncerScores.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QTableWidget;

namespace pistora {

class KeyPadScoring;

class TAnnouncerScreenForm : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncerScreenForm(QWidget *parent = nullptr);
    ~TAnnouncerScreenForm() override;

    QGroupBox *LatestBox = nullptr;
    QLabel *BibLabel = nullptr;
    QLabel *NameLabel = nullptr;
    std::array<QLabel *, MaxJudges> JudgeCaption{};
    std::array<QLabel *, MaxJudges> ScoreLabels{}; // AScoreLabel .. FScoreLabel
    QLabel *ScoreLabel = nullptr;
    QLabel *StatusLabel = nullptr;
    QLabel *BestLabel = nullptr;
    QGroupBox *RecentBox = nullptr;
    QTableWidget *RecentGrid = nullptr;
    QGroupBox *LeadersBox = nullptr;
    QTableWidget *LeaderGrid = nullptr;

    // Line `LineNum` of the keypad window's scores as the latest result.
    void ShowLine(const KeyPadScoring &scoring, int LineNum);
    // A confirmed bib on top of the recent results, every recent row rebuilt from the race.
    void AddToRecent(const KeyPadScoring &scoring, const QString &Bib);
    // The leaders' rows as the keypad window ranks them.
    void ShowLeaders(const QList<std::array<QString, 6>> &rows);

    // The recent bibs, newest first.
    QStringList Recent;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void writeHeaders();
    void setText(QLabel *label, const QString &text);
    void setCell(QTableWidget *grid, int row, int column, const QString &text);
};

} // namespace pistora
