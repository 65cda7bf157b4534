/*
 * Turns one half of a race into a USCSA results file and either saves it to disk or uploads it by
 * FTP. Prepare binds the window to a half and fills the boxes; Send and Save then stay disabled
 * until the form is complete. An upload runs on a worker that holds its own connection, relay and
 * finished file bytes, and it touches the window only through lambdas posted to the relay.
 * sending_ links the two sides: it is set before the worker starts, cleared in finishSending, and
 * blocks closing in between. Closing goes through done, which stores the entries.
 */
#include "online/windows/ConnectToUSCSAForm.h"

#include "online/net/FtpTransfer.h"
#include "online/net/WorkerTask.h"
#include "online/services/USCSAResults.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/files/DataFolder.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "widgets/FieldHooks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "ConnectToUSCSA";

// Serves both as the first list entry and as the mark for "nothing chosen". UpdateButtons and
// keepValues compare against it, so the entry and the comparisons must share this one constant.
const QString SelectText = QStringLiteral("select...");

QLabel *Text(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit *Box(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter would press
    // whichever one has the focus. With this off, Enter goes to the button made default
    // explicitly.
    button->setAutoDefault(false);
    return button;
}

// Combines the USCSA account with the program-wide FTP proxy. timeoutMs is applied separately to
// connecting and to stalling, so it does not limit the length of the whole upload.
FtpServerType ResultsServer(const USCSAResultsSettingsType &settings, int timeoutMs)
{
    FtpServerType server;
    server.Host = settings.Host;
    server.Port = settings.Port;
    server.UserName = settings.UserName;
    server.Password = settings.Password;
    server.Proxy.Server = ProgramDefaults.FTPProxyIP.trimmed();
    // A port without a proxy server means nothing, so a blank or all-space proxy address also
    // forces the port to 0, whatever port the defaults hold.
    server.Proxy.Port = server.Proxy.Server.isEmpty() ? 0 : ProgramDefaults.FTPProxyPort;
    server.ConnectTimeoutMs = timeoutMs;
    server.StallTimeoutMs = timeoutMs;
    server.TryTls = true;
    return server;
}

} // namespace

TConnectToUSCSAForm::TConnectToUSCSAForm(QWidget *parent)
    : QDialog(parent)
    , relay_(std::make_shared<WorkerRelay>(this))
{
    setObjectName(QStringLiteral("ConnectToUSCSAForm"));
    setWindowTitle(QStringLiteral("Send Race to USCSA"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text(QStringLiteral("This will send the race results to USCSA (you must be online)"), this));
    layout->addWidget(Text(QStringLiteral("Make sure race results are correct, then fill in all fields below and hit Send"), this));
    layout->addWidget(Text(QStringLiteral("All fields must be filled in"), this));
    layout->addWidget(Text(QStringLiteral("Or, it will save the file to your computer for you to send manually"), this));

    auto *race = new QFormLayout;
    Edit1 = Box("Edit1", this);
    auto *code = new QHBoxLayout;
    code->addWidget(Edit1);
    code->addWidget(new QLabel(QStringLiteral("Assigned by USCSA"), this));
    race->addRow(QStringLiteral("Race Code"), code);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The first two characters of each entry are the code kept in the race header: "CL  (Classic -
    // XC)" is stored as "CL". A new entry has to follow that pattern, and "select..." must stay at
    // index 0.
    ComboBox1->addItems({SelectText, QStringLiteral("DH"), QStringLiteral("SL"), QStringLiteral("GS"), QStringLiteral("SG"),
                         QStringLiteral("CL  (Classic - XC)"), QStringLiteral("FR  (Freestyle - XC)")});
    // A race type is only chosen from the list: no key types or picks one.
    PickWithMouseOnly(ComboBox1, false);
    race->addRow(QStringLiteral("Race Type"), ComboBox1);
    layout->addLayout(race);

    auto *person = new QGroupBox(QStringLiteral("Person submitting the results"), this);
    auto *personLayout = new QFormLayout(person);
    Edit2 = Box("Edit2", person);
    Edit3 = Box("Edit3", person);
    Edit4 = Box("Edit4", person);
    personLayout->addRow(QStringLiteral("Name"), Edit2);
    personLayout->addRow(QStringLiteral("E-mail"), Edit3);
    personLayout->addRow(QStringLiteral("Phone"), Edit4);
    layout->addWidget(person);

    ProgressLabel = new QLabel(QStringLiteral("Progress:"), this);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressBox = new QListWidget(this);
    ProgressBox->setObjectName(QStringLiteral("ProgressBox"));
    ProgressBox->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(ProgressLabel);
    layout->addWidget(ProgressBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SendButton = Button("SendButton", QStringLiteral("Send"), this);
    SendButton->setDefault(true);
    SaveButton = Button("SaveButton", QStringLiteral("Save"), this);
    CancelButton = Button("CancelButton", QStringLiteral("Cancel"), this);
    CloseButton = Button("CloseButton", QStringLiteral("Close"), this);
    for (QPushButton *b : {SendButton, SaveButton, CancelButton, CloseButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(520, 560);

    // Connected only now, after the list is filled and the buttons exist. Adding the first item
    // changes the combo box's current text, and UpdateButtons would then use buttons not yet
    // created.
    for (QLineEdit *box : {Edit1, Edit2, Edit3, Edit4})
        connect(box, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { UpdateButtons(); });
    connect(SendButton, &QPushButton::clicked, this, [this] { SendButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
}

TConnectToUSCSAForm::~TConnectToUSCSAForm()
{
    // The relay is detached before the connection is cancelled, because the worker can still post
    // lines while it winds down and those lambdas capture this window. The worker has its own
    // shared pointers, so the relay and the connection outlive the members here.
    relay_->Detach();
    if (connection_)
        connection_->Cancel();
}

void TConnectToUSCSAForm::Prepare(SexType &half, int sex)
{
    GuardedVoid(Module, 201, [&] {
        // Only the address is kept, so the half must stay alive until the next Prepare or until
        // the window is done with; keepValues writes into it on closing.
        half_ = &half;
        sex_ = sex;
        // Undoes what finishSending left behind, so the same window can serve another race after
        // an upload.
        SendButton->show();
        SaveButton->show();
        CancelButton->show();
        CancelButton->setEnabled(true);
        CloseButton->hide();
        ProgressBox->hide();
        ProgressLabel->hide();
        ProgressBox->clear();
        const HeaderDataType &header = half.NonComp.Header;
        Edit1->setText(header.USCSARaceCode);
        if (!header.USCSARaceType.isEmpty()) {
            // -1 means no match yet, and the search starts at 1 to pass over "select...". For a
            // stored "GS" the entries DH and SL fail at 1 and 2, and index 3 is selected.
            int found = -1;
            for (int i = 1; i < ComboBox1->count() && found < 0; ++i)
                if (ComboBox1->itemText(i).left(2) == header.USCSARaceType)
                    found = i;
            if (found >= 0)
                ComboBox1->setCurrentIndex(found);
        }
        Edit2->setText(ProgramDefaults.USCSAName);
        Edit3->setText(ProgramDefaults.USCSAEmail);
        Edit4->setText(ProgramDefaults.USCSAPhone);
        // Called explicitly because setText with an unchanged text emits no textChanged, so the
        // connections alone might not refresh the buttons.
        UpdateButtons();
    });
}

void TConnectToUSCSAForm::UpdateButtons()
{
    GuardedVoid(Module, 202, [&] {
        // Texts are trimmed before the test, so a box holding only spaces still counts as empty.
        const bool complete = !Edit1->text().trimmed().isEmpty() && ComboBox1->currentText() != SelectText &&
                              !Edit2->text().trimmed().isEmpty() && !Edit3->text().trimmed().isEmpty() &&
                              !Edit4->text().trimmed().isEmpty();
        SendButton->setEnabled(complete && !sending_);
        SaveButton->setEnabled(complete && !sending_);
    });
}

namespace {

// Used by both Save and Send, so the two build their file from the same fields. Values go over as
// they stand in the boxes: untrimmed, and with the race type as the whole list entry.
USCSASubmissionType SubmissionOf(const TConnectToUSCSAForm &form)
{
    USCSASubmissionType s;
    s.RaceCode = form.Edit1->text();
    s.RaceType = form.ComboBox1->currentText();
    s.Name = form.Edit2->text();
    s.Email = form.Edit3->text();
    s.Phone = form.Edit4->text();
    return s;
}

} // namespace

void TConnectToUSCSAForm::SaveButtonClick()
{
    GuardedVoid(Module, 203, [&] {
        // The method is public and can be called without a click, so it repeats the conditions
        // that the button state expresses.
        if (!half_ || sending_ || !SaveButton->isEnabled())
            return;
        // The first save offers the data folder; later ones start in the folder last chosen in
        // this window.
        if (saveFolder_.isEmpty())
            saveFolder_ = DataFolder;
        const QString path = ThePrompts().chooseSaveFile(QStringLiteral("Save USCSA XML File"), saveFolder_,
                                                        QStringLiteral("XML files (*.xml)"),
                                                        Edit1->text().trimmed() + QStringLiteral(".xml"));
        if (path.isEmpty())
            return;
        QString chosen = path;
        // Adds the extension only when none was typed: "A12" becomes "A12.xml", while "A12.txt" is
        // left alone.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".xml");
        // Remembered before writing, so after a failed write the next attempt opens in the same
        // folder.
        saveFolder_ = QFileInfo(chosen).absolutePath();
        QString error;
        if (!WriteFileSafely(chosen, USCSAResultsFile(*half_, sex_, SubmissionOf(*this), USCSAResultsSettings().WebHost),
                             &error)) {
            LogErrorTrace(QString::fromLatin1(Module), 204, QStringLiteral("EWriteError"));
            ThePrompts().error(QStringLiteral("The file could not be saved to\r\r") + chosen + QStringLiteral("\r\r") +
                               error);
            // Leaves without accept, so the window stays open with its entries and the user can
            // choose another place.
            return;
        }
        ThePrompts().information(QStringLiteral("File Saved to\r\r") + chosen);
        // Ends in done, which also stores the race code, type and submitter.
        accept();
    });
}

void TConnectToUSCSAForm::addLine(const QString &text)
{
    ProgressBox->addItem(text);
    ProgressBox->scrollToBottom();
}

// Lets one line grow as the upload advances. With an empty list there is no last line, and the
// text becomes the first one.
void TConnectToUSCSAForm::appendToLastLine(const QString &text)
{
    if (ProgressBox->count() == 0)
        addLine(text);
    else
        ProgressBox->item(ProgressBox->count() - 1)->setText(ProgressBox->item(ProgressBox->count() - 1)->text() + text);
}

void TConnectToUSCSAForm::SendButtonClick()
{
    GuardedVoid(Module, 205, [&] {
        if (!half_ || sending_ || !SendButton->isEnabled())
            return;
        QString why;
        // The remote file name is derived from the race code. An empty result means the code can't
        // be used, and why then holds the text to show.
        const QString remote = USCSAFileName(Edit1->text(), &why);
        if (remote.isEmpty()) {
            ThePrompts().error(why);
            return;
        }
        // Read once and kept, so the host checked here is the same one that is written into the
        // file and connected to.
        const USCSAResultsSettingsType settings = USCSAResultsSettings();
        if (settings.Host.isEmpty()) {
            ThePrompts().error(QStringLiteral("The USCSA results server is not set up on this computer, so the race "
                                              "can not be sent.\rUse Save to keep the file and send it by hand."));
            return;
        }
        // Built here on the window's thread and captured by value, so the worker never reads the
        // race data while the user may be changing it.
        const QByteArray file = USCSAResultsFile(*half_, sex_, SubmissionOf(*this), settings.WebHost);
        ProgressLabel->show();
        ProgressBox->show();
        ProgressBox->clear();
        // Set before UpdateButtons, which relies on it to disable Send and Save; it also makes
        // done ignore attempts to close.
        sending_ = true;
        UpdateButtons();
        CancelButton->setEnabled(false);
        addLine(QStringLiteral("Connecting to USCSA..."));
        connection_ = std::make_shared<FtpConnection>(ResultsServer(settings, TimeoutMs));
        // Local copies for the lambda to capture. Going through the members from the worker would
        // race with finishSending, which resets connection_, and with the destructor.
        std::shared_ptr<FtpConnection> connection = connection_;
        std::shared_ptr<WorkerRelay> relay = relay_;
        // The worker captures this only to hand it on to the posted lambdas and does not use it
        // directly, since widgets may be touched only on the window's thread.
        RunOnWorker([this, connection, relay, remote, file] {
            bool sent = false;
            const FtpResultType connected = connection->Connect();
            if (connected.ok()) {
                // Completes the line already showing, giving "Connecting to USCSA...  Connected",
                // and then opens the "Sending" line that collects the dots.
                relay->Post([this] {
                    appendToLastLine(QStringLiteral("  Connected"));
                    addLine(QString());
                    addLine(QStringLiteral("Sending"));
                });
                // The byte count is ignored: each progress call adds one dot, so three calls show
                // "Sending...".
                const FtpResultType stored = connection->Store(remote, file, [this, relay](qint64) {
                    relay->Post([this] { appendToLastLine(QStringLiteral(".")); });
                });
                sent = stored.ok();
                if (!sent)
                    relay->Post([this, error = stored.Error] { addLine(QStringLiteral("Error: ") + error); });
            } else {
                relay->Post([this, error = connected.Error] { addLine(QStringLiteral("Error: ") + error); });
            }
            connection->Close();
            // Posted on success and on both kinds of failure, because nothing else clears sending_
            // and the window could not be closed without it.
            relay->Post([this, sent] { finishSending(sent); });
        });
    });
}

void TConnectToUSCSAForm::finishSending(bool sent)
{
    GuardedVoid(Module, 206, [&] {
        if (sent) {
            addLine(QString());
            addLine(QStringLiteral("Race successfully sent to USCSA"));
            addLine(QString());
            addLine(QStringLiteral("Thank You"));
        } else {
            LogErrorTrace(QString::fromLatin1(Module), 207, QStringLiteral("EFTPError"));
            addLine(QStringLiteral("Send failed"));
        }
        // From here on done lets the window close. Dropping connection_ also leaves the destructor
        // nothing to cancel.
        sending_ = false;
        connection_.reset();
        SendButton->hide();
        CancelButton->hide();
        SaveButton->hide();
        // Close is the only button left after either outcome; another attempt needs Prepare first.
        CloseButton->show();
        CloseButton->setDefault(true);
    });
}

void TConnectToUSCSAForm::keepValues()
{
    GuardedVoid(Module, 208, [&] {
        // half_ is null if the window was never prepared, and then there is no header to write to.
        if (half_) {
            HeaderDataType &header = half_->NonComp.Header;
            header.USCSARaceCode = Edit1->text().trimmed();
            // Stores the two-letter code, so "FR  (Freestyle - XC)" becomes "FR", the form Prepare
            // searches for. The placeholder is stored as an empty type.
            header.USCSARaceType = ComboBox1->currentText() == SelectText ? QString() : ComboBox1->currentText().left(2);
        }
        ProgramDefaults.USCSAName = Edit2->text().trimmed();
        ProgramDefaults.USCSAEmail = Edit3->text().trimmed();
        ProgramDefaults.USCSAPhone = Edit4->text().trimmed();
        SaveDefaults();
    });
}

// accept, reject and the title bar's close all end up here, which makes it the one place to block
// closing and to store the entries.
void TConnectToUSCSAForm::done(int result)
{
    // The outcome of a send under way is waited for: the window shows it before it goes.
    if (sending_)
        return;
    // Runs before the base class, which emits finished, so code reacting to that signal finds the
    // header and defaults already updated.
    keepValues();
    QDialog::done(result);
}

} // namespace pistora
