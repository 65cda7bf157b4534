/*
 * Checks how the competitor editor finds people in the national and FIS lists and fills its boxes
 * from them. Typed names give display lines that end in the list position, and a chosen line leads
 * back to its entry through that position. Numbers are looked up directly, and an entry in one
 * list can lead to its partner in the other through the national number. The tests fill the shared
 * lists by hand, then call either the lookup functions or the editor's event methods in the order
 * a user would cause them.
 */
#include "entries/rules/EditCompLookup.h"
#include "entries/rules/EditCompRules.h"

#include "core/base/Clock.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include <QDate>
#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class EditCompLookupTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = CurrentHeader();
        h.RaceLevel = u'U';
        h.RaceType = 3;
        h.NumRuns = 2;
        h.LGB = QStringLiteral("USSA");
        h.Country = QStringLiteral("USA");
        h.RaceDate = ToDateValue(QDate(2024, 1, 20));
        ProgramDefaults.ClassData.ClassItem[1] = {99, QStringLiteral("Open")};
    }

    USSACompType &National(const QString &name, const QString &number, int gsPoints, int yob = 0)
    {
        // The count is raised before it is used as the index, so entries start at position 1 and 0
        // is free to mean "none". The slot is reset before it is filled, and the reference
        // returned lets a test set further fields in the list itself.
        USSACompType &e = USSAList.Entry[++USSAList.Count];
        e = USSACompType();
        e.Name = name;
        e.USSANumber = number;
        e.NumberPrefix = u'E';
        // Points are whole hundredths: 1234 is shown as 12.34.
        e.Points[3] = gsPoints;
        e.YearOfBirth = yob;
        return e;
    }

    FISCompType &FIS(const QString &name, const QString &code, const QString &nation, int gsPoints)
    {
        FISCompType &e = FISList.Entry[++FISList.Count];
        e = FISCompType();
        e.Name = name;
        e.FISCode = code;
        e.Nation = nation;
        e.Points[3] = gsPoints;
        return e;
    }

    QStringList Names(const NameLookup &lookup) const
    {
        // The name takes the first 20 characters of a line; longer names are cut there.
        QStringList names;
        for (const QString &line : lookup.Lines)
            names << line.left(20).trimmed();
        return names;
    }
};

TEST_F(EditCompLookupTest, NationalNamesAreFoldedFromCapitals)
{
    National(QStringLiteral("MULLER, Hans"), QStringLiteral("1"), 1000);
    National(QString::fromUtf8("M\xc3\x9cLLER, Eva"), QStringLiteral("2"), 2000);
    National(QString::fromUtf8("M\xc3\xbcller, Jo"), QStringLiteral("3"), 3000);
    National(QStringLiteral("MILLER, Ann"), QStringLiteral("4"), 4000);
    // Typed text matches in either case and needs at least two letters, so "M" finds nothing and
    // "MI" does. Folding turns a capital Ü into U but leaves the lower-case ü in "Müller, Jo", so
    // that entry is not found. Ú is not folded either, which leaves the third search empty.
    struct Case {
        QString typed;
        QStringList found;
    } cases[] = {
        {QString::fromUtf8("M\xc3\x9cLLER"), {"MULLER, Hans", QString::fromUtf8("M\xc3\x9cLLER, Eva")}},
        {QStringLiteral("muller"), {"MULLER, Hans", QString::fromUtf8("M\xc3\x9cLLER, Eva")}},
        {QString::fromUtf8("M\xc3\x9aLLER"), {}},
        {QStringLiteral("M"), {}},
        {QStringLiteral("SMITH, J"), {}},
        {QStringLiteral("MI"), {"MILLER, Ann"}},
    };
    for (const Case &c : cases) {
        const NameLookup lookup = LookUpName(c.typed, CurrentHeader());
        EXPECT_EQ(Names(lookup), c.found) << c.typed.toStdString();
        EXPECT_EQ(lookup.Shown, !c.found.isEmpty()) << c.typed.toStdString();
    }
}

TEST_F(EditCompLookupTest, LinesCarryPointsYearAndListPosition)
{
    National(QStringLiteral("A VERY LONG NAME INDEED, Maximilian"), QStringLiteral("1"), 1234, 2006);
    const NameLookup national = LookUpName(QStringLiteral("A VERY"), CurrentHeader());
    ASSERT_EQ(national.Lines.size(), 1);
    // The name takes 20 characters and the points and year 12, and 28 blanks bring the line to 60.
    // The list position follows from there, out of the way of the visible text, and
    // LookupLinePosition reads it back.
    EXPECT_EQ(national.Lines[0], QStringLiteral("A VERY LONG NAME IND") + QStringLiteral(" 12.34  2006") +
                                     QString(28, u' ') + QStringLiteral("1"));
    EXPECT_EQ(LookupLinePosition(national.Lines[0]), 1);
    EXPECT_EQ(national.Header, QStringLiteral("USSA Competitors                    USSA  pts  YOB"));
    EXPECT_TRUE(national.National);

    CurrentHeader().RaceLevel = u'F';
    FIS(QStringLiteral("BERG, Lisa"), QStringLiteral("506000"), QStringLiteral("NOR"), 2550);
    const NameLookup fis = LookUpName(QStringLiteral("be"), CurrentHeader());
    ASSERT_EQ(fis.Lines.size(), 1);
    EXPECT_EQ(fis.Lines[0].left(60).trimmed(), QStringLiteral("BERG, Lisa           25.50  NOR"));
    EXPECT_EQ(fis.Header, QStringLiteral("FIS Competitors                         FIS  pts   NAT"));
    // In a para event the class takes the place of the points and ends in the same column.
    CurrentHeader().ParaEvent = true;
    FISList.Entry[1].ParaClass = QStringLiteral("LW2");
    EXPECT_EQ(LookUpName(QStringLiteral("BE"), CurrentHeader()).Lines[0].left(60).trimmed(),
              QStringLiteral("BERG, Lisa") + QString(13, u' ') + QStringLiteral("LW2  NOR"));

    EXPECT_EQ(LookupLinePosition(QString(60, u' ') + QStringLiteral("15001")), 0);
    EXPECT_EQ(LookupLinePosition(QString(60, u' ') + QStringLiteral("x")), 0);
}

TEST_F(EditCompLookupTest, NumberLookupsDropALeadingLetterOnlyFromNationalNumbers)
{
    National(QStringLiteral("SMITH, Anna"), QStringLiteral("6123456"), 100);
    FIS(QStringLiteral("SMITH, Anna"), QStringLiteral("501234"), QStringLiteral("USA"), 200).USSANumber =
        QStringLiteral("6123456");
    const CompetitorListLookups &lists = TheCompetitorListLookups();
    USSACompType national;
    FISCompType fis;
    // The letter is dropped, not compared: X finds an entry whose own prefix is E. A FIS code gets
    // no such treatment beyond trimming blanks, so the extra leading 0 further down makes its
    // lookup fail.
    EXPECT_TRUE(lists.FindUSSAByNumber(QStringLiteral("X6123456"), national));
    EXPECT_TRUE(lists.FindUSSAByNumber(QStringLiteral(" 6123456 "), national));
    EXPECT_FALSE(lists.FindUSSAByNumber(QStringLiteral("7"), national));
    EXPECT_TRUE(lists.FindFISByNumber(QStringLiteral(" 501234"), fis));
    EXPECT_FALSE(lists.FindFISByNumber(QStringLiteral("0501234"), fis));
    EXPECT_TRUE(lists.FindFISByUSSANumber(QStringLiteral("E6123456"), fis));
    EXPECT_EQ(fis.FISCode, QStringLiteral("501234"));
    EXPECT_EQ(lists.USCSACount(), 0);
}

TEST_F(EditCompLookupTest, AChoiceFillsFromBothListsAndTheFISNationComesLast)
{
    USSACompType &n = National(QStringLiteral("SMITH, Anna"), QStringLiteral("6123456"), 4500, 1990);
    n.Club = QStringLiteral(" SVSEF ");
    n.Team = QStringLiteral("RMD");
    FISCompType &f = FIS(QStringLiteral("SMITH, Anna"), QStringLiteral("501234"), QStringLiteral("CAN"), 3300);
    // The shared national number ties the two entries together, so choosing the national line also
    // brings in the FIS data. The team is first RMD and then overwritten by the FIS nation CAN,
    // which shows the order of the two fills.
    f.USSANumber = QStringLiteral("6123456");
    f.Points[1] = 1111;

    EditCompRules editor;
    editor.ClearEditComp();
    editor.FormShow(true);
    editor.Boxes.Name = QStringLiteral("smi");
    editor.Edit5Change();
    ASSERT_TRUE(editor.Lookup.Shown);
    editor.TakeLookupChoice(editor.Lookup.Lines[0]);
    EXPECT_FALSE(editor.Lookup.Shown);
    EXPECT_EQ(editor.Boxes.Name, QStringLiteral("SMITH, Anna"));
    EXPECT_EQ(editor.Boxes.YearOfBirth, QStringLiteral("1990"));
    EXPECT_EQ(editor.Boxes.Class, QStringLiteral("Open"));
    EXPECT_EQ(editor.Boxes.NationalNumber, QStringLiteral("E6123456"));
    EXPECT_EQ(editor.Boxes.Club, QStringLiteral("SVSEF"));
    EXPECT_EQ(editor.Boxes.National[3], QStringLiteral("45.00"));
    EXPECT_EQ(editor.Boxes.FISNumber, QStringLiteral("501234"));
    EXPECT_EQ(editor.Boxes.FIS[1], QStringLiteral("11.11"));
    EXPECT_EQ(editor.Boxes.FIS[3], QStringLiteral("33.00"));
    EXPECT_EQ(editor.Boxes.Team, QStringLiteral("CAN"));

    // A number left as it was entered does not fill again, but is still checked for duplicates.
    SexType &half = CurrentHalf();
    // Another competitor with the number already in the box is planted here, so leaving the box
    // unchanged must still raise the duplicate prompt.
    half.Comp[1].USSANumber = QStringLiteral("E6123456");
    half.NumberComps = 1;
    editor.Boxes.Name = QStringLiteral("typed");
    editor.EnterNumber(true);
    editor.Edit3Exit();
    EXPECT_EQ(editor.Boxes.Name, QStringLiteral("typed"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("E6123456\r\rCompetitor with this USSA Number already exists!")});
    // A changed number fills again.
    editor.Hold = QStringLiteral("other");
    editor.Edit3Exit();
    EXPECT_EQ(editor.Boxes.Name, QStringLiteral("SMITH, Anna"));
}

TEST_F(EditCompLookupTest, OnACanadianRaceTheNationalClassComesFromTheList)
{
    HeaderDataType &h = CurrentHeader();
    h.Country = QStringLiteral("CAN");
    USSACompType &n = National(QStringLiteral("TREMBLAY, Luc"), QStringLiteral("1234"), 100, 2000);
    n.ListClass = QStringLiteral("U18");
    n.NumberPrefix = u'X'; // keeps the team box
    EditCompRules editor;
    editor.ClearEditComp();
    editor.FormShow(true);
    editor.Boxes.Team = QStringLiteral("QC");
    editor.TakeNationalEntry(n, true);
    EXPECT_EQ(editor.Boxes.Class, QStringLiteral("U18"));
    EXPECT_EQ(editor.Boxes.Team, QStringLiteral("QC"));
    EXPECT_EQ(editor.Boxes.NationalNumber, QStringLiteral("X1234"));

    FISCompType f;
    f.Name = QStringLiteral("TREMBLAY, Luc");
    f.YearOfBirth = 2000;
    // The box is emptied so that "Open" can come only from the FIS fill, which takes the class
    // from the class table and not from the list.
    editor.Boxes.Class.clear();
    editor.TakeFISEntry(f, true);
    EXPECT_EQ(editor.Boxes.Class, QStringLiteral("Open"));
}

TEST(FoldAccents, FoldsOnlyTheListedCapitals)
{
    // Folding follows a fixed set of capitals, not a general removal of accents: Ô becomes O, but
    // Ö, Ó and Õ stay, and so do the lower-case letters.
    EXPECT_EQ(FoldAccents(QString::fromUtf8("\xc3\x80\xc3\x82\xc3\x84\xc3\x87\xc3\x88\xc3\x89\xc3\x8a\xc3\x8b\xc3\x8e"
                                            "\xc3\x8f\xc3\x94\xc3\x99\xc3\x9b\xc3\x9c")),
              QStringLiteral("AAACEEEEIIOUUU"));
    const QString kept = QString::fromUtf8("\xc3\x81\xc3\x83\xc3\x85\xc3\x8c\xc3\x8d\xc3\x91\xc3\x92\xc3\x93\xc3\x95"
                                           "\xc3\x96\xc3\x9a\xc3\xbc\xc3\xa9");
    EXPECT_EQ(FoldAccents(kept), kept);
}

} // namespace
