/*
 * Collects the sender, the reply address and the recipients, then mails the XML results file
 * through the relay. Showing the dialog runs FormShow, which lists the race's presets first and
 * the user's saved recipients after them; NumProtected marks the border between the two. Adding or
 * deleting a recipient, or leaving the reply field, writes the part below that border back through
 * saveList. sendEmail works down a series of checks, and a failed one leaves the dialog open for
 * correction. XMLSkiDataFileName and Body have to be set before sending.
 */
#include "online/windows/SkiDataEMailForm2.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "online/services/SkiDataDelivery.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "SkiDataEMail";

} // namespace

TSkiDataEMailForm2::TSkiDataEMailForm2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SkiDataEMailForm2"));
    setWindowTitle(QStringLiteral("E-Mail to . . .  (new method as of 2014/15 season)"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("NameEdit"));
    replyEdit = new QLineEdit(this);
    replyEdit->setObjectName(QStringLiteral("ReplyEdit"));
    form->addRow(QStringLiteral("Your Name"), nameEdit);
    form->addRow(QStringLiteral("Your Email"), replyEdit);
    layout->addLayout(form);

    recipientGroup = new QGroupBox(QStringLiteral("Recipients"), this);
    recipientGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QVBoxLayout(recipientGroup);
    recipientList = new QListWidget(recipientGroup);
    recipientList->setObjectName(QStringLiteral("CheckListBox1"));
    statusMemo = new QPlainTextEdit(recipientGroup);
    statusMemo->setObjectName(QStringLiteral("StatusMemo"));
    statusMemo->setReadOnly(true);
    groupLayout->addWidget(recipientList);
    groupLayout->addWidget(statusMemo);
    layout->addWidget(recipientGroup);

    auto *buttons = new QDialogButtonBox(this);
    addButton = buttons->addButton(QStringLiteral("Add Recipient"), QDialogButtonBox::ActionRole);
    addButton->setObjectName(QStringLiteral("AddButton"));
    deleteButton = buttons->addButton(QStringLiteral("Delete Recipient"), QDialogButtonBox::ActionRole);
    deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    sendButton = buttons->addButton(QStringLiteral("Send E-Mail"), QDialogButtonBox::ActionRole);
    sendButton->setObjectName(QStringLiteral("SendButton"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);

    connect(addButton, &QPushButton::clicked, this, [this] { addRecipient(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteRecipient(); });
    connect(sendButton, &QPushButton::clicked, this, [this] { sendEmail(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes on Enter and when the field loses focus, so moving on to a button also
    // runs these handlers.
    connect(replyEdit, &QLineEdit::editingFinished, this, [this] { replyLeft(); });
    connect(nameEdit, &QLineEdit::editingFinished, this, [this] { nameLeft(); });
}

// The lists and fields are refilled on showing rather than in the constructor, so they follow the
// current race header and defaults.
void TSkiDataEMailForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSkiDataEMailForm2::FormShow()
{
    GuardedVoid(Module, 201, [this] {
        // These four lines undo what sendEmail changes while sending, so a dialog object shown
        // again starts with its list visible and Send enabled.
        statusMemo->hide();
        recipientList->show();
        recipientGroup->setTitle(QStringLiteral("Recipients"));
        sendButton->setEnabled(true);
        nameEdit->setText(ProgramDefaults.EmailFromName);
        replyEdit->setText(ProgramDefaults.EmailFromEmail);
        recipientList->clear();
        const QStringList presets = PresetRecipients(CurrentHeader());
        for (const QString &p : presets) {
            // Constructing the item with the list as parent appends it and gives the list
            // ownership. The check box is drawn because a check state is set.
            auto *item = new QListWidgetItem(p, recipientList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        // Set before the file is read, so the presets stay protected even if reading fails. With 2
        // presets and 3 saved recipients it is 2: rows 0 and 1 are fixed, rows 2 to 4 belong to
        // the user.
        NumProtected = int(presets.size());
        QString reply;
        QStringList added;
        QString why;
        if (!ReadEmailList(reply, added, &why)) {
            ThePrompts().error(QStringLiteral("File Error reading email list file\r\r") + EmailListFileName());
            return;
        }
        for (const QString &a : added) {
            auto *item = new QListWidgetItem(a, recipientList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Saved recipients start unticked, so mail goes to them only when the user asks for it
            // this time.
            item->setCheckState(Qt::Unchecked);
        }
    });
}

// Starts at NumProtected so that presets are not written to the file; otherwise they would come
// back as the user's own entries beside the presets. Ticks are not saved, just the addresses.
void TSkiDataEMailForm2::saveList()
{
    QStringList added;
    for (int i = NumProtected; i < recipientList->count(); ++i)
        added << recipientList->item(i)->text();
    SaveEmailList(replyEdit->text(), added);
}

void TSkiDataEMailForm2::addRecipient()
{
    GuardedVoid(Module, 202, [this] {
        QString address;
        if (!ThePrompts().inputQuery(QStringLiteral("Add E-Mail recipient"), QStringLiteral("Give E-Mail address"), address))
            return;
        address = address.trimmed();
        // Cancelling and entering only blanks both leave the list and the file as they were.
        if (address.isEmpty())
            return;
        // Appended at the end, so it lands below the presets and saveList includes it. Unlike a
        // recipient read from the file, a new one starts ticked.
        auto *item = new QListWidgetItem(address, recipientList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        saveList();
    });
}

void TSkiDataEMailForm2::deleteRecipient()
{
    GuardedVoid(Module, 203, [this] {
        const int row = recipientList->currentRow();
        // currentRow() is -1 when no row is current.
        if (row < 0)
            return;
        const QString entry = recipientList->item(row)->text();
        // Row numbers decide this, not the text, so the list must keep its order with the presets
        // on top. With 2 presets, rows 0 and 1 are refused and row 2 can go.
        if (row < NumProtected) {
            ThePrompts().warning(entry + QStringLiteral("\r\r") + QStringLiteral("Can't delete this recipient,") +
                                 QStringLiteral("\r") + QStringLiteral("uncheck if you don't want to send them mail"));
            return;
        }
        if (!ThePrompts().confirmYesNo(entry + QStringLiteral("\r\r") +
                                           QStringLiteral("Are you sure you want to delete this recipient"),
                                       PromptButton::No))
            return;
        // takeItem() hands the item over to the caller, so it has to be deleted here.
        delete recipientList->takeItem(row);
        saveList();
    });
}

// The warning does not hold the user in the field: the reply address and the added recipients are
// saved either way.
void TSkiDataEMailForm2::replyLeft()
{
    GuardedVoid(Module, 204, [this] {
        const QString reply = replyEdit->text().trimmed();
        if (reply.isEmpty() || !reply.contains(u'@'))
            ThePrompts().warning(QStringLiteral("Must have a valid Reply To E-Mail address"));
        saveList();
    });
}

void TSkiDataEMailForm2::nameLeft()
{
    GuardedVoid(Module, 205, [this] {
        nameEdit->setText(nameEdit->text().trimmed());
        if (ProgramDefaults.UsersSMTPUserName == nameEdit->text())
            return;
        ProgramDefaults.UsersSMTPUserName = nameEdit->text();
        SaveDefaults();
    });
}

QStringList TSkiDataEMailForm2::tickedRecipients() const
{
    QStringList out;
    for (int i = 0; i < recipientList->count(); ++i)
        if (recipientList->item(i)->checkState() == Qt::Checked)
            out << recipientList->item(i)->text();
    return out;
}

void TSkiDataEMailForm2::sendEmail()
{
    GuardedVoid(Module, 206, [this] {
        const QStringList ticked = tickedRecipients();
        if (ticked.isEmpty()) {
            ThePrompts().warning(QStringLiteral("Must have at least 1 recipient checked to send mail"));
            return;
        }
        // The limit applies when the user's own SMTP server is not in use, and exactly
        // MaxRelayRecipients is still accepted.
        if (ticked.size() > MaxRelayRecipients && !ProgramDefaults.UseUsersSMTPServer) {
            ThePrompts().warning(TooManyRecipientsText(int(ticked.size())));
            return;
        }
        if (replyEdit->text().trimmed().isEmpty()) {
            ThePrompts().warning(QStringLiteral("Reply Address must be provided to send Email"));
            return;
        }
        // FormShow fills the fields from these two defaults. They are saved before the addresses
        // are checked, so the sender's details are kept even if a recipient is rejected below.
        ProgramDefaults.EmailFromName = nameEdit->text();
        ProgramDefaults.EmailFromEmail = replyEdit->text();
        SaveDefaults();
        const QString errors = ResultsRecipientErrors(ticked, replyEdit->text().trimmed());
        if (!errors.isEmpty()) {
            ThePrompts().error(CorrectErrorsText(errors));
            return;
        }
        // Without the attachment there is nothing to send: say so rather than mail an empty file.
        bool read = false;
        // The flag, not the content, tells whether the read worked, since an empty string could
        // also come from an empty file.
        const QString content = EmailReadWholeFile(JoinPath(SkiDataFilesFolder(), XMLSkiDataFileName), &read);
        if (!read)
            return;
        // Reached after all checks have passed, so the list gives way to the status text only when
        // a message is really about to be sent. Disabling Send keeps a second click from starting
        // another one.
        recipientList->hide();
        statusMemo->show();
        statusMemo->setPlainText(QStringLiteral("Sending, please wait (may take a minute or two)..."));
        recipientGroup->setTitle(QStringLiteral("Status"));
        sendButton->setEnabled(false);
        const EmailRelayResultType result = SendEmailThroughRelay(ResultsEmailRequest(
            ticked, replyEdit->text(), nameEdit->text(), CurrentHeader(), Body, XMLSkiDataFileName, content));
        ShowEmailRelayResult(result);
        // The dialog closes whatever the result was; ShowEmailRelayResult has been given the
        // outcome by then.
        accept();
    });
}

} // namespace pistora
