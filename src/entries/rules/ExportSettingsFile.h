#pragma once

// The named settings files of the competitor export (".PistoraExport" in the data folder's
// "Export Settings" folder).

#include "core/records/ImportExportSettings.h"
#include "entries/rules/ImportSettingsFile.h"

#include <QString>
#include <QStringList>

namespace pistora {

inline const QString ExportSettingsFolderName = QStringLiteral("Export Settings");
inline const QString ExportSettingsExtension = QStringLiteral("PistoraExport");
inline const QString ExportSettingsFilter = QStringLiteral("Export Settings  (*.PistoraExport)|*.PistoraExport");
inline const QString ExportPresetName = QStringLiteral("DOS tmg format");
inline const QString ExportRoot = QStringLiteral("ExportOptions");

QString ExportSettingsFolder();
// Creates the folder with its preset when the folder is missing; an existing folder is left as
// it is. Failures are ignored.
void EnsureExportSettingsFolder();

// The elements a settings file holds for the export settings.
QList<SettingsElement> ExportSettingsElements(const ExportType &settings, bool withUTF8 = true);
// Reads export settings from the lines of a file, starting from cleared settings.
ExportType ExportSettingsFromLines(const QStringList &lines);

// The settings "set to Export System B Times" gives: the bib and the four times of day, comma
// separated, no quoting, no header, not UTF-8; the time format is kept.
ExportType SystemBExportSettings(const ExportType &current);
// The settings "Clear" gives: comma, the first time format, no quoting, no header, no fields;
// the UTF-8 choice is kept.
ExportType ClearedExportSettings(const ExportType &current);

} // namespace pistora
