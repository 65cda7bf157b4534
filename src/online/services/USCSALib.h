#pragma once

// The collegiate association's member list: where it is kept, reading it into USCSAList and
// fetching it from the association's results server. The look-ups the competitor dialog and the
// import make in it are in core/results/MemberListLookups.h.

#include "core/model/RaceData.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace pistora {

// The data folder's "Points Lists/USCSA", and the list file "USCSACompetitorList.txt" in it.
QString USCSAListFolder();
QString USCSAListFileName();

// One line of the list file: commas outside double quotes separate; one quote at each end of a
// field goes, inner quotes stay; fields are not trimmed. At most 20 fields; reading stops where
// the rest of the line is blank.
QStringList SplitUSCSAFields(const QString &line);

// Fills an entry from the fields of one line (missing fields stay empty).
USCSACompType USCSAEntryFromFields(const QStringList &fields);

// Reads the list file into the list, its first line being a heading. A missing file leaves the
// list as it is. More than 14500 members bring the warning to tell the maker; at most 15000 load.
void LoadUSCSAList(USCSAListType &list = USCSAList);

// "List Downloaded : " and the file's date and time, for the label beside the download button.
QString USCSAListDateText(const QDateTime &modified);

// The page the list comes from: "http://" host ":" port "/RaceNetData/CompetitorList/"; empty
// without a host.
QString USCSAListUrl(const QString &host, int port);

// Whether a reply is the member list: a status of 200 and a heading line of at least nine fields,
// not a web page.
bool IsUSCSAListReply(long status, const QByteArray &body);

// Fetches the list on a worker from the server of the settings. On the context's thread, when the
// reply is the list it replaces the file (written safely) and is loaded; `finished` is told
// whether that happened, then "USCSA Competitor List Downloaded" or "Sorry, unable to download
// USCSA Competitor List" is shown. A failure leaves the file and the list as they were. A start
// while a download runs is ignored (false).
bool DownloadUSCSAList(QObject *context, std::function<void(bool downloaded)> finished);

} // namespace pistora
