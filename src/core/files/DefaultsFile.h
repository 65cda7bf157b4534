#pragma once

// The defaults file: ProgramDefaults and the settings of the other windows (timing-log port,
// companion port, live-results connection, condensed report columns, UDP boards, graphic report
// settings, diagnostics capture, dual-course colours, digital scoreboard picture, import and export
// settings) in the element format of the race file.

#include "core/model/Defaults.h"
#include "core/files/FieldTable.h"
#include "core/files/XmlFormat.h"

namespace pistora {

struct ImportType;
struct ExportType;

inline const QString DefaultsFileBaseName = QStringLiteral("Pistora Defaults.Pistora");
inline const QString OldDefaultsFileBaseName = QStringLiteral("Pistora Defaults.xml");

// Full path of the defaults file in the data folder, and of the name older versions used.
QString DefaultsFileName();
QString OldDefaultsFileName();
bool DefaultsFileExists();

inline const QString DefaultsRootTag = QStringLiteral("QVL_USSA_FIS_Defaults");

// Files this program writes say so in their first element. Such a file holds every value that is
// not zero, empty or false, so it is read into cleared records: a setting the user made 0, empty
// or false stays so. A file without it is read over the built-in values, as older files expect.
inline const QString DefaultsFormTag = QStringLiteral("DefaultsForm");
inline constexpr int WholeDefaultsForm = 2;

// Writes the whole file from ProgramDefaults and the window settings, replacing the old file
// whole or not at all. False (after "Unable to Save Defaults File") when it was not saved, and
// false without a word while the file is one read in part that the user chose to keep as found.
bool SaveDefaultsFile();

struct DefaultsReadResult {
    bool Read = false;      // the file held defaults and they were taken
    int FailedElements = 0; // elements that could not be taken (each is in the error trace)
    // The file ended before the defaults did (its root or a section in it not closed): what it
    // held was read, and the file as found was kept in the backups folder.
    bool CutShort = false;
    // A file that could not be read is kept under this name beside it, and one cut short under
    // this name in the backups folder; empty when no copy was made.
    QString KeptAs;
    // The file is not saved over (a file cut short, as the user chose or when no copy was made).
    bool KeptAsFound = false;
};

// Reads the defaults file into ProgramDefaults and the window settings; called once at start-up
// after ProgramDefaults has its built-in values. A file that cannot be read is never deleted: it
// is moved aside, the user is told where it went, and the built-in values stay in force. A file
// cut short is read as far as it goes and kept as found in the backups folder; the user is told
// and chooses whether the settings are saved over it from now on.
DefaultsReadResult ReadDefaultsFile();

// The document, as SaveDefaultsFile writes it and ReadDefaultsFile reads it.
void WriteDefaultsDocument(XmlWriter &out);
// True when the document held the root element.
bool ReadDefaultsDocument(XmlReader &in);

// The tables of the sections (FieldTable.h): each section is described once, and its writer and
// reader below both run its table. The file's presets of the header, officials, run data and
// factors are the race file's sections (RaceFile.h).
const FieldTable<OptionsType> &OptionsFields();
const FieldTable<ClassItemType> &ClassItemFields();
// The age classes; the masters table also keeps its minimum age.
const FieldTable<ClassDataType> &ClassDataFields();
const FieldTable<ClassDataType> &MastersClassDataFields();
// The timing set-up, with the settings of the timing and scoreboard windows kept in it.
const FieldTable<TimingDataType> &TimingDataFields();
const FieldTable<ImportType> &ImportOptionsFields();
const FieldTable<ExportType> &ExportOptionsFields();
// The elements under the root: the defaults and the settings of the other windows.
const FieldTable<DefaultsType> &DefaultsFields();

// Section writers.
void WriteOptionsXml(XmlWriter &out, const OptionsType &options);
void WriteClassDataXml(XmlWriter &out, const QString &tag, const ClassDataType &table);
void WriteTimingDataXml(XmlWriter &out, const TimingDataType &timing);
void WriteImportExportOptionsXml(XmlWriter &out, const ImportType &import, const ExportType &exportSettings);
void WriteRTNMXml(XmlWriter &out, const Array1<QString, MaxRTNMTexts> &texts);

// Section readers, each called after its opening tag and reading up to its closing tag.
void ReadOptionsXml(XmlReader &in, OptionsType &options);
void ReadClassDataXml(XmlReader &in, const QString &tag, ClassDataType &table);
void ReadTimingDataXml(XmlReader &in, TimingDataType &timing);
void ReadImportOptionsXml(XmlReader &in, ImportType &import);
void ReadExportOptionsXml(XmlReader &in, ExportType &exportSettings);

// The file an unreadable defaults file is moved to: beside it, named by the date and time, never
// one that exists.
QString UnreadableDefaultsName(const QString &path);

} // namespace pistora
