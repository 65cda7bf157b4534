/*
 * Takes the graphic report options window from the choice of title, logos and fields through to
 * the finished preview. The usual order is title, FormShow, a click on Generate, rows put in the
 * report table, then GenerateReport, which builds the pages, writes and uploads a PDF if the race
 * is registered, and hands the result to ShowPreview. The fixture catches that last step in its
 * own fields, and a local HTTP server receives the uploads. The race, the defaults and the report
 * and service settings are shared program state, which the tests change directly.
 */
#include "reports/windows/PrintGraphicsNewForm.h"
#include "reports/windows/GraphicReportUpload.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/GraphicReportTestSupport.h"
#include "support/LocalHttpServer.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/records/ReportSettings.h"
#include "core/records/ServiceSettings.h"
#include "core/ports/WindowState.h"
#include "online/net/HttpClient.h"
#include "reports/rules/GraphicReportFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class PrintGraphicsNewFormTest : public test::GraphicReportTest {
protected:
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        test::FillResultsHalf(60);
        // The options form is given the progress window when it is built, so the progress window
        // has to exist first and is destroyed last.
        progress = std::make_unique<TGraphicsReportProgressForm>();
        form = std::make_unique<TPrintGraphicsNewForm>(*progress);
        form->UploadDoneWaitMs = 0;
        // Takes the place of the preview window and keeps what the form hands over. The tick's
        // text is copied at this very moment, which shows that the upload's outcome was already on
        // display before the preview opened.
        form->ShowPreview = [this](const PreparedReportType &report, const ReportPdfInfoType &info, const QString &name) {
            previews << report;
            previewInfo = info;
            exportName = name;
            uploadedTickAtPreview = progress->UploadedTick->text();
        };
    }
    void TearDown() override
    {
        form.reset();
        progress.reset();
        // Service settings outlive the fixture, so the address of this test's local server is
        // replaced with the defaults before the next test.
        SetServiceSettings(ServiceSettingsType());
        GraphicReportTest::TearDown();
    }

    // The race registered with Zentrova at the local server.
    void registerRace(qint32 id = 4321)
    {
        // Two things are needed for an upload to arrive here: a race id, which makes the race
        // count as registered, and the local server's address in the service settings, where the
        // form's posts are sent.
        CurrentHalf().NonComp.RTData.RTRaceID = id;
        ServiceSettingsType services;
        services.ZentrovaServer = server.baseUrl();
        SetServiceSettings(services);
    }

    void generate(const QString &title)
    {
        // FormShow picks its panels from the title, so the title is set before it. The rows go in
        // after the click on Generate and before GenerateReport, which makes its pages from them.
        form->ZVNameEdit->setText(title);
        form->FormShow();
        form->GenerateButton->click();
        test::FillResultsTable(1, CurrentHalf().NumberComps);
        form->GenerateReport();
    }

    QString logo(const QString &name) const { return ReportGraphicPath(name); }

    test::LocalHttpServer server;
    std::unique_ptr<TGraphicsReportProgressForm> progress;
    std::unique_ptr<TPrintGraphicsNewForm> form;
    QList<PreparedReportType> previews;
    ReportPdfInfoType previewInfo;
    QString exportName;
    QString uploadedTickAtPreview;
};

} // namespace

TEST_F(PrintGraphicsNewFormTest, StartsWithUploadAndZebraTickedAndTwentyCharacterTitles)
{
    // Set to true first so that the check after the next line proves that the constructor itself
    // clears it.
    GraphicReportMode = true;
    TPrintGraphicsNewForm another(*progress);
    EXPECT_FALSE(GraphicReportMode);
    EXPECT_EQ(another.windowTitle(), QStringLiteral("Report Options"));
    EXPECT_TRUE(another.UploadCheckBox->isChecked());
    EXPECT_TRUE(another.ZebraStripingCheckBox->isChecked());
    // QLineEdit cuts text from setText to this length as well, so a test title must fit: "Run 2
    // Condensed St" has 18 characters.
    EXPECT_EQ(another.ZVNameEdit->maxLength(), 20);
    EXPECT_TRUE(another.UnofficialRadio->isChecked());
    EXPECT_EQ(another.CondensedStartListEdit->text(), QStringLiteral("CONDENSED START LIST"));
}

TEST_F(PrintGraphicsNewFormTest, ShowingOffersThePanelsOfTheTitleAndTheRacesLogos)
{
    CurrentHeader().Graphic1Name = QStringLiteral("top.png");
    CurrentHeader().Graphic1Checked = true;
    form->ZVNameEdit->setText(QStringLiteral("Race Results"));
    form->FormShow();
    // The form is never opened here, so isVisible would be false for every child. isHidden tells
    // only whether a widget was itself hidden, which is what FormShow decides.
    EXPECT_FALSE(form->OptionsPanel->isHidden());
    EXPECT_FALSE(form->OfficialRadio->isHidden());
    EXPECT_TRUE(form->IncludeDSQsCheckBox->isHidden());
    EXPECT_TRUE(form->CondensedPanel->isHidden());
    EXPECT_EQ(form->FormHeight, 486);
    EXPECT_EQ(form->GraphicLabel[1]->text(), QStringLiteral("top.png"));
    EXPECT_TRUE(form->GraphicCheckBox[1]->isChecked());
    // A logo slot with no name in the race header reads "N/A", and its box is left unticked.
    EXPECT_EQ(form->GraphicLabel[2]->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(form->GraphicCheckBox[2]->isChecked());
    EXPECT_EQ(form->ZVStatusLabel->text(),
              QStringLiteral("The race is not currently registered with Zentrova - So, the report will not be uploaded"));
    EXPECT_TRUE(QDir(ReportGraphicsDirectory()).exists());
    EXPECT_TRUE(QDir(ReportsDirectory()).exists());

    // The same form is set up a second time, so FormShow must also undo the first title's choices:
    // the official radio button, shown before, is now hidden.
    form->ZVNameEdit->setText(QStringLiteral("Run 2 Condensed St"));
    form->CondensedNum = 3;
    form->FormShow();
    EXPECT_FALSE(form->CondensedPanel->isHidden());
    EXPECT_FALSE(form->IncludeDNFsCheckBox->isHidden()); // a national race
    EXPECT_TRUE(form->OfficialRadio->isHidden());
    EXPECT_EQ(form->FormHeight, GraphicOptionsBaseHeight + GraphicOptionsPanelHeight + CondensedPanelHeight);
    EXPECT_FALSE(form->CondensedCheckBox[CondensedFirstRunRank]->isHidden());
    EXPECT_EQ(form->Label7->text(), QStringLiteral("On this report, other than Bib and Name you may select 3 fields"));
}

TEST_F(PrintGraphicsNewFormTest, TickingALogoWithoutItsFileIsRefused)
{
    form->FormShow();
    // click() sends the clicked signal as a user's click does, which setChecked() would not. The
    // refusal shows as the box going back to unticked, with one message.
    form->GraphicCheckBox[2]->click();
    EXPECT_FALSE(form->GraphicCheckBox[2]->isChecked());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.first(), TPrintGraphicsNewForm::GraphicMissingText);

    ASSERT_TRUE(test::WriteLogo(logo(QStringLiteral("centre.png")), 200, 30, Qt::blue));
    // The label holds the name of the file that is looked for. Once that file is in the graphics
    // folder, the same click is accepted and the message count stays at 1.
    form->GraphicLabel[2]->setText(QStringLiteral("centre.png"));
    form->GraphicCheckBox[2]->click();
    EXPECT_TRUE(form->GraphicCheckBox[2]->isChecked());
    EXPECT_EQ(prompts.texts.size(), 1);
}

TEST_F(PrintGraphicsNewFormTest, LoadingCopiesIntoTheGraphicsFolderAndAsksBeforeReplacing)
{
    const QString elsewhere = dir.filePath(QStringLiteral("downloads/club.png"));
    ASSERT_TRUE(test::WriteLogo(elsewhere, 100, 30, Qt::green));
    prompts.choose(elsewhere);
    form->LoadGraphicFile(3);
    EXPECT_EQ(form->GraphicLabel[3]->text(), QStringLiteral("club.png"));
    EXPECT_TRUE(form->GraphicCheckBox[3]->isChecked());
    // The logos share a name but differ in colour, so one pixel tells which file's contents are in
    // the folder: green for the first, red once it is replaced.
    EXPECT_EQ(QImage(logo(QStringLiteral("club.png"))).pixelColor(0, 0), QColor(Qt::green));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("Since your file (club.png) was opened from a different location")));

    // Another file of that name: asked, and kept as it was on No.
    const QString other = dir.filePath(QStringLiteral("other/club.png"));
    ASSERT_TRUE(test::WriteLogo(other, 100, 30, Qt::red));
    form->GraphicLabel[3]->setText(QStringLiteral("N/A"));
    prompts.choose(other);
    // After No neither the file nor the slot may change, so the label stays at "N/A" even though a
    // club.png is in the folder.
    prompts.answer(PromptButton::No);
    form->LoadGraphicFile(3);
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("already in the report graphics folder")));
    EXPECT_EQ(QImage(logo(QStringLiteral("club.png"))).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(form->GraphicLabel[3]->text(), QStringLiteral("N/A"));
    // ... and replaced on Yes.
    prompts.choose(other);
    prompts.answer(PromptButton::Yes);
    form->LoadGraphicFile(3);
    EXPECT_EQ(QImage(logo(QStringLiteral("club.png"))).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(form->GraphicLabel[3]->text(), QStringLiteral("club.png"));

    // A file chosen inside the folder is used where it is, without a word.
    const qsizetype told = prompts.texts.size();
    prompts.choose(logo(QStringLiteral("club.png")));
    form->LoadGraphicFile(1);
    EXPECT_EQ(prompts.texts.size(), told);
    EXPECT_EQ(form->GraphicLabel[1]->text(), QStringLiteral("club.png"));
}

TEST_F(PrintGraphicsNewFormTest, DefaultGraphicsSavedAndLoaded)
{
    // These two refusals need a clean start, with no names in the defaults and none in the three
    // labels, so they come before anything is filled in.
    form->LoadDefaultsButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("There are no default graphics saved!"));
    form->SaveDefaultButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("There are no graphics loaded!"));

    ProgramDefaults.CurrentRace.clear();
    form->GraphicLabel[2]->setText(QStringLiteral("centre.png"));
    form->SaveDefaultButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Saved."));
    // "N/A" is only display text; an unused slot is stored as an empty name.
    EXPECT_EQ(ProgramDefaults.Header.Graphic1Name, QString());
    EXPECT_EQ(ProgramDefaults.Header.Graphic2Name, QStringLiteral("centre.png"));
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("Pistora Defaults.Pistora"))));

    // The form is put out of step with the defaults on purpose: slot 2 loses its name and slot 1
    // gets a tick. Loading then has to set all three slots, ticking the named one and clearing the
    // tick on an empty one.
    form->GraphicLabel[2]->setText(QStringLiteral("N/A"));
    form->GraphicCheckBox[1]->setChecked(true);
    form->LoadDefaultsButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("All 3 graphics names have been loaded from the defaults."));
    EXPECT_EQ(form->GraphicLabel[2]->text(), QStringLiteral("centre.png"));
    EXPECT_TRUE(form->GraphicCheckBox[2]->isChecked());
    EXPECT_FALSE(form->GraphicCheckBox[1]->isChecked());
    EXPECT_EQ(form->GraphicLabel[1]->text(), QStringLiteral("N/A"));
}

TEST_F(PrintGraphicsNewFormTest, GenerateStoresTheLogosInTheRaceAndSavesItThroughTheSavePath)
{
    const QString raceFile = dir.filePath(QStringLiteral("Valley.Pistora"));
    // The race's path is all that Generate needs in order to save; the file is read back below to
    // see the logo name in it.
    ProgramDefaults.CurrentRace = raceFile;
    form->FormShow();
    form->GraphicLabel[1]->setText(QStringLiteral("top.png"));
    form->GraphicCheckBox[1]->setChecked(true);
    form->GenerateButton->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(CurrentHeader().Graphic1Name, QStringLiteral("top.png"));
    EXPECT_TRUE(CurrentHeader().Graphic1Checked);
    EXPECT_EQ(CurrentHeader().Graphic2Name, QString());
    EXPECT_TRUE(test::ReadBytes(raceFile).contains("<Graphic1Name>top.png</Graphic1Name>"));
    EXPECT_EQ(GraphicReport().Layout.Band(QStringLiteral("JuryBand")).Height, JuryBandHeight);
    EXPECT_EQ(GraphicReport().Layout.Band(QStringLiteral("TDBand")).Height, 0);
    // The window is still up at this point because it is taken down by work left to the event
    // loop, which has not run since the click.
    EXPECT_TRUE(progress->isVisible());
    // A command that runs no report after all does not leave the progress window standing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(PrintGraphicsNewFormTest, GenerateNeverSavesOverARaceFileThatCouldNotBeRead)
{
    // Not a race at all: nothing of it is in memory, so it is never written over.
    const QString unreadable = dir.filePath(QStringLiteral("Broken.Pistora"));
    const QByteArray garbage("\x01\x02 not a race file");
    ASSERT_TRUE(test::WriteBytes(unreadable, garbage));
    ProgramDefaults.CurrentRace = unreadable;
    // In the test above, a path in CurrentRace was enough for Generate to save there. Here a
    // failed load comes in between, and the click must then leave the file's bytes exactly as they
    // were.
    EXPECT_FALSE(LoadRace(Race, WindowState().RaceLoading));
    form->GenerateButton->click();
    EXPECT_EQ(test::ReadBytes(unreadable), garbage);
}

TEST_F(PrintGraphicsNewFormTest, GenerateSavesARaceReadInPartOnlyOnceTheFileIsKeptAsFound)
{
    const QString partial = dir.filePath(QStringLiteral("Partial.Pistora"));
    // The XML is well formed, but the eleven-digit YearOfBirth is beyond a 32-bit integer, whose
    // limit is 2147483647. The file therefore loads only in part: LoadRace still returns true, and
    // saving over the file would lose what was not read.
    const QByteArray found("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVL_USSA_FIS_Race>\r\n  <Men>\r\n    <Comp>\r\n"
                           "      <Bib>5</Bib>\r\n      <YearOfBirth>99999999999</YearOfBirth>\r\n    </Comp>\r\n  </Men>\r\n"
                           "</QVL_USSA_FIS_Race>\r\n");
    ASSERT_TRUE(test::WriteBytes(partial, found));
    ProgramDefaults.CurrentRace = partial;
    // The user chooses to save the race over the file read in part.
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    form->GraphicLabel[2]->setText(QStringLiteral("centre.png"));
    form->GenerateButton->click();
    const QDir backups(QDir(dataFolder()).filePath(QStringLiteral("Backups")));
    const QStringList kept = backups.entryList({QStringLiteral("*as found*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // The copy equals the original byte for byte, so it was made before the save. The next check
    // shows that the save then went through to the race file.
    EXPECT_EQ(test::ReadBytes(backups.filePath(kept.first())), found);
    EXPECT_TRUE(test::ReadBytes(partial).contains("<Graphic2Name>centre.png</Graphic2Name>"));
}

TEST_F(PrintGraphicsNewFormTest, TooManyCondensedFieldsKeepTheWindowOpen)
{
    // The string has one letter for each field box, Y for ticked, and the index is the list's
    // CondensedNum. Only two letters are given, and the third box comes up unticked, so a short
    // string counts as N for the rest.
    ReportSettings.ReportCRS[2] = QStringLiteral("YY");
    form->ZVNameEdit->setText(QStringLiteral("Run 1 Condensed St"));
    form->CondensedNum = 2;
    form->FormShow();
    EXPECT_FALSE(form->SettingOptions);
    EXPECT_TRUE(form->CondensedCheckBox[1]->isChecked());
    EXPECT_TRUE(form->CondensedCheckBox[2]->isChecked());
    EXPECT_FALSE(form->CondensedCheckBox[3]->isChecked());
    EXPECT_EQ(form->CondensedCountLabel->text(), QStringLiteral("2 selected"));
    // open() shows the dialog and returns at once, where exec() would block. The test needs it on
    // screen to see whether a click on Generate closes it.
    form->open();
    form->GenerateButton->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(prompts.texts.last(), TPrintGraphicsNewForm::TooManyFieldsText);

    // Unticking one stores the choice for that list and lets the report go.
    form->CondensedCheckBox[2]->click();
    // The short "YY" has been written back at its full length of eight: box 1 still Y, box 2 now
    // N, and N for the six that had no letter.
    EXPECT_EQ(ReportSettings.ReportCRS[2], QStringLiteral("YNNNNNNN"));
    EXPECT_EQ(form->CondensedCountLabel->text(), QStringLiteral("1 selected"));
    form->GenerateButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Cancel is always a way out.
    form->CondensedCheckBox[2]->click();
    form->open();
    // Two fields are ticked again, the number that Generate refused above, so this shows that
    // Cancel does not depend on the count.
    form->CancelButton->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintGraphicsNewFormTest, NotRegisteredNothingIsWrittenOrSentAndThePreviewShows)
{
    generate(QStringLiteral("Race Results"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first().PageCount(), 2);
    EXPECT_TRUE(QDir(ReportsDirectory()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    // This is only the name offered for an export, since the folder was just found empty. It is
    // built from the race's name, whereas the file written for a registered race starts with the
    // race id.
    EXPECT_EQ(exportName, QDir(ReportsDirectory()).filePath(QStringLiteral("Valley Cup M Race Results.pdf")));
    EXPECT_EQ(previewInfo.Subject, QStringLiteral("Race Results"));
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(PrintGraphicsNewFormTest, RegisteredTheReportIsUploadedAndTheTickSaysSo)
{
    registerRace();
    server.setReply(200, "OK");
    generate(QStringLiteral("Race Results"));
    const QString pdf = QDir(ReportsDirectory()).filePath(QStringLiteral("4321 Race Results.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(test::LocalHttpServer::RequestPath(server.requests.first()), QByteArray("/graphicsFileUpload.php"));
    const QUrlQuery fields = test::LocalHttpServer::RequestFields(server.requests.first());
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("RTID")), QStringLiteral("4321"));
    // The raw request is searched here because the encoding matters as sent: the space in the
    // title travels as a plus sign, and the title comes before the PDF data.
    EXPECT_TRUE(server.requests.first().contains("&RName=Race+Results&greport="));
    // The PDF travels as text, so the file on disk is put through the same hex encoding before the
    // two are compared.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("greport")).toLatin1(), HexOfBytes(test::ReadBytes(pdf)));
    EXPECT_EQ(uploadedTickAtPreview, QStringLiteral("\u2713"));
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
    ASSERT_EQ(previews.size(), 1);
}

TEST_F(PrintGraphicsNewFormTest, AFailedUploadIsToldNotTicked)
{
    struct Case {
        const char *name;
        int status;
        bool silent;
    };
    const Case cases[] = {{"error page", 500, false}, {"missing page", 404, false}};
    for (const Case &c : cases) {
        // Both rounds share one fixture, so the first round's preview and message are cleared;
        // otherwise the counts of 1 below would fail in the second round.
        previews.clear();
        prompts.texts.clear();
        registerRace();
        server.setReply(c.status, "Server error");
        generate(QStringLiteral("Race Results"));
        EXPECT_EQ(uploadedTickAtPreview, QStringLiteral("\u2717")) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1) << c.name;
        EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("The report was not uploaded to Zentrova."))) << c.name;
        EXPECT_TRUE(prompts.texts.first().contains(QString::number(c.status))) << c.name;
        // The message names the file as well as the status, since the PDF stays on disk after a
        // failed upload. The preview is still shown, as the next check confirms.
        EXPECT_TRUE(prompts.texts.first().contains(QStringLiteral("4321 Race Results.pdf"))) << c.name;
        EXPECT_EQ(previews.size(), 1) << c.name;
    }
}

TEST_F(PrintGraphicsNewFormTest, ABusyWorkerSendsNothingAndTheUserIsTold)
{
    registerRace();
    test::LocalHttpServer slow;
    // This second server accepts the request but gives no answer, so the post below keeps the
    // transfer worker occupied while the report is made.
    slow.setSilent(true);
    bool firstDone = false;
    ASSERT_TRUE(PostForm(slow.baseUrl() + QStringLiteral("/other.php"), QStringLiteral("&a=1"), form.get(),
                         [&](const HttpResultType &) { firstDone = true; }, 1500));
    generate(QStringLiteral("Race Results"));
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains(QStringLiteral("Another transfer is still running")));
    EXPECT_EQ(uploadedTickAtPreview, QStringLiteral("\u2717"));
    // Let the first post end before the fixture goes.
    QEventLoop loop;
    // The post's callback writes to firstDone, a local variable, so the test may not return while
    // the post is running. The worker is polled every 20 ms; the 10-second timer ends the wait in
    // any case, and firstDone then shows whether the post really finished.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!HTTPPostBusy())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(firstDone);
}

TEST_F(PrintGraphicsNewFormTest, ASecondReportWhileOneIsUploadedIsRefusedAndSaysSo)
{
    registerRace();
    // The answer is held back for 400 ms, and the second GenerateReport is timed for 100 ms, so it
    // falls while the first is waiting for its reply. The timer can fire inside generate only
    // because that wait keeps the event loop running.
    server.setHandler([](const QByteArray &) {
        test::LocalHttpServer::Answer a;
        a.Body = "OK";
        a.DelayMs = 400;
        return a;
    });
    QTimer::singleShot(100, form.get(), [this] { form->GenerateReport(); });
    generate(QStringLiteral("Race Results"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("A graphic report is still being made.")));
    // Only the first report gets through: one preview, one request and a tick, so the refused call
    // did not disturb the upload in progress.
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(uploadedTickAtPreview, QStringLiteral("\u2713"));
}

TEST_F(PrintGraphicsNewFormTest, RowsLeftOutAreToldBeforeThePreview)
{
    form->FormShow();
    form->GenerateButton->click();
    // Three rows more than the table takes, so the message must give exactly 3 as the number left
    // out. The rows need no contents for this.
    for (int n = 1; n <= MaxReportLines + 3; ++n)
        AddReportLine();
    form->GenerateReport();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.first().contains(QStringLiteral("3 rows were left out")));
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(PrintGraphicsNewFormTest, ZebraStripingFollowsTheBoxAtTheTimeOfTheReport)
{
    form->FormShow();
    form->GenerateButton->click();
    test::FillResultsTable(1, 4);
    // The box is unticked after the click on Generate, so the test passes only if the box is read
    // again when the pages are made.
    form->ZebraStripingCheckBox->setChecked(false);
    form->GenerateReport();
    ASSERT_EQ(previews.size(), 1);
    for (const PlacedObjectType &o : previews.first().Pages.first().Objects)
        if (o.Name == QStringLiteral("MemoBG")) {
            EXPECT_FALSE(o.Fill.isValid());
        }
}

TEST_F(PrintGraphicsNewFormTest, RefereeReportAsksFirstAndTellsOfFullLists)
{
    // The answer is queued before the call because the question comes first. On Cancel the method
    // must return without making a preview.
    prompts.answer(PromptButton::Cancel);
    form->RefereeReport(1);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("Referee Report:\r\rThe information on the report must be verified")));

    // None of the 60 has started yet: more than the form has room for.
    prompts.answer(PromptButton::Ok);
    form->RefereeReport(1);
    ASSERT_EQ(previews.size(), 1);
    // The list does not run on to a second page: the form keeps to one page, and the user is told
    // that not all names fitted.
    EXPECT_EQ(previews.first().PageCount(), 1);
    EXPECT_EQ(previews.first().Page.Size, QPageSize::Letter);
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Too many DNSs!")));
    EXPECT_TRUE(exportName.endsWith(QStringLiteral("Valley Cup M Referee Report Run 1.pdf")));
}

TEST(GraphicReportUpload, TheFormBodyCarriesIdFilteredTitleAndHex)
{
    // The blanks around the title are dropped and the inner one becomes a plus sign, while the hex
    // text is passed on unchanged. In the second title "&" turns into "and", "#" disappears, each
    // quote becomes a backquote sent as %60, and "é" becomes its character code in braces, {233},
    // sent as %7B233%7D.
    EXPECT_EQ(GraphicUploadParams(4321, QStringLiteral(" Race Results "), "25.50."),
              QStringLiteral("&RTID=4321&RName=Race+Results&greport=25.50."));
    // "&" and "#" cannot end the value or start another; a quote and an accent are filtered.
    EXPECT_EQ(GraphicUploadParams(7, QStringLiteral("A&B #1 'x' é"), ""),
              QStringLiteral("&RTID=7&RName=AandB+1+%60x%60+%7B233%7D&greport="));
}
