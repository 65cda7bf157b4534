#pragma once

// The set-up window on a machine with no serial devices: each test plugs in what it needs.

#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/TimingTestForm.h"
#include "support/CleanProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pistora::test {

// Runs `inside` on the modal window that `action` opens, then closes it; whether one opened.
inline bool WithModal(const std::function<void()> &action, const std::function<void(QWidget *)> &inside)
{
    bool opened = false;
    QTimer::singleShot(50, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        opened = true;
        inside(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
    action();
    return opened;
}

class TimingTestFormFixture : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        station = std::make_unique<TimingStation>();
        form = std::make_unique<TTimingTestForm>(*station);
    }
    void TearDown() override
    {
        form.reset();
        station.reset();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
    // As the user picks an entry: the box changes and says it was activated.
    void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }

    std::unique_ptr<TimingStation> station; // the program's devices, which the window shows
    std::unique_ptr<TTimingTestForm> form;
};

} // namespace pistora::test
