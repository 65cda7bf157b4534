#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace pistora {

enum class RTMessageChoice;

// "Zentrova - Send a Message": the message the race's listing shows, cleared, kept, erased after
// some minutes or when timing resumes, and optionally also sent to FIS live timing. It stays
// beside the main window and keeps its choice between openings: the single-course screen clears
// a message chosen to be erased when timing resumes at the next start.
class TRTMessageForm : public QWidget {
    Q_OBJECT

public:
    explicit TRTMessageForm(QWidget *parent = nullptr);

    // Whether FIS live is active, and the free-text message sent there.
    std::function<bool()> FISLiveActive;
    std::function<void(const QString &)> SendToFISLive;

    RTMessageChoice Choice() const;
    // "Send": queues the listing's message (and the FIS live one), then closes.
    void SendButtonClick();
    // At a start while "Send Message, erase when timing resumes" is chosen: clears the message.
    void ClearHoldMessage();

    QComboBox *MessageCombo = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "Clear any Message"
    QRadioButton *RadioButton2 = nullptr; // "Send Message"
    QRadioButton *RadioButton3 = nullptr; // "Send Message and then erase after "
    QRadioButton *RadioButton4 = nullptr; // "Send Message, erase when timing resumes"
    QComboBox *MinutesCombo = nullptr;
    QCheckBox *FISLiveCheckBox = nullptr;
    QPushButton *SendButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choiceClicked();
};

} // namespace pistora
