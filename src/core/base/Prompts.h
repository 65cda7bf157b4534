#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

// Every modal message, confirmation, input query and file or folder choice of the program goes
// through this interface, so the rules that ask the user something run and test without windows.
// Texts are the program's own, with "\r" at line breaks; an implementation that shows them turns
// "\r" into a line break (DisplayText).

enum class PromptButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll, Close };

enum class PromptKind { Plain, Information, Warning, Error, Confirmation };

class Prompts {
public:
    virtual ~Prompts();

    // A message with an OK button.
    virtual void showMessage(const QString &text, PromptKind kind = PromptKind::Plain) = 0;

    // A message with the given buttons; returns the button pressed (`defaultButton` when the box is
    // closed without a choice).
    virtual PromptButton ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                             PromptButton defaultButton) = 0;

    // A one-line input: false when cancelled; `value` holds the initial text and receives the answer.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // The same with an edit that takes at most `maxLength` characters. A window overrides it to
    // limit the edit itself; this default asks through inputQuery and keeps the first
    // `maxLength` characters of the answer.
    virtual bool inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength);

    // File and folder choices; an empty result means cancelled.
    virtual QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) = 0;
    // An open-file choice whose list leaves out the files `leftOut` (full paths; the defaults file
    // beside the race files). A name typed by hand is still returned. This default asks through
    // chooseOpenFile.
    virtual QString chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &filter,
                                             const QStringList &leftOut);
    virtual QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                                   const QString &suggestedName) = 0;
    virtual QString chooseFolder(const QString &caption, const QString &folder) = 0;

    // Shorthands.
    void warning(const QString &text) { showMessage(text, PromptKind::Warning); }
    void information(const QString &text) { showMessage(text, PromptKind::Information); }
    void error(const QString &text) { showMessage(text, PromptKind::Error); }
    bool confirmYesNo(const QString &text, PromptButton defaultButton = PromptButton::No)
    {
        return ask(text, PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No}, defaultButton) ==
               PromptButton::Yes;
    }
    bool confirmOkCancel(const QString &text, PromptButton defaultButton = PromptButton::Cancel)
    {
        return ask(text, PromptKind::Confirmation, {PromptButton::Ok, PromptButton::Cancel}, defaultButton) ==
               PromptButton::Ok;
    }
};

// Answers without a user: messages go to the log, questions get their default button, inputs and
// choices are cancelled. In force until the main window installs its own.
class HeadlessPrompts : public Prompts {
public:
    void showMessage(const QString &text, PromptKind kind) override;
    PromptButton ask(const QString &text, PromptKind kind, const QList<PromptButton> &buttons,
                     PromptButton defaultButton) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString chooseOpenFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &caption, const QString &folder, const QString &filter,
                           const QString &suggestedName) override;
    QString chooseFolder(const QString &caption, const QString &folder) override;
};

// The prompts in force; installing nullptr restores the headless ones. The caller keeps ownership.
Prompts &ThePrompts();
void InstallPrompts(Prompts *prompts);

// A message text as shown: each CR (with or without a following LF) becomes one line break.
QString DisplayText(const QString &text);

} // namespace pistora
