/*
 * Turns the texts of the block edit boxes into one set of changes and applies it to a run of
 * competitors. ApplyBlockEdit first tidies the boxes with the same functions that run when a box
 * is left, then drops the boxes of hidden rows and parses the times into a BlockChanges. Only then
 * does ApplyToCompetitor work on copies of the competitors, which are stored back together. The
 * layout worked out from the race header decides which boxes count and whether the actual-start
 * box is read as a time or as a status word.
 */
#include "entries/rules/BlockEditRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/ChangeStamps.h"
#include "core/model/StatusWords.h"
#include "core/results/RunStatus.h"
#include "entries/rules/EditCompLayout.h"
#include "entries/rules/EditCompRules.h"

#include <vector>

namespace pistora {

namespace {

const char *const Module = "BlockEdit";

const QString ClearMark = QStringLiteral("*");

bool IsClear(const QString &text)
{
    return text == ClearMark;
}

// Compares exact text, so two spellings that differ only in case both stay in the list.
void AddOnce(QStringList &list, const QString &value)
{
    if (!value.isEmpty() && !list.contains(value))
        list << value;
}

// A text field: blank leaves it, "*" empties it, other text is written.
void ApplyText(QString &field, const QString &box)
{
    if (box.isEmpty())
        return;
    field = IsClear(box) ? QString() : box;
}

// What a time box asks for: leave the field, or set it to Value (0 clears).
struct TimeBoxValue {
    // Kept apart from Value because 0 is a real request: false leaves the field alone, true with
    // Value 0 clears it.
    bool Set = false;
    qint64 Value = 0;
};

// Reads a time box once for the whole block; false when the parser refused it (and warned).
bool ReadMsBox(const QString &box, TimeBoxValue &value)
{
    QString text = TrimBlanks(box);
    if (text.isEmpty())
        return true;
    // Set before the text is judged, so "*" returns with Set true and Value still 0.
    value.Set = true;
    if (IsClear(text))
        return true;
    qint32 ms = 0;
    if (!ParseTimeEntry(text, ms))
        return false;
    value.Value = ms;
    return true;
}

// Follows the same steps as ReadMsBox, but through the parser with a 64-bit result, which the
// actual start and the second-run start need.
bool ReadMicroBox(const QString &box, TimeBoxValue &value)
{
    QString text = TrimBlanks(box);
    if (text.isEmpty())
        return true;
    value.Set = true;
    if (IsClear(text))
        return true;
    qint64 micro = 0;
    if (!ParseTimeEntryMicro(text, micro))
        return false;
    value.Value = micro;
    return true;
}

// Text that is not a whole number, such as "12.5", or a number beyond 32 bits counts as 0.
qint32 WholeNumber(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    return ok ? value : 0;
}

// What OK writes, read from the boxes once.
struct BlockChanges {
    // A copy, so that the boxes of hidden rows can be emptied here while the caller's texts stay
    // as they are.
    BlockEditBoxes Boxes;
    BlockEditLayout Layout;
    TimeBoxValue PublishedStart;
    TimeBoxValue ActualStart;
    TimeBoxValue Run2Start;
    bool SetFirstRunStatus = false;
    qint32 FirstRunStatus = 0;
};

void ApplyToCompetitor(CompetitorType &c, const BlockChanges &changes)
{
    const BlockEditBoxes &b = changes.Boxes;
    const BlockEditLayout &layout = changes.Layout;
    ApplyText(c.Team, b.Team);
    ApplyText(c.ClubQuota, b.Club);
    ApplyText(c.CompClass, b.Class);
    // The box may hold several letters, of which the first is stored. "*" stores a space here,
    // while "*" in the heat box further down stores a null character in the same field.
    if (!b.Sex.isEmpty())
        c.MastersSex = IsClear(b.Sex) ? QChar(u' ') : b.Sex.at(0);
    if (layout.XCFields) {
        if (!b.Distance.isEmpty())
            c.Distance = IsClear(b.Distance) ? 0 : WholeNumber(b.Distance);
        ApplyText(c.XCSeed, b.XCSeed);
    }
    // Relies on LeaveBlockAmount having run on the box: it makes any entry starting with C exactly
    // "Comp", and "*" arrives here as "0.00".
    if (!b.Amount.isEmpty())
        c.AmountPaid = b.Amount == QLatin1String("Comp") ? ComplimentaryEntry : DecimalToHundredths(b.Amount);
    ApplyText(c.Notes, b.Notes);
    // The value comes from a 32-bit parse, so the cast loses nothing.
    if (changes.PublishedStart.Set)
        c.Time[1].AssStart = static_cast<qint32>(changes.PublishedStart.Value);
    if (changes.ActualStart.Set)
        c.Time[1].Start = changes.ActualStart.Value;
    if (changes.SetFirstRunStatus)
        SetRunStatus(c, 1, changes.FirstRunStatus);
    if (changes.Run2Start.Set)
        c.Time[2].Start = changes.Run2Start.Value;
    // The heat box comes after the sex box, so when both hold text the heat wins.
    if (layout.Heat && !b.Heat.isEmpty())
        c.MastersSex = IsClear(b.Heat) ? QChar() : b.Heat.at(0);
    ApplyText(c.Custom[1], b.Custom1);
    ApplyText(c.Custom[2], b.Custom2);
    if (layout.USCSAClass && !b.USCSAClass.isEmpty()) {
        // Classes A and B go only to competitors who have a USCSA number; those without one keep
        // the class they had. Any other class is written to the whole block.
        const bool memberClass = b.USCSAClass == QLatin1String("A") || b.USCSAClass == QLatin1String("B");
        if (!memberClass || !TrimBlanks(c.USCSANumber).isEmpty())
            c.USCSAClass = b.USCSAClass;
    }
}

} // namespace

QString BlockEditLayout::ActualStartCaption() const
{
    return FirstRunResult ? QStringLiteral("1st Run Result") : QStringLiteral("Actual Start Time");
}

BlockEditLayout BlockEditLayoutFor(const HeaderDataType &header)
{
    return Guarded(Module, 101, BlockEditLayout(), [&] {
        const EditCompFacts facts = EditCompFactsOf(header);
        BlockEditLayout layout;
        const bool alpineResult = facts.Alpine && (header.RaceLevel == u'A' || header.RaceLevel == u'M');
        layout.PublishedStart = facts.XC;
        // An alpine result race turns on this flag and FirstRunResult together, so code reading
        // the box has to test FirstRunResult first, or a status word would be parsed as a time.
        layout.ActualStart = facts.XC || alpineResult;
        layout.FirstRunResult = !facts.XC && alpineResult;
        layout.Run2Start = facts.XC && header.XCRaceType == 3;
        layout.XCFields = facts.XC;
        layout.Heat = (facts.Snowboard || facts.Freestyle) && facts.Judged;
        layout.USCSAClass = header.USCSAEvent;
        return layout;
    });
}

BlockEditChoices BlockEditChoicesOf(const SexType &half)
{
    return Guarded(Module, 102, BlockEditChoices(), [&] {
        BlockEditChoices choices;
        for (int i = 1; i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            AddOnce(choices.Teams, c.Team);
            AddOnce(choices.Clubs, c.ClubQuota);
            AddOnce(choices.Classes, c.CompClass);
        }
        return choices;
    });
}

QString BlockEditCaption(int count)
{
    return QStringLiteral("Block Edit - ") + QString::number(count) + QStringLiteral(" competitors");
}

QString BlockEditBlockText(int count)
{
    return QStringLiteral("Changes apply to all ") + QString::number(count) + QStringLiteral(" competitors in the block");
}

const QStringList &BlockEditUSCSAItems()
{
    // Built on the first call and kept, so the returned reference stays valid. Choosing the empty
    // first item leaves the class of the block unchanged.
    static const QStringList items = QStringList{QString()} + USCSAClassItems();
    return items;
}

// Running it on its own result changes nothing, since "Comp" still starts with C and "12.00" keeps
// its decimals. That lets it run on leaving the box and again on OK.
QString LeaveBlockAmount(const QString &text)
{
    return Guarded(Module, 103, text, [&] {
        const QString trimmed = TrimBlanks(text);
        if (trimmed.startsWith(u'C') || trimmed.startsWith(u'c'))
            return QStringLiteral("Comp");
        if (trimmed.isEmpty())
            return QString();
        if (trimmed.contains(u'.'))
            return ScaledToText(DecimalToHundredths(trimmed), 0, 2);
        // Widened before multiplying, because 30000000 * 100 does not fit in 32 bits. "12" becomes
        // 1200 hundredths and reads "12.00".
        return ScaledToText(qint64(WholeNumber(trimmed)) * 100, 0, 2);
    });
}

// Filters letters, not words: "female" leaves "FM", of which ApplyToCompetitor stores the F, and
// "x" leaves an empty text, which changes nothing.
QString LeaveBlockSex(const QString &text)
{
    QString kept;
    for (QChar c : UpperCaseAscii(text))
        if (c == u'M' || c == u'F' || c == u'*')
            kept += c;
    return kept;
}

bool FirstRunResultStatus(const QString &text, qint32 &status)
{
    // Only the second-run words: the first-run ones belong to the timing and the editor.
    qint32 word = 0;
    // The word is looked up into a local, so status keeps its value whenever false is returned.
    if (!StatusOfWord(UpperCaseAscii(TrimBlanks(text)), word))
        return false;
    if (word != StatusNPS2 && word != StatusDNS2 && word != StatusDNF2 && word != StatusDSQ2)
        return false;
    status = word;
    return true;
}

BlockEditOutcome ApplyBlockEdit(SexType &half, int first, int last, BlockEditBoxes &boxes,
                                const BlockEditLayout &layout)
{
    BlockEditOutcome outcome;
    GuardedVoid(Module, 104, [&] {
        // The time boxes are not in this list because their readers trim a copy of the text; the
        // sex box is cleaned by its own filter below.
        for (QString *box : {&boxes.Team, &boxes.Club, &boxes.Class, &boxes.Distance, &boxes.XCSeed, &boxes.Amount,
                             &boxes.Notes, &boxes.Heat, &boxes.Custom1, &boxes.Custom2})
            *box = TrimBlanks(*box);
        // The amount as leaving its box shows it, also when OK is pressed with the focus still there.
        boxes.Amount = LeaveBlockAmount(boxes.Amount);
        boxes.Sex = LeaveBlockSex(boxes.Sex);

        BlockChanges changes;
        changes.Boxes = boxes;
        changes.Layout = layout;
        // A box of a row that does not show holds nothing to apply.
        if (!layout.XCFields) {
            changes.Boxes.Distance.clear();
            changes.Boxes.XCSeed.clear();
        }
        if (!layout.USCSAClass)
            changes.Boxes.USCSAClass.clear();
        // The times are read before any competitor is touched, and the first refusal ends the
        // edit, so later time boxes are not parsed and cannot add a second warning.
        if (layout.PublishedStart && !ReadMsBox(boxes.PublishedStart, changes.PublishedStart)) {
            outcome.RefusedBox = QStringLiteral("PublishedStartEdit");
            return;
        }
        if (layout.FirstRunResult) {
            // Only a status word acts here; a time or "*" never reaches the start time.
            changes.SetFirstRunStatus = FirstRunResultStatus(boxes.ActualStart, changes.FirstRunStatus);
        } else if (layout.ActualStart && !ReadMicroBox(boxes.ActualStart, changes.ActualStart)) {
            outcome.RefusedBox = QStringLiteral("ActualStartEdit");
            return;
        }
        if (layout.Run2Start && !ReadMicroBox(boxes.Run2Start, changes.Run2Start)) {
            outcome.RefusedBox = QStringLiteral("Run2Edit");
            return;
        }

        // With 5 competitors, 0..9 is cut to 1..5. A block that is empty after the cut returns
        // with Stored false and no refused box.
        first = std::max(first, 1);
        last = std::min<int>(last, half.NumberComps);
        if (first > last)
            return;
        std::vector<CompetitorType> block;
        block.reserve(std::size_t(last - first + 1));
        for (int i = first; i <= last; ++i) {
            block.push_back(half.Comp[i]);
            ApplyToCompetitor(block.back(), changes);
        }
        // Storing begins only once each copy has been changed. Copy 0 belongs to position first,
        // hence the index i - first.
        for (int i = first; i <= last; ++i) {
            half.Comp[i] = std::move(block[std::size_t(i - first)]);
            MarkCompetitorChanged(half.Comp[i]);
        }
        // Set after the last competitor is stored, so an early return leaves Stored false and
        // Count 0.
        outcome.Stored = true;
        outcome.Count = last - first + 1;
    });
    return outcome;
}

} // namespace pistora
