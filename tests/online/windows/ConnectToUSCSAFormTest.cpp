/*
 * Drives the form that sends race results to USCSA, against a local FTP server whose folder can be
 * inspected afterwards. The fixture builds a race with one finished competitor, fills in the boxes
 * and points the shared settings at the server. A send goes on after the click returns, so a test
 * starts it, processes events until Sending() turns false, and then reads the progress lines and
 * the server's folder. Other tests cover refusals before any connection, saving to a file, when
 * the buttons are enabled, and what is kept between two showings.
 */
#include "online/windows/ConnectToUSCSAForm.h"

#include "online/services/USCSAResults.h"

#include "core/base/Clock.h"
#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "support/CleanProgram.h"
#include "support/HandTimed.h"
#include "support/LocalFtpServer.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

// Processes events until the condition holds or 15 seconds have passed.
bool WaitFor(const std::function<bool()> &condition)
{
    // Events have to be processed while waiting, since a plain sleep would hold up the form's own
    // work on this thread. Each round lasts at most about 20 ms before the condition and the
    // deadline are looked at again.
    QDeadlineTimer deadline(15000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last round still counts as success.
    return condition();
}

class ConnectToUSCSAFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        test::Header().RaceDate = ToDateValue(QDate(2025, 2, 7));
        test::Header().RaceName = QStringLiteral("Eastern Regionals");
        CompetitorType &a = test::AddCompetitor(QStringLiteral("1"));
        // The accented letters let the send test see whether the name reaches the file as UTF-8.
        a.Name = QString::fromUtf8("Dupr\xc3\xa9, Zo\xc3\xa9");
        a.Team = QStringLiteral("UVM");
        a.USCSAClass = QStringLiteral("A");
        test::Finished(a, 1, 50120);
        test::Finished(a, 2, 51000);
    }
    void TearDown() override
    {
        // These settings are global; without the reset the next test would start with this test's
        // server and password.
        SetUSCSAResultsSettings(USCSAResultsSettingsType());
        test::CleanProgramTest::TearDown();
    }
    void startServer(bool writable)
    {
        server = std::make_unique<test::LocalFtpServer>(serverRoot.path(), QStringLiteral("club"),
                                                        QStringLiteral("s3cretPassw0rd"), writable);
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
        useServer(server->port(), QStringLiteral("s3cretPassw0rd"));
    }
    // Replaces the whole settings record, so a test can call it again after startServer to change
    // just the password while keeping the port. WebHost is not used to connect here; it goes into
    // the results file.
    static void useServer(int port, const QString &password)
    {
        USCSAResultsSettingsType s;
        s.Host = QStringLiteral("127.0.0.1");
        s.Port = port;
        s.UserName = QStringLiteral("club");
        s.Password = password;
        s.WebHost = QStringLiteral("results.example.org");
        SetUSCSAResultsSettings(s);
    }
    // The boxes filled in as a secretary would.
    void fillIn(const QString &code = QStringLiteral("E2025-14"))
    {
        // Prepare comes first because it loads the boxes from the kept race and person values and
        // would overwrite anything typed before it.
        form.Prepare(Race.Sex[1], 1);
        form.Edit1->setText(code);
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("GS")));
        form.Edit2->setText(QStringLiteral("Pat Secretary"));
        form.Edit3->setText(QStringLiteral("pat@example.org"));
        form.Edit4->setText(QStringLiteral("555-0100"));
    }
    QStringList progress() const
    {
        QStringList lines;
        for (int i = 0; i < form.ProgressBox->count(); ++i)
            lines << form.ProgressBox->item(i)->text();
        return lines;
    }
    // True means only that the sending has ended, well or badly; the progress lines tell which.
    bool done() { return WaitFor([this] { return !form.Sending(); }); }
    // Hidden files are listed too, so a partial upload under a dot name would also be noticed.
    QStringList onServer() const { return QDir(serverRoot.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList inDataFolder() const { return QDir(DataFolder).entryList(QDir::Files | QDir::Hidden); }
    void expectFailed()
    {
        const QStringList lines = progress();
        ASSERT_FALSE(lines.isEmpty());
        // Only the first 22 characters are compared, because "  Connected" is added to this same
        // line once the login succeeds. That lets one check serve failures before and after the
        // login.
        EXPECT_EQ(lines.first().left(22), QStringLiteral("Connecting to USCSA..."));
        EXPECT_EQ(lines.last(), QStringLiteral("Send failed"));
        EXPECT_FALSE(lines.filter(QStringLiteral("Error: ")).isEmpty()) << lines.join(u'|').toStdString();
        EXPECT_FALSE(lines.contains(QStringLiteral("Race successfully sent to USCSA")));
        EXPECT_TRUE(onServer().isEmpty());
        // Done: only Close is left.
        EXPECT_TRUE(form.SendButton->isHidden());
        EXPECT_TRUE(form.SaveButton->isHidden());
        EXPECT_TRUE(form.CancelButton->isHidden());
        // isHidden() reports an explicit hide, so these checks work although most tests never show
        // the form; isVisible() would be false for every button then.
        EXPECT_FALSE(form.CloseButton->isHidden());
    }

    // Members are destroyed in reverse order: the form goes first, then the server, and the folder
    // it serves last.
    QTemporaryDir serverRoot;
    std::unique_ptr<test::LocalFtpServer> server;
    TConnectToUSCSAForm form;
};

} // namespace

TEST_F(ConnectToUSCSAFormTest, SendStoresTheFileOnTheServerAndSaysSoLineByLine)
{
    startServer(true);
    // Taken before the send, to be compared with the folder afterwards.
    const QStringList before = inDataFolder();
    fillIn(QStringLiteral(" E2025-14 "));
    // Shown because this test uses a real mouse click; the others call SendButtonClick directly.
    form.show();
    ASSERT_TRUE(form.SendButton->isEnabled());
    QTest::mouseClick(form.SendButton, Qt::LeftButton);
    // The click has already returned while the transfer is still under way, so the result may only
    // be read after done().
    EXPECT_TRUE(form.Sending());
    EXPECT_FALSE(form.ProgressBox->isHidden());
    EXPECT_FALSE(form.ProgressLabel->isHidden());
    ASSERT_TRUE(done());

    const QStringList lines = progress();
    // Asserted before the lines are indexed. The seven are the connection, a blank, the sending
    // line, a blank, the success, a blank and the thanks.
    ASSERT_EQ(lines.size(), 7) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Connecting to USCSA...  Connected"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Sending."))) << lines[2].toStdString();
    EXPECT_EQ(lines.mid(3), (QStringList{QString(), QStringLiteral("Race successfully sent to USCSA"), QString(),
                                         QStringLiteral("Thank You")}));
    // The trimmed code names the file; its bytes are the results file of the boxes.
    ASSERT_EQ(onServer(), QStringList{QStringLiteral("E2025-14.xml")});
    // The same entries as in the boxes, blanks around the code included, so the uploaded bytes
    // must match what USCSAResultsFile makes of them.
    USCSASubmissionType s{QStringLiteral(" E2025-14 "), QStringLiteral("GS"), QStringLiteral("Pat Secretary"),
                          QStringLiteral("pat@example.org"), QStringLiteral("555-0100")};
    const QByteArray expected = USCSAResultsFile(Race.Sex[1], 1, s, QStringLiteral("results.example.org"));
    EXPECT_EQ(test::ReadBytes(serverRoot.filePath(QStringLiteral("E2025-14.xml"))), expected);
    // Checked on the expected bytes as well, since two files that had both lost the accent would
    // still be equal.
    EXPECT_TRUE(expected.contains("Zo\xc3\xa9"));
    // Nothing is left behind in the data folder, and the password is never shown.
    EXPECT_EQ(inDataFolder(), before);
    EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("s3cretPassw0rd")));
    EXPECT_TRUE(form.SendButton->isHidden());
    EXPECT_FALSE(form.CloseButton->isHidden());
    // Success is told in the progress box alone, with no message to click away.
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
}

TEST_F(ConnectToUSCSAFormTest, ARefusedLoginSaysSendFailedAndLeavesNoFile)
{
    startServer(true);
    // Same port, other password: the server is reached and the login is what fails.
    useServer(server->port(), QStringLiteral("wrong"));
    fillIn();
    form.SendButtonClick();
    ASSERT_TRUE(done());
    expectFailed();
}

TEST_F(ConnectToUSCSAFormTest, AServerThatIsDownSaysSendFailed)
{
    // Listening without naming a port makes the system pick a free one. Closing the probe leaves a
    // port number where nothing answers, so the connection itself fails.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    useServer(port, QStringLiteral("x"));
    fillIn();
    form.SendButtonClick();
    ASSERT_TRUE(done());
    expectFailed();
}

TEST_F(ConnectToUSCSAFormTest, AFolderThatRefusesTheStoreSaysSendFailed)
{
    // A server that is not writable accepts the login and refuses the store.
    startServer(false);
    fillIn();
    form.SendButtonClick();
    ASSERT_TRUE(done());
    expectFailed();
    // Proves that the failure came after the login, which sets this case apart from a refused
    // password.
    EXPECT_TRUE(progress().first().endsWith(QStringLiteral("  Connected")));
}

TEST_F(ConnectToUSCSAFormTest, ARaceCodeThatWouldLeaveTheFolderIsRefusedBeforeAnyConnection)
{
    // A working server is set up, so the code is the only possible reason for the refusal.
    startServer(true);
    // A blank inside the code is refused, whereas blanks around it are trimmed, as " E2025-14 "
    // shows in the send test.
    for (const char *code : {"../x", "a/b", "E 1"}) {
        SCOPED_TRACE(code);
        // Emptied in each round, because exactly one message is expected per code.
        prompts.texts.clear();
        fillIn(QString::fromLatin1(code));
        // The button looks only for filled boxes; the characters of the code are checked on the
        // click.
        ASSERT_TRUE(form.SendButton->isEnabled());
        form.SendButtonClick();
        EXPECT_FALSE(form.Sending());
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("only letters, digits, \"-\" and \"_\"")));
        EXPECT_TRUE(form.ProgressBox->isHidden());
        EXPECT_EQ(form.ProgressBox->count(), 0);
        // Still filling in: the code can be mended.
        EXPECT_FALSE(form.SendButton->isHidden());
    }
    EXPECT_TRUE(onServer().isEmpty());
}

TEST_F(ConnectToUSCSAFormTest, WithoutAServerSendSaysItIsNotSetUpAndSaveStillWrites)
{
    // Neither startServer nor useServer is called, so no host is set. The boxes are complete,
    // which leaves the missing server as the reason for the message.
    fillIn();
    form.SendButtonClick();
    EXPECT_FALSE(form.Sending());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("not set up"))) << prompts.texts[0].toStdString();
    EXPECT_TRUE(form.ProgressBox->isHidden());

    const QString path = dataFolder() + QStringLiteral("/saved.xml");
    // The answer to the file dialog has to be in place before the click that asks for it.
    prompts.choose(path);
    form.SaveButtonClick();
    ASSERT_EQ(prompts.saveFileAsks.size(), 1);
    EXPECT_EQ(prompts.saveFileAsks[0].caption, QStringLiteral("Save USCSA XML File"));
    EXPECT_EQ(prompts.saveFileAsks[0].folder, DataFolder);
    EXPECT_EQ(prompts.saveFileAsks[0].suggestedName, QStringLiteral("E2025-14.xml"));
    // Index 1, since the "not set up" message is still at 0. value() gives an empty string if
    // there is no second message, so the check fails without reading past the end.
    EXPECT_EQ(prompts.texts.value(1), QStringLiteral("File Saved to\r\r") + path);
    USCSASubmissionType s{QStringLiteral("E2025-14"), QStringLiteral("GS"), QStringLiteral("Pat Secretary"),
                          QStringLiteral("pat@example.org"), QStringLiteral("555-0100")};
    // With no settings the web host is empty, and the expected file is built the same way.
    EXPECT_EQ(test::ReadBytes(path), USCSAResultsFile(Race.Sex[1], 1, s, QString()));
}

TEST_F(ConnectToUSCSAFormTest, ASaveThatFailsSaysSoAndNeverThatTheFileWasSaved)
{
    fillIn(QStringLiteral("E2025-14 "));
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dataFolder() + QStringLiteral("/no such folder/E2025-14.xml");
    prompts.choose(path);
    form.SaveButtonClick();
    // The proposed name is trimmed too.
    ASSERT_EQ(prompts.saveFileAsks.size(), 1);
    EXPECT_EQ(prompts.saveFileAsks[0].suggestedName, QStringLiteral("E2025-14.xml"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_FALSE(prompts.texts[0].startsWith(QStringLiteral("File Saved to")));
    EXPECT_TRUE(prompts.texts[0].contains(path));
    EXPECT_FALSE(QFile::exists(path));
    // The window stays open for another try.
    EXPECT_FALSE(form.SaveButton->isHidden());
}

TEST_F(ConnectToUSCSAFormTest, SendAndSaveWaitForEveryBoxAndARaceType)
{
    // The first row is complete; each of the others spoils one of the five entries. Blanks alone
    // count as empty, and "select..." counts as no race type.
    const struct {
        const char *Code, *Type, *Name, *Email, *Phone;
        bool Enabled;
    } cases[] = {
        {"E1", "SL", "Pat", "p@x", "5", true},      {" ", "SL", "Pat", "p@x", "5", false},
        {"E1", "select...", "Pat", "p@x", "5", false}, {"E1", "SL", "  ", "p@x", "5", false},
        {"E1", "SL", "Pat", "", "5", false},        {"E1", "FR  (Freestyle - XC)", "Pat", "p@x", " ", false},
    };
    // Called once for all the rows: the buttons must follow each change in the boxes by
    // themselves.
    form.Prepare(Race.Sex[1], 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Code) + "/" + c.Type + "/" + c.Name + "/" + c.Email + "/" + c.Phone);
        form.Edit1->setText(QString::fromLatin1(c.Code));
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QString::fromLatin1(c.Type)));
        // findText gives -1 for an unknown text, which would leave no type chosen and disable the
        // buttons for the wrong reason. This makes sure the row's own type is selected.
        ASSERT_EQ(form.ComboBox1->currentText(), QString::fromLatin1(c.Type));
        form.Edit2->setText(QString::fromLatin1(c.Name));
        form.Edit3->setText(QString::fromLatin1(c.Email));
        form.Edit4->setText(QString::fromLatin1(c.Phone));
        EXPECT_EQ(form.SendButton->isEnabled(), c.Enabled);
        EXPECT_EQ(form.SaveButton->isEnabled(), c.Enabled);
    }
}

TEST_F(ConnectToUSCSAFormTest, TheRaceTypeIsOnlyChosenFromTheList)
{
    form.Prepare(Race.Sex[1], 1);
    form.show();
    form.ComboBox1->setFocus();
    // Neither typed letters nor the arrow key may move the choice off the first entry.
    QTest::keyClicks(form.ComboBox1, QStringLiteral("GS"));
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("select..."));
}

TEST_F(ConnectToUSCSAFormTest, ClosingKeepsTheCodeTypeAndPersonAndTheNextShowingStartsFromThem)
{
    fillIn(QStringLiteral(" E2025-14 "));
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("CL  (Classic - XC)")));
    form.Edit2->setText(QStringLiteral(" Pat Secretary "));
    // Leaving by Cancel stores the entries too. The code and type go to the race header, the
    // person to the program defaults, all trimmed.
    form.CancelButton->click();
    EXPECT_EQ(test::Header().USCSARaceCode, QStringLiteral("E2025-14"));
    // Only the short code before the description is kept; Prepare finds the full entry "CL
    // (Classic - XC)" from it again.
    EXPECT_EQ(test::Header().USCSARaceType, QStringLiteral("CL"));
    EXPECT_EQ(ProgramDefaults.USCSAName, QStringLiteral("Pat Secretary"));
    EXPECT_EQ(ProgramDefaults.USCSAPhone, QStringLiteral("555-0100"));
    // The defaults file holds the person.
    EXPECT_TRUE(test::ReadBytes(DefaultsFileName()).contains("Pat Secretary"));

    // A new form has no text of its own, so whatever its boxes show must come from the kept
    // values.
    TConnectToUSCSAForm again;
    again.Prepare(Race.Sex[1], 1);
    EXPECT_EQ(again.Edit1->text(), QStringLiteral("E2025-14"));
    EXPECT_EQ(again.ComboBox1->currentText(), QStringLiteral("CL  (Classic - XC)"));
    EXPECT_EQ(again.Edit3->text(), QStringLiteral("pat@example.org"));
    // All five entries were restored, so sending is possible without typing anything.
    EXPECT_TRUE(again.SendButton->isEnabled());
    EXPECT_TRUE(again.ProgressBox->isHidden());
    EXPECT_TRUE(again.CloseButton->isHidden());

    // Closed without a race type: none is kept, and the next showing waits for one.
    again.ComboBox1->setCurrentIndex(0);
    again.CancelButton->click();
    EXPECT_TRUE(test::Header().USCSARaceType.isEmpty());
    TConnectToUSCSAForm third;
    third.Prepare(Race.Sex[1], 1);
    EXPECT_EQ(third.ComboBox1->currentText(), QStringLiteral("select..."));
    // The code and the person are still kept, so the missing race type alone holds both buttons
    // back.
    EXPECT_FALSE(third.SendButton->isEnabled());
    EXPECT_FALSE(third.SaveButton->isEnabled());
}
