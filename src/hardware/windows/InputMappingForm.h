#pragma once

// "Input Mapping for ...": what each raw input of a timer is used for on the single course and
// the dual course, the inputs of the three speed traps and "Simultaneous Start". The window edits
// a copy (Choice); its opener writes the copy back on OK (OpenInputMapping).

#include "core/base/Array1.h"
#include "hardware/rules/InputMapping.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace pistora {

class TInputMappingForm : public QDialog {
    Q_OBJECT

public:
    // Shows the inputs of timer `mapTimerNum` (2 the 2nd timer, else timer 1) of the set-up, and
    // the copy to edit; the dual items name the courses.
    TInputMappingForm(const TimingDataType &timing, int mapTimerNum, const InputMappingChoice &choice,
                      const QString &leftCourse, const QString &rightCourse, QWidget *parent = nullptr);

    int MapTimerNum = 1;
    qint32 MaxInputs = 0;
    InputDescriptionType InputDescription;
    // The copy being edited: Map, the speed traps and the dual start.
    InputMappingChoice Choice;

    QTabWidget *PageControl = nullptr;
    // Row n, course 1 (single) and 2 (dual).
    Array1<Array1<QLabel *, TimerMappingInputs>, 2> MyLabel;
    Array1<Array1<QComboBox *, TimerMappingInputs>, 2> MyComboBox;
    // The header pairs ("Source", "Used For:") of the single course's second column.
    QList<QLabel *> SecondColumnHeaders;
    QComboBox *STCombo1Start = nullptr, *STCombo2Start = nullptr, *STCombo3Start = nullptr;
    QComboBox *STCombo1End = nullptr, *STCombo2End = nullptr, *STCombo3End = nullptr;
    QCheckBox *SimultaneousStart = nullptr;
    QPushButton *InfoButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    QWidget *mappingPage(int course, const QString &heading, const QStringList &uses);
    QWidget *speedTrapPage();
    QWidget *dualPage(const QStringList &uses);
};

// The opening contract of every "Input Mapping" button: the window over the set-up's timer
// `mapTimerNum`, modal; on OK the copy goes back into the set-up and true is returned (the
// caller saves the defaults); Cancel changes nothing.
bool OpenInputMapping(TimingDataType &timing, int mapTimerNum, QWidget *parent);

} // namespace pistora
