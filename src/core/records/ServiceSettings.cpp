#include "core/records/ServiceSettings.h"

#include <QSettings>

namespace pistora {

namespace {

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

} // namespace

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
    s.sync();
}

QString PageUrl(const QString &site, const QString &page)
{
    QString base = site.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("https://"));
    if (base.endsWith(u'/'))
        return base + (page.startsWith(u'/') ? page.mid(1) : page);
    return base + (page.startsWith(u'/') ? page : u'/' + page);
}

} // namespace pistora
