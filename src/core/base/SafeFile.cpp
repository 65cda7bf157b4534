#include "core/base/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pistora {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Without a direct-write fallback: a folder we may not create files in must fail loudly
    // rather than have the target truncated in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool ReadWholeFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    if (bytes)
        *bytes = std::move(data);
    return true;
}

bool CopyFileSafely(const QString &source, const QString &destination, QString *error)
{
    QByteArray bytes;
    if (!ReadWholeFile(source, &bytes, error))
        return false;
    return WriteFileSafely(destination, bytes, error);
}

} // namespace pistora
