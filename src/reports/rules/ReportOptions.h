#pragma once

// The options a text report asks for before it is written, as values. The option windows show
// them and write them back on OK; a report reads only these values, never a window.
//
// - Report options: official or unofficial titles, start or bib number, nation/year or club/year
//   column, which list's results or penalties, the penalty calculation, the club on FIS results.
//   A report chooses which groups the window shows (ReportChoicesType); the choices are kept for
//   the whole run (ReportOptions), a hidden group keeping its last value.
// - Seed cards: the label stock and what each card holds; asked for each seed-card run.
// - Cross rounds: all rounds of a cross event, or the rounds chosen; asked for each heats report.
// - Condensed start lists: the optional columns. Class, year of birth, team and club are kept in
//   the defaults file (ReportSettings); the seed points for the run.
//
// A report asks through TheReportOptionWindows(), which the option windows answer once the main
// window has installed them; until then every question is answered as cancelled.

#include "core/base/Array1.h"
#include "reports/rules/ReportWriter.h"

#include <QChar>
#include <QString>

namespace pistora {

struct HeaderDataType;

// ---- Report options ----

// The groups a report wants shown.
struct ReportChoicesType {
    bool WantOfficials = false;
    bool WantNumber = false;
    bool WantInclude = false;
    bool WantPenalty = false;
    bool WantClub = false;
    bool WantClubFIS = false;
};

struct ReportOptionsType {
    bool OfficialResults = false;     // else "Unofficial"
    bool BibNumberOnResults = false;  // else "Start number on results"
    bool ClubYearOnResults = false;   // else "Nat/Year on results"
    bool IncludeUSSAResults = true;   // the national list (captioned with the half's list body)
    bool IncludeFISResults = true;
    bool IncludePenaltyReport = true;
    bool ClubOnFIS = false;
    bool operator==(const ReportOptionsType &) const = default;
};

// The choices of the report options window, kept for the whole run.
inline ReportOptionsType ReportOptions;

// The window's height for the groups shown: 390 pixels less the height of each hidden group.
inline constexpr int ReportOptionsFullHeight = 390;
inline constexpr int OfficialsPanelHeight = 56; // Panel6
inline constexpr int NumberPanelHeight = 56;    // Panel5
inline constexpr int ClubPanelHeight = 56;      // ClubPanel
inline constexpr int IncludePanelHeight = 56;   // Panel4
inline constexpr int PenaltyPanelHeight = 32;   // Panel3
inline constexpr int ClubFISPanelHeight = 32;   // ClubFISPanel
int ReportOptionsHeight(const ReportChoicesType &choices);

// ---- Seed cards ----

struct SeedCardOptionsType {
    SeedCardStock Stock = SeedCardStock::Avery5163;
    bool IncludeUSSA = true;       // the national points on each card
    bool IncludeClubQuota = false;
    bool operator==(const SeedCardOptionsType &) const = default;
};

// The caption of each stock's button.
QString SeedCardStockCaption(SeedCardStock stock);
// Only a FIS-level race offers the choice of printing the national points; any other race
// prints them (the box is hidden and counts as ticked).
bool SeedCardOffersIncludePoints(QChar raceLevel);
// "Include " + list body + " Points".
QString SeedCardIncludePointsCaption(const QString &listBody);

// ---- Cross rounds ----

// Rounds 1 finals, 2 semi finals, 3 quarter finals, 4 qualification, 5 pre-heat.
inline constexpr int BXRoundCount = 5;

struct BXRoundsChoiceType {
    bool AllRounds = true;
    Array1<bool, BXRoundCount> Rounds{}; // the rounds chosen, used when AllRounds is off
    // Whether round r is to be printed.
    bool Prints(int round) const { return AllRounds || (round >= 1 && round <= BXRoundCount && Rounds[round]); }
    bool operator==(const BXRoundsChoiceType &) const = default;
};

// What the rounds window shows for a race of `rounds` rounds (SnowboardRounds): boxes 1 and 2
// always, box r for each further round in play; the last round shown is the qualifier.
struct BXRoundBoxType {
    bool Visible = false;
    QString Caption;
};
BXRoundBoxType BXRoundBox(int box, int rounds);
// 253 - (5 - rounds) x 24 pixels, for 2 to 5 rounds (fewer count as 2, more as 5).
int BXWindowHeight(int rounds);

// ---- Condensed start lists ----

struct CondensedOptionsType {
    bool Class = false;
    bool YearOfBirth = false;
    bool Team = false;
    bool Club = false;
    bool SeedPoints = false;
    bool operator==(const CondensedOptionsType &) const = default;
};

// The choices in force: the four kept in the defaults, and the seed points of this run.
CondensedOptionsType CondensedOptions();
// Takes new choices (the window's OK); the caller saves the defaults file.
void SetCondensedOptions(const CondensedOptionsType &options);

// ---- Asking ----

class ReportOptionWindows {
public:
    virtual ~ReportOptionWindows();
    // Shows the report options window with the groups chosen; on OK the choices are in
    // ReportOptions and the result is true, on Cancel they are unchanged and it is false.
    virtual bool ShowReportOptions(const ReportChoicesType &choices) = 0;
    // Shows the condensed options window (with or without its "1st Run Result" box); on OK the
    // choices are in force and saved with the defaults.
    virtual bool ShowCondensedOptions(bool showFirstRunResult) = 0;
};

// Cancels every question: what stands while no window is installed.
class NoReportOptionWindows : public ReportOptionWindows {
public:
    bool ShowReportOptions(const ReportChoicesType &) override { return false; }
    bool ShowCondensedOptions(bool) override { return false; }
};

// The windows in force; installing nullptr puts the cancelling ones back. The caller keeps
// ownership.
ReportOptionWindows &TheReportOptionWindows();
void InstallReportOptionWindows(ReportOptionWindows *windows);

} // namespace pistora
