/*
 * Turns report lines into items for the online results service and puts them into the send queue.
 * The standard method sends a start, chunks of lines, page breaks and an end, while the alternate
 * method sends one text. The tests of the two converters need no race. Those of the whole path
 * script the name that is asked for, call AttachReportToZentrova and read the queue and the
 * messages shown. A report goes into the queue complete or not at all.
 */
#include "reports/rules/ReportAttachment.h"
#include "reports/rules/ReportWriter.h"
#include "support/CleanProgram.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "core/records/OnlineSettings.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

QStringList Numbered(int count, int from = 1)
{
    QStringList lines;
    for (int i = from; i < from + count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// Builds the text expected in one chunk. Each line, the last included, is followed by the "^^^"
// mark.
QString Chunk(int from, int count)
{
    QString chunk;
    for (const QString &line : Numbered(count, from))
        chunk += line + QStringLiteral("^^^");
    return chunk;
}

// Copies what waits in the queue, oldest first, without taking it out.
QList<RTQueueType> Queued()
{
    QList<RTQueueType> items;
    // The queue is a ring with slots 1 to RTQueueSize. The step `slot % RTQueueSize + 1` goes from
    // the last slot back to 1, and equal in and out positions mean an empty queue.
    for (int slot = RTQueueOut; slot != RTQueueIn; slot = slot % RTQueueSize + 1)
        items << RTQueue[slot];
    return items;
}

} // namespace

// Item kind 1 opens the report, 2 carries lines and 4 closes it. 25 lines give chunks of 10, 10
// and 5. A report without lines still has its start and end.
TEST(StandardReportItems, ChunksOfTenBetweenStartAndEnd)
{
    const QList<ReportItemType> items = StandardReportItems(Numbered(25));
    EXPECT_EQ(items, (QList<ReportItemType>{{1, QString()}, {2, Chunk(1, 10)}, {2, Chunk(11, 10)}, {2, Chunk(21, 5)}, {4, QString()}}));
    EXPECT_EQ(StandardReportItems({}), (QList<ReportItemType>{{1, QString()}, {4, QString()}}));
}

TEST(StandardReportItems, MarkerEndsAChunkAndBreaksThePageOnlyWithMoreThanThreeLinesAfterIt)
{
    const QStringList lines = Numbered(3) + QStringList{PageMarker} + Numbered(4, 4) + QStringList{PageMarker} + Numbered(2, 8);
    EXPECT_EQ(StandardReportItems(lines), (QList<ReportItemType>{{1, QString()},
                                                                  {2, Chunk(1, 3)},
                                                                  {3, QString()},
                                                                  {2, Chunk(4, 4)},
                                                                  {2, Chunk(8, 2)},
                                                                  {4, QString()}}));
}

TEST(AlternateReportText, OneTextWithPageBreaksMarked)
{
    EXPECT_EQ(AlternateReportText({QStringLiteral("a"), PageMarker, QStringLiteral("b")}), QStringLiteral("a^^^*PB*^^^b^^^"));
}

namespace {

class AttachReport : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The half is chosen first, because CurrentHalf() below depends on it and the race id has
        // to land in the second half.
        Race.CurrentSex = 2;
        CurrentHalf().NonComp.RTData.RTRaceID = 4711;
    }
};

} // namespace

// Twelve lines make four items: start, ten lines, two lines, end. Each of them carries the name,
// cut after "Giant Slalom Results", which is exactly 20 characters.
TEST_F(AttachReport, StandardMethodQueuesTheReportForItsHalfUnderANameCutTo20)
{
    OnlineSettings.ZVConnectionMethod = 0;
    prompts.input(QStringLiteral("Giant Slalom Results Day 2"));
    ASSERT_TRUE(AttachReportToZentrova(Numbered(12)));
    const QList<RTQueueType> items = Queued();
    ASSERT_EQ(items.size(), 4);
    QList<qint32> who;
    for (const RTQueueType &item : items) {
        who << item.RTWho;
        EXPECT_EQ(item.RTTask, QLatin1Char('R'));
        EXPECT_EQ(item.RTReport.RTName, QStringLiteral("Giant Slalom Results"));
        EXPECT_TRUE(item.RTToSend.isEmpty());
        // A half switch before sending must not post the report to the other half.
        EXPECT_EQ(item.RTSex, 2);
    }
    EXPECT_EQ(who, (QList<qint32>{1, 2, 2, 4}));
    EXPECT_EQ(items[2].RTReport.RTLine, Chunk(11, 2));
    ASSERT_EQ(prompts.texts.size(), 2); // the name asked, then the confirmation
    EXPECT_TRUE(prompts.texts[1].startsWith(
        QStringLiteral("Attach to \"Zentrova\" - Giant Slalom Results\r\rYour report has been queued for sending to Zentrova\r\r"
                       "This may take some time to send.")));
    EXPECT_TRUE(prompts.texts[1].endsWith(QStringLiteral("reports are sent all in one transmission which is much quicker)")));
}

// The whole report travels as a single item of kind 9, with its page breaks marked inside the
// text.
TEST_F(AttachReport, AlternateMethodQueuesOneItem)
{
    OnlineSettings.ZVConnectionMethod = 1;
    prompts.input(QStringLiteral("Run 1"));
    ASSERT_TRUE(AttachReportToZentrova({QStringLiteral("a"), PageMarker, QStringLiteral("b")}));
    const QList<RTQueueType> items = Queued();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].RTWho, 9);
    EXPECT_EQ(items[0].RTReport.RTLine, QStringLiteral("a^^^*PB*^^^b^^^"));
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("The report will be sent once the Print Preview screen is closed.")));
}

// No input is scripted, which stands for a cancelled question.
TEST_F(AttachReport, CancelledNameQueuesNothing)
{
    EXPECT_FALSE(AttachReportToZentrova(Numbered(3)));
    EXPECT_EQ(RTQueueCount(), 0);
}

TEST_F(AttachReport, ReportThatDoesNotFitWholeIsNotQueuedAtAll)
{
    // A ring whose equal positions mean empty can hold RTQueueSize - 1 items. After RTQueueSize -
    // 4 messages three places are left, and 25 lines need five: start, three chunks and end.
    // Queuing what fits would leave a report without its end.
    for (int i = 0; i < RTQueueSize - 4; ++i)
        ASSERT_TRUE(QueueRTTask(QLatin1Char('M'), i, QStringLiteral("message %1").arg(i)));
    const int before = RTQueueCount();
    prompts.input(QStringLiteral("Results"));
    EXPECT_FALSE(AttachReportToZentrova(Numbered(25))); // 5 items, 3 free
    EXPECT_EQ(RTQueueCount(), before);
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("The report was not queued")));
}

// The check applies to the current half, and the user is told which setting stopped the report.
TEST_F(AttachReport, HalfNotSendingIsToldAndNothingQueued)
{
    CurrentHalf().NonComp.RTData.RTDontSend = true;
    prompts.input(QStringLiteral("Results"));
    EXPECT_FALSE(AttachReportToZentrova(Numbered(3)));
    EXPECT_EQ(RTQueueCount(), 0);
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("\"Send Data\" is not ticked")));
}

TEST(AttachTexts, CaptionHintAndHelp)
{
    EXPECT_EQ(AttachButtonCaption(), QStringLiteral("Attach to \"Zentrova\""));
    EXPECT_EQ(AttachHelpHint(), QStringLiteral("Help about attching report to \"Zentrova\""));
    EXPECT_TRUE(AttachHelpText().startsWith(QStringLiteral("Attach to \"Zentrova Results\"\r\rUsing this option")));
    EXPECT_TRUE(AttachHelpText().endsWith(QStringLiteral("'Zentrova' page\r" "and be online before you can use this option.")));
}
