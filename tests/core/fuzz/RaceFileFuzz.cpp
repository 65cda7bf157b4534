// libFuzzer target of the race-file reader: a race file may come from someone else's machine, so
// its bytes are read as the opening of a file reads them (the lines up to the root element, then
// the race). Whatever the file holds, the reader must not crash or hang, and the race it leaves
// must save and read back whole: written again, read again and written once more, it gives the
// same bytes without a failed element.
//
// Build with clang (the target exists only then), run e.g.:
//   build-clang/tests/core/fuzz/fuzz_race_file -max_total_time=60
#include "core/base/ErrorTrace.h"
#include "core/files/RaceFile.h"
#include "core/files/XmlFormat.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/RaceData.h"
#include "core/model/ReportPictures.h"
#include "core/model/TimingLogData.h"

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

    ClearLogs();
    XmlReader again = XmlReader::FromBytes(once);
    Require(ReadRace(again, *second));
    Require(again.Failures() == 0 && !again.Truncated());
    Require(SavedBytes(*second) == once);
    return 0;
}
