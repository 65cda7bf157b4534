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
#include <QPushButton>
#include <QSortFilterProxyModel>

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

QWidget *parentOr(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// Widgets exist on the main thread only. A prompt asked for elsewhere is recorded and answered as
// the headless prompts answer (the default button, a cancelled input), without a window.
bool MayShow(int lineNumber)
{
    return CheckMainThread("QtPrompts", lineNumber);
}

} // namespace

void QtPrompts::showMessage(const QString &text, PromptKind kind)
{
    if (!MayShow(201))
        return;
    QMessageBox box(iconOf(kind), titleOf(kind), DisplayText(text), QMessageBox::Ok, parentOr(parent_));
    box.exec();
}

PromptButton QtPrompts::ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                            PromptButton defaultButton)
{
    if (!MayShow(202))
        return defaultButton;
    QMessageBox box(iconOf(kind), titleOf(kind), DisplayText(text), QMessageBox::NoButton, parentOr(parent_));
    for (PromptButton b : buttons)
        box.addButton(toQt(b));
    if (defaultButton != PromptButton::None)
        box.setDefaultButton(toQt(defaultButton));
    box.exec();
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
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parentOr(parent_), caption, DisplayText(prompt), QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

bool QtPrompts::inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    if (!MayShow(204))
        return false;
    QInputDialog dialog(parentOr(parent_));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(DisplayText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value.left(maxLength));
    if (auto *edit = dialog.findChild<QLineEdit *>())
        LimitTypedLength(edit, maxLength);
    if (dialog.exec() != QDialog::Accepted)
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
    return QFileDialog::getOpenFileName(parentOr(parent_), caption, folder, QtFilter(filter));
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
    std::unique_ptr<QFileDialog> dialog(OpenFileDialogLeavingOut(parentOr(parent_), caption, folder, filter, leftOut));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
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
    return QFileDialog::getSaveFileName(parentOr(parent_), caption, start, QtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtPrompts::chooseFolder(const QString &caption, const QString &folder)
{
    if (!MayShow(207))
        return QString();
    return QFileDialog::getExistingDirectory(parentOr(parent_), caption, folder);
}

} // namespace pistora
