/*
 * Follows an update check from the request to what the user is shown, on plain strings and without
 * a network. UpdateCheckUrl builds the address, ParseUpdateReply cuts the reply into lines,
 * SplitTagValue takes one line apart, and InterpretUpdateReply turns the lines into an ordered
 * list of steps.
 */
#include "online/services/UpdateCheck.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(UpdateCheck, AddressCarriesVersionAndOnlyTheFieldsGiven)
{
    // Blanks inside a value become underscores, and an empty or blank value drops its key too. The
    // 804 and 7 are not arguments, so this test has to follow a change of version.
    EXPECT_EQ(UpdateCheckUrl(QStringLiteral("https://m/updatesPS.php"), QStringLiteral("PC 1"), QString(),
                             QStringLiteral("Sun Valley"), QStringLiteral("   ")),
              QStringLiteral("https://m/updatesPS.php?ver=804&rev=7&CName=PC_1&ClubName=Sun_Valley"));
    // A club name cannot smuggle in a field of its own.
    EXPECT_EQ(UpdateCheckUrl(QStringLiteral("u"), QString(), QString(), QStringLiteral("A&B=C"), QString()),
              QStringLiteral("u?ver=804&rev=7&ClubName=A%26B%3DC"));
}

TEST(UpdateCheck, ReplySplitsAtBreaksUpTo1000Lines)
{
    EXPECT_EQ(ParseUpdateReply(QStringLiteral("<NewVersion>Y</NewVersion>")),
              QStringList{QStringLiteral("<NewVersion>Y</NewVersion>")});
    EXPECT_EQ(ParseUpdateReply(QStringLiteral("a<br>b<br>  ")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QString many;
    for (int i = 0; i < 1005; ++i)
        many += QStringLiteral("<Change>%1</Change><br>").arg(i);
    const QStringList lines = ParseUpdateReply(many);
    // Of 1005 lines the first 1000 are kept, so the last one is number 999.
    ASSERT_EQ(lines.size(), 1000);
    EXPECT_EQ(lines.last(), QStringLiteral("<Change>999</Change>"));
}

TEST(UpdateCheck, TagsValuesAndNumbers)
{
    // A closing tag keeps its slash, a leading line break is skipped, and a number too large for
    // an int counts as 0.
    struct Row {
        const char *line, *tag, *value;
        int number;
    } rows[] = {
        {"<NewVersion>Y</NewVersion>", "NewVersion", "Y", 0},
        {"</Message>", "/Message", "", 0},
        {"<Count>42</Count>", "Count", "42", 42},
        {"\n<MessageType>Warning</MessageType>", "MessageType", "Warning", 0},
        {"no tag here", "", "", 0},
        {"<Big>99999999999</Big>", "Big", "99999999999", 0},
    };
    for (const Row &r : rows) {
        QString tag, value;
        // Starts at a value no row expects, so a call that leaves the number unset is noticed.
        int number = -1;
        SplitTagValue(QString::fromLatin1(r.line), tag, value, number);
        EXPECT_EQ(tag, QString::fromLatin1(r.tag)) << r.line;
        EXPECT_EQ(value, QString::fromLatin1(r.value)) << r.line;
        EXPECT_EQ(number, r.number) << r.line;
    }
}

TEST(UpdateCheck, NoticesKeepTheirTypeAndTextForALaterMessage)
{
    const QStringList lines = ParseUpdateReply(QStringLiteral(
        "<MessageType>Warning</MessageType><br><MessageText>Read this</MessageText><br></Message><br>"
        "</Message><br><NewVersion>Y</NewVersion><br><Changes></Changes><br><Change>Fixed A</Change><br>"
        "</Changes><br><MessageType>error</MessageType><br></Message><br>"));
    const QList<UpdateStepType> steps = InterpretUpdateReply(lines);
    // Ten lines give seven steps: the type and text lines yield none themselves and are remembered
    // until a closing Message tag. The second closing tag therefore repeats the first message.
    ASSERT_EQ(steps.size(), 7);
    EXPECT_EQ(steps[0].Step, UpdateStepType::Message);
    EXPECT_EQ(steps[0].MessageKind, PromptKind::Warning);
    EXPECT_EQ(steps[0].Text, QStringLiteral("Read this"));
    EXPECT_EQ(steps[1].Text, QStringLiteral("Read this"));
    EXPECT_EQ(steps[2].Step, UpdateStepType::Note);
    EXPECT_EQ(steps[2].Text, QStringLiteral("The Version Number has changed, so you *SHOULD* Download and Install now!"));
    EXPECT_EQ(steps[3].Step, UpdateStepType::ClearChanges);
    EXPECT_EQ(steps[4].Text, QStringLiteral("Fixed A"));
    EXPECT_EQ(steps[5].Step, UpdateStepType::ShowUpdateDialog);
    // "error" is not "Error": the type stays a warning.
    EXPECT_EQ(steps[6].MessageKind, PromptKind::Warning);
}
