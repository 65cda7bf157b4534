#pragma once

#include <QString>

namespace pistora {

// Passwords that the program's files keep (proxy, FIS live) are stored protected: sealed with a
// random key of this user's, kept in a file only the user may read. A stored value that cannot be
// opened (another user's, a damaged file, a lost key) reads as empty, so the user types it again.

// The sealed form of `plain`: "PSX1:" and base64 text. Empty in, empty out.
QString ProtectSecret(const QString &plain);

// The plain text of a sealed value; empty when it cannot be opened.
QString UnprotectSecret(const QString &sealed);

// Whether a stored value is in sealed form.
bool IsProtectedSecret(const QString &stored);

// Where the key lives: <config>/Quorvel/Pistora/secret.key unless changed (tests use their own).
QString SecretKeyFile();
void SetSecretKeyFile(const QString &path);

} // namespace pistora
