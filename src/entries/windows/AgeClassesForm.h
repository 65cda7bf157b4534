#pragma once

#include "core/base/Array1.h"
#include "core/model/Defaults.h"
#include "entries/rules/AgeClassesRules.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pistora {

class TRadioGroup;

// "Classes": the regular and the masters age classes of the program defaults. OK stores both
// tables in the defaults and writes the defaults file at once; Cancel keeps them as they were.
class TEditClassesForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditClassesForm(QWidget *parent = nullptr);

    EditClassesRules Rules;

    // Readies the dialog from the defaults; runs when it shows.
    void FormShow();
    // Shows the rows, captions and masters options of the table in Rules.
    void DrawRows();

    void ListChoiceRadioClick();
    void UpDownClick(int row, bool up);
    void MastersUpDownClick(bool up);
    void SetForUSMastersClick();
    void SetForFISMastersClick();
    // OK.
    void BitBtn1Click();

    TRadioGroup *listChoiceRadio = nullptr;
    Array1<QLabel *, MaxClassItems> rowCaptions;
    Array1<QLineEdit *, MaxClassItems> descriptionEdits;
    Array1<QToolButton *, MaxClassItems> upButtons;
    Array1<QToolButton *, MaxClassItems> downButtons;
    QGroupBox *mastersOptions = nullptr;
    QLabel *minimumAgeLabel = nullptr;
    QToolButton *mastersUp = nullptr;
    QToolButton *mastersDown = nullptr;
    QPushButton *usMastersButton = nullptr;
    QPushButton *fisMastersButton = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What the description boxes hold goes into the shown table, as leaving each box does.
    void StoreDescriptions();
};

} // namespace pistora
