#include "core/base/Prompts.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(Prompts, CarriageReturnsBecomeLineBreaksOnlyWhenShown)
{
    EXPECT_EQ(DisplayText(QStringLiteral("Pistora Software\r\rProgram is already running.")),
              QStringLiteral("Pistora Software\n\nProgram is already running."));
    EXPECT_EQ(DisplayText(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

TEST(Prompts, ScriptedPromptsRecordTextsAndAnswerInOrder)
{
    test::ScriptedPrompts prompts;
    prompts.answer(PromptButton::Yes);
    EXPECT_TRUE(ThePrompts().confirmYesNo(QStringLiteral("Sure?")));
    // Unscripted: the default button.
    EXPECT_FALSE(ThePrompts().confirmYesNo(QStringLiteral("Again?")));
    ThePrompts().warning(QStringLiteral("Careful"));
    EXPECT_EQ(prompts.texts, (QStringList{QStringLiteral("Sure?"), QStringLiteral("Again?"), QStringLiteral("Careful")}));
    QString value = QStringLiteral("old");
    EXPECT_FALSE(ThePrompts().inputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("old"));
}

TEST(Prompts, HeadlessPromptsNeverAgreeToAnythingOnTheirOwn)
{
    HeadlessPrompts headless;
    EXPECT_EQ(headless.ask(QStringLiteral("Delete?"), PromptKind::Confirmation,
                           {PromptButton::Yes, PromptButton::No}, PromptButton::No),
              PromptButton::No);
    EXPECT_TRUE(headless.chooseOpenFile(QString(), QString(), QString()).isEmpty());
}
