#pragma once

// The named settings files of the competitor import (".PistoraImport" in the data folder's
// "Import Settings" folder); what the import and the export settings files share: their element
// lines, their folder with its preset, the questions that save and load them; and the folders the
// two file dialogs last used.

#include "core/records/ImportExportSettings.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace pistora {

inline const QString ImportSettingsFolderName = QStringLiteral("Import Settings");
inline const QString ImportSettingsExtension = QStringLiteral("PistoraImport");
inline const QString ImportSettingsFilter = QStringLiteral("Import Settings  (*.PistoraImport)|*.PistoraImport");
inline const QString ImportPresetName = QStringLiteral("DOS tmg format");

// The folders the import's and the export's file dialogs open in; empty until one was used, which
// means the data folder.
extern QString LastImportFolder;
extern QString LastExportFolder;
QString ImportFolderToOffer();
QString ExportFolderToOffer();

// One line of a settings file: its tag (empty for the declaration, for a line without "<" and for
// any line holding "?"), its value and the value as a 32-bit number (0 when it is none).
// "<ImportOptions>" gives the tag "ImportOptions", "</ImportOptions>" the tag "/ImportOptions",
// "  <Delimiter>1</Delimiter>" the tag "Delimiter", the value "1" and the number 1.
void ReadSettingsElement(const QString &line, QString &tag, QString &value, qint32 &number);

// The lines of a settings file: the declaration, the root element, one element a line indented by
// two blanks, the root's end; written in the code page with CR LF line ends, through the safe
// writer. Values are written as they stand.
struct SettingsElement {
    QString Tag;
    QString Value;
};
QByteArray SettingsFileBytes(const QString &root, const QList<SettingsElement> &elements);
bool WriteSettingsFile(const QString &path, const QString &root, const QList<SettingsElement> &elements);
// The lines of a settings file read in the code page; false when it cannot be read.
bool ReadSettingsFileLines(const QString &path, QStringList &lines);
// Runs `element` for each line inside the root element: from the line after "<root>" up to
// "</root>" or the end of the lines; nothing when the root never starts.
void ForEachSettingsElement(const QStringList &lines, const QString &root,
                            const std::function<void(const QString &tag, const QString &value, qint32 number)> &element);
// Creates a settings folder holding its one preset file when the folder is missing; an existing
// folder, or no data folder, is left as it is. Failures are ignored.
void CreateSettingsFolder(const QString &folder, const QString &presetPath, const QString &root,
                          const QList<SettingsElement> &preset);

// The settings file dialogs of the import and the export. Saving asks for a name in the folder
// (the extension added when missing) until the user keeps a new one or agrees to replace an old
// one, and writes the elements there; `failure` is shown when that fails. Loading asks for a file
// and reads its lines; false when the user cancels or the file is locked or cannot be read (the
// user was told).
void SaveSettingsFileAs(const QString &title, const QString &folder, const QString &filter, const QString &extension,
                        const QString &root, const QList<SettingsElement> &elements, const QString &failure);
bool ChooseSettingsFileLines(const QString &title, const QString &folder, const QString &filter, QStringList &lines);

// The settings folder of the import, in the data folder.
QString ImportSettingsFolder();
// Creates the folder with its preset when the folder is missing; an existing folder is left as
// it is. Failures are ignored.
void EnsureImportSettingsFolder();

// The elements a settings file holds for the import settings (without the detection choice,
// which stays with the dialog).
QList<SettingsElement> ImportSettingsElements(const ImportType &settings, bool withUTF8 = true);
// Reads import settings from the lines of a file: everything from the "ImportOptions" line up to
// its end (or the end of the file), starting from cleared settings.
ImportType ImportSettingsFromLines(const QStringList &lines);

// Settings file names get their extension when the name chosen has another or none.
QString WithSettingsExtension(const QString &path, const QString &extension);

} // namespace pistora
