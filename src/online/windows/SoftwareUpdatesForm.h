#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

// The program's change history, newest first: a block per release headed
// "* date ver n rev r", a line "- ..." per change.
QString ChangeHistoryText();

// "Pistora Software Changes": the change history.
class TSoftwareUpdatesForm : public QDialog {
    Q_OBJECT

public:
    explicit TSoftwareUpdatesForm(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *OKButton = nullptr;

    // The memo fills the window but for the texts above it and the button below.
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace pistora
