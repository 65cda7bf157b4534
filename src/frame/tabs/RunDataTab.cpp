#include "frame/tabs/RunDataTab.h"

#include "frame/widgets/TabControls.h"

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

QString ForerunnerCaption(int i)
{
    return QStringLiteral("-%1-").arg(QChar(u'A' + (i - 1)));
}

} // namespace

TRunDataTab::TRunDataTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetRunData"));

    GroupBox1 = PlaceBox(this, "GroupBox1", QString(), 8, 8, 980, 56);
    PlaceLabel(GroupBox1, "WeatherLabel", QStringLiteral("Weather"), 8, 20);
    ComboBox28 = PlaceCombo(GroupBox1, "ComboBox28", 70, 20, 150, {}, 20);
    Label71 = PlaceLabel(GroupBox1, "Label71", QStringLiteral("Snow"), 240, 20);
    ComboBox27 = PlaceCombo(GroupBox1, "ComboBox27", 290, 20, 150, {}, 20);
    Label72 = PlaceLabel(GroupBox1, "Label72", QStringLiteral("Temp. Start"), 470, 20, 80);
    Edit47 = PlaceEdit(GroupBox1, "Edit47", 552, 20, 50, 4, FahrenheitHint);
    PlaceLabel(GroupBox1, "StartTempUnitLabel", QStringLiteral("C"), 606, 20);
    Label73 = PlaceLabel(GroupBox1, "Label73", QStringLiteral("Temp. Finish"), 640, 20, 80);
    Edit46 = PlaceEdit(GroupBox1, "Edit46", 722, 20, 50, 4, FahrenheitHint);
    PlaceLabel(GroupBox1, "FinishTempUnitLabel", QStringLiteral("C"), 776, 20);

    GroupBox3 = PlaceBox(this, "GroupBox3", QStringLiteral("1st Run"), 8, 72, 480, 330);
    PlaceLabel(GroupBox3, "StartTime1Label", QStringLiteral("Start Time"), 8, 22);
    DateTimePicker3 = PlaceTimePicker(GroupBox3, "DateTimePicker3", 200, 22);
    Label80 = PlaceLabel(GroupBox3, "Label80", QStringLiteral("Number of Gates"), 8, 48, 180);
    Edit13 = PlaceEdit(GroupBox3, "Edit13", 200, 48, 50, 3);
    Label76 = PlaceLabel(GroupBox3, "Label76", QStringLiteral("Number of Direction Changes"), 8, 74, 180);
    Edit50 = PlaceEdit(GroupBox3, "Edit50", 200, 74, 50, 3);
    Label92 = PlaceLabel(GroupBox3, "Label92", QStringLiteral("Forerunners"), 8, 102);
    for (int i = 1; i <= 10; ++i) {
        const int column = i <= 5 ? 0 : 1;
        const int row = (i - 1) % 5;
        const int left = 8 + column * 236;
        const int top = 126 + row * 26;
        FirstRunForerunnerLabels[i] = PlaceLabel(
            GroupBox3, QStringLiteral("Label%1").arg(92 + i).toLatin1().constData(), ForerunnerCaption(i), left, top);
        FirstRunForerunners[i] = PlaceCombo(GroupBox3, QStringLiteral("ComboBox%1").arg(38 + i).toLatin1().constData(),
                                            left + 28, top, 196, {}, 26);
        FirstRunForerunners[i]->setToolTip(ForerunnerHint);
    }

    GroupBox2 = PlaceBox(this, "GroupBox2", QStringLiteral("2nd Run"), 496, 72, 392, 330);
    PlaceLabel(GroupBox2, "StartTime2Label", QStringLiteral("Start Time"), 8, 22);
    DateTimePicker2 = PlaceTimePicker(GroupBox2, "DateTimePicker2", 200, 22);
    Label82 = PlaceLabel(GroupBox2, "Label82", QStringLiteral("Number of Gates"), 8, 48, 180);
    Edit48 = PlaceEdit(GroupBox2, "Edit48", 200, 48, 50, 3);
    Label103 = PlaceLabel(GroupBox2, "Label103", QStringLiteral("Number of Direction Changes"), 8, 74, 180);
    Edit52 = PlaceEdit(GroupBox2, "Edit52", 200, 74, 50, 3);
    PlaceLabel(GroupBox2, "Forerunners2Label", QStringLiteral("Forerunners"), 8, 102);
    for (int i = 1; i <= 5; ++i) {
        const int top = 126 + (i - 1) * 26;
        PlaceLabel(GroupBox2, QStringLiteral("Forerunner2Label%1").arg(i).toLatin1().constData(), ForerunnerCaption(i),
                   8, top);
        SecondRunForerunners[i] = PlaceCombo(GroupBox2, QStringLiteral("ComboBox%1").arg(28 + i).toLatin1().constData(),
                                             36, top, 196, {}, 26);
        SecondRunForerunners[i]->setToolTip(ForerunnerHint);
    }

    QComboBox **first[] = {&ComboBox39, &ComboBox40, &ComboBox41, &ComboBox42, &ComboBox43,
                           &ComboBox44, &ComboBox45, &ComboBox46, &ComboBox47, &ComboBox48};
    for (int i = 1; i <= 10; ++i)
        *first[i - 1] = FirstRunForerunners[i];
    QComboBox **second[] = {&ComboBox29, &ComboBox30, &ComboBox31, &ComboBox32, &ComboBox33};
    for (int i = 1; i <= 5; ++i)
        *second[i - 1] = SecondRunForerunners[i];

    CopyRunDataButton = PlaceButton(this, "CopyRunDataButton", QStringLiteral("Copy"), 8, 410, 50,
                                    QStringLiteral("Copy from other gender"));
    PlaceLabel(this, "CopyRunDataLabel", QStringLiteral("Copy all settings for this screen from other gender"), 64,
               412);
}

} // namespace pistora
