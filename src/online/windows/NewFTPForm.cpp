/*
 * Runs one points-list session at a time, either a download from a server or the copy of a local
 * archive, and reports it in a memo. begin() opens a session under a new number. Slow work goes to
 * workers through runForSession, whose result callback starts the next step, so the steps follow
 * one another. A server session connects, enters the folder and lists it, then waits for the
 * user's ticks before it fetches and unpacks file by file. Ending a session sets the number to 0,
 * and results that still arrive are dropped.
 */
#include "online/windows/NewFTPForm.h"

#include "online/net/FtpTransfer.h"
#include "online/net/WorkerTask.h"
#include "online/services/PointsListFiles.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/files/FileUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/records/ServiceSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "NewFTPfromUSSA";

// Progress reports from a worker at most this often; the last figure follows with the result.
constexpr qint64 ProgressEveryMs = 100;

// Shown for a failed connection, a failed listing, and a failure to enter the folder that is not
// FtpFailure::Folder.
const QString NotOnLine = QStringLiteral("Not on-line or otherwise unable to connect to download site");

} // namespace

// Builds the widgets only; no session runs until ShowForServer or ShowForFile. Workers hold their
// own reference to the relay, so it can outlive the window.
TNewFTPForm::TNewFTPForm(QWidget *parent)
    : QDialog(parent)
    , relay_(std::make_shared<WorkerRelay>(this))
{
    setObjectName(QStringLiteral("NewFTPForm"));
    setWindowTitle(QStringLiteral("Points Lists"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Status"), this));
    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName(QStringLiteral("Status"));
    StatusMemo->setReadOnly(true);
    StatusMemo->setMinimumSize(520, 120);
    layout->addWidget(StatusMemo);
    PleaseWaitLabel = new QLabel(QStringLiteral("please wait . . ."), this);
    PleaseWaitLabel->setObjectName(QStringLiteral("PleaseWaitLabel"));
    layout->addWidget(PleaseWaitLabel);
    layout->addWidget(new QLabel(QStringLiteral("Files"), this));
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    FileListBox->setMinimumHeight(180);
    layout->addWidget(FileListBox);
    NoteLabel = new QLabel(QStringLiteral("Once lists are loaded they need to be selected from the drop downs on the "
                                          "'Factors / Lists...' page. If selected on the Defaults page it will apply "
                                          "to any new races created"),
                           this);
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
}

// Detaching comes first, so that a worker finishing during destruction can no longer have a
// callback run on this window. The worker has its own reference to the connection, so that object
// stays valid for it after the cancel.
TNewFTPForm::~TNewFTPForm()
{
    relay_->Detach();
    if (connection_)
        connection_->Cancel();
}

void TNewFTPForm::postForSession(TNewFTPForm *form, const std::shared_ptr<WorkerRelay> &relay, int session,
                                 std::function<void()> report)
{
    // Only the relay is touched here (on a worker): the window is reached once the report runs on
    // its own thread, which the relay allows only while the window exists.
    relay->Post([form, session, report = std::move(report)] {
        // Example: session 1 is cancelled, so session_ is 0, and the next begin() makes it 2. A
        // late report of session 1 matches neither value. The test for 0 keeps work started
        // outside a session from matching the idle state.
        if (session != 0 && session == form->session_)
            report();
    });
}

// The session number is taken at the call and compared again when the result comes in. The window
// pointer travels through the worker but is used only inside the posted function. A job must not
// read members, so callers copy what it needs beforehand.
template <typename R>
void TNewFTPForm::runForSession(std::function<R()> job, std::function<void(const R &)> done)
{
    const int session = session_;
    auto relay = relay_;
    RunOnWorker([this, relay, session, job = std::move(job), done = std::move(done)] {
        R result = job();
        relay->Post([this, session, result = std::move(result), done] {
            // done needs a guard of its own, since it runs after the method that started the job,
            // and that method's guard, may have ended.
            if (session != 0 && session == session_)
                GuardedVoid(Module, 201, [&] { done(result); });
        });
    });
}

// Clears the lists and queues of the previous session. It must run before connection_ is set for
// the new one, because it cancels and drops whatever connection is there.
void TNewFTPForm::begin()
{
    if (connection_)
        connection_->Cancel();
    connection_.reset();
    // lastSession_ only grows, so a number does not come back after session_ has been 0.
    session_ = ++lastSession_;
    DownloadingFile = false;
    StatusMemo->clear();
    FileListBox->clear();
    FileListBox->hide();
    OKButton->hide();
    CancelButton->hide();
    PleaseWaitLabel->show();
    entries_.clear();
    toFetch_.clear();
    unpackFailures_.clear();
    unpacked_.clear();
    // Opened from a modal dialog (the defaults), the window must take input above it.
    setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
    // Shown after the modality is set, because Qt does not apply a change of modality to a window
    // that is already visible.
    show();
    raise();
}

// May be called twice: moving connection_ out leaves it null, so the second call has nothing to
// log out from. The entries, the failures and the unpacked names are left alone; ShowForFile still
// reads unpacked_ afterwards, and begin() empties them.
void TNewFTPForm::finishSession()
{
    session_ = 0;
    DownloadingFile = false;
    if (std::shared_ptr<FtpConnection> connection = std::move(connection_)) {
        connection->Cancel();
        // Logging out waits for the server: never on this thread.
        RunOnWorker([connection] { connection->Close(); });
    }
    hide();
}

void TNewFTPForm::addMemoLine(const QString &text)
{
    StatusMemo->appendPlainText(text);
}

// Replaces the last line in place: the cursor goes to the end, selects back to the start of that
// block, and the inserted text overwrites the selection.
void TNewFTPForm::setLastMemoLine(const QString &text)
{
    QTextCursor cursor(StatusMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void TNewFTPForm::showChoosing(bool choosing)
{
    OKButton->setVisible(choosing);
    CancelButton->setVisible(choosing);
    PleaseWaitLabel->setVisible(!choosing);
}

// A caller that sets ListsChanged takes over the whole refresh; the choices are then not filled
// from here.
void TNewFTPForm::listsChanged()
{
    if (ListsChanged)
        ListsChanged();
    else
        FillPointsListChoices();
}

void TNewFTPForm::ShowForServer(ListSource source, const HeaderDataType &header, const QString &folder)
{
    GuardedVoid(Module, 202, [&] {
        // The new request is not queued: its source, header and folder are dropped.
        if (Busy() && isVisible()) {
            raise();
            activateWindow();
            return;
        }
        begin();
        QDir().mkpath(folder);
        // These members serve the later steps: source_ decides about unpacking in fetchNext,
        // sportFolder_ completes an error text, and listing_ is what each line of the listing is
        // parsed against.
        source_ = source;
        folder_ = folder;
        folders_ = ListServerFolders(source, header);
        sportFolder_ = ListServerSportFolder(header);
        listing_ = ListingContextFor(source, header, folder);
        connection_ = std::make_shared<FtpConnection>(
            ListServerFor(source, ListServerSettings(), ProgramDefaults.FTPProxyIP, ProgramDefaults.FTPProxyPort));
        DoIt();
    });
}

// Expects begin() to have run and connection_ and folders_ to be set. Each callback starts the
// next job, so the connection serves one step at a time. A failure in any step ends the session
// before the message appears, so the window is already hidden while the user reads it.
void TNewFTPForm::DoIt()
{
    GuardedVoid(Module, 203, [&] {
        addMemoLine(QStringLiteral("Connecting to FTP site"));
        // The jobs hold this copy because finishSession moves connection_ out while one of them
        // may still be running.
        std::shared_ptr<FtpConnection> connection = connection_;
        const QStringList folders = folders_;
        runForSession<FtpResultType>([connection] { return connection->Connect(); }, [this, connection, folders](
                                                                                        const FtpResultType &r) {
            if (!r.ok()) {
                LogErrorTrace(QString::fromLatin1(Module), 204, QStringLiteral("EFTPConnectError"));
                finishSession();
                ThePrompts().error(NotOnLine);
                return;
            }
            addMemoLine(QStringLiteral("Connected"));
            addMemoLine(QStringLiteral("Changing to correct directory"));
            runForSession<FtpResultType>(
                [connection, folders] { return connection->Enter(folders); },
                [this, connection, folders](const FtpResultType &entered) {
                    if (!entered.ok()) {
                        LogErrorTrace(QString::fromLatin1(Module), 205, QStringLiteral("EFTPFolderError"));
                        finishSession();
                        ThePrompts().error(entered.Failure == FtpFailure::Folder
                                               ? QStringLiteral("Unable to connect to /Public/Athletics/CompServices/"
                                                                "Points/") +
                                                     sportFolder_
                                               : NotOnLine);
                        return;
                    }
                    addMemoLine(QStringLiteral("Reading file names"));
                    FileListBox->clear();
                    FileListBox->show();
                    runForSession<FtpResultType>([connection, folders] { return connection->List(folders); },
                                                 [this](const FtpResultType &listed) {
                                                     if (!listed.ok()) {
                                                         LogErrorTrace(QString::fromLatin1(Module), 206,
                                                                       QStringLiteral("EFTPListError"));
                                                         finishSession();
                                                         ThePrompts().error(NotOnLine);
                                                         return;
                                                     }
                                                     for (const QString &line : ListLines(DecodeListText(
                                                              listed.Listing, ListEncoding::CodePage)))
                                                         FTPListItem(line);
                                                     // The buttons come last, so OK cannot be pressed on
                                                     // a half-filled list. They appear even if no line
                                                     // was accepted; OK then answers with the warning
                                                     // that nothing is selected.
                                                     showChoosing(true);
                                                 });
                });
        });
    });
}

// Adds to entries_ and to the list box together, so that row i and entries_[i] are the same file,
// which OKClick relies on. A rejected line adds to neither. Sorting the box or inserting rows
// elsewhere would break the match.
void TNewFTPForm::FTPListItem(const QString &line)
{
    GuardedVoid(Module, 207, [&] {
        // The qualifier is needed because this method hides the free function of the same name.
        const std::optional<ListingEntryType> entry = pistora::FTPListItem(line, listing_);
        if (!entry)
            return;
        entries_ << *entry;
        auto *item = new QListWidgetItem(entry->Text, FileListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    });
}

void TNewFTPForm::OKClick()
{
    GuardedVoid(Module, 208, [&] {
        if (!Busy())
            return;
        // Clearing first keeps an earlier OK from adding to this one. With ticks on rows 0 and 2,
        // toFetch_ becomes entries_[0] and entries_[2], so the files are fetched in the order
        // shown.
        toFetch_.clear();
        for (int i = 0; i < FileListBox->count() && i < entries_.size(); ++i)
            if (FileListBox->item(i)->checkState() == Qt::Checked)
                toFetch_ << entries_[i];
        if (toFetch_.isEmpty()) {
            ThePrompts().warning(QStringLiteral("No files selected.\rTo select click the box next to the file name"));
            return;
        }
        OKButton->hide();
        CancelButton->hide();
        unpackFailures_.clear();
        fetchNext();
    });
}

// Takes one file from the front of toFetch_ and is called again once that file is fetched and,
// where needed, unpacked. With two ticked files and no failed transfer it runs three times, and
// the third call finds the list empty and finishes.
void TNewFTPForm::fetchNext()
{
    GuardedVoid(Module, 209, [&] {
        if (toFetch_.isEmpty()) {
            finishFetching();
            return;
        }
        const ListingEntryType entry = toFetch_.takeFirst();
        const QString name = entry.FileName;
        const QString local = LocalListFileName(name);
        const QString path = JoinPath(folder_, local);
        addMemoLine(DownloadingLine(name));
        // An empty line for the progress figure; without it setLastMemoLine would overwrite the
        // line that names the file.
        addMemoLine(QString());
        DownloadingFile = true;
        std::shared_ptr<FtpConnection> connection = connection_;
        const QStringList folders = folders_;
        // Copied on the window's thread, so that the worker does not read the member.
        const qint64 maxBytes = MaxFileBytes;
        const int session = session_;
        auto relay = relay_;
        runForSession<FtpResultType>(
            [this, relay, connection, folders, name, path, maxBytes, session] {
                QElapsedTimer since;
                since.start();
                return connection->Fetch(folders, name, path, maxBytes, [&](qint64 bytes) {
                    // If blocks arrive 40, 90 and 130 ms after the start, only the third is
                    // reported, and the time is counted afresh from there.
                    if (since.elapsed() < ProgressEveryMs)
                        return;
                    since.restart();
                    // The flag is tested when the report runs, not when it is posted. Once the
                    // result callback has cleared it, a late figure cannot overwrite the closing
                    // line.
                    postForSession(this, relay, session, [this, bytes] {
                        if (DownloadingFile)
                            setLastMemoLine(KilobytesLine(bytes));
                    });
                });
            },
            [this, name, local, path](const FtpResultType &r) {
                DownloadingFile = false;
                if (!r.ok()) {
                    LogErrorTrace(QString::fromLatin1(Module), 210, QStringLiteral("EFTPTransferError"));
                    setLastMemoLine(QStringLiteral("Unable to download ") + name + QStringLiteral(": ") + r.Error);
                    // One failed transfer drops the files still waiting but keeps the session and
                    // its connection, so entries_ and the ticks remain for another OK.
                    toFetch_.clear();
                    // What came before stays; the user may tick again or leave.
                    listsChanged();
                    showChoosing(true);
                    return;
                }
                setLastMemoLine(KilobytesLine(r.Bytes));
                // The test of the ending is case-sensitive, so a name that ends in .zip counts as
                // an archive only if IsZipArchive accepts the file.
                const bool archive = local.endsWith(QStringLiteral(".ZIP")) || IsZipArchive(path);
                // The outcome of the unpacking can be ignored in the callback, since UNZipFile has
                // already noted a failed name in unpackFailures_ for the final message.
                if (UnpacksAfterFetch(source_, name) && archive)
                    UNZipFile(local, [this](bool) { fetchNext(); });
                else
                    fetchNext();
            });
    });
}

// The name is relative to folder_, and the contents go into that same folder. `then` also runs
// after a failure, with false, but not if the session has ended in the meantime.
void TNewFTPForm::UNZipFile(const QString &name, std::function<void(bool ok)> then)
{
    GuardedVoid(Module, 211, [&] {
        addMemoLine(UnzippingLine(name));
        const QString archive = JoinPath(folder_, name);
        const QString folder = folder_;
        runForSession<UnzipResultType>([archive, folder] { return UnzipPointsListArchive(archive, folder); },
                                       [this, name, then](const UnzipResultType &r) {
                                           // Names are collected even when the archive failed part
                                           // way, and they add up over the archives of one
                                           // session.
                                           unpacked_ << r.Extracted;
                                           for (const QString &refused : r.Refused)
                                               addMemoLine(QStringLiteral("not unzipped: ") + refused);
                                           if (!r.ok()) {
                                               LogErrorTrace(QString::fromLatin1(Module), 212,
                                                             QStringLiteral("EZipError"));
                                               if (!r.Error.isEmpty())
                                                   addMemoLine(r.Error);
                                               unpackFailures_ << name;
                                           }
                                           // Last, because it may start the next file or end the
                                           // session; the memo and the lists must be complete by
                                           // then.
                                           if (then)
                                               then(r.ok());
                                       });
    });
}

// The failures are copied first, so the message does not depend on a member that begin() clears.
// Ending the session before the prompt means Busy() is already false while it is open.
void TNewFTPForm::finishFetching()
{
    addMemoLine(QStringLiteral("finished"));
    const QStringList failures = unpackFailures_;
    finishSession();
    if (failures.isEmpty())
        ThePrompts().information(QStringLiteral("Download successful"));
    else
        ThePrompts().warning(QStringLiteral("Download finished, but these files could not be unzipped "
                                            "completely:\r") +
                             failures.join(u'\r'));
    listsChanged();
}

void TNewFTPForm::ShowForFile(const QString &archive, const HeaderDataType &header, const QString &folder)
{
    GuardedVoid(Module, 213, [&] {
        if (Busy() && isVisible()) {
            raise();
            return;
        }
        begin();
        QDir().mkpath(folder);
        folder_ = folder;
        const QString name = QFileInfo(archive).fileName();
        const QString destination = JoinPath(folder, name);
        // Shared by the path where the file is already in place and the path after a copy. It
        // captures by value because on the second path it runs when the arguments of ShowForFile
        // may be gone.
        const auto unzip = [this, name, archive, header] {
            UNZipFile(name, [this, archive, header](bool ok) {
                finishSession();
                const auto isList = [&header](const QString &file) { return IsPointsListFileFor(header, file); };
                // none_of is true for an empty list, so an archive that unpacked without error but
                // yielded no files also gets this warning.
                if (ok && std::none_of(unpacked_.cbegin(), unpacked_.cend(), isList))
                    ThePrompts().warning(NoPointsListText(archive, unpacked_));
                else if (ok)
                    ThePrompts().information(QStringLiteral("File successfully copied and unzipped"));
                else
                    ThePrompts().warning(QStringLiteral("The file was copied, but could not be unzipped "
                                                        "completely:\r") +
                                         archive);
                listsChanged();
            });
        };
        // Keeps a file from being copied onto itself. Case is ignored, so Lists/A.zip and
        // lists/a.zip count as the same place.
        if (archive.compare(destination, Qt::CaseInsensitive) == 0) {
            addMemoLine(QStringLiteral("File already in correct location"));
            unzip();
            return;
        }
        // Tested before the worker starts, so a destination that fails here ends the session with
        // no copy begun.
        if (!EnsureFileWritable(destination)) {
            finishSession();
            ThePrompts().error(CopyFailedMessage(archive, destination));
            return;
        }
        addMemoLine(QString());
        const int session = session_;
        auto relay = relay_;
        runForSession<QString>(
            [this, relay, archive, destination, session] {
                QElapsedTimer since;
                since.start();
                QString error;
                const bool copied = CopyFileInBlocks(
                    archive, destination,
                    [&](qint64 bytes) {
                        if (since.elapsed() < ProgressEveryMs)
                            return;
                        since.restart();
                        postForSession(this, relay, session,
                                       [this, archive, bytes] { setLastMemoLine(CopyingLine(archive, bytes)); });
                    },
                    &error);
                // An empty string means success, so a failure without a text must be given one;
                // otherwise the callback would go on to unzip.
                return copied ? QString() : (error.isEmpty() ? QStringLiteral("not copied") : error);
            },
            [this, archive, destination, unzip](const QString &error) {
                if (!error.isEmpty()) {
                    LogErrorTrace(QString::fromLatin1(Module), 214, QStringLiteral("EInOutError"));
                    finishSession();
                    ThePrompts().error(CopyFailedMessage(archive, destination));
                    return;
                }
                setLastMemoLine(CopiedLine(archive));
                unzip();
            });
    });
}

void TNewFTPForm::CancelClick()
{
    GuardedVoid(Module, 215, [&] { finishSession(); });
}

// QDialog::reject is not called, so the dialog emits no rejected signal; finishSession hides the
// window itself.
void TNewFTPForm::reject()
{
    // Escape and the window's close button end the session like Cancel.
    finishSession();
}

void TNewFTPForm::closeEvent(QCloseEvent *event)
{
    finishSession();
    event->accept();
}

} // namespace pistora
