/*
 * Checks how report texts are turned into French by looking up the whole text as a key, with a
 * text that has no key coming back unchanged. Language returns the result, while LanguageGraphics
 * and LanguageGraphicsTitle change their argument and tell whether they found it. The language
 * comes from ProgramDefaults, and the form, which decides whether the graphic labels are used,
 * from GraphicReportMode or from a ReportContext. The last test reads the two tables directly and
 * needs none of these settings.
 */
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportLanguage.h"

#include "core/base/Cp1252.h"
#include "core/model/Defaults.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ReportLanguageTest : public ::testing::Test {
protected:
    // Language 1 is French. The form is not set here: tests start in text form because TearDown
    // switches graphic mode off.
    void SetUp() override { ProgramDefaults.ReportLanguage = 1; }
    // Both settings are global. They are reset here and not at the end of a test, so they are also
    // restored when a test stops early.
    void TearDown() override
    {
        ProgramDefaults.ReportLanguage = 0;
        GraphicReportMode = false;
    }
};

} // namespace

TEST_F(ReportLanguageTest, EnglishAndUnknownLanguagesLeaveEveryTextAsItIs)
{
    // Any number other than 1 in this list acts like English, including a negative one.
    for (int language : {0, 2, -1}) {
        ProgramDefaults.ReportLanguage = language;
        EXPECT_EQ(Language(QStringLiteral("DOWNHILL")), QStringLiteral("DOWNHILL"));
        // Switched on for the second half of each round and off again at its end, so "DOWNHILL" is
        // looked up in text form every time.
        GraphicReportMode = true;
        QString text = QStringLiteral("Name");
        EXPECT_FALSE(LanguageGraphics(text));
        EXPECT_EQ(text, QStringLiteral("Name"));
        EXPECT_EQ(Language(QStringLiteral("TOTALS")), QStringLiteral("TOTALS"));
        GraphicReportMode = false;
    }
}

TEST_F(ReportLanguageTest, FrenchTextsByExactKey)
{
    // Case and blanks are part of the key. Blanks matter because many texts are laid out in
    // columns: "CALCULATED PENALTY " and its French text are both 19 characters long, and without
    // the last blank no key matches.
    const struct {
        const char *english;
        QString french;
    } cases[] = {
        {"WOMEN", QStringLiteral("FÉMININ")},
        {"LADIES", QStringLiteral("FÉMININ")},
        {"Women", QStringLiteral("Women")}, // keys are case-sensitive
        {"S", QStringLiteral("D")},
        {"F", QStringLiteral("A")},
        {"CLUB/YR", QStringLiteral(" NAT/AN")},
        {"ALPINE COMBINED", QStringLiteral("SUPERCOMBINÉ")},
        {"OFFICIAL RESULTS", QStringLiteral("RÉSULTATS OFFICIELS")},
        {"CALCULATED PENALTY ", QStringLiteral("PÉNALITÉ CALCULÉE  ")},
        {"CALCULATED PENALTY", QStringLiteral("CALCULATED PENALTY")}, // one blank less
        {"      NO    NO  SURNAME+NAME                        NAT                  ",
         QStringLiteral("  DÉPART   BIB  NOM et PRÉNOM                       NAT                   ")},
        {"      NO    NO  SURNAME+NAME                        NAT                   ",
         QStringLiteral("      NO    NO  SURNAME+NAME                        NAT                   ")}, // one blank more
        {"Müller, René", QStringLiteral("Müller, René")},
        {"1", QStringLiteral("1")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Language(QString::fromUtf8(c.english)), c.french) << c.english;
}

TEST_F(ReportLanguageTest, GraphicModeLooksInTheGraphicLabelsFirst)
{
    GraphicReportMode = true;
    EXPECT_EQ(Language(QStringLiteral("TOTALS")), QStringLiteral("TOTAUX"));
    EXPECT_EQ(Language(QStringLiteral("Time")), QStringLiteral("Heure"));
    EXPECT_EQ(Language(QStringLiteral("OFFICIAL RESULTS")), QStringLiteral("RÉSULTATS OFFICIELS"));
    // The French text holds a typographic apostrophe, U+2019, not the plain one.
    EXPECT_EQ(Language(QStringLiteral("Temperature - Finish:")), QString::fromUtf8("Température à l\u2019arrivée:"));
    EXPECT_EQ(Language(QStringLiteral("Temperature - Start:")), QStringLiteral("Température au depart:"));
    // In text form "Time" stays English, so its translation comes from the graphic labels alone.
    GraphicReportMode = false;
    EXPECT_EQ(Language(QStringLiteral("Time")), QStringLiteral("Time"));
}

TEST_F(ReportLanguageTest, TheContextsFormDecidesWhateverGraphicReportModeHolds)
{
    ReportContext graphic;
    graphic.Graphic = true;
    const ReportContext text;
    // Tried with the global mode off and on: an explicit context must give the same result both
    // times.
    for (bool global : {false, true}) {
        GraphicReportMode = global;
        EXPECT_EQ(Language(graphic, QStringLiteral("Time")), QStringLiteral("Heure")) << global;
        EXPECT_EQ(Language(graphic, QStringLiteral("TOTALS")), QStringLiteral("TOTAUX")) << global;
        EXPECT_EQ(Language(text, QStringLiteral("Time")), QStringLiteral("Time")) << global;
        EXPECT_EQ(Language(text, QStringLiteral("OFFICIAL RESULTS")), QStringLiteral("RÉSULTATS OFFICIELS")) << global;
        // A title fragment stays one with the context too.
        EXPECT_EQ(Language(graphic, QStringLiteral("1")), QStringLiteral("1")) << global;
    }
    // The context replaces only the form; the language is still read from ProgramDefaults.
    ProgramDefaults.ReportLanguage = 0;
    EXPECT_EQ(Language(graphic, QStringLiteral("Time")), QStringLiteral("Time"));
}

TEST_F(ReportLanguageTest, RunNumbersAreTitleFragmentsOnlyInTheTitleBlock)
{
    // "1" and "2" are keys for the title block only. In an ordinary lookup a count of 2 would
    // otherwise turn into "RUN DOWNHILL DH - 2 MANCHES".
    GraphicReportMode = true;
    EXPECT_EQ(Language(QStringLiteral("1")), QStringLiteral("1"));
    QString count = QStringLiteral("2");
    EXPECT_FALSE(LanguageGraphics(count));
    EXPECT_EQ(count, QStringLiteral("2"));
    QString title = QStringLiteral("2");
    EXPECT_TRUE(LanguageGraphicsTitle(title));
    EXPECT_EQ(title, QStringLiteral("RUN DOWNHILL DH - 2 MANCHES"));
    QString giant = QStringLiteral("GIANT");
    EXPECT_TRUE(LanguageGraphics(giant));
    EXPECT_EQ(giant, QStringLiteral("SLALOM SLALOM GÉANT"));
}

TEST(ReportLanguageTables, KeysDistinctWithTheirIdentityRowsAndPrintableInTheCodePage)
{
    const struct {
        const QList<LanguageRowType> &rows;
        // The exact number of rows, to be changed together with the table.
        int keys;
        // Rows whose French equals their English, in table order. Listing them makes a row left
        // untranslated by accident stand out.
        QStringList identity;
    } tables[] = {
        {LanguageTextTable(), 82,
         {QStringLiteral("SLALOM"), QStringLiteral("SUPER G"), QStringLiteral(" ST"), QStringLiteral("ORDRE DE"),
          QStringLiteral("LISTE DE DÉPART - 1ere MANCHE"), QStringLiteral("LISTE DE DÉPART - 2e MANCHE")}},
        {LanguageGraphicTable(), 115, {QStringLiteral("SLALOM"), QStringLiteral("SUPER-G")}},
    };
    for (const auto &table : tables) {
        QSet<QString> keys;
        QStringList identity;
        for (const LanguageRowType &row : table.rows) {
            // A set keeps one copy of a repeated key, so a duplicate among 82 rows would leave 81
            // keys and fail the count below.
            keys << row.English;
            if (row.English == row.French)
                identity << row.English;
            EXPECT_FALSE(row.French.isEmpty()) << row.English.toStdString();
            // Text reports are saved in the code page: no French text may lose a letter there.
            EXPECT_TRUE(FitsCp1252(row.French)) << row.French.toStdString();
            EXPECT_TRUE(IsLanguageKey(row.English) || IsGraphicLanguageKey(row.English));
        }
        EXPECT_EQ(table.rows.size(), table.keys);
        EXPECT_EQ(keys.size(), table.keys);
        EXPECT_EQ(identity, table.identity);
    }
}
