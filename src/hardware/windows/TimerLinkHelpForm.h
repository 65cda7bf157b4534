#pragma once

// "Scoreboard Text Formats": what the two text outputs for scoreboards send, field by field, for
// whoever connects a board or another program to them ("Text Output Formats" on the set-up
// window's scoreboard page).

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace pistora {

// The help text: both formats with each field's number, start column, length, description,
// justification and an example.
QString ScoreboardTextFormatsText();

class TScoreboardTextFormatsForm : public QDialog {
    Q_OBJECT

public:
    explicit TScoreboardTextFormatsForm(QWidget *parent = nullptr);

    QPlainTextEdit *FormatsText = nullptr;
};

// "Text Output Formats": the window, modal.
void TextOutputHelpButtonClick(QWidget *parent);

} // namespace pistora
