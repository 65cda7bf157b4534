/*
 * Finds test fixtures under a root folder and moves whole files between disk and byte arrays,
 * telling failure by the return value, not by a test assertion.
 */
#include "TestFiles.h"

#include <QFile>

namespace pistora::test {

QString FixturePath(const QString &relative)
{
    QString root = qEnvironmentVariable("PISTORA_TEST_SOURCE");
    // A variable set to nothing counts as unset, so the compiled-in folder applies.
    if (root.isEmpty())
        root = QStringLiteral(PISTORA_TEST_SOURCE_DIR);
    return root + u'/' + relative;
}

QByteArray ReadFixture(const QString &relative)
{
    return ReadBytes(FixturePath(relative));
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace pistora::test
