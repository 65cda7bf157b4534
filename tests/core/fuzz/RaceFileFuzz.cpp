// libFuzzer target of the race-file reader: a race file may come from someone else's machine, so
// its bytes are read as the opening of a file reads them (the lines up to the root element, then
// the race). Whatever the file holds, the reader must not crash or hang, and the race it leaves
// must save and read back whole: written again, read again and written once more, it gives the
// same bytes without a failed element. Read from a file in pieces, it gives the same race.
//
// The test command replays the seeds (FuzzReplay.fuzz_race_file, any compiler). The libFuzzer binary
// exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/core/fuzz/fuzz_race_file -max_total_time=60 tests/core/fuzz/corpus
#include "core/base/ErrorTrace.h"
#include "core/files/RaceFile.h"
#include "core/files/XmlFormat.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/RaceData.h"
#include "core/model/ReportPictures.h"
#include "core/model/TimingLogData.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace pistora;

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// What a read leaves outside the race is emptied before the next.
void ClearLogs()
{
    ClearLog();
    ClearKeyPadLog();
    ClearChangeQueue();
    ClearRTQueue();
    ClearErrorTrace();
}

// What ClearRace leaves, for a race of which only the counted slots were filled (a whole race is
// slow to clear for every input).
void EmptyRace(RaceType &race)
{
    for (SexType &half : race.Sex) {
        for (int p = 1; p <= half.NumberComps; ++p)
            ClearCompetitor(half.Comp[p]);
        for (int p = 1; p <= half.NumberHidden; ++p)
            ClearCompetitor(half.Hidden[p]);
        half.NonComp = NonCompType();
        half.NumberComps = 0;
        half.NumberHidden = 0;
    }
    race.CurrentSex = 1;
    SetGraphicsToDefault(race.ReportGraphics);
}

// Reads a document as the opening of a race file does; false when it holds no race.
bool ReadRace(XmlReader &in, RaceType &race)
{
    bool rootSeen = false;
    while (!in.AtEnd())
        if (in.Next().Tag == QLatin1String("QVL_USSA_FIS_Race")) {
            rootSeen = true;
            break;
        }
    if (!rootSeen)
        return false;
    EmptyRace(race);
    ReadRaceFileRoot(in, race);
    return true;
}

QByteArray SavedBytes(const RaceType &race)
{
    XmlWriter out(XmlFileMode);
    WriteRaceDocument(out, race);
    return out.Bytes();
}

// The bytes as a file, after a line of blanks that ends half-way through the input short of the
// reader's first piece (256 KiB).
XmlReader PiecewiseReader(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    Require(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("race.Pistora"));
    const qsizetype blanks = std::max<qsizetype>(0, 256 * 1024 - qsizetype(size / 2) - 2);
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly));
    Require(file.write(QByteArray(blanks, ' ') + "\r\n") == blanks + 2);
    Require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();
    bool opened = false;
    XmlReader reader = XmlReader::FromFile(path, &opened);
    Require(opened);
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<RaceType> first = std::make_unique<RaceType>();
    static const std::unique_ptr<RaceType> second = std::make_unique<RaceType>();
    SetErrorTraceOn(false);
    ClearLogs();
    XmlReader in = XmlReader::FromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!ReadRace(in, *first))
        return 0;
    const QByteArray once = SavedBytes(*first);

    // Opening a file reads it in pieces: after a line of blanks that puts the piece boundary in
    // the middle of the input, the file reads as the bytes did.
    ClearLogs();
    XmlReader piecewise = PiecewiseReader(data, size);
    Require(ReadRace(piecewise, *second));
    Require(piecewise.Failures() == in.Failures() && piecewise.Truncated() == in.Truncated());
    Require(SavedBytes(*second) == once);

    ClearLogs();
    XmlReader again = XmlReader::FromBytes(once);
    Require(ReadRace(again, *second));
    Require(again.Failures() == 0 && !again.Truncated());
    Require(SavedBytes(*second) == once);
    return 0;
}
