/*
 * Checks the lines of the narrow printed reports: start list, second-run start list and final
 * results. The fixture fills one half with five competitors whose list order, start numbers and
 * places all differ, so a wrong order shows. The report functions read the global Race and, when
 * asked to sort, rearrange its list. Later steps in a test therefore see the order that earlier
 * calls left behind.
 */
#include "hardware/rules/PTBReport.h"

#include "core/model/RaceData.h"
#include "support/CleanProgram.h"
#include "support/HandTimed.h"

#include <gtest/gtest.h>

using namespace pistora;
using test::AddCompetitor;
using test::Finished;

namespace {

// Lines as one readable text, so that a difference shows where it is.
std::string Text(const QStringList &lines)
{
    // The bar marks where a line ends, so missing or surplus trailing blanks are visible in a
    // failure.
    return lines.join(QStringLiteral("|\n")).toStdString();
}

// Holds a two-run race in which three competitors finished run 1 and two did not. The order of the
// add calls is the list order, 1 to 5.
class PTBReportTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = Race.Sex[1].NonComp.Header;
        h.RaceName = "Giant Slalom Cup";
        h.NumRuns = 2;
        h.RaceLevel = QLatin1Char('U');
        add("12", "3", "USA", "Smith, Anna Long", 62340);
        add("7", "1", "CAN", "Brown, Bo", 0).Time[1].Status = StatusDSQ;
        add("105", "2", "NORWAY", "Olsen, Kari", 59000);
        add("3", "4", "SUI", "Long, Name", 65000);
        add("44", "5", "ITA", "Rossi, Luca", 0).Time[1].Status = StatusDNF;
    }
    // A time of 0 means that no finish is entered; the caller then sets the status through the
    // returned reference.
    static CompetitorType &add(const char *bib, const char *start, const char *team, const char *name, int ms)
    {
        CompetitorType &c = AddCompetitor(QString::fromLatin1(bib));
        c.StartNumber = QString::fromLatin1(start);
        c.Team = QString::fromLatin1(team);
        c.Name = QString::fromLatin1(name);
        if (ms != 0)
            Finished(c, 1, ms);
        return c;
    }
    static QStringList frame(const QString &title, const QString &columns, const QStringList &lines)
    {
        // Five lines stand above the rows, which is why the tests pick rows with mid(5, ...) and
        // value(5). Two empty lines close the report.
        return QStringList{"", "    Giant Slalom Cup    ", title, "", columns} + lines + QStringList{"", ""};
    }
};

TEST_F(PTBReportTest, TheStartListIsInStartNumberOrderWhenSortedFirst)
{
    // Without sorting, the rows keep list order, so start number 3 comes first. Teams are cut to
    // four characters, "NORWAY" to "NORW".
    EXPECT_EQ(Text(PTBStartListLines(1, 5, false)),
              Text(frame("    Start List - MEN    ", "St Bib Team   Name",
                    {"3  12  USA  Smith, Anna ", "1  7   CAN  Brown, Bo   ", "2  105 NORW Olsen, Kari ",
                     "4  3   SUI  Long, Name  ", "5  44  ITA  Rossi, Luca "})));
    // A range of the list, sorted first: the list itself is reordered in place.
    EXPECT_EQ(PTBStartListLines(1, 3, true).mid(5, 3),
              (QStringList{"1  7   CAN  Brown, Bo   ", "2  105 NORW Olsen, Kari ", "3  12  USA  Smith, Anna "}));
    // Positions 1 to 3 held bibs 12, 7 and 105 and now hold 7, 105 and 12; position 4, outside the
    // range, is untouched.
    EXPECT_EQ(Race.Sex[1].Comp[1].Bib, "7");
    EXPECT_EQ(Race.Sex[1].Comp[4].Bib, "3");
    for (const QString &line : PTBStartListLines(1, 5, false).mid(5, 5))
        EXPECT_EQ(line.size(), PTBReportWidth) << line.toStdString();
}

TEST_F(PTBReportTest, TheSecondRunStartListShowsTheFirstRunResultWhole)
{
    // Places come from run 1: 59.00 is first, 1:02.34 second and 1:05.00 third. Those without a
    // time get 0.
    const QStringList lines = PTB2ndRunStartListLines(1, 5, false);
    EXPECT_EQ(Text(lines), Text(frame("  2nd Run Start - MEN   ", "Bib  Name      1st Run Pl",
                           {"12  Smith, An 1:02.34  2",
                            // A disqualified run reads "DSQ" at the right of its column, not blanks.
                            "7   Brown, Bo     DSQ  0",
                            "105 Olsen, Ka   59.00  1",
                            "3   Long, Nam 1:05.00  3",
                            "44  Rossi, Lu     DNF  0"})));
    for (const QString &line : lines.mid(5, 5))
        EXPECT_EQ(line.size(), PTBReportWidth) << line.toStdString();
}

TEST_F(PTBReportTest, ResultsEndInTheLastColumnAndLeaveTheUnrankedWithoutAPlace)
{
    Race.Sex[1].NonComp.Header.NumRuns = 1;
    // Sorting puts the ranked first by place, then DNF before DSQ. A bib of three digits touches
    // the name, since its column has no gap.
    const QStringList lines = PTBFinalResultsLines(1, 5, true);
    EXPECT_EQ(Text(lines), Text(frame("     Results - MEN      ", "Pl Bib  Name      Result",
                           {"1  105Olsen, Kari  59.00", "2  12 Smith, Ann 1:02.34", "3  3  Long, Name 1:05.00",
                            "   44 Rossi, Luca    DNF", "   7  Brown, Bo      DSQ"})));
    for (const QString &line : lines.mid(5, 5))
        EXPECT_EQ(line.size(), PTBReportWidth) << line.toStdString();

    // Two runs: the combined result.
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    // Relies on the sort above, which moved bib 105 to position 1. 59.00 + 61.00 gives 2:00.00,
    // and the longer time cuts the name to "Olsen, Kar".
    Finished(Race.Sex[1].Comp[1], 2, 61000); // bib 105
    EXPECT_EQ(PTBFinalResultsLines(1, 1, false).value(5).toStdString(), "1  105Olsen, Kar 2:00.00");
}

TEST_F(PTBReportTest, CopiesAreAWholeNumberAboveNothing)
{
    // Blanks around the number are ignored; negative numbers and text that is no number give 0
    // copies.
    const struct {
        const char *text;
        int copies;
    } rows[] = {{"1", 1}, {" 3 ", 3}, {"0", 0}, {"-2", 0}, {"two", 0}, {"", 0}};
    for (const auto &row : rows)
        EXPECT_EQ(PTBReportCopies(QString::fromLatin1(row.text)), row.copies) << row.text;
    EXPECT_EQ(PTBReportLinesText(12), "12 lines per copy");
}

} // namespace
