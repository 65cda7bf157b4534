#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace pistora::test {

// The path of a fixture file under tests/ (e.g. "core/fixtures/old-race.Pistora").
QString FixturePath(const QString &relative);
QByteArray ReadFixture(const QString &relative);

// Bytes of a file; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);
bool WriteBytes(const QString &path, const QByteArray &bytes);

} // namespace pistora::test
