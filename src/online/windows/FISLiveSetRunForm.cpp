/*
 * Walks through four timed steps that set up a run for FIS live timing, ticking each one off.
 * Begin performs step 1 and starts a repeating timer; every tick of the timer runs nextStep until
 * step 4 stops it. The sending itself is done by the callbacks ShowRun, SendRaceInformation and
 * SendStartList, each given RunNum, so these should be set before the window is shown.
 */
#include "online/windows/FISLiveSetRunForm.h"

#include "core/base/ErrorTrace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "FISLiveSetRun";

} // namespace

TFISLiveSetRunForm::TFISLiveSetRunForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FISLiveSetRunForm"));
    auto *layout = new QVBoxLayout(this);
    auto *steps = new QGridLayout;
    const char *const texts[] = {"1. Set to Display Run Data", "2. Send Race/Run Information", "3. Send Start List",
                                 "4. Resend - Set to Display Run Data"};
    // n is the step number and also the grid row. tick is indexed by it directly but texts starts
    // at 0, so tick[1] belongs to texts[0].
    for (int n = 1; n <= 4; ++n) {
        tick[n] = new QLabel(QString(QChar(0x2714)), this);
        tick[n]->setObjectName(QStringLiteral("Tick%1").arg(n));
        steps->addWidget(tick[n], n, 0);
        steps->addWidget(new QLabel(QString::fromLatin1(texts[n - 1]), this), n, 1);
    }
    layout->addLayout(steps);
    sendingLabel = new QLabel(QStringLiteral("Sending, please wait...."), this);
    sendingLabel->setObjectName(QStringLiteral("SendingLabel"));
    finishedLabel = new QLabel(QStringLiteral("Finished"), this);
    finishedLabel->setObjectName(QStringLiteral("FinishedLabel"));
    layout->addWidget(sendingLabel);
    layout->addWidget(finishedLabel);
    auto *note = new QLabel(QStringLiteral("Once all steps are done, give it a few seconds and verify the run number is "
                                           "set correctly and the start list is there."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("ONLY then is the run ready!"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    retryButton = new QPushButton(QStringLiteral("Retry"), this);
    retryButton->setObjectName(QStringLiteral("RetryButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(retryButton);
    layout->addLayout(buttons);
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFISLiveSetRunForm::nextStep);
    connect(okButton, &QPushButton::clicked, this, [this] {
        timer->stop();
        accept();
    });
    // Retry also works halfway through: Begin resets the ticks, and starting a running timer again
    // gives a full new interval.
    connect(retryButton, &QPushButton::clicked, this, &TFISLiveSetRunForm::Begin);
    // Covers the ways out that bypass OK, such as Esc; otherwise the remaining steps would still
    // be sent from a closed window.
    connect(this, &QDialog::finished, timer, &QTimer::stop);
}

void TFISLiveSetRunForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Begin();
}

void TFISLiveSetRunForm::Begin()
{
    GuardedVoid(Module, 101, [this] {
        // Any run number other than 2 gets the title for the first run.
        setWindowTitle(RunNum == 2 ? QStringLiteral("FIS Live Set for 2nd Run") : QStringLiteral("FIS Live Set for 1st Run"));
        StepNum = 1;
        tick[1]->show();
        for (int n = 2; n <= 4; ++n)
            tick[n]->hide();
        sendingLabel->show();
        finishedLabel->hide();
        // The callbacks are optional, and calling an empty std::function would throw, so each is
        // tested first.
        if (ShowRun)
            ShowRun(RunNum);
        timer->start(StepIntervalMs);
    });
}

void TFISLiveSetRunForm::nextStep()
{
    GuardedVoid(Module, 102, [this] {
        ++StepNum;
        // The tick appears before the step's callback runs, so it shows that the step was reached,
        // not that it succeeded.
        if (StepNum <= 4)
            tick[StepNum]->show();
        if (StepNum == 2 && SendRaceInformation)
            SendRaceInformation(RunNum);
        else if (StepNum == 3 && SendStartList)
            SendStartList(RunNum);
        else if (StepNum >= 4) {
            // Step 4 comes three intervals after Begin. The timer is stopped before the display
            // command is repeated, so no fifth step can follow.
            sendingLabel->hide();
            finishedLabel->show();
            timer->stop();
            if (ShowRun)
                ShowRun(RunNum);
        }
    });
}

} // namespace pistora
