// libFuzzer target of the points-list readers: the bytes of a downloaded list file go through the
// decoding and line splitting, every column splitter, every national, FIS and officials layout,
// the para list, the freeski caption, the collegiate member list and the server listing. Whatever
// a file holds, no reader may crash or hang, a splitter keeps to its column limit, and the lists
// keep to their capacity with every look-up inside it.
//
// The test command replays the seeds (FuzzReplay.fuzz_points_lists, any compiler). The libFuzzer binary
// exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/online/fuzz/fuzz_points_lists -max_total_time=60 tests/online/fuzz/corpus/points_lists
#include "online/services/PointsListDownload.h"
#include "online/services/PointsListFiles.h"
#include "online/services/PointsListLayouts.h"
#include "online/services/USCSALib.h"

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

constexpr NationalLayout NationalLayouts[] = {NationalLayout::Federation, NationalLayout::Alternative,
                                              NationalLayout::CrossCountry, NationalLayout::Snowboard,
                                              NationalLayout::Masters,    NationalLayout::Freeski};
constexpr FISLayout FISLayouts[] = {FISLayout::Alpine, FISLayout::Snowboard, FISLayout::CrossCountry,
                                    FISLayout::Masters, FISLayout::Freeski};

// The para list is as large as the program's lists; one is kept and emptied between inputs.
FISListType &ParaList()
{
    static const std::unique_ptr<FISListType> list = std::make_unique<FISListType>();
    return *list;
}

void EmptyParaList(FISListType &list)
{
    for (int i = 1; i <= list.Count; ++i)
        list.Entry[i] = FISCompType();
    list.Count = 0;
}

void ReadLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QStringList columns = SplitListColumns(line);
        Require(columns.size() <= 20);
        for (const NationalLayout layout : NationalLayouts)
            for (const int half : {1, 2}) {
                USSACompType entry;
                ReadNationalRow(layout, columns, half, 99999, entry);
            }
        for (const bool freeski : {false, true}) {
            OfficialType official;
            ReadOfficialRow(columns, freeski, official);
        }
        const QStringList fisColumns = SplitFISColumns(line);
        Require(fisColumns.size() <= 30);
        for (const FISLayout layout : FISLayouts)
            for (const int half : {1, 2}) {
                FISCompType entry;
                ReadFISRow(layout, fisColumns, half, 99999, entry);
            }
        const QStringList uscsa = SplitUSCSAFields(line);
        Require(uscsa.size() <= 20);
        USCSAEntryFromFields(uscsa);
    }
    if (!lines.isEmpty())
        FreeskiListCaption(lines.first());

    for (const int half : {1, 2}) {
        FISListType &list = ParaList();
        EmptyParaList(list);
        ParaListStateType state;
        for (const QString &line : lines) {
            ReadParaLine(state, line, half, list);
            Require(list.Count >= 0 && list.Count <= MaxListEntries);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const ListEncoding encoding : {ListEncoding::CodePage, ListEncoding::PreferUtf8})
        ReadLines(ListLines(DecodeListText(bytes, encoding)));

    IsUSCSAListReply(200, bytes);
    // The server listing, with no points-list folder so that nothing is looked up on disk.
    for (const ListSource source : {ListSource::National, ListSource::Canadian})
        for (int sport = 0; sport < 5; ++sport) {
            ListingContextType context;
            context.Source = source;
            context.Masters = sport == 1;
            context.CrossCountry = sport == 2;
            context.Snowboard = sport == 3;
            context.Freeski = sport == 4;
            context.RaceYear = 2025;
            for (const ListingEntryType &entry : ListingEntries(bytes, context))
                Require(!entry.FileName.isEmpty() && !entry.FileName.contains(u'/') &&
                        !entry.FileName.contains(u'\\'));
        }
    return 0;
}
