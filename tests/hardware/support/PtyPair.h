#pragma once

// A real pair of pseudo-terminals joined by socat, started by the test: the program opens one end
// as a serial device, the test reads and writes the other. Each end is a link in a folder of the
// test's own, so the pair can be stopped (the device goes away) and started again under the same
// names (the device comes back), as an adapter pulled out and plugged in again.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace pistora::test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();

    // Whether socat can be run here.
    static bool SocatAvailable();

    // Starts socat; true once both ends exist.
    bool Start();
    // Ends socat; the links go with it.
    void Stop();

    QString ProgramEnd() const; // the end the program opens
    QString TestEnd() const;    // the end the test drives

private:
    QTemporaryDir dir_;
    QProcess socat_;
};

// Runs the event loop until the condition holds or the time is up; the condition's last answer.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

} // namespace pistora::test

// Skips a test that needs socat when it is missing on a developer's machine; where CI is set (it
// installs socat), a missing socat fails the test instead.
#define PISTORA_NEED_SOCAT()                                                                       \
    do {                                                                                           \
        if (!::pistora::test::PtyPair::SocatAvailable()) {                                         \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                FAIL() << "socat is missing";                                                      \
            GTEST_SKIP() << "socat is not installed";                                              \
        }                                                                                          \
    } while (false)
