/*
 * Answers prompts at once from three queues, for buttons, inputs and paths, each used up from the
 * front, and records what was asked. Nothing waits for a user.
 */
#include "ScriptedPrompts.h"

namespace pistora::test {

ScriptedPrompts::ScriptedPrompts()
{
    InstallPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    InstallPrompts(nullptr);
}

void ScriptedPrompts::showMessage(const QString &text, PromptKind kind)
{
    texts << text;
    // Messages add a kind but no button set, so positions in kinds and questionButtons can differ.
    kinds << kind;
}

PromptButton ScriptedPrompts::ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                                  PromptButton defaultButton)
{
    texts << text;
    kinds << kind;
    questionButtons << buttons;
    return buttons_.isEmpty() ? defaultButton : buttons_.takeFirst();
}

bool ScriptedPrompts::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    texts << prompt;
    kinds << PromptKind::Plain;
    if (inputs_.isEmpty())
        return false;
    const QString answer = inputs_.takeFirst();
    // A null entry is used up and leaves the caller's value untouched; an empty but non-null one
    // counts as an answer.
    if (answer.isNull())
        return false;
    value = answer;
    return true;
}

QString ScriptedPrompts::takeChoice()
{
    // Open, save and folder choices share this queue, so paths must be scripted in the order of
    // the calls.
    return choices_.isEmpty() ? QString() : choices_.takeFirst();
}

QString ScriptedPrompts::chooseOpenFile(const QString &caption, const QString &folder, const QString &)
{
    openFileAsks << OpenFileAsk{caption, folder, {}};
    return takeChoice();
}

QString ScriptedPrompts::chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &,
                                                  const QStringList &leftOut)
{
    openFileAsks << OpenFileAsk{caption, folder, leftOut};
    return takeChoice();
}

QString ScriptedPrompts::chooseSaveFile(const QString &caption, const QString &folder, const QString &,
                                        const QString &suggestedName)
{
    saveFileAsks << SaveFileAsk{caption, folder, suggestedName};
    return takeChoice();
}

QString ScriptedPrompts::chooseFolder(const QString &, const QString &)
{
    // Folder requests are not recorded.
    return takeChoice();
}

} // namespace pistora::test
