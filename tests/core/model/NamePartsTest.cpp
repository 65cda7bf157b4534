/*
 * Checks small helpers that work on text and settings: splitting competitor and official names,
 * the snow seed mark, a prompt with a length limit, the spreading of proxy options, and the time
 * of day in milliseconds. The name helpers only read the record they are given. The prompt, proxy
 * and time tests depend on shared state instead, so they use scripted answers, a listener that is
 * removed again and a fake clock.
 */
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/NameParts.h"
#include "core/model/ProxySettings.h"
#include "core/model/RaceData.h"

#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(NamePartsTest, CompetitorNameSplitsAtTheFirstComma)
{
    // Only the first comma splits, so later ones stay in the first name. Blanks around the first
    // name are dropped, but a blank before the comma stays with the last name, as in "De la Cruz
    // ". Without a comma the whole text is the last name.
    const struct {
        const char *name;
        const char *last;
        const char *first;
    } cases[] = {
        {"Smith, John", "Smith", "John"},
        {"Smith,John  ", "Smith", "John"},
        {"Smith", "Smith", ""},
        {", John", "", "John"},
        {"", "", ""},
        {"De la Cruz , Ana, Maria", "De la Cruz ", "Ana, Maria"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CompetitorType competitor;
        competitor.Name = QString::fromLatin1(c.name);
        EXPECT_EQ(CompetitorLastName(competitor), QString::fromLatin1(c.last));
        EXPECT_EQ(CompetitorFirstName(competitor), QString::fromLatin1(c.first));
    }
}

TEST(NamePartsTest, OfficialEntrySplitsIntoNameAndNation)
{
    // The opening bracket separates the two parts, and the closing one may be absent: "Brun, Anna
    // ( SU" still gives SU. Blanks next to the bracket belong to neither part.
    const struct {
        const char *entry;
        const char *name;
        const char *nation;
    } cases[] = {
        {"Brun, Anna (SUI)", "Brun, Anna", "SUI"},
        {"Brun, Anna   ( SU", "Brun, Anna", "SU"},
        {"Brun, Anna", "Brun, Anna", ""},
        {"(USA)", "", "USA"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        OfficialType official;
        official.Name = QString::fromLatin1(c.entry);
        EXPECT_EQ(OfficialNamePart(official), QString::fromLatin1(c.name));
        EXPECT_EQ(OfficialNationPart(official), QString::fromLatin1(c.nation));
    }
}

TEST(NamePartsTest, SnowSeedMarkIsOneCharacter)
{
    CompetitorType competitor;
    // The unseeded mark is a blank and not an empty text, so the width stays the same in both
    // cases.
    EXPECT_EQ(SnowSeedMark(competitor), QStringLiteral(" "));
    competitor.SnowSeed = true;
    EXPECT_EQ(SnowSeedMark(competitor), QStringLiteral("*"));
}

TEST(NamePartsTest, LimitedPromptKeepsAtMostTheMaximumAndCancelKeepsTheValue)
{
    const struct {
        const char *name;
        QString answer; // a null text cancels
        bool confirmed;
        const char *expected;
    } cases[] = {
        {"eleven characters typed", QStringLiteral("ABCDEFGHIJK"), true, "ABCDEFGHIJ"},
        {"within the limit", QStringLiteral("Short"), true, "Short"},
        {"emptied", QStringLiteral(""), true, ""},
        {"cancelled", QString(), false, "Old value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPrompts prompts;
        prompts.input(c.answer);
        // Set before the call to show the difference between the last two cases: a confirmed empty
        // answer replaces it, a cancelled one does not. Of eleven letters typed, the first ten are
        // kept.
        QString value = QStringLiteral("Old value");
        EXPECT_EQ(InputQueryLimited(QStringLiteral("Report"), QStringLiteral("Title"), value, 10), c.confirmed);
        EXPECT_EQ(value, QString::fromLatin1(c.expected));
    }
}

TEST(NamePartsTest, ProxyOptionsReachEveryKindOfClient)
{
    struct Case {
        const char *name;
        QString server;
        ProxyConfigType getHelper;
    };
    const Case cases[] = {
        {"no server: the GET helper gets port 80 and no credentials", QString(), {QString(), 80, QString(), QString()}},
        {"blank server counts as none", QStringLiteral("  "), {QString(), 80, QString(), QString()}},
        {"server set: the GET helper gets the options",
         QStringLiteral("proxy.local"),
         {QStringLiteral("proxy.local"), 3128, QStringLiteral("crew"), QStringLiteral("pw")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OptionsType options;
        options.ProxyServer = c.server;
        options.ProxyPort = 3128;
        options.ProxyUserName = QStringLiteral("crew");
        options.ProxyPassword = QStringLiteral("pw");
        ProxyTargetsType heard;
        // The listener writes to a local variable, so it must be removed before that variable goes
        // out of scope at the end of the pass.
        SetProxySettingsListener([&](const ProxyTargetsType &targets) { heard = targets; });
        ApplyProxySettings(options);
        SetProxySettingsListener({});
        // The general clients get the options exactly as entered, even with a blank server. Only
        // the GET helper falls back to port 80 and empty credentials.
        const ProxyConfigType clients{c.server, 3128, QStringLiteral("crew"), QStringLiteral("pw")};
        EXPECT_EQ(AppliedProxySettings().Clients, clients);
        EXPECT_EQ(AppliedProxySettings().GetHelper, c.getHelper);
        EXPECT_EQ(heard, AppliedProxySettings());
    }
}

TEST(NamePartsTest, NowMsOfDayIsTheClocksTimeOfDay)
{
    test::FakeClock clock;
    // This is 13:00:05.123456, or 46805123456 microseconds. The LL is needed because the product
    // does not fit a 32-bit int. The expected 46805123 shows that the last 456 microseconds are
    // cut off.
    clock.setTimeOfDayMicro((13LL * 3600 + 5) * 1000000 + 123456);
    EXPECT_EQ(NowMsOfDay(), (13 * 3600 + 5) * 1000 + 123);
}
