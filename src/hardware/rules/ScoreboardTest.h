#pragma once

// The scoreboard test of the set-up window: a pattern of the board type, step after step, until the
// user stops it, with what the board should be showing. While it runs the scoreboard output holds
// off, so no live line interleaves with the pattern; afterwards the boards are blanked and the
// output carries on with what it holds (queued results, a competitor on course).

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace pistora {

class Scoreboard;

// One step: the lines written in order, what each board should show (one label per board), the
// text-output panel, and the wait before the next step.
struct ScoreboardTestStep {
    QStringList Lines;
    QStringList Labels;
    QString Text1to50;
    QString Text51to99;
    int WaitMs = 0;
};

// The steps of one type's pattern; the pattern repeats.
class ScoreboardTestPattern {
public:
    // The text outputs show the time of day of each step.
    ScoreboardTestPattern(int type, int algeFormat, int tag980Intensity);

    // Whether the type has a pattern (not "none", and a board this program drives).
    bool Available() const;
    // How many board labels the pattern fills.
    int Boards() const;
    // The text outputs show their packet in the character panel instead of the labels.
    bool UsesTextPanel() const;

    ScoreboardTestStep Next();

private:
    int type_;
    int algeFormat_;
    int intensity_;
    int step_ = 0;
    QStringList labels_; // the digit boards' labels, kept from step to step
};

class ScoreboardTest : public QObject {
    Q_OBJECT

public:
    explicit ScoreboardTest(Scoreboard &board, QObject *parent = nullptr);

    // Starts the pattern of the board type in force; false (and Finished at once) when the type
    // has none.
    bool Start();
    // Ends the test: the boards are blanked and the output takes over again.
    void Stop();
    bool Running() const { return running_; }
    const ScoreboardTestPattern *Pattern() const { return pattern_.get(); }

    // Runs the next step now (the timer does this after each step's wait).
    void RunStep();

Q_SIGNALS:
    void StepShown(const pistora::ScoreboardTestStep &step);
    void Finished();

private:
    Scoreboard &board_;
    std::unique_ptr<ScoreboardTestPattern> pattern_;
    QTimer *timer_ = nullptr;
    bool running_ = false;
};

} // namespace pistora
