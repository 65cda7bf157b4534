#pragma once

// The race header keeps the kind of race as flags and small codes; reports, results files and the
// penalty calculation need them as words and codes. Routines without a header
// or half argument work on the current half of Race.

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace pistora {

struct FFactorsDataType;
struct HeaderDataType;
struct SexType;

// The race levels scored on the FIS list: every level but U, the national one.
inline constexpr char16_t FISLevelLetters[] = u"ACEFJKLMNQSTW";
bool IsFISLevel(QChar raceLevel);

// Report name of a discipline number for the current half's sport; 12 characters, except
// "Big Air" and "Alpine Combined"; empty for a number the sport has no name for.
QString DisciplineTitle(int n);
// "HP", "SS", "BA" for judged events, else 1 "D", 2 "S", 3 "G", 4 "Z", 5 "C".
QString DisciplineLetter(const HeaderDataType &header, int n);
// Results-file code of the discipline ("SL", "GS", "PGS", "BX", "OV", ...).
QString DisciplineCode(const HeaderDataType &header);
QString EventLevelName(const HeaderDataType &header);
// "FIS" on a FIS level, else the national list body.
QString PointsListBody(const HeaderDataType &header);
// From the first letter of the race code ("USSA SCORED", "MASTERS", ...).
QString RaceCategoryName(const HeaderDataType &header);
// The year of the race date; the current year when the race has no date.
int RaceYear(const HeaderDataType &header);
// Report title prefix ("SNOWBOARD ", "CROSS COUNTRY 10km ", ...), ending in a blank when not empty.
QString SportHeading(const HeaderDataType &header);
bool IsCanadianRace();
bool IsCanadianRace(const SexType &half);
// The category adder of the penalty calculation, in whole points, by race level and country.
qint32 CategoryAdder(const SexType &half);
// The F-value of the current half's discipline, or of the discipline of the half or header given.
qint32 DisciplineFValue(const FFactorsDataType &factors);
qint32 DisciplineFValue(const SexType &half);
qint32 DisciplineFValue(const FFactorsDataType &factors, const HeaderDataType &header);
// A points list's number from its file name ('NAM1234.TXT' 1234, 'XCFIS321.csv' 321), else 0.
int ListNumberFromName(const QString &name);
// Numbers of the FIS and national lists in use for the current half's sport and half, or for those
// of the header and half number (1 men, 2 women) given.
int FISListNumber(const FFactorsDataType &factors);
int NationalListNumber(const FFactorsDataType &factors);
int FISListNumber(const FFactorsDataType &factors, const HeaderDataType &header, int sex);
int NationalListNumber(const FFactorsDataType &factors, const HeaderDataType &header, int sex);
// USSAMaxSeed 1..6 for a list body: 500 each for "ACA", else 820, 360, 530, 660, 660, 660.
void SetMaxSeedPoints(FFactorsDataType &factors, const QString &listBody);
// Rewrites a typed or imported result as its status word ("DSQ", "DNF", ...) or its time as a
// decimal count of microseconds; a text that is neither becomes empty.
void ParseResultStatus(QString &text);
// The age class of a year of birth for the current half's race date (masters table on masters
// races); empty when no class fits.
void ClassFromBirthYear(int yearOfBirth, QString &ageClass);
// Exchanges the whole competitor records at list positions i and j of the current half.
void SwapCompetitors(int i, int j);
void SwapCompetitors(SexType &half, int i, int j);

} // namespace pistora
