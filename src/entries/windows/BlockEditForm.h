#pragma once

#include "entries/rules/BlockEditRules.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// "Block Edit": chosen fields of the block of competitors selected in the competitor grid, set at
// once. The race is changed when OK is pressed, whole; Cancel changes nothing.
class TBlockEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TBlockEditForm(QWidget *parent = nullptr);

    // The block: first and last selected grid rows (1-based positions of the current half).
    int BlockStart = 1;
    int BlockFinish = 0;
    // Reads the competitor grid's selection (top and bottom row) when the dialog shows; while it is
    // not set, the block is what BlockStart and BlockFinish hold.
    std::function<void(int &top, int &bottom)> ReadGridSelection;

    // Readies the dialog for the block and the race of the current half; runs when it shows.
    void FormShow();
    // OK: the block changed (and the dialog closed), or, for a refused time, nothing changed and
    // the focus in that box.
    void OKButtonClick();

    BlockEditBoxes Boxes() const;
    void ShowBoxes(const BlockEditBoxes &boxes);
    // Whether the row of a control (its component name) shows.
    bool RowShown(const QString &control) const;

    QComboBox *teamCombo = nullptr;
    QComboBox *clubCombo = nullptr;
    QComboBox *classCombo = nullptr;
    QLineEdit *amountEdit = nullptr;
    QLineEdit *notesEdit = nullptr;
    QLineEdit *publishedStartEdit = nullptr;
    QLineEdit *actualStartEdit = nullptr;
    QLineEdit *run2Edit = nullptr;
    QLineEdit *distanceEdit = nullptr;
    QLineEdit *xcSeedEdit = nullptr;
    QLineEdit *sexEdit = nullptr;
    QLineEdit *heatEdit = nullptr;
    QLineEdit *custom1Edit = nullptr;
    QLineEdit *custom2Edit = nullptr;
    QComboBox *uscsaClassCombo = nullptr;
    QLabel *actualStartLabel = nullptr;
    QLabel *blockLabel = nullptr; // Label2
    QLabel *timesHint = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AddRow(const QString &caption, QWidget *control, const QString &hint = QString());
    void ShowRow(QWidget *control, bool shown);
    BlockEditLayout layout_;
    QGridLayout *grid_ = nullptr;
    // The caption and hint beside each control, shown and hidden with it.
    QHash<QWidget *, QList<QWidget *>> rowParts_;
};

} // namespace pistora
