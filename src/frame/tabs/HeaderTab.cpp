#include "frame/tabs/HeaderTab.h"

#include "frame/widgets/TabControls.h"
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

const QString FeetHint = QStringLiteral("enter as nnnnF to convert from feet to meters");

} // namespace

THeaderTab::THeaderTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetHeader"));

    // ---- Left column: race, sport, level, codes ----
    PlaceLabel(this, "RaceNameLabel", QStringLiteral("Race Name"), 8, 8);
    Edit3 = PlaceEdit(this, "Edit3", 128, 8, 280, 50);
    SportGroup = PlaceRadioGroup(this, "SportGroup", QStringLiteral("Discipline"), SportItems(), 8, 34, 150, 120);
    SportGroup->SetItemIndex(-1);
    RaceTypeGroup = PlaceRadioGroup(this, "RaceTypeGroup", QStringLiteral("Event"), {}, 164, 34, 244,
                                    EventGroupHeight(SportAlpine), 2);
    PlaceLabel(this, "RaceLevelLabel", QStringLiteral("Race Level"), 8, 214);
    ComboBox20 = PlaceListCombo(this, "ComboBox20", 128, 214, 150, RaceLevelItems());
    ScoredCheckBox = PlaceCheck(this, "ScoredCheckBox", QStringLiteral("Scored"), 290, 214);
    PlaceLabel(this, "RaceDateLabel", QStringLiteral("Race Date"), 8, 240);
    DateTimePicker1 = PlaceDatePicker(this, "DateTimePicker1", 128, 240);
    SnowboardLevelCombo = PlacePickCombo(this, "SnowboardLevelCombo", 128, 266, 160,
                                         {QStringLiteral("Level 1   1000-500"), QStringLiteral("Level 2   500-50"),
                                          QStringLiteral("Level 3   360-50"), QStringLiteral("Level 4   260-50")});
    SBOverwritePtsRangeCheck =
        PlaceCheck(this, "SBOverwritePtsRangeCheck", QStringLiteral("Overwrite Pts Range"), 294, 266);
    Label167 = PlaceLabel(this, "Label167", QStringLiteral("Max Pts"), 8, 292);
    SBPointsMaxEdit = PlaceEdit(this, "SBPointsMaxEdit", 128, 292, 60);
    Label168 = PlaceLabel(this, "Label168", QStringLiteral("Min Pts"), 200, 292);
    SBPointsMinEdit = PlaceEdit(this, "SBPointsMinEdit", 260, 292, 60);
    Label139 = PlaceLabel(this, "Label139", QStringLiteral("Distance"), 8, 318);
    XCDistanceEdit = PlaceEdit(this, "XCDistanceEdit", 128, 318, 60, 6);
    Label140 = PlaceLabel(this, "Label140", QStringLiteral("km"), 192, 318);
    Label108 = PlaceLabel(this, "Label108", QStringLiteral("Which is first?"), 240, 300);
    ClassicOrFree = PlaceRadioGroup(this, "ClassicOrFree", QString(),
                                    {QStringLiteral("Classic"), QStringLiteral("Freestyle")}, 240, 316, 168, 50);
    Label51 = PlaceLabel(this, "Label51", QStringLiteral("# in Top Seed"), 8, 344);
    ComboBox22 = PlaceCombo(this, "ComboBox22", 128, 344, 60, {QStringLiteral("30"), QStringLiteral("15")}, 3);
    Label104 = PlaceLabel(this, "Label104", QStringLiteral("# Qualify 2nd Run"), 8, 370);
    Edit53 = PlaceEdit(this, "Edit53", 128, 370, 60, 0,
                       QStringLiteral("Give the max number to qualify for the 2nd run, 0 for n/a"));
    Label164 = PlaceLabel(this, "Label164", QStringLiteral("# to Reverse 2nd Run"), 8, 396);
    ReverseCombo = PlaceCombo(this, "ReverseCombo", 128, 396, 60, {QStringLiteral("30"), QStringLiteral("15")});
    PlaceLabel(this, "RaceFeeLabel", QStringLiteral("Race Fee"), 8, 422);
    Edit5 = PlaceEdit(this, "Edit5", 128, 422, 80, 6);
    Label54 = PlaceLabel(this, "Label54", QStringLiteral("USSA Code"), 8, 448);
    Edit7 = PlaceEdit(this, "Edit7", 128, 448, 100);
    MastersRaceCodeLabel = PlaceLabel(this, "MastersRaceCodeLabel", QStringLiteral("<--Male   Female-->"), 232, 448);
    USSARaceCodeFemaleEdit = PlaceEdit(this, "USSARaceCodeFemaleEdit", 346, 448, 62);
    MastersRaceCodeLabel->hide();
    USSARaceCodeFemaleEdit->hide();
    Label55 = PlaceLabel(this, "Label55", QStringLiteral("USSA Penalty to Apply"), 8, 474);
    Edit8 = PlaceEdit(this, "Edit8", 128, 474, 80, 6);
    Label141 = PlaceLabel(this, "Label141", QStringLiteral("(override penalty)"), 214, 474);
    Label56 = PlaceLabel(this, "Label56", QStringLiteral("FIS Code"), 8, 500);
    FISCodeEdit = PlaceEdit(this, "FISCodeEdit", 128, 500, 60, 4);
    Label57 = PlaceLabel(this, "Label57", QStringLiteral("FIS Penalty to Apply"), 8, 526);
    Edit10 = PlaceEdit(this, "Edit10", 128, 526, 80, 6);
    Label155 = PlaceLabel(this, "Label155", QStringLiteral("Line at Bottom of Reports"), 8, 552);
    ExtraLineForReportEdit = PlaceEdit(this, "ExtraLineForReportEdit", 150, 552, 258, 200);
    CanHideButton = PlaceButton(this, "CanHideButton", QStringLiteral("Hide Non-Canadians"), 8, 578, 150);
    CanHideHelpButton = PlaceButton(this, "CanHideHelpButton", QStringLiteral("CAN"), 164, 578, 50);
    for (QWidget *w : {static_cast<QWidget *>(Label155), static_cast<QWidget *>(ExtraLineForReportEdit),
                       static_cast<QWidget *>(CanHideButton), static_cast<QWidget *>(CanHideHelpButton)})
        w->hide();

    CanCodexInstructionsGroupBox =
        PlaceBox(this, "CanCodexInstructionsGroupBox", QStringLiteral("NOTE "), 320, 261, 460, 120);
    {
        auto *layout = new QVBoxLayout(CanCodexInstructionsGroupBox);
        const QStringList lines{
            QStringLiteral("The ACA Code must be in a specific format for the race to be scored by Alpine Canada:"),
            QStringLiteral("NATyy.9999    or     RECyy.9999"),
            QStringLiteral("9999 is the 4 digit seuence number and would begin with a 5 if Female and 0 if Male."),
            QStringLiteral("For example:   NAT11.5015"),
            QStringLiteral("where yy is the Season - ie 2010-11 would be 11")};
        for (const QString &line : lines)
            layout->addWidget(new QLabel(line, CanCodexInstructionsGroupBox));
        CanCodexInstructionsGroupBox->hide();
    }

    // ---- Middle column: course and event set-up ----
    Label58 = PlaceLabel(this, "Label58", QStringLiteral("Course Name"), 416, 8);
    Edit4 = PlaceEdit(this, "Edit4", 536, 8, 220, 40);
    Label59 = PlaceLabel(this, "Label59", QStringLiteral("Start Elevation"), 416, 34);
    Label60 = PlaceLabel(this, "Label60", QStringLiteral("Finish Elevation"), 416, 60);
    Label61 = PlaceLabel(this, "Label61", QStringLiteral("Vertical Drop"), 416, 86);
    Edit11 = PlaceEdit(this, "Edit11", 536, 34, 60, 6, FeetHint);
    Edit12 = PlaceEdit(this, "Edit12", 536, 60, 60, 6, FeetHint);
    Label68 = PlaceLabel(this, "Label68", QString(), 540, 86, 56);
    XCHDEdit = PlaceEdit(this, "XCHDEdit", 660, 34, 60, 0, FeetHint);
    XCMCEdit = PlaceEdit(this, "XCMCEdit", 660, 60, 60, 0, FeetHint);
    XCTCEdit = PlaceEdit(this, "XCTCEdit", 660, 86, 60, 0, FeetHint);
    Label64 = PlaceLabel(this, "Label64", QStringLiteral("Meters"), 600, 34);
    Label65 = PlaceLabel(this, "Label65", QStringLiteral("Meters"), 600, 60);
    Label66 = PlaceLabel(this, "Label66", QStringLiteral("Meters"), 600, 86);
    Label62 = PlaceLabel(this, "Label62", QStringLiteral("Length"), 416, 112);
    Edit27 = PlaceEdit(this, "Edit27", 536, 112, 60, 6, FeetHint);
    Label67 = PlaceLabel(this, "Label67", QStringLiteral("Meters"), 600, 112);
    PlaceLabel(this, "HomologationLabel", QStringLiteral("Homologation Nr."), 416, 138);
    Edit51 = PlaceEdit(this, "Edit51", 536, 138, 140, 17, QStringLiteral("format should be nnn/nn/nn"));

    Label105 = PlaceLabel(this, "Label105", QStringLiteral("Snowboard"), 416, 164);
    Label106 = PlaceLabel(this, "Label106", QStringLiteral("Number of Rounds"), 416, 186);
    NumberRoundsCombo = PlacePickCombo(this, "NumberRoundsCombo", 536, 186, 220);
    Label107 = PlaceLabel(this, "Label107", QStringLiteral("Current Round"), 416, 212);
    CurrentRoundCombo = PlacePickCombo(this, "CurrentRoundCombo", 536, 212, 220, CurrentRoundItems());
    Label109 = PlaceLabel(this, "Label109", QStringLiteral("Number of Judges"), 416, 238);
    Label136 = PlaceLabel(this, "Label136", QStringLiteral("# competitors in each heat"), 416, 238);
    NumberJudgesCombo = PlacePickCombo(this, "NumberJudgesCombo", 600, 238, 50, NumberJudgesItems(false));
    Label110 = PlaceLabel(this, "Label110", QStringLiteral("Score is Best"), 416, 264);
    Label137 = PlaceLabel(this, "Label137", QStringLiteral("# that advance from each heat"), 416, 264);
    ScoreBestCombo = PlacePickCombo(this, "ScoreBestCombo", 600, 264, 45, ScoreBestItems(false, 0));
    Label111 = PlaceLabel(this, "Label111", QStringLiteral("of"), 650, 264);
    ScoreBestOfCombo = PlacePickCombo(this, "ScoreBestOfCombo", 668, 264, 45, ScoreBestOfItems());
    Label112 = PlaceLabel(this, "Label112", QStringLiteral("Runs"), 718, 264);
    CheckBox2 = PlaceCheck(this, "CheckBox2", QStringLiteral("Consolation heat in final round"), 416, 290);
    RankingsByHeatCheckBox = PlaceCheck(this, "RankingsByHeatCheckBox", QStringLiteral("Rankings by heat"), 416, 316);
    BXBestCheckBox = PlaceCheck(this, "BXBestCheckBox", QStringLiteral("BX/SX Qualifier by Best of Two"), 416, 342);
    BXInfoLabel = PlaceLabel(this, "BXInfoLabel", QString(), 443, 388, 300);
    BXInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BXInfoLabel->resize(300, 70);

    Label129 = PlaceLabel(this, "Label129", QStringLiteral("Technical Data"), 416, 368);
    Label130 = PlaceLabel(this, "Label130", QStringLiteral("Inclination"), 416, 390);
    Label131 = PlaceLabel(this, "Label131", QStringLiteral("Length of Pipe"), 416, 416);
    Label132 = PlaceLabel(this, "Label132", QStringLiteral("Width"), 416, 442);
    Edit65 = PlaceEdit(this, "Edit65", 536, 390, 60);
    Edit66 = PlaceEdit(this, "Edit66", 536, 416, 60, 0, FeetHint);
    Edit67 = PlaceEdit(this, "Edit67", 536, 442, 60, 0, FeetHint);
    Label133 = PlaceLabel(this, "Label133", QStringLiteral("degrees"), 600, 390);
    Label134 = PlaceLabel(this, "Label134", QStringLiteral("m"), 600, 416);
    Label135 = PlaceLabel(this, "Label135", QStringLiteral("m"), 600, 442);

    SSBox = PlaceBox(this, "SSBox", QStringLiteral("Slopestyle Technical Data"), 416, 368, 340, 130);
    PlaceLabel(SSBox, "SSJumpsLabel", QStringLiteral("Jumps"), 8, 20);
    Edit72 = PlaceEdit(SSBox, "Edit72", 130, 20, 40);
    PlaceLabel(SSBox, "SSOptionsTableLabel", QStringLiteral("Options per Table"), 180, 20);
    Edit73 = PlaceEdit(SSBox, "Edit73", 290, 20, 40);
    PlaceLabel(SSBox, "SSRailsLabel", QStringLiteral("Rails"), 8, 46);
    Edit74 = PlaceEdit(SSBox, "Edit74", 130, 46, 40);
    PlaceLabel(SSBox, "SSOptionsRailLabel", QStringLiteral("Options per Rail"), 180, 46);
    Edit75 = PlaceEdit(SSBox, "Edit75", 290, 46, 40);
    PlaceLabel(SSBox, "SSRailEntriesLabel", QStringLiteral("Rail entries"), 8, 72);
    Edit76 = PlaceEdit(SSBox, "Edit76", 130, 72, 40);
    Edit77 = PlaceEdit(SSBox, "Edit77", 180, 72, 40);
    Edit78 = PlaceEdit(SSBox, "Edit78", 230, 72, 40);

    PGSBox = PlaceBox(this, "PGSBox", QStringLiteral("PGS \\ PSL Options"), 416, 186, 340, 150);
    PGSQualifyingRadio = PlaceRadioGroup(PGSBox, "PGSQualifyingRadio", QString(), PGSQualifyingItems(), 8, 18, 250, 56);
    PlaceLabel(PGSBox, "PGSNumQualifyLabel", QStringLiteral("Number to qualify"), 8, 84);
    PGSNumQualifyCombo = PlacePickCombo(PGSBox, "PGSNumQualifyCombo", 130, 84, 50, PGSNumQualifyItems());
    PGSPSLRadio = PlaceRadioGroup(PGSBox, "PGSPSLRadio", QString(), PGSPSLItems(), 200, 80, 120, 56);

    ACbox = PlaceBox(this, "ACbox", QStringLiteral("Additional AC Data"), 416, 240, 340, 210);
    PlaceLabel(ACbox, "SCEventsLabel", QStringLiteral("Events"), 8, 20);
    const QStringList events{QStringLiteral("Downhill"), QStringLiteral("Slalom"), QStringLiteral("Giant Slalom"),
                             QStringLiteral("Super-G")};
    SCEvent1Combo = PlacePickCombo(ACbox, "SCEvent1Combo", 120, 20, 100, events);
    SCEvent2Combo = PlacePickCombo(ACbox, "SCEvent2Combo", 226, 20, 100, events);
    SCEvent1Combo->setEditText(QStringLiteral("choose"));
    SCEvent2Combo->setEditText(QStringLiteral("choose"));
    PlaceLabel(ACbox, "SCCourseLabel", QStringLiteral("Course Name"), 8, 46);
    Edit84 = PlaceEdit(ACbox, "Edit84", 120, 46, 206, 40);
    PlaceLabel(ACbox, "SCStartLabel", QStringLiteral("Start Elevation"), 8, 72);
    Edit85 = PlaceEdit(ACbox, "Edit85", 120, 72, 60, 6, FeetHint);
    PlaceLabel(ACbox, "SCFinishLabel", QStringLiteral("Finish Elevation"), 8, 98);
    Edit86 = PlaceEdit(ACbox, "Edit86", 120, 98, 60, 6, FeetHint);
    PlaceLabel(ACbox, "SCDropLabel", QStringLiteral("Vertical Drop"), 8, 124);
    Label177 = PlaceLabel(ACbox, "Label177", QString(), 124, 124, 56);
    Label180 = PlaceLabel(ACbox, "Label180", QStringLiteral("Length"), 8, 150);
    Edit88 = PlaceEdit(ACbox, "Edit88", 120, 150, 60, 6, FeetHint);
    Label181 = PlaceLabel(ACbox, "Label181", QStringLiteral("Meters"), 184, 150);
    PlaceLabel(ACbox, "SCHomologationLabel", QStringLiteral("Homologation Nr."), 8, 176);
    Edit87 = PlaceEdit(ACbox, "Edit87", 120, 176, 140, 17, QStringLiteral("format should be nnn/nn/nn"));
    AlpineCombinedLinkLabel = PlaceLabel(ACbox, "AlpineCombinedLinkLabel", QStringLiteral("click here"), 270, 176);
    AlpineCombinedLinkLabel->setCursor(Qt::PointingHandCursor);
    AlpineCombinedLinkLabel->setToolTip(QStringLiteral("How to submit Alpine Combined results"));
    ACbox->hide();

    SnowboardToddBox = PlaceBox(this, "SnowboardToddBox", QStringLiteral("Additional Options"), 416, 500, 250, 74);
    HalfPAverageBox = PlaceCheck(SnowboardToddBox, "HalfPAverageBox", QStringLiteral("Average Judge Scores"), 8, 18);
    HalfPDropHiLowBox = PlaceCheck(SnowboardToddBox, "HalfPDropHiLowBox", QStringLiteral("Drop High && Low"), 8, 42);
    Label190 = PlaceLabel(SnowboardToddBox, "Label190", QStringLiteral("L"), 190, 28);
    Label193 = PlaceLabel(SnowboardToddBox, "Label193", QStringLiteral("R"), 226, 28);
    Label194 = PlaceLabel(SnowboardToddBox, "Label194", QStringLiteral("U"), 208, 14);
    Label195 = PlaceLabel(SnowboardToddBox, "Label195", QStringLiteral("D"), 208, 44);

    // ---- Right column: governing body, place, flags ----
    PlaceLabel(this, "GoverningBodyLabel", QStringLiteral("Governing Body"), 780, 8);
    Edit43 = PlaceEdit(this, "Edit43", 900, 8, 210, 40);
    PlaceLabel(this, "LGBLabel", QStringLiteral("Gov Body Abrev."), 780, 34);
    Edit44 =
        PlaceEdit(this, "Edit44", 900, 34, 50, 4, QStringLiteral("Abreviation for Governing Body, 4 characters max."));
    USSAImage = PlaceLabel(this, "USSAImage", QStringLiteral("USSA"), 960, 34);
    ACAImage = PlaceLabel(this, "ACAImage", QStringLiteral("ACA"), 1000, 34);
    USSAImage->hide();
    ACAImage->hide();
    PlaceLabel(this, "CountryLabel", QStringLiteral("Country (3 chars)"), 780, 60);
    Edit45 = PlaceEdit(this, "Edit45", 900, 60, 40, 3);
    PlaceLabel(this, "StateLabel", QStringLiteral("State or Province"), 780, 86);
    ComboBox21 = PlaceCombo(this, "ComboBox21", 900, 86, 60, {}, 2);
    PlaceLabel(this, "DivisionLabel", QStringLiteral("Division"), 780, 112);
    ComboBox23 = PlaceCombo(this, "ComboBox23", 900, 112, 210,
                            {QStringLiteral("ALASKA DIVISION"), QStringLiteral("CENTRAL DIVISION"),
                             QStringLiteral("EASTERN DIVISION"), QStringLiteral("FAR WEST DIVISION"),
                             QStringLiteral("INTERMOUNTAIN DIVISION"), QStringLiteral("NORTHERN DIVISION"),
                             QStringLiteral("PACIFIC NORTHWEST DIVISION"), QStringLiteral("ROCKY MOUNTAIN DIVISION"),
                             QStringLiteral("WESTERN DIVISION")},
                            30);
    PlaceLabel(this, "ClubLabel", QStringLiteral("Club Name"), 780, 138);
    ComboBox24 = PlaceCombo(this, "ComboBox24", 900, 138, 210, {}, 50);
    PlaceLabel(this, "SkiAreaLabel", QStringLiteral("Ski Area Name"), 780, 164);
    ComboBox25 = PlaceCombo(this, "ComboBox25", 900, 164, 210, {}, 50);
    PlaceLabel(this, "TimingLabel", QStringLiteral("Timing"), 780, 190);
    ComboBox26 = PlaceCombo(this, "ComboBox26", 900, 190, 210,
                            {QStringLiteral("ALGE S4"), QStringLiteral("ALGE TIMY PXE"),
                             QStringLiteral("ALGE TIMY2 PXE"), QStringLiteral("ALGE TIMY3 WP"),
                             QStringLiteral("ALGE TDC 8000/8001"), QStringLiteral("MICROGATE RACETIME2"),
                             QStringLiteral("MICROGATE REI2"), QStringLiteral("SUMMIT SYSTEMS SRT1000"),
                             QStringLiteral("TAG HEUER CP 540"), QStringLiteral("TAG HEUER CP 545"),
                             QStringLiteral("TAG HEUER HL 440"), QStringLiteral("TAG HEUER PTB 605/606")},
                            18);
    SpeedButton29 = PlaceButton(this, "SpeedButton29", QStringLiteral("Set to US Settings"), 780, 218, 160);
    SpeedButton30 = PlaceButton(this, "SpeedButton30", QStringLiteral("Set to Canadian Settings"), 946, 218, 164);

    TTRCheckBox = PlaceCheck(this, "TTRCheckBox", QStringLiteral("TTR Event"), 780, 252);
    SwapSnowboardFreeskiCheckBox = PlaceCheck(this, "SwapSnowboardFreeskiCheckBox",
                                              QStringLiteral("Swap 'Snowboard' with 'Skifree' in reports"), 780, 276);
    USCSACheckBox = PlaceCheck(this, "USCSACheckBox", QStringLiteral("USCSA Event"), 780, 300);
    SpeedButton33 = PlaceButton(this, "SpeedButton33", QStringLiteral("?"), 900, 298, 24);
    USCSAShowClass = PlaceCheck(this, "USCSAShowClass",
                                QStringLiteral("Show USCSA Class on Competitor tab instead of Class"), 800, 324);
    USCSAShowNumber = PlaceCheck(this, "USCSAShowNumber",
                                 QStringLiteral("Show USCSA Number on Competitor tab instead of Number"), 800, 348);
    USCSAShowClass->hide();
    USCSAShowNumber->hide();
    TelemarkCheckBox = PlaceCheck(this, "TelemarkCheckBox", QStringLiteral("Telemark Event"), 780, 374);
    ParaEventCheckBox = PlaceCheck(this, "ParaEventCheckBox", QStringLiteral("Para Event"), 780, 398);
    ParaEventButton = PlaceButton(this, "ParaEventButton", QStringLiteral("Para Classes"), 900, 396, 100);

    CopyHeaderFromOtherGenderButton = PlaceButton(this, "CopyHeaderFromOtherGenderButton", QStringLiteral("Copy"), 780,
                                                  440, 50, QStringLiteral("Copy from other gender"));
    PlaceLabel(this, "CopyHeaderLabel", QStringLiteral("Copy all settings for this screen from other gender"), 836,
               442);
}

} // namespace pistora
