#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pistora {

class TSkiDataEMailForm2;

// "SkiData File": shows the XML results file just written and either e-mails it or saves it, with
// a printable hard copy, into a folder the user picks.
class TSkiDataForm : public QDialog {
    Q_OBJECT

public:
    explicit TSkiDataForm(QWidget *parent = nullptr);

    QString SkiDataFileName;    // the older text file (the hard copy is named after it)
    QString XMLSkiDataFileName; // the XML file, in the SkiData folder
    bool WantAsXML = false;
    // The preview's lines: the e-mail's body, and the hard copy but for its second line.
    QStringList PreviewLines;

    QRadioButton *emailRadio = nullptr;
    QRadioButton *pathRadio = nullptr;
    QLabel *PathLabel = nullptr;
    QCheckBox *hardCopyCheck = nullptr;
    QPlainTextEdit *SkiDataViewMemo = nullptr;
    QPushButton *notepadButton = nullptr;
    QPushButton *okButton = nullptr;

    // How the e-mail window is shown (tests answer here); exec() by default.
    std::function<void(TSkiDataEMailForm2 &)> RunEmailForm;
    // Opens a file with the desktop's program; false when it cannot.
    std::function<bool(const QString &path)> OpenFile;

    void chooseEmail();
    void choosePath();
    void openInEditor();
    void okClicked();

private:
    // The save dialog for the folder; false when cancelled.
    bool askPath();
    QString folder_;
};

} // namespace pistora
