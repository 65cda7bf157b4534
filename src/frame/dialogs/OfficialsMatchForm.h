#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace pistora {

// "Officials Matches": the people of the officials list whose name begins with a complete name
// that was picked or typed, one radio item each; OK takes the chosen one.
class TOfficialsMatchForm : public QDialog {
    Q_OBJECT

public:
    explicit TOfficialsMatchForm(QWidget *parent = nullptr);

    QLabel *NameLabel = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // Replaces the items; the first is chosen. The height follows the number of items.
    void SetItems(const QStringList &items);
    QStringList Items() const { return items_; }
    // The height SetItems asked for; the fonts of the machine may make the dialog taller.
    int AskedHeight() const { return askedHeight_; }
    // The chosen item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString SelectedItem() const;

private:
    QStringList items_;
    QButtonGroup *group_ = nullptr;
    QVBoxLayout *itemsLayout_ = nullptr;
    int askedHeight_ = 0;
};

} // namespace pistora
