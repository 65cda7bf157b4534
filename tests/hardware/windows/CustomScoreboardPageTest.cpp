/*
 * Drives the custom scoreboard tab of the timing test window as a user would and checks what
 * leaves it. Templates typed into the edits are stored in the setup, and the test buttons turn
 * them into bytes, which the first test reads from the far end of a pseudo-terminal pair. The
 * other tests cover the UDP target boxes and the mode choice, which need no serial device. Error
 * messages are collected in prompts instead of stopping the test.
 */
#include "hardware/windows/TimingTestForm.h"
#include "hardware/windows/TimingTestFormFixture.h"

#include "core/model/RaceData.h"
#include "widgets/TabControls.h"
#include "hardware/rules/CustomScoreboard.h"
#include "hardware/windows/CustomSBInstructionsForm.h"
#include "support/PtyPair.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

class CustomScoreboardPageTest : public test::TimingTestFormFixture {
protected:
    void SetUp() override
    {
        TimingTestFormFixture::SetUp();
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        // One competitor with bib 7 is enough: the templates below take their BIB field from it.
        Race.Sex[1].NumberComps = 1;
        Race.Sex[1].Comp[1].Bib = QStringLiteral("7");
        form->show();
        // The tab under test is the last one, so its index follows from the count.
        form->PageControl1->setCurrentIndex(form->PageControl1->count() - 1);
    }
    void TearDown() override
    {
        peer.close();
        TimingTestFormFixture::TearDown();
    }
    // As the user types a template and leaves the edit.
    static void typeTemplate(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // setText does not emit editingFinished, so the signal is raised by hand for the form to
        // take the template.
        Q_EMIT edit->editingFinished();
    }
    test::PtyPair pty;
    QSerialPort peer;
};

TEST_F(CustomScoreboardPageTest, TheTabSendsTestDataAndAnEditedTemplateWorksAgain)
{
    PISTORA_NEED_SOCAT();
    EXPECT_EQ(form->PageControl1->tabText(form->PageControl1->count() - 1), "Custom Scoreboard");
    ASSERT_TRUE(pty.Start());
    // The port table must know the device before the setup lists the available ports, or the combo
    // would have no entry 4 to choose.
    ThePortNumbers().SetDevice(4, pty.ProgramEnd());
    form->Setup.SetAvailableSerialPorts();
    form->ShowSetup();
    choose(form->CustomSBPortCombo, QStringLiteral("4"));
    EXPECT_EQ(form->Setup.TimingData.CustomSBPort, 4);
    ASSERT_TRUE(WaitFor([&] { return form->Custom.CustomSBSerial->IsOpen(); }));
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    auto read = [&](qsizetype bytes) {
        QByteArray got;
        // Serial data can arrive in pieces, so they are gathered until enough bytes are there or
        // the time is up.
        WaitFor([&] {
            peer.waitForReadyRead(10);
            got += peer.readAll();
            return got.size() >= bytes;
        }, bytes == 0 ? 300 : 5000);
        return got;
    };

    typeTemplate(form->CustomSBTimeEdit, QStringLiteral("[BIB,L,3]+[TIME,R,12]+'#13.'"));
    EXPECT_EQ(form->Setup.TimingData.CustomSBTime, "[BIB,L,3]+[TIME,R,12]+'#13.'");
    form->CustomSBTestTimeButton->click();
    // The bib fills 3 places from the left, the 10-character time fills 12 from the right, and
    // '#13.' adds a carriage return: 3 + 12 + 1 = 16 bytes.
    EXPECT_EQ(read(16), QByteArray("7    1:23:45.67\r"));

    // An error is told once; the corrected template is sent again.
    typeTemplate(form->CustomSBClearEdit, QStringLiteral("[BIB,Q,3]"));
    form->CustomSBTestClearButton->click();
    QApplication::processEvents();
    // The message quotes the field with BIB already replaced by its value, hence 7,Q,3.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Justification must be L, R or C\r\r7,Q,3\r\rFrom  Line 0")});
    typeTemplate(form->CustomSBClearEdit, QStringLiteral("'$0C.'"));
    form->CustomSBTestClearButton->click();
    // The escape '$0C.' is hexadecimal, so a single byte of value 12 is sent.
    EXPECT_EQ(read(1), QByteArray("\x0c"));
}

TEST_F(CustomScoreboardPageTest, AUdpPortThatDoesNotFitUnticksTheBox)
{
    form->UDPIPEdit1->setText(QStringLiteral("127.0.0.1"));
    Q_EMIT form->UDPIPEdit1->textEdited(form->UDPIPEdit1->text());
    // A UDP port has 16 bits, so 65535 is the highest and 70000 is refused on the click, with the
    // box unticked again.
    form->UDPPortEdit1->setText(QStringLiteral("70000"));
    Q_EMIT form->UDPPortEdit1->textEdited(form->UDPPortEdit1->text());
    form->UDPCheckBox1->click();
    EXPECT_FALSE(form->UDPCheckBox1->isChecked());
    EXPECT_FALSE(form->Setup.TimingData.CustomSBUDPChecked);
    EXPECT_EQ(prompts.texts, QStringList{QString::fromLatin1(CustomSBUDPPortRangeText)});
    form->UDPPortEdit1->setText(QStringLiteral("7000"));
    Q_EMIT form->UDPPortEdit1->textEdited(form->UDPPortEdit1->text());
    form->UDPCheckBox1->click();
    EXPECT_TRUE(form->UDPCheckBox1->isChecked());
    EXPECT_TRUE(form->Custom.UDPActive());
}

TEST_F(CustomScoreboardPageTest, TheModeFollowsTheTimingScreensChoice)
{
    EXPECT_EQ(form->CustomSBRadio->ItemIndex(), 0);
    // As the single-course screen's "Custom Scoreboard:" choice sets it.
    form->Custom.SetCustomSBRadio(1);
    EXPECT_EQ(form->CustomSBRadio->ItemIndex(), 1);
    EXPECT_TRUE(form->Custom.CustomSBTimer.isActive());
    form->CustomSBRadio->Button(0)->click();
    EXPECT_FALSE(form->Custom.CustomSBTimer.isActive());
    // The instructions explain the escapes and the fields.
    EXPECT_TRUE(CustomSBInstructionsText().contains(QStringLiteral("#13.")));
    // Queued before the click because the help window is modal: the click does not return until
    // this function, run by the window's own event loop, accepts it.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<TCustomSBInstructionsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Custom Scoreboard Instructions");
        EXPECT_TRUE(box->InstructionsText->isReadOnly());
        box->accept();
    });
    form->CustomSBHelpButton->click();
}

} // namespace
