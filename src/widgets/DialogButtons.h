#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pistora {

// The OK and Cancel buttons of a small dialog, right-aligned in a row the caller adds to its
// layout: OK is the default button and accepts the dialog, Cancel rejects it.
QHBoxLayout *OkCancelButtonRow(QDialog *dialog, QPushButton *&okButton, QPushButton *&cancelButton);

// Escape closes a window that is not a dialog (a dialog's Escape is its Cancel), as its close box
// does.
void CloseOnEscape(QWidget *window);

} // namespace pistora
