#include "widgets/FieldHooks.h"

#include "core/files/FileUtils.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWidget>

namespace pistora {

namespace {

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

bool BetweenControls(const QFocusEvent *e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

void ShowItems(QComboBox *box, const DropDownHistoryBox &history)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(history.Items);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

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
    new EventHook(widget, [wheelToo](QEvent *e) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            return !IsNavigationKey(static_cast<QKeyEvent *>(e)->key());
        return wheelToo && e->type() == QEvent::Wheel;
    });
}

bool SaveBoxHistory(QComboBox *box, const QString &listName)
{
    // A cleared box leaves nothing worth offering again.
    if (box->currentText().trimmed().isEmpty())
        return true;
    DropDownHistoryBox history;
    history.Text = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        history.Items << box->itemText(i);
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
    ShowItems(box, history);
    return loaded;
}

} // namespace pistora
