#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

// "E-Mail to . . .": sends the XML results file through the relay page to the ticked recipients.
// The presets of the race come first, ticked, and cannot be deleted; the recipients the user adds
// are kept in "EMailList.txt" with the reply address.
class TSkiDataEMailForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TSkiDataEMailForm2(QWidget *parent = nullptr);

    // The results file attached (in the SkiData folder) and the e-mail's body.
    QString XMLSkiDataFileName;
    QString Body;
    // How many recipients at the top of the list are the race's presets.
    int NumProtected = 0;

    QGroupBox *recipientGroup = nullptr;
    QListWidget *recipientList = nullptr;
    QPlainTextEdit *statusMemo = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *replyEdit = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *sendButton = nullptr;

    void FormShow();
    void addRecipient();
    void deleteRecipient();
    void replyLeft();
    void nameLeft();
    void sendEmail();
    // The recipients ticked, in list order.
    QStringList tickedRecipients() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void saveList();
};

} // namespace pistora
