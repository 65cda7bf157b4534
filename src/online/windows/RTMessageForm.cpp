/*
 * Lets the user pick or type a message for the race's listing and choose how long it stays. The
 * radio buttons hold the state: Choice() turns them into one value, which decides whether the FIS
 * live box is enabled and what SendButtonClick queues. ClearHoldMessage reuses the same path from
 * outside the window by switching the controls to the clear choice and then sending. Closing hides
 * the window without destroying it, so the choice survives for a later ClearHoldMessage.
 */
#include "online/windows/RTMessageForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "online/services/ZentrovaOptions.h"
#include "widgets/DialogButtons.h"
#include "widgets/FieldHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "RTMessage";

} // namespace

// Qt::Window makes this a separate window although it has a parent, which still owns it.
TRTMessageForm::TRTMessageForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("RTMessageForm"));
    setWindowTitle(QStringLiteral("Zentrova - Send a Message"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Message"), this));
    MessageCombo = new QComboBox(this);
    MessageCombo->setObjectName(QStringLiteral("MessageCombo"));
    MessageCombo->setEditable(true);
    MessageCombo->addItems({QStringLiteral("Course hold, racing will resume shortly"),
                            QStringLiteral("First run is complete"), QStringLiteral("Second run will start shortly"),
                            QStringLiteral("Race has finished, results are still unofficial"),
                            QStringLiteral("Race has finished, results are official")});
    // Adding items to an empty combo box selects the first one; -1 undoes that, so the edit line
    // is empty and the placeholder shows.
    MessageCombo->setCurrentIndex(-1);
    MessageCombo->lineEdit()->setPlaceholderText(QStringLiteral("Key in Message or select from drop down"));
    layout->addWidget(MessageCombo);
    auto *choices = new QGridLayout;
    auto *group = new QButtonGroup(this);
    const char *const captions[] = {"Clear any Message", "Send Message", "Send Message and then erase after ",
                                    "Send Message, erase when timing resumes"};
    // The addresses of the member pointers let the loop fill all four. For n = 2 it creates
    // RadioButton3 with group id 3 in grid row 2, the row where the minutes box is placed below.
    QRadioButton **buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    for (int n = 0; n < 4; ++n) {
        *buttons[n] = new QRadioButton(QString::fromLatin1(captions[n]), this);
        (*buttons[n])->setObjectName(QStringLiteral("RadioButton%1").arg(n + 1));
        group->addButton(*buttons[n], n + 1);
        choices->addWidget(*buttons[n], n, 0);
        connect(*buttons[n], &QRadioButton::clicked, this, &TRTMessageForm::choiceClicked);
    }
    RadioButton1->setChecked(true);
    MinutesCombo = new QComboBox(this);
    MinutesCombo->setObjectName(QStringLiteral("MinutesCombo"));
    MinutesCombo->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                            QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("120")});
    PickWithMouseOnly(MinutesCombo, false);
    choices->addWidget(MinutesCombo, 2, 1);
    choices->addWidget(new QLabel(QStringLiteral("minutes"), this), 2, 2);
    layout->addLayout(choices);
    FISLiveCheckBox = new QCheckBox(QStringLiteral("Send to FIS Live as well (just basic send or clear)"), this);
    FISLiveCheckBox->setObjectName(QStringLiteral("FISLiveCheckBox"));
    FISLiveCheckBox->setChecked(true);
    layout->addWidget(FISLiveCheckBox);
    SendButton = new QPushButton(QStringLiteral("Send"), this);
    SendButton->setObjectName(QStringLiteral("SendButton"));
    layout->addWidget(SendButton);
    connect(SendButton, &QPushButton::clicked, this, &TRTMessageForm::SendButtonClick);
    CloseOnEscape(this);
}

// Clear is also the fallback when none of the other three buttons is checked.
RTMessageChoice TRTMessageForm::Choice() const
{
    if (RadioButton2->isChecked())
        return RTMessageChoice::Send;
    if (RadioButton3->isChecked())
        return RTMessageChoice::SendThenErase;
    if (RadioButton4->isChecked())
        return RTMessageChoice::SendEraseWhenTimingResumes;
    return RTMessageChoice::Clear;
}

void TRTMessageForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An unset FISLiveActive counts as inactive. The box is worked out again at each showing
    // because FIS live may have started or stopped since the last one.
    FISLiveCheckBox->setEnabled(RTMessageFISLiveBoxEnabled(Choice(), FISLiveActive && FISLiveActive(), false));
}

// Runs on clicked, which setChecked() does not emit, so code that changes the choice itself has to
// empty the message too, as ClearHoldMessage does.
void TRTMessageForm::choiceClicked()
{
    GuardedVoid(Module, 101, [this] {
        FISLiveCheckBox->setEnabled(RTMessageFISLiveBoxEnabled(Choice(), FISLiveActive && FISLiveActive(), true));
        if (Choice() == RTMessageChoice::Clear)
            MessageCombo->setCurrentText(QString());
    });
}

void TRTMessageForm::SendButtonClick()
{
    GuardedVoid(Module, 102, [this] {
        // RTMessageToSend settles both destinations from the controls in one go, so the listing
        // and FIS live work from the same choice and text.
        const RTMessageSendType send =
            RTMessageToSend(Choice(), MessageCombo->currentText(), MinutesCombo->currentText(),
                            FISLiveCheckBox->isChecked(), FISLiveActive && FISLiveActive());
        QueueRTTask(u'M', send.Who, send.ZentrovaText);
        if (send.ToFISLive && SendToFISLive)
            SendToFISLive(send.FISLiveText);
        close();
    });
}

void TRTMessageForm::ClearHoldMessage()
{
    GuardedVoid(Module, 103, [this] {
        // Checking RadioButton1 below unchecks RadioButton4 through the button group. A second
        // call therefore stops here, and a held message is cleared once, not at every start.
        if (Choice() != RTMessageChoice::SendEraseWhenTimingResumes)
            return;
        RadioButton1->setChecked(true);
        // Emptied before sending, because SendButtonClick reads the text from this box.
        MessageCombo->setCurrentText(QString());
        SendButtonClick();
    });
}

} // namespace pistora
