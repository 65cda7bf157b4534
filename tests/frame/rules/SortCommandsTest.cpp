/*
 * Checks the sort commands offered for the start list, from their table to the order they leave
 * behind. The fixture fills the first half of the global race through Add and Time1, Run looks a
 * command up by name and applies it to a range of positions, and Bibs returns the resulting order
 * as one string. Commands that ask the user something get their answers from scripted prompts,
 * which also record what was shown. Tests with several cases call SetUp again for each one, so
 * every case starts from an empty race.
 */
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "frame/rules/SortCommands.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <string>
#include <vector>

using namespace pistora;

namespace {

// Microseconds since midnight: 10 hours are 36000 seconds, times 1000000.
constexpr qint64 TenOClock = 36000000000LL;

// Scripted prompts that also keep the starting text of every input.
class InputRecordingPrompts : public test::ScriptedPrompts {
public:
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        // The caption and text are recorded before the base class runs, since it can replace value
        // with the scripted answer.
        captions << caption;
        startTexts << value;
        return ScriptedPrompts::inputQuery(caption, prompt, value);
    }
    QStringList captions;
    QStringList startTexts;
};

// This class shares its name with the function that returns the command table, so tests of the
// fixture have to call that function with its namespace.
class SortCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        H().NumRuns = 2;
        H().RaceType = 2;
        H().RaceLevel = QLatin1Char('U');
    }
    void TearDown() override { test::ResetProgramGlobals(); }

    static HeaderDataType &H() { return Race.Sex[1].NonComp.Header; }

    static CompetitorType &Add(const QString &bib)
    {
        SexType &half = Race.Sex[1];
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.StartNumber = bib;
        c.Name = QStringLiteral("Racer ") + bib;
        return c;
    }

    // Gives a competitor a valid first run. The milliseconds are scaled to the microseconds of the
    // clock, so 62000 puts the finish 62000000 after the start.
    static void Time1(CompetitorType &c, qint32 ms)
    {
        c.Time[1].Status = 1;
        c.Time[1].Start = TenOClock;
        c.Time[1].Finish = TenOClock + qint64(ms) * 1000;
    }

    static std::string Bibs()
    {
        QStringList bibs;
        for (int i = 1; i <= Race.Sex[1].NumberComps; ++i)
            bibs << Race.Sex[1].Comp[i].Bib;
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    // An unknown name also gives false, so expecting true proves both that the command exists and
    // that it ran.
    static bool Run(const char *name, int first, int last)
    {
        const SortCommandType *command = FindSortCommand(QString::fromLatin1(name));
        return command && RunSortCommand(*command, first, last);
    }
};

TEST_F(SortCommands, TableHasEveryEntryOnceWithItsSubmenu)
{
    QSet<QString> names;
    QList<QStringList> paths;
    for (const SortSubmenuType &s : SortSubmenus())
        paths.append(s.Path);
    for (const SortCommandType &c : pistora::SortCommands()) {
        EXPECT_FALSE(names.contains(c.Name)) << c.Name.toStdString();
        names.insert(c.Name);
        // An entry is either at the top level, with an empty path, or in a submenu that the table
        // declares. A path without its submenu would leave the entry with nowhere to go.
        EXPECT_TRUE(c.Path.isEmpty() || paths.contains(c.Path)) << c.Name.toStdString();
        // The two must agree in both directions: an ordering needs its function, and other kinds
        // must not carry one.
        EXPECT_EQ(c.Kind == SortCommandKind::Ordering, bool(c.Ordering)) << c.Name.toStdString();
    }
    for (const char *name : {"Ascending1", "Descending25", "Ascending27", "Ascending28", "Random1", "Random2",
                             "Round52", "FinalRound1", "PreQLast1", "HalfPFinalOrder1", "Bibboon1st1",
                             "Masters2ndRunSortOptions1", "RunningorderbyClass1", "SplitOddEven1"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"SecondRun1", "Combined1", "FISPoints1", "ThirdRun1", "BoarderX1", "ParaCategory1", "Custom11", "Custom21"}) {
        bool found = false;
        for (const SortSubmenuType &s : SortSubmenus())
            found = found || s.Name == QLatin1String(name);
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(SortCommands, EntriesRunTheirOrdering)
{
    struct Case {
        const char *name;
        std::function<void(CompetitorType &, int)> set; // competitor, 0-based index in "1 2 3 4"
        const char *expected;
    };
    // Competitors 1 and 4 share the sitting category. The expected orders are 2 3 1 4 and 1 4 3 2,
    // so 1 stays ahead of 4 both ways: equal entries keep their place and descending is not a
    // plain reversal.
    const char *paraClasses[] = {"LW 10-1", "B1", "LW 1", "LW 11"}; // sitting, vision, standing, sitting
    // These values tell number order from text order. As numbers they run 9, 10, 20, 100, which
    // gives 2 1 4 3; as text they run 10, 100, 20, 9, which gives 1 3 4 2, the result expected of
    // Ascending23.
    const char *customs[] = {"10", "9", "100", "20"};
    // Zero means that no first run is entered. That competitor must come last, not first, so the
    // expected order is 4 2 1 3.
    const qint32 times[] = {62000, 61000, 0, 60000};
    const std::vector<Case> cases = {
        {"Descending1", [](CompetitorType &, int) {}, "4 3 2 1"},
        {"Ascending28", [&](CompetitorType &c, int i) { c.ParaClass = QString::fromLatin1(paraClasses[i]); }, "2 3 1 4"},
        // Named Ascending27, this is the descending entry of para categories.
        {"Ascending27", [&](CompetitorType &c, int i) { c.ParaClass = QString::fromLatin1(paraClasses[i]); }, "1 4 3 2"},
        {"Random1", [](CompetitorType &, int) {}, "4 3 2 1"}, // "Reverse Current Order"
        {"Ascending22", [&](CompetitorType &c, int i) { c.Custom[1] = QString::fromLatin1(customs[i]); }, "2 1 4 3"},
        {"Ascending23", [&](CompetitorType &c, int i) { c.Custom[1] = QString::fromLatin1(customs[i]); }, "1 3 4 2"},
        {"Ascending24", [&](CompetitorType &c, int i) { c.Custom[2] = QString::fromLatin1(customs[i]); }, "2 1 4 3"},
        {"Ascending10", [&](CompetitorType &c, int i) { if (times[i]) Time1(c, times[i]); }, "4 2 1 3"},
        {"SplitOddEven1", [](CompetitorType &, int) {}, "1 3 2 4"},
        {"Ascending5", [](CompetitorType &c, int i) { c.Team = QString(QChar(u'D' - i)); }, "4 3 2 1"},
    };
    for (const Case &c : cases) {
        // Clears the race by hand, because the framework calls SetUp once per test and not once
        // per case.
        SetUp();
        for (int i = 0; i < 4; ++i)
            c.set(Add(QString::number(i + 1)), i);
        EXPECT_TRUE(Run(c.name, 1, 4)) << c.name;
        EXPECT_EQ(Bibs(), c.expected) << c.name;
    }
}

TEST_F(SortCommands, OppositeEntriesGiveOppositeOrdersAndRangesHold)
{
    H().NumRuns = 1;
    // All times differ, so without ties the descending order must be the exact reverse of the
    // ascending one. With one run, the best run is the first.
    const qint32 times[] = {62000, 61000, 63000, 60000, 64000};
    for (int i = 0; i < 5; ++i)
        Time1(Add(QString::number(i + 1)), times[i]);
    // "Third Run" and "Best (of 2 runs)" both order by the best run.
    ASSERT_TRUE(Run("Ascending13", 1, 5));
    EXPECT_EQ(Bibs(), "4 2 1 3 5");
    ASSERT_TRUE(Run("Descending13", 1, 5));
    EXPECT_EQ(Bibs(), "5 3 1 2 4");
    ASSERT_TRUE(Run("Ascending19", 1, 5));
    EXPECT_EQ(Bibs(), "4 2 1 3 5");
    // Only positions 2..4 move.
    ASSERT_TRUE(Run("Descending3", 2, 4));
    EXPECT_EQ(Bibs(), "4 3 2 1 5");
}

TEST_F(SortCommands, ConfirmationsGuardTheMastersOrders)
{
    struct Case {
        const char *name;
        const char *text;
    };
    const Case cases[] = {
        {"Ascending17",
         "The order for this will be:\r\rGroup A Men's Classes 1-4\rGroup B Men's Classes 5-7\rGroup C Women's Classes "
         "1-14\rGroup D Men's Classes 8-14"},
        {"Descending17",
         "The order for this will be:\r\rGroup D Men's Classes 8-14\rGroup C Women's Classes 1-14\rGroup B Men's Classes "
         "5-7\rGroup A Men's Classes 1-4"},
        {"RunningorderbyClass1",
         "The running order will be sorted as follows:\r\rF13...M13...F12...M12...F11...M11...F10...M10...\rF9...F8..."
         "F7...F6...F5...F4...F3...F2...F1...\rM9...M8...M7...M6...M5...M4...M3...M2...M1"},
    };
    for (const Case &c : cases) {
        SetUp();
        H().Masters = true;
        // Bib 2 is the only woman and belongs to group C, between two men of group D. Each of the
        // three orders puts her before or after both men, so none can leave 1 2 3 unchanged.
        const char *classes[] = {"9", "2", "12"};
        const char sexes[] = {'M', 'F', 'M'};
        for (int i = 0; i < 3; ++i) {
            CompetitorType &comp = Add(QString::number(i + 1));
            comp.CompClass = QString::fromLatin1(classes[i]);
            comp.MastersSex = QLatin1Char(sexes[i]);
        }
        {
            // The block ends the life of the first prompts before the second are made, so the
            // cancelled and the confirmed run keep separate answers and records. Cancelling must
            // leave the order untouched.
            test::ScriptedPrompts prompts;
            prompts.answer(PromptButton::Cancel);
            EXPECT_FALSE(Run(c.name, 1, 3)) << c.name;
            EXPECT_EQ(prompts.texts, QStringList{QString::fromLatin1(c.text)}) << c.name;
            EXPECT_EQ(Bibs(), "1 2 3") << c.name;
        }
        test::ScriptedPrompts prompts;
        prompts.answer(PromptButton::Ok);
        EXPECT_TRUE(Run(c.name, 1, 3)) << c.name;
        EXPECT_NE(Bibs(), "1 2 3") << c.name;
    }
}

TEST_F(SortCommands, BibboOnFirst)
{
    // The result of BibboOnFirst and a changed order are separate expectations. A rejected entry
    // such as abc or 0 still returns true with nothing moved, while a cancel returns false.
    struct Case {
        const char *name;
        int finishers;   // of 20 competitors
        bool tieAt15;    // 15th and 16th equal
        const char *typed; // nullptr cancels
        bool redraw;
        const char *message; // nullptr: none
        bool reordered;
    };
    // A tie at the limit widens the group from 15 to 16, and too few results shrink it to the 12
    // that exist. The entry beyond 32 bits is neither sorted nor answered with a message.
    const std::vector<Case> cases = {
        {"no tie", 20, false, "15", true, nullptr, true},
        {"a tie widens the group", 20, true, "15", true, "There was a tie for 15th so 16 were reversed !", true},
        {"too few first-run results", 12, false, "15", true, "12 were reversed !", true},
        {"not a number", 20, false, "abc", true, "'abc'\r\rInvalid entry for number to reverse in Bibbo", false},
        {"zero", 20, false, "0", true, "'0'\r\rInvalid entry for number to reverse in Bibbo", false},
        {"negative", 20, false, "-3", true, "'-3'\r\rInvalid entry for number to reverse in Bibbo", false},
        {"beyond 32 bits", 20, false, "99999999999", false, nullptr, false},
        {"cancel", 20, false, nullptr, false, nullptr, false},
    };
    for (const Case &c : cases) {
        SetUp();
        H().NumToReverse = 0;
        // Listed slowest first, so any ordering by the first run moves them.
        for (int i = 1; i <= 20; ++i) {
            CompetitorType &comp = Add(QString::number(i));
            // Only the highest bibs get a time. With 12 finishers these are bibs 9 to 20, and bib
            // 20 is the fastest at 70000.
            if (i > 20 - c.finishers)
                Time1(comp, 90000 - i * 1000);
        }
        // Bib 20 is first, so bib 6 is 15th with 84000. Giving bib 5 the same time makes the tie
        // fall exactly on the limit.
        if (c.tieAt15) // the 15th and 16th fastest: bibs 6 and 5
            Time1(Race.Sex[1].Comp[5], 90000 - 6 * 1000);
        const std::string before = Bibs();
        InputRecordingPrompts prompts;
        // A null string stands for cancelling the input, which is different from typing an empty
        // text.
        prompts.input(c.typed ? QString::fromLatin1(c.typed) : QString());
        SetErrorTraceOn(true);
        ClearErrorTrace();
        EXPECT_EQ(BibboOnFirst(1, 20), c.redraw) << c.name;
        EXPECT_EQ(prompts.captions, QStringList{QStringLiteral("Bibbo")}) << c.name;
        EXPECT_EQ(prompts.startTexts, QStringList{QStringLiteral("0")}) << c.name;
        const QStringList shown = prompts.texts.mid(1); // after the input's own prompt
        EXPECT_EQ(shown, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.name;
        // Compared with the order before the call, so the check does not depend on where each bib
        // ends up.
        EXPECT_EQ(Bibs() != before, c.reordered) << c.name;
        SetErrorTraceOn(false);
    }
}

TEST_F(SortCommands, BibboStartsFromTheHeadersNumberToReverse)
{
    // Bib 1 is the fastest and the list is already in time order, so the only visible change is
    // the reversal of the first three.
    for (int i = 1; i <= 5; ++i)
        Time1(Add(QString::number(i)), 60000 + i * 100);
    H().NumToReverse = 3;
    InputRecordingPrompts prompts;
    prompts.input(QStringLiteral("3"));
    EXPECT_TRUE(BibboOnFirst(1, 5));
    EXPECT_EQ(prompts.startTexts, QStringList{QStringLiteral("3")});
    EXPECT_EQ(Bibs(), "3 2 1 4 5");
}

} // namespace
