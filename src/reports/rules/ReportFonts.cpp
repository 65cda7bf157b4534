#include "reports/rules/ReportFonts.h"

#include "core/base/ErrorTrace.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

const char *const CarriedFonts[] = {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                    "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                    "LiberationSans-Italic.ttf",  "LiberationSans-BoldItalic.ttf"};

bool StandsForMono(const QString &family)
{
    return family.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0 ||
           family.compare(ReportMonoFamily(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ReportMonoFamily()
{
    return QStringLiteral("Liberation Mono");
}

QString ReportSansFamily()
{
    return QStringLiteral("Liberation Sans");
}

bool LoadReportFonts()
{
    // The font database is the application's; before it exists there is nothing to load into.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    static const bool loaded = [] {
        bool all = true;
        for (const char *file : CarriedFonts) {
            if (QFontDatabase::addApplicationFont(QStringLiteral(":/reports/fonts/") + QLatin1String(file)) < 0) {
                LogErrorTrace(QString::fromLatin1(Module), 3101, QStringLiteral("EInOutError"));
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}

QFont ReportFontFor(const QString &family)
{
    LoadReportFonts();
    QFont font;
    // One family and no list of stand-ins: a name the database lacks must not fall to a look-alike.
    font.setFamilies({StandsForMono(family) ? ReportMonoFamily() : ReportSansFamily()});
    font.setStyleHint(StandsForMono(family) ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

} // namespace pistora
