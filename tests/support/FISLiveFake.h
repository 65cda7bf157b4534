#pragma once

// A FIS live timing server of the tests' own on 127.0.0.1: it reads the envelopes a client sends
// and answers each with its sequence number, unless told to keep quiet, to put two replies into
// one segment, to split a reply, or to reset the connection after a number of messages.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pistora::test {

class FISLiveFake : public QObject {
    Q_OBJECT

public:
    enum class Play { Answer, Silent, TwoInOne, Split };

    FISLiveFake();
    ~FISLiveFake() override;

    quint16 Port() const;
    // Stops listening and drops the connection (the server is down); Listen starts again on the
    // same port.
    void Down();
    bool Listen();

    Play Mode = Play::Answer;
    // After this many envelopes the connection is reset (0 = never).
    int ResetAfter = 0;

    // Every envelope received, in order, as text (UTF-8).
    QStringList Envelopes;
    // The bodies of the envelopes, and their sequence attributes.
    QStringList Bodies() const;
    QList<int> Sequences() const;
    int Connections = 0;
    // The envelopes answered (by their index in Envelopes).
    QList<int> Answered;

Q_SIGNALS:
    void received();

private:
    void take(QTcpSocket *socket);
    QTcpServer *server_ = nullptr;
    quint16 port_ = 0;
    QList<QTcpSocket *> sockets_;
    QByteArray pending_;
    QByteArray held_; // a reply kept back to go with the next one
    QByteArray tail_; // the rest of a split reply, and what follows it
};

// Runs the event loop until `done` or `ms` pass.
bool SpinUntil(const std::function<bool()> &done, int ms = 5000);

} // namespace pistora::test
