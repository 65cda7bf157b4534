#pragma once

#include <QString>

namespace pistora {

// Where the program's web services are. These are per-user settings; with an address left empty
// the service is off and nothing is sent there. An address without a scheme is reached by HTTPS.
struct ServiceSettingsType {
    QString MakerSite;    // the maker's pages: update check, downloads, error log, diagnostics, relay
    QString ZentrovaSite; // the Zentrova live-results site the public sees (listing links, help pages)
    QString FISSite;      // the FIS web site (help links only)
    // The Zentrova service the live-results client talks to (registration, uploads, listings).
    QString ZentrovaServer;
    // The letter that names this program to the Zentrova service in every request.
    QString ZentrovaProductCode;
    // Who receives the diagnostics, as the capture window names them.
    QString DiagnosticsPublisher = QStringLiteral("Quorvel");
    // The maker's page on working with the Vola timing program (empty: the link does nothing).
    QString VolaDocumentation;
    // The FIS live timing server (host name; the ports are the halves'), the timing company's
    // password used for races it registered (kept sealed in the file), and the help page on FIS
    // live timing.
    QString FISLiveServer;
    QString FISLiveCompanyPassword;
    QString FISLiveHelpPage;
};

ServiceSettingsType ServiceSettings();
void SetServiceSettings(const ServiceSettingsType &settings);

// One server the federation lists come from. The password is kept sealed in the settings file
// (Secrets.h); in memory it is plain.
struct ListServerType {
    QString Host; // empty = not set up: nothing is sent there
    qint32 Port = 21;
    QString UserName;
    QString Password;
    bool operator==(const ListServerType &) const = default;
};

// The points-list servers (the national federation's and the Canadian provincial federation's,
// both FTP) and the collegiate association's results server (HTTP), with their accounts.
struct ListServerSettingsType {
    ListServerType National{QString(), 7994, QStringLiteral("anonymous"), QStringLiteral("guests@pistoratiming")};
    ListServerType Canadian{QString(), 21, QString(), QString()};
    QString USCSAHost;
    qint32 USCSAPort = 8080;
    bool operator==(const ListServerSettingsType &) const = default;
};

ListServerSettingsType ListServerSettings();
void SetListServerSettings(const ListServerSettingsType &settings);

// The collegiate association's results server (FTP, [USCSA] in the settings file) and its web host,
// which names the results schema. No account is built in: with no host set nothing is sent there.
// The password is kept sealed in the settings file; in memory it is plain.
struct USCSAResultsSettingsType {
    QString Host;
    qint32 Port = 21;
    QString UserName;
    QString Password;
    QString WebHost;
    bool operator==(const USCSAResultsSettingsType &) const = default;
};

USCSAResultsSettingsType USCSAResultsSettings();
void SetUSCSAResultsSettings(const USCSAResultsSettingsType &settings);

// The addresses the e-mail dialogs offer ([EMail] in the settings file); an address left empty is
// not offered.
struct EmailSettingsType {
    QString SupportAddress;              // "To Quorvel" of the race-file e-mail
    QString FISAlpineResults;            // FIS alpine results desk (FIS levels)
    QString NationalAlpineResults;       // the national federation's alpine results desk
    QString NationalSnowboardResults;    // its snowboard results desk
    QString NationalCrossCountryResults; // its cross-country results desk
    QString NationalContact;             // a further national contact (FIS levels)
    QString CanadianRaceEntries;         // the Canadian federation's race entries desk
    bool operator==(const EmailSettingsType &) const = default;
};

EmailSettingsType EmailSettings();
void SetEmailSettings(const EmailSettingsType &settings);

// The address of a page of a site ("https://host/" + "updatesPS.php"); empty when the site is not
// set. A site given without a scheme gets "https://".
QString PageUrl(const QString &site, const QString &page);

} // namespace pistora
