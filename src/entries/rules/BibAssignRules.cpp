/*
 * Builds the list of bibs for a block of competitors and writes the chosen ones into the half.
 * Build empties the list and Fill grows it one bib at a time, with CountChecked recounting after
 * each new line until enough checked bibs exist. SetChecked changes one line and runs the same
 * Fill, so the list is balanced again after a click. AssignBibs only reads the finished list, so
 * Build has to come first for the same Start, Fini and FirstBib.
 */
#include "entries/rules/BibAssignRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"

namespace pistora {

namespace {

const char *const Module = "AssignBibs";

// The first bib as a number: 0 for a text that is not a whole number.
qint64 BibNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = TrimBlanks(text).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

int BibAssignList::Needed() const
{
    // Both ends count, so 3..5 needs 3 bibs; the default 1..0 and a reversed block need 0.
    return std::max(0, Fini - Start + 1);
}

QSet<QString> BibAssignList::BibsOutsideBlock(const SexType &half) const
{
    // Exact text: a bib written "04" is another bib than "4".
    QSet<QString> bibs;
    for (int i = 1; i <= half.NumberComps; ++i)
        if (i < Start || i > Fini)
            bibs.insert(half.Comp[i].Bib);
    return bibs;
}

int BibAssignList::CountChecked(const QSet<QString> &outside)
{
    int count = 0;
    for (BibLine &line : Lines) {
        // A marked line that is checked was checked after it was marked. Unchecking it keeps it
        // out of the count and stops the next recount from warning again.
        if (line.InUse) {
            if (line.Checked) {
                line.Checked = false;
                ThePrompts().warning(line.Bib + QStringLiteral("\r\r") +
                                     QStringLiteral("This bib is already assigned to a competitor outside the selection"));
            }
            continue;
        }
        if (outside.contains(line.Bib)) {
            line.InUse = true;
            line.Checked = false;
            InUseFound = true;
            continue;
        }
        if (line.Checked)
            ++count;
    }
    return count;
}

void BibAssignList::Build(const SexType &half)
{
    GuardedVoid(Module, 101, [&] {
        Lines.clear();
        Fill(half);
    });
}

void BibAssignList::Fill(const SexType &half)
{
    GuardedVoid(Module, 102, [&] {
        const int needed = Needed();
        const QSet<QString> outside = BibsOutsideBlock(half);
        int checked = CountChecked(outside);
        // A new bib worn outside the block does not raise the count, so the loop goes on past it:
        // with 2 needed, first bib 5 and bib 6 worn outside, the lines become 5, 6 (in use) and 7.
        while (checked < needed) {
            BibLine line;
            if (Lines.isEmpty()) {
                // Only a usable first bib starts a list; the box is put right when it is left.
                if (BibNumber(FirstBib) < 1)
                    return;
                line.Bib = TrimBlanks(FirstBib);
            } else {
                const QString last = Lines.last().Bib;
                const qsizetype blank = last.indexOf(u' ');
                line.Bib = QString::number(BibNumber(blank < 0 ? last : last.left(blank)) + 1);
            }
            line.Checked = true;
            Lines << line;
            checked = CountChecked(outside);
        }
        // Lines go from the end, unchecked ones too, until the count fits: if unchecking 5 added
        // an 8, checking 5 again makes 3 checked and the 8 is removed.
        while (checked > needed && !Lines.isEmpty()) {
            if (Lines.last().Checked)
                --checked;
            Lines.removeLast();
        }
    });
}

void BibAssignList::SetChecked(const SexType &half, int row, bool checked)
{
    GuardedVoid(Module, 103, [&] {
        if (row < 0 || row >= Lines.size())
            return;
        Lines[row].Checked = checked;
        Fill(half);
    });
}

QString BibAssignList::LastBibText() const
{
    if (Lines.isEmpty())
        return QStringLiteral("Last Bib needed");
    return QStringLiteral("Last Bib   ") + Lines.last().Text();
}

bool BibAssignList::LeaveFirstBib()
{
    return Guarded(Module, 104, false, [&] {
        if (BibNumber(FirstBib) >= 1)
            return true;
        ThePrompts().warning(QStringLiteral("Invalid numeric value, must be 1 or higher"));
        FirstBib = QStringLiteral("1");
        return false;
    });
}

int BibAssignList::AssignBibs(SexType &half) const
{
    return Guarded(Module, 105, 0, [&] {
        int given = 0;
        int position = Start;
        for (const BibLine &line : Lines) {
            if (!line.Checked || line.InUse)
                continue;
            if (position < 1 || position > Fini || position > half.NumberComps)
                break;
            half.Comp[position].Bib = line.Bib;
            MarkCompetitorChanged(half.Comp[position]);
            ++given;
            ++position;
        }
        return given;
    });
}

} // namespace pistora
