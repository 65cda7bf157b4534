#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pistora {

class FtpConnection;
class WorkerRelay;
struct SexType;

// "Send Race to USCSA": the results of one half as the association's results file, sent to its
// results server by FTP or saved where the user chooses. The upload runs on a worker; its
// progress and outcome come back to this window, which keeps painting meanwhile. Closing it, by
// any button, keeps the race code and type in the half's header and the submitting person in the
// defaults.
class TConnectToUSCSAForm : public QDialog {
    Q_OBJECT

public:
    explicit TConnectToUSCSAForm(QWidget *parent = nullptr);
    ~TConnectToUSCSAForm() override;

    // Back to filling in, for the half `half` (`sex` 1 men, 2 women); the window keeps the half
    // until it is prepared again.
    void Prepare(SexType &half, int sex);

    void SendButtonClick();
    void SaveButtonClick();
    // Send and Save only when every box is filled in and a race type chosen.
    void UpdateButtons();
    // True from Send until its outcome is shown.
    bool Sending() const { return sending_; }

    QLineEdit *Edit1 = nullptr;     // "Race Code"
    QComboBox *ComboBox1 = nullptr; // "Race Type"
    QLineEdit *Edit2 = nullptr;     // "Name"
    QLineEdit *Edit3 = nullptr;     // "E-mail"
    QLineEdit *Edit4 = nullptr;     // "Phone"
    QPushButton *SendButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QListWidget *ProgressBox = nullptr;
    QLabel *ProgressLabel = nullptr;

    // The time-out of every step of the upload (tests shorten it).
    int TimeoutMs = 15000;

    void done(int result) override;

private:
    void addLine(const QString &text);
    void appendToLastLine(const QString &text);
    void finishSending(bool sent);
    void keepValues();

    SexType *half_ = nullptr;
    int sex_ = 1;
    bool sending_ = false;
    QString saveFolder_;
    std::shared_ptr<WorkerRelay> relay_;
    std::shared_ptr<FtpConnection> connection_;
};

} // namespace pistora
