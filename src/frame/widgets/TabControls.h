#pragma once

// Building blocks of the main window's settings tabs: a radio group with numbered items, and small
// helpers that create a named control at a fixed place. Every control gets its component name as
// its object name, so the window configuration can find it.

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QWidget;

namespace pistora {

// A captioned group of radio buttons, one per item, in `columns` columns. ItemIndex -1 means no
// item is chosen.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(const QString &caption, QWidget *parent = nullptr, int columns = 1);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList &items);
    int ItemIndex() const;
    // Chooses an item without raising Click; an index outside the items chooses none.
    void SetItemIndex(int index);
    QString ItemText() const;
    QAbstractButton *Button(int index) const;

Q_SIGNALS:
    // The user chose an item.
    void Click();
    // The chosen item changed, by the user or by the program.
    void ItemIndexChanged(int index);

private:
    void rebuild();
    void syncIndex();

    QStringList items_;
    int columns_;
    int index_ = -1;
    QButtonGroup *buttons_;
    QGridLayout *grid_;
};

// Placed controls. `parent` owns the control; left/top/width/height are its geometry.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width = 0);
QLineEdit *PlaceEdit(QWidget *parent, const char *name, int left, int top, int width, int maxLength = 0,
                     const QString &hint = QString());
// An editable box (typed text with a drop-down list).
QComboBox *PlaceCombo(QWidget *parent, const char *name, int left, int top, int width, const QStringList &items = {},
                      int maxLength = 0);
// A box whose value can only be picked from its list: every key stroke is discarded, but the
// program can still show any text in it.
QComboBox *PlacePickCombo(QWidget *parent, const char *name, int left, int top, int width,
                          const QStringList &items = {});
// A box of fixed items without an edit part.
QComboBox *PlaceListCombo(QWidget *parent, const char *name, int left, int top, int width,
                          const QStringList &items = {});
QCheckBox *PlaceCheck(QWidget *parent, const char *name, const QString &caption, int left, int top, int width = 0);
QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &caption, int left, int top, int width = 0,
                         const QString &hint = QString());
QGroupBox *PlaceBox(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                    int height);
TRadioGroup *PlaceRadioGroup(QWidget *parent, const char *name, const QString &caption, const QStringList &items,
                             int left, int top, int width, int height, int columns = 1);
QDateEdit *PlaceDatePicker(QWidget *parent, const char *name, int left, int top, int width = 110);
QTimeEdit *PlaceTimePicker(QWidget *parent, const char *name, int left, int top, int width = 90);

// Shows a text in a box: the item that reads so when there is one, else the text itself in the
// edit part (a box without an edit part then shows nothing).
void ShowComboText(QComboBox *box, const QString &text);
// Replaces the items of a box and keeps the text it shows.
void ReplaceComboItems(QComboBox *box, const QStringList &items);
// Chooses an item by index; an index outside the items shows an empty box.
void ShowComboItem(QComboBox *box, int index);

} // namespace pistora
