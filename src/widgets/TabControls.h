#pragma once

// Building blocks of the main window's settings tabs: a radio group with numbered items, and small
// helpers that create a named control at a fixed place. Every control gets its component name as
// its object name, so the window configuration can find it.

#include <QGroupBox>
#include <QHash>
#include <QStringList>
#include <QVariant>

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
// A box whose value can only be picked from its list: every key stroke is discarded but those that
// move on or answer the window (PickWithMouseOnly), and the program can still show any text in it.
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

// Shows a stored text whole in an edit. A field's length limit is for what the user types: a
// longer text that the race already holds is shown as it is, and the user may shorten it, never
// lengthen it beyond the limit or its own length.
void ShowEditText(QLineEdit *edit, const QString &text);
// Shows a text in a box: the item that reads so when there is one, else the text itself in the
// edit part (a box without an edit part then shows nothing). The edit part shows it whole, as
// ShowEditText does.
void ShowComboText(QComboBox *box, const QString &text);
// Shows a stored date in a picker as it is, also outside the range the picker offers: the range
// is widened to take it in (until the next date shown), so that showing a date never changes it.
// The range otherwise stays as set with setMinimumDate / setMaximumDate.
void ShowPickerDate(QDateEdit *picker, const QDate &date);
// Replaces the items of a box and keeps the text it shows.
void ReplaceComboItems(QComboBox *box, const QStringList &items);
// Chooses an item by index; an index outside the items shows an empty box.
void ShowComboItem(QComboBox *box, int index);

// Room for what an absolutely placed container's controls show in the installed fonts. Each caption,
// check box, radio group and button grows to the width its text needs (the widest of the texts
// MayShow gave it), and wherever a control would then run into one to its right, that control
// and every control starting at or right of it move right by the overlap, so columns stay lined
// up. Areas (MarkArea: boxes that stand in for each other at one place) and floating controls
// (MarkFloating) never push others. Run once the container is built, and again after captions
// change; the container's minimum size then holds all its controls.
void SpreadPlacedControls(QWidget *container, int gap = 6);
// A placed container with a last column of its own (Column(), whose controls are placed in it
// from 0, 0): the column stands beside the other controls where the container is wide enough for
// it and under them where it is not, so that a tab scrolls up and down only. Place the controls,
// then run Spread (which spreads the column and the container, see SpreadPlacedControls).
class TWrappingPanel : public QWidget {
    Q_OBJECT

public:
    explicit TWrappingPanel(QWidget *parent = nullptr);

    QWidget *Column() const { return column_; }
    void Spread();
    bool ColumnBeside() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeColumn();

    QWidget *column_;
    // Where the column starts beside the others, and where under them.
    int besideLeft_ = 0;
    int underTop_ = 0;
};

// Where a left position of the design lies in a spread container.
int SpreadLeft(const QWidget *container, int designedLeft);
// The other texts a caption shows at times (the widest one gets the room).
void MayShow(QWidget *caption, const QStringList &texts);
void MarkArea(QWidget *box);
void MarkFloating(QWidget *control);
// Sets a caption and gives it the width of its text when it needs more than it has.
void SetCaption(QLabel *label, const QString &text);

// What a control shows, as far as a read-back takes it: the text of an edit, label or memo, the
// text and item of a box, the tick of a check box, the item of a radio group or page control, the
// date and time of a picker. Invalid for any other object.
QVariant ShownState(const QObject *control);

// What controls showed when they were last written or read back, so that a read-back takes only
// the fields whose controls have changed since: looking at a half never changes it, and what the
// user did not touch never goes through a control's length, case or number format.
class ShownStatesType {
public:
    void Record(const QObject *control) { states_.insert(control, ShownState(control)); }
    // True when the control shows something else than when it was last recorded, or was never.
    bool Changed(const QObject *control) const
    {
        const auto it = states_.constFind(control);
        return it == states_.cend() || *it != ShownState(control);
    }
    void Clear() { states_.clear(); }

private:
    QHash<const QObject *, QVariant> states_;
};

} // namespace pistora
