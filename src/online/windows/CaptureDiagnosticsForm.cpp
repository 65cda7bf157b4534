/*
 * Builds two dialogs around the shared diagnostics capture: a switch window with a check box, and
 * a small form that asks who is sending and why. Ticking the box calls SetCapture at once, and
 * each time the switch window is shown it reads the state back from DiagnosticsCapture.
 * SendDiagnostics opens the small form, cleans what was typed, hands it to PostDiagnostics and
 * reports the outcome through ThePrompts. The capture state and its text live outside both
 * windows, so neither keeps a copy.
 */
#include "online/windows/CaptureDiagnosticsForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/ServiceSettings.h"
#include "online/net/Diagnostics.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "CaptureDiagnostics";

// The parent owns the label, so callers may drop the returned pointer unless they need to change
// the text later, as with Label2.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TCaptureDiagnosticsSendForm::TCaptureDiagnosticsSendForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CaptureDiagnosticsSendForm"));
    setWindowTitle(QStringLiteral("Send Diagnostics"));
    auto *layout = new QVBoxLayout(this);
    // The window takes the height its paragraphs need, so none ends mid-sentence.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(wrapped(
        QStringLiteral("If you had issues with the software experiencing delays please send the diagnostics data:"),
        this));
    auto *form = new QFormLayout;
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    EmailEdit = new QLineEdit(this);
    EmailEdit->setObjectName(QStringLiteral("EmailEdit"));
    CommentsEdit = new QLineEdit(this);
    CommentsEdit->setObjectName(QStringLiteral("CommentsEdit"));
    form->addRow(QStringLiteral("Name"), NameEdit);
    form->addRow(QStringLiteral("EMail"), EmailEdit);
    form->addRow(QStringLiteral("Comments"), CommentsEdit);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    // The roles do the wiring: a button with AcceptRole makes the box emit accepted, one with
    // RejectRole makes it emit rejected, and the two connections below turn these into the
    // dialog's result.
    QPushButton *send = buttons->addButton(QStringLiteral("Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("SendButton"));
    QPushButton *dontSend = buttons->addButton(QStringLiteral("Don't Send"), QDialogButtonBox::RejectRole);
    dontSend->setObjectName(QStringLiteral("DontSendButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TCaptureDiagnosticsForm::TCaptureDiagnosticsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CaptureDiagnosticsForm"));
    setWindowTitle(QStringLiteral("Capture Diagnostics"));
    auto *layout = new QVBoxLayout(this);
    // The window follows the height its paragraphs need (Label2's text comes when it shows), so
    // none ends mid-sentence.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CaptureCheckBox = new QCheckBox(QStringLiteral("Capture Diagnostics"), this);
    CaptureCheckBox->setObjectName(QStringLiteral("CaptureCheckBox"));
    layout->addWidget(CaptureCheckBox);
    layout->addWidget(wrapped(QStringLiteral("If this is checked data about software performance will be captured "
                                             "while the software is running. "),
                              this));
    // Created empty because the sentence names a publisher taken from the settings, which FormShow
    // looks up each time the window appears.
    Label2 = wrapped(QString(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    layout->addWidget(new QLabel(QStringLiteral("Thank you!"), this));
    layout->addWidget(wrapped(QStringLiteral("Currently this process is used to help find an issue that some "
                                             "locations report where the software gets slower and slower to process "
                                             "data from the timer."),
                              this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The box is the switch itself: capture starts or stops as it is clicked.
    connect(CaptureCheckBox, &QCheckBox::toggled, this, [](bool on) { SetCapture(on); });
    // Only Accepted counts as consent, so leaving the form with Esc or the title bar gives false,
    // just like "Don't Send".
    RunSendForm = [](TCaptureDiagnosticsSendForm &form) { return form.exec() == QDialog::Accepted; };
    // Must come after CaptureCheckBox exists, since FormCreate sets its state.
    FormCreate();
}

void TCaptureDiagnosticsForm::FormCreate()
{
    GuardedVoid(Module, 201, [this] {
        // setChecked emits toggled when the state changes, and that would run SetCapture just for
        // displaying the current state. The blocker silences the box until the lambda ends.
        const QSignalBlocker quiet(CaptureCheckBox);
        CaptureCheckBox->setChecked(DiagnosticsCapture().Capture);
    });
}

void TCaptureDiagnosticsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCaptureDiagnosticsForm::FormShow()
{
    GuardedVoid(Module, 202, [this] {
        // Capture can be switched through SetCapture without this window, so the box is brought up
        // to date on each show and not only at construction.
        FormCreate();
        QString publisher = ServiceSettings().DiagnosticsPublisher.trimmed();
        // A setting made only of spaces is empty after trimming and also gets the built-in name,
        // so the sentence below never has a gap where the publisher belongs.
        if (publisher.isEmpty())
            publisher = QStringLiteral("Quorvel");
        Label2->setText(QStringLiteral("If checked: When the software is closed you will be asked to describe any "
                                       "issues and be given the opportunity to send the data to ") +
                        publisher +
                        QStringLiteral(" for evaluation. Hopefully, this will help us solve any isuues for future "
                                       "revisions of the software."));
    });
}

void TCaptureDiagnosticsForm::AddToDiagnostics(const QString &text)
{
    // The namespace must be spelled out: the unqualified name would find this member first and
    // call itself without end.
    pistora::AddToDiagnostics(text);
}

QString &TCaptureDiagnosticsForm::Diagnostics()
{
    // Returns a reference to the shared text, so a caller that assigns to it or clears it changes
    // the capture itself.
    return DiagnosticsCapture().Diagnostics;
}

void TCaptureDiagnosticsForm::SendDiagnostics(const QString &software)
{
    GuardedVoid(Module, 203, [&] {
        // Lives on the stack for this one call. Closing a dialog only hides it, so its boxes can
        // still be read after RunSendForm returns.
        TCaptureDiagnosticsSendForm form(this);
        // An empty RunSendForm is treated as a refusal, because calling an empty std::function
        // would throw.
        if (!RunSendForm || !RunSendForm(form))
            return;
        // The cleaned text is written back into the boxes, and the call below reads it from there,
        // so this loop has to run first.
        for (QLineEdit *box : {form.NameEdit, form.EmailEdit, form.CommentsEdit})
            box->setText(DiagnosticsBoxText(box->text()));
        const DiagnosticsSendResult result =
            PostDiagnostics(software, form.NameEdit->text(), form.EmailEdit->text(), form.CommentsEdit->text());
        // A reply from the receiving page is shown word for word; the fixed sentence stands in
        // only when the reply is empty.
        if (result.Sent)
            ThePrompts().information(result.Reply.isEmpty() ? QStringLiteral("The diagnostics have been sent.")
                                                            : result.Reply);
        else
            ThePrompts().warning(QStringLiteral("The diagnostics could not be sent:\r\r") + result.Failure);
    });
}

} // namespace pistora
