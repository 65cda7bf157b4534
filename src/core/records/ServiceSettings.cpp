/*
 * Loads and saves per-user service addresses, server accounts and e-mail addresses through
 * QSettings. Each reader opens the store afresh and returns a filled record by value, and its
 * matching Set function writes the whole record back, so a caller changing one field should start
 * from a record just read. Passwords are sealed on the way out and unsealed on the way in, while
 * ports outside the valid range fall back to a default. PageUrl stands apart and only joins a site
 * and a page.
 */
#include "core/records/ServiceSettings.h"

#include "core/base/Secrets.h"

#include <QSettings>

namespace pistora {

namespace {

// Every reader and writer here opens its store through this, so they all see the same keys.
// QSettings cannot be copied; the returned object is built directly in the caller's variable.
QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

} // namespace

// A fallback given to value() applies only while the key is missing. Once SetServiceSettings has
// stored an empty FIS site, it reads back empty and the built-in address does not return.
ServiceSettingsType ServiceSettings()
{
    QSettings s = userSettings();
    ServiceSettingsType out;
    out.MakerSite = s.value(QStringLiteral("Services/Maker Site")).toString();
    out.ZentrovaSite = s.value(QStringLiteral("Services/Zentrova Site")).toString();
    out.FISSite = s.value(QStringLiteral("Services/FIS Site"), QStringLiteral("https://www.fis-ski.com")).toString();
    out.ZentrovaServer = s.value(QStringLiteral("Services/Zentrova Server")).toString();
    out.ZentrovaProductCode = s.value(QStringLiteral("Services/Zentrova Product Code")).toString();
    out.DiagnosticsPublisher =
        s.value(QStringLiteral("Services/Diagnostics Publisher"), out.DiagnosticsPublisher).toString();
    out.VolaDocumentation = s.value(QStringLiteral("Services/Vola Documentation")).toString();
    out.FISLiveServer = s.value(QStringLiteral("Services/FIS Live Server")).toString().trimmed();
    // Sealed as the program writes it, or typed in by hand.
    const QString company = s.value(QStringLiteral("Services/FIS Live Company Password")).toString();
    out.FISLiveCompanyPassword = IsProtectedSecret(company) ? UnprotectSecret(company) : company;
    out.FISLiveHelpPage = s.value(QStringLiteral("Services/FIS Live Help Page")).toString().trimmed();
    return out;
}

void SetServiceSettings(const ServiceSettingsType &settings)
{
    QSettings s = userSettings();
    s.setValue(QStringLiteral("Services/Maker Site"), settings.MakerSite);
    s.setValue(QStringLiteral("Services/Zentrova Site"), settings.ZentrovaSite);
    s.setValue(QStringLiteral("Services/FIS Site"), settings.FISSite);
    s.setValue(QStringLiteral("Services/Zentrova Server"), settings.ZentrovaServer);
    s.setValue(QStringLiteral("Services/Zentrova Product Code"), settings.ZentrovaProductCode);
    s.setValue(QStringLiteral("Services/Diagnostics Publisher"), settings.DiagnosticsPublisher);
    s.setValue(QStringLiteral("Services/Vola Documentation"), settings.VolaDocumentation);
    s.setValue(QStringLiteral("Services/FIS Live Server"), settings.FISLiveServer);
    // An empty password is stored as empty text, without passing through ProtectSecret.
    s.setValue(QStringLiteral("Services/FIS Live Company Password"),
               settings.FISLiveCompanyPassword.isEmpty() ? QString() : ProtectSecret(settings.FISLiveCompanyPassword));
    s.setValue(QStringLiteral("Services/FIS Live Help Page"), settings.FISLiveHelpPage);
    s.sync();
}

namespace {

// Pairs each settings key with the EmailSettingsType member it fills. Reading and writing both
// walk this table, so a new address needs its member and one row here; a renamed key orphans the
// value already stored under the old one.
const struct {
    const char *Key;
    QString EmailSettingsType::*Field;
} EmailKeys[] = {
    {"EMail/Support Address", &EmailSettingsType::SupportAddress},
    {"EMail/FIS Alpine Results", &EmailSettingsType::FISAlpineResults},
    {"EMail/National Alpine Results", &EmailSettingsType::NationalAlpineResults},
    {"EMail/National Snowboard Results", &EmailSettingsType::NationalSnowboardResults},
    {"EMail/National Cross Country Results", &EmailSettingsType::NationalCrossCountryResults},
    {"EMail/National Contact", &EmailSettingsType::NationalContact},
    {"EMail/Canadian Race Entries", &EmailSettingsType::CanadianRaceEntries},
};

} // namespace

EmailSettingsType EmailSettings()
{
    const QSettings s = userSettings();
    EmailSettingsType out;
    for (const auto &k : EmailKeys)
        out.*k.Field = s.value(QString::fromLatin1(k.Key)).toString().trimmed();
    return out;
}

void SetEmailSettings(const EmailSettingsType &settings)
{
    QSettings s = userSettings();
    for (const auto &k : EmailKeys)
        s.setValue(QString::fromLatin1(k.Key), settings.*k.Field);
    s.sync();
}

namespace {

// A password as the settings file keeps it: sealed, or typed in by hand (taken as it is).
QString StoredPassword(const QSettings &s, const QString &key, const QString &fallback)
{
    // Only a missing key yields the fallback; a key present with empty text counts as set, so the
    // default does not come back.
    if (!s.contains(key))
        return fallback;
    const QString stored = s.value(key).toString();
    return IsProtectedSecret(stored) ? UnprotectSecret(stored) : stored;
}

// A port as the settings file keeps it; the fallback when it is missing or no port at all.
qint32 StoredPort(const QSettings &s, const QString &key, qint32 fallback)
{
    bool ok = false;
    // Text such as "abc" leaves ok false, while 0 and 70000 convert but fail the range test; each
    // case ends in the fallback. 65535 is the highest port accepted.
    const int port = s.value(key, fallback).toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : fallback;
}

// Falls back field by field: a group holding just a host still gets the default port, user and
// password.
ListServerType ReadListServer(const QSettings &s, const QString &group, const ListServerType &fallback)
{
    ListServerType out;
    out.Host = s.value(group + QStringLiteral("/Host"), fallback.Host).toString().trimmed();
    out.Port = StoredPort(s, group + QStringLiteral("/Port"), fallback.Port);
    out.UserName = s.value(group + QStringLiteral("/User"), fallback.UserName).toString();
    out.Password = StoredPassword(s, group + QStringLiteral("/Password"), fallback.Password);
    return out;
}

void WriteListServer(QSettings &s, const QString &group, const ListServerType &server)
{
    s.setValue(group + QStringLiteral("/Host"), server.Host);
    s.setValue(group + QStringLiteral("/Port"), server.Port);
    s.setValue(group + QStringLiteral("/User"), server.UserName);
    s.setValue(group + QStringLiteral("/Password"), ProtectSecret(server.Password));
}

} // namespace

ListServerSettingsType ListServerSettings()
{
    QSettings s = userSettings();
    // A default-built record supplies the fallbacks, so the initializers in the header stay the
    // one place where default ports and accounts are set.
    const ListServerSettingsType defaults;
    ListServerSettingsType out;
    out.National = ReadListServer(s, QStringLiteral("NationalPointsLists"), defaults.National);
    out.Canadian = ReadListServer(s, QStringLiteral("CanadianPointsLists"), defaults.Canadian);
    // The USCSA group is shared with USCSAResultsSettings, whose keys carry the word Results or
    // Web to stay apart.
    out.USCSAHost = s.value(QStringLiteral("USCSA/Host"), defaults.USCSAHost).toString().trimmed();
    out.USCSAPort = StoredPort(s, QStringLiteral("USCSA/Port"), defaults.USCSAPort);
    return out;
}

void SetListServerSettings(const ListServerSettingsType &settings)
{
    QSettings s = userSettings();
    WriteListServer(s, QStringLiteral("NationalPointsLists"), settings.National);
    WriteListServer(s, QStringLiteral("CanadianPointsLists"), settings.Canadian);
    s.setValue(QStringLiteral("USCSA/Host"), settings.USCSAHost);
    s.setValue(QStringLiteral("USCSA/Port"), settings.USCSAPort);
    s.sync();
}

// Only the port has a non-empty default here; the other fields come back empty until stored.
USCSAResultsSettingsType USCSAResultsSettings()
{
    const QSettings s = userSettings();
    const USCSAResultsSettingsType defaults;
    USCSAResultsSettingsType out;
    out.Host = s.value(QStringLiteral("USCSA/Results Host")).toString().trimmed();
    out.Port = StoredPort(s, QStringLiteral("USCSA/Results Port"), defaults.Port);
    out.UserName = s.value(QStringLiteral("USCSA/Results User")).toString();
    out.Password = StoredPassword(s, QStringLiteral("USCSA/Results Password"), QString());
    out.WebHost = s.value(QStringLiteral("USCSA/Web Host")).toString().trimmed();
    return out;
}

void SetUSCSAResultsSettings(const USCSAResultsSettingsType &settings)
{
    QSettings s = userSettings();
    s.setValue(QStringLiteral("USCSA/Results Host"), settings.Host);
    s.setValue(QStringLiteral("USCSA/Results Port"), settings.Port);
    s.setValue(QStringLiteral("USCSA/Results User"), settings.UserName);
    s.setValue(QStringLiteral("USCSA/Results Password"), ProtectSecret(settings.Password));
    s.setValue(QStringLiteral("USCSA/Web Host"), settings.WebHost);
    s.sync();
}

// Looks at one slash on each side of the join: "a/" with "/b" and "a" with "b" both end in "a/b".
// An empty page leaves the site with a closing slash.
QString PageUrl(const QString &site, const QString &page)
{
    QString base = site.trimmed();
    // Checked before the scheme is added; otherwise an unset site would turn into a bare scheme
    // and no longer read as empty.
    if (base.isEmpty())
        return {};
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("https://"));
    if (base.endsWith(u'/'))
        return base + (page.startsWith(u'/') ? page.mid(1) : page);
    return base + (page.startsWith(u'/') ? page : u'/' + page);
}

} // namespace pistora
