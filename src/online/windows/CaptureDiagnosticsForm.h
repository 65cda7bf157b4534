#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pistora {

// "Send Diagnostics": who sends the captured diagnostics and what went wrong. "Send" accepts,
// "Don't Send" rejects.
class TCaptureDiagnosticsSendForm : public QDialog {
    Q_OBJECT

public:
    explicit TCaptureDiagnosticsSendForm(QWidget *parent = nullptr);

    QLineEdit *NameEdit = nullptr;
    QLineEdit *EmailEdit = nullptr;
    QLineEdit *CommentsEdit = nullptr;
};

// "Capture Diagnostics": the switch of the diagnostics capture, and the sending of what it
// captured when the program closes.
class TCaptureDiagnosticsForm : public QDialog {
    Q_OBJECT

public:
    explicit TCaptureDiagnosticsForm(QWidget *parent = nullptr);

    QCheckBox *CaptureCheckBox = nullptr;
    QLabel *Label2 = nullptr;

    void FormCreate();
    void FormShow();
    // Adds a line while capture is on.
    static void AddToDiagnostics(const QString &text);
    // The captured text.
    static QString &Diagnostics();

    // Asks for name, e-mail and comments and sends the captured text to the maker's page, then
    // says how that went. Nothing is sent unless the user chooses "Send".
    void SendDiagnostics(const QString &software);
    // How the send window is shown; true for "Send" (tests answer here).
    std::function<bool(TCaptureDiagnosticsSendForm &)> RunSendForm;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
