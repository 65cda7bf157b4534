#pragma once

// What the main window shows, enables and captions for each kind of race. The rules are tables
// keyed by component name: the controls of the settings tabs, and the commands of the main menu and
// the pop-up menus. The window looks each name up and applies the settings; a tab control it cannot
// find is an error-trace entry, a command it cannot find belongs to a part of the program not built
// yet. A control no rule names keeps the state it was built with.

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace pistora {

struct HeaderDataType;

// The live state of the few controls the rules read besides the header.
struct ConfigurationControlsType {
    QString SCEventOne = {};        // SCEvent1Combo, the first event of an Alpine Combined
    QString SCEventTwo = {};        // SCEvent2Combo
    bool OverwritePtsRange = false; // SBOverwritePtsRangeCheck
    bool USCSAEvent = false;        // USCSACheckBox
    int SpeedTraps = 0;             // the number NumSTCombo shows ("none" = 0)
    bool PrintingTimer = false;     // the timing set-up has a printing timer
    bool Canadian = false;          // the race's country is "CAN"
};

// The terms the rules are written in, worked out once from the header of the half on screen.
struct RaceFactsType {
    int Half = 1;
    bool Alpine = false;
    bool Snowboard = false;
    bool XC = false;
    bool Masters = false;
    bool Freeski = false;
    bool BoardOrFreeski = false;
    bool Halfpipe = false;
    bool Slopestyle = false;
    bool BigAir = false;
    bool Judged = false; // halfpipe, slopestyle or big air
    bool Cross = false;  // snowboardcross or ski cross
    bool Parallel = false;
    bool FISLevel = false;
    bool PenaltyRace = false; // alpine, or masters at a FIS level
    bool OneRun = false;
    bool TwoRun = false;
    bool Para = false;
    qint32 Code = 0; // the header's RaceType
    QChar Level;
    bool Scored = false;
    qint32 XCRaceType = 0;
    bool XCClassic = false;
    QString LGB;
    qint32 Rounds = 0;
    qint32 Judges = 0;
    qint32 BestOf = 0;
    qint32 XCHD = 0;
    qint32 XCMC = 0;
    qint32 XCTC = 0;
    QString ExtraLine;
    qint32 PGSHowQualify = 0;
    qint32 PGSNumQualify = 0;
    qint32 PGSPSL = 0;
    ConfigurationControlsType Controls;
};

// The event predicates read the Event group's state (WindowState), so call this after the group
// shows the half's event.
RaceFactsType RaceFactsFor(const HeaderDataType &header, int half, const ConfigurationControlsType &controls);

// What the rules set on one control; unset parts stay as they are.
struct ControlSettingType {
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    std::optional<QString> Text; // caption of a label, box or menu item; text of an edit
    std::optional<int> Left;
    std::optional<int> Top;
    std::optional<int> ItemIndex; // the selected item of a radio group or selection box
    QString LeftOf;               // takes the left position of this control
    QString TopOf;                // takes the top position of this control
    bool Command = false;         // a menu item or submenu rather than a control of the tabs
};

// Every rule applied in order; where two rules set the same property of a control the later wins.
// Then every row of WholeRows takes the visibility of its field (its first name).
QMap<QString, ControlSettingType> RaceConfiguration(const RaceFactsType &facts);

// The rows of the Officials tab that the rules show and hide: the field first, then its caption,
// its other boxes and its copy buttons.
const QList<QStringList> &WholeRows();

// Every name the rules refer to (also as the control whose position another takes), once each.
struct RuleTargetType {
    QString Name;
    bool Command = false; // see ControlSettingType
};
QList<RuleTargetType> RuleTargets();

} // namespace pistora
