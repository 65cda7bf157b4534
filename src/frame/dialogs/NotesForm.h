#pragma once

#include "core/model/RaceData.h"

#include <QWidget>

class QPlainTextEdit;
class QTabWidget;

namespace pistora {

// "Notes": five free-text pages per half that travel with the race file, and an FAQ page. A tool
// window that stays on top while the other windows are used.
class TNotesForm : public QWidget {
    Q_OBJECT

public:
    explicit TNotesForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet[5] = {};
    QPlainTextEdit *Memo[5] = {};
    QWidget *FAQSheet = nullptr;
    QPlainTextEdit *FAQMemo = nullptr;

    // The caption ("Notes - Men" for half 1, else "Notes - Women") and the tab titles: the active
    // page reads "Page n" and gets the keyboard focus, the others "   n".
    void SetHeaders();

    // What the header writer and reader of the main window exchange with the window: the
    // current half's pages (line breaks as CR LF, as the race keeps them) and the page last shown.
    void WriteNotes(const NotesType &notes);
    void ReadNotes(NotesType &notes) const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
