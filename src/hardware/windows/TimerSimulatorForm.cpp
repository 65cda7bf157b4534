/*
 * Turns clicks on eight numbered buttons into simulated inputs on a timer link. The link is held
 * by reference and must outlive the window.
 */
#include "hardware/windows/TimerSimulatorForm.h"

#include "hardware/rules/TimerSimulator.h"

#include <QGridLayout>
#include <QPushButton>

namespace pistora {

TTimerSimulatorForm::TTimerSimulatorForm(TimerLink &link, QWidget *parent)
    : QDialog(parent, Qt::Tool), link_(link)
{
    setObjectName(QStringLiteral("TimerSimulatorForm"));
    setWindowTitle(QStringLiteral("Input"));
    auto *layout = new QGridLayout(this);
    for (int n = 1; n <= 8; ++n) {
        auto *button = new QPushButton(QString::number(n), this);
        button->setObjectName(QStringLiteral("Button") + QString::number(n));
        // Buttons in a dialog are auto-default, so Enter could fire an impulse by accident.
        button->setAutoDefault(false);
        button->setFixedWidth(40);
        // Four buttons to a row: 6 lands in row 1, column 1, counted from 0.
        layout->addWidget(button, (n - 1) / 4, (n - 1) % 4);
        connect(button, &QPushButton::clicked, this, [this, n] { SimulateTimerInput(n); });
        InputButtons << button;
    }
}

void TTimerSimulatorForm::SimulateTimerInput(int n)
{
    // The member hides the free function of the same name, so the namespace must be written out.
    pistora::SimulateTimerInput(link_, n);
}

} // namespace pistora
