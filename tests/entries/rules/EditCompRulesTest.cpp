/*
 * Drives the competitor editor the way its form would: a test fills the text boxes, calls the
 * handler for leaving a box or choosing from a list, and checks the boxes, the edited record and
 * the prompts raised. The fixture sets up a race in the shared header, and Open puts either a
 * cleared record or a copy of a stored one into the editor. Header flags are set before the form
 * is shown, and texts are typed afterwards, since showing it fills the boxes from the record.
 * WriteBack or an accepted OK then moves the boxes into the record, where the stored values are
 * compared.
 */
#include "entries/rules/EditCompRules.h"

#include "core/base/Clock.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "support/CleanProgram.h"

#include <QDate>
#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// USCSA members for the tests: number U100 of school "UVM", name "SMITH, ANNA", national 6123456.
class FakeUSCSAList : public CompetitorListLookups {
public:
    // Constructing the fake makes it the program's lookup object, and destroying it installs
    // nullptr again. A test therefore holds it as a local variable, so that the registered pointer
    // does not outlive the object.
    FakeUSCSAList() { InstallCompetitorListLookups(this); }
    ~FakeUSCSAList() override { InstallCompetitorListLookups(nullptr); }
    int USCSACount() const override { return count; }
    // Just the last seven characters are compared, so a code with a prefix, such as "E6123456", is
    // found as well. On a miss both outputs keep what the caller had in them.
    bool FindUSCSAByUSSAID(const QString &national, QString &number, QString &school) const override
    {
        if (count == 0 || national.right(7) != QLatin1String("6123456"))
            return false;
        number = QStringLiteral("U100");
        school = QStringLiteral("UVM");
        return true;
    }
    bool FindUSCSASchoolByID(const QString &number, QString &school) const override
    {
        // Clearing first means a failed search leaves an empty school, unlike the two other
        // lookups, which leave their outputs untouched. The number is trimmed but its case counts:
        // " U100 " is found and "u100" is not.
        school.clear();
        if (count == 0 || number.trimmed() != QLatin1String("U100"))
            return false;
        school = QStringLiteral("UVM");
        return true;
    }
    bool FindUSCSAIDByNameAndSchool(const QString &name, const QString &school, QString &number) const override
    {
        // Both texts are upper-cased before comparing, so "Smith, Anna" with "uvm" is a match, but
        // blanks are not trimmed.
        if (count == 0 || name.toUpper() != QLatin1String("SMITH, ANNA") || school.toUpper() != QLatin1String("UVM"))
            return false;
        number = QStringLiteral("U100");
        return true;
    }
    // Setting this to 0 during a test makes the list look as if it had not been downloaded:
    // USCSACount gives 0 and all three lookups fail.
    int count = 1;
};

// Gives each test an ordinary two-run, non-FIS race in the USA with three age classes. Tests that
// need another kind of race change the header themselves before they show the form.
class EditCompRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the values below are laid over the state it leaves.
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = CurrentHeader();
        h.RaceLevel = u'U';
        h.RaceType = 2;
        h.NumRuns = 2;
        h.LGB = QStringLiteral("USSA");
        h.Country = QStringLiteral("USA");
        // The race date fixes the latest year of birth that is accepted, 2024, and the ages from
        // which a class is chosen.
        h.RaceDate = ToDateValue(QDate(2024, 1, 20));
        ClassDataType &classes = ProgramDefaults.ClassData;
        // Each number is the highest age of its class. Born in 2009 gives 15 in 2024, which is
        // over 13 but within 15, hence U16; 1960 gives 64, hence Open.
        classes.ClassItem[1] = {13, QStringLiteral("U14")};
        classes.ClassItem[2] = {15, QStringLiteral("U16")};
        classes.ClassItem[3] = {99, QStringLiteral("Open")};
    }

    void AddCompetitor(const QString &bib, const QString &name, const QString &national = QString(),
                       const QString &fis = QString())
    {
        SexType &half = CurrentHalf();
        // Competitors count from 1, so the first one added is number 1, and 0 stays free to mean a
        // new competitor in Open. The count goes up in the same step, which makes the record part
        // of the current half before its fields are filled.
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.Name = name;
        c.USSANumber = national;
        c.FISNumber = fis;
    }

    // The editor on a copy of competitor `who` (0: a new competitor).
    void Open(int who)
    {
        if (who == 0) {
            editor.ClearEditComp();
        } else {
            // The editor works on this copy, so what a test types shows in editor.EditComp, and a
            // later Open of the same number starts again from the stored record.
            editor.EditComp = CurrentHalf().Comp[who];
            // The duplicate checks need to know which stored record the copy came from; otherwise
            // a competitor's own bib and name would be reported.
            editor.EditWho = who;
        }
        // This comes last because it fills the boxes from EditComp; called earlier it would show
        // the previous record.
        editor.FormShow(true);
    }

    EditCompRules editor;
};

TEST_F(EditCompRulesTest, YearOfBirthIsCheckedAndSetsTheClass)
{
    Open(0);
    // A refused year leaves the class alone and empties the box, while an empty year is accepted
    // and changes nothing. The year 1900 is in range, but an age of 124 is above the last class
    // limit of 99, so the class stays too.
    struct Case {
        const char *typed;
        bool accepted;
        const char *classAfter;
    } cases[] = {
        {"1899", false, "J-1"}, {"19x5", false, "J-1"}, {"2025", false, "J-1"}, {"", true, "J-1"},
        {" 2009 ", true, "U16"}, {"1960", true, "Open"}, {"1900", true, "J-1"},
    };
    for (const Case &c : cases) {
        prompts.texts.clear();
        // "J-1" is not in the class table, so finding it afterwards proves that no class was
        // assigned. It is put back for each case because an accepted year may have replaced it.
        editor.Boxes.Class = QStringLiteral("J-1");
        editor.Boxes.YearOfBirth = QString::fromLatin1(c.typed);
        EXPECT_EQ(editor.LeaveYearOfBirth(), c.accepted) << c.typed;
        EXPECT_EQ(editor.Boxes.Class, QString::fromLatin1(c.classAfter)) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(prompts.texts.isEmpty()) << c.typed;
        } else {
            // A fatal check, because the next statement reads the first message and there must be
            // one.
            ASSERT_EQ(prompts.texts.size(), 1) << c.typed;
            EXPECT_EQ(prompts.texts[0], QString::fromLatin1(c.typed).trimmed() +
                                            QStringLiteral("\r\rInvalid year of birth, must be in the range 1900 - 2024"));
            EXPECT_TRUE(editor.Boxes.YearOfBirth.isEmpty());
        }
    }
    // A Canadian race keeps the class typed.
    CurrentHeader().Country = QStringLiteral("CAN");
    // The same year gave U16 above, so the country is the one thing that makes the difference
    // here.
    editor.Boxes.Class = QStringLiteral("J-1");
    editor.Boxes.YearOfBirth = QStringLiteral("2009");
    EXPECT_TRUE(editor.LeaveYearOfBirth());
    EXPECT_EQ(editor.Boxes.Class, QStringLiteral("J-1"));
}

TEST_F(EditCompRulesTest, AmountPaidReadsCompAndDecimals)
{
    Open(0);
    EXPECT_EQ(editor.Boxes.Amount, QString()); // 0 shows empty
    struct Case {
        const char *typed;
        const char *shown;
        // Amounts are stored in hundredths, so "12.5" becomes 1250 and is shown as "12.50".
        // ComplimentaryEntry is a marker held in the same field, set by typed text that begins
        // with c in either case.
        qint32 stored;
    } cases[] = {{"c25", "Comp", ComplimentaryEntry}, {"C", "Comp", ComplimentaryEntry}, {"12.5", "12.50", 1250},
                 {"12", "12.00", 1200},                {"", "", 0}};
    editor.Boxes.Name = QStringLiteral("Smith, Anna");
    // The cases share one editor, and the empty text comes after "12". It must therefore bring the
    // stored 1200 back to 0, not just leave a fresh record at 0.
    for (const Case &c : cases) {
        editor.Boxes.Amount = QString::fromLatin1(c.typed);
        editor.LeaveAmount();
        EXPECT_EQ(editor.Boxes.Amount, QString::fromLatin1(c.shown)) << c.typed;
        editor.WriteBack();
        EXPECT_EQ(editor.EditComp.AmountPaid, c.stored) << c.typed;
    }
    // The opposite direction: the marker already in the record has to be shown as the word and not
    // as a number.
    editor.EditComp.AmountPaid = ComplimentaryEntry;
    editor.LoadBoxes();
    EXPECT_EQ(editor.Boxes.Amount, QStringLiteral("Comp"));
}

TEST_F(EditCompRulesTest, ANameOfBlanksKeepsTheEditorOpenAndDropsTheRequests)
{
    Open(0);
    editor.Boxes.Name = QStringLiteral("   ");
    // All four requests are raised so that the refusal has to drop each of them. One left standing
    // would still be pending when the user corrects the name and presses OK again.
    editor.WantNext = editor.WantPrevious = editor.WantInsertNext = editor.WantTODEdit = true;
    EXPECT_FALSE(editor.OKButtonClick());
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Cannot create a competitor without a name")});
    EXPECT_FALSE(editor.WantNext || editor.WantPrevious || editor.WantInsertNext || editor.WantTODEdit);
    EXPECT_TRUE(editor.EditComp.Name.isEmpty()); // nothing was written back

    // The name is stored as typed, blanks and all.
    editor.Boxes.Name = QStringLiteral(" Smith, Anna ");
    // Blanks count only when there is nothing else in the name; here they neither block the OK nor
    // get trimmed.
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(editor.EditComp.Name, QStringLiteral(" Smith, Anna "));
}

TEST_F(EditCompRulesTest, ANewCompetitorHasNoPointsAndNoChangeNumberYet)
{
    // Read before the editor opens, so that a change number used up merely by opening it would
    // show as a difference below.
    const qint32 next = NextChangeSequence;
    Open(0);
    EXPECT_EQ(editor.EditWho, 0);
    EXPECT_EQ(editor.EditComp.CompID, 0);
    EXPECT_EQ(editor.EditComp.ChangeStamp, 0);
    EXPECT_EQ(NextChangeSequence, next);
    for (int i = 1; i <= 6; ++i) {
        // Points are kept in hundredths, so 99999 is the 999.99 that the box shows for someone
        // without points. The slots count from 1.
        EXPECT_EQ(editor.EditComp.UssaPoints[i], 99999) << i;
        EXPECT_EQ(editor.EditComp.FisPoints[i], 99999) << i;
    }
    EXPECT_EQ(editor.EditComp.XCPoints[1], 99999);
    EXPECT_EQ(editor.Boxes.National[2], QStringLiteral("999.99"));
}

TEST_F(EditCompRulesTest, DuplicateWarningsSkipTheCompetitorBeingEdited)
{
    // This record is number 1 and the next is number 2. The lower-case bib lets the test show that
    // "F1" and "f1" count as the same bib.
    AddCompetitor(QStringLiteral("f1"), QStringLiteral("Jones, Bob"), QStringLiteral("E555"), QStringLiteral("501"));
    AddCompetitor(QStringLiteral("7"), QStringLiteral("Smith, Anna"), QStringLiteral("6123456"));

    // Number 2 is edited, so its own bib, name and national number are each found in the list and
    // must be passed over.
    Open(2);
    editor.LeaveBib(); // its own bib
    editor.LeaveName();
    editor.CheckDuplicateCodes();
    EXPECT_TRUE(prompts.texts.isEmpty());

    editor.Boxes.Bib = QStringLiteral("F1");
    editor.LeaveBib();
    editor.Boxes.Name = QStringLiteral("JONES, BOB");
    editor.LeaveName();
    EXPECT_EQ(prompts.texts, (QStringList{QStringLiteral("F1\r\rCompetitor with this bib already exists!"),
                                          QStringLiteral("JONES, BOB\r\rCompetitor with this name already exists!")}));

    // While a timing screen holds the bib box, the name is not compared.
    prompts.texts.clear();
    // FormShow is called with false for this case; the same name that was reported a moment ago
    // now raises nothing.
    editor.FormShow(false);
    editor.Boxes.Name = QStringLiteral("Jones, Bob");
    editor.LeaveName();
    EXPECT_TRUE(prompts.texts.isEmpty());

    // Codes: the FIS number only on FIS races, exact comparison, one message.
    editor.Boxes.FISNumber = QStringLiteral("501");
    editor.Boxes.NationalNumber = QStringLiteral("E555");
    editor.CheckDuplicateCodes();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("E555\r\rCompetitor with this USSA Number already exists!")});
    prompts.texts.clear();
    // On an FIS race both codes match again and a single message appears, for the FIS number, so
    // that one takes precedence. The form is shown again after the level changes, and the codes
    // are typed after that because showing it refills the boxes.
    CurrentHeader().RaceLevel = u'F';
    editor.FormShow(true);
    editor.Boxes.FISNumber = QStringLiteral("501");
    editor.Boxes.NationalNumber = QStringLiteral("E555");
    editor.CheckDuplicateCodes();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("501\r\rCompetitor with this FIS Number already exists!")});
    prompts.texts.clear();
    // Case matters for codes, unlike bibs and names: "e555" does not match the stored "E555". The
    // FIS box is emptied so that it cannot raise a message of its own.
    editor.Boxes.NationalNumber = QStringLiteral("e555");
    editor.Boxes.FISNumber.clear();
    editor.CheckDuplicateCodes();
    EXPECT_TRUE(prompts.texts.isEmpty());
}

// Where the second-run form of a status is not allowed, the editor warns and stores the plain
// status instead: "dns2" becomes StatusDNS on levels 'U' and 'F', and StatusDNS2 on level 'M'. The
// wording of the warning differs between the two refused cases.
TEST_F(EditCompRulesTest, SecondRunStatusesNeedAnECOMRace)
{
    Open(0);
    struct Case {
        int run;
        QChar level;
        const char *message;
        qint32 status;
    } cases[] = {
        {1, u'U', "NPS2, DNS2, DNF2 and DSQ2 may only be set ECOM event.", StatusDNS},
        {2, u'F', "NPS2, DNS2, DNF2 and DSQ2 may only be set ECOM events for 1st run.", StatusDNS},
        {1, u'M', "", StatusDNS2},
        {2, u'M', "", StatusDNS2},
    };
    for (const Case &c : cases) {
        prompts.texts.clear();
        CurrentHeader().RaceLevel = c.level;
        editor.FormShow(true);
        editor.Boxes.Result[c.run] = QStringLiteral("dns2");
        editor.LeaveResult(c.run);
        EXPECT_EQ(editor.EditComp.Time[c.run].Status, c.status) << c.run << " " << QString(c.level).toStdString();
        // An empty message in the table stands for a case that must pass without a prompt.
        if (*c.message)
            EXPECT_EQ(prompts.texts, QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_TRUE(prompts.texts.isEmpty());
        // Puts the run back to the plain status, so that a DNS2 from one case is not carried into
        // the next.
        editor.EditComp.Time[c.run].Status = StatusDNS;
    }
}

TEST_F(EditCompRulesTest, ARetypedTimeKeepsTheStoredTimesAndOnlyAChangeIsAudited)
{
    AddCompetitor(QStringLiteral("3"), QStringLiteral("Smith, Anna"));
    TimeType &stored = CurrentHalf().Comp[1].Time[1];
    stored.Status = StatusTime;
    stored.Start = 36000000000LL;
    // The run takes 62.3512 seconds and its box shows 1:02.35, so the last 1200 microseconds are
    // not visible to the user.
    stored.Finish = stored.Start + 62351200;
    Open(1);
    EXPECT_EQ(editor.Boxes.Result[1], QStringLiteral("1:02.35"));

    // Typing the very text that is shown must not count as a change. If it were parsed, the finish
    // would become start plus 62350000 and the hidden 1200 microseconds would be lost.
    editor.Boxes.Result[1] = QStringLiteral("1:02.35");
    editor.LeaveResult(1);
    EXPECT_EQ(editor.EditComp.Time[1], stored);
    // An emptied box leaves the result alone.
    editor.Boxes.Result[1].clear();
    editor.LeaveResult(1);
    EXPECT_EQ(editor.EditComp.Time[1], stored);
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(AuditLineCount(editor.EditComp.Time[1]), 0);

    // Opening again takes a fresh copy of the stored record, so the audit count starts from
    // nothing for the next edit.
    Open(1);
    editor.Boxes.Result[1] = QStringLiteral("1:02.36");
    editor.LeaveResult(1);
    EXPECT_EQ(editor.EditComp.Time[1].Start, stored.Start);
    // A different text replaces the finish and keeps the start: 1:02.36 is 62360000 microseconds
    // after it.
    EXPECT_EQ(editor.EditComp.Time[1].Finish, stored.Start + 62360000);
    EXPECT_TRUE(editor.OKButtonClick());
    ASSERT_EQ(AuditLineCount(editor.EditComp.Time[1]), 1);
    EXPECT_EQ(AuditLineReason(editor.EditComp.Time[1], 1).trimmed(), QStringLiteral("Edit Competitor"));
    EXPECT_EQ(AuditLineCount(editor.EditComp.Time[2]), 0);

    // A disqualification's gate is part of what is audited.
    Open(1);
    editor.Boxes.Result[2] = QStringLiteral("DSQ");
    editor.LeaveResult(2);
    EXPECT_EQ(editor.EditComp.Time[2].Status, StatusDSQ);
    // Status and gate are entered in two steps but confirmed by one OK, which yields a single
    // audit line holding both.
    editor.Boxes.Gate[2] = QStringLiteral("12");
    editor.LeaveGate(2);
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(editor.EditComp.Time[2].GateNumber, 12);
    EXPECT_EQ(AuditLineCount(editor.EditComp.Time[2]), 1);
    EXPECT_TRUE(AuditLineResult(editor.EditComp.Time[2], 1).contains(QStringLiteral("GATE 12")));
}

// Whole words have to be tried before single letters, because "dsq" and "nps" contain the s that
// means DNS when it stands alone. DNS removes both times, DNF removes the finish only, and NPS and
// DSQ keep both.
TEST(EditCompXCFinish, StatusWordsAreReadWholeBeforeLetters)
{
    struct Case {
        const char *typed;
        qint32 status;
        bool startKept;
        bool finishKept;
    } cases[] = {
        {"dsq", StatusDSQ, true, true}, {"s", StatusDNS, false, false}, {"DNS", StatusDNS, false, false},
        {"f", StatusDNF, true, false},  {"p", StatusNPS, true, true},   {"nps", StatusNPS, true, true},
        {"NPS", StatusNPS, true, true}, {"dq", StatusDSQ, true, true},
    };
    for (const Case &c : cases) {
        // Each case gets a new run with both times set, so that a removed time can be told from
        // one that was never there.
        TimeType run;
        run.Status = StatusTime;
        run.Start = 36000000000LL;
        run.Finish = 36100000000LL;
        ApplyXCFinishText(run, QString::fromLatin1(c.typed));
        EXPECT_EQ(run.Status, c.status) << c.typed;
        EXPECT_EQ(run.Start != 0, c.startKept) << c.typed;
        EXPECT_EQ(run.Finish != 0, c.finishKept) << c.typed;
    }
    TimeType run;
    run.Start = 36000000000LL;
    // The finish is a time of day, not a duration: 10:25:30.5 is 37530.5 seconds after midnight,
    // stored as 37530500000 microseconds. The status becomes StatusTime without being set by the
    // caller.
    ApplyXCFinishText(run, QStringLiteral("10:25:30.5"));
    EXPECT_EQ(run.Status, StatusTime);
    EXPECT_EQ(run.Finish, 37530500000LL);
}

TEST_F(EditCompRulesTest, CrossCountryTimesAndTheirStatus)
{
    HeaderDataType &h = CurrentHeader();
    h.XC = true;
    h.XCRaceType = 3;
    // A single run is configured, yet the second leg lives in Time[2] and is edited and audited
    // like the first.
    h.NumRuns = 1;
    Open(0);
    // No start and no finish reads as DNS on both legs of a pursuit.
    EXPECT_EQ(editor.Boxes.XCElapsed[1], QStringLiteral("DNS"));
    // The status follows from which times are present: a start alone reads as DNF, and adding the
    // finish turns it into a timed run. The elapsed time is the difference, 10:25:30.5 less
    // 10:00:00, or 25:30.5.
    editor.Boxes.XCStart[1] = QStringLiteral("10:00:00");
    editor.LeaveXCStart(1);
    EXPECT_EQ(editor.EditComp.Time[1].Status, StatusDNF);
    editor.Boxes.XCFinish[1] = QStringLiteral("10:25:30.5");
    editor.LeaveXCFinish(1);
    EXPECT_EQ(editor.EditComp.Time[1].Status, StatusTime);
    EXPECT_EQ(editor.Boxes.XCElapsed[1], QStringLiteral("25:30.5"));
    editor.Boxes.XCFinish[2] = QStringLiteral("p");
    editor.LeaveXCFinish(2);
    EXPECT_EQ(editor.EditComp.Time[2].Status, StatusNPS);
    EXPECT_EQ(editor.Boxes.XCFinish[2], QStringLiteral("NPS"));
    // The hidden result box follows, so that the change is audited.
    editor.Boxes.Name = QStringLiteral("Smith, Anna");
    EXPECT_TRUE(editor.OKButtonClick());
    // Leg 1 went through DNF before it had a time, but the audit is written on OK, so just one
    // line results.
    EXPECT_EQ(AuditLineCount(editor.EditComp.Time[1]), 1);
    EXPECT_EQ(AuditLineCount(editor.EditComp.Time[2]), 1);
}

TEST_F(EditCompRulesTest, USCSANumberAndClass)
{
    // Installed for this test alone; its count is switched below to play a missing list.
    FakeUSCSAList list;
    CurrentHeader().USCSAEvent = true;
    Open(0);
    // An empty number means none: no message.
    editor.LeaveUSCSANumber();
    EXPECT_TRUE(prompts.texts.isEmpty());

    // Class A or B needs a number. Without one the choice falls back to Unscored/Guest, and the
    // same choice of A is accepted once U100 is in the box.
    editor.Boxes.USCSAClass = QStringLiteral("B");
    editor.ChooseUSCSAClass();
    EXPECT_EQ(editor.Boxes.USCSAClass, QStringLiteral("Unscored/Guest"));
    EXPECT_EQ(prompts.texts,
              QStringList{QStringLiteral("Sorry, the competitor must have a USCSA Number to set the Class to 'A' or 'B'")});

    prompts.texts.clear();
    editor.Boxes.USCSANumber = QStringLiteral("U100");
    editor.LeaveUSCSANumber();
    EXPECT_EQ(editor.Boxes.Team, QStringLiteral("UVM"));
    editor.Boxes.USCSAClass = QStringLiteral("A");
    editor.ChooseUSCSAClass();
    EXPECT_EQ(editor.Boxes.USCSAClass, QStringLiteral("A"));

    // The messages were cleared before U100 was entered, so the check below also shows that the
    // valid number and class A raised none.
    editor.Boxes.USCSANumber = QStringLiteral("U999");
    editor.LeaveUSCSANumber();
    EXPECT_TRUE(editor.Boxes.USCSANumber.isEmpty());
    EXPECT_EQ(prompts.texts,
              QStringList{QStringLiteral("U999\r\rThis is not a valid USCSA number in the current USCSA Competitor List!")});
    prompts.texts.clear();
    // The same unknown number now gets a different message, since with no list at all the number
    // cannot be judged.
    list.count = 0;
    editor.Boxes.USCSANumber = QStringLiteral("U999");
    editor.LeaveUSCSANumber();
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral(
                                 "To enter a USCSA Number the USCSA Competitor\rList must be downloaded!\r\r"
                                 "The list is downloaded via the internet using the\rbutton on the top right of the "
                                 "Factors / Lists tab.")});

    // Name and school together give the number.
    list.count = 1;
    // The lookup ignores case, so the lower-case team still finds U100. Leaving the team box is
    // what triggers it.
    editor.Boxes.Name = QStringLiteral("Smith, Anna");
    editor.Boxes.Team = QStringLiteral("uvm");
    editor.LeaveTeam();
    EXPECT_EQ(editor.Boxes.USCSANumber, QStringLiteral("U100"));
    // A stored class not in the list shows as Unscored/Guest; the class is written on USCSA races only.
    editor.EditComp.USCSAClass = QStringLiteral("Z");
    editor.LoadBoxes();
    EXPECT_EQ(editor.Boxes.USCSAClass, QStringLiteral("Unscored/Guest"));
}

TEST_F(EditCompRulesTest, GenderOnMastersRaces)
{
    CurrentHeader().Masters = true;
    Open(0);
    EXPECT_EQ(editor.Boxes.Gender, QStringLiteral("Male"));
    // The return value tells whether the key was taken. Either case works, and the record always
    // receives the capital letter.
    EXPECT_FALSE(editor.GenderKey(u'x'));
    EXPECT_TRUE(editor.GenderKey(u'f'));
    EXPECT_EQ(editor.Boxes.Gender, QStringLiteral("Female"));
    editor.Boxes.Name = QStringLiteral("Smith, Anna");
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(editor.EditComp.MastersSex, QChar(u'F'));
    editor.GenderKey(u'M');
    editor.WriteBack();
    EXPECT_EQ(editor.EditComp.MastersSex, QChar(u'M'));
}

TEST_F(EditCompRulesTest, ParaClassGivesTheFactorOfTheDiscipline)
{
    HeaderDataType &h = CurrentHeader();
    h.ParaEvent = true;
    h.RaceType = 3; // giant slalom
    Open(0);
    EXPECT_EQ(editor.Boxes.ParaClass, QStringLiteral("-none-"));
    // Choosing a class writes the class and its factor into the record at once, with no WriteBack.
    // Factors are kept in ten-thousandths, so 10000 is 1.0000 and a typed 0.85 becomes 8500.
    editor.Boxes.ParaClass = QStringLiteral("LW 6/8-2");
    editor.ChooseParaClass();
    EXPECT_EQ(editor.EditComp.ParaClass, QStringLiteral("LW 6/8-2"));
    EXPECT_EQ(editor.EditComp.ParaFactor, 10000);
    EXPECT_EQ(editor.Boxes.ParaFactor, QStringLiteral("1.0000"));
    editor.Boxes.ParaFactor = QStringLiteral("0.85");
    editor.LeaveParaFactor();
    EXPECT_EQ(editor.EditComp.ParaFactor, 8500);
    EXPECT_EQ(editor.Boxes.ParaFactor, QStringLiteral("0.8500"));
    // Choosing none clears the factor as well, including the one typed by hand just before.
    editor.Boxes.ParaClass = QStringLiteral("-none-");
    editor.ChooseParaClass();
    EXPECT_TRUE(editor.EditComp.ParaClass.isEmpty());
    EXPECT_EQ(editor.EditComp.ParaFactor, 0);
    EXPECT_TRUE(editor.Boxes.ParaFactor.isEmpty());

    // A finished run shows the actual time in its box and the adjusted time on the gate label.
    editor.EditComp.ParaFactor = 5000;
    editor.EditComp.Time[1].Status = StatusTime;
    editor.EditComp.Time[1].Start = 1;
    editor.EditComp.Time[1].Finish = 1 + 60000000;
    editor.ShowRunResults();
    EXPECT_EQ(editor.Boxes.Result[1], QStringLiteral("1:00.00"));
    EXPECT_EQ(editor.Boxes.GateLabel[1], QStringLiteral("<--- Actual Time    Adjusted Time --->  30.00"));
}

TEST_F(EditCompRulesTest, TelemarkPenaltiesTypedSurviveAResultChange)
{
    CurrentHeader().TelemarkEvent = true;
    Open(0);
    editor.Boxes.TeleJump[1] = QStringLiteral("3");
    editor.LeaveTelemark(1);
    editor.Boxes.Result[1] = QStringLiteral("45.12");
    // Entering a result must not refill the penalty boxes from the record, or the 3 typed before
    // it would be lost ahead of the OK.
    editor.LeaveResult(1);
    EXPECT_EQ(editor.Boxes.TeleJump[1], QStringLiteral("3"));
    editor.Boxes.Name = QStringLiteral("Smith, Anna");
    // Text that is not a number does not block the OK; it is stored as 0.
    editor.Boxes.TeleGate[2] = QStringLiteral("x");
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(editor.EditComp.Time[1].TeleJump, 3);
    EXPECT_EQ(editor.EditComp.Time[2].TeleGate, 0);
}

TEST_F(EditCompRulesTest, WriteBackKeepsTheCrossReferencesAndTrimsTheCustomFields)
{
    AddCompetitor(QStringLiteral("3"), QStringLiteral("Smith, Anna"));
    // The reference reaches the stored record itself, so these values have to be set before Open
    // takes its copy.
    CompetitorType &stored = CurrentHalf().Comp[1];
    stored.XRef[1] = QStringLiteral("ref-1");
    stored.ClubQuota = QStringLiteral("  SVSEF ");
    stored.UssaPoints[2] = 4567;
    stored.YearOfBirth = 2008;
    Open(1);
    EXPECT_EQ(editor.Boxes.Club, QStringLiteral("SVSEF"));
    EXPECT_EQ(editor.Boxes.National[2], QStringLiteral("45.67"));
    EXPECT_EQ(editor.Boxes.YearOfBirth, QStringLiteral("2008"));
    // The typed cross reference is ignored on write-back, and "ref-1" stays. Custom text loses its
    // outer blanks but keeps the one between a and b.
    editor.Boxes.XRef1 = QStringLiteral("typed");
    editor.Boxes.Custom1 = QStringLiteral("  a b  ");
    editor.Boxes.National[2] = QStringLiteral("12.5");
    // Without the rule this would store 100 in slot 7; the value stays 0 because the slot has no
    // field on this kind of race.
    editor.Boxes.National[7] = QStringLiteral("1.00"); // no field on an alpine race
    EXPECT_TRUE(editor.OKButtonClick());
    EXPECT_EQ(editor.EditComp.XRef[1], QStringLiteral("ref-1"));
    EXPECT_EQ(editor.EditComp.Custom[1], QStringLiteral("a b"));
    EXPECT_EQ(editor.EditComp.UssaPoints[2], 1250);
    EXPECT_EQ(editor.EditComp.SBPoints[7], 0);
}

} // namespace
