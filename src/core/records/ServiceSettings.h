#pragma once

#include <QString>

namespace pistora {

// Where the program's web services are. These are per-user settings; with an address left empty
// the service is off and nothing is sent there.
struct ServiceSettingsType {
    QString MakerSite;    // the maker's pages: update check, downloads, error log, diagnostics, relay
    QString ZentrovaSite; // the Zentrova live-results service
    QString FISSite;      // the FIS web site (help links only)
};

ServiceSettingsType ServiceSettings();
void SetServiceSettings(const ServiceSettingsType &settings);

// The address of a page of a site ("https://host/" + "updatesPS.php"); empty when the site is not set.
QString PageUrl(const QString &site, const QString &page);

} // namespace pistora
