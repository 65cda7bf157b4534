#pragma once

// The main window's fields react to being entered and left and to keys, as their handlers expect:
// small event hooks on a widget, and the history lists behind combo boxes.

#include <QString>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace pistora {

// Runs `handler` when the widget takes the focus from another control of its window. Focus that
// returns from another window or from the widget's own drop-down list does not count.
void OnEnter(QWidget *widget, std::function<void()> handler);
// Runs `handler` when the focus leaves the widget for another control of its window.
void OnExit(QWidget *widget, std::function<void()> handler);
// Runs `handler` before the widget sees a key press; the key is dropped when it returns true.
void OnKeyPress(QWidget *widget, std::function<bool(QKeyEvent *)> handler);
// Runs `handler` when a key is released over the widget.
void OnKeyRelease(QWidget *widget, std::function<void(QKeyEvent *)> handler);

// Runs `handler` when the widget is clicked with the left mouse button (labels that act as links).
void OnClick(QWidget *widget, std::function<void()> handler);

// Gives the edit a length limit for what the user enters. Whatever would make its text longer
// than the limit (a typed character, a paste by key, context menu or middle button, a drop) is
// refused whole with the reason, and the edit keeps its text and the focus; Qt alone would cut it
// without a word. The limit is the edit's maxLength when the user acts, so a stored text shown
// whole (ShowEditText) may stay as long as it is; the reason names the limit it was built with.
void LimitTypedLength(QLineEdit *edit, int maxLength);
// The property that keeps the limit an edit was built with while it shows a longer stored text.
inline constexpr const char *DesignedMaxLengthProperty = "pistoraDesignedMaxLength";
// The warning of a refused entry: the limit, what the text would have become and what it keeps.
QString TooLongForFieldText(int limit, const QString &refused, const QString &kept);

// Whether a key is Enter (either key, any modifier).
bool IsEnterKey(int key);
// Whether a key moves between fields or answers the window (Tab, Backtab, Escape, Enter) rather
// than types or chooses something.
bool IsNavigationKey(int key);

// A choice that is made with the drop-down only, so that a stray key never changes it: every key
// press and release sent to the widget is dropped (and the wheel, with `wheelToo`), except the
// navigation keys, which still move on, close the window or press its default button.
void PickWithMouseOnly(QWidget *widget, bool wheelToo = true);

// Adds the box's text to the history list of that name (its file in the data folder) and shows
// the list's items in the box, keeping the text. False when the file could not be written.
bool SaveBoxHistory(QComboBox *box, const QString &listName);
// Fills the box's items from the history list of that name, keeping the text.
bool LoadBoxHistory(QComboBox *box, const QString &listName);

} // namespace pistora
