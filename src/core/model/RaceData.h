#pragma once

// The race in memory: one plain record of fixed capacity holding both halves of the open race.
// Field names are the race file's element names, so they stay exactly as stored files spell them
// ("Forunner", "SSOPtionsRail").

#include "core/base/Array1.h"
#include "core/base/Clock.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace pistora {

// Capacities.
inline constexpr int MaxCompetitors = 500;
inline constexpr int MaxHidden = 500;
inline constexpr int MaxRuns = 2;
inline constexpr int MaxIntervals = 6;
inline constexpr int MaxSpeedTraps = 3;
inline constexpr int MaxAuditLines = 20;
inline constexpr int MaxJudgedRounds = 3;
inline constexpr int MaxJudgedRuns = 3;
inline constexpr int MaxJudges = 6;
inline constexpr int MaxCrossRounds = 5;
inline constexpr int MaxReportImages = 10;
inline constexpr int MaxEETRecords = 10;
inline constexpr int MaxForerunners = 10;
inline constexpr int MaxListEntries = 15000;

// Forerunner records take the free slots from 500 down to this one.
inline constexpr int LowestForerunnerSlot = 450;

// AmountPaid of a complimentary entry ("Comp" in the file).
inline constexpr qint32 ComplimentaryEntry = 2147483647;

// Run status codes.
enum RunStatusCode : qint32 {
    StatusDNS = 0, // also: no result yet
    StatusTime = 1,
    StatusDNF = 2,
    StatusDSQ = 4,
    StatusDNQ = 5,
    StatusNPS = 6,
    StatusDNS2 = 7,
    StatusDNF2 = 8,
    StatusDSQ2 = 9,
    StatusNPS2 = 10,
};

// Status of a judged run; the codes other than JudgedOK are those of the run status words.
enum JudgedStatus : quint8 { JudgedDNS = 0, JudgedOK = 1, JudgedDNF = 2, JudgedDSQ = 4, JudgedNPS = 6 };

// One run of a competitor. Times of day are microseconds since midnight (0 = none; -1 marks an
// intermediate or speed-trap impulse as missed).
struct TimeType {
    qint32 Status = 0;
    qint64 Start = 0;
    qint64 Finish = 0;
    Array1<qint64, MaxIntervals> Interval;
    Array1<qint64, MaxSpeedTraps> StartOfSpeed;
    Array1<qint64, MaxSpeedTraps> EndOfSpeed;
    qint32 GateNumber = 0;
    QString DSQRule;
    qint32 SystemStart = 0;    // ms of the day at which the start impulse reached the computer
    qint32 StartSequence = 0;  // impulse-queue sequence number used as start
    qint32 FinishSequence = 0; // impulse-queue sequence number used as finish
    qint32 AssStart = 0;       // published start, ms since midnight; 0 = none
    // Backup block 1: hand times; block 2: "System B". Microseconds; the elapsed ones a duration.
    qint64 Alt1Start = 0;
    qint64 Alt1Fini = 0;
    qint64 Alt1Elapsed = 0;
    qint64 Alt2Start = 0;
    qint64 Alt2Fini = 0;
    qint64 Alt2Elapsed = 0;
    Array1<QString, MaxAuditLines> Audit; // newest first
    qint32 TeleGate = 0;                  // Telemark gate penalty, whole seconds
    qint32 TeleJump = 0;                  // Telemark jump penalty, whole seconds

    // Work fields, never stored in the race file.
    qint32 DNFSystemTime = 0; // ms of the day at which the single-course screen gave a DNF
    bool FromEET = false;     // the run's time is an equivalent electronic time

    bool operator==(const TimeType &) const = default;
};

// One judged run: six judges' scores in hundredths and its status.
struct JudgedRunType {
    Array1<quint16, MaxJudges> Score;
    quint8 Status = JudgedDNS;
    bool operator==(const JudgedRunType &) const = default;
};

// One judged round (1 finals, 2 semi-finals, 3 quarter-finals) of three runs.
struct HalfPipeScoresType {
    Array1<JudgedRunType, MaxJudgedRuns> Run;
    bool operator==(const HalfPipeScoresType &) const = default;
};

// One heat round of a cross event (1 final, 2 semi-final, 3 quarter-final, 4 qualification,
// 5 pre-heat).
struct BXScoresType {
    quint16 Heat = 0; // 0 = not drawn / not in that round
    quint16 Rank = 0; // 0 = not ranked
    bool operator==(const BXScoresType &) const = default;
};

struct CompetitorType {
    QString Bib;
    QString StartNumber;
    QString Name; // "Last, First"
    QString USSANumber;
    QString FISNumber;
    QString CompClass;
    QString Team;
    qint32 YearOfBirth = 0;
    Array1<qint32, 10> UssaPoints; // hundredths, by the header's discipline code
    Array1<qint32, 10> FisPoints;
    bool Disabled = false;
    Array1<TimeType, MaxRuns> Time; // "Time1", "Time2"
    qint32 AmountPaid = 0;          // hundredths; ComplimentaryEntry = "Comp"
    QString Notes;
    bool LicenceFulfilled = false;
    bool SnowSeed = false;
    QString ClubQuota;
    Array1<HalfPipeScoresType, MaxJudgedRounds> HalfPRound;
    bool SnowboardPreQ = false;
    Array1<BXScoresType, MaxCrossRounds> BXRound;
    Array1<qint32, 3> XCPoints; // 1 sprint, 2 distance, 3 combined
    Array1<qint32, 3> XCFISPoints;
    Array1<qint32, 5> FreestylePoints;
    Array1<qint32, 5> FreestyleFISPoints;
    Array1<qint32, 8> SBPoints;
    Array1<qint32, 8> SBFISPoints;
    QChar MastersSex; // "M"/"F" in masters races; the heat letter of judged events; 0 = none
    qint32 Distance = 0;
    QString XCSeed;
    QString TTRGR; // TTR ranking group (snowboard stance on snowboard reports)
    QString TTRNationality;
    QString TTRSponsor;
    QString TTRBirthdate;
    QString TTRID;
    qint32 CompID = 0;       // change sequence number; 0 until the first change; packets only
    qint64 ChangeStamp = 0;  // high-resolution counter at the last change; not stored
    Array1<QString, 2> Custom; // "Custom1", "Custom2"
    Array1<QString, 2> XRef;   // "XRef1", "XRef2"
    QString USCSAClass;
    QString USCSANumber;
    QString ParaClass;
    QString ParaGuide;
    qint32 ParaFactor = 0; // ten-thousandths; 0 = none

    // Work fields of the orderings and reports; never stored, hold nothing between operations.
    qint32 ClassOrder = 0;
    qint32 LadderPosition = 0; // finals-bracket slot, 999 = none
    qint32 SullivanTotal = 0;
    qint32 SullivanMark = 0;
    qint32 TeamScoringPoints = 0;
    QString TeamScoringKey;
    bool TeamScoreUsed = false;

    bool operator==(const CompetitorType &) const = default;
};

struct ReportImageType {
    QString ImageName; // picture file name, or "default"
    qint32 Size = 0;
    qint32 XOffset = 0;
    qint32 YOffset = 0;
    bool operator==(const ReportImageType &) const = default;
};

// Entry (s - 1) * 5 + k holds picture k (1..5) of page set s (1 first page, 2 other pages).
using ReportGraphicsType = Array1<ReportImageType, MaxReportImages>;

struct STDataType {
    qint32 STNumSTs = 0;
    Array1<qint32, MaxSpeedTraps> STLength;
    qint32 STDistanceUnits = 0;
    Array1<QString, MaxSpeedTraps> STDescription;
    qint32 STSpeedUnits = 0;
    Array1<qint32, MaxSpeedTraps> STMinTime;
    Array1<qint32, MaxSpeedTraps> STMinSpeed;
    Array1<qint32, MaxSpeedTraps> STMaxSpeed;
    bool operator==(const STDataType &) const = default;
};

// One official, judge, jury member or forerunner.
struct OfficialType {
    QString Name;     // "Last, First", optionally followed by " (NAT)"
    QString ListCode; // short code from the people list; never stored in the race file
    QString USSANum;
    bool operator==(const OfficialType &) const = default;
};

struct HeaderDataType {
    QString Country;
    QString GoverningBody;
    QString LGB;
    QString ClubName;
    QString SkiAreaName;
    QString Division;
    QString State;
    QString TimingEquipment;
    QString RaceName;
    QString USSARaceCode;
    QString USSARaceCodeF;
    qint32 NumIntervals = 0;
    STDataType ST;
    DateTimeValue RaceDate = 0;
    // The discipline or event code relative to the sport. The member shares its name with the race
    // record's type, as the file's element does; `pistora::RaceType` still names the type.
    qint32 RaceType = 0;
    QChar RaceLevel;
    qint32 RaceFee = 0;
    QString RaceLocation;
    QString SCRaceLocation;
    qint32 StartElev = 0;
    qint32 FinishElev = 0;
    qint32 CrsLength = 0;
    qint32 SCStartElev = 0;
    qint32 SCFinishElev = 0;
    qint32 SCCrsLength = 0;
    QString Weather;
    QString Snow;
    qint32 StartTemp = 0;
    qint32 FinishTemp = 0;
    qint32 NumRuns = 0;
    QString FisRaceCode;
    qint32 NumInTopSeed = 0;
    qint32 NumToReverse = 0;
    bool ScoredRace = false;
    qint32 USSAAppPenalty = 0;
    qint32 FISAppPenalty = 0;
    qint32 NumQual2ndRun = 0;
    bool Snowboard = false;
    qint32 SnowboardLevel = 0;
    qint32 SnowboardRounds = 0;
    qint32 SnowboardCurrentRound = 0;
    qint32 SnowboardNumJudges = 0;
    qint32 SnowboardNumBest = 0;
    qint32 SnowboardBestOf = 0;
    bool SnowboardOverwritePtsRange = false;
    qint32 SnowboardOverwriteMaxPts = 0;
    qint32 SnowboardOverwriteMinPts = 0;
    Array1<OfficialType, MaxJudges> HalfPJudge;
    Array1<QString, MaxJudges> HalfPJudgeFunction;
    OfficialType HalfPHeadJudge;
    qint32 HalfPInclination = 0;
    qint32 HalfPLength = 0;
    qint32 HalfPWidth = 0;
    qint32 BXNumberInHeat = 0;
    qint32 BXNumberAdvance = 0;
    bool BXConsolationHeat = false;
    bool XC = false;
    qint32 XCRaceType = 0; // 1 individual, 2 mass or wave, 3 two-day pursuit, 4 sprint
    qint32 XCHD = 0;
    qint32 XCMC = 0;
    qint32 XCTC = 0;
    Array1<OfficialType, 2> XCJury;
    bool XCClassic = false;
    QString XCDistance;
    bool Masters = false;
    QString ExtraLineForReport;
    qint32 PGSHowQualify = 0;
    qint32 PGSNumQualify = 0;
    qint32 PGSPSL = 0;
    qint32 SSJumps = 0;
    qint32 SSRails = 0;
    qint32 SSOPtionsRail = 0;
    qint32 SSRailOne = 0;
    qint32 SSRailTwo = 0;
    qint32 SSRailThree = 0;
    QString SSOptionsTable;
    bool HalfPAverage = false;
    bool HalfPDropHiLow = false;
    bool TTR = false;
    bool SwapSnowboardFreeski = false;
    bool BXBest = false;
    QString SCEventOne;
    QString SCEventTwo;
    bool USCSAEvent = false;
    bool TelemarkEvent = false;
    bool ParaEvent = false;
    QString USCSARaceCode;
    QString USCSARaceType;
    bool Freestyle = false;
    QString Graphic1Name;
    QString Graphic2Name;
    QString Graphic3Name;
    bool Graphic1Checked = false;
    bool Graphic2Checked = false;
    bool Graphic3Checked = false;

    bool operator==(const HeaderDataType &) const = default;
};

struct OfficialsDataType {
    OfficialType TD;
    OfficialType Ref;
    OfficialType AsstRef;
    OfficialType ChiefOfRace;
    OfficialType ChiefOfCrs;
    OfficialType StartRef;
    OfficialType FinishRef;
    OfficialType RaceAdmin;
    OfficialType ChiefOfTC;
    OfficialType PacketAssembler;
    OfficialType CrsSetter1;
    OfficialType CrsSetter2;
    QString PacketAssemblerPhone;
    QString TDFISNumber;
    bool operator==(const OfficialsDataType &) const = default;
};

// The course data of one run.
struct RunDataType {
    Array1<OfficialType, MaxForerunners> Forunner;
    Array1<TimeType, MaxForerunners> ForunnerTimes;
    QString Homologation;
    DateTimeValue StartTime = 0; // time of day of the run's start; whole seconds in the file
    qint32 NumGates = 0;
    qint32 NumDirChanges = 0;
    qint32 MinimumTime = 0;
    Array1<qint32, MaxIntervals> IntervalMinTime;
    bool operator==(const RunDataType &) const = default;
};
using RunsDataType = Array1<RunDataType, MaxRuns>;

struct FFactorsDataType {
    Array1<qint32, 10> FNumber;
    Array1<qint32, 10> USSAMaxSeed;
    Array1<qint32, 10> FISMaxSeed;
    Array1<qint32, 4> CategoryAdder;
    // Points-list files: 1 national men, 2 national women, 3 FIS men, 4 FIS women, 5 officials;
    // "none" = none.
    Array1<QString, 5> SeedListUsed;
    Array1<QString, 5> XCSeedListUsed;
    Array1<QString, 5> SBSeedListUsed;
    Array1<qint32, 3> XCFNumber;
    Array1<QString, 5> MastersSeedListUsed;
    Array1<QString, 5> FreeskiSeedListUsed;
    QString ParaListUsed;
    bool operator==(const FFactorsDataType &) const = default;
};

// Registration of a half with the Zentrova live-results service.
struct RTDataType {
    QString RTCountry;
    QString RTState;
    QString RTResort;
    QString RTRaceName;
    QString RTRaceType;
    QString RTSex;
    DateTimeValue RTDate = 0;
    DateTimeValue RTTime = 0;
    qint32 RTRaceID = 0; // 0 = not registered
    QString RTUserID;
    QString RTPassword;
    QString RTLocationLogo;
    QString RTRaceLogo;
    bool RTDontSend = false;
    bool RTDisableChatter = false;
    bool operator==(const RTDataType &) const = default;
};

struct FISLiveDataType {
    bool FISLiveSending = false;
    qint32 FISLiveWhoRegistered = 0; // 0 the race's own password, 1 the client's configured one
    QString FISLivePassword;
    bool operator==(const FISLiveDataType &) const = default;
};

// One equivalent-electronic-time record; in use when one of its EETComp texts is not empty.
struct EETDataType {
    qint32 NumEETs = 0;   // missed competitors minus 1
    qint32 EETrun = 0;    // run minus 1
    qint32 SourceNum = 0; // 0 hand times, 1 System B
    qint32 InputData = 0; // 0 start and finish times of day, 1 elapsed
    qint32 EETType = 0;   // 0 elapsed, 1 start time of day, 2 finish time of day
    Array1<QString, 10> GoodComp;
    Array1<QString, 3> EETComp;
    bool operator==(const EETDataType &) const = default;
};

struct NotesType {
    Array1<QString, 5> Page;
    qint32 CurrentPage = 0; // 0 = the first page
    bool operator==(const NotesType &) const = default;
};

struct NonCompType {
    HeaderDataType Header;
    OfficialsDataType Officials;
    RunsDataType RunData;
    FFactorsDataType FFactors;
    RTDataType RTData;
    FISLiveDataType FISLiveData;
    Array1<EETDataType, MaxEETRecords> EETData;
    NotesType Notes;
    bool operator==(const NonCompType &) const = default;
};

// One half of a race: 1 men, 2 women (a masters race keeps both sexes in half 1).
struct SexType {
    Array1<CompetitorType, MaxCompetitors> Comp;
    NonCompType NonComp;
    qint32 NumberComps = 0;
    Array1<CompetitorType, MaxHidden> Hidden;
    qint32 NumberHidden = 0; // recounted when read
};

struct RaceType {
    Array1<SexType, 2> Sex;
    qint32 CurrentSex = 1;
    ReportGraphicsType ReportGraphics;
    // "Use for USCSA data output for video" of the timing log's serial output: the video event
    // feed runs while it is on (and shown). The header writer puts it into every header section
    // and each header section read sets it. Clearing the race leaves it as it is, as the check box
    // it stands for stays, so a file without the element keeps it.
    bool USCSAVideoOutput = false;
    // The file this race must never be saved over: the one it was read from only in part when
    // the user chose to keep that file as found (or an older file that had no free new name).
    // It goes with the race in memory, so a failed open of another file leaves it as it was;
    // clearing the race, or reading another, ends it. Never stored.
    QString KeptFile;
};

// The open race, and the copy taken when a race linked to the Vola timing program was last
// synchronised with it. Both are large: never copy them by accident.
extern RaceType Race;
extern RaceType RaceSnapshot;

// The current half of the open race, and its header.
SexType &CurrentHalf();
HeaderDataType &CurrentHeader();

// The points-list names the F-factors keep for the header's sport, the first of alpine,
// cross-country, snowboard, masters and freeski that applies (slot 1 national men, 2 national
// women, 3 FIS men, 4 FIS women, 5 officials). A para race keeps its FIS para list in ParaListUsed
// besides.
Array1<QString, 5> &SeedListSlots(FFactorsDataType &factors, const HeaderDataType &header);
const Array1<QString, 5> &SeedListSlots(const FFactorsDataType &factors, const HeaderDataType &header);

// Federation lists (national points, FIS points, officials), each a count and up to 15000 entries.
struct OfficialsListType {
    qint32 Count = 0;
    Array1<OfficialType, MaxListEntries> Entry;
};

struct USSACompType {
    QString Name;
    QString USSANumber;
    QChar NumberPrefix;
    qint32 YearOfBirth = 0;
    Array1<qint32, 8> Points;
    QString Club;
    QString Team;
    QString Gender;
    QString ListClass;
    QString FISNumber;
    QString ParaClass;
};

struct USSAListType {
    qint32 Count = 0;
    Array1<USSACompType, MaxListEntries> Entry;
};

struct FISCompType {
    QString Name;
    QString FISCode;
    QString Nation;
    qint32 YearOfBirth = 0;
    Array1<qint32, 8> Points;
    QString USSANumber;
    QString Gender;
    QString ParaClass;
};

struct FISListType {
    qint32 Count = 0;
    Array1<FISCompType, MaxListEntries> Entry;
};

// One member of the collegiate association's list: its number, the national number (digits
// only), "LAST, First", gender, school, school abbreviation (upper case), conference, division.
struct USCSACompType {
    QString ID;
    QString USSAID;
    QString Name;
    QString Gender;
    QString School;
    QString SchoolAbbreviation;
    QString Conference;
    QString Division;
};

struct USCSAListType {
    qint32 Count = 0;
    Array1<USCSACompType, MaxListEntries> Entry;
};

extern OfficialsListType OfficialsList;
extern USSAListType USSAList;
extern FISListType FISList;
extern USCSAListType USCSAList;

// Empties a competitor: every text empty, every number 0, every flag false, both runs cleared.
void ClearCompetitor(CompetitorType &competitor);

// Clears the times and status of a run, keeping DSQRule, SystemStart, the two impulse sequence
// numbers and the Telemark penalties.
void ClearRun(TimeType &run);

// Empties a half: every competitor slot, every hidden slot, the counts and the whole
// non-competitor part.
void ClearSexHalf(SexType &half);

// Zeroes the intermediate and speed-trap impulses of a run.
void ClearSplitTimes(TimeType &run);

// Which backup block of a run: 1 hand times, 2 System B.
bool BackupTimesEmpty(const TimeType &run, int block);

} // namespace pistora
