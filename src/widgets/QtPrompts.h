#pragma once

#include "core/base/Prompts.h"

class QFileDialog;
class QWidget;

namespace pistora {

// The prompts as modal message boxes and file dialogs over the main window.
class QtPrompts : public Prompts {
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
    QWidget *parent_;
};

// The open-file dialog of chooseOpenFileLeavingOut, not yet shown: Qt's own dialog (a desktop's
// dialog cannot be told what to leave out) whose list never shows the files `leftOut`.
QFileDialog *OpenFileDialogLeavingOut(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, const QStringList &leftOut);

} // namespace pistora
