#pragma once

#include "widgets/TabControls.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

// The "Header" tab of the main window: the race header of the current half: sport, event, level,
// names, codes, course data, judged and cross-event settings. Controls carry their component
// names; which of them show for a race is decided by the window configuration. The right column
// (governing body, place, flags) is the panel's Column().
class THeaderTab : public TWrappingPanel {
    Q_OBJECT

public:
    explicit THeaderTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Header"); }

    // Race, sport and level.
    QLineEdit *raceNameEdit = nullptr; // "Race Name"
    TRadioGroup *sportGroup = nullptr; // "Discipline"
    TRadioGroup *eventGroup = nullptr; // "Event"
    QComboBox *raceLevelBox = nullptr; // "Race Level"
    QCheckBox *scoredCheck = nullptr;
    QDateEdit *raceDatePicker = nullptr; // "Race Date"
    QComboBox *snowboardLevelBox = nullptr;
    QCheckBox *overwritePointsRangeCheck = nullptr;
    QLabel *maxPointsLabel = nullptr;
    QLabel *minPointsLabel = nullptr;
    QLineEdit *maxPointsEdit = nullptr;
    QLineEdit *minPointsEdit = nullptr;
    QLabel *distanceLabel = nullptr; // "Distance"
    QLineEdit *distanceEdit = nullptr;
    QLabel *distanceUnitLabel = nullptr; // "km"
    TRadioGroup *techniqueGroup = nullptr;
    QLabel *techniqueOrderLabel = nullptr; // "Which is first?"
    QLabel *topSeedLabel = nullptr;
    QComboBox *topSeedBox = nullptr; // "# in Top Seed"
    QLabel *qualifySecondRunLabel = nullptr;
    QLineEdit *qualifySecondRunEdit = nullptr; // "# Qualify 2nd Run"
    QLabel *reverseSecondRunLabel = nullptr;
    QComboBox *reverseSecondRunBox = nullptr; // "# to Reverse 2nd Run"

    // Fee, codes and penalties.
    QLineEdit *raceFeeEdit = nullptr; // "Race Fee"
    QLabel *raceCodeLabel = nullptr;  // "USSA Code"
    QLineEdit *raceCodeEdit = nullptr;
    QLabel *womenRaceCodeLabel = nullptr;
    QLineEdit *womenRaceCodeEdit = nullptr;
    QLabel *nationalPenaltyLabel = nullptr; // "USSA Penalty to Apply"
    QLineEdit *nationalPenaltyEdit = nullptr;
    QLabel *overridePenaltyLabel = nullptr; // "(override penalty)"
    QLabel *fisCodeLabel = nullptr;         // "FIS Code"
    QLineEdit *fisCodeEdit = nullptr;
    QLabel *fisPenaltyLabel = nullptr; // "FIS Penalty to Apply"
    QLineEdit *fisPenaltyEdit = nullptr;
    QLabel *reportLineLabel = nullptr; // "Line at Bottom of Reports"
    QLineEdit *reportLineEdit = nullptr;
    QPushButton *hideNonCanadiansButton = nullptr;
    QPushButton *hideNonCanadiansHelpButton = nullptr;
    QGroupBox *canadianCodeNote = nullptr;

    // Course.
    QLabel *courseNameLabel = nullptr; // "Course Name" / "Pipe Name"
    QLineEdit *courseNameEdit = nullptr;
    QLabel *startElevationLabel = nullptr;
    QLabel *finishElevationLabel = nullptr;
    QLabel *verticalDropCaption = nullptr;
    QLabel *startElevationUnitLabel = nullptr;
    QLabel *finishElevationUnitLabel = nullptr;
    QLabel *verticalDropUnitLabel = nullptr;
    QLineEdit *startElevationEdit = nullptr;  // start elevation
    QLineEdit *finishElevationEdit = nullptr; // finish elevation
    QLabel *verticalDropLabel = nullptr;      // vertical drop
    QLineEdit *heightDifferenceEdit = nullptr;
    QLineEdit *maximumClimbEdit = nullptr;
    QLineEdit *totalClimbEdit = nullptr;
    QLabel *courseLengthLabel = nullptr; // "Length"
    QLineEdit *courseLengthEdit = nullptr;
    QLabel *courseLengthUnitLabel = nullptr; // "Meters"
    QLineEdit *homologationEdit = nullptr;   // "Homologation Nr."

    // Governing body and place.
    QLineEdit *governingBodyEdit = nullptr;  // "Governing Body"
    QLineEdit *listBodyEdit = nullptr;       // "Gov Body Abrev."
    QLineEdit *countryEdit = nullptr;        // "Country (3 chars)"
    QComboBox *stateBox = nullptr;           // "State or Province"
    QComboBox *divisionBox = nullptr;        // "Division"
    QComboBox *clubBox = nullptr;            // "Club Name"
    QComboBox *skiAreaBox = nullptr;         // "Ski Area Name"
    QComboBox *timingEquipmentBox = nullptr; // "Timing"
    QLabel *nationalLogo = nullptr;
    QLabel *canadianLogo = nullptr;
    QPushButton *usSettingsButton = nullptr;       // "Set to US Settings"
    QPushButton *canadianSettingsButton = nullptr; // "Set to Canadian Settings"
    QPushButton *copyHeaderButton = nullptr;

    // Judged and cross events.
    QLabel *judgedSportLabel = nullptr; // "Snowboard" / "Freeski"
    QLabel *roundsLabel = nullptr;      // "Number of Rounds"
    QComboBox *roundsBox = nullptr;
    QLabel *currentRoundLabel = nullptr; // "Current Round"
    QComboBox *currentRoundBox = nullptr;
    QLabel *judgesLabel = nullptr;   // "Number of Judges"
    QLabel *heatSizeLabel = nullptr; // "# competitors in each heat"
    QComboBox *judgesBox = nullptr;
    QLabel *bestCountLabel = nullptr; // "Score is Best"
    QLabel *advancingLabel = nullptr; // "# that advance from each heat"
    QComboBox *bestCountBox = nullptr;
    QLabel *bestOfLabel = nullptr; // "of"
    QComboBox *bestOfBox = nullptr;
    QLabel *bestOfRunsLabel = nullptr;         // "Runs"
    QCheckBox *consolationHeatCheck = nullptr; // "Consolation heat in final round"
    QLabel *heatSummaryLabel = nullptr;
    QCheckBox *rankingsByHeatCheck = nullptr;
    QCheckBox *qualifierBestOfTwoCheck = nullptr;
    QGroupBox *judgingOptionsBox = nullptr; // "Additional Options"
    QCheckBox *averageScoresCheck = nullptr;
    QCheckBox *dropHighLowCheck = nullptr;
    QLabel *moveOptionsLeftLabel = nullptr;  // "L"
    QLabel *moveOptionsRightLabel = nullptr; // "R"
    QLabel *moveOptionsUpLabel = nullptr;    // "U"
    QLabel *moveOptionsDownLabel = nullptr;  // "D"

    // Halfpipe technical data.
    QLabel *pipeDataLabel = nullptr;
    QLabel *inclinationLabel = nullptr;
    QLabel *pipeLengthLabel = nullptr;
    QLabel *pipeWidthLabel = nullptr;
    QLabel *inclinationUnitLabel = nullptr;
    QLabel *pipeLengthUnitLabel = nullptr;
    QLabel *pipeWidthUnitLabel = nullptr;
    QLineEdit *inclinationEdit = nullptr; // inclination
    QLineEdit *pipeLengthEdit = nullptr;  // length of pipe
    QLineEdit *pipeWidthEdit = nullptr;   // width

    // Slopestyle technical data.
    QGroupBox *slopestyleBox = nullptr;
    QLineEdit *jumpsEdit = nullptr;           // "Jumps"
    QLineEdit *optionsPerTableEdit = nullptr; // "Options per Table"
    QLineEdit *railsEdit = nullptr;           // "Rails"
    QLineEdit *optionsPerRailEdit = nullptr;  // "Options per Rail"
    QLineEdit *railOneEdit = nullptr;
    QLineEdit *railTwoEdit = nullptr;
    QLineEdit *railThreeEdit = nullptr;

    // Parallel events.
    QGroupBox *parallelBox = nullptr;
    TRadioGroup *parallelQualifyingGroup = nullptr;
    QComboBox *numberToQualifyBox = nullptr;
    TRadioGroup *parallelEventGroup = nullptr;

    // The second event of an Alpine Combined.
    QGroupBox *combinedBox = nullptr;
    QLineEdit *secondCourseNameEdit = nullptr;      // "Course Name"
    QLineEdit *secondStartElevationEdit = nullptr;  // "Start Elevation"
    QLineEdit *secondFinishElevationEdit = nullptr; // "Finish Elevation"
    QLabel *secondVerticalDropLabel = nullptr;      // vertical drop
    QLabel *secondCourseLengthLabel = nullptr;      // "Length"
    QLineEdit *secondCourseLengthEdit = nullptr;
    QLabel *secondCourseLengthUnitLabel = nullptr; // "Meters"
    QLineEdit *secondHomologationEdit = nullptr;   // "Homologation Nr."
    QComboBox *combinedFirstEventBox = nullptr;
    QComboBox *combinedSecondEventBox = nullptr;
    QLabel *combinedResultsLink = nullptr;

    // Flags.
    QCheckBox *ttrCheck = nullptr;
    QCheckBox *swapSnowboardFreeskiCheck = nullptr;
    QCheckBox *uscsaCheck = nullptr;
    QPushButton *uscsaInfoButton = nullptr; // about USCSA events
    QCheckBox *uscsaShowClassCheck = nullptr;
    QCheckBox *uscsaShowNumberCheck = nullptr;
    QCheckBox *telemarkCheck = nullptr;
    QCheckBox *paraCheck = nullptr;
    QPushButton *paraClassesButton = nullptr;

};

} // namespace pistora
