// libFuzzer target of the unpacking of a downloaded points-list archive: the bytes are written
// as the archive and unpacked into an empty folder. Whatever the archive holds, the unpacking must
// not crash or hang, and it writes only plain names inside the folder, each one it reports.
//
// The test command replays the seeds (FuzzReplay.fuzz_points_list_archive, any compiler). The libFuzzer binary
// exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/online/fuzz/fuzz_points_list_archive -max_total_time=60 tests/online/fuzz/corpus/points_list_archive
#include "online/services/PointsListDownload.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace pistora;

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir work;
    Require(work.isValid());
    const QString archive = work.filePath(QStringLiteral("LIST.ZIP"));
    const QString folder = work.filePath(QStringLiteral("unpacked"));
    QDir(folder).removeRecursively();
    Require(QDir().mkpath(folder));
    {
        QFile f(archive);
        Require(f.open(QIODevice::WriteOnly));
        Require(f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    UnzipLimitsType limits;
    limits.MaxEntryBytes = 1024 * 1024;
    limits.MaxTotalBytes = 4 * 1024 * 1024;
    limits.MaxEntries = 64;
    const UnzipResultType result = UnzipPointsListArchive(archive, folder, limits);
    const QSet<QString> extracted(result.Extracted.cbegin(), result.Extracted.cend());
    for (const QString &name : result.Extracted)
        Require(!name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..");
    // Nothing beside the archive and the folder, and in the folder only what was reported.
    const QStringList outside = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    Require(outside.size() == 2);
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        Require(extracted.contains(name));
    return 0;
}
