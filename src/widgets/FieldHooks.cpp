/*
 * Adds behaviour to existing widgets through event filters, without subclassing them. The On...
 * functions and PickWithMouseOnly wrap their work in an EventHook, whose result decides whether
 * the widget still gets the event; LengthLimitHook does the same for line edits, working out what
 * an entry would make of the text before Qt applies it. A hook is a child of its widget and is
 * deleted with it. The history functions copy a combo box into a record, pass that to the file
 * helpers and show the result.
 */
#include "widgets/FieldHooks.h"

#include "core/base/Prompts.h"
#include "core/files/FileUtils.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWidget>

namespace pistora {

namespace {

// Passes one widget's events through a function: true swallows the event, false lets it go on. Qt
// runs the filter installed last first, so a later hook that returns true hides the event from
// earlier ones.
class EventHook : public QObject {
public:
    EventHook(QWidget *widget, std::function<bool(QEvent *)> fn)
        : QObject(widget), fn_(std::move(fn))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && fn_(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent *)> fn_;
};

// Opening a drop-down list or switching windows also sends focus events; only the reason tells
// them from a move by Tab or mouse.
bool BetweenControls(const QFocusEvent *e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

void ShowItems(QComboBox *box, const DropDownHistoryBox &history)
{
    // Clearing and refilling would otherwise signal changes as if the user had picked something.
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(history.Items);
    // Adding items to an empty box can select the first one; -1 undoes that before the saved text
    // goes back. Only an editable box takes the text.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// What a key press would put into a line edit: a printable text, or the clipboard's on a paste.
QString TextOfKey(const QKeyEvent *key)
{
    if (key->matches(QKeySequence::Paste))
        return QGuiApplication::clipboard()->text();
    const QString text = key->text();
    // Keys such as Backspace and Enter carry a control character or no text, so they give an empty
    // string, which Refuses lets through.
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

// Refuses, with the reason, what would make a line edit's text longer than its limit.
class LengthLimitHook : public QObject {
public:
    explicit LengthLimitHook(QLineEdit *edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

    // True (and the user told why) when `inserted` at the cursor, over the selection unless
    // `besideSelection`, is too long.
    bool Refuses(const QString &inserted, bool besideSelection = false) const
    {
        if (inserted.isEmpty() || edit_->isReadOnly())
            return false;
        const QString kept = edit_->text();
        QString would = kept;
        // With a limit of 5, "xyz" over the selected "bc" of "abcd" gives "axyzd", which fits; put
        // beside the selection it would make 7 characters and be refused.
        if (edit_->hasSelectedText() && !besideSelection)
            would.replace(edit_->selectionStart(), edit_->selectedText().size(), inserted);
        else
            would.insert(edit_->cursorPosition(), inserted);
        if (would.size() <= edit_->maxLength())
            return false;
        const QVariant designed = edit_->property(DesignedMaxLengthProperty);
        ThePrompts().warning(TooLongForFieldText(designed.isValid() ? designed.toInt() : edit_->maxLength(), would, kept));
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != edit_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return Refuses(TextOfKey(static_cast<QKeyEvent *>(event)));
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection where the desktop has one.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            QClipboard *clipboard = QGuiApplication::clipboard();
            return mouse->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
                   Refuses(clipboard->text(QClipboard::Selection));
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // A text moved within the edit keeps its length; a dropped one goes beside the selection.
            if (drop->source() == edit_ || !drop->mimeData()->hasText() || !Refuses(drop->mimeData()->text(), true))
                return false;
            // Tells the source that the drop was not taken, so that a move does not remove the
            // text there.
            drop->ignore();
            return true;
        }
        case QEvent::InputMethod:
            // Only committed text is checked; an unfinished composition passes.
            return Refuses(static_cast<QInputMethodEvent *>(event)->commitString());
        case QEvent::ContextMenu:
            return ShowMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        default:
            return false;
        }
    }

private:
    // The edit's own menu, whose Paste is checked like the keys.
    bool ShowMenu(const QPoint &at)
    {
        QMenu *menu = edit_->createStandardContextMenu();
        if (!menu)
            return false;
        // popup returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The paste item is the one tied to the edit's paste, whatever the language of its text.
        for (QAction *action : menu->actions())
            if (QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste) ||
                QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste()))) {
                // Reached only when a disconnect succeeded, which marks the paste action; the two
                // forms cover both ways Qt can have connected it. Its direct paste is gone by now,
                // so the checked one below is the only one left.
                action->setObjectName(QStringLiteral("edit-paste"));
                QObject::connect(action, &QAction::triggered, edit_, [this] {
                    if (!Refuses(QGuiApplication::clipboard()->text()))
                        edit_->paste();
                });
            }
        menu->popup(at);
        // True stops the edit from opening a second menu of its own.
        return true;
    }

    QLineEdit *edit_;
};

} // namespace

void LimitTypedLength(QLineEdit *edit, int maxLength)
{
    // Qt cuts a text that is already longer than the new limit, so the limit must suit what the
    // edit holds.
    edit->setMaxLength(maxLength);
    static const char *const Hooked = "pistoraLengthLimitHook";
    // A repeated call only changes the limit, which the existing hook reads afresh at each entry.
    if (edit->property(Hooked).toBool())
        return;
    edit->setProperty(Hooked, true);
    new LengthLimitHook(edit);
}

// A refused text of 81 characters is shown as its first 77 and "...", 80 in all, while the count
// still says 81.
QString TooLongForFieldText(int limit, const QString &refused, const QString &kept)
{
    // A pasted page would fill the screen: the start says enough.
    const QString shown = refused.size() > 80 ? refused.left(77) + QStringLiteral("...") : refused;
    // One arg call: a typed "%1" stays as typed.
    return QStringLiteral("This field takes at most %1 characters: \"%2\" has %3, so it cannot be entered.\r\r"
                          "The field keeps \"%4\".")
        .arg(QString::number(limit), shown, QString::number(refused.size()), kept);
}

// Each call adds another hook and replaces none, so two calls on one widget run both handlers.
void OnEnter(QWidget *widget, std::function<void()> handler)
{
    new EventHook(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() == QEvent::FocusIn && BetweenControls(static_cast<QFocusEvent *>(e)))
            handler();
        return false;
    });
}

void OnExit(QWidget *widget, std::function<void()> handler)
{
    new EventHook(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() == QEvent::FocusOut && BetweenControls(static_cast<QFocusEvent *>(e)))
            handler();
        return false;
    });
}

void OnKeyPress(QWidget *widget, std::function<bool(QKeyEvent *)> handler)
{
    new EventHook(widget, [handler = std::move(handler)](QEvent *e) {
        return e->type() == QEvent::KeyPress && handler(static_cast<QKeyEvent *>(e));
    });
}

void OnKeyRelease(QWidget *widget, std::function<void(QKeyEvent *)> handler)
{
    new EventHook(widget, [handler = std::move(handler)](QEvent *e) {
        // A held key also sends releases, marked as auto-repeat; the handler sees only the real
        // one.
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
            handler(static_cast<QKeyEvent *>(e));
        return false;
    });
}

void OnClick(QWidget *widget, std::function<void()> handler)
{
    new EventHook(widget, [handler = std::move(handler)](QEvent *e) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            handler();
        return false;
    });
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsNavigationKey(int key)
{
    return IsEnterKey(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

void PickWithMouseOnly(QWidget *widget, bool wheelToo)
{
    // The answer for keys is reversed: Tab gives false and passes, while Down gives true and is
    // dropped.
    new EventHook(widget, [wheelToo](QEvent *e) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            return !IsNavigationKey(static_cast<QKeyEvent *>(e)->key());
        return wheelToo && e->type() == QEvent::Wheel;
    });
}

// A blank text counts as success, and the list and its file are left alone.
bool SaveBoxHistory(QComboBox *box, const QString &listName)
{
    // A cleared box leaves nothing worth offering again.
    if (box->currentText().trimmed().isEmpty())
        return true;
    DropDownHistoryBox history;
    history.Text = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        history.Items << box->itemText(i);
    // Kept for comparison, because ShowItems resets the current index and should run only when
    // saving changed the items.
    const QStringList before = history.Items;
    const bool saved = SaveDropDownHistory(listName, history);
    if (history.Items != before)
        ShowItems(box, history);
    return saved;
}

bool LoadBoxHistory(QComboBox *box, const QString &listName)
{
    DropDownHistoryBox history;
    history.Text = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        history.Items << box->itemText(i);
    const bool loaded = LoadDropDownHistory(listName, history);
    // Runs whatever the load returned, so the box shows what the record holds even after a
    // failure.
    ShowItems(box, history);
    return loaded;
}

} // namespace pistora
