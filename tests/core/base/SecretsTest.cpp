#include "core/base/Secrets.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class SecretsTest : public ::testing::Test {
protected:
    void SetUp() override { SetSecretKeyFile(dir.filePath(QStringLiteral("keys/secret.key"))); }
    void TearDown() override { SetSecretKeyFile(QString()); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SecretsTest, ProtectedValueOpensAgainAndHidesThePlainText)
{
    const QString sealed = ProtectSecret(QStringLiteral("s3cret-Pässword"));
    ASSERT_TRUE(IsProtectedSecret(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(UnprotectSecret(sealed), QStringLiteral("s3cret-Pässword"));
    // A fresh nonce each time: the same password never gives the same stored text.
    EXPECT_NE(ProtectSecret(QStringLiteral("s3cret-Pässword")), sealed);
    EXPECT_TRUE(ProtectSecret(QString()).isEmpty());
}

TEST_F(SecretsTest, KeyFileIsTheUsersOnly)
{
    ProtectSecret(QStringLiteral("x"));
    const QFileInfo key(dir.filePath(QStringLiteral("keys/secret.key")));
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(SecretsTest, ValuesThatCannotBeOpenedReadAsEmpty)
{
    const QString sealed = ProtectSecret(QStringLiteral("pw"));
    QString tampered = sealed;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(UnprotectSecret(tampered).isEmpty());
    EXPECT_TRUE(UnprotectSecret(QStringLiteral("plain text")).isEmpty());
    EXPECT_TRUE(UnprotectSecret(QStringLiteral("PSX1:!!")).isEmpty());
    // Another user's key cannot open it.
    SetSecretKeyFile(dir.filePath(QStringLiteral("other/secret.key")));
    EXPECT_TRUE(UnprotectSecret(sealed).isEmpty());
}
