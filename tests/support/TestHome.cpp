/*
 * Makes a fresh folder under the current HOME, points HOME and the XDG variables at it, and keeps
 * its path in a static that the removal reads later.
 */
#include "TestHome.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <string>

namespace pistora::test {

namespace {

QString &homePath()
{
    static QString path;
    return path;
}

} // namespace

void UseOwnTestHome()
{
    QByteArray base = qgetenv("HOME");
    if (base.isEmpty())
        base = "/tmp";
    QDir().mkpath(QString::fromLocal8Bit(base));
    std::string pattern = base.toStdString() + "/case-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real path. On failure the
    // environment and homePath stay untouched.
    if (!mkdtemp(pattern.data()))
        return;
    const QByteArray home = QByteArray::fromStdString(pattern);
    homePath() = QString::fromLocal8Bit(home);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    QDir().mkpath(QString::fromLocal8Bit(home + "/Documents"));
}

void RemoveTestHome()
{
    if (!homePath().isEmpty())
        QDir(homePath()).removeRecursively();
}

} // namespace pistora::test
