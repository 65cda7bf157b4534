/*
 * Gets points lists onto the disk: it picks the server and folders for a race, turns a server
 * listing into entries to offer, and unpacks an archive or copies a file into place. A listing
 * goes through ListingEntries to FTPListItem, which cuts the file name out of each line and
 * applies the rules of the source and sport held in a ListingContextType. The functions keep no
 * state between calls; what one needs from another is passed in. Unpacking and copying both write
 * through QSaveFile, so a file that fails halfway leaves an older one of the same name untouched.
 */
#include "online/services/PointsListDownload.h"

#include "online/services/PointsListFiles.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace pistora {

namespace {

// Goes with a number to Guarded and GuardedVoid; 101, 102 and 103 are taken here, so a new guarded
// function needs another one to stay distinguishable.
constexpr const char *Module = "NewFTPfromUSSA";

// Bytes read per step of CopyFileInBlocks, which also compares each block with this size to
// recognise the last one; the two uses must stay equal.
constexpr qint64 CopyBlock = 8192;

// Character p (counted from 1) of a name, empty past its end.
QString CharAt(const QString &name, int p)
{
    return name.mid(p - 1, 1);
}

// The number in `count` characters from character p.
qint64 NumberAt(const QString &name, int p, int count)
{
    // Counts from 1 as CharAt does: for "NAL526.ZIP", character 5 and a count of 2 read "26".
    return StrToInt64Safe(name.mid(p - 1, count));
}

bool IsLetterF(const QString &c)
{
    // CharAt gives an empty string for a name that is too short, which counts as no F.
    return c == u"F" || c == u"f";
}

// The name of a listing line: the text after its last blank, and nothing before a "/" or "\".
QString ListingName(const QString &line)
{
    QString l = line;
    // A CR or LF left at the end would become part of the name and make the control-character test
    // below reject it.
    while (l.endsWith(u'\r') || l.endsWith(u'\n'))
        l.chop(1);
    const qsizetype blank = l.lastIndexOf(u' ');
    if (blank < 0)
        return {};
    QString name = l.mid(blank + 1);
    // lastIndexOf gives -1 for a separator that is absent, so the larger value is the last
    // separator of either kind, and -1 means there is none.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name == u"." || name == u"..")
        return {};
    // Control characters cannot belong to a usable file name, and on Windows a colon would name a
    // drive or a stream of another file.
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == u':')
            return {};
    return name;
}

bool HaveIt(const ListingContextType &context, const QString &name)
{
    // Looks for the file as it was fetched, under its local name; what an archive was unpacked
    // into plays no part in the mark.
    return !FindFileInFolder(context.Folder, LocalListFileName(name)).isEmpty();
}

std::optional<ListingEntryType> NationalEntry(const QString &line, const QString &name,
                                              const ListingContextType &context)
{
    const QString upperLine = line.toUpper();
    const QString upper = name.toUpper();
    // d is the number of characters before the list number, so the number starts at character d +
    // 1 and the two-digit year follows it. It is 3 by default, 4 for "MASF" names, 2 for
    // cross-country and 5 for "XCFIS" names.
    int d = 3;
    if (context.Masters && upperLine.contains(u"MASF"))
        d = 4;
    else if (context.CrossCountry)
        d = upperLine.contains(u"XCFIS") ? 5 : 2;
    // Names carry two-digit years, so the race year is cut to match: 2026 gives 26, a list of year
    // 25 is dropped, and those of 26 and 27 are kept.
    const int season = context.RaceYear % 100;

    // The mark and the blanks that replace it are both 11 characters wide. With the extra blank
    // for a 10-character name, 10- and 11-character names both take 22 characters, which lines up
    // the text after them.
    QString text = TrimBlanks(name.left(d == 5 ? 12 : 11)) +
                   (HaveIt(context, name) ? QStringLiteral("  have it  ") : Blanks(11));
    if (name.size() == 10)
        text += u' ';

    qint64 year = 0;
    // "MASF326.ZIP" has d = 4: character 5 gives list 3 and characters 6 and 7 give year 26. This
    // branch returns by itself, so the limit of 90 further down does not apply to masters lists.
    if (context.Masters) {
        if (upper.startsWith(u"MASF"))
            text += QStringLiteral("FIS Mstrs list number ") + CharAt(name, d + 1) + QStringLiteral(", ");
        else if (upper.startsWith(u"MAS"))
            text += QStringLiteral("Masters list number ") + CharAt(name, d + 1) + QStringLiteral(", ");
        else
            return std::nullopt;
        year = NumberAt(name, d + 2, 2);
        if (year < season)
            return std::nullopt;
        return ListingEntryType{text + QString::number(2000 + year), name};
    }
    if (context.Snowboard) {
        if (name.size() <= 5)
            return std::nullopt;
        text += IsLetterF(CharAt(name, 2)) ? QStringLiteral("FIS") : QStringLiteral("National");
        // With d = 3 this is an 11-character name, which has room for a two-digit list number. mid
        // counts from 0, so mid(d, 2) starts at the same character as CharAt(name, d + 1).
        if (name.size() == d + 8) {
            text += QStringLiteral(" list number ") + name.mid(d, 2) + QStringLiteral(", ");
            year = NumberAt(name, d + 3, 2);
        } else {
            text += QStringLiteral(" list number ") + CharAt(name, d + 1) + QStringLiteral(", ");
            year = NumberAt(name, d + 2, 2);
        }
    } else {
        // Masters lists and names with a dash are kept out of the alpine and cross-country offers.
        if (upper.startsWith(u"MAS") || name.contains(u'-'))
            return std::nullopt;
        const bool fis = IsLetterF(CharAt(name, 1)) || (context.CrossCountry && d == 5);
        text += fis ? QStringLiteral("FIS") : QStringLiteral("National");
        qint64 number = 0;
        // "NAL1226.ZIP" has 11 characters and reads as list 12 of year 26; "NAL526.ZIP" has 10 and
        // reads as list 5 of year 26.
        if (name.size() == 11) {
            number = NumberAt(name, d + 1, 2);
            year = NumberAt(name, d + 3, 2);
        } else {
            number = NumberAt(name, d + 1, 1);
            year = NumberAt(name, d + 2, 2);
        }
        text += QStringLiteral(" list number ") + QString::number(number) + QStringLiteral(", ");
    }
    // Two-digit years: anything above 90 is taken for a list of the last century.
    if (year > 90 || year < season)
        return std::nullopt;
    return ListingEntryType{text + QString::number(2000 + year), name};
}

bool IsAbsoluteOrDrive(const QString &name)
{
    // Tests only "/" because SafeEntryName has already turned backslashes into slashes. "C:x"
    // counts as a drive even without a slash after the colon.
    return name.startsWith(u'/') || (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter());
}

} // namespace

FtpServerType ListServerFor(ListSource source, const ListServerSettingsType &servers, const QString &proxyHost,
                            int proxyPort)
{
    const ListServerType &s = source == ListSource::Canadian ? servers.Canadian : servers.National;
    FtpServerType server;
    server.Host = s.Host;
    server.Port = s.Port;
    server.UserName = s.UserName;
    server.Password = s.Password;
    // Trimming comes before the test, so a proxy host of blanks alone counts as none and its port
    // becomes 0.
    server.Proxy.Server = proxyHost.trimmed();
    server.Proxy.Port = server.Proxy.Server.isEmpty() ? 0 : proxyPort;
    return server;
}

QString ListServerSportFolder(const HeaderDataType &header)
{
    // Masters is tested ahead of the sport flags, so a masters race that also has XC set still
    // goes to "Alpine".
    if (IsAlpineRace(header) || header.Masters)
        return QStringLiteral("Alpine");
    if (header.XC)
        return QStringLiteral("CrossCountry");
    if (header.Snowboard)
        return QStringLiteral("Snowboard");
    if (header.Freestyle)
        return QStringLiteral("Freestyle");
    return {};
}

QStringList ListServerFolders(ListSource source, const HeaderDataType &header)
{
    if (source == ListSource::Canadian)
        return {};
    // The order is the order of entry, outermost folder first; a race without a sport folder stops
    // at "Points".
    QStringList folders{QStringLiteral("CompServices"), QStringLiteral("Points")};
    const QString sport = ListServerSportFolder(header);
    if (!sport.isEmpty())
        folders << sport;
    return folders;
}

ListingContextType ListingContextFor(ListSource source, const HeaderDataType &header, const QString &folder)
{
    ListingContextType c;
    c.Source = source;
    c.Masters = header.Masters;
    c.CrossCountry = header.XC;
    c.Snowboard = header.Snowboard;
    c.Freeski = header.Freestyle;
    c.RaceYear = RaceYear(header);
    c.Folder = folder;
    return c;
}

std::optional<ListingEntryType> FTPListItem(const QString &line, const ListingContextType &context)
{
    return Guarded(Module, 101, std::optional<ListingEntryType>(), [&]() -> std::optional<ListingEntryType> {
        const QString name = ListingName(line);
        if (name.isEmpty())
            return std::nullopt;
        // The Canadian prefixes are compared with case, unlike the national rules, which work on
        // an upper-cased name. Padding to 30 lines up the marks.
        if (context.Source == ListSource::Canadian) {
            if (!name.startsWith(u"NAT") && !name.startsWith(u"NLO"))
                return std::nullopt;
            return ListingEntryType{PadRight(name, 30) + (HaveIt(context, name) ? QStringLiteral("have it") : QString()),
                                    name};
        }
        // Freeski names are settled before NationalEntry is reached, so they get neither a season
        // filter nor a "have it" mark.
        if (context.Freeski) {
            const QString upper = name.toUpper();
            if (upper != u"PEOPLE.TXT" && !upper.startsWith(u"FSFIS"))
                return std::nullopt;
            return ListingEntryType{name, name};
        }
        return NationalEntry(line, name, context);
    });
}

QList<ListingEntryType> ListingEntries(const QByteArray &listing, const ListingContextType &context)
{
    QList<ListingEntryType> entries;
    // Lines that yield no entry are dropped silently; the others keep the order of the listing.
    for (const QString &line : ListLines(DecodeListText(listing, ListEncoding::CodePage)))
        if (const auto entry = FTPListItem(line, context))
            entries << *entry;
    return entries;
}

QString LocalListFileName(const QString &serverName)
{
    return serverName.toUpper();
}

bool UnpacksAfterFetch(ListSource source, const QString &name)
{
    return source == ListSource::National && name.toUpper() != u"PEOPLE.TXT";
}

bool IsZipArchive(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // These are the first bytes of a ZIP with entries and of one without any, which consists of
    // its end record alone. A file shorter than four bytes matches neither.
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

QString DownloadingLine(const QString &name)
{
    return QStringLiteral("downloading ") + name + QStringLiteral(", please wait . .");
}

QString KilobytesLine(qint64 bytes)
{
    // Whole kilobytes, rounded down: 1023 bytes show as "0k" and 1536 as "1k".
    return QString::number(bytes / 1024) + u'k';
}

QString UnzippingLine(const QString &name)
{
    return QStringLiteral("unzipping ") + PadRight(name, 25) + QStringLiteral(", please wait . .");
}

QString CopyingLine(const QString &source, qint64 bytes)
{
    return QStringLiteral("Copying ") + source + QStringLiteral("    ") + QString::number(bytes / 1024) +
           QStringLiteral("k...");
}

QString CopiedLine(const QString &source)
{
    return QStringLiteral("Copying ") + source + QStringLiteral("    Copied");
}

QString NoPointsListText(const QString &archive, const QStringList &held)
{
    return QStringLiteral("No points list was found in\r") + archive + QStringLiteral("\r\r") +
           (held.isEmpty() ? QStringLiteral("The archive holds no files.")
                           : QStringLiteral("It holds: ") + held.join(QStringLiteral(", ")) +
                                 QStringLiteral("\rnone of which is a points list this race can use."));
}

QString SafeEntryName(const QString &entryName)
{
    QString name = entryName;
    // Backslashes are turned first, so that "..\x" and "\x" meet the same tests as their forms
    // with slashes.
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.endsWith(u'/') || IsAbsoluteOrDrive(name))
        return {};
    const QStringList parts = name.split(u'/');
    // Every part is checked although only the last is used: "lists/NAL526.CSV" gives "NAL526.CSV",
    // while "a/../b.csv" is refused even though its base name is plain.
    for (const QString &part : parts)
        if (part == u"..")
            return {};
    const QString base = parts.last();
    if (base.isEmpty() || base == u".")
        return {};
    for (QChar c : base)
        if (c.unicode() < 0x20 || c == u':')
            return {};
    return base;
}

UnzipResultType UnzipPointsListArchive(const QString &archivePath, const QString &folder,
                                       const UnzipLimitsType &limits)
{
    UnzipResultType result;
    GuardedVoid(Module, 102, [&] {
        int code = 0;
        const QByteArray path = QFile::encodeName(archivePath);
        // The archive is only read, so zip_discard is the fitting deleter: it frees the handle on
        // every way out and writes nothing back.
        std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.constData(), ZIP_RDONLY, &code),
                                                              &zip_discard);
        if (!archive) {
            // The error object owns the text returned by zip_error_strerror, so the text is copied
            // into the result before zip_error_fini releases it.
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            result.Error = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            return;
        }
        result.Opened = true;
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        if (count > limits.MaxEntries) {
            result.Error = QStringLiteral("%1 entries, more than %2").arg(count).arg(limits.MaxEntries);
            return;
        }
        // Counts over all entries, while `written` below starts again at 0 for each one.
        qint64 total = 0;
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const QString entryName = raw ? QString::fromUtf8(raw) : QString();
            // Folders are skipped before the name check; SafeEntryName returns an empty name for
            // them too, and they would land in Refused and make ok() false.
            if (entryName.endsWith(u'/') || entryName.endsWith(u'\\'))
                continue; // a folder: its files come under their own names
            const QString name = SafeEntryName(entryName);
            if (name.isEmpty()) {
                result.Refused << entryName;
                continue;
            }
            // Opening by index keeps two entries of the same name apart. If they share a base name
            // they are written to the same file, and the later one replaces the earlier.
            zip_file_t *entry = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
            if (!entry) {
                result.Refused << entryName;
                result.Error = QString::fromUtf8(zip_strerror(archive.get()));
                continue;
            }
            QSaveFile out(JoinPath(folder, name));
            bool good = out.open(QIODevice::WriteOnly);
            qint64 written = 0;
            bool tooLarge = false;
            while (good) {
                const zip_int64_t n = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
                if (n < 0) {
                    good = false;
                    result.Error = QString::fromUtf8(zip_file_strerror(entry));
                    break;
                }
                if (n == 0)
                    break;
                // Counting comes before the write, so the block that passes a limit never reaches
                // the file. An entry of exactly MaxEntryBytes is still accepted.
                written += n;
                total += n;
                // The sizes an archive states are not trusted: what it unpacks to is counted.
                if (written > limits.MaxEntryBytes || total > limits.MaxTotalBytes) {
                    good = false;
                    tooLarge = true;
                    break;
                }
                if (out.write(buffer.constData(), n) != n) {
                    good = false;
                    result.Error = out.errorString();
                    break;
                }
            }
            // The close stands first in the condition so that it runs for failed entries too;
            // `good` then keeps an earlier reason from being overwritten.
            if (zip_fclose(entry) != 0 && good) {
                good = false;
                result.Error = QStringLiteral("damaged entry ") + entryName;
            }
            // Only commit puts the file under its final name, and the name is listed as extracted
            // only after that.
            if (good && out.commit()) {
                result.Extracted << name;
                continue;
            }
            out.cancelWriting();
            result.Refused << entryName;
            // Passing a limit ends the whole run: entries already committed stay on disk and in
            // Extracted, and later ones are neither tried nor listed.
            if (tooLarge) {
                result.Error = QStringLiteral("unpacks to more than allowed");
                return;
            }
            if (result.Error.isEmpty())
                result.Error = out.errorString();
        }
    });
    return result;
}

bool CopyFileInBlocks(const QString &source, const QString &destination,
                      const std::function<void(qint64 bytes)> &progress, QString *error)
{
    return Guarded(Module, 103, false, [&] {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            if (error)
                *error = in.errorString();
            return false;
        }
        QSaveFile out(destination);
        if (!out.open(QIODevice::WriteOnly)) {
            if (error)
                *error = out.errorString();
            return false;
        }
        qint64 copied = 0;
        for (;;) {
            // A file of 20000 bytes comes as 8192, 8192 and 3616, and progress hears 8192, 16384
            // and 20000. An empty file still makes one pass, reports 0 and is created empty.
            const QByteArray block = in.read(CopyBlock);
            // An empty block means either the end of the file or a failed read; only the error
            // state tells them apart.
            if (block.isEmpty() && in.error() != QFileDevice::NoError) {
                if (error)
                    *error = in.errorString();
                out.cancelWriting();
                return false;
            }
            if (out.write(block) != block.size()) {
                if (error)
                    *error = out.errorString();
                out.cancelWriting();
                return false;
            }
            copied += block.size();
            if (progress)
                progress(copied);
            // A source whose size is an exact multiple of the block needs one more, empty read to
            // end, so progress gets the final figure twice.
            if (block.size() < CopyBlock)
                break;
        }
        if (!out.commit()) {
            if (error)
                *error = out.errorString();
            return false;
        }
        return true;
    });
}

QString CopyFailedMessage(const QString &source, const QString &destination)
{
    return QStringLiteral("Unable to Complete File Copy\r\rFrom: ") + source + QStringLiteral("\r") +
           QStringLiteral("To: ") + destination;
}

} // namespace pistora
