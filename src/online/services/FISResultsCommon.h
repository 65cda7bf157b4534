#pragma once

// What the two FIS results files (the XML file and the older text format) share: the choices the
// send command makes for them, the work copy of the half they are made from, the file names and
// their checks, the penalty pass, the text rules for officials' names and numbers, and writing
// the finished file.

#include "core/model/RaceData.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pistora {

struct PenaltyRecordType;

// Where the results files hand each penalty they compute on their work copy: the send command
// writes its report into the preview (the results files write no report themselves).
class SkiDataPenaltyReports {
public:
    virtual ~SkiDataPenaltyReports() = default;
    // `record` as computed on `half` (the work copy); `withReport`: its report is wanted, else
    // only its values are kept.
    virtual void PenaltyComputed(const PenaltyRecordType &record, bool withReport, const SexType &half) = 0;
    // The minimum-penalty warning of a computed penalty; shown at once unless the command, which
    // writes both files, shows it once for both.
    virtual void MinimumPenaltyWarned(const QString &warning);
};

// What the results files take from the main window and its send command.
struct SkiDataWindowType {
    // Whether the header tab shows the assistant referee's box and the course length box: a
    // hidden box is not part of this kind of race.
    bool AssistantRefereeShown = true;
    bool CourseLengthShown = true;
    // Masters results go to the national federation one sex at a time.
    bool MastersByGender = false;
    // The choice of "Masters FIS Gender for XML": "A", "M" or "L".
    QString MastersFisGender = QStringLiteral("A");
    // 'M' or 'F' while a masters race is sent one sex at a time: only those competitors are in
    // the files, and the women's files carry the women's race code. Null: everyone.
    QChar MastersSex;
    // Where the penalty reports go; none: the penalties are only computed.
    SkiDataPenaltyReports *PenaltyReports = nullptr;
};

// The half the results files are made from: a copy of one half of the race, as the federations
// take it (a cross-country race as one run, a masters race sent one sex at a time with only that
// sex and its race code). Their sorts, the penalty pass with its national level and the ranks
// work on this copy alone, so the list the user sees keeps its order and nothing of the send
// reaches the race, also when a step fails on the way.
class SkiDataWorkCopy {
public:
    // A copy of `half`, which is half number `sex` (1 men, 2 women) of the race.
    SkiDataWorkCopy(const SexType &half, int sex, const SkiDataWindowType &window);
    // A copy of the current half.
    explicit SkiDataWorkCopy(const SkiDataWindowType &window);
    SkiDataWorkCopy(const SkiDataWorkCopy &) = delete;
    SkiDataWorkCopy &operator=(const SkiDataWorkCopy &) = delete;

    SexType &Half() { return *half_; }
    const SexType &Half() const { return *half_; }
    const HeaderDataType &Header() const { return half_->NonComp.Header; }
    int Sex() const { return sex_; }

private:
    // On the heap: a half of 500 competitors is too large for the stack.
    std::unique_ptr<SexType> half_;
    int sex_ = 1;
};

// Keeps only the competitors of one sex (CompetitorSexLetter "F" or not), in their order.
void KeepOnlySex(SexType &half, QChar sex);

// "SB", "FS", "CC", "MA" or "AL" by the sport flags.
QString SkiDataSectorCode(const HeaderDataType &header);

// A Canadian race on a national level.
bool IsCanadianNationalRace(const HeaderDataType &header);

// The level as the results files name it ("FIS", "NC", "NAT", ...). The older text format
// writes the snowboard level on every snowboard race and nothing for "K".
QString SkiDataLevelText(const HeaderDataType &header, bool olderFormat = false);

// Where the XML results go when a US alpine or masters race on a FIS level is sent: the question
// that is asked then, and whether the answer makes the file the national one.
QString SkiDataDestinationQuestion();
bool SkiDataAsksDestination(const HeaderDataType &header);

// The name of a results file of a half (the current one unless named), or the text of the box that
// refuses it.
struct SkiDataFileNameType {
    QString Name;     // without folder
    QString Refusal;  // empty when the name is good
    bool Ok() const { return Refusal.isEmpty(); }
};
// XML: "USA0123_1234.xml" on a FIS level, the race code + ".xml" on a national level. The older
// format: "USA0123.1234", or the race code + ".txt".
SkiDataFileNameType SkiDataFileNameFor(bool xml);
SkiDataFileNameType SkiDataFileNameFor(const SexType &half, bool xml);
// Which of the header's country, the FIS code and the TD's FIS number keeps a FIS-level half's
// file name from its form, as the refusal tells the user.
QString SkiDataNameFieldAtFault(const SexType &half);

// The penalties the files report, in hundredths of a point; 99999 when none was computed.
struct SkiDataPenaltiesType {
    qint32 FIS = 99999;
    qint32 National = 99999;
    // As computed, before an applied penalty of the header replaced them.
    qint32 FISCalculated = 99999;
    qint32 NationalCalculated = 99999;
};

// The penalty pass over the whole work copy, sorted into result order first: on a national level
// the national penalty with its report; on a FIS level the FIS penalty with its report, then the
// national penalty without. Each goes to `reports` when given, and the minimum-penalty warning is
// shown. Snowboard races compute their race value instead and have no penalty.
SkiDataPenaltiesType RunSkiDataPenaltyPass(SkiDataWorkCopy &work, SkiDataPenaltyReports *reports = nullptr);

// A name as the results files write it, out of "Last, First (NAT)": the last name (up to the
// comma, or the first blank of a name without a comma), the first name and the nation.
struct SkiDataNameType {
    QString Last;
    QString First;
    QString Nation;
};
SkiDataNameType SplitSkiDataName(const QString &name);

// One leading and one trailing comma removed, when the text is longer than one character.
QString StripEdgeCommas(const QString &text);
// Characters removed from the end while the last one is not a digit.
QString StripTrailingNonDigits(const QString &text);

// An official's national number as the files write it: "M0000000" for none, else without the
// characters that follow its last digit.
QString SkiDataNationalNumber(const QString &number);

// A year of birth in four digits: a two-digit year is taken in the century that puts it at or
// before the race year (05 in a 2024 race is 2005, 85 is 1985); 0 stays 0.
qint32 FullYearOfBirth(qint32 year, int raceYear);

// The version text the files name the program by ("Version 8.04").
QString SkiDataVersionText();

// Writes the bytes into the SkiData folder (made when missing) under `fileName`, through the safe
// writer: the file appears whole or the old one stays. On failure the user is told, with
// `failureText` + the path in an error box, and the result is false.
bool WriteSkiDataFile(const QString &fileName, const QByteArray &bytes, const QString &failureText);

// The lines joined with CR LF, each line ended by one.
QString JoinCrLf(const QStringList &lines);

} // namespace pistora
