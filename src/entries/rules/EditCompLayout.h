#pragma once

// How the competitor editor lays itself out for the kind of race of the current half: which
// controls show, the captions over the points boxes and which of them are enabled, and which
// competitor field each points box holds. Every rule is a row of a table keyed by the control's
// component name, so a test can walk the tables for each kind of race.

#include "core/model/RaceData.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace pistora {

// The sport the editor is laid out for; alpine is none of the four sport flags.
enum class EditCompSport { Alpine, Snowboard, CrossCountry, Masters, Freestyle };

// The terms the layout rules are written in, read once from the header of the half being edited.
struct EditCompFacts {
    EditCompSport Sport = EditCompSport::Alpine;
    bool Alpine = false;
    bool Snowboard = false;
    bool XC = false;
    bool Masters = false;
    bool Freestyle = false;
    bool FISLevel = false;
    bool Judged = false;    // halfpipe, slopestyle or big air
    bool HeatEvent = false; // snowboard cross or ski cross
    bool Halfpipe = false;
    bool Slopestyle = false;
    bool BigAir = false;
    bool Parallel = false;
    bool TTR = false;
    bool USCSA = false;
    bool Para = false;     // the header's ParaEvent
    bool Telemark = false;
    bool Canadian = false;
    bool ECOM = false; // race level 'M': the second-run statuses may be set
    qint32 RaceType = 0;
    qint32 NumRuns = 0;
    qint32 XCRaceType = 0;
    bool XCClassic = false;
    qint32 SnowboardRounds = 0;
    QChar RaceLevel;
    QString LGB;
    QString Country;

    // Alpine para race: the para controls act, and a finished run shows actual and adjusted time.
    bool AlpinePara() const { return Alpine && Para; }
    // The gender / heat row.
    bool GenderRow() const { return Masters || XC || (Judged && (Snowboard || Freestyle)); }
};

EditCompFacts EditCompFactsOf(const HeaderDataType &header);

// The points boxes: seven national (N1..N7) and seven FIS (F1..F7).
inline constexpr int PointsBoxCount = 7;
// Component names of box n (1..7).
QString NationalPointsBoxName(int n);
QString FISPointsBoxName(int n);

// The competitor field a points box holds for the sport; nullptr when the box holds none.
qint32 *NationalPointsField(CompetitorType &competitor, EditCompSport sport, int box);
qint32 *FISPointsField(CompetitorType &competitor, EditCompSport sport, int box);
const qint32 *NationalPointsField(const CompetitorType &competitor, EditCompSport sport, int box);
const qint32 *FISPointsField(const CompetitorType &competitor, EditCompSport sport, int box);

// One row of the visibility table: the control and when it shows. Some rows depend on the run
// statuses of the working copy (the gate and rule boxes), the rest on the race alone.
struct EditCompVisibilityRow {
    const char *Control;
    bool (*Shown)(const EditCompFacts &facts, const CompetitorType &editComp);
};
const QList<EditCompVisibilityRow> &EditCompVisibilityTable();
// Whether a control of the table shows; a control the table does not name always shows.
bool EditCompControlShown(const QString &control, const EditCompFacts &facts, const CompetitorType &editComp);
// The controls of the table that show, in table order.
QStringList EditCompShownControls(const EditCompFacts &facts, const CompetitorType &editComp);

// The caption over points column n (1..7): its text, whether it shows and whether it is enabled
// (the column of the race's own discipline or event).
struct PointsCaption {
    QString Text;
    bool Shown = false;
    bool Enabled = false;
};
PointsCaption PointsColumnCaption(int n, const EditCompFacts &facts);
// Component name of the caption over column n.
QString PointsCaptionName(int n);

// Captions that follow the race.
QString NationalNumberCaption(const EditCompFacts &facts);  // LGB + " Number"
QString NationalPointsCaption(const EditCompFacts &facts);  // LGB + " Points"
QString ClassCaption(const EditCompFacts &facts);           // "Class (1..14)" or "Class (eg J-1)"
QString GenderCaption(const EditCompFacts &facts);          // "            Heat" or "Gender (M/F)"
QString TTRGRCaption(const EditCompFacts &facts);           // "TTR G/R" or "     G/R"
QString SecondLegCaption(const EditCompFacts &facts);       // the cross-country second leg
int ClassMaxLength(const EditCompFacts &facts);             // 5 on cross-country races, else 4
int GenderMaxLength(const EditCompFacts &facts);            // 1 on judged events, else none (0)
// The gender box shows "Male"/"Female" (masters and cross-country races), else the heat letter.
bool GenderAsWord(const EditCompFacts &facts);

} // namespace pistora
