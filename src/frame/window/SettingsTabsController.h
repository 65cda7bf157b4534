#pragma once

// The settings tabs of the main window (Header, Factors / Lists, Officials, Run Data,
// Intermediates / Speed Traps, Zentrova, FIS live) and the notes window: moving a half between
// them and the race, the window's shape by race type, and the choice of discipline and event.

#include "frame/window/SettingsTabsView.h"
#include "frame/window/ShownFills.h"
#include "widgets/TabControls.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace pistora {

class TMainForm;
class PointsListsView;
class SettingsFieldsView;
struct ControlSettingType;
struct HeaderDataType;
struct NonCompType;
struct NotesType;

class TSettingsTabsController : public QObject, public SettingsTabsView {
    Q_OBJECT

public:
    // Connects the discipline, event and distance controls of the Header tab; the shell has built
    // its tabs.
    explicit TSettingsTabsController(TMainForm &shell);
    // The areas created after this one: the field handlers' shared read-backs, the points lists.
    void SetFields(SettingsFieldsView *fields) { fields_ = fields; }
    void SetPointsLists(PointsListsView *lists) { pointsLists_ = lists; }

    // Transfer (HeaderTransfer.cpp).
    void ReadHeaderFromMainForm() override;
    void WriteHeaderToMainForm() override;
    // The same for a given half's non-competitor part. A number the user typed that does not
    // convert is refused with a message; the field keeps its value and the box shows it again.
    void ReadHeaderFromMainForm(NonCompType &nonComp);
    void WriteHeaderToMainForm(NonCompType &nonComp);
    // What the settings tabs' controls showed at the last write or read-back.
    ShownStatesType ShownSettings;
    // What they showed that the half does not hold, stored with the user's first change of its tab.
    ShownFillsType ShownFills;
    bool ChangedSinceShown(const QObject *control) const override;
    void WriteNotesToForm(const NotesType &notes);
    void ReadNotesFromForm(NotesType &notes);
    void SetRT() override;

    // The shape by race type (RaceConfiguration.cpp).
    void ConfigureMainFormForRace() override;
    // What the rules by race type say for the half on screen, from its header and the few
    // controls they read.
    QMap<QString, ControlSettingType> RaceConfigurationShown() const;

    // Discipline and event selection (EventSelection.cpp).
    void SetRaceTypeOptions();
    void SelectSportAndEvent(HeaderDataType &header);
    void chooseSport();
    // False when the choice was refused (masters on the women's half).
    bool chooseEvent();
    void chooseParallelOptions(); // how a parallel event qualifies, PGS or PSL
    void openDualQualifier();
    // Installs what opens the dual-course screen, and with it the "PGS Dual Qualifier" command.
    void SetDualCourseOpener(std::function<void()> open);
    std::function<void()> DualCourseOpener;
    void chooseRaceLevel();
    void chooseParaEvent();
    void showParaInfo();
    void chooseUSCSAEvent();
    // Shows or hides the controls that go with the "USCSA Event" box.
    void ShowUSCSAControls(bool shown);
    void openCombinedResultsPage();
    // Leaving a field of whole metres (elevations, lengths, cross-country climbs), which also
    // takes feet ("nnnnF"): the text is rewritten in metres, the tabs are stored and an
    // elevation's event shows its vertical drop again.
    void leaveMetresField(QLineEdit *sender);
    // Leaving the pipe's length or width (metres with decimals, or feet).
    void leavePipeSize(QLineEdit *sender);
    // Keeps the window state the core reads (sport, event, "Rankings by heat") in step with the
    // header tab.
    void UpdateEventWindowState();

private:
    // What the rules by race type set on a command.
    void applyToCommand(const QString &name, const ControlSettingType &setting);
    // A control the rules by race type name, found once (the tabs are built with the window).
    QWidget *shapedControl(const QString &name);

    TMainForm &shell_;
    SettingsFieldsView *fields_ = nullptr;
    PointsListsView *pointsLists_ = nullptr;
    QHash<QString, QPointer<QWidget>> shapedControls_;
};

} // namespace pistora
