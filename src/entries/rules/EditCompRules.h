#pragma once

// The competitor editor without its window: the working copy of one competitor, the texts of the
// editor's boxes, and what happens when a box is left, a key is typed, a list entry is taken or the
// editor is accepted. The window copies its boxes into Boxes before each handler and shows Boxes
// again afterwards; every message goes through the prompts.

#include "core/base/Array1.h"
#include "core/model/RaceData.h"
#include "entries/rules/EditCompLayout.h"
#include "entries/rules/EditCompLookup.h"

#include <QList>
#include <QString>

namespace pistora {

// The texts of the editor's boxes (and the two check boxes).
struct EditCompBoxes {
    QString Bib;            // Edit1
    QString StartNumber;    // Edit2
    QString Name;           // Edit5
    QString NationalNumber; // Edit3
    QString FISNumber;      // Edit4
    QString YearOfBirth;    // Edit6
    QString Team;           // Edit7
    QString Club;           // Edit8
    QString Class;          // Edit9
    QString USCSAClass;     // USCSAClassCombo
    QString USCSANumber;    // USCSANumberEdit
    QString Amount;         // Edit10
    QString Notes;          // Edit11
    QString Gender;         // Edit34
    QString Distance;       // DistanceEdit
    QString XCSeed;         // XCSeedEdit
    Array1<QString, PointsBoxCount> National; // N1..N7
    Array1<QString, PointsBoxCount> FIS;      // F1..F7
    QString TTRGR;          // Edit41
    QString TTRNationality; // Edit42
    QString TTRSponsor;     // Edit43
    QString TTRBirthdate;   // Edit44
    QString TTRID;          // Edit45
    bool SnowSeed = false;  // SnowSeedCheckBox
    QString Custom1;
    QString Custom2;
    QString XRef1;
    QString XRef2;
    // Results.
    Array1<QString, MaxRuns> Result;       // Edit12, Edit13
    Array1<QString, MaxRuns> GateLabel;    // Run1GateLabel, Run2GateLabel
    Array1<QString, MaxRuns> Gate;         // Edit22, Edit23
    Array1<QString, MaxRuns> Rule;         // Run1DSQRuleEdit, Run2DSQRuleEdit
    Array1<QString, MaxRuns> AuditCaption; // AuditButton1, AuditButton2
    Array1<QString, MaxRuns> TeleGate;     // TeleEdit1, TeleEdit3
    Array1<QString, MaxRuns> TeleJump;     // TeleEdit2, TeleEdit4
    QString ParaClass;                     // ParaClassCombo
    QString ParaFactor;                    // ParaFactorEdit
    QString ParaGuide;                     // ParaGuideEdit
    QString PublishedStart;                // Edit31
    Array1<QString, MaxRuns> XCStart;      // Edit32, Edit37
    Array1<QString, MaxRuns> XCFinish;     // Edit33, Edit38
    Array1<QString, MaxRuns> XCElapsed;    // Label35, Label42
    Array1<QString, MaxCrossRounds> Round; // Edit26 .. Edit30
    bool PreQualified = false;             // PreQualifyCheckBox
};

// One text box or label of the editor: its component name, the caption of its label (empty for a
// control without one) and its text in EditCompBoxes.
struct EditCompBoxRow {
    QString Control;
    QString Caption;
    QString &(*Text)(EditCompBoxes &boxes);
};
// Every text box and label the editor shows, with the captions that do not follow the race.
const QList<EditCompBoxRow> &EditCompBoxTable();

// The items of the USCSA class box.
const QStringList &USCSAClassItems();
// The items of the para class box: "-none-" and the class table.
QStringList ParaClassItems();

class EditCompRules {
public:
    EditCompRules();

    // The working copy, and its 1-based position in the current half (0 for a new competitor).
    CompetitorType EditComp;
    int EditWho = 0;
    // The national or FIS number as it was when its box was entered.
    QString Hold;
    // What the user asked for after OK.
    bool WantNext = false;
    bool WantPrevious = false;
    bool WantInsertNext = false;
    bool WantTODEdit = false;
    // Result, gate and rule text of each run, joined, as they were when the editor showed.
    Array1<QString, MaxRuns> OriginalTimeForAudit;

    EditCompBoxes Boxes;
    EditCompFacts Facts;
    // Whether the bib box takes typing; the duplicate name check runs only then.
    bool BibEnabled = true;
    // The look-up offered for the name as typed.
    NameLookup Lookup;

    // Empties the working copy for a new competitor: every field cleared, EditWho 0, every points
    // value "no points". The copy is not marked changed: that happens when it is stored.
    void ClearEditComp();

    // Readies the editor for showing: the request flags cleared, the facts of the current half
    // read, every box loaded from the working copy and the result texts taken for the audit.
    // `bibEnabled`: no single-course or cross-country timing screen shows (BibBoxEnabled).
    void FormShow(bool bibEnabled);
    // Loads every box from the working copy.
    void LoadBoxes();
    // Refreshes the result, round, para, Telemark and cross-country boxes from the working copy.
    void ShowRunResults();

    // Leaving boxes. LeaveYearOfBirth returns false when the year was refused (the box is emptied
    // and the focus should return to it).
    bool LeaveYearOfBirth();
    void LeaveTeam();
    void LeaveClub();
    void LeaveClass();
    void LeaveAmount();
    void LeaveDistance();
    void LeaveUSCSANumber();
    void ChooseUSCSAClass();
    void LeaveBib();
    void LeaveStartNumber();
    void LeaveName();
    void EnterNumber(bool national);
    void Edit3Exit();
    void Edit4Exit();
    void CheckDuplicateCodes();
    // A key typed in the gender box of masters and cross-country races: M or F (either case) write
    // the word; true when the key was taken.
    bool GenderKey(QChar key);

    // Results.
    void LeaveResult(int run); // Edit12Exit, Edit13Exit
    void LeaveGate(int run);
    void LeaveRule(int run);
    void LeaveTelemark(int run);
    void ChooseParaClass();
    void LeaveParaFactor();
    void LeaveParaGuide();
    void LeavePublishedStart();
    void LeaveXCStart(int run);
    void LeaveXCFinish(int run);
    void SetJudgedRound(int round, const HalfPipeScoresType &scores);
    void SetCrossRound(int round, const BXScoresType &heatPlace);
    void SetPreQualified(bool on);

    // The name look-up.
    void Edit5Change();
    void TakeLookupChoice(const QString &line);
    void TakeNationalEntry(const USSACompType &entry, bool full);
    void TakeFISEntry(const FISCompType &entry, bool full);
    void FillUSCSAFromNationalNumber();

    // Accepting: false (and the dialog stays open) when the name is missing.
    bool OKButtonClick();
    bool CheckNameAndAccept();
    // Writes the boxes back into the working copy.
    void WriteBack();
    // Adds an "Edit Competitor" audit line to each run whose result texts changed since showing.
    void AuditChangedRuns();

    // The texts compared for the audit of a run.
    QString ResultTextsForAudit(int run) const;

private:
    void ApplyParaClass(const QString &paraClass);
    void ClearRequests();
};

// Reads a cross-country finish: a status word or its short form ("DSQ", "DQ", "Q", "DNS", "DS",
// "S", "DNF", "DF", "F", "NPS", "P", any case) sets that status, DNS also clearing the start and
// the finish and DNF the finish; another text holding Q, S, F or P (tested in that order) counts as
// that letter; anything else is the finish time of day, status TIME.
void ApplyXCFinishText(TimeType &run, const QString &text);

// The bib box of the editor takes typing only while neither the single-course nor the
// cross-country timing screen shows (they find competitors by bib).
bool BibBoxEnabled(bool singleCourseShowing, bool xcTimingShowing);

} // namespace pistora
