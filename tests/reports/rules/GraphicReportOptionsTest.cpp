/*
 * Checks the decisions behind the graphic report options: which panels a report title calls for,
 * whether the report is uploaded, and how many condensed fields are selected. The functions under
 * test take their input as arguments, so each test builds its own header or registration record
 * and needs no fixture. Condensed fields travel from a stored string of Y and N letters into a
 * record, which is then counted or turned back into text.
 */
#include "reports/rules/GraphicReportOptions.h"

#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(GraphicReportOptions, PanelsShownForEachTitle)
{
    // One title with the race type and level that can change the outcome, and the panels and
    // height expected for it.
    struct Case {
        QString title;
        qint32 raceType;
        QChar level;
        GraphicOptionsPanelsType panels;
    };
    const int base = GraphicOptionsBaseHeight;
    const int options = GraphicOptionsPanelHeight;
    const int condensed = CondensedPanelHeight;
    // The height is the base plus the panels shown: the first flag adds the options height and the
    // fourth the condensed height. For "Run 2 Condensed St" at level U both apply, and at level F
    // with race type 3 just the condensed one. A second-run start list needs level U or race type
    // 5 to get options, and a first-run list gets none even at level U. Titles are matched with
    // their case, so "race results" falls back to the base.
    const QList<Case> cases = {
        {QStringLiteral("Start List"), 3, u'F', {false, false, false, false, base}},
        {QStringLiteral("Run 1 Results"), 3, u'F', {true, true, false, false, 486}},
        {QStringLiteral("Run 2 Results"), 3, u'F', {true, true, false, false, 486}},
        {QStringLiteral("Race Results"), 2, u'U', {true, true, false, false, 486}},
        {QStringLiteral("Run 2 Start List"), 3, u'F', {false, false, false, false, base}},
        {QStringLiteral("Run 2 Start List"), 3, u'U', {true, false, true, false, base + options}},
        {QStringLiteral("Run 2 Start List"), 5, u'F', {true, false, true, false, base + options}},
        {QStringLiteral("Run 2 Condensed St"), 3, u'U', {true, false, true, true, base + options + condensed}},
        {QStringLiteral("Run 2 Condensed St"), 3, u'F', {false, false, false, true, base + condensed}},
        {QStringLiteral("Run 1 Condensed St"), 3, u'U', {false, false, false, true, base + condensed}},
        {QStringLiteral("race results"), 3, u'U', {false, false, false, false, base}},
    };
    for (const Case &c : cases) {
        HeaderDataType header;
        header.RaceType = c.raceType;
        header.RaceLevel = c.level;
        EXPECT_EQ(GraphicOptionsPanels(c.title, header), c.panels) << c.title.toStdString() << " " << c.raceType;
    }
    // Ties the literal 486 in the rows above to the constants; a change to either height means
    // changing those rows too.
    EXPECT_EQ(base + options, 486);
}

TEST(GraphicReportOptions, UploadOnlyWhenRegisteredSendingTickedAndTitled)
{
    RTDataType rt;
    // A race number is what makes the record count as registered.
    rt.RTRaceID = 4321;
    EXPECT_TRUE(GraphicReportUploads(rt, true, QStringLiteral("Race Results")));
    EXPECT_FALSE(GraphicReportUploads(rt, false, QStringLiteral("Race Results")));
    EXPECT_FALSE(GraphicReportUploads(rt, true, QString()));
    // A title of spaces counts as no title.
    EXPECT_FALSE(GraphicReportUploads(rt, true, QStringLiteral("   ")));
    EXPECT_EQ(ZentrovaUploadStatusText(rt), QStringLiteral("If checked below the report will be uploaded automatically..."));
    // The race stays registered, yet this flag alone stops the upload and selects a different
    // status text.
    rt.RTDontSend = true;
    EXPECT_FALSE(GraphicReportUploads(rt, true, QStringLiteral("Race Results")));
    EXPECT_EQ(ZentrovaUploadStatusText(rt),
              QStringLiteral("The race is registered but \"Send Data\" is not checked - So, the report will not be uploaded"));
    // A fresh record clears both the race number and the flag, which leads to the third status
    // text.
    rt = RTDataType();
    EXPECT_FALSE(GraphicReportUploads(rt, true, QStringLiteral("Race Results")));
    EXPECT_EQ(ZentrovaUploadStatusText(rt),
              QStringLiteral("The race is not currently registered with Zentrova - So, the report will not be uploaded"));
}

TEST(GraphicReportOptions, CondensedFieldLimitsAndCounts)
{
    // The limit depends on the list number: lists 1 and 3 allow three fields, lists 2 and 4 just
    // one.
    EXPECT_EQ(MaxCondensedFields(1), 3);
    EXPECT_EQ(MaxCondensedFields(2), 1);
    EXPECT_EQ(MaxCondensedFields(3), 3);
    EXPECT_EQ(MaxCondensedFields(4), 1);
    EXPECT_EQ(CondensedFieldsLabel(2), QStringLiteral("On this report, other than Bib and Name you may select 1 field"));
    EXPECT_EQ(CondensedFieldsLabel(3), QStringLiteral("On this report, other than Bib and Name you may select 3 fields"));

    struct Case {
        int condensedNum;
        QString stored;
        int count;
    };
    // The same letters can count differently by list. "NNNNNYYN" gives 0 on list 1, where neither
    // field is offered, 1 + 2 = 3 on list 3, and 1 on list 4, where the field worth 2 drops out.
    const QList<Case> cases = {
        {1, QStringLiteral("NNNNNNNN"), 0},
        {1, QString(), 0},
        {1, QStringLiteral("YYYNNNNN"), 3},
        // The run-1 results are not offered on the first-run lists: ticked, they do not count.
        {1, QStringLiteral("NNNNNYYN"), 0},
        {3, QStringLiteral("NNNNNYYN"), 3},  // "with Rank" counts 2
        {4, QStringLiteral("NNNNNYYN"), 1},  // "with Rank" not offered on three columns
        {3, QStringLiteral("YNNNNNNY"), 2},
        {1, QStringLiteral("YY"), 2},        // a short string: the rest unticked
    };
    for (const Case &c : cases) {
        const CondensedFieldsType fields = CondensedFieldsOf(c.condensedNum, c.stored);
        EXPECT_EQ(CountCondensedFields(fields), c.count) << c.condensedNum << " " << c.stored.toStdString();
    }
    // Writing the fields back fills a short string up to eight letters, so "YY" becomes
    // "YYNNNNNN".
    const CondensedFieldsType short2 = CondensedFieldsOf(1, QStringLiteral("YY"));
    EXPECT_EQ(CondensedFieldsText(short2), QStringLiteral("YYNNNNNN"));
    // Whether a field is offered follows from the list number, not from the stored letters, which
    // are empty here.
    EXPECT_TRUE(CondensedFieldsOf(3, QString()).FirstRunRankVisible);
    EXPECT_FALSE(CondensedFieldsOf(4, QString()).FirstRunRankVisible);
    EXPECT_TRUE(CondensedFieldsOf(4, QString()).FirstRunResultVisible);
    EXPECT_FALSE(CondensedFieldsOf(2, QString()).FirstRunResultVisible);
    EXPECT_EQ(CondensedFieldCountText(2), QStringLiteral("2 selected"));
}

TEST(GraphicReportOptions, LogoLabels)
{
    // The two functions are inverses: an empty name is shown as "N/A" and read back as empty. As
    // the label contains a slash, it can't be mistaken for a real file name.
    EXPECT_EQ(GraphicLabelText(QString()), QStringLiteral("N/A"));
    EXPECT_EQ(GraphicLabelText(QStringLiteral("a.png")), QStringLiteral("a.png"));
    EXPECT_EQ(GraphicNameOfLabel(QStringLiteral("N/A")), QString());
    EXPECT_EQ(GraphicNameOfLabel(QStringLiteral("a.png")), QStringLiteral("a.png"));
}
