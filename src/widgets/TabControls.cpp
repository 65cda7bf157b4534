/*
 * Builds the controls of a form at fixed pixel positions, fills them with stored values, and makes
 * room where texts need more width than the design gave. The Place functions create named
 * children, the Show functions put values in, even ones beyond a control's limits, and ShownState
 * reads back what is shown. SpreadPlacedControls has to run after placing, since it measures the
 * finished texts, and it leaves its shifts on the container for SpreadLeft to replay. Limits,
 * alternative texts and shifts are kept as dynamic properties on the widgets themselves.
 */
#include "widgets/TabControls.h"

#include "widgets/FieldHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>

namespace pistora {

namespace {

constexpr int RowHeight = 22;

// Tab leaves a picker for the next field, as it leaves every other box, rather than going on to
// the picker's next part (the arrow keys reach those).
template <class Picker> class FieldPicker : public Picker {
public:
    using Picker::Picker;

protected:
    // The qualified call bypasses the override in the Qt picker, which would step through the date
    // or time sections first.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

template <class W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The length limit an edit was built with, kept beside the limit it has while it shows a longer
// stored text.
int DesignedLimit(QLineEdit *edit)
{
    const QVariant designed = edit->property(DesignedMaxLengthProperty);
    if (designed.isValid())
        return designed.toInt();
    // Reached only while the property is unset, so the limit is recorded before LiftLimitFor
    // raises it, and the handler below is connected once per edit here.
    const int limit = edit->maxLength();
    edit->setProperty(DesignedMaxLengthProperty, limit);
    // What the user deletes from an overlong text cannot be typed back beyond the limit.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit](const QString &text) {
        // The limit follows the text down but stops at the designed one: with a limit of 10 and a
        // stored text of 14, deleting to 12 leaves 12, and deleting to 8 leaves 10.
        if (edit->maxLength() > limit && int(text.size()) < edit->maxLength())
            edit->setMaxLength(qMax(limit, int(text.size())));
    });
    return limit;
}

// Raises the limit to fit a longer text and brings it back to the designed one for a text that
// fits. It has to run before the text is set, because QLineEdit cuts a text to its current limit.
void LiftLimitFor(QLineEdit *edit, const QString &text)
{
    const int limit = DesignedLimit(edit);
    const int wanted = qMax(limit, int(text.size()));
    if (edit->maxLength() != wanted)
        edit->setMaxLength(wanted);
}

} // namespace

// A column count below 1 becomes 1, as rebuild divides by it. A click may reach syncIndex through
// both signals; the second call finds nothing changed, and by the time Click goes out the index is
// already up to date.
TRadioGroup::TRadioGroup(const QString &caption, QWidget *parent, int columns)
    : QGroupBox(caption, parent)
    , columns_(columns < 1 ? 1 : columns)
    , buttons_(new QButtonGroup(this))
    , grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setVerticalSpacing(0);
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this] { syncIndex(); });
    connect(buttons_, &QButtonGroup::idClicked, this, [this] {
        syncIndex();
        Q_EMIT Click();
    });
}

// Replacing the items drops the choice: the new buttons start unchecked, so ItemIndex is -1 until
// one is chosen. The group needs its object name before this call, since the buttons take their
// names from it.
void TRadioGroup::SetItems(const QStringList &items)
{
    items_ = items;
    rebuild();
}

void TRadioGroup::rebuild()
{
    {
        // The button group is silent while its buttons are swapped, so no half-built state reaches
        // syncIndex; the one call at the end reports the net change.
        const QSignalBlocker quiet(buttons_);
        for (QAbstractButton *b : buttons_->buttons()) {
            buttons_->removeButton(b);
            delete b;
        }
        // Rounded up, then filled column by column: 7 items in 3 columns give 3 rows, and item 3
        // goes to row 0 of column 1. With no items rows is 0, but the loop that divides by it does
        // not run.
        const int rows = (int(items_.size()) + columns_ - 1) / columns_;
        // New buttons would join the end of the window's Tab order: they take the group's place,
        // after the last control before it that takes the focus.
        QWidget *previous = previousInFocusChain();
        // Walks back past controls that take no focus, the group's own children and those that
        // hand their focus to a proxy. Coming back round to the group means nothing suitable
        // precedes it, and the first button then keeps its place in the chain.
        for (int guard = 0; previous != this && guard < 100000 &&
                            (previous->focusPolicy() == Qt::NoFocus || isAncestorOf(previous) || previous->focusProxy());
             ++guard)
            previous = previous->previousInFocusChain();
        for (int i = 0; i < items_.size(); ++i) {
            auto *button = new QRadioButton(items_[i], this);
            button->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
            buttons_->addButton(button, i);
            grid_->addWidget(button, i % rows, i / rows);
            if (previous != this)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    syncIndex();
}

// Compares the checked button with the last index reported, so ItemIndexChanged goes out once per
// change, although moving from one button to another toggles two of them.
void TRadioGroup::syncIndex()
{
    const int now = buttons_->checkedId();
    if (now == index_)
        return;
    index_ = now;
    Q_EMIT ItemIndexChanged(index_);
}

int TRadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

// An index outside the items clears the choice: 5 with three items counts as -1. A change made
// here emits ItemIndexChanged through syncIndex but not Click, which is left to the user's clicks.
void TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= items_.size())
        index = -1;
    {
        const QSignalBlocker quiet(buttons_);
        if (index >= 0) {
            buttons_->button(index)->setChecked(true);
        } else if (QAbstractButton *checked = buttons_->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for that one step.
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
    }
    syncIndex();
}

QString TRadioGroup::ItemText() const
{
    const int index = ItemIndex();
    return index >= 0 && index < items_.size() ? items_[index] : QString();
}

QAbstractButton *TRadioGroup::Button(int index) const
{
    return buttons_->button(index);
}

// The label sits 3 pixels below the given top, so it can share its top value with the edit beside
// it. A width of 0 or less fits the label to its caption.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &caption, int left, int top, int width)
{
    auto *label = Named(new QLabel(caption, parent), name);
    label->move(left, top + 3);
    if (width > 0)
        label->resize(width, label->sizeHint().height());
    else
        label->adjustSize();
    return label;
}

// A maxLength of 0 or less leaves the edit at Qt's own limit, and an empty hint sets no tooltip.
QLineEdit *PlaceEdit(QWidget *parent, const char *name, int left, int top, int width, int maxLength,
                     const QString &hint)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(left, top, width, RowHeight);
    if (maxLength > 0)
        LimitTypedLength(edit, maxLength);
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    return edit;
}

QComboBox *PlaceCombo(QWidget *parent, const char *name, int left, int top, int width, const QStringList &items,
                      int maxLength)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    // Enter would otherwise add the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Adding items to an empty box selects the first one; this makes the box start with no choice
    // and no text.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    if (maxLength > 0)
        LimitTypedLength(box->lineEdit(), maxLength);
    box->setGeometry(left, top, width, RowHeight);
    return box;
}

// The box stays editable in Qt's sense while its edit is read-only: the user cannot type, yet
// ShowComboText can still display a stored text that is not in the list.
QComboBox *PlacePickCombo(QWidget *parent, const char *name, int left, int top, int width, const QStringList &items)
{
    QComboBox *box = PlaceCombo(parent, name, left, top, width, items);
    box->lineEdit()->setReadOnly(true);
    PickWithMouseOnly(box, false);
    PickWithMouseOnly(box->lineEdit(), false);
    return box;
}

// Not editable, so a text outside the list cannot be shown; ShowComboText then leaves the box
// without a selection.
QComboBox *PlaceListCombo(QWidget *parent, const char *name, int left, int top, int width, const QStringList &items)
{
    auto *box = Named(new QComboBox(parent), name);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setGeometry(left, top, width, RowHeight);
    return box;
}

QCheckBox *PlaceCheck(QWidget *parent, const char *name, const QString &caption, int left, int top, int width)
{
    auto *box = Named(new QCheckBox(caption, parent), name);
    box->move(left, top);
    if (width > 0)
        box->resize(width, RowHeight);
    else
        box->adjustSize();
    return box;
}

QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &caption, int left, int top, int width,
                         const QString &hint)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->move(left, top);
    if (width > 0)
        button->resize(width, RowHeight + 2);
    else
        button->adjustSize();
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QGroupBox *PlaceBox(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    auto *box = Named(new QGroupBox(caption, parent), name);
    box->setGeometry(left, top, width, height);
    return box;
}

TRadioGroup *PlaceRadioGroup(QWidget *parent, const char *name, const QString &caption, const QStringList &items,
                             int left, int top, int width, int height, int columns)
{
    // The name is set before the items, because SetItems builds the button names from it.
    auto *group = Named(new TRadioGroup(caption, parent, columns), name);
    group->SetItems(items);
    group->setGeometry(left, top, width, height);
    return group;
}

QDateEdit *PlaceDatePicker(QWidget *parent, const char *name, int left, int top, int width)
{
    QDateEdit *picker = Named(new FieldPicker<QDateEdit>(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // Day counts from 30 December 1899 reach back to that date.
    picker->setMinimumDate(QDate(1899, 12, 30));
    picker->setGeometry(left, top, width, RowHeight);
    return picker;
}

QTimeEdit *PlaceTimePicker(QWidget *parent, const char *name, int left, int top, int width)
{
    QTimeEdit *picker = Named(new FieldPicker<QTimeEdit>(parent), name);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setGeometry(left, top, width, RowHeight);
    return picker;
}

void ShowEditText(QLineEdit *edit, const QString &text)
{
    LiftLimitFor(edit, text);
    edit->setText(text);
}

// Shows a date even outside the picker's range by widening the range just enough. The next call
// goes back to the program's limits first, so widening for one record does not carry over to
// another. An invalid date widens nothing, and setDate ignores it.
void ShowPickerDate(QDateEdit *picker, const QDate &date)
{
    // The range the program set, told apart from the one widened here by what was widened.
    const char *const Limits = "pistoraDateLimits";
    const char *const Widened = "pistoraWidenedRange";
    QDate low = picker->minimumDate();
    QDate high = picker->maximumDate();
    const QVariantList widened = picker->property(Widened).toList();
    // If the range is still the one widened last time, the true limits are the stored ones; if it
    // differs, the program has set a new range and that becomes the limits. With a minimum of
    // 2000, showing 1990 widens to 1990, and showing 2005 afterwards restores 2000.
    if (widened.size() == 2 && widened[0].toDate() == low && widened[1].toDate() == high) {
        const QVariantList limits = picker->property(Limits).toList();
        low = limits[0].toDate();
        high = limits[1].toDate();
    }
    picker->setProperty(Limits, QVariantList{low, high});
    const QDate shownLow = date.isValid() && date < low ? date : low;
    const QDate shownHigh = date.isValid() && date > high ? date : high;
    // The range comes before the date, since the picker forces a date into its current range.
    picker->setDateRange(shownLow, shownHigh);
    picker->setProperty(Widened, QVariantList{shownLow, shownHigh});
    picker->setDate(date);
}

// Selects the first item equal to the text, case included. A text not in the list is still shown
// in an editable box, whose length limit is lifted first so the text is not cut.
void ShowComboText(QComboBox *box, const QString &text)
{
    if (QLineEdit *edit = box->lineEdit())
        LiftLimitFor(edit, text);
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->setCurrentIndex(index);
        if (box->isEditable())
            box->setEditText(text);
    } else {
        // Clearing the index also empties the edit, so the text has to follow it.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(text);
    }
}

// An unchanged list returns early and leaves the selection and typed text untouched. Otherwise the
// text is read before clear() discards it and is then shown against the new items.
void ReplaceComboItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = box->itemText(i) == items[i];
    if (same)
        return;
    box->clear();
    box->addItems(items);
    ShowComboText(box, text);
}

void ShowComboItem(QComboBox *box, int index)
{
    if (index < 0 || index >= box->count()) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
        return;
    }
    box->setCurrentIndex(index);
}

// Gives the control's visible value in a form that can be compared. A null pointer or another kind
// of control gives an invalid QVariant.
QVariant ShownState(const QObject *control)
{
    if (const auto *group = qobject_cast<const TRadioGroup *>(control))
        return group->ItemIndex();
    // An editable box shows its text: the item it matches changes as the focus passes through.
    if (const auto *box = qobject_cast<const QComboBox *>(control)) {
        if (box->isEditable())
            return box->currentText();
        // The index tells apart two items with the same text.
        return QVariantList{box->currentIndex(), box->currentText()};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked();
    if (const auto *picker = qobject_cast<const QDateTimeEdit *>(control))
        return picker->dateTime();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (const auto *pages = qobject_cast<const QTabWidget *>(control))
        return pages->currentIndex();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return {};
}

namespace {

const char *const AlsoShows = "pistoraAlsoShows";
const char *const Area = "pistoraArea";
const char *const Floating = "pistoraFloating";
const char *const Shifts = "pistoraColumnShifts";

// Width of the widest line, without the ampersands that mark shortcut letters and are not drawn.
int TextAdvance(const QWidget *w, const QString &text)
{
    QString plain = text;
    plain.remove(u'&');
    int widest = 0;
    for (const QString &line : plain.split(u'\n'))
        widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The width a control needs for its text, the texts it may show included; 0 for a control whose
// width is its own business (edits, boxes, pickers).
int NeededWidth(QWidget *w)
{
    QString current;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->wordWrap())
            return 0;
        current = label->text();
    } else if (auto *push = qobject_cast<QPushButton *>(w)) {
        // A button needs its text and a little frame, not a style's default button width.
        int need = push->text().isEmpty() ? 0 : TextAdvance(push, push->text()) + 16;
        for (const QString &text : w->property(AlsoShows).toStringList())
            need = qMax(need, TextAdvance(push, text) + 16);
        return need;
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        current = static_cast<QAbstractButton *>(w)->text();
    } else if (qobject_cast<QGroupBox *>(w) && w->layout()) {
        return w->sizeHint().width();
    } else {
        return 0;
    }
    int need = w->sizeHint().width();
    // What the style adds around the text, such as a check mark and margins, is added to each
    // alternative too: a hint of 80 for a text of 60 leaves 20, so an alternative of 90 needs 110.
    const int extra = need - TextAdvance(w, current);
    for (const QString &text : w->property(AlsoShows).toStringList())
        need = qMax(need, TextAdvance(w, text) + extra);
    return need;
}

// Both comparisons are strict, so sharing a single pixel row does not count: a control at top 10
// with height 22 ends at row 31 and does not overlap one that starts there.
bool Overlap(const QRect &a, const QRect &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

} // namespace

// Records other texts the caption may show later. This must come before SpreadPlacedControls,
// which reserves width for the longest of them.
void MayShow(QWidget *caption, const QStringList &texts)
{
    caption->setProperty(AlsoShows, texts);
}

// A marked box pushes nothing aside, so controls may lie over it, but it can still be widened and
// moved itself.
void MarkArea(QWidget *box)
{
    box->setProperty(Area, true);
}

// A marked control is left out of the spreading altogether: it is not widened, moved or counted in
// the container's size.
void MarkFloating(QWidget *control)
{
    control->setProperty(Floating, true);
}

// Widens the label when the new text needs it but does not shrink it or move its neighbours. The
// label must have a parent; one with a layout sizes the label itself.
void SetCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    if (!label->wordWrap() && !label->parentWidget()->layout()) {
        const int need = label->sizeHint().width();
        if (need > label->width())
            label->resize(need, label->height());
    }
}

// Widens controls to fit their texts, then removes the collisions this causes from left to right,
// one push per round, until none is left or 200 rounds have passed. The container grows to hold
// the result and does not shrink.
void SpreadPlacedControls(QWidget *container, int gap)
{
    QList<QWidget *> controls;
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->property(Floating).toBool())
            controls << w;
    for (QWidget *w : controls) {
        const int need = NeededWidth(w);
        if (need > w->width())
            w->resize(need, w->height());
    }
    QVariantList shifts = container->property(Shifts).toList();
    for (int round = 0; round < 200; ++round) {
        QWidget *pushed = nullptr;
        int by = 0;
        for (QWidget *a : controls) {
            if (a->property(Area).toBool())
                continue;
            const QRect ra = a->geometry();
            for (QWidget *b : controls) {
                const QRect rb = b->geometry();
                // Only a control that starts further right can be pushed, which also rules out
                // comparing one with itself; it must share rows and lack the gap.
                if (rb.x() <= ra.x() || !Overlap(ra, rb) || ra.x() + ra.width() + gap <= rb.x())
                    continue;
                const int shift = ra.x() + ra.width() + gap - rb.x();
                // The leftmost collision is settled first, as its push may move or resolve those
                // further right.
                if (!pushed || rb.x() < pushed->x()) {
                    pushed = b;
                    by = shift;
                }
            }
        }
        if (!pushed)
            break;
        // Everything from that position on moves together, in other rows too, so columns stay
        // aligned. With a gap of 4, a control at 10 of width 80 pushes one at 70 by 24, to 94.
        const int from = pushed->x();
        for (QWidget *c : controls)
            if (c->x() >= from)
                c->move(c->x() + by, c->y());
        // Positions are those of this round, so the entries only make sense replayed in order;
        // earlier calls' entries stay in front.
        shifts.append(QVariant(QVariantList{from, by}));
    }
    container->setProperty(Shifts, shifts);
    QRect bounds;
    for (QWidget *w : controls)
        bounds |= w->geometry();
    // QRect::right() and bottom() are the last pixels inside, hence the added 1.
    const QSize least(bounds.right() + 1 + gap, bounds.bottom() + 1 + gap);
    container->setMinimumSize(least.expandedTo(container->minimumSize()));
    if (container->width() < least.width() || container->height() < least.height())
        container->resize(container->size().expandedTo(least));
}

TWrappingPanel::TWrappingPanel(QWidget *parent)
    : QWidget(parent), column_(new QWidget(this))
{
    // A scroll area asks the policy of a container without a layout.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measures both parts and sets where the column may stand; call it once the controls are placed.
// If the others need 300 by 200 and the column is 250 by 120, the column stands beside them from a
// width of 550 on, and below that it goes under them, for a height of 320.
void TWrappingPanel::Spread()
{
    SpreadPlacedControls(column_);
    // The column must not count in the panel's own spread, or besideLeft_ would include it.
    MarkFloating(column_);
    // Spreading only ever raises a minimum, so the one from an earlier call has to go before the
    // new one is read back.
    setMinimumSize(0, 0);
    SpreadPlacedControls(this);
    besideLeft_ = minimumWidth();
    underTop_ = minimumHeight();
    setMinimumSize(qMax(minimumWidth(), column_->width() + 8), qMax(underTop_, column_->height()));
    placeColumn();
    updateGeometry();
    // Tab goes through the others, also those placed after the panel was made, then the column.
    QList<QWidget *> others;
    QList<QWidget *> inColumn;
    QWidget *w = nextInFocusChain();
    // The whole chain is collected before any setTabOrder call, since those calls rewire the chain
    // being walked.
    for (int guard = 0; w && w != this && guard < 100000; ++guard, w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            (column_->isAncestorOf(w) ? inColumn : others) << w;
    const QList<QWidget *> order = others + inColumn;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool TWrappingPanel::ColumnBeside() const
{
    return column_->x() == besideLeft_;
}

// Uses the same width test as placeColumn; the two must agree, or the height reserved would not
// match where the column stands.
int TWrappingPanel::heightForWidth(int width) const
{
    if (width >= besideLeft_ + column_->width())
        return qMax(underTop_, column_->height());
    return underTop_ + column_->height();
}

void TWrappingPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

void TWrappingPanel::placeColumn()
{
    if (width() >= besideLeft_ + column_->width())
        column_->move(besideLeft_, 0);
    else
        column_->move(8, underTop_);
}

// Tells where a designed position ended up after spreading, for controls placed or moved later.
// Each shift is tested against the position already moved: 70 with the shifts 24 from 70 and 10
// from 90 becomes 94, then 104, while 50 stays.
int SpreadLeft(const QWidget *container, int designedLeft)
{
    int left = designedLeft;
    for (const QVariant &shift : container->property(Shifts).toList()) {
        const QVariantList s = shift.toList();
        if (s.size() == 2 && left >= s[0].toInt())
            left += s[1].toInt();
    }
    return left;
}

} // namespace pistora
