#pragma once

#include <QWidget>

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
// names; which of them show for a race is decided by the window configuration.
class THeaderTab : public QWidget {
    Q_OBJECT

public:
    explicit THeaderTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Header"); }

    // Race, sport and level.
    QLineEdit *Edit3 = nullptr;           // "Race Name"
    TRadioGroup *SportGroup = nullptr;    // "Discipline"
    TRadioGroup *RaceTypeGroup = nullptr; // "Event"
    QComboBox *ComboBox20 = nullptr;      // "Race Level"
    QCheckBox *ScoredCheckBox = nullptr;
    QDateEdit *DateTimePicker1 = nullptr; // "Race Date"
    QComboBox *SnowboardLevelCombo = nullptr;
    QCheckBox *SBOverwritePtsRangeCheck = nullptr;
    QLabel *Label167 = nullptr;
    QLabel *Label168 = nullptr;
    QLineEdit *SBPointsMaxEdit = nullptr;
    QLineEdit *SBPointsMinEdit = nullptr;
    QLabel *Label139 = nullptr; // "Distance"
    QLineEdit *XCDistanceEdit = nullptr;
    QLabel *Label140 = nullptr; // "km"
    TRadioGroup *ClassicOrFree = nullptr;
    QLabel *Label108 = nullptr; // "Which is first?"
    QLabel *Label51 = nullptr;
    QComboBox *ComboBox22 = nullptr; // "# in Top Seed"
    QLabel *Label104 = nullptr;
    QLineEdit *Edit53 = nullptr; // "# Qualify 2nd Run"
    QLabel *Label164 = nullptr;
    QComboBox *ReverseCombo = nullptr; // "# to Reverse 2nd Run"

    // Fee, codes and penalties.
    QLineEdit *Edit5 = nullptr; // "Race Fee"
    QLabel *Label54 = nullptr;  // "USSA Code"
    QLineEdit *Edit7 = nullptr;
    QLabel *MastersRaceCodeLabel = nullptr;
    QLineEdit *USSARaceCodeFemaleEdit = nullptr;
    QLabel *Label55 = nullptr; // "USSA Penalty to Apply"
    QLineEdit *Edit8 = nullptr;
    QLabel *Label141 = nullptr; // "(override penalty)"
    QLabel *Label56 = nullptr;  // "FIS Code"
    QLineEdit *FISCodeEdit = nullptr;
    QLabel *Label57 = nullptr; // "FIS Penalty to Apply"
    QLineEdit *Edit10 = nullptr;
    QLabel *Label155 = nullptr; // "Line at Bottom of Reports"
    QLineEdit *ExtraLineForReportEdit = nullptr;
    QPushButton *CanHideButton = nullptr;
    QPushButton *CanHideHelpButton = nullptr;
    QGroupBox *CanCodexInstructionsGroupBox = nullptr;

    // Course.
    QLabel *Label58 = nullptr; // "Course Name" / "Pipe Name"
    QLineEdit *Edit4 = nullptr;
    QLabel *Label59 = nullptr;
    QLabel *Label60 = nullptr;
    QLabel *Label61 = nullptr;
    QLabel *Label64 = nullptr;
    QLabel *Label65 = nullptr;
    QLabel *Label66 = nullptr;
    QLineEdit *Edit11 = nullptr; // start elevation
    QLineEdit *Edit12 = nullptr; // finish elevation
    QLabel *Label68 = nullptr;   // vertical drop
    QLineEdit *XCHDEdit = nullptr;
    QLineEdit *XCMCEdit = nullptr;
    QLineEdit *XCTCEdit = nullptr;
    QLabel *Label62 = nullptr; // "Length"
    QLineEdit *Edit27 = nullptr;
    QLabel *Label67 = nullptr;   // "Meters"
    QLineEdit *Edit51 = nullptr; // "Homologation Nr."

    // Governing body and place.
    QLineEdit *Edit43 = nullptr;     // "Governing Body"
    QLineEdit *Edit44 = nullptr;     // "Gov Body Abrev."
    QLineEdit *Edit45 = nullptr;     // "Country (3 chars)"
    QComboBox *ComboBox21 = nullptr; // "State or Province"
    QComboBox *ComboBox23 = nullptr; // "Division"
    QComboBox *ComboBox24 = nullptr; // "Club Name"
    QComboBox *ComboBox25 = nullptr; // "Ski Area Name"
    QComboBox *ComboBox26 = nullptr; // "Timing"
    QLabel *USSAImage = nullptr;
    QLabel *ACAImage = nullptr;
    QPushButton *SpeedButton29 = nullptr; // "Set to US Settings"
    QPushButton *SpeedButton30 = nullptr; // "Set to Canadian Settings"
    QPushButton *CopyHeaderFromOtherGenderButton = nullptr;

    // Judged and cross events.
    QLabel *Label105 = nullptr; // "Snowboard" / "Freeski"
    QLabel *Label106 = nullptr; // "Number of Rounds"
    QComboBox *NumberRoundsCombo = nullptr;
    QLabel *Label107 = nullptr; // "Current Round"
    QComboBox *CurrentRoundCombo = nullptr;
    QLabel *Label109 = nullptr; // "Number of Judges"
    QLabel *Label136 = nullptr; // "# competitors in each heat"
    QComboBox *NumberJudgesCombo = nullptr;
    QLabel *Label110 = nullptr; // "Score is Best"
    QLabel *Label137 = nullptr; // "# that advance from each heat"
    QComboBox *ScoreBestCombo = nullptr;
    QLabel *Label111 = nullptr; // "of"
    QComboBox *ScoreBestOfCombo = nullptr;
    QLabel *Label112 = nullptr;     // "Runs"
    QCheckBox *CheckBox2 = nullptr; // "Consolation heat in final round"
    QLabel *BXInfoLabel = nullptr;
    QCheckBox *RankingsByHeatCheckBox = nullptr;
    QCheckBox *BXBestCheckBox = nullptr;
    QGroupBox *SnowboardToddBox = nullptr; // "Additional Options"
    QCheckBox *HalfPAverageBox = nullptr;
    QCheckBox *HalfPDropHiLowBox = nullptr;
    QLabel *Label190 = nullptr; // "L"
    QLabel *Label193 = nullptr; // "R"
    QLabel *Label194 = nullptr; // "U"
    QLabel *Label195 = nullptr; // "D"

    // Halfpipe technical data.
    QLabel *Label129 = nullptr;
    QLabel *Label130 = nullptr;
    QLabel *Label131 = nullptr;
    QLabel *Label132 = nullptr;
    QLabel *Label133 = nullptr;
    QLabel *Label134 = nullptr;
    QLabel *Label135 = nullptr;
    QLineEdit *Edit65 = nullptr; // inclination
    QLineEdit *Edit66 = nullptr; // length of pipe
    QLineEdit *Edit67 = nullptr; // width

    // Slopestyle technical data.
    QGroupBox *SSBox = nullptr;
    QLineEdit *Edit72 = nullptr; // "Jumps"
    QLineEdit *Edit73 = nullptr; // "Options per Table"
    QLineEdit *Edit74 = nullptr; // "Rails"
    QLineEdit *Edit75 = nullptr; // "Options per Rail"
    QLineEdit *Edit76 = nullptr;
    QLineEdit *Edit77 = nullptr;
    QLineEdit *Edit78 = nullptr;

    // Parallel events.
    QGroupBox *PGSBox = nullptr;
    TRadioGroup *PGSQualifyingRadio = nullptr;
    QComboBox *PGSNumQualifyCombo = nullptr;
    TRadioGroup *PGSPSLRadio = nullptr;

    // The second event of an Alpine Combined.
    QGroupBox *ACbox = nullptr;
    QLineEdit *Edit84 = nullptr; // "Course Name"
    QLineEdit *Edit85 = nullptr; // "Start Elevation"
    QLineEdit *Edit86 = nullptr; // "Finish Elevation"
    QLabel *Label177 = nullptr;  // vertical drop
    QLabel *Label180 = nullptr;  // "Length"
    QLineEdit *Edit88 = nullptr;
    QLabel *Label181 = nullptr;  // "Meters"
    QLineEdit *Edit87 = nullptr; // "Homologation Nr."
    QComboBox *SCEvent1Combo = nullptr;
    QComboBox *SCEvent2Combo = nullptr;
    QLabel *AlpineCombinedLinkLabel = nullptr;

    // Flags.
    QCheckBox *TTRCheckBox = nullptr;
    QCheckBox *SwapSnowboardFreeskiCheckBox = nullptr;
    QCheckBox *USCSACheckBox = nullptr;
    QPushButton *SpeedButton33 = nullptr; // about USCSA events
    QCheckBox *USCSAShowClass = nullptr;
    QCheckBox *USCSAShowNumber = nullptr;
    QCheckBox *TelemarkCheckBox = nullptr;
    QCheckBox *ParaEventCheckBox = nullptr;
    QPushButton *ParaEventButton = nullptr;
};

} // namespace pistora
