#pragma once

// "EET (Electronic Equivalent Time)": the window of the equivalent electronic time screen. It
// lives for the whole run; the main window sets the record (Screen.EETnum) and shows it modally.
// It shows EETScreen's rows and forwards what is typed; every rule is there.

#include "core/base/Array1.h"
#include "timing/rules/EETScreen.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

class TEETForm : public QDialog {
    Q_OBJECT

public:
    explicit TEETForm(QWidget *parent = nullptr);

    EETScreen Screen;
    // The record edited (1..10), set before the window shows.
    int &EETnum = Screen.EETnum;

    // Prints the worksheet of what the window shows; "Print" stays disabled without it.
    std::function<void(const EETView &view)> PrintWorksheet;

    // Reads the record again and shows everything.
    void ComputeAndShowEET();
    void ApplyButtonClick();
    void HelpButtonClick();

    TRadioGroup *RunRadio = nullptr;
    TRadioGroup *NumEETsRadio = nullptr;
    TRadioGroup *EETTypeRadio = nullptr;
    TRadioGroup *SourceRadio = nullptr;
    TRadioGroup *InputDataRadio = nullptr;
    // The controls of the rows, rows 1..10 the references and 11..13 the missed competitors.
    struct RowControls {
        QLineEdit *Bib = nullptr;
        QLabel *StartNumber = nullptr;
        QLineEdit *StartTOD = nullptr, *FinishTOD = nullptr, *Elapsed = nullptr;
        QLineEdit *Electronic = nullptr; // references
        QLabel *Difference = nullptr;    // references
        QLabel *EET = nullptr, *Arrow = nullptr; // missed rows
    };
    Array1<RowControls, EETRowCount> Rows;
    QLabel *Label12 = nullptr; // "Electronic Time" / "Electronic TOD"
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QLabel *Label45 = nullptr; // total
    QLabel *Label24 = nullptr; // average
    QLabel *Message1Label = nullptr, *Message2Label = nullptr, *PrecisionLable = nullptr;
    QPushButton *SpeedButton1 = nullptr;  // "Print"
    QPushButton *SpeedButton22 = nullptr; // "How to Enter Times Quickly"
    QPushButton *ApplyButton = nullptr;
    QPushButton *BitBtn1 = nullptr; // "OK"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void storeTime(int row, EETTimeField what, QLineEdit *edit);
};

} // namespace pistora
