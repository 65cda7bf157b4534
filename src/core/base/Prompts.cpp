/*
 * Answers prompts while no window does, and holds the pointer that decides which prompts are in
 * force. ThePrompts returns the installed object or else a static headless one, so callers get a
 * usable reference either way. InstallPrompts stores the bare pointer, so the owner must install
 * another or nullptr before destroying the object.
 */
#include "core/base/Prompts.h"

#include <QDebug>

namespace pistora {

Prompts::~Prompts() = default;

void HeadlessPrompts::showMessage(const QString &text, PromptKind)
{
    qInfo().noquote() << DisplayText(text);
}

PromptButton HeadlessPrompts::ask(const QString &text, PromptKind, const QList<PromptButton> &,
                                  PromptButton defaultButton)
{
    qInfo().noquote() << DisplayText(text);
    return defaultButton;
}

QString Prompts::chooseOpenFileLeavingOut(const QString &caption, const QString &folder, const QString &filter,
                                          const QStringList &)
{
    return chooseOpenFile(caption, folder, filter);
}

bool Prompts::inputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    // The query works on a copy, so cancelling leaves `value` as it was. A negative limit is
    // raised to 0 because QString::left would take it as the whole text.
    QString edited = value.left(qMax(0, maxLength));
    if (!inputQuery(caption, prompt, edited))
        return false;
    // Cut again because inputQuery knows no limit: with a `maxLength` of 3, the answer "abcde" is
    // stored as "abc".
    value = edited.left(qMax(0, maxLength));
    return true;
}

bool HeadlessPrompts::inputQuery(const QString &, const QString &, QString &)
{
    return false;
}

QString HeadlessPrompts::chooseOpenFile(const QString &, const QString &, const QString &)
{
    return {};
}

QString HeadlessPrompts::chooseSaveFile(const QString &, const QString &, const QString &, const QString &)
{
    return {};
}

QString HeadlessPrompts::chooseFolder(const QString &, const QString &)
{
    return {};
}

namespace {

// Returns a reference to the pointer, so the same function serves for reading and for installing.
Prompts *&installed()
{
    static Prompts *prompts = nullptr;
    return prompts;
}

} // namespace

Prompts &ThePrompts()
{
    static HeadlessPrompts headless;
    Prompts *p = installed();
    return p ? *p : headless;
}

void InstallPrompts(Prompts *prompts)
{
    installed() = prompts;
}

QString DisplayText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar(0x0D)) {
            shown += QChar(u'\n');
            // Skips the LF of a pair, so "a\r\nb" and "a\rb" both give "a\nb". The bound test
            // comes first because a CR may end the text.
            if (i + 1 < text.size() && text[i + 1] == QChar(0x0A))
                ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace pistora
