#pragma once

// The choices of the graphic report options window ("Report Options") as values, and the rules
// by which the window shapes itself for a report. The window writes the values when "Generate
// Report" is pressed; the report routines read them, never the window.

#include "core/base/Array1.h"

#include <QString>

namespace pistora {

struct HeaderDataType;
struct RTDataType;

// The logos: 1 "Top (640 x 80)", 2 "Bottom Center (200 x 30)", 3 "Bottom Right (200 x 30)".
inline constexpr int GraphicLogoCount = 3;
enum GraphicLogo { TopLogo = 1, BottomCenterLogo = 2, BottomRightLogo = 3 };

// The optional fields of the condensed start lists, in the order of the stored 'Y'/'N' strings.
inline constexpr int CondensedFieldCount = 8;
enum CondensedField {
    CondensedStartNumber = 1,
    CondensedYearOfBirth = 2,
    CondensedClub = 3,
    CondensedNation = 4,
    CondensedClass = 5,
    CondensedFirstRunResult = 6,
    CondensedFirstRunRank = 7,
    CondensedSeedPoints = 8,
};

struct CondensedFieldsType {
    Array1<bool, CondensedFieldCount> Ticked{};
    bool FirstRunResultVisible = false;
    bool FirstRunRankVisible = false;
    bool operator==(const CondensedFieldsType &) const = default;
};

inline const QString DefaultCondensedStartListHeading = QStringLiteral("CONDENSED START LIST");

struct GraphicReportOptionsType {
    QString ReportTitle;     // ZVNameEdit
    int CondensedNum = 1;    // 1 run 1 two columns, 2 run 1 three, 3 run 2 two, 4 run 2 three
    bool UploadReport = true;
    bool ZebraStriping = true;
    bool Official = false;   // "Report is:" Official, else Unofficial
    bool IncludeBoxesVisible = false;
    bool IncludeDSQs = false;
    bool IncludeDNFs = false;
    bool IncludeDNSs = false;
    CondensedFieldsType Condensed;
    Array1<QString, GraphicLogoCount> GraphicName; // empty = none
    Array1<bool, GraphicLogoCount> GraphicChecked{};
    QString CondensedStartListHeading = DefaultCondensedStartListHeading;
};

// The choices of the last "Generate Report".
inline GraphicReportOptionsType GraphicReportOptions;

// ---- How the window shapes itself ----

inline constexpr int GraphicOptionsBaseHeight = 409;
inline constexpr int GraphicOptionsPanelHeight = 77; // "Report is:" and the include boxes
inline constexpr int CondensedPanelHeight = 176;

struct GraphicOptionsPanelsType {
    bool OptionsPanel = false;
    bool ReportIs = false;     // "Report is:" with "Official" / "Unofficial"
    bool IncludeBoxes = false; // "Include DSQs", "Include DNFs", "Include DNSs"
    bool CondensedPanel = false;
    int Height = GraphicOptionsBaseHeight;
    bool operator==(const GraphicOptionsPanelsType &) const = default;
};

// The panels shown for a report title: results titles offer official or unofficial; the
// second-run start lists of a combined race (race type 5) or a national race offer the include
// boxes; condensed lists their field panel.
GraphicOptionsPanelsType GraphicOptionsPanels(const QString &title, const HeaderDataType &header);

// The label that tells whether the report will be uploaded.
QString ZentrovaUploadStatusText(const RTDataType &rt);
// Whether the report is written as PDF and uploaded: the half is registered, "Send Data" is on,
// "Upload the Report" is ticked and the title is not empty.
bool GraphicReportUploads(const RTDataType &rt, bool uploadTicked, const QString &title);

// ---- The condensed field panel ----

// 3 for the two-column lists (1 and 3), 1 for the three-column lists (2 and 4).
int MaxCondensedFields(int condensedNum);
// One for each ticked field; "1st Run Result" only when shown; "with Rank" counts 2 when shown.
int CountCondensedFields(const CondensedFieldsType &fields);
// "1st Run Result" is offered on the second-run lists, "with Rank" on the two-column one only.
bool FirstRunResultOffered(int condensedNum);
bool FirstRunRankOffered(int condensedNum);
// "On this report, other than Bib and Name you may select " + max + " field" or " fields".
QString CondensedFieldsLabel(int condensedNum);
// n + " selected".
QString CondensedFieldCountText(int n);
// The fields of condensed list n: ticked from the 'Y' characters of its stored string (a string
// shorter than eight characters leaves the rest unticked), and which of the run-1 boxes show.
CondensedFieldsType CondensedFieldsOf(int condensedNum, const QString &stored);
// The eight 'Y'/'N' characters of the ticked fields.
QString CondensedFieldsText(const CondensedFieldsType &fields);

// ---- Texts ----

inline const QString GraphicNotAvailable = QStringLiteral("N/A");
// A logo label's text: the name, or "N/A" for none; and back.
QString GraphicLabelText(const QString &name);
QString GraphicNameOfLabel(const QString &label);

} // namespace pistora
