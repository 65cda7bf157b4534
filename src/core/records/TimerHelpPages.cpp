/*
 * Reads the timer help links from the per-user settings into a fresh record on each call, so a
 * changed setting is picked up by the next call.
 */
#include "core/records/TimerHelpPages.h"

#include <QSettings>

namespace pistora {

TimerHelpPagesType TimerHelpPages()
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"), QStringLiteral("Pistora"));
    // The keys share one group; a missing one gives empty text.
    const auto page = [&](const char *key) { return s.value(QStringLiteral("Timer Help/") + QLatin1String(key)).toString(); };
    TimerHelpPagesType pages;
    pages.TimyConnectionHelp = page("Timy Connection Help");
    pages.TimyDriverDownload = page("Timy Driver Download");
    pages.TimyQuickstartGuide = page("Timy Quickstart Guide");
    pages.TimingDealer = page("Timing Dealer");
    pages.TimerMaker = page("Timer Maker");
    pages.TimerMakerFAQ = page("Timer Maker FAQ");
    return pages;
}

} // namespace pistora
