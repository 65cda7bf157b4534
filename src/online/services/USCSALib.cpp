/*
 * Downloads the USCSA competitor list, keeps it as a text file below the points-lists folder and
 * loads that file into memory. A download is checked by IsUSCSAListReply, written to disk and then
 * read back by LoadUSCSAList, so the list in memory comes from the file and can also be loaded
 * without a download. The check and the load share SplitUSCSAFields, and the `downloading` flag
 * lets one download run at a time.
 */
#include "online/services/USCSALib.h"

#include "online/net/HttpClient.h"
#include "online/services/PointsListFiles.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"
#include "core/files/ProgramDefaults.h"
#include "core/records/ServiceSettings.h"
#include "core/results/MemberListLookups.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <atomic>

namespace pistora {

namespace {

constexpr const char *Module = "USCSALib";

constexpr int MaxFields = 20;
// Has an effect only while it is below MaxListEntries, because the load stops counting there.
constexpr int WarnAbove = 14500;
// Far above any member list; a larger reply is not one.
constexpr qsizetype MaxReplyBytes = 32 * 1024 * 1024;

// Set when DownloadUSCSAList starts and cleared by its `report`; while it is set, further calls
// are turned away.
std::atomic<bool> downloading{false};

} // namespace

QString USCSAListFolder()
{
    return JoinPath(JoinPath(DataFolder, PointsListsFolderName), QStringLiteral("USCSA"));
}

QString USCSAListFileName()
{
    return JoinPath(USCSAListFolder(), QStringLiteral("USCSACompetitorList.txt"));
}

// Splits at commas outside double quotes: "Smith, Ann" in quotes stays one field and loses the
// outer quotes. Fields are not trimmed, and text after the twentieth field is dropped.
QStringList SplitUSCSAFields(const QString &line)
{
    return Guarded(Module, 101, QStringList(), [&] {
        QStringList fields;
        qsizetype at = 0;
        // Stops once the rest of the line is blank, so an empty field in the middle counts but a
        // last empty one does not: 1,,b gives three fields and a,b, gives two. After the last
        // field `at` lies one past the end, where mid() gives an empty text.
        while (fields.size() < MaxFields && !TrimWhiteSpace(line.mid(at)).isEmpty()) {
            bool quoted = false;
            qsizetype end = at;
            for (; end < line.size(); ++end) {
                const QChar c = line.at(end);
                if (c == u'"')
                    quoted = !quoted;
                else if (c == u',' && !quoted)
                    break;
            }
            QString field = line.mid(at, end - at);
            if (field.size() > 1 && field.startsWith(u'"'))
                field.remove(0, 1);
            if (field.size() > 1 && field.endsWith(u'"'))
                field.chop(1);
            fields << field;
            at = end + 1;
        }
        return fields;
    });
}

USCSACompType USCSAEntryFromFields(const QStringList &fields)
{
    USCSACompType e;
    // Numbers the fields from 1 and gives an empty text for a missing one, so a short line needs
    // no checks below.
    const auto field = [&](int n) { return n <= fields.size() ? fields.at(n - 1) : QString(); };
    e.ID = field(1);
    e.USSAID = MemberNationalNumber(field(2));
    // Fields 3 and 4 become one name: "Smith" and "Ann" give "SMITH, Ann". The test keeps a line
    // with fewer than three fields from getting a name of just a comma.
    if (fields.size() >= 3)
        e.Name = field(3).toUpper() + QStringLiteral(", ");
    e.Name += field(4);
    e.Gender = field(5);
    e.School = field(6);
    e.SchoolAbbreviation = field(7).toUpper();
    e.Conference = field(8);
    e.Division = field(9);
    return e;
}

void LoadUSCSAList(USCSAListType &list)
{
    GuardedVoid(Module, 102, [&] {
        const QString path = USCSAListFileName();
        // Checked before the list is emptied: without a file, the entries already in memory stay.
        if (!QFileInfo(path).isFile())
            return;
        list.Entry.fill(USCSACompType());
        list.Count = 0;
        QByteArray bytes;
        // A file that cannot be read leaves the list empty, without a message.
        if (ReadWholeFile(path, &bytes)) {
            const QStringList lines = ListLines(DecodeListText(bytes, ListEncoding::CodePage));
            // Starts at 1 because the first line is the heading. No later line is refused; a short
            // one becomes an entry with empty fields.
            for (qsizetype i = 1; i < lines.size() && list.Count < MaxListEntries; ++i) {
                ++list.Count;
                list.Entry[list.Count] = USCSAEntryFromFields(SplitUSCSAFields(lines.at(i)));
            }
        }
        if (list.Count > WarnAbove)
            ThePrompts().warning(QStringLiteral("Please let Quorvel know that there are ") +
                                 QString::number(list.Count) + QStringLiteral("\r") +
                                 QStringLiteral(" with a current limit of ") + QString::number(MaxListEntries));
    });
}

QString USCSAListDateText(const QDateTime &modified)
{
    const QLocale locale = QLocale::system();
    return QStringLiteral("List Downloaded : ") + locale.toString(modified.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(modified.time(), QLocale::LongFormat);
}

// A port of 0 or less becomes 8080. A blank host gives an empty address, which DownloadUSCSAList
// reports as a failed download.
QString USCSAListUrl(const QString &host, int port)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return {};
    return QStringLiteral("http://") + h + u':' + QString::number(port > 0 ? port : 8080) +
           QStringLiteral("/RaceNetData/CompetitorList/");
}

bool IsUSCSAListReply(long status, const QByteArray &body)
{
    return Guarded(Module, 103, false, [&] {
        if (status != 200 || body.isEmpty() || body.size() > MaxReplyBytes)
            return false;
        // Only the heading is judged, so the first 4096 bytes are decoded rather than the whole
        // reply.
        const QStringList lines = ListLines(DecodeListText(body.left(4096), ListEncoding::CodePage));
        if (lines.isEmpty())
            return false;
        const QString heading = lines.first();
        // An error page of a web server or a proxy is no member list, whatever its status.
        if (heading.contains(u'<'))
            return false;
        // Nine is the number of fields USCSAEntryFromFields reads. A blank last column would not
        // count towards it.
        return SplitUSCSAFields(heading).size() >= 9;
    });
}

// False when a download is already running; `finished` is then not called and no message shows.
bool DownloadUSCSAList(QObject *context, std::function<void(bool downloaded)> finished)
{
    return Guarded(Module, 104, false, [&] {
        bool expected = false;
        // Test and set are one atomic step, so two calls at the same moment cannot both start a
        // download.
        if (!downloading.compare_exchange_strong(expected, true))
            return false;
        // Holds its own copy of `finished`, since it runs after this function has returned. The
        // flag is cleared first, so `finished` may start another download; the message comes last.
        const auto report = [finished](bool downloaded) {
            downloading.store(false);
            if (finished)
                finished(downloaded);
            if (downloaded)
                ThePrompts().information(QStringLiteral("USCSA Competitor List Downloaded"));
            else
                ThePrompts().error(QStringLiteral("Sorry, unable to download USCSA Competitor List"));
        };
        const ListServerSettingsType servers = ListServerSettings();
        HttpRequestType request;
        request.Url = USCSAListUrl(servers.USCSAHost, servers.USCSAPort);
        request.TimeoutMs = 60000;
        if (request.Url.isEmpty()) {
            // Without a host no request is sent, but the call still counts as handled: `finished`
            // runs before this function returns true.
            report(false);
            return true;
        }
        PerformHttpAsync(request, context, [report](const HttpResultType &result) {
            GuardedVoid(Module, 105, [&] {
                bool stored = false;
                // A failed or unsuitable reply never reaches the write, so the stored file and the
                // loaded list stay as they were.
                if (result.Completed && IsUSCSAListReply(result.Status, result.Body)) {
                    // The folder may not exist before the first download; mkpath also creates its
                    // missing parents.
                    QDir().mkpath(USCSAListFolder());
                    QString error;
                    stored = WriteFileSafely(USCSAListFileName(), result.Body + "\r\n", &error);
                    // Reads the new file back at once, so that lookups see the new members; it has
                    // to follow the write, or the old file would be loaded.
                    if (stored)
                        LoadUSCSAList();
                    else
                        LogErrorTrace(QString::fromLatin1(Module), 106, QStringLiteral("EInOutError"));
                }
                report(stored);
            });
        });
        return true;
    });
}

} // namespace pistora
