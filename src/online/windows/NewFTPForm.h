#pragma once

#include "online/services/PointsListDownload.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

class FtpConnection;
class WorkerRelay;

// "Points Lists": connects to a points-list server, lists the files of the race's sport, lets the
// user tick the ones to fetch, fetches and unpacks them into the points-list folder; it also shows
// the copy and unpacking of an archive chosen on disk. The transfers and the unpacking run on
// workers; the window stays responsive and shows their progress in its status memo.
class TNewFTPForm : public QDialog {
    Q_OBJECT

public:
    explicit TNewFTPForm(QWidget *parent = nullptr);
    ~TNewFTPForm() override;

    // Starts a session with a server for a race of this header; the files go into `folder`.
    // While a session runs, the window only comes to the front.
    void ShowForServer(ListSource source, const HeaderDataType &header, const QString &folder);
    // Copies an archive chosen on disk into `folder` and unpacks it there; the user is told when
    // it held no points list that a race of this header can choose.
    void ShowForFile(const QString &archive, const HeaderDataType &header, const QString &folder);

    // Connect, enter the sport's folder, list it.
    void DoIt();
    // One listing line into the file list.
    void FTPListItem(const QString &line);
    // Unpacks an archive of the points-list folder on a worker; `then` runs when it is done.
    void UNZipFile(const QString &name, std::function<void(bool ok)> then);
    void OKClick();
    void CancelClick();

    // What the window does after a completed fetch or copy: FillPointsListChoices unless set.
    std::function<void()> ListsChanged;

    // True while a file transfer runs (progress is shown only then).
    bool DownloadingFile = false;
    // Whether a session is under way (from the start to the end of the fetch, Cancel or close).
    bool Busy() const { return session_ != 0; }

    QPlainTextEdit *StatusMemo = nullptr; // "Status"
    QListWidget *FileListBox = nullptr;   // "Files"
    QLabel *NoteLabel = nullptr;
    QLabel *PleaseWaitLabel = nullptr; // "please wait . . ."
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The largest file a server may send (tests lower it).
    qint64 MaxFileBytes = 256LL * 1024 * 1024;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void begin();
    void finishSession();
    void addMemoLine(const QString &text);
    void setLastMemoLine(const QString &text);
    void showChoosing(bool choosing);
    void fetchNext();
    void finishFetching();
    void listsChanged();
    // Runs `job` on a worker and `done` on this window's thread, unless the session has ended.
    template <typename R>
    void runForSession(std::function<R()> job, std::function<void(const R &)> done);
    // From a worker: `report` on this window's thread, unless the session has ended.
    static void postForSession(TNewFTPForm *form, const std::shared_ptr<WorkerRelay> &relay, int session,
                               std::function<void()> report);

    std::shared_ptr<WorkerRelay> relay_;
    std::shared_ptr<FtpConnection> connection_;
    int session_ = 0;
    int lastSession_ = 0;
    ListSource source_ = ListSource::National;
    QStringList folders_;
    QString sportFolder_;
    QString folder_;
    ListingContextType listing_;
    QList<ListingEntryType> entries_;
    QList<ListingEntryType> toFetch_;
    QStringList unpackFailures_;
    QStringList unpacked_; // the names the session's archives held
};

} // namespace pistora
