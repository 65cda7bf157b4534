#pragma once

// Fetching points lists: which server and folder serve the race's sport, which files of a server
// listing are offered (with the season filter and the "have it" marks), the names they are kept
// under, unpacking the archives into the points-list folder, and copying a file chosen on disk.
// Everything here is a plain function; the download window runs the blocking ones on a worker.

#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "online/net/FtpTransfer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace pistora {

enum class ListSource { National, Canadian };

// The server of a source with its account, the FTP proxy of the defaults (a host, and 0 as the port
// when none is set) and the settings.
FtpServerType ListServerFor(ListSource source, const ListServerSettingsType &servers, const QString &proxyHost,
                            int proxyPort);

// The folders entered on the national server for the race: "CompServices", "Points" and the
// sport's folder ("Alpine" for alpine and masters, "CrossCountry", "Snowboard", "Freestyle", none
// for anything else). The Canadian server lists its login folder.
QStringList ListServerFolders(ListSource source, const HeaderDataType &header);
// The sport folder alone, as the error message names it.
QString ListServerSportFolder(const HeaderDataType &header);

// What the listing rules need to know of the race.
struct ListingContextType {
    ListSource Source = ListSource::National;
    bool Masters = false;
    bool CrossCountry = false;
    bool Snowboard = false;
    bool Freeski = false;
    int RaceYear = 0;
    QString Folder; // the points-list folder, for the "have it" marks
};
ListingContextType ListingContextFor(ListSource source, const HeaderDataType &header, const QString &folder);

// One file offered for download: the text of its line in the file list, and the file's name on
// the server (a plain name: anything before a "/" of the listing is dropped).
struct ListingEntryType {
    QString Text;
    QString FileName;
    bool operator==(const ListingEntryType &) const = default;
};

// The entry of one line of the server's detailed listing, or none when the file is not offered:
// the name is the text after the last blank; the rules of the source and the sport decide.
std::optional<ListingEntryType> FTPListItem(const QString &line, const ListingContextType &context);
// Every line of a listing, in order.
QList<ListingEntryType> ListingEntries(const QByteArray &listing, const ListingContextType &context);

// The name a fetched file is kept under in the points-list folder: the server's name, upper-cased.
QString LocalListFileName(const QString &serverName);
// Whether a fetched file is unpacked: everything from the national server except "PEOPLE.TXT".
// A file whose name does not end in ".ZIP" is unpacked only when it is an archive (the freeski
// lists come as plain files).
bool UnpacksAfterFetch(ListSource source, const QString &name);
bool IsZipArchive(const QString &path);

// The status memo's lines.
QString DownloadingLine(const QString &name);
QString KilobytesLine(qint64 bytes);
QString UnzippingLine(const QString &name);
QString CopyingLine(const QString &source, qint64 bytes);
QString CopiedLine(const QString &source);
// The warning when an archive was unpacked but held no points list: what it held instead.
QString NoPointsListText(const QString &archive, const QStringList &held);

// Unpacking an archive into a folder. Entries are written under their own names; an entry in a
// sub-folder of the archive under its base name. An entry whose name leads out of the folder
// ("../", an absolute path, a drive) is refused; so is every entry once the sizes pass the limits.
struct UnzipLimitsType {
    qint64 MaxEntryBytes = 256LL * 1024 * 1024;
    qint64 MaxTotalBytes = 1024LL * 1024 * 1024;
    int MaxEntries = 2000;
};
struct UnzipResultType {
    bool Opened = false;
    QStringList Extracted; // the names written
    QStringList Refused;   // the entries not written, as the archive names them
    QString Error;         // why the archive, or an entry, could not be read or written
    bool ok() const { return Opened && Refused.isEmpty() && Error.isEmpty(); }
};
// The file name an archive entry may be written under; empty when the entry is refused or is a
// folder.
QString SafeEntryName(const QString &entryName);
UnzipResultType UnzipPointsListArchive(const QString &archivePath, const QString &folder,
                                       const UnzipLimitsType &limits = UnzipLimitsType());

// Copies a file in blocks of 8192 bytes, telling `progress` the bytes copied after each block; the
// destination appears whole or not at all. False (with the reason) when it did not.
bool CopyFileInBlocks(const QString &source, const QString &destination,
                      const std::function<void(qint64 bytes)> &progress, QString *error = nullptr);
// "Unable to Complete File Copy\r\rFrom: " source "\rTo: " destination.
QString CopyFailedMessage(const QString &source, const QString &destination);

} // namespace pistora
