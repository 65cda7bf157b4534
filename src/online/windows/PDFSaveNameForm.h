#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// "PDF File Name": the chosen file and the name it gets on the Zentrova listing (at most 20
// characters).
class TPDFSaveNameForm : public QDialog {
    Q_OBJECT

public:
    explicit TPDFSaveNameForm(QWidget *parent = nullptr);

    // Shows the file's name and proposes the listing name.
    void SetFile(const QString &fileName);

    QLabel *FNameLabel = nullptr;
    QLineEdit *FNameEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace pistora
