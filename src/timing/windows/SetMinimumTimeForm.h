#pragma once

// "Minimum Time": the dialog of the timing screens' "Min. Time" buttons. It only takes the text;
// the screen reads it (ReadMinimumTimeEntry) and keeps its minimum on an unreadable entry.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pistora {

class TSetMinimumTimeForm : public QDialog {
    Q_OBJECT

public:
    explicit TSetMinimumTimeForm(QWidget *parent = nullptr);

    QLineEdit *MinimumTimeEdit = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

} // namespace pistora
