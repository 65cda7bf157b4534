#pragma once

// "Custom Scoreboard Instructions": how to write the custom text board's templates (the
// "Explanation && Instructions" button of the set-up window's "Custom Scoreboard" tab).

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace pistora {

// The help text: escapes, the TIME field, the leader-board pieces and the field syntax.
QString CustomSBInstructionsText();

class TCustomSBInstructionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomSBInstructionsForm(QWidget *parent = nullptr);

    QPlainTextEdit *InstructionsText = nullptr;
};

} // namespace pistora
