/*
 * Collects recipients, sender, subject and comments, then mails the current race file through a
 * relay. On showing, the address boxes are filled from ProgramDefaults, and pressing send writes
 * them back. sendRaceFile then works in a fixed order: check the entries, save the race, read the
 * saved file, build the request, send it, close. A step that fails before the request is built
 * leaves the window open, so the user can correct things and try again.
 */
#include "online/windows/EmailRaceFileForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceSession.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "online/services/EMailRelay.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "EmailRaceFile";

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TEmailRaceFileForm::TEmailRaceFileForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EmailRaceFileForm"));
    setWindowTitle(QStringLiteral("Email Race File"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(QStringLiteral("This will send an Email with the current race file as an attachment.  The "
                                             "race file can only be opened with Quorvel Software."),
                              this));
    layout->addWidget(wrapped(QStringLiteral("Note: This is not the method or the format for sending races in to be "
                                             "scored (by US Ski & Snowboard / ACA / FIS etc.) "),
                              this));
    auto *form = new QFormLayout;
    toEdit = new QLineEdit(this);
    toEdit->setObjectName(QStringLiteral("ToEdit"));
    toQuorvelButton = new QPushButton(QStringLiteral("To Quorvel"), this);
    toQuorvelButton->setObjectName(QStringLiteral("ToQuorvelButton"));
    fromNameEdit = new QLineEdit(this);
    fromNameEdit->setObjectName(QStringLiteral("FromNameEdit"));
    fromEmailEdit = new QLineEdit(this);
    fromEmailEdit->setObjectName(QStringLiteral("FromEmailEdit"));
    subjectEdit = new QLineEdit(this);
    subjectEdit->setObjectName(QStringLiteral("SubjectEdit"));
    commentMemo = new QPlainTextEdit(this);
    commentMemo->setObjectName(QStringLiteral("CommentMemo"));
    form->addRow(QStringLiteral("To *"), toEdit);
    form->addRow(QString(), wrapped(QStringLiteral("For more than one recipient separate with semicolon ;"), this));
    form->addRow(QString(), toQuorvelButton);
    form->addRow(QStringLiteral("Your Name"), fromNameEdit);
    form->addRow(QStringLiteral("Your Email *"), fromEmailEdit);
    form->addRow(QStringLiteral("Subject *"), subjectEdit);
    form->addRow(QStringLiteral("Comments"), commentMemo);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("* required fields"), this));
    // Stays hidden until sendRaceFile has accepted the entries; FormShow hides it again for the
    // next use.
    waitPanel = new QLabel(QStringLiteral("Sending, please wait  (may take a minute or two) ..."), this);
    waitPanel->setObjectName(QStringLiteral("WaitPanel"));
    waitPanel->setAlignment(Qt::AlignCenter);
    waitPanel->hide();
    layout->addWidget(waitPanel);
    auto *buttons = new QDialogButtonBox(this);
    // With ActionRole a click does not make the button box emit accepted, so the window stays open
    // until sendRaceFile itself calls accept.
    sendButton = buttons->addButton(QStringLiteral("OK (send)"), QDialogButtonBox::ActionRole);
    sendButton->setObjectName(QStringLiteral("SendButton"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);

    connect(toQuorvelButton, &QPushButton::clicked, this, [this] { fillSupportAddress(); });
    connect(sendButton, &QPushButton::clicked, this, [this] { sendRaceFile(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEmailRaceFileForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TEmailRaceFileForm::FormShow()
{
    GuardedVoid(Module, 101, [this] {
        // A completed send closes the window with the panel showing and the button disabled, so
        // both are reset before it is used again.
        waitPanel->hide();
        sendButton->setEnabled(true);
        // Only an empty subject is replaced by the race name, so one typed earlier survives when
        // the window is shown again. The three boxes below are different: they are overwritten
        // from the defaults each time.
        if (subjectEdit->text().isEmpty())
            subjectEdit->setText(CurrentHeader().RaceName);
        toEdit->setText(ProgramDefaults.EmailTo);
        fromNameEdit->setText(ProgramDefaults.EmailFromName);
        fromEmailEdit->setText(ProgramDefaults.EmailFromEmail);
        // Without a support address there is no one to fill in.
        toQuorvelButton->setEnabled(!EmailSettings().SupportAddress.isEmpty());
    });
}

void TEmailRaceFileForm::fillSupportAddress()
{
    // Replaces whatever is in the box; the address is not added to a list already typed.
    toEdit->setText(EmailSettings().SupportAddress);
}

void TEmailRaceFileForm::sendRaceFile()
{
    GuardedVoid(Module, 102, [this] {
        // Stored before the check, so even entries that are then refused come back the next time
        // the window is shown.
        ProgramDefaults.EmailTo = toEdit->text();
        ProgramDefaults.EmailFromName = fromNameEdit->text();
        ProgramDefaults.EmailFromEmail = fromEmailEdit->text();
        SaveDefaults();
        // Returns the problems as text, and an empty string means the entries may be used. The
        // wait panel and the save come later, so a refused entry has changed nothing but the
        // defaults.
        const QString errors = RaceFileRecipientErrors(toEdit->text(), fromEmailEdit->text(), subjectEdit->text());
        if (!errors.isEmpty()) {
            ThePrompts().error(CorrectErrorsText(errors));
            return;
        }
        // Each early return below has to undo these two lines, or the window would stay open with
        // its send button dead.
        waitPanel->show();
        sendButton->setEnabled(false);
        // The file sent is the race as it stands: a save that failed would send an older one.
        if (!SaveRace()) {
            waitPanel->hide();
            sendButton->setEnabled(true);
            return;
        }
        // A separate flag, because an empty content alone could not tell a failed read from an
        // empty file.
        bool read = false;
        // Has to follow SaveRace: the attachment is read from disk, so only a finished save puts
        // the latest changes into it.
        const QString content = EmailReadWholeFile(ProgramDefaults.CurrentRace, &read);
        if (!read) {
            waitPanel->hide();
            sendButton->setEnabled(true);
            return;
        }
        EmailRelayRequestType request;
        request.To = toEdit->text();
        // The sender is trimmed here, while the recipients go over exactly as typed, semicolons
        // included.
        request.From = fromEmailEdit->text().trimmed();
        request.FromName = fromNameEdit->text();
        request.Subject = subjectEdit->text();
        request.Body = commentMemo->toPlainText();
        // Only the bare name is passed on, so "C:/Races/Cup.dat" would arrive as "Cup.dat" and the
        // local folder is not disclosed.
        request.FileName = QFileInfo(ProgramDefaults.CurrentRace).fileName();
        request.File = content;
        // Sending happens inside this call, so the window closes only after the relay's result has
        // been handed on for display.
        ShowEmailRelayResult(SendEmailThroughRelay(request));
        accept();
    });
}

} // namespace pistora
