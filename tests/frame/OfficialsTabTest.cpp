/*
 * Checks that the officials tab is built with the control names, lengths and pairings that other
 * code looks up. Controls are found by object name or through the tab's own members, and the tab
 * is never shown.
 */
#include "frame/OfficialsTab.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pistora;

TEST(OfficialsTabControls, EveryBoxCarriesItsComponentNameAndLength)
{
    TOfficialsTab tab;
    struct Row {
        const char *name;
        int maxLength;
    } rows[] = {
        {"ComboBox6", 26},  {"ComboBox18", 26}, {"ComboBox19", 26}, {"ComboBox50", 26}, {"ComboBox49", 26},
        {"ComboBox34", 26}, {"ComboBox1", 26},  {"Edit14", 8},      {"Edit2", 4},       {"Edit26", 14},
        {"Edit6", 8},       {"Edit68", 8},      {"Edit64", 8},      {"Edit79", 8},      {"Edit59", 20},
        {"Edit80", 20},
    };
    for (const Row &r : rows) {
        // Adds the control's name to any failure in this round of the loop, including the pointer
        // check, which ends the test.
        SCOPED_TRACE(r.name);
        const QString name = QString::fromLatin1(r.name);
        QWidget *w = tab.findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr);
        // Every field is a direct child of the tab, so Enter can move through them in order.
        EXPECT_EQ(w->parentWidget(), &tab);
        // A combo box has no length limit of its own; it lies on the line edit inside, which
        // exists only while the box is editable. Anything that is not a combo box must be a line
        // edit, or the cast below gives null.
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            EXPECT_EQ(box->lineEdit()->maxLength(), r.maxLength);
            EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
        } else {
            EXPECT_EQ(qobject_cast<QLineEdit *>(w)->maxLength(), r.maxLength);
        }
    }
    for (const char *button : {"SpeedButton4", "SpeedButton16", "SpeedButton26", "SpeedButton27", "SpeedButton28",
                               "SpeedButton3", "SpeedButton17", "SpeedButton31", "SpeedButton21", "SpeedButton32",
                               "CopyOfficialsButton"})
        EXPECT_NE(tab.findChild<QToolButton *>(QString::fromLatin1(button)), nullptr) << button;
    // isHidden() is true only for a widget hidden explicitly. Since the tab is not shown,
    // isVisible() would be false for every child and prove nothing.
    EXPECT_TRUE(tab.OfficialLookupPanel->isHidden());
    EXPECT_EQ(tab.OfficialsListBox->parentWidget(), tab.OfficialLookupPanel);
}

TEST(OfficialsTabControls, NumberBoxesAndJudgeBoxesPairWithTheirNameBoxes)
{
    TOfficialsTab tab;
    struct Row {
        QComboBox *name;
        QLineEdit *number;
        bool judge;
    } rows[] = {
        {tab.ComboBox6, tab.Edit14, false}, {tab.ComboBox16, tab.Edit24, false}, {tab.ComboBox18, tab.Edit26, false},
        {tab.ComboBox19, tab.Edit6, false}, {tab.ComboBox50, tab.Edit68, false}, {tab.ComboBox49, tab.Edit64, true},
        {tab.ComboBox34, tab.Edit54, true}, {tab.ComboBox35, tab.Edit55, true},  {tab.ComboBox1, tab.Edit79, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name->objectName().toStdString());
        // Judges' name boxes have a number box like the others, so the two answers are
        // independent: ComboBox49 pairs with Edit64 and is also a judge box.
        EXPECT_EQ(tab.NumberBoxOf(r.name), r.number);
        EXPECT_EQ(tab.IsJudgeNameBox(r.name), r.judge);
    }
    // 21 boxes take part in the lookup, more than the nine pairs checked above; a new name box
    // changes this sum.
    EXPECT_EQ(tab.LookupNameBoxes().size(), 12 + 2 + 1 + 6);
    // A null box is allowed and has no partner, so callers can pass on a failed cast.
    EXPECT_EQ(tab.NumberBoxOf(nullptr), nullptr);
}
