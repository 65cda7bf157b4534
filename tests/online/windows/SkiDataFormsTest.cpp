/*
 * Tests the windows that send or save a race's result files: the recipient list, the results
 * email, saving to a folder and emailing the race file. SetUp prepares a national race, the email
 * addresses and a small results file, and routes sends to a local HTTP server. Answers to dialogs
 * are queued in the prompts before the call that asks for them. The tests then check the posted
 * fields, the files on disk byte for byte and the last prompt shown.
 */
#include "online/windows/EmailRaceFileForm.h"
#include "online/windows/SkiDataEMailForm2.h"
#include "online/windows/SkiDataForm.h"

#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "online/services/EMailRelay.h"

#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class SkiDataFormsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        ServiceSettingsType s;
        s.MakerSite = server.baseUrl();
        SetServiceSettings(s);
        EmailSettingsType e;
        // Both result addresses are set, but the race below is a national one, so the tests expect
        // the national address as the single preset.
        e.FISAlpineResults = QStringLiteral("fis@desk.example");
        e.NationalAlpineResults = QStringLiteral("alpine@nat.example");
        e.SupportAddress = QStringLiteral("support@maker.example");
        SetEmailSettings(e);
        HeaderDataType &h = Race.Sex[1].NonComp.Header;
        h.RaceLevel = QLatin1Char('U');
        h.Country = QStringLiteral("USA");
        h.USSARaceCode = QStringLiteral("N1234");
        h.RaceName = QStringLiteral("Spring Cup");
        Race.CurrentSex = 1;
        ProgramDefaults.EmailFromName = QStringLiteral("Sec");
        ProgramDefaults.EmailFromEmail = QStringLiteral("sec@club.example");
        // The folder has to exist before the file is written. The write is not checked here, so a
        // failure would surface later as missing content.
        QDir().mkpath(SkiDataFilesFolder());
        test::WriteBytes(SkiDataFilesFolder() + QStringLiteral("/N1234.xml"), "<Fisresults>\r\n</Fisresults>\r\n");
    }
    void TearDown() override
    {
        // Service and email settings are global and are put back to defaults before the base
        // fixture cleans up.
        SetServiceSettings(ServiceSettingsType());
        SetEmailSettings(EmailSettingsType());
        test::CleanProgramTest::TearDown();
    }
    test::LocalHttpServer server;
};

TEST_F(SkiDataFormsTest, RecipientListHoldsThePresetsTickedAndTheUsersOwnUnticked)
{
    // Saved with a different sender than the one in ProgramDefaults, so the later file comparison
    // shows which of them is written.
    ASSERT_TRUE(SaveEmailList(QStringLiteral("old@club.example"), {QStringLiteral("coach@club.example")}));
    TSkiDataEMailForm2 form;
    form.FormShow();
    ASSERT_EQ(form.recipientList->count(), 2);
    // Rows below this count are presets: with 1, row 0 is protected and row 1 is the first of the
    // user's own.
    EXPECT_EQ(form.NumProtected, 1);
    EXPECT_EQ(form.recipientList->item(0)->text(), QStringLiteral("alpine@nat.example"));
    EXPECT_EQ(form.recipientList->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.recipientList->item(1)->checkState(), Qt::Unchecked);

    // A preset is not deleted; the user's own is, and the file keeps only the user's.
    form.recipientList->setCurrentRow(0);
    form.deleteRecipient();
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("Can't delete this recipient,\runcheck if you don't want to send them mail")));
    EXPECT_EQ(form.recipientList->count(), 2);
    // The answer is queued first because addRecipient asks for the address while it runs.
    prompts.input(QStringLiteral("new@club.example"));
    form.addRecipient();
    // The file is rewritten as soon as a recipient is added. Its first line is the current sender,
    // which replaced the old one, and the user's own recipients follow. The preset is left out.
    EXPECT_EQ(test::ReadBytes(EmailListFileName()),
              QByteArray("sec@club.example\r\ncoach@club.example\r\nnew@club.example\r\n"));
    // Row 1 is the coach, the first row past the preset. Deleting it asks for confirmation, hence
    // the queued Yes.
    form.recipientList->setCurrentRow(1);
    prompts.answer(PromptButton::Yes);
    form.deleteRecipient();
    EXPECT_EQ(test::ReadBytes(EmailListFileName()), QByteArray("sec@club.example\r\nnew@club.example\r\n"));
}

TEST_F(SkiDataFormsTest, MoreThanTenRecipientsAreRefusedUnlessTheUsersServerIsOn)
{
    TSkiDataEMailForm2 form;
    form.FormShow();
    for (int i = 0; i < 10; ++i) {
        prompts.input(QStringLiteral("r%1@club.example").arg(i));
        form.addRecipient();
    }
    // Ten added ones and the preset make 11, one over the limit. This also shows that a newly
    // added recipient starts ticked, unlike one loaded from the file.
    ASSERT_EQ(form.tickedRecipients().size(), 11);
    form.sendEmail();
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Sorry, can't have more than 10 recipients")));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(SkiDataFormsTest, ResultsEmailGoesToTheRelayWithTheFileAttached)
{
    server.setReply(200, "Email sent");
    TSkiDataEMailForm2 form;
    form.XMLSkiDataFileName = QStringLiteral("N1234.xml");
    form.Body = QStringLiteral("Following are Alpine Race Results");
    // FormShow fills the recipient list, so without it there would be no ticked address to send
    // to.
    form.FormShow();
    form.sendEmail();
    ASSERT_EQ(server.requests.size(), 1);
    const QUrlQuery fields = test::LocalHttpServer::RequestFields(server.requests.first());
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), QStringLiteral("alpine@nat.example"));
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded), QStringLiteral("N1234"));
    // The expected value goes through the same encoding as the form's. The file on disk ends with
    // a line break, but the text sent does not.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded),
              EmailMyEncode(QStringLiteral("<Fisresults>\r\n</Fisresults>")));
    EXPECT_EQ(prompts.kinds.last(), PromptKind::Information);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Email sent"));
    // After sending, the recipient group turns into the status display.
    EXPECT_EQ(form.recipientGroup->title(), QStringLiteral("Status"));
}

TEST_F(SkiDataFormsTest, SavingToAFolderCopiesTheFileAndWritesTheHardCopy)
{
    const QString folder = dataFolder() + QStringLiteral("/out");
    QDir().mkpath(folder);
    TSkiDataForm form;
    form.XMLSkiDataFileName = QStringLiteral("N1234.xml");
    form.SkiDataFileName = QStringLiteral("N1234.txt");
    form.PreviewLines = {QStringLiteral("Following are Alpine Race Results"), QStringLiteral("The SkiData file is attached"),
                         QStringLiteral("1  Quick, Sam")};
    // The hard copy needs a folder to go to, so its box stays disabled until one has been chosen.
    EXPECT_FALSE(form.hardCopyCheck->isEnabled());
    // The dialog returns a file name, of which only the folder part is kept, as the label shows.
    prompts.choose(folder + QStringLiteral("/N1234.xml"));
    form.pathRadio->click();
    EXPECT_EQ(form.PathLabel->text(), folder);
    ASSERT_TRUE(form.hardCopyCheck->isEnabled());
    form.hardCopyCheck->setChecked(true);
    form.okClicked();
    EXPECT_EQ(test::ReadBytes(folder + QStringLiteral("/N1234.xml")), QByteArray("<Fisresults>\r\n</Fisresults>\r\n"));
    // The hard copy holds the preview lines without the one about the attached file, which makes
    // no sense on paper. Its name comes from N1234.txt, with " Hard Copy" put before the
    // extension.
    EXPECT_EQ(test::ReadBytes(folder + QStringLiteral("/N1234 Hard Copy.txt")),
              QByteArray("Following are Alpine Race Results\r\n1  Quick, Sam\r\n"));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Files Saved to folder:\r\r") + folder);
}

TEST_F(SkiDataFormsTest, SavingWithoutAFolderAsksForOne)
{
    TSkiDataForm form;
    form.XMLSkiDataFileName = QStringLiteral("N1234.xml");
    // setChecked() does not emit clicked(), so the button is selected without the folder dialog a
    // click would open. That leaves the path empty for okClicked to notice.
    form.pathRadio->setChecked(true);
    prompts.answer(PromptButton::Cancel);
    form.okClicked();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("A path for the files must be selected.\r\rSelect a path now?"));
    EXPECT_TRUE(form.PathLabel->text().isEmpty());
}

TEST_F(SkiDataFormsTest, RaceFileEmailChecksTheBoxesThenSendsTheSavedRace)
{
    ProgramDefaults.CurrentRace = dataFolder() + QStringLiteral("/Spring Cup.Pistora");
    TEmailRaceFileForm form;
    form.FormShow();
    EXPECT_EQ(form.subjectEdit->text(), QStringLiteral("Spring Cup"));
    // The box takes several addresses separated by semicolons. One bad entry stops the whole send,
    // and the message names that entry alone.
    form.toEdit->setText(QStringLiteral("a@b.example; nobody"));
    form.sendRaceFile();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("The following error(s) will need to be corrected before the file can "
                                                   "be sent:\r\rInvalid 'To' Email: nobody\r"));
    EXPECT_TRUE(server.requests.isEmpty());

    server.setReply(200, "Email sent");
    // Replaces the faulty text in the To box, so the second attempt passes the check.
    form.fillSupportAddress();
    form.sendRaceFile();
    ASSERT_EQ(server.requests.size(), 1);
    const QUrlQuery fields = test::LocalHttpServer::RequestFields(server.requests.first());
    // Here the address is posted encoded, whereas the results email posts it as plain text.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), EmailMyEncode(QStringLiteral("support@maker.example")));
    // The encoding turns the blank in the file name into "#20".
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("fileName"), QUrl::FullyDecoded), QStringLiteral("Spring#20Cup.Pistora"));
    EXPECT_FALSE(fields.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded).isEmpty());
    // The address used is kept in the program defaults after the send.
    EXPECT_EQ(ProgramDefaults.EmailTo, QStringLiteral("support@maker.example"));
}

} // namespace
