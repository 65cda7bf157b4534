/*
 * Drives the points list download window against a local FTP server, and the source choice window
 * that opens it. SetUp fills a server folder and points the shared list server settings at it. The
 * tests then start the form with ShowForServer or ShowForFile and run the event loop until it
 * offers its choice or hides itself, because the work goes on after those calls return. Results
 * are read from the form's memo, from the prompts the base fixture records and from the files left
 * in the points list folder.
 */
#include "online/windows/LoadPointsListForm.h"
#include "online/windows/NewFTPForm.h"

#include "core/base/Clock.h"
#include "core/base/Platform.h"
#include "core/files/DataFolder.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "support/CleanProgram.h"
#include "support/LocalFtpServer.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

QString Archive(const char *name)
{
    return test::FixturePath(QStringLiteral("online/fixtures/archives/") + QString::fromLatin1(name));
}

// Processes events until the condition holds or 15 seconds have passed.
bool WaitFor(const std::function<bool()> &condition)
{
    // The deadline bounds a test that would otherwise hang. A condition that already holds returns
    // without processing a single event.
    QDeadlineTimer deadline(15000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that came true in the last round of events
    // counts even if the time ran out meanwhile.
    return condition();
}

// The form is a member and so is built before SetUp runs. The server address therefore has to
// reach it through the shared settings when it is shown, not when it is constructed.
class NewFTPFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        // The race date decides which files are offered. For January 2015 the first test expects
        // the three names ending in 15 and not NAT114.ZIP, although that file holds the same
        // archive as NAT115.ZIP.
        CurrentHeader().RaceDate = ToDateValue(QDate(2015, 1, 20));
        alpine = server_root.filePath(QStringLiteral("CompServices/Points/Alpine"));
        ASSERT_TRUE(QDir().mkpath(alpine));
        ASSERT_TRUE(QFile::copy(Archive("NAT115.ZIP"), JoinPath(alpine, QStringLiteral("NAT115.ZIP"))));
        // Stored under a lower-case name on purpose: the list shows it as nat215.zip, while the
        // downloaded copy is expected as NAT215.ZIP.
        ASSERT_TRUE(QFile::copy(Archive("HOSTILE.ZIP"), JoinPath(alpine, QStringLiteral("nat215.zip"))));
        ASSERT_TRUE(QFile::copy(Archive("NAT115.ZIP"), JoinPath(alpine, QStringLiteral("NAT114.ZIP"))));
        ASSERT_TRUE(test::WriteBytes(JoinPath(alpine, QStringLiteral("FIS315.TXT")), "a,plain,list\r\n"));
        server = std::make_unique<test::LocalFtpServer>(server_root.path(), QStringLiteral("club"),
                                                        QStringLiteral("secret"));
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
        // The port is taken from the running server, so the settings can be written only after the
        // start has been checked.
        useServer(server->port());
        form.ListsChanged = [this] { ++listsChanged; };
    }
    void TearDown() override
    {
        // These settings outlive the fixture. Without the reset a later test would still find the
        // address of a server that is gone.
        SetListServerSettings(ListServerSettingsType());
        test::CleanProgramTest::TearDown();
    }
    void useServer(int port)
    {
        ListServerSettingsType servers;
        servers.National.Host = QStringLiteral("127.0.0.1");
        servers.National.Port = port;
        SetListServerSettings(servers);
    }
    QString folder() const { return PointsListsFolder(); }
    QString memo() const { return form.StatusMemo->toPlainText(); }
    void tick(const QString &fileName)
    {
        // Compares the start of the row, since a row can hold more than the name, such as the
        // "have it" mark. The comparison is case-sensitive, and a name that matches no row ticks
        // nothing without failing here, so the caller must spell it as listed.
        for (int i = 0; i < form.FileListBox->count(); ++i)
            if (form.FileListBox->item(i)->text().startsWith(fileName))
                form.FileListBox->item(i)->setCheckState(Qt::Checked);
    }
    // Waits for either outcome: OK appears when files are offered, and the window hides when the
    // attempt has failed. Stopping at the second as well lets a failed connection end the wait at
    // once instead of after 15 seconds.
    bool choosing() { return WaitFor([this] { return !form.OKButton->isHidden() || form.isHidden(); }) && !form.isHidden(); }

    // The order of these members matters. They are destroyed from the bottom up, so the form goes
    // before the server it talks to, and the server before the folder it serves.
    QTemporaryDir server_root;
    QString alpine;
    std::unique_ptr<test::LocalFtpServer> server;
    TNewFTPForm form;
    int listsChanged = 0;
};

} // namespace

TEST_F(NewFTPFormTest, ListsTheSeasonsFilesFetchesAndUnpacksThem)
{
    form.ShowForServer(ListSource::National, CurrentHeader(), folder());
    // No events have been processed since the call, so this is the state while connecting: the
    // wait label shows and OK cannot be clicked yet.
    EXPECT_TRUE(form.OKButton->isHidden());
    EXPECT_FALSE(form.PleaseWaitLabel->isHidden());
    ASSERT_TRUE(choosing()) << memo().toStdString();
    EXPECT_TRUE(form.PleaseWaitLabel->isHidden());
    EXPECT_TRUE(memo().startsWith(QStringLiteral(
        "Connecting to FTP site\nConnected\nChanging to correct directory\nReading file names")));
    QStringList offered;
    // The names here have ten characters, so eleven covers the name and one character after it.
    // Trimming drops that one when it is a blank.
    for (int i = 0; i < form.FileListBox->count(); ++i)
        offered << form.FileListBox->item(i)->text().left(11).trimmed();
    // Sorting makes the check independent of the order the server lists in. It is case-sensitive,
    // which puts nat215.zip after the upper-case names.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("FIS315.TXT"), QStringLiteral("NAT115.ZIP"),
                                    QStringLiteral("nat215.zip")}));

    // Nothing ticked: the user is told, and the choice stays open.
    form.OKClick();
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("No files selected.\rTo select click the box next to the file name"));
    EXPECT_FALSE(form.isHidden());

    tick(QStringLiteral("NAT115.ZIP"));
    tick(QStringLiteral("nat215.zip"));
    tick(QStringLiteral("FIS315.TXT"));
    form.OKClick();
    // OK disappears for the length of the transfer, so the same choice cannot be started twice.
    EXPECT_TRUE(form.OKButton->isHidden());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); })) << memo().toStdString();

    // The whole listing is compared, so a leftover or missing file fails too. Archives stay beside
    // the lists unpacked from them, and the plain FIS315.TXT is stored as it came.
    const QStringList files = QDir(folder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("FIS315.TXT"), QStringLiteral("GOOD.TXT"),
                                  QStringLiteral("NAT115.TXT"), QStringLiteral("NAT115.ZIP"),
                                  QStringLiteral("NAT115W.TXT"), QStringLiteral("NAT215.ZIP")}));
    // The hostile archive wrote nothing outside the folder, and the user hears of it.
    EXPECT_FALSE(QFileInfo::exists(JoinPath(DataFolder, QStringLiteral("ESCAPED.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(DataFolder).dir().filePath(QStringLiteral("ESCAPED2.TXT"))));
    // The first prompt is still the "No files selected" one from above, which leaves exactly one
    // for the whole download.
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts[1], QStringLiteral("Download finished, but these files could not be unzipped "
                                               "completely:\rNAT215.ZIP"));
    EXPECT_TRUE(memo().contains(QStringLiteral("downloading NAT115.ZIP, please wait . .\n0k\nunzipping NAT115.ZIP")))
        << memo().toStdString();
    EXPECT_TRUE(memo().contains(QStringLiteral("not unzipped: ../ESCAPED.TXT")));
    EXPECT_TRUE(memo().endsWith(QStringLiteral("finished")));
    // Three files were fetched, but listeners are told once, for the visit as a whole.
    EXPECT_EQ(listsChanged, 1);
    EXPECT_FALSE(form.Busy());

    // A second visit marks what is already there.
    form.ShowForServer(ListSource::National, CurrentHeader(), folder());
    ASSERT_TRUE(choosing());
    // The order of the rows is not fixed by this test, so a mark on either of the first two is
    // enough.
    EXPECT_TRUE(form.FileListBox->item(0)->text().contains(QStringLiteral("have it")) ||
                form.FileListBox->item(1)->text().contains(QStringLiteral("have it")));
    form.CancelClick();
    EXPECT_TRUE(form.isHidden());
}

TEST_F(NewFTPFormTest, AFailedFetchLeavesOkAndCancelUsable)
{
    form.ShowForServer(ListSource::National, CurrentHeader(), folder());
    ASSERT_TRUE(choosing());
    // The tick is set while the file still exists, so the failure comes from the fetch and not
    // from the listing.
    tick(QStringLiteral("NAT115.ZIP"));
    // The file goes from the server between the listing and the fetch.
    ASSERT_TRUE(QFile::remove(JoinPath(alpine, QStringLiteral("NAT115.ZIP"))));
    form.OKClick();
    // The click hid OK, so its return marks the end of the failed fetch. The window itself must
    // stay open.
    ASSERT_TRUE(WaitFor([this] { return !form.OKButton->isHidden(); }));
    EXPECT_FALSE(form.isHidden());
    EXPECT_FALSE(form.CancelButton->isHidden());
    EXPECT_TRUE(memo().contains(QStringLiteral("Unable to download NAT115.ZIP")));
    // A failed fetch must not leave an empty or partial file, which a later visit could take for a
    // list already there.
    EXPECT_FALSE(QFileInfo::exists(JoinPath(folder(), QStringLiteral("NAT115.ZIP"))));
    // With the window still open the memo carries the message, and no prompt interrupts the user.
    EXPECT_TRUE(prompts.texts.isEmpty());
    // The user can fetch something else on the same connection.
    form.FileListBox->item(0)->setCheckState(Qt::Unchecked);
    form.FileListBox->item(1)->setCheckState(Qt::Unchecked);
    form.FileListBox->item(2)->setCheckState(Qt::Unchecked);
    // The three rows were cleared first because a tick left on NAT115.ZIP would ask again for the
    // file just removed.
    tick(QStringLiteral("FIS315.TXT"));
    form.OKClick();
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    EXPECT_TRUE(QFileInfo::exists(JoinPath(folder(), QStringLiteral("FIS315.TXT"))));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Download successful")});
}

TEST_F(NewFTPFormTest, ConnectionAndFolderFailuresCloseTheWindowWithTheirMessage)
{
    useServer(1); // nothing listens there
    form.ShowForServer(ListSource::National, CurrentHeader(), folder());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    EXPECT_EQ(prompts.texts,
              QStringList{QStringLiteral("Not on-line or otherwise unable to connect to download site")});

    // The same form is shown again with the working port, so this time the connection succeeds and
    // the change of folder is what fails.
    useServer(server->port());
    // Prompts pile up during a test. They are cleared so that the next comparison can demand
    // exactly one message.
    prompts.texts.clear();
    // A copy is changed, which leaves the header of the current race as it was.
    HeaderDataType xc = CurrentHeader();
    xc.XC = true; // the server has no cross-country folder
    form.ShowForServer(ListSource::National, xc, folder());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    EXPECT_EQ(prompts.texts,
              QStringList{QStringLiteral("Unable to connect to /Public/Athletics/CompServices/Points/CrossCountry")});
}

TEST_F(NewFTPFormTest, AnArchiveFromDiskIsCopiedAndUnpacked)
{
    QTemporaryDir media;
    const QString source = media.filePath(QStringLiteral("NAT115.ZIP"));
    ASSERT_TRUE(QFile::copy(Archive("NAT115.ZIP"), source));
    form.ShowForFile(source, CurrentHeader(), folder());
    // The work on a local file is awaited in the same way as a download: the window hides when it
    // is done.
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("File successfully copied and unzipped")});
    EXPECT_TRUE(memo().contains(QStringLiteral("Copying ") + source + QStringLiteral("    Copied")));
    EXPECT_TRUE(QFileInfo::exists(JoinPath(folder(), QStringLiteral("NAT115.ZIP"))));
    EXPECT_TRUE(QFileInfo::exists(JoinPath(folder(), QStringLiteral("NAT115.TXT"))));

    // Already in the folder: only unpacked.
    prompts.texts.clear();
    // With the unpacked list removed, finding it again below proves that this second run unpacked
    // the archive.
    QFile::remove(JoinPath(folder(), QStringLiteral("NAT115.TXT")));
    form.ShowForFile(JoinPath(folder(), QStringLiteral("NAT115.ZIP")), CurrentHeader(), folder());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    // Matching from the start of the memo also shows that the text of the previous run was
    // cleared.
    EXPECT_TRUE(memo().startsWith(QStringLiteral("File already in correct location")));
    EXPECT_TRUE(QFileInfo::exists(JoinPath(folder(), QStringLiteral("NAT115.TXT"))));

    // Not an archive: copied, and the user is told it could not be unpacked.
    prompts.texts.clear();
    const QString notZip = media.filePath(QStringLiteral("NOTAZIP.ZIP"));
    ASSERT_TRUE(QFile::copy(Archive("NOTAZIP.ZIP"), notZip));
    form.ShowForFile(notZip, CurrentHeader(), folder());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("The file was copied, but could not be unzipped")));

    // A file that cannot be read.
    prompts.texts.clear();
    form.ShowForFile(media.filePath(QStringLiteral("GONE.ZIP")), CurrentHeader(), folder());
    ASSERT_TRUE(WaitFor([this] { return form.isHidden(); }));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Unable to Complete File Copy\r\rFrom: ")));
}

TEST_F(NewFTPFormTest, AnArchiveWithoutAPointsListSaysThatNoListWasFound)
{
    // The two cases end differently: an archive with unusable files has them named, while an empty
    // one gets a sentence of its own. The part before that, with the path of the archive, is the
    // same for both.
    const struct {
        const char *archive;
        const char *held; // what the warning says the archive holds
    } cases[] = {{"NOLIST.ZIP", "It holds: README.TXT\rnone of which is a points list this race can use."},
                 {"EMPTY.ZIP", "The archive holds no files."}};
    QTemporaryDir media;
    for (const auto &c : cases) {
        prompts.texts.clear();
        const QString source = media.filePath(QString::fromLatin1(c.archive));
        ASSERT_TRUE(QFile::copy(Archive(c.archive), source));
        form.ShowForFile(source, CurrentHeader(), folder());
        ASSERT_TRUE(WaitFor([this] { return form.isHidden(); })) << c.archive;
        ASSERT_EQ(prompts.texts.size(), 1) << c.archive;
        EXPECT_EQ(prompts.texts[0], QStringLiteral("No points list was found in\r") + source + QStringLiteral("\r\r") +
                                        QString::fromLatin1(c.held))
            << c.archive;
    }
}

TEST_F(NewFTPFormTest, SourceChoiceOffersOnlyServersThatAreSetUp)
{
    {
        // The inner block destroys this window before the settings change. A new one is built
        // afterwards, because the test expects the buttons to reflect the settings present at
        // construction.
        TLoadPointsListForm choice(&form);
        EXPECT_TRUE(choice.DownloadUSSAButton->isEnabled());
        EXPECT_TRUE(choice.DownloadUSSAButton->isChecked());
        // useServer filled in the national server alone, so the other download has no host and
        // stays disabled.
        EXPECT_FALSE(choice.DownloadACAButton->isEnabled());
        EXPECT_EQ(choice.windowTitle(), QStringLiteral("Load Points Lists"));
        // From disk, cancelled in the file dialog: nothing happens.
        choice.FromHardDriveButton->setChecked(true);
        // No file was queued in the prompts, which counts as a cancelled dialog. The download form
        // must then stay hidden.
        choice.OKClick();
        EXPECT_TRUE(form.isHidden());
        choice.DownloadUSSAButton->setChecked(true);
        choice.OKClick();
        EXPECT_FALSE(form.isHidden());
        ASSERT_TRUE(choosing());
        form.CancelClick();
    }
    SetListServerSettings(ListServerSettingsType());
    TLoadPointsListForm choice(&form);
    EXPECT_FALSE(choice.DownloadUSSAButton->isEnabled());
    // With no server to offer, the choice falls back to the disk, so the window never opens with a
    // disabled source selected.
    EXPECT_TRUE(choice.FromHardDriveButton->isChecked());
}
