#pragma once

// The options of "Reload Points from Points Lists".

#include <QDialog>

class QLabel;
class QPushButton;

namespace pistora {

class TRadioGroup;

// "Reload From Points List": whether all data or only the points are taken from the lists. The
// caller sets the label's text.
class TReloadFromSeedListOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TReloadFromSeedListOptionsForm(QWidget *parent = nullptr);

    QLabel *label = nullptr;
    // "Reload all data" (0, chosen at first) or "Reload only points" (1).
    TRadioGroup *ReloadOptionsRadio = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace pistora
