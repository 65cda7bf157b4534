/*
 * Builds a page with a weather strip on top and one group box for each of two runs, with start
 * time, gate counts and forerunners. The constructor creates the groups first and places controls
 * inside them, so coordinates within a group count from that group's corner and not from the
 * tab's. Once everything is placed, it gives MayShow the other texts that some captions may carry,
 * then spreads the groups and finally the tab. ForerunnerBoxes joins the forerunner boxes of both
 * runs into one list, for code that treats them alike.
 */
#include "frame/tabs/RunDataTab.h"

#include "widgets/TabControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace pistora {

namespace {

const QString ForerunnerHint =
    QStringLiteral("Last, First (NAT)  nation will move automatically or accept default nation");
const QString FahrenheitHint = QStringLiteral("to convert from fahrenheit enter as nnF");

// Turns a position counted from 1 into a letter: 1 gives "-A-" and 10 gives "-J-". There is no
// range check, so i must be at least 1.
QString ForerunnerCaption(int i)
{
    return QStringLiteral("-%1-").arg(QChar(u'A' + (i - 1)));
}

} // namespace

TRunDataTab::TRunDataTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetRunData"));

    // The weather strip ends at 8 + 56 = 64, and the run groups start 8 below it, at 72.
    weatherGroup = PlaceBox(this, "GroupBox1", QString(), 8, 8, 980, 56);
    PlaceLabel(weatherGroup, "WeatherLabel", QStringLiteral("Weather"), 8, 20);
    weatherBox = PlaceCombo(weatherGroup, "ComboBox28", 70, 20, 150, {}, 20);
    snowLabel = PlaceLabel(weatherGroup, "Label71", QStringLiteral("Snow"), 240, 20);
    snowBox = PlaceCombo(weatherGroup, "ComboBox27", 290, 20, 150, {}, 20);
    startTempLabel = PlaceLabel(weatherGroup, "Label72", QStringLiteral("Temp. Start"), 470, 20, 80);
    startTempEdit = PlaceEdit(weatherGroup, "Edit47", 552, 20, 50, 4, FahrenheitHint);
    PlaceLabel(weatherGroup, "StartTempUnitLabel", QStringLiteral("C"), 606, 20);
    finishTempLabel = PlaceLabel(weatherGroup, "Label73", QStringLiteral("Temp. Finish"), 640, 20, 80);
    finishTempEdit = PlaceEdit(weatherGroup, "Edit46", 722, 20, 50, 4, FahrenheitHint);
    PlaceLabel(weatherGroup, "FinishTempUnitLabel", QStringLiteral("C"), 776, 20);

    firstRunGroup = PlaceBox(this, "GroupBox3", QStringLiteral("1st Run"), 8, 72, 480, 330);
    PlaceLabel(firstRunGroup, "StartTime1Label", QStringLiteral("Start Time"), 8, 22);
    firstRunStartPicker = PlaceTimePicker(firstRunGroup, "DateTimePicker3", 200, 22);
    firstRunGatesLabel = PlaceLabel(firstRunGroup, "Label80", QStringLiteral("Number of Gates"), 8, 48, 180);
    firstRunGatesEdit = PlaceEdit(firstRunGroup, "Edit13", 200, 48, 50, 3);
    firstRunDirectionChangesLabel =
        PlaceLabel(firstRunGroup, "Label76", QStringLiteral("Number of Direction Changes"), 8, 74, 180);
    firstRunDirectionChangesEdit = PlaceEdit(firstRunGroup, "Edit50", 200, 74, 50, 3);
    forerunnersLabel = PlaceLabel(firstRunGroup, "Label92", QStringLiteral("Forerunners"), 8, 102);
    // Ten forerunners fill two columns of five, going down first. For i = 7 the column is 1 and
    // the row 1, so the label lies at left 244 and top 152, with its box 28 further right.
    for (int i = 1; i <= 10; ++i) {
        const int column = i <= 5 ? 0 : 1;
        const int row = (i - 1) % 5;
        const int left = 8 + column * 236;
        const int top = 126 + row * 26;
        // The numbers in the object names follow from i: Label93 to Label102 and ComboBox39 to
        // ComboBox48. The byte array behind constData() is a temporary that lives only to the end
        // of the statement, so its pointer must not be kept in a variable.
        firstRunForerunnerLabels[i] =
            PlaceLabel(firstRunGroup, QStringLiteral("Label%1").arg(92 + i).toLatin1().constData(),
                       ForerunnerCaption(i), left, top);
        firstRunForerunnerBoxes[i] =
            PlaceCombo(firstRunGroup, QStringLiteral("ComboBox%1").arg(38 + i).toLatin1().constData(), left + 28, top,
                       196, {}, 26);
        firstRunForerunnerBoxes[i]->setToolTip(ForerunnerHint);
    }

    // Starts at 496, which is 8 past the right edge of the first group (8 + 480).
    secondRunGroup = PlaceBox(this, "GroupBox2", QStringLiteral("2nd Run"), 496, 72, 392, 330);
    PlaceLabel(secondRunGroup, "StartTime2Label", QStringLiteral("Start Time"), 8, 22);
    secondRunStartPicker = PlaceTimePicker(secondRunGroup, "DateTimePicker2", 200, 22);
    secondRunGatesLabel = PlaceLabel(secondRunGroup, "Label82", QStringLiteral("Number of Gates"), 8, 48, 180);
    secondRunGatesEdit = PlaceEdit(secondRunGroup, "Edit48", 200, 48, 50, 3);
    secondRunDirectionChangesLabel =
        PlaceLabel(secondRunGroup, "Label103", QStringLiteral("Number of Direction Changes"), 8, 74, 180);
    secondRunDirectionChangesEdit = PlaceEdit(secondRunGroup, "Edit52", 200, 74, 50, 3);
    PlaceLabel(secondRunGroup, "Forerunners2Label", QStringLiteral("Forerunners"), 8, 102);
    // This run has one column of five, named ComboBox29 to ComboBox33. Its letter labels are not
    // stored in members, unlike those of the first run, and can be reached only by object name.
    for (int i = 1; i <= 5; ++i) {
        const int top = 126 + (i - 1) * 26;
        PlaceLabel(secondRunGroup, QStringLiteral("Forerunner2Label%1").arg(i).toLatin1().constData(),
                   ForerunnerCaption(i), 8, top);
        secondRunForerunnerBoxes[i] = PlaceCombo(
            secondRunGroup, QStringLiteral("ComboBox%1").arg(28 + i).toLatin1().constData(), 36, top, 196, {}, 26);
        secondRunForerunnerBoxes[i]->setToolTip(ForerunnerHint);
    }

    copyRunDataButton = PlaceButton(this, "CopyRunDataButton", QStringLiteral("Copy"), 8, 410, 50,
                                    QStringLiteral("Copy from other gender"));
    PlaceLabel(this, "CopyRunDataLabel", QStringLiteral("Copy all settings for this screen from other gender"), 64,
               412);

    // These four captions can change their text later. The alternatives are passed on before the
    // spreading below; a new caption text for one of them belongs in its list here.
    MayShow(startTempLabel, {QStringLiteral("Snow Temp")});
    MayShow(finishTempLabel, {QStringLiteral("  Air Temp")});
    MayShow(firstRunGatesLabel, {QStringLiteral("Number of Features")});
    MayShow(secondRunGatesLabel, {QStringLiteral("Number of Features")});
    // The groups are spread before the tab that contains them, working from the inside out.
    for (QWidget *group : {weatherGroup, firstRunGroup, secondRunGroup})
        SpreadPlacedControls(group);
    SpreadPlacedControls(this);
}

// The first run's boxes come first, in letter order, followed by the second run's. With the ten
// and five boxes made above, entry 0 is forerunner A of the first run and entry 10 is forerunner A
// of the second.
QList<QComboBox *> TRunDataTab::ForerunnerBoxes() const
{
    QList<QComboBox *> boxes;
    for (int i = 1; i <= int(firstRunForerunnerBoxes.size()); ++i)
        boxes << firstRunForerunnerBoxes[i];
    for (int i = 1; i <= int(secondRunForerunnerBoxes.size()); ++i)
        boxes << secondRunForerunnerBoxes[i];
    return boxes;
}

} // namespace pistora
