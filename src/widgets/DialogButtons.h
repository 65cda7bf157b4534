#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace pistora {

// The OK and Cancel buttons of a small dialog, right-aligned in a row the caller adds to its
// layout: OK is the default button and accepts the dialog, Cancel rejects it.
QHBoxLayout *OkCancelButtonRow(QDialog *dialog, QPushButton *&okButton, QPushButton *&cancelButton);

} // namespace pistora
