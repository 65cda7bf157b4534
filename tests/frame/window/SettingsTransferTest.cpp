/*
 * Checks the table of rows that move settings between the main form and a race half, and the
 * runner that goes through such a table. One test looks at the real table, the other runs a small
 * table of its own in both directions. The error trace is global state, so the fixture switches it
 * on and empties it around each test.
 */
#include "frame/window/HeaderTransfer.h"

#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class SettingsTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorTraceOn(true);
        ClearErrorTrace();
    }
    void TearDown() override
    {
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }

    TMainForm form;
    NonCompType half;
};

} // namespace

TEST_F(SettingsTransfer, EveryRowHasANameOfItsOwnAndMovesAtLeastOneWay)
{
    // A name goes into the set only after its own check, so a hit means an earlier row already
    // used it.
    QSet<QString> names;
    for (const TransferRowType &row : SettingsTransferRows()) {
        SCOPED_TRACE(row.Name.toStdString());
        EXPECT_FALSE(row.Name.isEmpty());
        EXPECT_FALSE(names.contains(row.Name));
        EXPECT_TRUE(row.Show || row.Take);
        names << row.Name;
    }
}

TEST_F(SettingsTransfer, ARowThatFailsIsTracedByItsNameAndTheRowsAfterItStillRun)
{
    QStringList ran;
    // Four rows cover the cases: both directions work, both throw, only Show is present, only Take
    // is present. A direction left null is skipped without a trace entry.
    const QList<TransferRowType> rows{
        {QStringLiteral("First"), [&](const TransferContext &) { ran << "show First"; },
         [&](const TransferContext &) { ran << "take First"; }},
        {QStringLiteral("Broken"), [](const TransferContext &) { throw ERangeError("shown"); },
         [](const TransferContext &) { throw EConvertError("taken"); }},
        {QStringLiteral("ShownOnly"), [&](const TransferContext &) { ran << "show ShownOnly"; }, nullptr},
        {QStringLiteral("TakenOnly"), nullptr, [&](const TransferContext &) { ran << "take TakenOnly"; }},
    };
    const TransferContext context{form, half};

    // The exception from the second row must not leave the runner, or the third row would not be
    // recorded.
    RunTransferRows(rows, TransferDirection::Show, context);
    EXPECT_EQ(ran, QStringList({"show First", "show ShownOnly"}));
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib.Broken 2701 ERangeError ")))
        << ErrorTrace().toStdString();

    // Both records are emptied so that the Take pass is judged on its own output.
    ran.clear();
    ClearErrorTrace();
    RunTransferRows(rows, TransferDirection::Take, context);
    EXPECT_EQ(ran, QStringList({"take First", "take TakenOnly"}));
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("USSALib.Broken 2702 EConvertError ")))
        << ErrorTrace().toStdString();
    // A trace entry holds one carriage return, so counting them counts the entries.
    EXPECT_EQ(ErrorTrace().count(u'\r'), 1) << "one entry for the one failing row";
}
