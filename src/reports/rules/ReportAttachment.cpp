/*
 * Turns the lines of a text report into items for the live-results ring and queues them under a
 * name the user types. StandardReportItems and AlternateReportText are plain conversions without
 * side effects. AttachReportToZentrova picks one of them by the connection method, checks that
 * sending is switched on and that the ring has room, and only then starts to queue, so both of
 * these refusals leave the ring as it was. The remaining functions supply the wording of the
 * button, the help and the closing message.
 */
#include "reports/rules/ReportAttachment.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/records/OnlineSettings.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

namespace {

constexpr const char *Module = "Print";

const QString LineEnd = QStringLiteral("^^^");
const QString ZentrovaQuoted = QStringLiteral("\"Zentrova\"");

// Values of ReportItemType::Who. 1 to 4 occur only in the standard method and 9 only in the
// alternate one, so an item shows by itself which method made it.
constexpr qint32 ReportStart = 1;
constexpr qint32 ReportChunk = 2;
constexpr qint32 ReportPageBreak = 3;
constexpr qint32 ReportEnd = 4;
constexpr qint32 WholeReport = 9;
constexpr int LinesPerChunk = 10;

// Added to the confirmation of the standard method, where the report leaves in pieces and the race
// must stay loaded until the last one has gone.
QString StandardMethodNote()
{
    return QStringLiteral("\r\r") + QStringLiteral("This may take some time to send. Progress may be monitored by the") +
           QStringLiteral("\r") + QStringLiteral("'items left to send' at the bottom of the 'Zentrova' page.") +
           QStringLiteral("\r\r") +
           QStringLiteral("The report will not be visible online until the whole report has been") + QStringLiteral("\r") +
           QStringLiteral("sent and the report will start to be sent once the Print Preview") + QStringLiteral("\r") +
           QStringLiteral("screen is closed.") + QStringLiteral("\r") +
           QStringLiteral("Also, do not exit the software, change sexes, or load a new race") + QStringLiteral("\r") +
           QStringLiteral("until the whole report has been sent.") + QStringLiteral("\r\r") +
           QStringLiteral("(if the 'Alternate Method' of sending data to Zentrova were selected") + QStringLiteral("\r") +
           QStringLiteral("reports are sent all in one transmission which is much quicker)");
}

QString AlternateMethodNote()
{
    return QStringLiteral("\r\r") + QStringLiteral("It will be sent all at once but may take a few seconds for a") +
           QStringLiteral("\r") + QStringLiteral("large report.") + QStringLiteral("\r\r") +
           QStringLiteral("The report will be sent once the Print Preview screen is closed.");
}

} // namespace

QList<ReportItemType> StandardReportItems(const QStringList &lines)
{
    QList<ReportItemType> items;
    GuardedVoid(Module, 501, [&] {
        items << ReportItemType{ReportStart, QString()};
        const qsizetype count = lines.size();
        qsizetype i = 0;
        while (i < count) {
            if (IsPageMarker(lines[i])) {
                // count - 1 - i is the number of lines after the marker. In a report of 10 lines a
                // marker at index 6 has three behind it and is dropped, so those lines simply
                // continue on the same page.
                if (count - 1 - i > 3)
                    items << ReportItemType{ReportPageBreak, QString()};
                ++i;
                continue;
            }
            QString chunk;
            // The marker test is repeated here so that a marker never ends up as text inside a
            // chunk; i then rests on it for the outer loop to handle. At least one line is taken
            // each time, since the outer loop has just ruled out a marker at i.
            for (int n = 0; n < LinesPerChunk && i < count && !IsPageMarker(lines[i]); ++n, ++i)
                chunk += lines[i] + LineEnd;
            items << ReportItemType{ReportChunk, chunk};
        }
        items << ReportItemType{ReportEnd, QString()};
    });
    return items;
}

// Every marker is written here, also one close to the end, unlike in the standard method. The
// lines "A", a marker and "B" give "A^^^*PB*^^^B^^^".
QString AlternateReportText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += (IsPageMarker(line) ? QStringLiteral("*PB*") : line) + LineEnd;
    return text;
}

QString AttachButtonCaption()
{
    return QStringLiteral("Attach to ") + ZentrovaQuoted;
}

QString AttachHelpHint()
{
    return QStringLiteral("Help about attching report to ") + ZentrovaQuoted;
}

QString AttachHelpText()
{
    return QStringLiteral("Attach to ") + QStringLiteral("\"Zentrova Results\"") + QStringLiteral("\r\r") +
           QStringLiteral("Using this option you can send reports to Zentrova") + QStringLiteral("\r") +
           QStringLiteral("so they can be viewable along with the other results.") + QStringLiteral("\r\r") +
           QStringLiteral("You can send any number of reports each with a different name") + QStringLiteral("\r") +
           QStringLiteral("(you'll be prompted for a name) and they can be removed if needed") + QStringLiteral("\r") +
           QStringLiteral("using the option from the 'Zentrova' page.") + QStringLiteral("\r\r") +
           QStringLiteral("You have to register your race from the 'Zentrova' page") + QStringLiteral("\r") +
           QStringLiteral("and be online before you can use this option.");
}

bool AttachReportToZentrova(const QStringList &lines)
{
    return Guarded(Module, 502, false, [&] {
        QString name;
        if (!InputQueryLimited(QStringLiteral("Name for Report"), QStringLiteral("Name (max 20 characters)"), name,
                               ReportNameMaxLength))
            return false;
        // Cut once more although the prompt was given the same limit, so the queued name keeps to
        // it whatever the prompt hands back.
        name = name.left(ReportNameMaxLength);

        const bool standard = OnlineSettings.ZVConnectionMethod == 0;
        // Built completely before anything is queued, because the room check below needs the final
        // number of items.
        QList<ReportItemType> items;
        if (standard)
            items = StandardReportItems(lines);
        else
            items << ReportItemType{WholeReport, AlternateReportText(lines)};

        const QString title = QStringLiteral("Attach to ") + ZentrovaQuoted + QStringLiteral(" - ") + name;
        if (CurrentHalf().NonComp.RTData.RTDontSend) {
            ThePrompts().warning(title + QStringLiteral("\r\r") +
                                 QStringLiteral("The report was not queued: \"Send Data\" is not ticked on the 'Zentrova' page."));
            return false;
        }
        // A report cut off by a full ring would show online as if it were whole.
        const int room = RTQueueSize - 1 - RTQueueCount();
        // The room leaves one slot of the ring unused. With 30 free, a report of 30 items still
        // goes in and one of 31 is refused as a whole.
        if (items.size() > room) {
            ThePrompts().warning(title + QStringLiteral("\r\r") + QStringLiteral("The report was not queued: it needs ") +
                                 QString::number(items.size()) + QStringLiteral(" items and only ") + QString::number(room) +
                                 QStringLiteral(" are free.") + QStringLiteral("\r") +
                                 QStringLiteral("Try again once more of the waiting items have been sent."));
            return false;
        }
        // Items go in one after the other in list order, so the start item comes first and the end
        // item last. Each carries the name, which ties the pieces of one report together.
        for (const ReportItemType &item : items) {
            // The result is tested in spite of the room check, so that success is reported only
            // when every item was accepted.
            if (!QueueRTTask(QLatin1Char('R'), item.Who, QString(), name, item.Line)) {
                ThePrompts().warning(title + QStringLiteral("\r\r") +
                                     QStringLiteral("The report could not be queued whole for sending to Zentrova."));
                return false;
            }
        }
        ThePrompts().information(title + QStringLiteral("\r\r") + QStringLiteral("Your report has been queued for sending to Zentrova") +
                                 (standard ? StandardMethodNote() : AlternateMethodNote()));
        return true;
    });
}

} // namespace pistora
