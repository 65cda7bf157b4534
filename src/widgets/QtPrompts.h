#pragma once

#include "core/base/Prompts.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;
class QFileDialog;

namespace pistora {

// The prompts as modal message boxes and file dialogs, each over the window that has the focus
// (raised, and on top with a window that stays on top), else over the given parent.
class QtPrompts : public QObject, public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : parent_(parent) {}

    void showMessage(const QString &text, PromptKind kind) override;
    PromptButton ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                     PromptButton defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength) override;
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &filter,
                                     const QStringList &leftOut) override;
    QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                           const QString &suggestedName) override;
    QString chooseFolder(const QString &caption, const QString &folder) override;

    // "Race File (*.Pistora)|*.Pistora" style filters as Qt writes them.
    static QString QtFilter(const QString &filter);

private:
    int execRaised(QDialog &dialog);

    QWidget *parent_;
    // The window of the prompt that has just closed, until the event loop turns again.
    QPointer<QWidget> followOn_;
};

// The open-file dialog of chooseOpenFileLeavingOut, not yet shown: Qt's own dialog (a desktop's
// dialog cannot be told what to leave out) whose list never shows the files `leftOut`.
QFileDialog *OpenFileDialogLeavingOut(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, const QStringList &leftOut);

} // namespace pistora
