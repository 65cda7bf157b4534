#pragma once

#include "core/model/Defaults.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace pistora {

// How the Options dialog shows and reads back the three interval choices.
QStringList SaveEveryItems();
QStringList BackupEveryItems();
QStringList BackupsToKeepItems();
QString SaveEveryText(qint32 minutes);
QString BackupEveryText(qint32 minutes);   // "never" for 0
QString BackupsToKeepText(qint32 count);   // "10" for 0, "Unlimited" for 999
qint32 BackupEveryValue(const QString &text);
qint32 BackupsToKeepValue(const QString &text);

// Moves the defaults file to a new data folder. False (with the reason) when it could not be copied.
bool CopyDefaultsToFolder(const QString &oldFolder, const QString &newFolder, QString *error);

// "Options": timed save and backup, backups kept, three switches, the data folder and the proxy.
class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget *parent = nullptr);

    QTabWidget *Pages = nullptr;
    QComboBox *ComboBox1 = nullptr; // "Save every"
    QComboBox *ComboBox2 = nullptr; // "Backup every"
    QComboBox *ComboBox3 = nullptr; // "Number of Backups to keep"
    QCheckBox *CheckBox1 = nullptr; // "Automatically Capitalize"
    QCheckBox *CheckBox2 = nullptr; // "Automatically Sort when generating reports"
    QCheckBox *AutoPrintLogCheckBox = nullptr;
    QLabel *FolderLabel = nullptr;
    QLineEdit *ProxyServerEdit = nullptr;
    QLineEdit *ProxyPortEdit = nullptr;
    QLineEdit *ProxyUserNameEdit = nullptr;
    QLineEdit *ProxyPasswordEdit = nullptr;

    void FormShow();
    void BitBtn1Click();
    void SpeedButton1Click();
    void ChangeButtonClick();

    // Called after OK has stored the options: save the defaults and apply the proxy. The main window
    // installs these; without them nothing is saved.
    std::function<void()> SaveDefaults;
    std::function<void(const OptionsType &)> ApplyProxySettings;
};

} // namespace pistora
