/*
 * Builds the race header form in one constructor: it creates the labels, edits, combos, checks and
 * radio groups at fixed design coordinates and keeps pointers to most of them in public members,
 * through which other code reads, fills, shows and hides them. Controls for different kinds of
 * event share the same spots, so coordinates that overlap are alternatives and not a crowded
 * layout. Once everything exists, a closing pass reserves room for captions that can change,
 * treats the group boxes, measures the event lists and calls Spread() last. No signal is connected
 * and no race data is loaded here, so the controls start with fixed defaults or empty.
 */
#include "frame/tabs/HeaderTab.h"

#include "widgets/TabControls.h"
#include "core/model/EventTables.h"
#include "frame/rules/HeaderRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Shared by the elevation, climb, length and pipe size edits. It is hint text alone: the edits
// hold whatever was typed, such as 3000F, so the code that reads them has to recognise the F
// suffix and convert.
const QString FeetHint = QStringLiteral("enter as nnnnF to convert from feet to meters");

} // namespace

// The members filled here are plain pointers and the class declares no destructor, so the widgets'
// lifetime rests with their Qt parents. Code holding one of these pointers must not use it after
// the tab is gone.
THeaderTab::THeaderTab(QWidget *parent)
    : TWrappingPanel(parent)
{
    // Object names are what findChild and style sheet selectors match. Changing one of these
    // strings, here or in the calls below, still compiles but silently breaks any lookup by the
    // old name.
    setObjectName(QStringLiteral("TabSheetHeader"));

    // ---- Left column: race, sport, level, codes ----
    PlaceLabel(this, "RaceNameLabel", QStringLiteral("Race Name"), 8, 8);
    raceNameEdit = PlaceEdit(this, "Edit3", 128, 8, 280, 50);
    sportGroup = PlaceRadioGroup(this, "SportGroup", QStringLiteral("Discipline"), SportItems(), 8, 34, 150, 120);
    // No discipline is preselected. Code that reads the index has to expect -1 until a sport is
    // set, and must not use it to pick from a list unchecked.
    sportGroup->SetItemIndex(-1);
    // The list is empty because the events depend on the sport, and none is chosen yet. The height
    // is fixed from the Alpine list; the width given here is only a minimum, raised at the end of
    // the constructor to fit the widest sport.
    eventGroup = PlaceRadioGroup(this, "RaceTypeGroup", QStringLiteral("Event"), {}, 164, 34, 244,
                                 EventGroupHeight(SportAlpine), 2);
    PlaceLabel(this, "RaceLevelLabel", QStringLiteral("Race Level"), 8, 214);
    raceLevelBox = PlaceListCombo(this, "ComboBox20", 128, 214, 150, RaceLevelItems());
    scoredCheck = PlaceCheck(this, "ScoredCheckBox", QStringLiteral("Scored"), 290, 214);
    PlaceLabel(this, "RaceDateLabel", QStringLiteral("Race Date"), 8, 240);
    raceDatePicker = PlaceDatePicker(this, "DateTimePicker1", 128, 240);
    // The entries stand in level order, so the combo index is one less than the level number:
    // index 1 is Level 2, with the range 500-50. Inserting or reordering entries shifts that
    // relation.
    snowboardLevelBox = PlacePickCombo(this, "SnowboardLevelCombo", 128, 266, 160,
                                       {QStringLiteral("Level 1   1000-500"), QStringLiteral("Level 2   500-50"),
                                        QStringLiteral("Level 3   360-50"), QStringLiteral("Level 4   260-50")});
    overwritePointsRangeCheck =
        PlaceCheck(this, "SBOverwritePtsRangeCheck", QStringLiteral("Overwrite Pts Range"), 294, 266);
    maxPointsLabel = PlaceLabel(this, "Label167", QStringLiteral("Max Pts"), 8, 292);
    maxPointsEdit = PlaceEdit(this, "SBPointsMaxEdit", 128, 292, 60);
    minPointsLabel = PlaceLabel(this, "Label168", QStringLiteral("Min Pts"), 200, 292);
    minPointsEdit = PlaceEdit(this, "SBPointsMinEdit", 260, 292, 60);
    distanceLabel = PlaceLabel(this, "Label139", QStringLiteral("Distance"), 8, 318);
    distanceEdit = PlaceEdit(this, "XCDistanceEdit", 128, 318, 60, 6);
    distanceUnitLabel = PlaceLabel(this, "Label140", QStringLiteral("km"), 192, 318);
    // This label serves as the caption of the radio group below it, which is created with an empty
    // title. It sits 16 units above the group and reaches into the row of the Min Pts edit at 260,
    // 292, so the technique choice and the points range are not laid out to show together.
    techniqueOrderLabel = PlaceLabel(this, "Label108", QStringLiteral("Which is first?"), 240, 300);
    techniqueGroup = PlaceRadioGroup(this, "ClassicOrFree", QString(),
                                     {QStringLiteral("Classic"), QStringLiteral("Freestyle")}, 240, 316, 168, 50);
    topSeedLabel = PlaceLabel(this, "Label51", QStringLiteral("# in Top Seed"), 8, 344);
    topSeedBox = PlaceCombo(this, "ComboBox22", 128, 344, 60, {QStringLiteral("30"), QStringLiteral("15")}, 3);
    qualifySecondRunLabel = PlaceLabel(this, "Label104", QStringLiteral("# Qualify 2nd Run"), 8, 370);
    qualifySecondRunEdit = PlaceEdit(this, "Edit53", 128, 370, 60, 0,
                                     QStringLiteral("Give the max number to qualify for the 2nd run, 0 for n/a"));
    reverseSecondRunLabel = PlaceLabel(this, "Label164", QStringLiteral("# to Reverse 2nd Run"), 8, 396);
    reverseSecondRunBox = PlaceCombo(this, "ReverseCombo", 128, 396, 60, {QStringLiteral("30"), QStringLiteral("15")});
    PlaceLabel(this, "RaceFeeLabel", QStringLiteral("Race Fee"), 8, 422);
    raceFeeEdit = PlaceEdit(this, "Edit5", 128, 422, 80, 6);
    raceCodeLabel = PlaceLabel(this, "Label54", QStringLiteral("USSA Code"), 8, 448);
    raceCodeEdit = PlaceEdit(this, "Edit7", 128, 448, 100);
    // Second race code for events that need one per gender. The arrows explain the row: the edit
    // on the left then holds the men's code and the one on the right the women's. The row just
    // fits, with the first edit ending at 228 and the last at 408, the right edge of this column.
    womenRaceCodeLabel = PlaceLabel(this, "MastersRaceCodeLabel", QStringLiteral("<--Male   Female-->"), 232, 448);
    womenRaceCodeEdit = PlaceEdit(this, "USSARaceCodeFemaleEdit", 346, 448, 62);
    // An explicit hide() on a child survives the later showing of its parent, so the pair stays
    // out of sight until something shows both widgets by name.
    womenRaceCodeLabel->hide();
    womenRaceCodeEdit->hide();
    nationalPenaltyLabel = PlaceLabel(this, "Label55", QStringLiteral("USSA Penalty to Apply"), 8, 474);
    nationalPenaltyEdit = PlaceEdit(this, "Edit8", 128, 474, 80, 6);
    overridePenaltyLabel = PlaceLabel(this, "Label141", QStringLiteral("(override penalty)"), 214, 474);
    fisCodeLabel = PlaceLabel(this, "Label56", QStringLiteral("FIS Code"), 8, 500);
    fisCodeEdit = PlaceEdit(this, "FISCodeEdit", 128, 500, 60, 4);
    fisPenaltyLabel = PlaceLabel(this, "Label57", QStringLiteral("FIS Penalty to Apply"), 8, 526);
    fisPenaltyEdit = PlaceEdit(this, "Edit10", 128, 526, 80, 6);
    reportLineLabel = PlaceLabel(this, "Label155", QStringLiteral("Line at Bottom of Reports"), 8, 552);
    reportLineEdit = PlaceEdit(this, "ExtraLineForReportEdit", 150, 552, 258, 200);
    hideNonCanadiansButton = PlaceButton(this, "CanHideButton", QStringLiteral("Hide Non-Canadians"), 8, 578, 150);
    hideNonCanadiansHelpButton = PlaceButton(this, "CanHideHelpButton", QStringLiteral("CAN"), 164, 578, 50);
    // The casts are needed because a braced list of QLabel, QLineEdit and QPushButton pointers has
    // no single type for the loop to deduce. These four controls start hidden and have to be shown
    // individually.
    for (QWidget *w :
         {static_cast<QWidget *>(reportLineLabel), static_cast<QWidget *>(reportLineEdit),
          static_cast<QWidget *>(hideNonCanadiansButton), static_cast<QWidget *>(hideNonCanadiansHelpButton)})
        w->hide();

    // The note spans 320 to 780 across and 261 to 381 down, so it covers parts of both the left
    // and the middle column while shown. That is why it starts hidden and is marked as floating at
    // the end, apart from the boxes that take turns in one place.
    canadianCodeNote = PlaceBox(this, "CanCodexInstructionsGroupBox", QStringLiteral("NOTE "), 320, 261, 460, 120);
    {
        // Unlike the rest of the form, the note uses a real layout, so its lines stack by their
        // own heights without coordinates. Constructing the layout with the box as parent installs
        // it there, and the box owns the labels.
        auto *layout = new QVBoxLayout(canadianCodeNote);
        // In the example NAT11.5015, 11 stands for season 2010-11 and the leading 5 of 5015 marks
        // a women's race; a men's number would begin with 0. This is guidance for the user, and
        // nothing in this constructor checks the code entered.
        const QStringList lines{
            QStringLiteral("The ACA Code must be in a specific format for the race to be scored by Alpine Canada:"),
            QStringLiteral("NATyy.9999    or     RECyy.9999"),
            QStringLiteral("9999 is the 4 digit seuence number and would begin with a 5 if Female and 0 if Male."),
            QStringLiteral("For example:   NAT11.5015"),
            QStringLiteral("where yy is the Season - ie 2010-11 would be 11")};
        for (const QString &line : lines)
            layout->addWidget(new QLabel(line, canadianCodeNote));
        canadianCodeNote->hide();
    }

    // ---- Middle column: course and event set-up ----
    courseNameLabel = PlaceLabel(this, "Label58", QStringLiteral("Course Name"), 416, 8);
    courseNameEdit = PlaceEdit(this, "Edit4", 536, 8, 220, 40);
    // The captions of these three rows are not fixed: the widths reserved below also allow for
    // Height Diff., Maximum Climb and Total Climb. Code that switches captions has to switch the
    // edits and units beside them too.
    startElevationLabel = PlaceLabel(this, "Label59", QStringLiteral("Start Elevation"), 416, 34);
    finishElevationLabel = PlaceLabel(this, "Label60", QStringLiteral("Finish Elevation"), 416, 60);
    verticalDropCaption = PlaceLabel(this, "Label61", QStringLiteral("Vertical Drop"), 416, 86);
    startElevationEdit = PlaceEdit(this, "Edit11", 536, 34, 60, 6, FeetHint);
    finishElevationEdit = PlaceEdit(this, "Edit12", 536, 60, 60, 6, FeetHint);
    // A label and not an edit, because the drop is a result and not an input. It starts empty, so
    // code that sets or changes the elevations must also set this text. It ends at 596, in line
    // with the edits above it.
    verticalDropLabel = PlaceLabel(this, "Label68", QString(), 540, 86, 56);
    // Counterparts of the elevation rows, placed at x 660 on the same three heights of 34, 60 and
    // 86. They are separate edits, so the climb figures never overwrite the start and finish
    // elevations.
    heightDifferenceEdit = PlaceEdit(this, "XCHDEdit", 660, 34, 60, 0, FeetHint);
    maximumClimbEdit = PlaceEdit(this, "XCMCEdit", 660, 60, 60, 0, FeetHint);
    totalClimbEdit = PlaceEdit(this, "XCTCEdit", 660, 86, 60, 0, FeetHint);
    startElevationUnitLabel = PlaceLabel(this, "Label64", QStringLiteral("Meters"), 600, 34);
    finishElevationUnitLabel = PlaceLabel(this, "Label65", QStringLiteral("Meters"), 600, 60);
    verticalDropUnitLabel = PlaceLabel(this, "Label66", QStringLiteral("Meters"), 600, 86);
    courseLengthLabel = PlaceLabel(this, "Label62", QStringLiteral("Length"), 416, 112);
    courseLengthEdit = PlaceEdit(this, "Edit27", 536, 112, 60, 6, FeetHint);
    courseLengthUnitLabel = PlaceLabel(this, "Label67", QStringLiteral("Meters"), 600, 112);
    PlaceLabel(this, "HomologationLabel", QStringLiteral("Homologation Nr."), 416, 138);
    homologationEdit = PlaceEdit(this, "Edit51", 536, 138, 140, 17, QStringLiteral("format should be nnn/nn/nn"));

    judgedSportLabel = PlaceLabel(this, "Label105", QStringLiteral("Snowboard"), 416, 164);
    roundsLabel = PlaceLabel(this, "Label106", QStringLiteral("Number of Rounds"), 416, 186);
    // Created without entries, unlike the current round box below, so it has to be filled before a
    // number of rounds can be picked from it.
    roundsBox = PlacePickCombo(this, "NumberRoundsCombo", 536, 186, 220);
    currentRoundLabel = PlaceLabel(this, "Label107", QStringLiteral("Current Round"), 416, 212);
    currentRoundBox = PlacePickCombo(this, "CurrentRoundCombo", 536, 212, 220, CurrentRoundItems());
    judgesLabel = PlaceLabel(this, "Label109", QStringLiteral("Number of Judges"), 416, 238);
    // Lies exactly on top of the judges label, because the combo beside them serves both purposes.
    // Its value is a number of judges or a heat size depending on the event, so show one label at
    // a time and interpret the value by the same rule.
    heatSizeLabel = PlaceLabel(this, "Label136", QStringLiteral("# competitors in each heat"), 416, 238);
    judgesBox = PlacePickCombo(this, "NumberJudgesCombo", 600, 238, 50, NumberJudgesItems(false));
    bestCountLabel = PlaceLabel(this, "Label110", QStringLiteral("Score is Best"), 416, 264);
    // The same sharing as in the row above: the combo at 600, 264 holds either how many scores
    // count or how many competitors advance from a heat. The "of ... Runs" controls to its right
    // belong to the first reading.
    advancingLabel = PlaceLabel(this, "Label137", QStringLiteral("# that advance from each heat"), 416, 264);
    bestCountBox = PlacePickCombo(this, "ScoreBestCombo", 600, 264, 45, ScoreBestItems(false, 0));
    bestOfLabel = PlaceLabel(this, "Label111", QStringLiteral("of"), 650, 264);
    bestOfBox = PlacePickCombo(this, "ScoreBestOfCombo", 668, 264, 45, ScoreBestOfItems());
    bestOfRunsLabel = PlaceLabel(this, "Label112", QStringLiteral("Runs"), 718, 264);
    consolationHeatCheck = PlaceCheck(this, "CheckBox2", QStringLiteral("Consolation heat in final round"), 416, 290);
    rankingsByHeatCheck = PlaceCheck(this, "RankingsByHeatCheckBox", QStringLiteral("Rankings by heat"), 416, 316);
    qualifierBestOfTwoCheck =
        PlaceCheck(this, "BXBestCheckBox", QStringLiteral("BX/SX Qualifier by Best of Two"), 416, 342);
    heatSummaryLabel = PlaceLabel(this, "BXInfoLabel", QString(), 443, 388, 300);
    // The label is enlarged to hold several lines, and QLabel centres text vertically by default,
    // so without the top alignment a short summary would float in the middle of the 70 units. It
    // lies over the halfpipe rows that start at 390 and is therefore marked floating later.
    heatSummaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heatSummaryLabel->resize(300, 70);

    pipeDataLabel = PlaceLabel(this, "Label129", QStringLiteral("Technical Data"), 416, 368);
    inclinationLabel = PlaceLabel(this, "Label130", QStringLiteral("Inclination"), 416, 390);
    pipeLengthLabel = PlaceLabel(this, "Label131", QStringLiteral("Length of Pipe"), 416, 416);
    pipeWidthLabel = PlaceLabel(this, "Label132", QStringLiteral("Width"), 416, 442);
    inclinationEdit = PlaceEdit(this, "Edit65", 536, 390, 60);
    pipeLengthEdit = PlaceEdit(this, "Edit66", 536, 416, 60, 0, FeetHint);
    pipeWidthEdit = PlaceEdit(this, "Edit67", 536, 442, 60, 0, FeetHint);
    inclinationUnitLabel = PlaceLabel(this, "Label133", QStringLiteral("degrees"), 600, 390);
    pipeLengthUnitLabel = PlaceLabel(this, "Label134", QStringLiteral("m"), 600, 416);
    pipeWidthUnitLabel = PlaceLabel(this, "Label135", QStringLiteral("m"), 600, 442);

    // Takes the same spot as the halfpipe data above, 416, 368, so one of the two is meant to show
    // at a time. Controls inside a box are placed relative to it: the Jumps edit at 130, 20 is
    // designed to appear at 546, 388 on the panel.
    slopestyleBox = PlaceBox(this, "SSBox", QStringLiteral("Slopestyle Technical Data"), 416, 368, 340, 130);
    PlaceLabel(slopestyleBox, "SSJumpsLabel", QStringLiteral("Jumps"), 8, 20);
    jumpsEdit = PlaceEdit(slopestyleBox, "Edit72", 130, 20, 40);
    PlaceLabel(slopestyleBox, "SSOptionsTableLabel", QStringLiteral("Options per Table"), 180, 20);
    optionsPerTableEdit = PlaceEdit(slopestyleBox, "Edit73", 290, 20, 40);
    PlaceLabel(slopestyleBox, "SSRailsLabel", QStringLiteral("Rails"), 8, 46);
    railsEdit = PlaceEdit(slopestyleBox, "Edit74", 130, 46, 40);
    PlaceLabel(slopestyleBox, "SSOptionsRailLabel", QStringLiteral("Options per Rail"), 180, 46);
    optionsPerRailEdit = PlaceEdit(slopestyleBox, "Edit75", 290, 46, 40);
    PlaceLabel(slopestyleBox, "SSRailEntriesLabel", QStringLiteral("Rail entries"), 8, 72);
    railOneEdit = PlaceEdit(slopestyleBox, "Edit76", 130, 72, 40);
    railTwoEdit = PlaceEdit(slopestyleBox, "Edit77", 180, 72, 40);
    railThreeEdit = PlaceEdit(slopestyleBox, "Edit78", 230, 72, 40);

    // Covers 186 to 336, the rows of the rounds, judges and best score controls, and so replaces
    // them for parallel events. The doubled backslash is C++ escaping; the title shows a single
    // one.
    parallelBox = PlaceBox(this, "PGSBox", QStringLiteral("PGS \\ PSL Options"), 416, 186, 340, 150);
    parallelQualifyingGroup =
        PlaceRadioGroup(parallelBox, "PGSQualifyingRadio", QString(), PGSQualifyingItems(), 8, 18, 250, 56);
    PlaceLabel(parallelBox, "PGSNumQualifyLabel", QStringLiteral("Number to qualify"), 8, 84);
    numberToQualifyBox = PlacePickCombo(parallelBox, "PGSNumQualifyCombo", 130, 84, 50, PGSNumQualifyItems());
    parallelEventGroup = PlaceRadioGroup(parallelBox, "PGSPSLRadio", QString(), PGSPSLItems(), 200, 80, 120, 56);

    // Runs from 240 to 450 down the middle column, over the judges, score and technical data
    // controls, so those have to be hidden while it shows. Its fields describe the second course
    // of the combined; the first uses the ordinary course fields above.
    combinedBox = PlaceBox(this, "ACbox", QStringLiteral("Additional AC Data"), 416, 240, 340, 210);
    PlaceLabel(combinedBox, "SCEventsLabel", QStringLiteral("Events"), 8, 20);
    // Both event combos share this list, so an index means the same in each: 0 is Downhill and 3
    // is Super-G. Reordering it changes the meaning of those indexes.
    const QStringList events{QStringLiteral("Downhill"), QStringLiteral("Slalom"), QStringLiteral("Giant Slalom"),
                             QStringLiteral("Super-G")};
    combinedFirstEventBox = PlacePickCombo(combinedBox, "SCEvent1Combo", 120, 20, 100, events);
    combinedSecondEventBox = PlacePickCombo(combinedBox, "SCEvent2Combo", 226, 20, 100, events);
    // The prompt is set as edit text and is not a list entry. That works only on an editable combo
    // and leaves currentIndex as it was, so the index does not show that nothing was chosen; code
    // reading the text has to treat "choose" as no event.
    combinedFirstEventBox->setEditText(QStringLiteral("choose"));
    combinedSecondEventBox->setEditText(QStringLiteral("choose"));
    PlaceLabel(combinedBox, "SCCourseLabel", QStringLiteral("Course Name"), 8, 46);
    secondCourseNameEdit = PlaceEdit(combinedBox, "Edit84", 120, 46, 206, 40);
    PlaceLabel(combinedBox, "SCStartLabel", QStringLiteral("Start Elevation"), 8, 72);
    secondStartElevationEdit = PlaceEdit(combinedBox, "Edit85", 120, 72, 60, 6, FeetHint);
    PlaceLabel(combinedBox, "SCFinishLabel", QStringLiteral("Finish Elevation"), 8, 98);
    secondFinishElevationEdit = PlaceEdit(combinedBox, "Edit86", 120, 98, 60, 6, FeetHint);
    PlaceLabel(combinedBox, "SCDropLabel", QStringLiteral("Vertical Drop"), 8, 124);
    secondVerticalDropLabel = PlaceLabel(combinedBox, "Label177", QString(), 124, 124, 56);
    secondCourseLengthLabel = PlaceLabel(combinedBox, "Label180", QStringLiteral("Length"), 8, 150);
    secondCourseLengthEdit = PlaceEdit(combinedBox, "Edit88", 120, 150, 60, 6, FeetHint);
    secondCourseLengthUnitLabel = PlaceLabel(combinedBox, "Label181", QStringLiteral("Meters"), 184, 150);
    PlaceLabel(combinedBox, "SCHomologationLabel", QStringLiteral("Homologation Nr."), 8, 176);
    secondHomologationEdit =
        PlaceEdit(combinedBox, "Edit87", 120, 176, 140, 17, QStringLiteral("format should be nnn/nn/nn"));
    // QLabel has no clicked signal, and this text holds no anchor that would raise linkActivated.
    // The hand cursor and tooltip only announce the action, so the click has to be caught some
    // other way, for instance by an event filter.
    combinedResultsLink = PlaceLabel(combinedBox, "AlpineCombinedLinkLabel", QStringLiteral("click here"), 270, 176);
    combinedResultsLink->setCursor(Qt::PointingHandCursor);
    combinedResultsLink->setToolTip(QStringLiteral("How to submit Alpine Combined results"));
    combinedBox->hide();

    // Starts at 500, just below the slopestyle box, which ends at 498. It can therefore stay
    // visible together with the technical data, unlike the boxes that replace each other.
    judgingOptionsBox = PlaceBox(this, "SnowboardToddBox", QStringLiteral("Additional Options"), 416, 500, 250, 74);
    averageScoresCheck =
        PlaceCheck(judgingOptionsBox, "HalfPAverageBox", QStringLiteral("Average Judge Scores"), 8, 18);
    // Qt reads a single ampersand in a button caption as the mark of a shortcut key, so it is
    // doubled to appear as one.
    dropHighLowCheck = PlaceCheck(judgingOptionsBox, "HalfPDropHiLowBox", QStringLiteral("Drop High && Low"), 8, 42);
    // The four letters form a cross around 208, 28: L and R lie 18 units to either side, U and D
    // above and below. They are labels too, so they send no clicked signal of their own.
    moveOptionsLeftLabel = PlaceLabel(judgingOptionsBox, "Label190", QStringLiteral("L"), 190, 28);
    moveOptionsRightLabel = PlaceLabel(judgingOptionsBox, "Label193", QStringLiteral("R"), 226, 28);
    moveOptionsUpLabel = PlaceLabel(judgingOptionsBox, "Label194", QStringLiteral("U"), 208, 14);
    moveOptionsDownLabel = PlaceLabel(judgingOptionsBox, "Label195", QStringLiteral("D"), 208, 44);

    // ---- Right column: governing body, place, flags ----
    QWidget *right = Column();
    // From here on the parent is the separate column widget, so x starts again at 0 instead of
    // continuing from the middle column. Controls added to this column need coordinates relative
    // to it.
    right->setObjectName(QStringLiteral("HeaderRightColumn"));
    PlaceLabel(right, "GoverningBodyLabel", QStringLiteral("Governing Body"), 0, 8);
    governingBodyEdit = PlaceEdit(right, "Edit43", 120, 8, 210, 40);
    PlaceLabel(right, "LGBLabel", QStringLiteral("Gov Body Abrev."), 0, 34);
    // The 4 passed here goes with the limit named in the hint. The same four letters are assumed
    // further down, where room is reserved for captions that carry the abbreviation.
    listBodyEdit =
        PlaceEdit(right, "Edit44", 120, 34, 50, 4, QStringLiteral("Abreviation for Governing Body, 4 characters max."));
    nationalLogo = PlaceLabel(right, "USSAImage", QStringLiteral("USSA"), 180, 34);
    canadianLogo = PlaceLabel(right, "ACAImage", QStringLiteral("ACA"), 220, 34);
    // Neither national body is assumed at the start, so both marks stay hidden until the settings
    // call for one of them.
    nationalLogo->hide();
    canadianLogo->hide();
    PlaceLabel(right, "CountryLabel", QStringLiteral("Country (3 chars)"), 0, 60);
    countryEdit = PlaceEdit(right, "Edit45", 120, 60, 40, 3);
    PlaceLabel(right, "StateLabel", QStringLiteral("State or Province"), 0, 86);
    // This combo and the ones for club and ski area begin without entries, while divisions and
    // timing devices are fixed lists. Their choices have to be supplied after construction.
    stateBox = PlaceCombo(right, "ComboBox21", 120, 86, 60, {}, 2);
    PlaceLabel(right, "DivisionLabel", QStringLiteral("Division"), 0, 112);
    divisionBox = PlaceCombo(right, "ComboBox23", 120, 112, 210,
                             {QStringLiteral("ALASKA DIVISION"), QStringLiteral("CENTRAL DIVISION"),
                              QStringLiteral("EASTERN DIVISION"), QStringLiteral("FAR WEST DIVISION"),
                              QStringLiteral("INTERMOUNTAIN DIVISION"), QStringLiteral("NORTHERN DIVISION"),
                              QStringLiteral("PACIFIC NORTHWEST DIVISION"), QStringLiteral("ROCKY MOUNTAIN DIVISION"),
                              QStringLiteral("WESTERN DIVISION")},
                             30);
    PlaceLabel(right, "ClubLabel", QStringLiteral("Club Name"), 0, 138);
    clubBox = PlaceCombo(right, "ComboBox24", 120, 138, 210, {}, 50);
    PlaceLabel(right, "SkiAreaLabel", QStringLiteral("Ski Area Name"), 0, 164);
    skiAreaBox = PlaceCombo(right, "ComboBox25", 120, 164, 210, {}, 50);
    PlaceLabel(right, "TimingLabel", QStringLiteral("Timing"), 0, 190);
    timingEquipmentBox = PlaceCombo(right, "ComboBox26", 120, 190, 210,
                                    {QStringLiteral("ALGE S4"), QStringLiteral("ALGE TIMY PXE"),
                                     QStringLiteral("ALGE TIMY2 PXE"), QStringLiteral("ALGE TIMY3 WP"),
                                     QStringLiteral("ALGE TDC 8000/8001"), QStringLiteral("MICROGATE RACETIME2"),
                                     QStringLiteral("MICROGATE REI2"), QStringLiteral("SUMMIT SYSTEMS SRT1000"),
                                     QStringLiteral("TAG HEUER CP 540"), QStringLiteral("TAG HEUER CP 545"),
                                     QStringLiteral("TAG HEUER HL 440"), QStringLiteral("TAG HEUER PTB 605/606")},
                                    18);
    usSettingsButton = PlaceButton(right, "SpeedButton29", QStringLiteral("Set to US Settings"), 0, 218, 160);
    canadianSettingsButton =
        PlaceButton(right, "SpeedButton30", QStringLiteral("Set to Canadian Settings"), 166, 218, 164);

    ttrCheck = PlaceCheck(right, "TTRCheckBox", QStringLiteral("TTR Event"), 0, 252);
    swapSnowboardFreeskiCheck = PlaceCheck(right, "SwapSnowboardFreeskiCheckBox",
                                           QStringLiteral("Swap 'Snowboard' with 'Skifree' in reports"), 0, 276);
    uscsaCheck = PlaceCheck(right, "USCSACheckBox", QStringLiteral("USCSA Event"), 0, 300);
    uscsaInfoButton = PlaceButton(right, "SpeedButton33", QStringLiteral("?"), 120, 298, 24);
    // These two options are indented by 20 under the USCSA check because they matter only when it
    // is set. They start hidden, and code that toggles the check has to show or hide both.
    uscsaShowClassCheck = PlaceCheck(right, "USCSAShowClass",
                                     QStringLiteral("Show USCSA Class on Competitor tab instead of Class"), 20, 324);
    uscsaShowNumberCheck = PlaceCheck(
        right, "USCSAShowNumber", QStringLiteral("Show USCSA Number on Competitor tab instead of Number"), 20, 348);
    uscsaShowClassCheck->hide();
    uscsaShowNumberCheck->hide();
    telemarkCheck = PlaceCheck(right, "TelemarkCheckBox", QStringLiteral("Telemark Event"), 0, 374);
    paraCheck = PlaceCheck(right, "ParaEventCheckBox", QStringLiteral("Para Event"), 0, 398);
    paraClassesButton = PlaceButton(right, "ParaEventButton", QStringLiteral("Para Classes"), 120, 396, 100);

    copyHeaderButton = PlaceButton(right, "CopyHeaderFromOtherGenderButton", QStringLiteral("Copy"), 0, 440, 50,
                                   QStringLiteral("Copy from other gender"));
    PlaceLabel(right, "CopyHeaderLabel", QStringLiteral("Copy all settings for this screen from other gender"), 56,
               442);

    // Room for every caption in the installed fonts, the ones the race type gives them included.
    MayShow(nationalPenaltyLabel, {QStringLiteral("WWWW Penalty to Apply")});
    MayShow(raceCodeLabel, {QStringLiteral("WWWW Code")});
    MayShow(courseNameLabel, {QStringLiteral("Pipe Name")});
    // The leading spaces are part of the caption and count towards its width. If the text set at
    // run time changes, change it here as well, or the reserved room no longer matches.
    MayShow(startElevationLabel, {QStringLiteral("      Height Diff.")});
    MayShow(finishElevationLabel, {QStringLiteral("  Maximum Climb")});
    MayShow(verticalDropCaption, {QStringLiteral("    Total Climb")});
    MayShow(judgedSportLabel, {QStringLiteral("Freeski")});
    // The boxes that stand in for each other in the middle column, and the notes laid over it.
    for (QWidget *area : {static_cast<QWidget *>(slopestyleBox), static_cast<QWidget *>(parallelBox),
                          static_cast<QWidget *>(combinedBox), static_cast<QWidget *>(judgingOptionsBox)}) {
        // The controls inside the boxes are dealt with before the panel's own Spread() at the end,
        // so the outer pass comes after the inner ones. A new group box that shares this space
        // belongs in the list above.
        SpreadPlacedControls(area);
        MarkArea(area);
    }
    MarkFloating(canadianCodeNote);
    MarkFloating(heatSummaryLabel);
    // The event group gets the room of its widest list.
    int eventsWidth = eventGroup->width();
    // Counts through the sport constants as plain integers, which relies on them being consecutive
    // with SportAlpine first and SportFreeski last. A sport added outside that range would not be
    // measured, and its captions might not fit.
    for (int sport = SportAlpine; sport <= SportFreeski; ++sport) {
        // The real list is loaded because sizeHint() reports on the current contents; measuring a
        // sport without filling the group would give the width of the previous list.
        eventGroup->SetItems(EventItems(sport));
        eventsWidth = qMax(eventsWidth, eventGroup->sizeHint().width());
    }
    // Removes the last list measured. Otherwise the tab would open offering Freeski events
    // although no discipline is selected.
    eventGroup->SetItems({});
    eventGroup->resize(eventsWidth, eventGroup->height());
    // Has to stay last: controls placed, captions reserved or widths changed after this call would
    // not be taken into account by it.
    Spread();
}

} // namespace pistora
