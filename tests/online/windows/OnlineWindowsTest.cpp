/*
 * Tests the diagnostics windows, the update notes window and the link panel by calling their
 * methods and reading their widgets. The diagnostics tests share a fixture whose local HTTP server
 * stands in for the maker's site, so a send can be checked from the request that arrives and from
 * the prompt that follows. Capture state and service settings are global, and the fixture resets
 * them before and after a test. The other two windows need neither and use plain tests.
 */
#include "online/windows/CaptureDiagnosticsForm.h"
#include "online/windows/SoftwareUpdatesForm.h"
#include "online/windows/ZentrovaLinkPanel.h"

#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"
#include "widgets/TabControls.h"
#include "online/net/Diagnostics.h"

#include "support/CleanProgram.h"
#include "support/LocalHttpServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class CaptureDiagnosticsFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        // The capture is one shared object returned by reference. Assigning a fresh one drops
        // lines and switches left by earlier code.
        DiagnosticsCapture() = DiagnosticsCaptureType();
        ServiceSettingsType s;
        // Sends go to the maker's site, so its address is what routes them into server.requests.
        s.MakerSite = server.baseUrl();
        SetServiceSettings(s);
        server.setReply(200, "Received, thank you");
    }
    void TearDown() override
    {
        SetServiceSettings(ServiceSettingsType());
        DiagnosticsCapture() = DiagnosticsCaptureType();
        test::CleanProgramTest::TearDown();
    }
    test::LocalHttpServer server;
};

} // namespace

TEST_F(CaptureDiagnosticsFormTest, TheBoxIsTheSwitchAndTheTextNamesWhoGetsTheData)
{
    TCaptureDiagnosticsForm form;
    EXPECT_FALSE(form.CaptureCheckBox->isChecked());
    // A click emits clicked() as a user's would, while setChecked() would emit only toggled().
    form.CaptureCheckBox->click();
    // The box has to change two places: the running capture and the stored setting.
    EXPECT_TRUE(DiagnosticsCapture().Capture);
    EXPECT_TRUE(OnlineSettings.CaptureDiagnostics);
    // The window is never shown here, so its show handler is called by hand. It builds the text
    // from the current settings, which is why it runs again after the publisher changes.
    form.FormShow();
    EXPECT_TRUE(form.Label2->text().contains(QStringLiteral("send the data to Quorvel for evaluation")));
    ServiceSettingsType s = ServiceSettings();
    s.DiagnosticsPublisher = QStringLiteral("Tarvelle Timing");
    SetServiceSettings(s);
    form.FormShow();
    EXPECT_TRUE(form.Label2->text().contains(QStringLiteral("send the data to Tarvelle Timing for evaluation")));
    form.CaptureCheckBox->click();
    EXPECT_FALSE(OnlineSettings.CaptureDiagnostics);
}

TEST_F(CaptureDiagnosticsFormTest, EveryParagraphShowsWhole)
{
    ServiceSettingsType s = ServiceSettings();
    // A long publisher makes the paragraph naming it wrap further, which is the case where text
    // could be cut off.
    s.DiagnosticsPublisher = QStringLiteral("Tarvelle Timing and Scoring Services");
    SetServiceSettings(s);
    TCaptureDiagnosticsForm capture;
    TCaptureDiagnosticsSendForm send;
    for (QDialog *form : {static_cast<QDialog *>(&capture), static_cast<QDialog *>(&send)}) {
        form->show();
        // Lets the pending show and layout events run, since the label sizes are not final before
        // that.
        QApplication::processEvents();
        for (const QLabel *label : form->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // A paragraph cut short by the window would need more height than it has.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needed) << form->objectName().toStdString() << ": " << label->text().toStdString();
            // A wrapped label adapts to its width and pays in height, which was checked above, so
            // any width will do. An unwrapped one must fit its text on the line.
            EXPECT_GE(label->width(), label->wordWrap() ? 1 : label->sizeHint().width()) << label->text().toStdString();
        }
        form->hide();
    }
}

TEST_F(CaptureDiagnosticsFormTest, DontSendSendsNothing)
{
    SetCapture(true);
    // A captured line gives the form something to send, so the missing request is due to the
    // refusal.
    AddToDiagnostics(QStringLiteral("Rx B 1"));
    TCaptureDiagnosticsForm form;
    // Replaces running the dialog, which would wait for a user. The return value is the user's
    // decision, and false means not to send, even though a box was filled in.
    form.RunSendForm = [](TCaptureDiagnosticsSendForm &send) {
        send.NameEdit->setText(QStringLiteral("Jo"));
        return false;
    };
    form.SendDiagnostics(QStringLiteral("Pistora"));
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(CaptureDiagnosticsFormTest, SendPostsTheBoxesAsThePageTakesThemAndShowsTheAnswer)
{
    SetCapture(true);
    AddToDiagnostics(QStringLiteral("Rx B 1"));
    TCaptureDiagnosticsForm form;
    form.RunSendForm = [&](TCaptureDiagnosticsSendForm &send) {
        send.NameEdit->setText(QStringLiteral("Smith, Jo"));
        send.EmailEdit->setText(QStringLiteral("jo@club.org"));
        send.CommentsEdit->setText(QStringLiteral("it's slow & stuck"));
        return true;
    };
    form.SendDiagnostics(QStringLiteral("Pistora"));
    ASSERT_EQ(server.requests.size(), 1);
    const QUrlQuery fields = test::LocalHttpServer::RequestFields(server.requests[0]);
    // Some characters are replaced before posting: the comma in "Smith, Jo" arrives as " -" and
    // the apostrophe in "it's" as a backtick. The ampersand comes through unchanged, so it must
    // have been percent-encoded to avoid splitting the field.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("Smith - Jo"));
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("comment"), QUrl::FullyDecoded), QStringLiteral("it`s slow & stuck"));
    // Each captured entry is closed with a carriage return.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded), QStringLiteral("Rx B 1\r"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Received, thank you")});

    // The prompts are not cleared, so the answer to this second send is at index 1. The status
    // code has to appear in the warning.
    server.setReply(500, "oops");
    form.SendDiagnostics(QStringLiteral("Pistora"));
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("The diagnostics could not be sent:\r\r")));
    EXPECT_TRUE(prompts.texts[1].contains(QStringLiteral("500")));
    EXPECT_EQ(prompts.kinds[1], PromptKind::Warning);
}

TEST(SoftwareUpdatesForm, TheMemoFillsTheWindowAndTheButtonFollows)
{
    TSoftwareUpdatesForm form;
    form.resize(700, 500);
    form.FormResize(); // a hidden window gets its resize event only when shown
    // At 700 by 500 the memo leaves 23 pixels of width and 143 of height, and the button sits 70
    // above the bottom edge. Its x is 94 + 214 = 308.
    EXPECT_EQ(form.Memo1->width(), 677);
    EXPECT_EQ(form.Memo1->height(), 357);
    EXPECT_EQ(form.OKButton->y(), 430);
    EXPECT_EQ(form.OKButton->x(), (700 - 512) / 2 + 214);
    EXPECT_TRUE(form.Memo1->isReadOnly());
    const QStringList lines = form.Memo1->toPlainText().split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("* 8/26/2023 ver 8.04 rev 7"));
    // Every line after the heading must be an entry, so a blank line at the end of the memo would
    // fail as well.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("- "))) << lines[i].toStdString();
}

TEST(ZentrovaLinkPanel, ARegisteredHalfShowsItsIdLinkAndState)
{
    // Declared before the panel so that it is destroyed after it. Placed buttons become children
    // of this widget, which then owns them.
    QWidget listing;
    TZentrovaLinkPanel panel;
    panel.PlaceListingButtons(&listing);
    EXPECT_EQ(panel.connectionGroup->Items(), (QStringList{QStringLiteral("Original"), QStringLiteral("Alternate")}));
    EXPECT_EQ(panel.connectionGroup->objectName(), QStringLiteral("ZVConnectionRadioGroup"));
    EXPECT_TRUE(panel.queueLabel->text().isEmpty());
    // isHidden() reports a widget's own state, so it works although the panel is never shown.
    // isVisible() would be false throughout.
    for (QWidget *w : panel.RegisteredControls())
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();

    panel.ShowRegistration(4321, QStringLiteral("https://zv.example/race2.php?r=4321"));
    for (QWidget *w : panel.RegisteredControls())
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(panel.idLabel->text(), QStringLiteral("Zentrova ID is:   4321"));
    EXPECT_EQ(panel.linkLabel->text(), QStringLiteral("https://zv.example/race2.php?r=4321"));
    // The options and the logos are there with the listing (the main window's commands run them).
    EXPECT_FALSE(panel.otherOptionsButton->isHidden());
    EXPECT_EQ(panel.loadLogosButton->text(), QStringLiteral("Load Logos from Zentrova"));
    EXPECT_EQ(panel.passwordHelpButton->parent(), &listing);

    // An ID of 0 stands for no registration: the link is hidden again and the old ID text removed.
    panel.ShowRegistration(0, QString());
    EXPECT_TRUE(panel.linkLabel->isHidden());
    EXPECT_TRUE(panel.idLabel->text().isEmpty());
}
