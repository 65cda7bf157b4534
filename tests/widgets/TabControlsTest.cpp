/*
 * Places controls on a bare page and checks how they show stored values, notice changes and make
 * room for their captions. A stored text or date beyond a control's limit must still appear
 * unchanged, while the limit goes on holding for what the user enters and returns once a fitting
 * value is shown. Recorded states are compared with the present ones, and the layout test places
 * all its controls before it spreads them.
 */
#include "widgets/TabControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pistora;

TEST(TabControls, AStoredTextLongerThanTheLimitIsShownWholeAndTypingKeepsToTheLimit)
{
    QWidget page;
    QLineEdit *edit = PlaceEdit(&page, "Edit26", 0, 0, 120, 14);
    ShowEditText(edit, QStringLiteral("+1 (802) 555-0100 ext. 4321"));
    EXPECT_EQ(edit->text(), QStringLiteral("+1 (802) 555-0100 ext. 4321"));
    // Shortened by the user, it cannot grow back past the limit.
    edit->end(false);
    // 27 characters less 20 leaves the 7 of "+1 (802", well under the limit of 14.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("+1 (802"));
    // Only the first 7 characters typed find room, which brings the text to exactly 14.
    QTest::keyClicks(edit, QStringLiteral(") 555-0100 and more"));
    EXPECT_EQ(edit->text(), QStringLiteral("+1 (802) 555-0"));
    // A text within the limit puts the limit back as built.
    ShowEditText(edit, QStringLiteral("555"));
    EXPECT_EQ(edit->maxLength(), 14);

    QComboBox *box = PlaceCombo(&page, "ComboBox26", 0, 30, 120, {QStringLiteral("ALGE S4")}, 18);
    // Neither in the list nor within the 18 characters allowed, as it has 20, but it is stored
    // data and must be shown in full.
    ShowComboText(box, QStringLiteral("ALGE Timy3 & TdC8001"));
    EXPECT_EQ(box->currentText(), QStringLiteral("ALGE Timy3 & TdC8001"));
}

TEST(TabControls, AStoredDateOutsideThePickersRangeIsShownAsItIs)
{
    QWidget page;
    QDateEdit *picker = PlaceDatePicker(&page, "DateTimePicker1", 0, 0);
    // A date edit pulls a date past its maximum back into range, so showing one from 2026 needs
    // the range widened first.
    picker->setMaximumDate(QDate(2023, 11, 30));
    ShowPickerDate(picker, QDate(2026, 12, 15));
    EXPECT_EQ(picker->date(), QDate(2026, 12, 15));
    // A date in range gives the picker its own range back.
    ShowPickerDate(picker, QDate(2023, 2, 1));
    EXPECT_EQ(picker->date(), QDate(2023, 2, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(2023, 11, 30));
    // A limit the program sets later holds, also after a date beyond it was shown.
    ShowPickerDate(picker, QDate(2027, 1, 5));
    // Set while the range is still widened for the 2027 date. The next date in range must keep
    // this new maximum and not bring back the one of November 2023.
    picker->setMaximumDate(QDate(2026, 11, 30));
    ShowPickerDate(picker, QDate(2026, 3, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(2026, 11, 30));
    ShowPickerDate(picker, QDate(1899, 12, 30));
    EXPECT_EQ(picker->date(), QDate(1899, 12, 30));
}

TEST(TabControls, ShownStatesTellWhatChangedSinceTheyWereRecorded)
{
    QWidget page;
    QLineEdit *edit = PlaceEdit(&page, "Edit3", 0, 0, 100);
    QCheckBox *check = PlaceCheck(&page, "ScoredCheckBox", QStringLiteral("Scored"), 0, 30);
    QComboBox *box = PlaceListCombo(&page, "ComboBox20", 0, 60, 100, {QStringLiteral("USSA"), QStringLiteral("FIS")});
    ShownStatesType shown;
    // A control without a recorded state counts as changed.
    EXPECT_TRUE(shown.Changed(edit)) << "never recorded";
    edit->setText(QStringLiteral("Spring Cup"));
    // The casts give the list one element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(check), static_cast<QWidget *>(box)})
        shown.Record(w);
    EXPECT_FALSE(shown.Changed(edit));
    // Two edits that end at the recorded text are no change: the values are compared, not the fact
    // that something was edited.
    edit->setText(QStringLiteral("Spring Cup!"));
    edit->setText(QStringLiteral("Spring Cup")); // back as it was
    EXPECT_FALSE(shown.Changed(edit));
    check->setChecked(true);
    EXPECT_TRUE(shown.Changed(check));
    box->setCurrentIndex(1);
    EXPECT_TRUE(shown.Changed(box));
}

TEST(TabControls, APlacedPageMakesRoomForItsCaptionsAndMapsTheDesignsPlaces)
{
    QWidget page;
    // Only 52 pixels lie between the caption at 8 and the field at 60, too few for this text, so
    // the field has to move right.
    QLabel *caption = PlaceLabel(&page, "Label164", QStringLiteral("# to Reverse 2nd Run, a long caption"), 8, 0);
    QLineEdit *field = PlaceEdit(&page, "ReverseCombo", 60, 0, 60);
    QLineEdit *below = PlaceEdit(&page, "Edit5", 60, 26, 60); // the same column, another row
    QLabel *far = PlaceLabel(&page, "Label58", QStringLiteral("Course Name"), 400, 0);
    QLabel *shortCaption = PlaceLabel(&page, "Label72", QStringLiteral("Temp"), 8, 52, 20);
    // Room is kept for the longest text the caption may show later, although "Temp" is what it
    // shows now.
    MayShow(shortCaption, {QStringLiteral("Snow Temp and more")});
    QLineEdit *tempField = PlaceEdit(&page, "Edit47", 60, 52, 40);
    // Called after everything is placed, because one long caption moves the whole column,
    // including fields in other rows.
    SpreadPlacedControls(&page);

    EXPECT_GE(field->x(), caption->x() + caption->width()) << "the field moved off its caption";
    EXPECT_EQ(below->x(), field->x()) << "the column stays lined up";
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    EXPECT_GE(shortCaption->width(), shortCaption->fontMetrics().horizontalAdvance(QStringLiteral("Snow Temp and more")));
    EXPECT_GE(tempField->x(), shortCaption->x() + shortCaption->width());
    // SpreadLeft turns a left edge of the design into the one after spreading: 60 follows the
    // moved field, while 8 has nothing before it and stays.
    EXPECT_EQ(SpreadLeft(&page, 60), field->x());
    EXPECT_EQ(SpreadLeft(&page, 8), 8);
    EXPECT_EQ(SpreadLeft(&page, 400), far->x());
    EXPECT_GE(page.minimumWidth(), far->x() + far->width());

    // A caption set later gets the room of its text.
    SetCaption(far, QStringLiteral("A much longer course caption"));
    EXPECT_GE(far->width(), far->sizeHint().width());
}
