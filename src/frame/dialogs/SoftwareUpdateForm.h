#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace pistora {

// "Updated Software Available": the note and change list of the update page, with Yes/No.
class TSoftwareUpdateForm : public QDialog {
    Q_OBJECT

public:
    explicit TSoftwareUpdateForm(QWidget *parent = nullptr);

    QLabel *NoteLabel = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
};

// What the update check needs of the program around it, so the check runs in tests without
// windows or network.
struct UpdateCheckContext {
    QString ClubName;    // the header tab's Club Name box as it stands
    QString SkiAreaName; // the header tab's Ski Area Name box
    // Shows the update dialog modally; true when the user wants the download.
    std::function<bool(const QString &note, const QStringList &changes)> ShowUpdateDialog;
    // Asks the program to end once start-up has finished.
    std::function<void()> RequestQuit;
};

// Asks the maker's update page about a newer version and notices. Silent on every failure; an
// answer switches the error trace on. Nothing is sent when the maker's site is not set.
void CheckForSoftwareUpdates(const UpdateCheckContext &context);

} // namespace pistora
