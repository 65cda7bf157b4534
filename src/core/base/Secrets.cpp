/*
 * Seals short texts with libsodium's secretbox under a key kept in a file, and opens them again.
 * Both directions fetch the key through loadOrCreateKey, which asks SecretKeyFile for the path and
 * reads the file on each call instead of caching the key. A sealed value is the prefix followed by
 * the base64 of nonce, authentication tag and ciphertext. A failure on the way, from libsodium not
 * starting to a tag that does not match, comes back as empty text.
 */
#include "core/base/Secrets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <sodium.h>

#include "core/base/Platform.h"

namespace pistora {

namespace {

const QString Prefix = QStringLiteral("PSX1:");

QMutex &keyMutex()
{
    static QMutex m;
    return m;
}

QString &keyFileOverride()
{
    static QString path;
    return path;
}

bool sodiumReady()
{
    // sodium_init gives 1 when the library was already set up and -1 on failure, so both 0 and 1
    // count as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads the user's key, making one when there is none. Empty when neither works.
QByteArray loadOrCreateKey()
{
    const QString path = SecretKeyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return {};
    }
    // A key file that exists but cannot be opened must not be replaced: a new key would leave the
    // values sealed so far unreadable.
    if (QFileInfo::exists(path))
        return {};
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Created new with owner-only rights from the first byte; never readable by others.
    QFile out(path);
    // NewOnly makes the open fail when another process created the file since the check above, so
    // its key is not overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    // A partly written key is removed, because a later call would find the wrong size and refuse
    // it each time.
    if (out.write(key) != key.size() || !out.flush()) {
        out.close();
        out.remove();
        return {};
    }
    return key;
}

} // namespace

QString SecretKeyFile()
{
    QMutexLocker lock(&keyMutex());
    if (!keyFileOverride().isEmpty())
        return keyFileOverride();
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return JoinPath(JoinPath(JoinPath(config, QStringLiteral("Quorvel")), QStringLiteral("Pistora")),
                    QStringLiteral("secret.key"));
}

void SetSecretKeyFile(const QString &path)
{
    QMutexLocker lock(&keyMutex());
    keyFileOverride() = path;
}

bool IsProtectedSecret(const QString &stored)
{
    return stored.startsWith(Prefix);
}

QString ProtectSecret(const QString &plain)
{
    if (plain.isEmpty() || !sodiumReady())
        return {};
    const QByteArray key = loadOrCreateKey();
    if (key.isEmpty())
        return {};
    const QByteArray message = plain.toUtf8();
    // Five bytes of text need 24 + 16 + 5 = 45 bytes, which is 60 base64 characters and 65 with
    // the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one and the same text seals
    // differently every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          size_t(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return Prefix + QString::fromLatin1(sealed.toBase64());
}

QString UnprotectSecret(const QString &sealedText)
{
    if (!IsProtectedSecret(sealedText) || !sodiumReady())
        return {};
    const QByteArray sealed = QByteArray::fromBase64(sealedText.mid(Prefix.size()).toLatin1());
    // Without this check the message size computed below could become negative. Exactly nonce plus
    // tag passes, as an empty message.
    if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    const QByteArray key = loadOrCreateKey();
    if (key.isEmpty())
        return {};
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const qsizetype cipherSize = sealed.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray message(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // The tag is checked before any text is given out: another key or one changed byte makes the
    // call return non-zero.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, size_t(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return {};
    return QString::fromUtf8(message);
}

} // namespace pistora
