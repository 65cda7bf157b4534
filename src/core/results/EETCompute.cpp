/*
 * Works out replacement times from backup timing. For one set of the current half, CalcEET
 * compares the backup and electronic values of the reference competitors, averages the differences
 * once every reference is usable, and subtracts that average from the backup value of each
 * competitor listed as missed. Results and the state of each reference go to the global
 * EETCalculation, which the next call overwrites. Elapsed sets work in milliseconds and
 * time-of-day sets in microseconds, so each kind has its own rounding and its own signed text
 * helper.
 */
#include "core/results/EETCompute.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <limits>

namespace pistora {

CalcEETType EETCalculation;

namespace {

const char *const Module = "USSALib";

// Throws instead of wrapping: the limit is about 24.8 days for a difference in milliseconds, but
// only about 35.8 minutes for one in microseconds.
qint32 Fit32(qint64 value)
{
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw ERangeError("difference does not fit 32 bits");
    return static_cast<qint32>(value);
}

struct Backup {
    qint64 start = 0;
    qint64 finish = 0;
    qint64 elapsed = 0;
};

Backup BackupOf(const TimeType &run, int block)
{
    return block == 1 ? Backup{run.Alt1Start, run.Alt1Fini, run.Alt1Elapsed}
                      : Backup{run.Alt2Start, run.Alt2Fini, run.Alt2Elapsed};
}

// The backup elapsed time in milliseconds, cut to the precision the half's run times are cut
// to, so that it compares with the electronic run time digit for digit; 0 when there is none.
qint64 BackupElapsedMs(const Backup &b, const EETDataType &set, int precision)
{
    qint64 micro = 0;
    if (set.InputData == 1)
        micro = b.elapsed;
    else if (b.start != 0 && b.finish != 0)
        micro = b.finish - b.start;
    // With precision 100 a unit is 10000 microseconds: 61239999 / 10000 gives 6123, times 10 gives
    // 61230 ms. Digits are cut, not rounded. Precision must lie from 1 to 1000, as a larger one
    // makes unit / 1000 zero.
    const qint64 unit = 1000000 / precision; // microseconds per kept digit
    return (micro / unit) * (unit / 1000);
}

// The backup value a set compares: elapsed ms (type 0), or the start or finish time of day.
qint64 BackupValue(const Backup &b, const EETDataType &set, int precision)
{
    switch (set.EETType) {
    case 0:
        return BackupElapsedMs(b, set, precision);
    case 1:
        return b.start;
    default:
        return b.finish;
    }
}

bool FindInCurrentHalf(const QString &bib, int &position, ForerunnerForms forms)
{
    position = 0;
    if (TrimBlanks(bib).isEmpty())
        return false;
    return FindCompetitorByBib(CurrentHalf(), bib, position, forms);
}

} // namespace

void CalcEET(int n, ForerunnerForms forms)
{
    GuardedVoid(Module, 1601, [&] {
        // Reset before any check, so each early return leaves an empty result instead of that of
        // an earlier call.
        EETCalculation = CalcEETType();
        CalcEETType &calc = EETCalculation;
        if (n < 1 || n > MaxEETRecords)
            return;
        const SexType &half = CurrentHalf();
        const EETDataType &set = half.NonComp.EETData[n];
        if (set.EETrun < 0 || set.EETrun > 1 || set.SourceNum < 0 || set.SourceNum > 1)
            return;
        // BackupValue treats types other than 0 and 1 as finish, so unknown ones must stop here.
        if (set.EETType < 0 || set.EETType > 2)
            return;
        const int run = set.EETrun + 1;
        const int block = set.SourceNum + 1;
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);

        qint64 total = 0;
        int usable = 0;
        for (int k = 1; k <= EETReferenceCount; ++k) {
            GuardedVoid(Module, 1602, [&] {
                EETReferenceState &state = calc.ReferenceState[k];
                if (TrimBlanks(set.GoodComp[k]).isEmpty()) {
                    state = EETReferenceState::Empty;
                    return;
                }
                int position = 0;
                state = EETReferenceState::NotFound;
                if (!FindInCurrentHalf(set.GoodComp[k], position, forms))
                    return;
                const CompetitorType &c = half.Comp[position];
                const TimeType &t = c.Time[run];
                const Backup b = BackupOf(t, block);
                const qint64 backup = BackupValue(b, set, rules.precision);
                // A time of day without its electronic counterpart would compare with
                // midnight: such a competitor is no reference at all.
                const qint64 electronic = set.EETType == 0   ? RunTimeMs(c, run, rules)
                                          : set.EETType == 1 ? t.Start
                                                             : t.Finish;
                if (backup == 0) {
                    state = EETReferenceState::NoBackup;
                    return;
                }
                if (electronic == 0) {
                    state = EETReferenceState::NoElectronic;
                    return;
                }
                // Stays in place if Fit32 throws: the reference then counts neither in total nor
                // in usable.
                state = EETReferenceState::OutOfRange;
                qint32 diff = 0;
                if (set.EETType == 0) {
                    diff = Fit32(backup - electronic);
                    calc.GoodDiffString[k] = SignedDiffText(diff);
                } else {
                    // Each time is cut to 100 microseconds before subtracting, so 200 against 199
                    // gives 100 although they are 1 apart.
                    diff = Fit32((backup / 100 - electronic / 100) * 100);
                    calc.GoodDiffString[k] = SignedDiffText4(diff);
                }
                calc.GoodDiff[k] = diff;
                state = EETReferenceState::Usable;
                total += diff;
                ++usable;
            });
        }
        // A single unusable reference stops the calculation; the states and differences gathered
        // so far stay in the result.
        if (usable < EETReferenceCount)
            return;

        GuardedVoid(Module, 1603, [&] {
            // Converted before EETvalid is set, so a total that does not fit leaves the result not
            // marked valid.
            const qint32 tot = Fit32(total);
            calc.EETvalid = true;
            calc.EETtot = tot;
            qint32 ave = 0;
            if (set.EETType == 0) {
                calc.EETtotString = SignedDiffText(tot);
                // Divides by ten and rounds to 10 ms, halves away from zero. A total of 1250 gives
                // 120 with rest 50, so 130; -1250 gives -130.
                ave = (tot / 100) * 10;
                const qint32 rest = tot % 100;
                if (tot < 0 && rest <= -50)
                    ave -= 10;
                else if (tot >= 0 && rest >= 50)
                    ave += 10;
                calc.EETave = ave;
                calc.EETaveString = SignedDiffText(ave);
            } else {
                calc.EETtotString = SignedDiffText4(tot);
                // Divides by ten and rounds to 100 microseconds: 12500 gives 1250, digit 5 lifts
                // it to 1350, and the cut below makes it 1300.
                ave = tot / 10;
                const qint32 digit = (tot / 100) % 10;
                if (tot >= 0 && digit >= 5)
                    ave += 100;
                else if (tot < 0 && digit <= -5)
                    ave -= 100;
                ave = (ave / 100) * 100;
                calc.EETave = ave;
                calc.EETaveString = SignedDiffText4(ave);
            }
            for (int k = 1; k <= EETMissedCount; ++k) {
                int position = 0;
                if (!FindInCurrentHalf(set.EETComp[k], position, forms))
                    continue;
                const Backup b = BackupOf(half.Comp[position].Time[run], block);
                const qint64 v = BackupValue(b, set, rules.precision);
                // A backup of 61230 ms with an average of 130 gives 61100. Without a backup the
                // entry keeps its reset value.
                if (v != 0)
                    calc.EETtime[k] = v - ave;
            }
        });
    });
}

QString SignedDiffText(qint32 ms)
{
    return Guarded(Module, 1604, QString(), [&] {
        if (ms == 0)
            return PadLeft(QStringLiteral("0.00"), 13);
        // Negating the lowest 32-bit value needs 64 bits; 2147483648 is then capped at 2147483647
        // for the formatter.
        const qint64 magnitude = ms < 0 ? -static_cast<qint64>(ms) : ms;
        const qint32 shown = static_cast<qint32>(
            std::min<qint64>(magnitude, std::numeric_limits<qint32>::max()));
        const QString sign = ms < 0 ? QStringLiteral("-") : QStringLiteral("+");
        return PadLeft(sign + TrimBlanks(FormatTimeMs(shown, 12, TimePrecisionOf(CurrentHeader()))), 13);
    });
}

// Zero gets fixed text without a sign; other values are formatted from their magnitude, with the
// sign put in front before padding to 14 characters.
QString SignedDiffText4(qint64 microseconds)
{
    return Guarded(Module, 1605, QString(), [&] {
        if (microseconds == 0)
            return PadLeft(QStringLiteral("0.0000"), 14);
        const qint64 magnitude = microseconds < 0 ? -microseconds : microseconds;
        const QString sign = microseconds < 0 ? QStringLiteral("-") : QStringLiteral("+");
        return PadLeft(sign + TrimBlanks(FormatTime64TenThousandths(13, magnitude)), 14);
    });
}

} // namespace pistora
