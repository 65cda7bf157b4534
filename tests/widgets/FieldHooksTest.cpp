/*
 * Drives a length-limited edit by keys, by Ctrl+V and by its context menu, and checks that input
 * passing the limit is refused whole with an explanation instead of being cut. The fixture builds
 * a field of four characters, and the refusals are read from the scripted prompts, whose texts are
 * cleared wherever a count has to start afresh. The last test covers a stored text that is already
 * longer than its field's limit.
 */
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// A four-character field, as the TD's FIS number is, holding "FRA" with the cursor at its end.
class LengthLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit = PlaceEdit(&page, "Edit2", 0, 0, 60, 4);
        edit->setText(QStringLiteral("FRA"));
    }

    // Parent of the edits placed on it, so it deletes them with itself.
    QWidget page;
    QLineEdit *edit = nullptr;
    test::ScriptedPrompts prompts;
};

} // namespace

TEST_F(LengthLimit, WhatWouldPassTheLimitIsRefusedWithTheReasonAndNothingIsCut)
{
    // Keys are judged one by one and a paste as a whole. Typing "123" after "FRA" keeps the 1 and
    // refuses 2 and 3, so two refusals; pasting "123" would make six characters and is refused
    // once, with nothing of it kept.
    const struct {
        const char *name;
        const char *clipboard; // pasted with Ctrl+V; none: `typed` is typed
        const char *typed;
        bool selectAll;
        const char *expected;
        int refusals; // one for each key or paste refused
    } cases[] = {
        {"a character that fits", nullptr, "1", false, "FRA1", 0},
        {"typing on past the limit", nullptr, "123", false, "FRA1", 2},
        {"a paste that would not fit", "123", nullptr, false, "FRA", 1},
        {"a paste that fits", "1", nullptr, false, "FRA1", 0},
        {"a paste over the whole text", "1234", nullptr, true, "1234", 0},
        {"typing over a selection", nullptr, "X", true, "X", 0},
    };
    for (const auto &c : cases) {
        // Setting the text also drops the selection and puts the cursor at the end, so no case
        // inherits the state of the one before.
        edit->setText(QStringLiteral("FRA"));
        prompts.texts.clear();
        // What is selected gets replaced and does not count: "1234" over the selected "FRA" is
        // four characters and fits.
        if (c.selectAll)
            edit->selectAll();
        if (c.clipboard) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected)) << c.name;
        ASSERT_EQ(prompts.texts.size(), c.refusals) << c.name;
        for (const QString &text : prompts.texts)
            EXPECT_TRUE(text.startsWith(QStringLiteral("This field takes at most 4 characters: \"FRA")))
                << c.name << ": " << text.toStdString();
    }
    edit->setText(QStringLiteral("FRA1"));
    prompts.texts.clear();
    QTest::keyClick(edit, Qt::Key_2);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("This field takes at most 4 characters: \"FRA12\" has 5, so it cannot be "
                                               "entered.\r\rThe field keeps \"FRA1\"."));
}

TEST_F(LengthLimit, ThePasteOfTheContextMenuIsCheckedLikeTheKeys)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &open);
    QMenu *menu = edit->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    QAction *paste = nullptr;
    // Found by the object name Qt gives the action, because its label depends on the language and
    // carries the shortcut.
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste"))
            paste = action;
    ASSERT_NE(paste, nullptr);
    // Runs the paste without any key event, so a check made only on keys would miss it.
    paste->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("FRA"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("This field takes at most 4 characters: \"FRA123\"")));
    menu->close();
}

TEST_F(LengthLimit, AStoredTextShownWholeNamesTheLimitTheFieldWasBuiltWith)
{
    QLineEdit *name = PlaceEdit(&page, "Edit3", 0, 30, 280, 10);
    // The text has 17 characters for a limit of 10 and must still be shown whole. The refusal
    // below has to name the 10, not whatever length the edit needed to hold the text.
    ShowEditText(name, QStringLiteral("Spring Cup Finals"));
    name->setFocus();
    // Cursor to the end with nothing selected, so that the key adds an 18th character instead of
    // replacing text.
    name->end(false);
    QTest::keyClick(name, Qt::Key_S);
    EXPECT_EQ(name->text(), QStringLiteral("Spring Cup Finals"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("This field takes at most 10 characters: \"Spring Cup "
                                                           "Finalss\" has 18")))
        << prompts.texts[0].toStdString();
    // Shortening it stays free.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("Spring Cup Final"));
    // Still the one refusal from before: a deletion is accepted although 16 characters remain over
    // the limit.
    EXPECT_EQ(prompts.texts.size(), 1);
}
