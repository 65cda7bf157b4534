#pragma once

// The equivalent electronic time screen's rules: one of the ten EET records of the current half,
// its thirteen rows (ten references, three missed competitors) as the window shows them, what is
// shown and enabled by the record's choices, and Apply. Everything is kept in the race (the record
// and the competitors' backup times), so a reopened record shows what was entered. The window
// (TEETForm) only shows this and forwards the user's input; the EET report reads the same rows.

#include "core/base/Array1.h"
#include "core/results/Lookup.h"

#include <QString>

namespace pistora {

struct EETDataType;

inline constexpr int EETRowCount = 13;
// Rows 1..10 are the references, 11..13 the missed competitors 1..3.
inline constexpr int EETFirstMissedRow = 11;

enum class EETRowKind { Good, Missed };
enum class EETTimeField { Start = 1, Finish = 2, Elapsed = 3 };

inline const QString EETArrowNone = QStringLiteral("<------------ EET");
inline const QString EETArrowApplied = QStringLiteral("<----- EET Applied");
inline const QString EETArrowNotApplied = QStringLiteral("<--- EET Not Applied");

// One row as shown: its texts and which of its controls show.
struct EETRowView {
    QString Bib;
    QString StartNumber;
    QString StartTOD, FinishTOD, Elapsed;
    QString Electronic;   // references: the electronic time or time of day
    QString Difference;   // references: backup minus electronic
    bool DifferenceNegative = false;
    QString EET;          // missed rows: the equivalent time
    QString Arrow;        // missed rows
    bool BibShown = false, StartNumberShown = false;
    bool StartTODShown = false, FinishTODShown = false, ElapsedShown = false, ElectronicShown = false;
    bool EETShown = false; // missed rows: the EET label and its arrow
};

struct EETView {
    Array1<EETRowView, EETRowCount> Rows;
    // The choice groups' indices as stored.
    int Run = 0, NumEETs = 0, EETType = 0, Source = 0, InputData = 0;
    QString TotalText, AverageText;
    bool TotalNegative = false, AverageNegative = false;
    bool ApplyEnabled = false;
    QString ApplyCaption;
    bool BasedOnShown = false, PrecisionShown = false;
    QString ElectronicHead;
    bool StartHeadShown = false, FinishHeadShown = false, ElapsedHeadShown = false;
    bool MessagesShown = false;
    bool ElapsedEditable = false;
};

class EETScreen {
public:
    // The record edited (1..10) and the forerunner forms the bibs are found with.
    int EETnum = 1;
    ForerunnerForms Forms = ForerunnerForms::Plain;

    EETDataType &Record() const;
    // A choice group clicked: its index goes into the record.
    void SetRun(int index);
    void SetNumEETs(int index);
    void SetEETType(int index);
    void SetSource(int index);
    void SetInputData(int index);

    // A bib left: stored when empty or a competitor of the current half; otherwise "Bib Not Found"
    // and the record stays. False when refused.
    bool StoreEETBib(EETRowKind kind, int index, const QString &text);
    // A backup time left: stored in the row competitor's run and source block. An empty text
    // clears it; a text that cannot be read is told and keeps the stored value. Nothing is stored
    // for a row without a competitor.
    bool StoreEETTime(EETRowKind kind, EETTimeField what, const QString &text, int index);

    // The missed bibs the chosen number needs are there (one EET: row 2; two: rows 1 and 2).
    bool MissedBibsEntered() const;
    // Whether missed row k (1..3) shows for the chosen number of EETs.
    bool MissedRowShown(int k) const;

    // Computes the record (CalcEET) and returns the whole screen.
    EETView ComputeAndShowEET() const;

    // Gives the missed competitors shown their EETs (only when the computation is valid): the
    // time, the status, the run's EET flag, an audit line when a value changed. A competitor
    // disqualified or not qualified in the run is asked about first. False when not valid.
    bool ApplyButtonClick();

private:
    bool rowCompetitor(EETRowKind kind, int index, int &position) const;
};

// The help text of "How to Enter Times Quickly".
QString EETEntryHelpText();

} // namespace pistora
