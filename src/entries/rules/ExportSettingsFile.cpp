/*
 * Converts export options to tagged settings elements and back, and supplies a preset, the System
 * B selection and the cleared state. Writing turns an ExportType into tag and value pairs, which
 * the helpers shared with the import settings put into a file. Reading lets ForEachSettingsElement
 * walk the lines and hand each element to a lambda that fills a fresh ExportType. The tag strings
 * of both directions must match, because an unknown tag is dropped without a message.
 */
#include "entries/rules/ExportSettingsFile.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"

namespace pistora {

namespace {

const char *const Module = "Export";

} // namespace

QString ExportSettingsFolder()
{
    return JoinPath(DataFolder, ExportSettingsFolderName);
}

QList<SettingsElement> ExportSettingsElements(const ExportType &settings, bool withUTF8)
{
    QList<SettingsElement> elements = {{QStringLiteral("Delimiter"), QString::number(settings.Delimiter)},
                                       {QStringLiteral("TimeFormat"), QString::number(settings.TimeFormat)},
                                       {QStringLiteral("Quoted"), BoolToTF(settings.QuotedTextFields)},
                                       {QStringLiteral("Header"), BoolToTF(settings.IncludeHeaderLine)}};
    // One element per column, in list order; the reader appends them in file order, so the order
    // of the exported columns survives a round trip.
    for (const QString &column : settings.ExportColumn)
        elements.append({QStringLiteral("ExportColumn"), column});
    if (withUTF8)
        elements.append({QStringLiteral("ExportUTFEight"), BoolToTF(settings.ExportUTF8)});
    return elements;
}

void EnsureExportSettingsFolder()
{
    GuardedVoid(Module, 201, [] {
        ExportType preset;
        preset.ExportColumn = {QStringLiteral("Bib"),
                               QStringLiteral("Class"),
                               QStringLiteral("Team"),
                               QStringLiteral("Full Name"),
                               QStringLiteral("First Run Result"),
                               QStringLiteral("Second Run Result"),
                               QStringLiteral("Combined Result")};
        const QString folder = ExportSettingsFolder();
        // The preset is written without the UTF-8 element, so reading it back leaves ExportUTF8 at
        // the default of ExportType.
        CreateSettingsFolder(folder, JoinPath(folder, ExportPresetName + u'.' + ExportSettingsExtension), ExportRoot,
                             ExportSettingsElements(preset, false));
    });
}

ExportType ExportSettingsFromLines(const QStringList &lines)
{
    ExportType settings;
    GuardedVoid(Module, 202, [&] {
        // The number is 0 when the value is no number, so a damaged Delimiter or TimeFormat reads
        // as 0. Flags count as set only for exactly "T"; a lower-case "t" reads as false.
        ForEachSettingsElement(lines, ExportRoot, [&](const QString &tag, const QString &value, qint32 number) {
            if (tag == QLatin1String("Delimiter"))
                settings.Delimiter = number;
            else if (tag == QLatin1String("TimeFormat"))
                settings.TimeFormat = number;
            else if (tag == QLatin1String("Quoted"))
                settings.QuotedTextFields = value == QLatin1String("T");
            else if (tag == QLatin1String("Header"))
                settings.IncludeHeaderLine = value == QLatin1String("T");
            else if (tag == QLatin1String("ExportUTFEight"))
                settings.ExportUTF8 = value == QLatin1String("T");
            else if (tag == QLatin1String("ExportColumn"))
                settings.ExportColumn << TrimWhiteSpace(value);
        });
    });
    return settings;
}

ExportType SystemBExportSettings(const ExportType &current)
{
    // Starting from a fresh ExportType resets whatever is not copied from the current settings,
    // here everything but the time format and the new column list.
    ExportType settings;
    settings.TimeFormat = current.TimeFormat;
    settings.ExportColumn = {QStringLiteral("Bib"), QStringLiteral("First Run Start TOD"),
                             QStringLiteral("First Run Finish TOD"), QStringLiteral("Second Run Start TOD"),
                             QStringLiteral("Second Run Finish TOD")};
    return settings;
}

ExportType ClearedExportSettings(const ExportType &current)
{
    ExportType settings;
    settings.ExportUTF8 = current.ExportUTF8;
    return settings;
}

} // namespace pistora
