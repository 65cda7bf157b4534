/*
 * Sends race messages over a TCP connection and keeps each one queued until a reply with its
 * number arrives. A message is only queued when handed in; the timer's tick does the rest,
 * connecting when closed and, when open, looking for late replies and sending at most one message.
 * Replies take messages off the queue, while a lost connection or a late reply marks the sent ones
 * as unsent again. Messages belong to one of two halves, each with its own port, and travel only
 * on a connection made for their half.
 */
#include "online/services/FISLiveClient.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/files/DataFolder.h"
#include "core/records/ServiceSettings.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

namespace pistora {

namespace {

constexpr const char *Module = "FISLive";

} // namespace

// ---- the queue ----------------------------------------------------------------------------------

bool FISLiveQueue::Enqueue(const QString &body, int half)
{
    if (body.isEmpty() || count_ >= FISLiveQueueSize)
        return false;
    // Items sit at 1 to count_, so index FISLiveQueueSize is used too, and 0 is free to mean
    // "none" in the searches below.
    ++count_;
    // The zeros mark the item as unsent: an FLSequence of 0 is what NextToSend looks for.
    items_[count_] = FISLiveQueueType{body, 0, 0, 0, half};
    return true;
}

int FISLiveQueue::NextToSend(int half) const
{
    // The lowest index is the oldest message, so one due for sending again goes ahead of newer
    // ones of its half.
    for (int n = 1; n <= count_; ++n)
        if (items_[n].FLSequence == 0 && items_[n].Half == half)
            return n;
    return 0;
}

qint32 FISLiveQueue::NextSequence(qint32 last) const
{
    qint32 next = last;
    // At most one round: there are more numbers than messages.
    for (int tries = 0; tries <= FISLiveLastSequence; ++tries) {
        // Wraps from the last number to 1, leaving out 0 because that means unsent.
        next = next >= FISLiveLastSequence ? 1 : next + 1;
        bool taken = false;
        // A number still held by a waiting message, as its present or its earlier one, is passed
        // over; otherwise one reply could match two messages.
        for (int n = 1; n <= count_ && !taken; ++n)
            taken = items_[n].FLSequence == next || items_[n].EarlierSequence == next;
        if (!taken)
            return next;
    }
    return next;
}

void FISLiveQueue::MarkSent(int n, qint32 sequence, qint64 nowMs)
{
    // n must be an index from NextToSend, not 0; it is not checked here.
    items_[n].FLSequence = sequence;
    items_[n].SentAtMs = nowMs;
}

bool FISLiveQueue::Acknowledge(qint32 sequence)
{
    // Unsent items have FLSequence 0, and items never sent again have EarlierSequence 0, so a
    // reply numbered 0 would remove a message that was never answered.
    if (sequence == 0)
        return false;
    for (int n = count_; n >= 1; --n) {
        // The earlier number counts as well: a late reply to the first sending still settles a
        // message that has since been put back or renumbered.
        if (items_[n].FLSequence != sequence && items_[n].EarlierSequence != sequence)
            continue;
        // Closes the gap and keeps the order: with 4 items and the second answered, 3 moves to 2,
        // 4 to 3, slot 4 is reset and the count becomes 3.
        for (int m = n; m < count_; ++m)
            items_[m] = items_[m + 1];
        items_[count_] = FISLiveQueueType{};
        --count_;
        return true;
    }
    return false;
}

int FISLiveQueue::SendAgain(int half)
{
    int again = 0;
    for (int n = 1; n <= count_; ++n) {
        FISLiveQueueType &item = items_[n];
        // A half of 0 stands for both. Unsent items are skipped, so a second call in a row changes
        // nothing and does not overwrite the earlier number with 0.
        if (item.FLSequence == 0 || (half != 0 && item.Half != half))
            continue;
        item.EarlierSequence = item.FLSequence;
        item.FLSequence = 0;
        ++again;
    }
    return again;
}

int FISLiveQueue::Overdue(qint64 nowMs, qint64 timeoutMs) const
{
    // The times compared must come from the same clock as the one given to MarkSent. A wait of
    // exactly timeoutMs is already overdue.
    for (int n = 1; n <= count_; ++n)
        if (items_[n].FLSequence != 0 && nowMs - items_[n].SentAtMs >= timeoutMs)
            return n;
    return 0;
}

void FISLiveQueue::Clear()
{
    for (int n = 1; n <= count_; ++n)
        items_[n] = FISLiveQueueType{};
    count_ = 0;
}

// ---- texts --------------------------------------------------------------------------------------

FISLiveView::~FISLiveView() = default;

QString FISLiveLogFileName(const QString &raceCode)
{
    return JoinPath(DataFolder, QStringLiteral("FIS Live Log ") + ReplaceRefusedFileNameCharacters(raceCode) +
                                    QStringLiteral(".txt"));
}

QString FISLiveAwaitingText(int count, int dropped)
{
    // With 3 waiting and 2 dropped: "Records awaiting reply: 3  (queue full: 2 not sent)".
    QString text = QStringLiteral("Records awaiting reply: ") + QString::number(count);
    if (dropped > 0)
        text += QStringLiteral("  (queue full: ") + QString::number(dropped) + QStringLiteral(" not sent)");
    return text;
}

// ---- the client ---------------------------------------------------------------------------------

TFISLiveClient::TFISLiveClient(FISLiveView &view, QObject *parent)
    : QObject(parent), view_(view)
{
    clock_.start();
    socket_ = new QTcpSocket(this);
    socket_->setObjectName(QStringLiteral("FISLiveSocket"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("FISLiveTimer"));
    timer_->setInterval(ClosedIntervalMs);
    connect(timer_, &QTimer::timeout, this, &TFISLiveClient::FISLiveTimerTimer);
    connect(socket_, &QTcpSocket::readyRead, this, &TFISLiveClient::socketRead);
    connect(socket_, &QAbstractSocket::errorOccurred, this, &TFISLiveClient::socketError);
    connect(socket_, &QAbstractSocket::disconnected, this, &TFISLiveClient::socketClosed);
    connect(socket_, &QAbstractSocket::connected, this, [this] { view_.ShowConnected(true); });
}

TFISLiveClient::~TFISLiveClient()
{
    // The socket's last signals find nothing left to tell.
    socket_->disconnect(this);
    // On an open connection abort emits disconnected, which would otherwise run socketClosed and
    // call the view during destruction.
    socket_->abort();
}

void TFISLiveClient::Start()
{
    // Nothing connects here; the first attempt comes with the first tick, ClosedIntervalMs later.
    timer_->start(ClosedIntervalMs);
}

bool TFISLiveClient::FISLiveEnqueue(const QString &body)
{
    return Guarded(Module, 201, false, [&] {
        if (body.isEmpty())
            return false;
        // The half is fixed now, so switching halves later does not send this message to the other
        // port. True means queued, not yet sent.
        if (!queue_.Enqueue(body, view_.CurrentHalf())) {
            ++dropped_;
            FISLiveLog(QStringLiteral("Queue full (") + QString::number(FISLiveQueueSize) +
                       QStringLiteral(" awaiting reply): message not sent"));
            FISLiveShowAwaiting();
            return false;
        }
        FISLiveShowAwaiting();
        return true;
    });
}

bool TFISLiveClient::FISLiveActive() const
{
    return view_.SendingChecked() && socket_->state() == QAbstractSocket::ConnectedState &&
           connectedHalf_ == view_.CurrentHalf();
}

void TFISLiveClient::FISLiveConnect()
{
    GuardedVoid(Module, 202, [this] {
        const QString host = ServiceSettings().FISLiveServer.trimmed();
        if (host.isEmpty()) {
            FISLiveLog(QStringLiteral("No FIS Live server is set up (FIS Live Server under [Services] in the settings "
                                      "file)"));
            return;
        }
        // A socket must be unconnected before connectToHost. This has to come before
        // connectedHalf_ changes, because closing an open connection runs socketClosed, which puts
        // back the messages of the half stored there.
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->abort();
        reader_.Clear();
        connectedHalf_ = view_.CurrentHalf();
        socket_->connectToHost(host, connectedHalf_ == 2 ? WomenPort : MenPort);
    });
}

void TFISLiveClient::CloseSocket()
{
    GuardedVoid(Module, 203, [this] {
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->abort();
        // Aborting an open connection has already run this through the disconnected signal; the
        // second run finds nothing more to put back. The direct call covers a socket that emitted
        // no such signal.
        socketClosed();
    });
}

void TFISLiveClient::socketClosed()
{
    GuardedVoid(Module, 204, [this] {
        // Drops a partly received reply, so that its bytes are not joined to the first ones of the
        // next connection.
        reader_.Clear();
        // What went without a reply goes again, in order, on the next connection of its half.
        queue_.SendAgain(connectedHalf_);
        view_.ShowConnected(false);
    });
}

void TFISLiveClient::FISLiveTimerTimer()
{
    // Stopped for the length of the tick, so that it cannot fire again before this one is done.
    timer_->stop();
    GuardedVoid(Module, 205, [this] {
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            timer_->setInterval(ConnectedIntervalMs);
            view_.ShowConnected(true);
            if (connectedHalf_ != view_.CurrentHalf()) {
                // The half was switched without closing: this connection is the other half's.
                CloseSocket();
                return;
            }
            // The log line must come before SendAgain, which sets the number it names to 0.
            if (const int late = queue_.Overdue(clock_.elapsed(), ReplyTimeoutMs)) {
                FISLiveLog(QStringLiteral("No reply for #") + QString::number(queue_.At(late).FLSequence) +
                           QStringLiteral(": sending again"));
                // All sent messages of this half go back, not just the late one, so they leave
                // again in queue order, one per tick.
                queue_.SendAgain(connectedHalf_);
            }
            sendNext();
        } else {
            timer_->setInterval(ClosedIntervalMs);
            view_.ShowConnected(false);
            // Asking for the unconnected state leaves an attempt still under way alone instead of
            // starting it afresh at each tick.
            if (socket_->state() == QAbstractSocket::UnconnectedState && view_.SendingChecked() &&
                !view_.RaceCode().trimmed().isEmpty())
                FISLiveConnect();
        }
    });
    // Stands outside the block, so the early return above still restarts the timer, with the
    // interval chosen in this tick.
    timer_->start();
    Q_EMIT tickFinished();
}

void TFISLiveClient::sendNext()
{
    const int n = queue_.NextToSend(connectedHalf_);
    if (n == 0)
        return;
    sequence_ = queue_.NextSequence(sequence_);
    addToMemo(QStringLiteral("Sending #") + QString::number(sequence_));
    // Marked before the write, so a message whose write fails counts as sent and goes again once
    // its reply is overdue or the connection closes.
    queue_.MarkSent(n, sequence_, clock_.elapsed());
    const QString body = queue_.At(n).FLToSend;
    const QString envelope = FISLiveEnvelope(view_.RaceCode(), view_.Password(), sequence_,
                                             FormatClockHHNNSS(TimeOfDayMicro()), body);
    // Only the body is logged; the envelope also carries the password.
    FISLiveLog(body);
    if (socket_->write(envelope.toUtf8()) < 0)
        FISLiveLog(QStringLiteral("Error"));
}

void TFISLiveClient::socketRead()
{
    GuardedVoid(Module, 206, [this] {
        // One read may complete several replies or none, as TCP keeps no message borders.
        const QList<qint32> numbers = reader_.Take(socket_->readAll());
        for (qint32 number : numbers) {
            queue_.Acknowledge(number);
            FISLiveLog(QStringLiteral("Reply Received for #") + QString::number(number));
        }
        FISLiveShowAwaiting();
        Q_EMIT replyRead();
    });
}

void TFISLiveClient::socketError()
{
    GuardedVoid(Module, 207, [this] {
        FISLiveLog(QStringLiteral("Error ") + QString::number(int(socket_->error())) + QStringLiteral(" ") +
                   socket_->errorString());
        // A connection attempt that fails emits no disconnected signal, so the cleaning up is done
        // from here.
        if (socket_->state() == QAbstractSocket::UnconnectedState)
            socketClosed();
    });
}

void TFISLiveClient::addToMemo(const QString &line)
{
    // Makes room before adding, so the memo never exceeds FISLiveMemoLines and loses its oldest
    // lines first.
    while (memo_.size() >= FISLiveMemoLines)
        memo_.removeFirst();
    memo_ << line;
    view_.ShowLog(memo_);
}

void TFISLiveClient::FISLiveLog(const QString &text)
{
    GuardedVoid(Module, 208, [&] {
        addToMemo(text);
        if (!view_.LogToFile())
            return;
        // Opened anew for each line, so the log follows a change of race code, and the file is
        // closed again when this block ends.
        QFile file(FISLiveLogFileName(view_.RaceCode()));
        // A log line that cannot be written is not worth stopping the race for.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(text.toUtf8() + "\r\n");
    });
}

void TFISLiveClient::FISLiveShowAwaiting()
{
    view_.ShowAwaiting(FISLiveAwaitingText(queue_.Count(), dropped_));
}

} // namespace pistora
