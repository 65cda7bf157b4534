/*
 * Exercises three small windows: the para class table, the audit trail of a competitor and the
 * notes. The audit window works on a competitor record it holds itself, which must be filled
 * before it is shown. The notes window is filled and read back through WriteNotes and ReadNotes,
 * and takes its caption from the global Race.CurrentSex, so that is set before each fill.
 */
#include "frame/dialogs/AuditTrailForm.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/dialogs/ParaClassesForm.h"

#include "core/model/RaceData.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

TEST(SmallDialogs, ParaCategoriesAndTheFactorTable)
{
    // Blanks inside the class do not matter: "  L W 1 1 " counts as LW11 and gives category 3.
    // Category 9 goes with an empty description, as for an empty class.
    struct Case {
        const char *paraClass;
        int category;
        const char *description;
    } cases[] = {{"LW5/7-2", 2, "Standing"},   {"LW 5/7-2", 2, "Standing"}, {"lw 1", 9, ""},
                 {"", 9, ""},                   {"B2", 1, "Vision Impaired"}, {"LW 12-1", 3, "Sitting"},
                 {"  L W 1 1 ", 3, "Sitting"}};
    for (const Case &c : cases) {
        EXPECT_EQ(TParaInfoForm::ParaCategory(QString::fromLatin1(c.paraClass)), c.category) << c.paraClass;
        EXPECT_EQ(TParaInfoForm::ParaCategoryDescription(QString::fromLatin1(c.paraClass)),
                  QString::fromLatin1(c.description))
            << c.paraClass;
    }

    TParaInfoForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Para Racer Information"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The row count leaves out the titles. Cells takes the column first and counts the titles as
    // row 0, so the classes are in rows 1 to 19.
    EXPECT_EQ(form.ParaGrid->rowCount(), 19);
    const char *titles[] = {"Class", "SL Factor", "GS Factor", "SG Factor", "DH Factor"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(form.Cells(col, 0), QString::fromLatin1(titles[col]));
    EXPECT_EQ(form.Cells(0, 1), QStringLiteral("B1"));
    // Factors are padded on the left to 12 characters, so the blanks are part of the cell's text.
    EXPECT_EQ(form.Cells(1, 1), QStringLiteral("      0.5578"));
    EXPECT_EQ(form.Cells(4, 1), QStringLiteral("      0.6047"));
    EXPECT_EQ(form.Cells(0, 17), QStringLiteral("LW 6/8-2"));
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(form.Cells(col, 17), QStringLiteral("      1.0000")) << col;
    EXPECT_EQ(form.Cells(0, 19), QStringLiteral("LW 9-2"));
    EXPECT_EQ(form.Cells(4, 19), QStringLiteral("      0.9423"));
}

TEST(SmallDialogs, AuditWindowShowsEachRunNewestFirst)
{
    TAuditForm form;
    form.AuditComp.Bib = QStringLiteral("42");
    form.AuditComp.Name = QStringLiteral("Smith, Anna");
    // A reference into the form's own record, so the lines below reach the window without a
    // further call.
    TimeType &run1 = form.AuditComp.Time[1];
    run1.Audit[1] = QStringLiteral("1/14/2023,10:02:11 am,   45.12   DSQ, Competitor Edit");
    run1.Audit[2] = QStringLiteral("1/14/2023,9:58:40 am, 45.12, Electronic Time");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Result Audit"));
    EXPECT_EQ(form.BibLabel->text(), QStringLiteral("42"));
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("Smith, Anna"));
    EXPECT_EQ(form.Run(), 1);
    const char *titles[] = {"Computer Date", "& Time", "Result", "Source"};
    const int widths[] = {80, 70, 140, 330};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(form.Cells(col, 0), QString::fromLatin1(titles[col]));
        EXPECT_EQ(form.AuditGrid->columnWidth(col), widths[col]);
    }
    // Only lines that are filled get a row: two here.
    EXPECT_EQ(form.AuditGrid->rowCount(), 2);
    EXPECT_EQ(form.Cells(0, 1), QStringLiteral("1/14/2023"));
    EXPECT_EQ(form.Cells(1, 1), QStringLiteral("10:02:11 am"));
    EXPECT_EQ(form.Cells(2, 1), QStringLiteral("45.12 DSQ"));
    EXPECT_EQ(form.Cells(3, 1).trimmed(), QStringLiteral("Competitor Edit"));
    EXPECT_EQ(form.Cells(3, 2).trimmed(), QStringLiteral("Electronic Time"));

    // A run without lines: one empty row, also right after a run that had lines.
    form.findChild<QRadioButton *>(QStringLiteral("RunRadioItem1"))->click();
    EXPECT_EQ(form.Run(), 2);
    EXPECT_EQ(form.AuditGrid->rowCount(), 1);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(form.Cells(col, 1), QString()) << col;
    // Going back brings both lines again: changing the run only changes what is shown, not the
    // record.
    form.SetRun(1);
    EXPECT_EQ(form.AuditGrid->rowCount(), 2);

    // The help tells what the stored form is: scrambled, not encrypted.
    const QString help = form.HelpMemo->toPlainText();
    EXPECT_TRUE(form.HelpMemo->isReadOnly());
    EXPECT_FALSE(help.contains(QStringLiteral("encrypt"), Qt::CaseInsensitive));
    EXPECT_TRUE(help.contains(QStringLiteral("scrambled")));
    EXPECT_TRUE(help.contains(QStringLiteral("A run may have up to 20 Audit entries.")));
}

TEST(SmallDialogs, NotesFollowTheHalfAndKeepTheirLines)
{
    Race.CurrentSex = 1;
    TNotesForm form;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.pos(), QPoint(1, 1));
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.PageControl1->count(), 6);
    EXPECT_EQ(form.PageControl1->tabText(5), QStringLiteral("FAQ"));
    EXPECT_TRUE(form.FAQMemo->isReadOnly());

    NotesType men;
    // A text box keeps plain line feeds, so the form has to put the CR LF back for the comparison
    // with the original to hold.
    men.Page[1] = QStringLiteral("first line\r\nsecond line");
    men.Page[3] = QStringLiteral("page three");
    // CurrentPage is a tab index from 0 while the Page array counts from 1: 2 selects the tab
    // titled "Page 3", which holds Page[3].
    men.CurrentPage = 2;
    NotesType women;
    women.Page[1] = QStringLiteral("ladies");
    women.CurrentPage = 4;

    struct Case {
        int half;
        const NotesType *notes;
        const char *caption;
        int page;
        // Only the open tab is titled "Page n". The others show the bare number behind three
        // blanks.
        const char *titles[5];
    } cases[] = {{1, &men, "Notes - Men", 2, {"   1", "   2", "Page 3", "   4", "   5"}},
                 {2, &women, "Notes - Women", 4, {"   1", "   2", "   3", "   4", "Page 5"}}};
    form.show();
    for (const Case &c : cases) {
        Race.CurrentSex = c.half;
        form.WriteNotes(*c.notes);
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form.PageControl1->currentIndex(), c.page);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(form.PageControl1->tabText(i), QString::fromLatin1(c.titles[i])) << c.caption << i;
        EXPECT_EQ(form.PageControl1->tabText(5), QStringLiteral("FAQ"));
        NotesType back;
        form.ReadNotes(back);
        EXPECT_EQ(back, *c.notes) << c.caption;
    }
    // Memo counts from 0, so this is Page[1]. The second fill has replaced the men's text.
    EXPECT_EQ(form.Memo[0]->toPlainText(), QStringLiteral("ladies"));

    // A tab change retitles the tabs, and what is typed comes back with CR LF line breaks.
    form.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Page 2"));
    EXPECT_EQ(form.PageControl1->tabText(4), QStringLiteral("   5"));
    form.Memo[1]->setPlainText(QStringLiteral("a\nb"));
    NotesType typed;
    form.ReadNotes(typed);
    EXPECT_EQ(typed.Page[2], QStringLiteral("a\r\nb"));
    // The page to store is the tab open at the time of reading, not the 4 that WriteNotes had set.
    EXPECT_EQ(typed.CurrentPage, 1);
    // The half is a global of the program, so it goes back to the first one for the tests that
    // follow.
    Race.CurrentSex = 1;
}

} // namespace
