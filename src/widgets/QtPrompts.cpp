#include "widgets/QtPrompts.h"

#include "widgets/FieldHooks.h"

#include "core/base/MainThread.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <memory>

namespace pistora {

namespace {

QMessageBox::StandardButton toQt(PromptButton b)
{
    switch (b) {
    case PromptButton::Ok: return QMessageBox::Ok;
    case PromptButton::Cancel: return QMessageBox::Cancel;
    case PromptButton::Yes: return QMessageBox::Yes;
    case PromptButton::No: return QMessageBox::No;
    case PromptButton::Abort: return QMessageBox::Abort;
    case PromptButton::Retry: return QMessageBox::Retry;
    case PromptButton::Ignore: return QMessageBox::Ignore;
    case PromptButton::All: return QMessageBox::YesToAll;
    case PromptButton::NoToAll: return QMessageBox::NoToAll;
    case PromptButton::YesToAll: return QMessageBox::YesToAll;
    case PromptButton::Close: return QMessageBox::Close;
    case PromptButton::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon iconOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Information: return QMessageBox::Information;
    case PromptKind::Warning: return QMessageBox::Warning;
    case PromptKind::Error: return QMessageBox::Critical;
    case PromptKind::Confirmation: return QMessageBox::Question;
    case PromptKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Information: return QStringLiteral("Information");
    case PromptKind::Warning: return QStringLiteral("Warning");
    case PromptKind::Error: return QStringLiteral("Error");
    case PromptKind::Confirmation: return QStringLiteral("Confirm");
    case PromptKind::Plain: break;
    }
    return QStringLiteral("Pistora");
}

// The window a question opens over: a modal dialog already up, else the window of the prompt that
// has just closed when this one follows it in the same handler (a "not found" after a Find), else
// the window with the focus (a timing screen that stays on top included), else the active window,
// else a window that stays on top, else the given parent. Over the main window a question would
// open behind a screen that stays on top of it, unseen, and take the keys typed into that screen.
QWidget *OwnerWindow(QWidget *parent, QWidget *followOn)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (followOn && followOn->isVisible())
        return followOn;
    if (QWidget *focus = QApplication::focusWidget())
        return focus->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // With the program in the background, a window that stays on top would still hide it.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    return parent ? parent->window() : nullptr;
}

// Widgets exist on the main thread only. A prompt asked for elsewhere is recorded and answered as
// the headless prompts answer (the default button, a cancelled input), without a window.
bool MayShow(int lineNumber)
{
    return CheckMainThread("QtPrompts", lineNumber);
}

} // namespace

// A dialog over a window that stays on top stays on top too, and every dialog comes up raised and
// active once it shows, so it is seen and takes the keys; afterwards its window has them again, and
// a prompt that follows before the event loop turns opens over that window too.
int QtPrompts::execRaised(QDialog &dialog)
{
    QPointer<QWidget> owner = dialog.parentWidget();
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    const int result = dialog.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    followOn_ = owner;
    QTimer::singleShot(0, this, [this, owner] {
        if (followOn_ == owner)
            followOn_ = nullptr;
    });
    return result;
}

void QtPrompts::showMessage(const QString &text, PromptKind kind)
{
    if (!MayShow(201))
        return;
    QMessageBox box(iconOf(kind), titleOf(kind), DisplayText(text), QMessageBox::Ok, OwnerWindow(parent_, followOn_));
    execRaised(box);
}

PromptButton QtPrompts::ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                            PromptButton defaultButton)
{
    if (!MayShow(202))
        return defaultButton;
    QMessageBox box(iconOf(kind), titleOf(kind), DisplayText(text), QMessageBox::NoButton, OwnerWindow(parent_, followOn_));
    for (PromptButton b : buttons)
        box.addButton(toQt(b));
    if (defaultButton != PromptButton::None)
        box.setDefaultButton(toQt(defaultButton));
    execRaised(box);
    const auto clicked = box.standardButton(box.clickedButton());
    for (PromptButton b : buttons)
        if (toQt(b) == clicked)
            return b;
    return defaultButton;
}

bool QtPrompts::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    if (!MayShow(203))
        return false;
    QInputDialog dialog(OwnerWindow(parent_, followOn_));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(DisplayText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value);
    if (execRaised(dialog) != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

bool QtPrompts::inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    if (!MayShow(204))
        return false;
    QInputDialog dialog(OwnerWindow(parent_, followOn_));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(DisplayText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value.left(maxLength));
    if (auto *edit = dialog.findChild<QLineEdit *>())
        LimitTypedLength(edit, maxLength);
    if (execRaised(dialog) != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString QtPrompts::QtFilter(const QString &filter)
{
    // "Name (*.a)|*.a|Other (*.b)|*.b": every second part is the pattern Qt reads from the name.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i < parts.size(); i += 2)
        out << parts[i];
    return out.join(QStringLiteral(";;"));
}

QString QtPrompts::chooseOpenFile(const QString &caption, const QString &folder, const QString &filter)
{
    if (!MayShow(205))
        return QString();
    return QFileDialog::getOpenFileName(OwnerWindow(parent_, followOn_), caption, folder, QtFilter(filter));
}

namespace {

// A file named the same way whatever path led to it (a folder linked or given with "..").
QString SameFileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

class LeavingOutFiles : public QSortFilterProxyModel {
public:
    LeavingOutFiles(const QStringList &leftOut, QObject *parent) : QSortFilterProxyModel(parent)
    {
        for (const QString &path : leftOut)
            leftOut_ << SameFileKey(path);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || !leftOut_.contains(SameFileKey(files->filePath(index)));
    }

private:
    QStringList leftOut_;
};

} // namespace

QFileDialog *OpenFileDialogLeavingOut(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, const QStringList &leftOut)
{
    auto *dialog = new QFileDialog(parent, caption, folder, QtPrompts::QtFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new LeavingOutFiles(leftOut, dialog));
    return dialog;
}

QString QtPrompts::chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &filter,
                                            const QStringList &leftOut)
{
    if (!MayShow(221))
        return QString();
    std::unique_ptr<QFileDialog> dialog(
        OpenFileDialogLeavingOut(OwnerWindow(parent_, followOn_), caption, folder, filter, leftOut));
    if (execRaised(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().first();
}

QString QtPrompts::chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                                  const QString &suggestedName)
{
    if (!MayShow(206))
        return QString();
    const QString start = suggestedName.isEmpty() ? folder : folder + u'/' + suggestedName;
    // The commands ask their own question about an existing file.
    return QFileDialog::getSaveFileName(OwnerWindow(parent_, followOn_), caption, start, QtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::chooseFolder(const QString &caption, const QString &folder)
{
    if (!MayShow(207))
        return QString();
    return QFileDialog::getExistingDirectory(OwnerWindow(parent_, followOn_), caption, folder);
}

} // namespace pistora
