#pragma once

#include "core/base/Prompts.h"

#include <QList>
#include <QStringList>

namespace pistora::test {

// Prompts that record every text they are shown and answer from a script. A question with no
// scripted answer gets its default button; an input or choice with none is cancelled. Installs
// itself for its lifetime.
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void showMessage(const QString &text, PromptKind kind) override;
    PromptButton ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                     PromptButton defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &filter,
                                     const QStringList &leftOut) override;
    QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                           const QString &suggestedName) override;
    QString chooseFolder(const QString &caption, const QString &folder) override;

    // Script.
    void answer(PromptButton button) { buttons_ << button; }
    void input(const QString &text) { inputs_ << text; }  // a null QString cancels
    void choose(const QString &path) { choices_ << path; }

    // Record: every text shown or asked, in order; and the kinds and button sets of the questions.
    QStringList texts;
    QList<PromptKind> kinds;
    QList<QList<PromptButton>> questionButtons;
    // Every open-file choice asked: the folder it opens in and the files its list leaves out.
    struct OpenFileAsk {
        QString caption;
        QString folder;
        QStringList leftOut;
    };
    QList<OpenFileAsk> openFileAsks;
    // Every save-file choice asked: the folder it opens in and the name it proposes.
    struct SaveFileAsk {
        QString caption;
        QString folder;
        QString suggestedName;
    };
    QList<SaveFileAsk> saveFileAsks;

private:
    QList<PromptButton> buttons_;
    QStringList inputs_;
    QStringList choices_;
    QString takeChoice();
};

} // namespace pistora::test
