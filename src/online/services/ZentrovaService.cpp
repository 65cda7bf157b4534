/*
 * Builds the service's page addresses from the configured base and interprets its plain-text
 * replies. Each address goes through the same clean-up of the base, and an empty base gives an
 * empty address, which callers can test before sending. Most replies hinge on a "*": registrations
 * and acknowledgements share one reader for the number before it, while the list readers look for
 * their own markers.
 */
#include "online/services/ZentrovaService.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/records/ServiceSettings.h"

namespace pistora {

namespace {

const char *const Module = "Zentrova";

QString baseOf(const QString &serverUrl)
{
    // Trailing slashes go because the callers add their own, which would otherwise double.
    QString base = PageUrl(serverUrl, QString());
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

QString RTServerURL()
{
    return baseOf(ServiceSettings().ZentrovaServer);
}

QString RTPageAddress(const QString &serverUrl, const QString &page)
{
    const QString base = baseOf(serverUrl);
    if (base.isEmpty())
        return QString();
    return base + u'/' + page + u'.' + RTPageExtension;
}

QString RTListingAddress(const QString &serverUrl, qint32 raceId)
{
    const QString page = RTPageAddress(serverUrl, RTListingPage);
    if (page.isEmpty())
        return QString();
    return page + QStringLiteral("?r=") + QString::number(raceId);
}

bool RTReplyNumber(const QString &reply, qint64 &number)
{
    number = 0;
    const qsizetype star = reply.indexOf(u'*');
    if (star < 0)
        return false;
    number = StrToInt64Safe(reply.left(star).trimmed());
    return true;
}

bool RTAcknowledges(const QString &reply, qint32 x)
{
    qint64 number = 0;
    // The doubling is done in 64 bits: x = 2000000000 expects 4000000000, which 32 bits cannot
    // hold. Without x > 0, a reply of "0*" would acknowledge item 0.
    return RTReplyNumber(reply, number) && x > 0 && number == 2 * qint64(x);
}

// raceId is written only on success, so a rejected reply leaves the caller's value as it was.
bool RTRegisteredID(const QString &reply, qint32 &raceId)
{
    qint64 number = 0;
    if (!RTReplyNumber(reply, number))
        return false;
    // The listing's id; 0 would read back as "not registered".
    if (number <= 0 || number > 2147483647LL) {
        LogErrorTrace(QString::fromLatin1(Module), 201, QStringLiteral("ERangeError"));
        return false;
    }
    raceId = qint32(number);
    return true;
}

RTDeleteOutcome RTDeleteReply(const QString &reply)
{
    if (!reply.contains(u'*'))
        return RTDeleteOutcome::Message;
    return reply.contains(QStringLiteral("deleted")) ? RTDeleteOutcome::Deleted : RTDeleteOutcome::Refused;
}

QList<RTAttachedReportType> RTAttachedReportList(const QString &reply)
{
    return Guarded(Module, 202, QList<RTAttachedReportType>(), [&] {
        QList<RTAttachedReportType> reports;
        QString text = reply;
        // With every break a line feed, "\r\n" yields an extra empty line, which the comma test
        // below skips.
        text.replace(u'\r', u'\n');
        bool listing = false;
        for (const QString &raw : text.split(u'\n')) {
            const QString line = raw.trimmed();
            if (!listing) {
                listing = line == QLatin1String("**");
                continue;
            }
            // Only the first comma splits, so "3,Slalom, run 2" gives number 3 and the name
            // "Slalom, run 2".
            const qsizetype comma = line.indexOf(u',');
            if (comma <= 0)
                continue;
            bool ok = false;
            const int number = line.left(comma).trimmed().toInt(&ok);
            if (ok)
                reports << RTAttachedReportType{number, line.mid(comma + 1)};
        }
        return reports;
    });
}

QStringList RTReportLines(const QString &reply)
{
    QStringList lines;
    const QString end = QStringLiteral("^^^");
    qsizetype from = 0;
    // Text after the last "^^^" is dropped: "A^^^B^^^C" gives A and B. Two markers in a row give
    // an empty line, which stays in the list.
    for (qsizetype at = reply.indexOf(end); at >= 0; at = reply.indexOf(end, from)) {
        QString line = reply.mid(from, at - from);
        // The line breaks the service puts between its lines are not part of them.
        while (line.startsWith(u'\r') || line.startsWith(u'\n'))
            line.remove(0, 1);
        lines << line;
        from = at + end.size();
    }
    return lines;
}

bool RTReportDeleted(const QString &reply)
{
    return reply.contains(QStringLiteral("**"));
}

// Unlike LoadLogoList, this trims the names, drops blank ones and sets no limit: "a, ,b" gives a
// and b.
QStringList RTLogoNames(const QString &reply)
{
    QStringList names;
    for (const QString &name : reply.split(u','))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

} // namespace pistora
