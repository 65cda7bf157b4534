#pragma once

// The program defaults: presets for new races, options, and the settings of the other windows,
// kept in the defaults file.

#include "RaceData.h"

namespace pistora {

struct OptionsType {
    bool AutoSort = false;       // sort before each report without asking
    bool AutoCapitalize = false; // names typed are upper-cased
    qint32 MinutesPerSave = 0;   // "Save every", minutes; 0 = never
    qint32 MinutesPerBackup = 0; // "Backup every", minutes; 0 = never
    qint32 BackupsToKeep = 0;    // 999 = all
    bool AutoPrintLog = false;   // print the timing log page by page
    QString ProxyServer;         // empty = no proxy
    QString ProxyUserName;
    QString ProxyPassword;
    qint32 ProxyPort = 0;
};

struct DefaultsType {
    HeaderDataType Header;
    OfficialsDataType Officials;
    RunsDataType RunData;
    FFactorsDataType FFactors;
    OptionsType Options;
    QString CurrentRace;          // full path of the open race file
    Array1<QString, 6> RecentRace; // most recent first
    qint32 ReportLanguage = 0;    // 0 English, 1 French
    ReportGraphicsType ReportGraphics;
    bool FactorsUpdated2223x = false; // this season's new-season housekeeping is done
};

extern DefaultsType ProgramDefaults;

} // namespace pistora
