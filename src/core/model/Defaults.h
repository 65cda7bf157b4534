#pragma once

// The program defaults: presets for new races, options, the timing set-up and the settings of the
// other windows, kept in the defaults file.

#include "core/model/RaceData.h"
#include "core/records/TimingSetup.h"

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
    QString ProxyPassword;       // plain in memory; the defaults file keeps it protected
    qint32 ProxyPort = 0;

    bool operator==(const OptionsType &) const = default;
};

inline constexpr int MaxClassItems = 15;

struct ClassItemType {
    qint32 ClassAge = 0; // the highest age in the class; 99 = open
    QString ClassDescription;
    bool operator==(const ClassItemType &) const = default;
};

// An age-class table: the regular classes, or the masters classes with their minimum age.
struct ClassDataType {
    Array1<ClassItemType, MaxClassItems> ClassItem;
    qint32 MastersMinAge = 0; // masters table only; 0 means 18 when classes are looked up
    bool operator==(const ClassDataType &) const = default;
};

inline constexpr int MaxRecentRaces = 6;
inline constexpr int MaxRTNMTexts = 30;

struct DefaultsType {
    HeaderDataType Header;
    OfficialsDataType Officials;
    RunsDataType RunData;
    FFactorsDataType FFactors;
    OptionsType Options;
    QString CurrentRace;                         // full path of the open race file
    Array1<QString, MaxRecentRaces> RecentRace;  // most recent first
    ClassDataType ClassData;
    bool UseUsersSMTPServer = false;             // send e-mail through the user's own mail server
    QString UsersSMTPServer;
    QString UsersSMTPUserName;
    qint32 UsersSMTPPort = 0;
    QString FTPProxyIP;
    qint32 FTPProxyPort = 0;
    TimingDataType TimingData;                   // timer and scoreboard set-up
    ClassDataType MastersClassData;
    // The first year of the season whose new-season housekeeping is done (0: none), kept under
    // that season's key ("FactorsUpdated2223x" for 2022 / 23, SeasonHousekeeping.h).
    qint32 HousekeepingSeason = 0;
    qint32 DakPortNum = 0;                       // Daktronics board output port
    // Video overlay (CODI): port, colour, font, positions and freeze settings.
    qint32 CodiPortNum = 0;
    qint32 CodiTextColor = 0;
    qint32 CodiFont = 0;
    qint32 CodiTimeX = 0;
    qint32 CodiTimeY = 0;
    qint32 CodiToBeatX = 0;
    qint32 CodiToBeatY = 0;
    qint32 CodiPlaceX = 0;
    qint32 CodiPlaceY = 0;
    qint32 CodiFreezeTime = 0;
    qint32 CodiToBeatTime = 0;
    qint32 CodiFreezeInterval = 0;
    qint32 CodiFreezeIntervalB = 0;
    qint32 CodiFreezeSpeed = 0;
    qint32 CodiFreezeIntervalTime = 0;
    Array1<QString, MaxRTNMTexts> RTNM;          // texts of the RTNM text boards
    qint32 ReportLanguage = 0;                   // 0 English, 1 French
    QString USCSAName;                           // contact given with collegiate results
    QString USCSAEmail;
    QString USCSAPhone;
    ReportGraphicsType ReportGraphics;           // default report pictures
    QString EmailTo;
    QString EmailFromName;
    QString EmailFromEmail;
    QString VolaPath;                            // folder of the Vola program's event databases
    QString DSTOD1Text;                          // texts of the digital scoreboard's clock display
    QString DSTOD2Text;
    QString DSTOD3Text;

    bool operator==(const DefaultsType &) const = default;
};

extern DefaultsType ProgramDefaults;

// Puts a race file first in a recent-race list: an entry equal to it (case counts) is taken out,
// the others move down one place and the sixth falls off.
void PutRecentRaceFirst(Array1<QString, MaxRecentRaces> &recent, const QString &fileName);

} // namespace pistora
