#pragma once

// What the settings tabs show of a half that the half does not hold (HeaderTransfer.h).

#include <QList>
#include <QSet>

class QObject;

namespace pistora {

struct NonCompType;
struct TransferRowType;

// What a half's tabs show that the half does not hold: a default for an empty field, a repaired
// setting, a text another field suggests. Such a row is stored with the first change the user
// makes on its tab, and from then on with every read-back, until a half is shown anew.
struct ShownFillsType {
    struct FillType {
        const TransferRowType *Row = nullptr;
        const QObject *Tab = nullptr; // the tab page (or window) of the row's controls
    };
    QList<FillType> Rows;
    QSet<const QObject *> ChangedTabs;
    const NonCompType *Half = nullptr;
};

} // namespace pistora
