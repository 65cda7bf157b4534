#pragma once

// "Key Pad Log": the judges' keypad records of the open race with their notes (the rows are the
// core's KeyPadLog(), saved with the race). Made with the main window and kept for the run;
// shown from the main window's Timing menu and from the keypad window. Prints the whole log as
// one job through the reports' printed pages.

#include <QDialog>

#include <functional>
#include <memory>

class QPrinter;
class QPushButton;
class QTableWidget;

namespace pistora {

class TKeyPadLogForm : public QDialog {
    Q_OBJECT

public:
    explicit TKeyPadLogForm(QWidget *parent = nullptr);
    ~TKeyPadLogForm() override;

    QTableWidget *KeyPadLogGrid = nullptr;
    QPushButton *CloseButton = nullptr;
    QPushButton *PrintButton = nullptr;

    // Shows the log's rows again (after a poll, a note, a clear or a race read).
    void Refresh();
    // Empties the log ("Clear" of the main window's menu, a cleared race).
    void Clear();
    // "&Print (entire log)" on the printer, then "Finished....".
    void PrintButtonClick();

    // The main window's caption, for the printed title.
    std::function<QString()> MainCaption;
    // The printer of the job (the system's default printer; tests send it to a PDF file).
    QPrinter &Printer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pistora
