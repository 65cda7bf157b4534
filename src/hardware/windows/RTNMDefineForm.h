#pragma once

// "Define RTNM Screens": the descriptions of the 30 screens of the RTNM board that the timing
// screen offers. OK keeps them in the program defaults and writes the defaults file.

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace pistora {

class TRTNMDefineForm : public QDialog {
    Q_OBJECT

public:
    explicit TRTNMDefineForm(QWidget *parent = nullptr);

    QTableWidget *Grid = nullptr; // column 0 the screen number, column 1 its description
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The descriptions into the defaults, and the defaults file written.
    void OKButtonClick();
};

} // namespace pistora
