#pragma once

// The web pages the timer set-up links to about the ALGE Timy. They are per-user settings
// ("Timer Help/..." in Quorvel/Pistora), empty until set: a link without its page says so.

#include <QString>

namespace pistora {

struct TimerHelpPagesType {
    QString TimyConnectionHelp; // the product's help page about connecting a Timy3 ("Click Here")
    QString TimyDriverDownload; // the timer maker's driver download page
    QString TimyQuickstartGuide; // the quick-start guide as a PDF document
    QString TimingDealer;       // a timing dealer's web site
    QString TimerMaker;         // the timer maker's web site
    QString TimerMakerFAQ;      // the timer maker's FAQ page
};

TimerHelpPagesType TimerHelpPages();

} // namespace pistora
