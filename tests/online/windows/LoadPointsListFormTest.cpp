// The source choice of "Load Points Lists": its captions as they show.

#include "online/windows/LoadPointsListForm.h"

#include "core/records/ServiceSettings.h"
#include "support/CleanProgram.h"

#include <QDir>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// A caption as a button shows it: "&&" is one "&", a single "&" only marks the mnemonic.
QString Shown(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

using LoadPointsListForm = test::CleanProgramTest;

} // namespace

TEST_F(LoadPointsListForm, CaptionsShowTheirAmpersandsAndTheFolderUsed)
{
    ListServerSettingsType servers;
    servers.National.Host = QStringLiteral("lists.example");
    SetListServerSettings(servers);
    TLoadPointsListForm form(nullptr);
    EXPECT_EQ(Shown(form.DownloadUSSAButton->text()),
              QStringLiteral("Download U.S. Ski & Snowboard and/or FIS Lists from the U.S. Ski & Snowboard web site"));
    EXPECT_TRUE(form.DownloadUSSAButton->shortcut().isEmpty()) << "no letter or blank is a mnemonic";

    // The choice from disk names the folder its file choice opens in, as this computer names it.
    form.FromHardDriveButton->setChecked(true);
    form.OKClick();
    ASSERT_EQ(prompts.openFileAsks.size(), 1);
    const QString folder = prompts.openFileAsks[0].folder;
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_EQ(Shown(form.FromHardDriveButton->text()),
              QStringLiteral("Load from Hard Drive (") + QDir::toNativeSeparators(folder) + QStringLiteral(")"));
    EXPECT_FALSE(form.FromHardDriveButton->text().contains(QStringLiteral("C:")));
}
