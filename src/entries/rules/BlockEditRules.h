#pragma once

// Block edit without its window: chosen fields of a block of consecutive competitors set at once.
// A box left blank leaves its field as it is, "*" clears the field, any other text is written into
// every competitor of the block. The block is changed whole or not at all.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

namespace pistora {

// The texts of the dialog's boxes.
struct BlockEditBoxes {
    QString Team;           // TeamCombo
    QString Club;           // ClubCombo
    QString Class;          // ClassCombo
    QString Amount;         // AmountPaidEdit
    QString Notes;          // NotesEdit
    QString PublishedStart; // PublishedStartEdit
    QString ActualStart;    // ActualStartEdit: the actual start, or the 1st run result
    QString Run2Start;      // Run2Edit
    QString Distance;       // DistanceEdit
    QString XCSeed;         // XCSeedEdit
    QString Sex;            // SexEdit
    QString Heat;           // HeatEdit
    QString Custom1;        // Custom1Edit
    QString Custom2;        // Custom2Edit
    QString USCSAClass;     // USCSAClassCombo
};

// Which rows the dialog shows for the race of a half. The rows not named here always show.
struct BlockEditLayout {
    bool PublishedStart = false;
    bool ActualStart = false;
    // On Nor Am and ECOM alpine races the actual-start row is the "1st Run Result" row: it takes
    // the second-run status words for run 1 and never a time.
    bool FirstRunResult = false;
    bool Run2Start = false;
    bool XCFields = false; // distance, seed and the times hint
    bool Heat = false;
    bool USCSAClass = false;

    // "Actual Start Time" or "1st Run Result".
    QString ActualStartCaption() const;
};
BlockEditLayout BlockEditLayoutFor(const HeaderDataType &header);

// The drop-down lists: the half's Team, ClubQuota and CompClass values in list order, each once,
// empty values left out.
struct BlockEditChoices {
    QStringList Teams;
    QStringList Clubs;
    QStringList Classes;
};
BlockEditChoices BlockEditChoicesOf(const SexType &half);

// "Block Edit - " n " competitors" and "Changes apply to all " n " competitors in the block".
QString BlockEditCaption(int count);
QString BlockEditBlockText(int count);

// The items of the USCSA class box: an empty item, then the classes.
const QStringList &BlockEditUSCSAItems();

// Leaving the amount box: "C..." becomes "Comp", blank stays blank, a decimal keeps 2 decimals,
// any other text is whole units (so "*" reads "0.00", which clears the amount).
QString LeaveBlockAmount(const QString &text);
// Leaving the sex box: upper-cased, every character but "M", "F" and "*" removed.
QString LeaveBlockSex(const QString &text);

// The words of the "1st Run Result" box and the run-1 status each sets.
bool FirstRunResultStatus(const QString &text, qint32 &status);

struct BlockEditOutcome {
    // The block was changed (every competitor of it), or nothing was.
    bool Stored = false;
    int Count = 0;
    // A box whose time was refused (its component name): nothing was changed, the dialog stays
    // open with the focus there.
    QString RefusedBox;
};

// OK: sets the boxes' fields in positions first..last of the half (the block is cut to the list).
// The boxes are given back as the dialog shows them once trimmed. Each time box is read once, so a
// refused time warns once, and then nothing is changed. The competitors are changed on copies and
// stored together, so a failure part-way leaves the whole block as it was. Every competitor of
// the block is marked changed, also when no box held text.
BlockEditOutcome ApplyBlockEdit(SexType &half, int first, int last, BlockEditBoxes &boxes,
                                const BlockEditLayout &layout);

} // namespace pistora
