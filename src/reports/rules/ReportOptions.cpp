#include "reports/rules/ReportOptions.h"

#include "core/base/ErrorTrace.h"
#include "core/records/ReportSettings.h"
#include "core/results/RaceCodes.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "ReportOptions";

bool CondensedSeedPoints = false;

// Built on the first call, so it is ready whenever a question is asked.
NoReportOptionWindows &Cancelling()
{
    static NoReportOptionWindows windows;
    return windows;
}

// Not owned: the windows must outlive their installation, or be replaced with nullptr before they
// are destroyed.
ReportOptionWindows *InstalledWindows = nullptr;

} // namespace

ReportOptionWindows::~ReportOptionWindows() = default;

// With only officials and number wanted, 390 - 32 - 56 - 56 - 32 gives 214; with no group wanted,
// 102 remains.
int ReportOptionsHeight(const ReportChoicesType &choices)
{
    int height = ReportOptionsFullHeight;
    if (!choices.WantPenalty)
        height -= PenaltyPanelHeight;
    if (!choices.WantInclude)
        height -= IncludePanelHeight;
    if (!choices.WantNumber)
        height -= NumberPanelHeight;
    if (!choices.WantOfficials)
        height -= OfficialsPanelHeight;
    if (!choices.WantClub)
        height -= ClubPanelHeight;
    if (!choices.WantClubFIS)
        height -= ClubFISPanelHeight;
    return height;
}

QString SeedCardStockCaption(SeedCardStock stock)
{
    switch (stock) {
    case SeedCardStock::Avery5161: return QStringLiteral("Avery 5161 - 1\" x 4\" labels, 20 per page");
    case SeedCardStock::Avery5163: return QStringLiteral("Avery 5163 - 2\" x 4\" labels, 10 per page");
    case SeedCardStock::BigWide: return QStringLiteral("Large Wide Labels - 1\" x 8\",  9 per page");
    }
    return QString();
}

bool SeedCardOffersIncludePoints(QChar raceLevel)
{
    return Guarded(Module, 101, false, [&] { return IsFISLevel(raceLevel); });
}

QString SeedCardIncludePointsCaption(const QString &listBody)
{
    return QStringLiteral("Include ") + listBody + QStringLiteral(" Points");
}

BXRoundBoxType BXRoundBox(int box, int rounds)
{
    static const char *const Captions[BXRoundCount] = {"Finals", "Semi Finals", "Quarter-F", "Qualifier", "Pre Qualifier"};
    BXRoundBoxType shown;
    // Keeps the index into Captions in range; such a box comes back hidden and without a caption.
    if (box < 1 || box > BXRoundCount)
        return shown;
    shown.Visible = box <= 2 || rounds >= box;
    shown.Caption = QString::fromLatin1(Captions[box - 1]);
    // The first round run (the last one in play) is the qualifier, whichever box shows it.
    if (box >= 3 && box == std::min(rounds, BXRoundCount))
        shown.Caption = QStringLiteral("Qualifier");
    return shown;
}

int BXWindowHeight(int rounds)
{
    // For example, 3 rounds give 253 - 2 x 24 = 205.
    return 253 - (BXRoundCount - std::clamp(rounds, 2, BXRoundCount)) * 24;
}

CondensedOptionsType CondensedOptions()
{
    // Filled by position, so the order must follow the fields of CondensedOptionsType; all are
    // bool, and a swap would still compile.
    return {ReportSettings.CondensedClass, ReportSettings.CondensedYOB, ReportSettings.CondensedTeam,
            ReportSettings.CondensedClub, CondensedSeedPoints};
}

void SetCondensedOptions(const CondensedOptionsType &options)
{
    ReportSettings.CondensedClass = options.Class;
    ReportSettings.CondensedYOB = options.YearOfBirth;
    ReportSettings.CondensedTeam = options.Team;
    ReportSettings.CondensedClub = options.Club;
    CondensedSeedPoints = options.SeedPoints;
}

ReportOptionWindows &TheReportOptionWindows()
{
    return InstalledWindows ? *InstalledWindows : Cancelling();
}

void InstallReportOptionWindows(ReportOptionWindows *windows)
{
    InstalledWindows = windows;
}

} // namespace pistora
