/*
 * Builds a page of controls at fixed coordinates for the intermediates and the speed traps of a
 * race. The constructor does nearly all the work: it creates the controls through the Place
 * helpers, keeps pointers to the ones needed later in public members, and hands the finished page
 * to SpreadPlacedControls. No signals are connected here, so reactions to a changed box have to
 * come from the code that holds the tab. SpeedTrapCount reads its answer from the combo box at the
 * time of the call and stores nothing.
 */
#include "frame/tabs/IntervalsTab.h"

#include "widgets/TabControls.h"
#include "core/base/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistora {

TIntervalsTab::TIntervalsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetIntervals"));

    PlaceLabel(this, "NumIntervalsLabel", QStringLiteral("Number of Intermediates"), 8, 8);
    intermediatesBox =
        PlacePickCombo(this, "NumIntervalsCombo", 180, 8, 70,
                       {QStringLiteral("none"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    PlaceLabel(this, "NumSTLabel", QStringLiteral("Number of Speed Traps"), 8, 40);
    speedTrapsBox =
        PlacePickCombo(this, "NumSTCombo", 180, 40, 70,
                       {QStringLiteral("none"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    speedTrapColumnLabel = PlaceLabel(this, "Label147", QStringLiteral("Speed Trap"), 8, 76);
    lengthColumnLabel = PlaceLabel(this, "Label148", QStringLiteral("Speed Trap Length"), 90, 76);
    unitsColumnLabel = PlaceLabel(this, "Label150", QStringLiteral("Units"), 210, 76);
    descriptionColumnLabel = PlaceLabel(this, "Label151", QStringLiteral("Description"), 320, 76);
    // These name tables count from 0 while the Array1 members count from 1, so the loop reads them
    // with i - 1.
    const char *const labels[] = {"STLabel1", "STLabel2", "STLabel3"};
    const char *const lengths[] = {"STLength1Edit", "STLength2Edit", "STLength3Edit"};
    const char *const descriptions[] = {"STDescription1Edit", "STDescription2Edit", "STDescription3Edit"};
    for (int i = 1; i <= 3; ++i) {
        // Rows are 26 apart below the captions at 76: trap 1 lies at 102, trap 2 at 128 and trap 3
        // at 154. The unit boxes and ditto marks below repeat these numbers, so a change of the
        // spacing must be made there too.
        const int top = 76 + i * 26;
        speedTrapLabels[i] = PlaceLabel(this, labels[i - 1], QString::number(i), 30, top);
        speedTrapLengthEdits[i] = PlaceEdit(this, lengths[i - 1], 90, top, 100);
        speedTrapDescriptionEdits[i] = PlaceEdit(this, descriptions[i - 1], 320, top, 300, 50);
    }
    distanceUnitsBox =
        PlacePickCombo(this, "STDistanceUnitsCombo", 210, 102, 100, {QStringLiteral("Feet"), QStringLiteral("Meters")});
    // Both unit boxes stand once, in the row of trap 1, and apply to the other traps as well; the
    // marks in rows 128 and 154 show that.
    trapTwoUnitsDitto = PlaceLabel(this, "STDitto21", QStringLiteral("\""), 250, 128);
    trapThreeUnitsDitto = PlaceLabel(this, "STDitto31", QStringLiteral("\""), 250, 154);
    speedUnitsLabel = PlaceLabel(this, "Label152", QStringLiteral("Speeds Reported In"), 640, 76);
    speedUnitsBox = PlacePickCombo(this, "STSpeedUnitsCombo", 640, 102, 130,
                                   {QStringLiteral("Miles per hour"), QStringLiteral("KM per hour")});
    trapTwoSpeedDitto = PlaceLabel(this, "STDitto22", QStringLiteral("\""), 700, 128);
    trapThreeSpeedDitto = PlaceLabel(this, "STDitto32", QStringLiteral("\""), 700, 154);

    inputMappingButton = PlaceButton(this, "MappingButton", QStringLiteral("&Input Mapping"), 8, 196, 120);
    // The note names the command that sets a timer up, as a link between its two parts.
    noTimerNote = PlaceLabel(this, "Label146", QStringLiteral("You must have a timer set in"), 136, 198);
    // The sentence is made of three labels, each starting 4 past the right edge of the one before,
    // so they must be created from left to right.
    timerSetupLink = PlaceLabel(this, "Label196", QStringLiteral("'Timer | Setup and Test'"),
                                noTimerNote->x() + noTimerNote->width() + 4, 198);
    timerSetupLink->setCursor(Qt::PointingHandCursor);
    noTimerNoteEnd = PlaceLabel(this, "Label146End", QStringLiteral("to access Input Mapping from this screen"),
                                timerSetupLink->x() + timerSetupLink->width() + 4, 198);
    // The note starts hidden. Its three parts must be shown and hidden together, or a broken
    // sentence is left on the page.
    noTimerNote->hide();
    timerSetupLink->hide();
    noTimerNoteEnd->hide();
    copyIntervalsButton = PlaceButton(this, "CopyIntervalSpeedDataButton", QStringLiteral("Copy"), 8, 240, 50,
                                      QStringLiteral("Copy from other gender"));
    PlaceLabel(this, "CopyIntervalsLabel", QStringLiteral("Copy all settings for this screen from other gender"), 64,
               242);
    // Runs last, when the page's own controls have been created and placed.
    SpreadPlacedControls(this);
}

int TIntervalsTab::SpeedTrapCount() const
{
    return LeadingNumber(speedTrapsBox->currentText());
}

} // namespace pistora
