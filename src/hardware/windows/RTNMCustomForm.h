#pragma once

// "RTNM Custom Output": two lines of text for the RTNM board, typed for the timing screen to send.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pistora {

inline constexpr int RTNMCustomLineLength = 16;

class TRTNMCustomForm : public QDialog {
    Q_OBJECT

public:
    explicit TRTNMCustomForm(QWidget *parent = nullptr);

    QLineEdit *Line1Edit = nullptr;
    QLineEdit *Line2Edit = nullptr;
    QPushButton *ClearButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Both lines emptied, the first one ready for typing.
    void ClearButtonClick();
};

} // namespace pistora
