/*
 * Fills the national, FIS and officials lists of the current half from text files on disk.
 * ListFilesFor turns the half's header and F-factors into folders and file names; each loader then
 * finds its file, reads it whole through ListFileReader and hands the lines to the splitters and
 * row readers of the layouts. The half comes from the global Race, so Race.CurrentSex has to be
 * right before a load. Entries are stored from index 1, and Count is both their number and the
 * last index in use.
 */
#include "online/services/PointsLists.h"

#include "online/services/PointsListFiles.h"
#include "online/services/PointsListLayouts.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/ports/MainView.h"
#include "core/results/Points.h"

#include <QFileInfo>

namespace pistora {

namespace {

constexpr const char *Module = "PointsLists";

const QString NoList = QStringLiteral("none");
const QString PeopleFile = QStringLiteral("PEOPLE.TXT");

// Whatever is not 2 counts as men, so the result can index Race.Sex whatever CurrentSex holds.
int CurrentSexNumber()
{
    return Race.CurrentSex == 2 ? 2 : 1;
}

// A blank choice becomes "none", so ChosenFile has one value to test for instead of two.
QString NameOrNone(const QString &name)
{
    const QString n = TrimWhiteSpace(name);
    return n.isEmpty() ? NoList : n;
}

// The file of a list choice in its folder, found whatever the case of its name; empty for "none"
// and for a file that is not there.
QString ChosenFile(const QString &folder, const QString &name)
{
    if (name.compare(NoList, Qt::CaseInsensitive) == 0)
        return QString();
    return FindFileInFolder(folder, name);
}

// Takes one trailing folder off, whatever its case: "D:/Lists/Masters/" with "Masters" gives
// "D:/Lists". Without a match the folder comes back as it was passed, closing slashes included.
QString WithoutTrailingFolder(const QString &folder, const QStringList &names)
{
    QString f = folder;
    while (f.endsWith(u'/') || f.endsWith(u'\\'))
        f.chop(1);
    for (const QString &name : names) {
        // The slash is part of the comparison, so a folder such as "OldMasters" is not cut in the
        // middle of its name.
        const QString tail = u'/' + name;
        if (f.endsWith(tail, Qt::CaseInsensitive))
            return f.left(f.size() - tail.size());
    }
    return folder;
}

// Shows the loading text, reads the file whole and decodes it; the status panel is cleared when
// the reader goes. False when the file could not be read.
class ListFileReader {
public:
    // The read that follows keeps the calling thread busy, so the window gets its chance to paint
    // the text first.
    explicit ListFileReader(const QString &statusText)
    {
        TheMainView().SetStatusText(0, statusText);
        TheMainView().LetWindowRepaint();
    }
    // Clearing here covers the early returns of the loaders as well as the normal end. Copying is
    // ruled out because a copy's end would clear the panel while the load still runs.
    ~ListFileReader() { TheMainView().SetStatusText(0, QString()); }
    ListFileReader(const ListFileReader &) = delete;
    ListFileReader &operator=(const ListFileReader &) = delete;

    bool Read(const QString &path, ListEncoding encoding, QStringList &lines)
    {
        QByteArray bytes;
        // On failure `lines` is left as the caller passed it.
        if (!ReadWholeFile(path, &bytes))
            return false;
        lines = ListLines(DecodeListText(bytes, encoding));
        return true;
    }
};

} // namespace

ListFilesType ListFilesFor(const NonCompType &half, int sex)
{
    return Guarded(Module, 401, ListFilesType(), [&] {
        const HeaderDataType &header = half.Header;
        const FFactorsDataType &f = half.FFactors;
        // The choice arrays are read from 1: slot s is the national list, 2 + s the FIS list and 5
        // the officials. For women s is 2, which gives slots 2 and 4.
        const int s = sex == 2 ? 2 : 1;
        ListFilesType files;
        files.Folder = PointsListsFolderFor(header);
        files.OfficialsFolder =
            WithoutTrailingFolder(files.Folder, {QStringLiteral("Masters"), QStringLiteral("Snowboard")});
        // Set before the switch, so a sport without a case would still give "none" rather than
        // empty names.
        files.National = files.FIS = files.Officials = NoList;
        switch (ListSportOf(header)) {
        case ListSport::Para:
            files.National = NameOrNone(f.SeedListUsed[s]);
            // One para list serves both halves, so s plays no part here; the national and
            // officials choices are those of alpine.
            files.FIS = NameOrNone(f.ParaListUsed);
            files.Officials = NameOrNone(f.SeedListUsed[5]);
            break;
        case ListSport::Alpine:
            files.National = NameOrNone(f.SeedListUsed[s]);
            files.FIS = NameOrNone(f.SeedListUsed[2 + s]);
            files.Officials = NameOrNone(f.SeedListUsed[5]);
            break;
        case ListSport::CrossCountry:
            files.National = NameOrNone(f.XCSeedListUsed[s]);
            files.FIS = NameOrNone(f.XCSeedListUsed[2 + s]);
            // The officials come from the alpine choices here, not from the cross-country array.
            files.Officials = NameOrNone(f.SeedListUsed[5]);
            break;
        case ListSport::Snowboard:
            files.National = NameOrNone(f.SBSeedListUsed[s]);
            files.FIS = NameOrNone(f.SBSeedListUsed[2 + s]);
            files.Officials = NameOrNone(f.SBSeedListUsed[5]);
            break;
        case ListSport::Masters:
            // Masters choices do not depend on the half: men and women share slots 1 and 3.
            files.National = NameOrNone(f.MastersSeedListUsed[1]);
            files.FIS = NameOrNone(f.MastersSeedListUsed[3]);
            files.Officials = NameOrNone(f.MastersSeedListUsed[5]);
            break;
        case ListSport::Freeski:
            // Freeski has no choice for these two: competitors and officials stand in the same
            // people file, and the row readers pick out the kind they need.
            files.National = PeopleFile;
            files.FIS = NameOrNone(f.FreeskiSeedListUsed[2 + s]);
            files.Officials = PeopleFile;
            break;
        }
        return files;
    });
}

QString NationalListFileName()
{
    return Guarded(Module, 402, NoList, [] {
        const int sex = CurrentSexNumber();
        return ListFilesFor(Race.Sex[sex].NonComp, sex).National;
    });
}

void ClearUSSAList(USSAListType &list)
{
    GuardedVoid(Module, 403, [&] {
        // Resets the whole array, not just the first Count entries, so nothing of a longer earlier
        // list stays behind the new end.
        list.Entry.fill(USSACompType());
        list.Count = 0;
    });
}

void ClearFISList(FISListType &list)
{
    GuardedVoid(Module, 404, [&] {
        list.Entry.fill(FISCompType());
        list.Count = 0;
    });
}

void ClearOfficialsList(OfficialsListType &list)
{
    GuardedVoid(Module, 405, [&] {
        list.Entry.fill(OfficialType());
        list.Count = 0;
    });
}

ListLoadResultType LoadOfficialsList(OfficialsListType &list)
{
    return Guarded(Module, 406, ListLoadResultType(), [&] {
        ListLoadResultType result;
        // Emptied before the file is looked up, so a choice of "none" or a missing file does not
        // leave the previous list in place.
        ClearOfficialsList(list);
        const int sex = CurrentSexNumber();
        const NonCompType &half = Race.Sex[sex].NonComp;
        const ListFilesType files = ListFilesFor(half, sex);
        const QString path = ChosenFile(files.OfficialsFolder, files.Officials);
        if (path.isEmpty())
            return result;
        const bool freeski = ListSportOf(half.Header) == ListSport::Freeski;
        // Created after the path check, so the panel stays untouched when there is nothing to
        // load. It lives until the function returns, so the text also stays up while the rows are
        // parsed.
        ListFileReader reader(QStringLiteral("Loading Officials"));
        QStringList lines;
        if (!reader.Read(path, ListEncoding::CodePage, lines)) {
            ThePrompts().error(QStringLiteral("Unable to read Officials List\r\r") + path);
            return result;
        }
        result.FileRead = true;
        for (const QString &line : lines) {
            OfficialType official;
            if (!ReadOfficialRow(SplitListColumns(line), freeski, official))
                continue;
            // Tested after the row was accepted: a file with exactly MaxListEntries officials,
            // followed by rows that are skipped, loads without the message.
            if (list.Count >= MaxListEntries) {
                ThePrompts().error(QStringLiteral("The Officials List holds more than %1 people: only the first "
                                                  "%1 were loaded\r\r")
                                       .arg(MaxListEntries) +
                                   path);
                break;
            }
            // The count goes up first, so the first official lands in Entry[1] and the last
            // possible one in Entry[MaxListEntries]; the array needs a slot at that index.
            ++list.Count;
            list.Entry[list.Count] = official;
        }
        return result;
    });
}

ListLoadResultType LoadUSSAList(USSAListType &list)
{
    return Guarded(Module, 407, ListLoadResultType(), [&] {
        ListLoadResultType result;
        ClearUSSAList(list);
        const int sex = CurrentSexNumber();
        const NonCompType &half = Race.Sex[sex].NonComp;
        const ListFilesType files = ListFilesFor(half, sex);
        const QString path = ChosenFile(files.Folder, files.National);
        if (path.isEmpty())
            return result;
        const ListSport sport = ListSportOf(half.Header);
        // The layout goes by the name of the file found on disk. On an alpine race "nat12.txt" is
        // read in the federation layout and "points.txt" in the alternative one; a wrong layout
        // would put columns into the wrong fields.
        const NationalLayout layout = NationalLayoutFor(sport, QFileInfo(path).fileName());
        const int noPoints = NoPointsValue();
        ListFileReader reader(QStringLiteral("Loading USSA List"));
        QStringList lines;
        if (!reader.Read(path, ListEncoding::PreferUtf8, lines)) {
            ThePrompts().error(QStringLiteral("File Error reading National Points List\r\r") + path);
            return result;
        }
        // Tells that the file was read, not that it held entries: it stays true when no row fits
        // the half.
        result.FileRead = true;
        int lineNumber = 0;
        for (const QString &line : lines) {
            ++lineNumber;
            // The first line of the freeski file is its title. It gives the caption and must not
            // reach the row reader.
            if (layout == NationalLayout::Freeski && lineNumber == 1) {
                result.FreeskiCaption = FreeskiListCaption(line);
                continue;
            }
            if (list.Count >= MaxListEntries)
                break;
            USSACompType entry;
            // `sex` and `noPoints` go along because one file may hold both genders: rows of the
            // other half are refused here and take no slot.
            if (ReadNationalRow(layout, SplitListColumns(line), sex, noPoints, entry)) {
                ++list.Count;
                list.Entry[list.Count] = std::move(entry);
            }
        }
        return result;
    });
}

ListLoadResultType LoadFISList(FISListType &list)
{
    return Guarded(Module, 408, ListLoadResultType(), [&] {
        ListLoadResultType result;
        ClearFISList(list);
        const int sex = CurrentSexNumber();
        const NonCompType &half = Race.Sex[sex].NonComp;
        const ListFilesType files = ListFilesFor(half, sex);
        const QString path = ChosenFile(files.Folder, files.FIS);
        if (path.isEmpty())
            return result;
        const ListSport sport = ListSportOf(half.Header);
        const int noPoints = NoPointsValue();
        ListFileReader reader(QStringLiteral("Loading FIS List"));
        QStringList lines;
        if (!reader.Read(path, ListEncoding::CodePage, lines)) {
            ThePrompts().error(QStringLiteral("File Error reading FIS Points List\r\r") + path);
            return result;
        }
        result.FileRead = true;
        // Must come before FISLayoutFor, which has no layout for para.
        if (sport == ListSport::Para) {
            // Declared outside the loop because discipline, points and code carry over from one
            // line to the next. An athlete may take several lines, so ReadParaLine itself decides
            // between a new entry and an existing one, and Count is not touched here.
            ParaListStateType state;
            for (const QString &line : lines)
                ReadParaLine(state, line, sex, list);
            return result;
        }
        const FISLayout layout = FISLayoutFor(sport);
        for (const QString &line : lines) {
            if (list.Count >= MaxListEntries)
                break;
            FISCompType entry;
            // The FIS splitter keeps a comma inside quotes within its column; SplitListColumns
            // would shift the columns after such a name.
            if (ReadFISRow(layout, SplitFISColumns(line), sex, noPoints, entry)) {
                ++list.Count;
                list.Entry[list.Count] = std::move(entry);
            }
        }
        return result;
    });
}

} // namespace pistora
