#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// "FIS Live Send Results": the bibs whose results of a run go to FIS live timing again.
class TFISLiveSendResultsForm : public QDialog {
    Q_OBJECT

public:
    explicit TFISLiveSendResultsForm(QWidget *parent = nullptr);

    // Shows the run and an empty bib box with the focus.
    void SetRun(int run);
    QString Bibs() const;

    QLabel *runLabel = nullptr;
    QLineEdit *bibsEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace pistora
