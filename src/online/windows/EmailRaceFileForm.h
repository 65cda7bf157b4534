#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

// "Email Race File": saves the race and sends its file through the relay page to the addresses
// typed (";" between them).
class TEmailRaceFileForm : public QDialog {
    Q_OBJECT

public:
    explicit TEmailRaceFileForm(QWidget *parent = nullptr);

    QLineEdit *toEdit = nullptr;
    QLineEdit *fromNameEdit = nullptr;
    QLineEdit *fromEmailEdit = nullptr;
    QLineEdit *subjectEdit = nullptr;
    QPlainTextEdit *commentMemo = nullptr;
    QPushButton *toQuorvelButton = nullptr;
    QPushButton *sendButton = nullptr;
    QLabel *waitPanel = nullptr;

    void FormShow();
    void fillSupportAddress();
    void sendRaceFile();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
