/*
 * Answers the checks and makes the data changes behind run data, judging counts, half swapping and
 * name swapping, while showing no dialog itself: questions and refusals go back to the caller as
 * text. A copy between halves starts with CopiedRunDataEmpty, goes through EmptyRunDataQuestion if
 * that is true, and ends in CopyRunDataFromOtherHalf. A swap starts with SwapHalvesRefusal, then
 * SwapHalvesQuestion, then SwapHalves. The functions that change data do not repeat those checks,
 * so the caller has to keep the order. Nothing is remembered between calls.
 */
#include "frame/rules/RunDataRules.h"

#include "core/base/ErrorTrace.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <cmath>
#include <memory>
#include <utility>

namespace pistora {

namespace {
constexpr const char *Module = "Main";
}

qint64 FahrenheitToCelsius(qint64 fahrenheit)
{
    // The 5.0 forces floating-point division; integer division would cut toward zero. For 20 the
    // value is -12 * 5 / 9 = -6.67, which rounds to -7, where integers would give -6.
    return qint64(std::nearbyint(double(fahrenheit - 32) * 5.0 / 9.0));
}

bool ConvertFahrenheitText(QString &text)
{
    return Guarded(Module, 701, false, [&] {
        // The size test comes first so that back() is not reached on an empty text, and a lone "F"
        // stays as typed.
        if (text.size() < 2 || (text.back() != u'F' && text.back() != u'f'))
            return false;
        // "68F" loses its last character, 68 becomes 36 * 5 / 9 = 20, and the text becomes "20".
        // The result has no suffix, so a second call leaves it alone.
        text = QString::number(FahrenheitToCelsius(StrToInt64Safe(text.chopped(1))));
        return true;
    });
}

int CheckedCurrentRound(int currentRound, int rounds)
{
    // Round 3 of 2 becomes 2, and round 0 of 2 also becomes 2. With rounds at 0 no current round
    // can pass the test, so the result is 0.
    return currentRound >= 1 && currentRound <= rounds ? currentRound : rounds;
}

int CheckedBestCount(int best, int runs)
{
    // Best 2 of 3 stays 2, best 3 of 2 becomes 2, and with 0 runs the result is 0 whatever the
    // best count was.
    return best <= 0 || best > runs ? runs : best;
}

// Has to test the same fields that CopyRunDataFromOtherHalf writes. A field copied but not tested
// here could be cleared without the user being asked.
bool CopiedRunDataEmpty(const NonCompType &half)
{
    return Guarded(Module, 702, false, [&] {
        const HeaderDataType &h = half.Header;
        if (!h.Weather.isEmpty() || !h.Snow.isEmpty() || h.StartTemp != 0 || h.FinishTemp != 0)
            return false;
        for (int run = 1; run <= MaxRuns; ++run) {
            // Runs and forerunners are both counted from 1, and every run up to MaxRuns is tested,
            // not just those the race uses.
            const RunDataType &r = half.RunData[run];
            if (r.StartTime != 0 || r.NumGates != 0 || r.NumDirChanges != 0)
                return false;
            for (int f = 1; f <= MaxForerunners; ++f)
                if (r.Forunner[f] != OfficialType())
                    return false;
        }
        return true;
    });
}

void CopyRunDataFromOtherHalf(const NonCompType &from, NonCompType &to)
{
    // Empty values are copied like any others, so they overwrite what the target half held.
    GuardedVoid(Module, 703, [&] {
        to.Header.Weather = from.Header.Weather;
        to.Header.Snow = from.Header.Snow;
        to.Header.StartTemp = from.Header.StartTemp;
        to.Header.FinishTemp = from.Header.FinishTemp;
        for (int run = 1; run <= MaxRuns; ++run) {
            to.RunData[run].StartTime = from.RunData[run].StartTime;
            to.RunData[run].NumGates = from.RunData[run].NumGates;
            to.RunData[run].NumDirChanges = from.RunData[run].NumDirChanges;
            to.RunData[run].Forunner = from.RunData[run].Forunner;
        }
    });
}

QString EmptyRunDataQuestion()
{
    return QStringLiteral("The other gender has no Run Data to copy.\r\rCopying will clear the weather, "
                          "temperatures, start times\rand forerunners of this gender.\r\rAre you sure?");
}

QString SwapHalvesRefusal(const RaceType &race, bool timingScreenShowing, int queuedLiveResults)
{
    // The first reason that applies is the one reported. The masters flag is looked up in both
    // halves, so either one is enough to refuse.
    if (timingScreenShowing)
        return QStringLiteral("Sorry, Can't swap the genders while timing screen is enabled");
    if (queuedLiveResults > 0)
        return QStringLiteral("Sorry, Can't swap the genders while there is still Zentrova data to be sent.\r\r"
                              "Wait until it's all sent, then try again.");
    if (race.Sex[1].NonComp.Header.Masters || race.Sex[2].NonComp.Header.Masters)
        return QStringLiteral("Sorry, a Masters race can not be swapped.\r\rMasters allows you to have both "
                              "sexes\rin the same 'race' and to keep consistency\rthey're always kept in the "
                              "Male data section.");
    return {};
}

QString SwapHalvesQuestion()
{
    return QStringLiteral("ARE YOU SURE?\r\rThis will swap all the Women's data with the Men's data\r\rOnly use "
                          "this option if you have accidentally loaded\rcompetitors etc. into the wrong "
                          "gender.\r\rIf you accidentally take this option simply do it again to undo.");
}

void SwapHalves(RaceType &race)
{
    GuardedVoid(Module, 704, [&] {
        SexType &a = race.Sex[1];
        SexType &b = race.Sex[2];
        // Competitor by competitor: a whole half is too large to hold on the stack.
        for (int i = 1; i <= MaxCompetitors; ++i)
            std::swap(a.Comp[i], b.Comp[i]);
        for (int i = 1; i <= MaxHidden; ++i)
            std::swap(a.Hidden[i], b.Hidden[i]);
        // The temporary lives on the heap, where std::swap would put a whole NonCompType on the
        // stack. The order matters: the first half must be moved out before the second is moved
        // into it.
        auto held = std::make_unique<NonCompType>(std::move(a.NonComp));
        a.NonComp = std::move(b.NonComp);
        b.NonComp = std::move(*held);
        // The counts have to travel with the slots they describe, otherwise each half would keep
        // the other's length.
        std::swap(a.NumberComps, b.NumberComps);
        std::swap(a.NumberHidden, b.NumberHidden);
    });
}

QString SwapFirstLastName(const QString &name)
{
    // The name-part functions take a competitor, so a throwaway one carries the name. The result
    // has a comma again and can be swapped back.
    CompetitorType c;
    c.Name = name;
    if (!name.contains(u','))
        return name;
    return CompetitorFirstName(c) + QStringLiteral(", ") + CompetitorLastName(c);
}

QString SwapFirstLastNamesQuestion()
{
    return QStringLiteral("Note: This is an option that would not typically be used!\rIt is included to help "
                          "correct data entered or imported incorrectly.\r\rThis will swap first and last names "
                          "for the selected block (or all\rcompetitors if a block is not selected).\r\rContinue?");
}

QString USCSAEventInformation()
{
    return QStringLiteral(
        " When set to be a USCSA event:\r\r - There will be additional fields in the Edit Competitor screen "
        "for\r   'USCSA Number' and for 'USCSA Class'. USCSA Class is a mandatory field\r   for sending the "
        "results to USCSA and must be set to one of the drop\r   down choices of  'A',  'B', 'Individual' or "
        "'Unscored/Guest'.\r - There is an option to download the USCSA Competitor List on the \r   "
        "Factors/Lists tab. All entries must be validated to this list which\r   is done automatically when "
        "competitors are entered. Competitors must\r   have a valid USCSA number to set a USCSA Class of \"A\" "
        "or \"B\".\r - There will be an additional field in 'Block Edit' to set the USCSA Class.\r - There will "
        "be an additional report in the report menu: 'USCSA Team Scoring'\r   which calculates the ghost time, "
        "assigns points and ranks the teams.\r - A button will be available on the Competitors Tab to send "
        "Race\r   Results to USCSA. Before doing this the data is verified to meet\r   Class rules listed "
        "above.\r - Two additional options will be visible below on this screen to allow\r   USCSA information "
        "be displayed on the Competitors tab.\r - There will be options on the top right of the Factors/Lists "
        "tab to download\r   USCSA Competitors List");
}

QString ZentrovaSendDataInformation()
{
    return QStringLiteral(
        "Uncheck this box if you don't want data sent to Zentrova.\r\rThe most likely reason to use this "
        "feature would be if the\ralready-registered race file has been copied so more than one\rinstance "
        "exists. This is often the case when the file has\rbeen duplicated to be used for system B timing.");
}

} // namespace pistora
