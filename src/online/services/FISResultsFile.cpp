/*
 * Builds the XML results document for one half of a race and saves it. SaveSkiDataXml makes the
 * work copy, settles destination and file name, runs the penalty pass and calls SkiDataXmlLines,
 * which fills a Context and has header, jury, courses, race information and results written in
 * that order. Each result writer first builds one Entry per competitor position and then gives the
 * list to WriteLists, so the copy must not be sorted again in between. Parallel and timed results
 * rely on the order the penalty pass left, while cross and judged results sort the copy
 * themselves. Each line passes FoldToSevenBit on its way into the document.
 */
#include "online/services/FISResultsFile.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/XmlFormat.h"
#include "core/model/NameParts.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/results/Judged.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <QHash>

#include <cmath>

namespace pistora {

namespace {

// Goes to Guarded with a number of its own for each guarded function here: 201 folds text, 202
// builds the document, 203 saves it.
const char *const Module = "SkiData";

// Letters outside the code points that decomposition reaches.
const QHash<char16_t, const char *> &SpecialFolds()
{
    // Built at the first call and shared by later ones. Letters such as "ø" and "ł" have no
    // decomposition, so without an entry here FoldOne would turn them into a blank.
    static const QHash<char16_t, const char *> table{
        {u'ß', "ss"}, {u'ẞ', "SS"}, {u'æ', "ae"}, {u'Æ', "AE"}, {u'œ', "oe"}, {u'Œ', "OE"}, {u'ø', "o"},
        {u'Ø', "O"},  {u'đ', "d"},  {u'Đ', "D"},  {u'ð', "d"},  {u'Ð', "D"},  {u'ł', "l"},  {u'Ł', "L"},
        {u'þ', "th"}, {u'Þ', "TH"}, {u'ı', "i"},  {u'ħ', "h"},  {u'Ħ', "H"},  {u'ŧ', "t"},  {u'Ŧ', "T"},
    };
    return table;
}

// Gives at least one ASCII character for each code point, so no character vanishes and words on
// either side of an unknown sign stay apart. The result can be longer than the input: "ß" becomes
// "ss".
QString FoldOne(char32_t code)
{
    // Tabs and line breaks become blanks too, so a value typed with a line break still fills
    // exactly one line of the document.
    if (code < 0x20 || code == 0x7F)
        return QStringLiteral(" ");
    if (code < 0x80)
        return QString(QChar(char16_t(code)));
    // The table is keyed by 16-bit units. Without this range test a higher code point would be cut
    // down to its low 16 bits and could hit the entry of an unrelated letter: U+100DF would be
    // taken for "ß" (U+00DF).
    if (code <= 0xFFFF) {
        const auto special = SpecialFolds().constFind(char16_t(code));
        if (special != SpecialFolds().constEnd())
            return QString::fromLatin1(special.value());
    }
    // The base letters of a decomposed letter ("é" is "e" and an accent; "ﬁ" is "fi").
    const QString decomposed = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_KD);
    // Only the letters A to Z survive the decomposition, which is how accents drop off. Digits and
    // signs that come out of it are dropped as well, so "²" ends as a blank and not as "2", and a
    // letter of another script also ends as a blank.
    QString letters;
    for (QChar c : decomposed) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            letters += c;
    }
    return letters.isEmpty() ? QStringLiteral(" ") : letters;
}

// What the document is made of and for.
struct Context {
    // The members up to the sector are filled by position in SkiDataXmlLines, so their order here
    // matters. The half is not const because the cross and judged writers sort it; header and
    // officials refer into that same half, and the work copy must outlive the Context.
    SexType &half;
    const HeaderDataType &header;
    const OfficialsDataType &officials;
    const SkiDataWindowType &window;
    const SkiDataPenaltiesType &penalties;
    QString sector;
    int sex = 1; // which half of the race the copy is of
    TimeRules rules = {};
    // Stays true when the destination question does not apply to the race, so false means the user
    // was asked and chose the national file.
    bool toFIS = true;
    bool fisLevel = false;
    bool us = false;
    // True for a US race whose file is the national one, either by the answer to the destination
    // question or because its level is not a FIS level.
    bool nationalTarget = false;
    bool canadianNational = false;
    int precision = 100;
};

QString Num(qint64 value)
{
    return QString::number(value);
}

// Takes hundredths of a point. Nothing is filtered here: the 99999 that means no penalty was
// computed is written like other values, so a caller that wants it left out must test for it
// first.
QString Points(qint64 hundredths)
{
    return ScaledToText(hundredths, 0, 2);
}

QString TimeText(qint32 ms, int precision)
{
    return TrimBlanks(FormatTimeMs(ms, 12, precision));
}

// "h:nn" of a time of day kept as a fraction of a day.
QString ClockText(DateTimeValue value)
{
    // Subtracting the floor drops the whole days, also for a value below zero. A time of 0.4375
    // gives 37800 seconds and the text "10:30".
    const double fraction = value - std::floor(value);
    // Rounding to whole seconds comes before the divisions, since a fraction stored a hair too
    // small would otherwise lose a minute and show 10:29 for 10:30. A fraction that rounds up to
    // 86400 gives hour 24, which the remainder by 24 turns into 0.
    const qint64 seconds = qRound64(fraction * 86400.0);
    return QString::number((seconds / 3600) % 24) + u':' + QStringLiteral("%1").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
}

// The digits an FIS list name carries from its fifth character on ("FIS_1234.txt" 1234).
int LeadingNumberFrom(const QString &text)
{
    // Reading stops at the first character that is not a digit, and text that does not begin with
    // a digit gives 0. The caller cuts off the first four characters itself.
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        // Keeps the next step inside an int: a value of at most 100000000 times ten plus a digit
        // still fits, and a longer row of digits ends the loop here.
        if (value > 100000000)
            break;
    }
    return value;
}

// The cross events come first, so a Canadian national cross race has "W" and not "F". The race
// header and the competitors both take their letter from here, which keeps the two in agreement.
QString WomenGenderLetter(const Context &c)
{
    if (IsCrossEvent(c.header))
        return QStringLiteral("W");
    return c.canadianNational ? QStringLiteral("F") : QStringLiteral("L");
}

// ---- The race header ----------------------------------------------------------------------

QString HeaderGender(const Context &c)
{
    // A masters race does not follow the half's number. On a FIS level the user's choice counts,
    // and anything other than "M" or "L" becomes "A"; on other levels the letter is "A" unless the
    // sexes are sent one at a time.
    if (c.header.Masters) {
        if (c.fisLevel) {
            const QString g = c.window.MastersFisGender;
            return g == u"M" || g == u"L" ? g : QStringLiteral("A");
        }
        if (!c.window.MastersByGender)
            return QStringLiteral("A");
        // Looks at the first competitor only, who stands for all of them when the copy holds one
        // sex. Competitors are counted from 1, and the count is tested first so that an empty half
        // gives "M" without reading an unused place.
        return c.half.NumberComps > 0 && CompetitorSexLetter(c.header, c.sex, c.half.Comp[1]) == u"F" ? QStringLiteral("L")
                                                                                     : QStringLiteral("M");
    }
    return c.sex == 2 ? WomenGenderLetter(c) : QStringLiteral("M");
}

// Puts "NAT" in front of a code that does not already begin with "NAT" or "REC". Upper case comes
// first so that the test also knows small letters: "1234" becomes "NAT1234", "nat1234" becomes
// "NAT1234" and "rec0456" becomes "REC0456".
QString CanadianCodex(const HeaderDataType &header)
{
    const QString code = UpperCaseAscii(header.USSARaceCode);
    if (code.startsWith(u"NAT") || code.startsWith(u"REC"))
        return code;
    return QStringLiteral("NAT") + code;
}

// Shared by the TD, the jury, the course setters and the forerunners, which differ only in their
// tag names. The last name is written even when empty, the first name only when there is one, and
// an empty number tag leaves the national number out.
void WriteOfficialParts(TSkiDataXmlWriter &w, int level, const OfficialType &official, const QString &lastTag,
                        const QString &firstTag, const QString &nationTag, const QString &numberTag)
{
    const SkiDataNameType name = SplitSkiDataName(official.Name);
    w.SkiDataElement(level, lastTag, name.Last);
    if (!name.First.isEmpty())
        w.SkiDataElement(level, firstTag, name.First);
    // The bracket in the full name decides, not the nation split from it, so a name without a
    // bracket has no nation element at all.
    if (official.Name.contains(u'('))
        w.SkiDataElement(level, nationTag, name.Nation);
    if (!numberTag.isEmpty())
        w.SkiDataElement(level, numberTag, SkiDataNationalNumber(official.USSANum));
}

void WriteSkiDataRaceHeader(TSkiDataXmlWriter &w, const Context &c)
{
    const HeaderDataType &h = c.header;
    w.SkiDataOpen(1, QStringLiteral("Raceheader"),
                  {{QStringLiteral("Sector"), c.sector}, {QStringLiteral("Gender"), HeaderGender(c)}});
    const QDate date = FromDateValue(h.RaceDate);
    // A season carries the year in which it ends, and June already counts to the next one: a race
    // in November 2024 and one in March 2025 both give 2025.
    w.SkiDataElement(2, QStringLiteral("Season"), Num(date.year() + (date.month() >= 6 ? 1 : 0)));
    // A Canadian national race has one code, which goes into both Codex and NAT_code. Other races
    // keep the FIS race code and the national code apart, and the FIS code is used as it stands,
    // without a change to upper case.
    const QString codex = c.canadianNational ? CanadianCodex(h) : h.FisRaceCode;
    w.SkiDataElement(2, QStringLiteral("Codex"), codex);
    w.SkiDataElement(2, QStringLiteral("NAT_code"), c.canadianNational ? codex : UpperCaseAscii(h.USSARaceCode));
    w.SkiDataElement(2, QStringLiteral("Nation"), h.Country);

    const QString level = SkiDataLevelText(h);
    const QString code = DisciplineCode(h);
    QString discipline, category;
    // Needs all four conditions: the same US downhill sent to FIS, or one on another level, falls
    // through to the ordinary codes below.
    if (c.us && level == u"TRA" && (code == u"DH" || code == u"SG") && !c.toFIS) {
        discipline = QStringLiteral("ST");
        category = QStringLiteral("NON");
    } else {
        // The cross test stands before the parallel one, and the first match wins. PSL and PGS are
        // merged into "P" only in a file for the US national side; elsewhere they keep their own
        // codes.
        if (IsSnowboardBX(h))
            discipline = QStringLiteral("SBX");
        else if (c.nationalTarget && (code == u"PSL" || code == u"PGS"))
            discipline = QStringLiteral("P");
        else
            discipline = code;
        // The order decides for races that fit more than one case. A US race below the FIS levels
        // that is not scored is "NON" even if it is a masters race; a masters race on a FIS level
        // is "FMC" whatever that level is called.
        if (!h.ScoredRace && c.us && !c.fisLevel)
            category = QStringLiteral("NON");
        else if (h.Masters && c.fisLevel)
            category = QStringLiteral("FMC");
        else
            category = level;
    }
    w.SkiDataElement(2, QStringLiteral("Discipline"), discipline);
    w.SkiDataElement(2, QStringLiteral("Category"), category);
    w.SkiDataOpen(2, QStringLiteral("Racedate"));
    w.SkiDataElement(3, QStringLiteral("Day"), Num(date.day()));
    w.SkiDataElement(3, QStringLiteral("Month"), Num(date.month()));
    w.SkiDataElement(3, QStringLiteral("Year"), Num(date.year()));
    w.SkiDataClose(2, QStringLiteral("Racedate"));
    w.SkiDataElement(2, QStringLiteral("Eventname"), h.RaceName);
    // Lower case first, so that a name typed all in capitals does not keep them behind the first
    // letter of each word.
    w.SkiDataElement(2, QStringLiteral("Place"), CapitalizeWords(h.SkiAreaName.toLower()));
    w.SkiDataElement(2, QStringLiteral("Clubname"), h.ClubName);
    w.SkiDataOpen(2, QStringLiteral("TD"), {{QStringLiteral("Function"), QStringLiteral("Delegate")}});
    // The TD has two numbers: the FIS number is written here, the national one by the call below
    // under NAT_tdnum.
    w.SkiDataElement(3, QStringLiteral("Tdnumber"), c.officials.TDFISNumber);
    WriteOfficialParts(w, 3, c.officials.TD, QStringLiteral("Tdlastname"), QStringLiteral("Tdfirstname"),
                       QStringLiteral("Tdnation"), QStringLiteral("NAT_tdnum"));
    w.SkiDataClose(2, QStringLiteral("TD"));
    w.SkiDataClose(1, QStringLiteral("Raceheader"));
}

// ---- Jury and courses ---------------------------------------------------------------------

void WriteSkiDataJury(TSkiDataXmlWriter &w, int level, const QString &function, const OfficialType &official)
{
    w.SkiDataOpen(level, QStringLiteral("Jury"), {{QStringLiteral("Function"), function}});
    WriteOfficialParts(w, level + 1, official, QStringLiteral("Jurylastname"), QStringLiteral("Juryfirstname"),
                       QStringLiteral("Jurynation"), QStringLiteral("NAT_num"));
    w.SkiDataClose(level, QStringLiteral("Jury"));
}

// Apart from the assistant referee and the start and finish referees, the jury members are written
// even when their name is empty, so the elements are there in each file that has a jury.
void WriteJuryList(TSkiDataXmlWriter &w, const Context &c)
{
    const OfficialsDataType &o = c.officials;
    WriteSkiDataJury(w, 2, QStringLiteral("ChiefRace"), o.ChiefOfRace);
    WriteSkiDataJury(w, 2, QStringLiteral("Referee"), o.Ref);
    // Both conditions are needed: a name may still be stored for a box that this kind of race does
    // not show, and a shown box may be blank.
    if (c.window.AssistantRefereeShown && !TrimBlanks(o.AsstRef.Name).isEmpty())
        WriteSkiDataJury(w, 2, QStringLiteral("Assistantreferee"), o.AsstRef);
    WriteSkiDataJury(w, 2, QStringLiteral("ChiefCourse"), o.ChiefOfCrs);
    // For a US race on a FIS level these two appear only when the answer to the destination
    // question made the file the national one.
    if (c.us && (c.nationalTarget || !c.fisLevel)) {
        WriteSkiDataJury(w, 2, QStringLiteral("Startreferee"), o.StartRef);
        WriteSkiDataJury(w, 2, QStringLiteral("Finishreferee"), o.FinishRef);
    }
    WriteSkiDataJury(w, 2, QStringLiteral("Raceadmin"), o.RaceAdmin);
    WriteSkiDataJury(w, 2, QStringLiteral("ChiefTiming"), o.ChiefOfTC);
}

// The run is the index into the run data, which counts from 1. The caller asks for run 2 only when
// the race has two runs.
void WriteSkiDataCourse(TSkiDataXmlWriter &w, const Context &c, int run)
{
    const RunDataType &data = c.half.NonComp.RunData[run];
    const HeaderDataType &h = c.header;
    w.SkiDataOpen(2, QStringLiteral("Course"), {{QStringLiteral("Run"), Num(run)}});
    // A second run without a homologation number of its own takes that of run 1. If run 1 has none
    // either, the element is written empty.
    QString homologation = data.Homologation;
    if (run == 2 && homologation.isEmpty())
        homologation = c.half.NonComp.RunData[1].Homologation;
    w.SkiDataElement(3, QStringLiteral("Homologation"), homologation);
    w.SkiDataOpen(3, QStringLiteral("Coursesetter"));
    WriteOfficialParts(w, 4, run == 1 ? c.officials.CrsSetter1 : c.officials.CrsSetter2, QStringLiteral("Lastname"),
                       QStringLiteral("Firstname"), QStringLiteral("Nation"), QStringLiteral("NAT_num"));
    w.SkiDataClose(3, QStringLiteral("Coursesetter"));
    w.SkiDataElement(3, QStringLiteral("Starttime"), ClockText(data.StartTime));
    w.SkiDataElement(3, QStringLiteral("Gates"), Num(data.NumGates));
    w.SkiDataElement(3, QStringLiteral("Turninggates"), Num(data.NumDirChanges));
    // In race type 5 the second run has its own elevations and length. They are written whether or
    // not the course length box is shown; the ordinary length in the other branch becomes "0" when
    // the box is hidden.
    if (run == 2 && h.RaceType == 5) {
        w.SkiDataElement(3, QStringLiteral("Startelev"), Num(h.SCStartElev));
        w.SkiDataElement(3, QStringLiteral("Finishelev"), Num(h.SCFinishElev));
        w.SkiDataElement(3, QStringLiteral("Length"), Num(h.SCCrsLength));
    } else {
        w.SkiDataElement(3, QStringLiteral("Startelev"), Num(h.StartElev));
        w.SkiDataElement(3, QStringLiteral("Finishelev"), Num(h.FinishElev));
        w.SkiDataElement(3, QStringLiteral("Length"), c.window.CourseLengthShown ? Num(h.CrsLength) : QStringLiteral("0"));
    }
    // Blank places are skipped without closing the gap: Order is the number of the place, so with
    // only places 1 and 3 filled the file shows 1 and 3. The empty tag at the end of the call
    // leaves out the national number.
    for (int i = 1; i <= MaxForerunners; ++i) {
        const OfficialType &f = data.Forunner[i];
        if (TrimBlanks(f.Name).isEmpty())
            continue;
        w.SkiDataOpen(3, QStringLiteral("Forerunner"), {{QStringLiteral("Order"), Num(i)}});
        WriteOfficialParts(w, 4, f, QStringLiteral("Lastname"), QStringLiteral("Firstname"), QStringLiteral("Nation"),
                           QString());
        w.SkiDataClose(3, QStringLiteral("Forerunner"));
    }
    w.SkiDataClose(2, QStringLiteral("Course"));
}

// ---- Race information -----------------------------------------------------------------------

void WriteRaceInfo(TSkiDataXmlWriter &w, const Context &c)
{
    const HeaderDataType &h = c.header;
    const FFactorsDataType &factors = c.half.NonComp.FFactors;
    // The sector names the element, and the same text must close it. A sector without a branch
    // below, such as snowboard, still gets its opening and closing tags with nothing between them.
    const QString tag = c.sector + QStringLiteral("_raceinfo");
    w.SkiDataOpen(2, tag);
    const bool alpine = c.sector == u"AL";
    const bool masters = c.sector == u"MA";
    // For Canada the applied national penalty is capped at 500.00 points: 61250 becomes 50000, and
    // so does the 99999 that means none was computed. This is a local copy, so the calculated
    // penalty is still written in full.
    qint32 national = c.penalties.National;
    if (h.Country == u"CAN" && national > 50000)
        national = 50000;
    if (alpine || masters) {
        w.SkiDataElement(3, QStringLiteral("Snow"), h.Snow);
        w.SkiDataOpen(3, QStringLiteral("Weather"));
        w.SkiDataElement(4, QStringLiteral("Weather"), h.Weather);
        w.SkiDataClose(3, QStringLiteral("Weather"));
        w.SkiDataElement(3, QStringLiteral("Temperaturestart"), Num(h.StartTemp));
        w.SkiDataElement(3, QStringLiteral("Temperaturefinish"), Num(h.FinishTemp));
        w.SkiDataElement(3, QStringLiteral("Timingby"), h.TimingEquipment);
        w.SkiDataElement(3, QStringLiteral("Dataprocessingby"),
                         c.us ? QStringLiteral("Quorvel Race Software") : QStringLiteral("Quorvel Timing"));
        w.SkiDataElement(3, QStringLiteral("Softwarecompany"), QStringLiteral("Quorvel Timing"));
        w.SkiDataElement(3, QStringLiteral("Softwarename"), QStringLiteral("Alpine/Snowboard/Cross Country"));
        w.SkiDataElement(3, QStringLiteral("Version"), SkiDataVersionText());
        if (alpine) {
            // The slots are picked by the half of the race: 1 for men, 2 for women.
            w.SkiDataElement(3, QStringLiteral("Usednatlist"),
                             SeedListSlots(factors, h)[c.sex == 2 ? 2 : 1]);
            // The division drops the last two digits of the list number, so 1234 is reported as
            // 12. The national list number is treated the same way.
            w.SkiDataElement(3, QStringLiteral("Usedfislist"), Num(FISListNumber(factors, h, c.sex) / 100));
            w.SkiDataElement(3, QStringLiteral("NAT_list"), Num(NationalListNumber(factors, h, c.sex) / 100));
            // The penalty pass computes no FIS penalty on a national level, so a Canadian national
            // race reports its national penalty in the general elements too. Without this branch
            // they would carry 99999. The NAT elements below then repeat the same two values.
            if (c.canadianNational) {
                w.SkiDataElement(3, QStringLiteral("Appliedpenalty"), Points(national));
                w.SkiDataElement(3, QStringLiteral("Calculatedpenalty"), Points(c.penalties.NationalCalculated));
            } else {
                w.SkiDataElement(3, QStringLiteral("Appliedpenalty"), Points(c.penalties.FIS));
                w.SkiDataElement(3, QStringLiteral("Calculatedpenalty"), Points(c.penalties.FISCalculated));
            }
            w.SkiDataElement(3, QStringLiteral("NAT_appliedpenalty"), Points(national));
            w.SkiDataElement(3, QStringLiteral("NAT_calculatedpenalty"), Points(c.penalties.NationalCalculated));
            w.SkiDataElement(3, QStringLiteral("Fvalue"), Num(DisciplineFValue(factors, h)));
        } else if (c.fisLevel) {
            // The number is read out of the name of the list: "FIS_1234.txt" without its first
            // four characters begins with 1234, which is reported as 12. A name of four characters
            // or fewer gives 0. A masters race below the FIS levels has neither list nor penalty
            // here.
            w.SkiDataElement(3, QStringLiteral("Usedfislist"),
                             Num(LeadingNumberFrom(factors.MastersSeedListUsed[3].mid(4)) / 100));
            w.SkiDataElement(3, QStringLiteral("Appliedpenalty"), Points(c.penalties.FIS));
            w.SkiDataElement(3, QStringLiteral("Calculatedpenalty"), Points(c.penalties.FISCalculated));
            w.SkiDataElement(3, QStringLiteral("Fvalue"), Num(DisciplineFValue(factors, h)));
        }
        w.SkiDataElement(3, QStringLiteral("State"), h.State);
        w.SkiDataElement(3, QStringLiteral("Vertical"), Num(h.StartElev - h.FinishElev));
    } else if (c.sector == u"CC") {
        w.SkiDataElement(3, QStringLiteral("Usedfislist"), Num(FISListNumber(factors, h, c.sex) / 100));
        w.SkiDataElement(3, QStringLiteral("NAT_list"), Num(NationalListNumber(factors, h, c.sex) / 100));
        w.SkiDataElement(3, QStringLiteral("Appliedpenalty"), Points(c.penalties.FIS));
        w.SkiDataElement(3, QStringLiteral("Calculatedpenalty"), Points(c.penalties.FISCalculated));
        w.SkiDataElement(3, QStringLiteral("NAT_appliedpenalty"), Points(c.penalties.National));
        w.SkiDataElement(3, QStringLiteral("NAT_calculatedpenalty"), Points(c.penalties.NationalCalculated));
        w.SkiDataElement(3, QStringLiteral("Fvalue"), Num(DisciplineFValue(factors, h)));
        w.SkiDataElement(3, QStringLiteral("State"), h.State);
    } else if (c.sector == u"FS" && IsFreeskiSX(h)) {
        w.SkiDataEmpty(3, QStringLiteral("Qualificationformat"), {{QStringLiteral("FORMAT"), QStringLiteral("qualification")}});
        const int perHeat = h.BXNumberInHeat;
        TSkiDataXmlWriter::Attributes final{{QStringLiteral("Perheat"), Num(perHeat)}};
        const int round = h.SnowboardRounds >= 1 ? 1 : 0;
        // Competitors in the first round are heats times places per heat: 8 heats of 4 make 32 and
        // the phase "thirtytwofinal". Without rounds the size is 0. A size that is not in the
        // list, such as 24, leaves the Phase attribute out and keeps Perheat.
        const int size = round ? HeatCount(h, 1) * perHeat : 0;
        const char *phase = size == 4    ? "fourfinal"
                            : size == 8  ? "eightfinal"
                            : size == 16 ? "sixteenfinal"
                            : size == 32 ? "thirtytwofinal"
                            : size == 64 ? "sixtyfourfinal"
                                         : nullptr;
        if (phase)
            final.append({QStringLiteral("Phase"), QString::fromLatin1(phase)});
        w.SkiDataEmpty(3, QStringLiteral("Finalformat"), final);
    }
    w.SkiDataClose(2, tag);
}

// ---- Competitors --------------------------------------------------------------------------

void WriteSkiDataCompetitor(TSkiDataXmlWriter &w, const Context &c, int level, int position)
{
    // The position is a place in the half, counted from 1, as it stands after the last sort.
    const CompetitorType &comp = c.half.Comp[position];
    const HeaderDataType &h = c.header;
    w.SkiDataOpen(level, QStringLiteral("Competitor"));
    const int in = level + 1;
    // Natcode is left out for US races, whose competitors have their national number in NAT_code
    // further down. Elsewhere both are written.
    if (h.Country != u"USA") {
        QString natcode = comp.USSANumber;
        const QString trimmed = TrimBlanks(natcode);
        bool isNumber = false;
        const qint64 number = trimmed.toLongLong(&isNumber);
        // A number of blanks only becomes an empty element. In a Canadian national race a plain
        // number of up to 999999 is trimmed and brought to six characters; one with letters or
        // more digits is written as it was entered, since it cannot be padded sensibly.
        if (trimmed.isEmpty())
            natcode.clear();
        else if (c.canadianNational && isNumber && number >= 0 && number <= 999999)
            natcode = PadLeft(trimmed, 6);
        w.SkiDataElement(in, QStringLiteral("Natcode"), natcode);
    }
    // A competitor without a FIS number gets the filler 999999, so this element is never empty.
    // NAT_code below has a filler of its own for the same purpose.
    w.SkiDataElement(in, QStringLiteral("Fiscode"),
                     TrimBlanks(comp.FISNumber).isEmpty() ? QStringLiteral("999999") : comp.FISNumber);
    w.SkiDataElement(in, QStringLiteral("Lastname"), TrimBlanks(CompetitorLastName(comp)));
    w.SkiDataElement(in, QStringLiteral("Firstname"), ProperCaseFirstWord(CompetitorFirstName(comp)));
    // The sex is worked out for each competitor and not taken from the half, because a masters
    // half can hold both. A letter other than "M" gets the women's letter of this race.
    w.SkiDataElement(in, QStringLiteral("Gender"),
                     CompetitorSexLetter(c.header, c.sex, comp) == u"M" ? QStringLiteral("M") : WomenGenderLetter(c));
    w.SkiDataElement(in, QStringLiteral("Nation"), comp.Team);
    if (!TrimBlanks(comp.ClubQuota).isEmpty())
        w.SkiDataElement(in, QStringLiteral("Clubname"), comp.ClubQuota);
    // A year of 0 leaves the element out instead of reporting a year 0. The race year settles the
    // century of a two-digit year.
    if (comp.YearOfBirth > 0)
        w.SkiDataElement(in, QStringLiteral("Yearofbirth"), Num(FullYearOfBirth(comp.YearOfBirth, RaceYear(h))));
    w.SkiDataElement(in, QStringLiteral("NAT_code"),
                     TrimBlanks(comp.USSANumber).isEmpty() ? QStringLiteral("M0000000") : comp.USSANumber);
    // The cross references are counted from 1 and written only when filled, while the class is
    // written for each masters competitor, also when empty.
    if (h.Masters) {
        if (!comp.XRef[1].isEmpty())
            w.SkiDataElement(in, QStringLiteral("XRef1"), comp.XRef[1]);
        if (!comp.XRef[2].isEmpty())
            w.SkiDataElement(in, QStringLiteral("XRef2"), comp.XRef[2]);
        w.SkiDataElement(in, QStringLiteral("Class"), comp.CompClass);
    }
    w.SkiDataClose(level, QStringLiteral("Competitor"));
}

// What the lists need to know of one competitor. The entry at index 0 belongs to position 1, the
// next to position 2 and so on. Rank counts only for a classified entry, Status and Run only for
// one that is not.
struct Entry {
    bool Classified = false;
    QString Status;
    int Rank = 0;
    // Set by the timed results only; the other kinds leave it 0 and so write no Run element.
    int Run = 0;
};

// <XX_ranked Status="QLF"> with its rank, or <XX_notranked Status="S"> with its run (0: none).
void OpenEntry(TSkiDataXmlWriter &w, const Context &c, const Entry &e, int position)
{
    if (e.Classified) {
        w.SkiDataOpen(3, c.sector + QStringLiteral("_ranked"), {{QStringLiteral("Status"), QStringLiteral("QLF")}});
        w.SkiDataElement(4, QStringLiteral("Rank"), Num(e.Rank));
    } else {
        w.SkiDataOpen(3, c.sector + QStringLiteral("_notranked"), {{QStringLiteral("Status"), e.Status}});
        if (e.Run > 0)
            w.SkiDataElement(4, QStringLiteral("Run"), Num(e.Run));
    }
    w.SkiDataElement(4, QStringLiteral("Bib"), c.half.Comp[position].Bib);
    WriteSkiDataCompetitor(w, c, 4, position);
}

// Chooses the tag by the same flag as OpenEntry, so the entry must not change between the two
// calls.
void CloseEntry(TSkiDataXmlWriter &w, const Context &c, const Entry &e)
{
    w.SkiDataClose(3, c.sector + (e.Classified ? QStringLiteral("_ranked") : QStringLiteral("_notranked")));
}

QString PlacePointsText(const Context &c, int place)
{
    QChar digit;
    const int points = SnowboardPlacePoints(c.half, place, digit);
    // The extra digit is put directly behind the two decimals of the points. Trimming afterwards
    // keeps the text clean of a blank when there is no digit to show.
    return TrimBlanks(Points(points) + digit);
}

// The entries of both lists, in the order they are visited; `write` writes the content of one.
template <typename Write>
void WriteLists(TSkiDataXmlWriter &w, const Context &c, const QList<Entry> &entries, Write &&write)
{
    // Two passes over the same entries put the classified ahead of the rest without another sort.
    // Both list elements are written even when nobody belongs in them.
    for (bool classified : {true, false}) {
        const QString list = c.sector + (classified ? QStringLiteral("_classified") : QStringLiteral("_notclassified"));
        w.SkiDataOpen(2, list);
        // The loop number is at once the entry's place in the list and the competitor's position
        // in the half, which is why each writer must add exactly one entry per position, in order.
        for (int p = 1; p <= entries.size(); ++p) {
            const Entry &e = entries[p - 1];
            if (e.Classified != classified)
                continue;
            OpenEntry(w, c, e, p);
            write(e, p);
            CloseEntry(w, c, e);
        }
        w.SkiDataClose(2, list);
    }
}

// Empty for a status other than these three, a time or a missing start among them. The callers
// test for that and choose their own next step, with "DNS" as the last resort.
QString StopText(qint32 status)
{
    switch (status) {
    case StatusDSQ: return QStringLiteral("DSQ");
    case StatusDNF: return QStringLiteral("DNF");
    case StatusNPS: return QStringLiteral("NPS");
    default: return QString();
    }
}

void WriteCrossResults(TSkiDataXmlWriter &w, Context &c)
{
    // Must come before the entries are built, since they refer to competitors by position and the
    // final rank is asked for with that position.
    SortByCrossRank(c.half, 1, c.half.NumberComps);
    QList<Entry> entries;
    for (int p = 1; p <= c.half.NumberComps; ++p) {
        const CompetitorType &comp = c.half.Comp[p];
        Entry e;
        e.Rank = CrossFinalRank(c.half, comp, p);
        // Rank 0 means that he has no final place. He goes to the second list with the stop of run
        // 1, or "DNS" when that run holds none, and gets no result element below.
        e.Classified = e.Rank != 0;
        if (!e.Classified) {
            e.Status = StopText(comp.Time[1].Status);
            if (e.Status.isEmpty())
                e.Status = QStringLiteral("DNS");
        }
        entries << e;
    }
    const QString result = c.sector + QStringLiteral("_result");
    WriteLists(w, c, entries, [&](const Entry &e, int p) {
        if (!e.Classified)
            return;
        w.SkiDataOpen(4, result);
        w.SkiDataElement(5, QStringLiteral("Totaltime"), TrimBlanks(RunResultText(c.half.Comp[p], CodeBestRun, c.rules)));
        w.SkiDataElement(5, QStringLiteral("Racepoints"), PlacePointsText(c, e.Rank));
        w.SkiDataClose(4, result);
    });
}

void WriteParallelResults(TSkiDataXmlWriter &w, Context &c)
{
    const HeaderDataType &h = c.header;
    const bool alpine = IsAlpineRace(h);
    QList<Entry> entries;
    for (int p = 1; p <= c.half.NumberComps; ++p) {
        const CompetitorType &comp = c.half.Comp[p];
        Entry e;
        // With PGSHowQualify at 0 a time in run 1 is enough to be classified; with other values
        // the combined time is required. A time of 0 counts as no time.
        const int code = h.PGSHowQualify == 0 ? CodeRun1 : CodeCombined;
        e.Classified = RunTimeMs(comp, code, c.rules) != 0;
        if (e.Classified) {
            e.Rank = p;
            // In an alpine race a whole group of positions shares its first rank: 5 to 8 all have
            // rank 5. The larger groups depend on PGSNumQualify: with 1, position 12 has rank 9
            // but position 20 keeps 20; with 2 or more, position 20 has rank 17.
            if (alpine) {
                if (p >= 5 && p <= 8)
                    e.Rank = 5;
                else if (p >= 9 && p <= 16 && h.PGSNumQualify > 0)
                    e.Rank = 9;
                else if (p >= 17 && p <= 32 && h.PGSNumQualify > 1)
                    e.Rank = 17;
            }
        } else {
            // The run that stopped him: run 2 when it has a stop of its own, else run 1 while run 2
            // holds nothing after it (no start, or a time).
            e.Status = StopText(comp.Time[2].Status);
            if (e.Status.isEmpty() && comp.Time[2].Status < StatusDNF)
                e.Status = StopText(comp.Time[1].Status);
            if (e.Status.isEmpty())
                e.Status = QStringLiteral("DNS");
        }
        entries << e;
    }
    const QString result = c.sector + QStringLiteral("_result");
    WriteLists(w, c, entries, [&](const Entry &e, int p) {
        // Opened for the not classified as well, whose element then stays empty.
        w.SkiDataOpen(4, result);
        if (e.Classified) {
            w.SkiDataElement(5, QStringLiteral("Totaltime"), TrimBlanks(RunResultText(c.half.Comp[p], CodeCombined, c.rules)));
            w.SkiDataElement(5, QStringLiteral("Racepoints"), PlacePointsText(c, p));
        }
        w.SkiDataClose(4, result);
    });
}

void WriteJudgedResults(TSkiDataXmlWriter &w, Context &c)
{
    const HeaderDataType &h = c.header;
    // The loop below walks the rounds forward only, so it depends on this order: those who reached
    // round 1 first, then those whose last round was 2, and so on.
    SortJudgedFinalOrder(c.half, 1, c.half.NumberComps);
    // Used as the upper limit of an index into the rounds of a competitor, so a setting of 0
    // counts as one round and one above the maximum is cut to it.
    const int lastRound = qBound(1, h.SnowboardRounds, MaxJudgedRounds);
    QList<Entry> entries;
    QList<int> rounds;
    int round = 1;
    int counter = 0;
    int previousRank = 0;
    for (int p = 1; p <= c.half.NumberComps; ++p) {
        const CompetitorType &comp = c.half.Comp[p];
        // Moves on to the next round when this competitor has no status in the current one. It
        // never moves back, and it stops at the last round even if he has no status there either.
        while (RoundStatus(h, comp.HalfPRound[round]) == 0 && round < lastRound)
            ++round;
        ++counter;
        int rank = counter;
        const int score = RoundScore(h, comp.HalfPRound[round]);
        // A tie needs the same score, a valid result in this round and no difference in the closer
        // comparison. The counter runs on through ties, so scores of 90, 85, 85 and 80 give ranks
        // 1, 2, 2 and 4. The first position is excluded because there is none before it.
        if (p > 1 && score == RoundScore(h, c.half.Comp[p - 1].HalfPRound[round]) &&
            RoundStatus(h, comp.HalfPRound[round]) == 1 && CompareJudgedScores(c.half, round, p - 1, p) == 0)
            rank = previousRank;
        // No score in the last round means that he was not placed in any round, so he moves to the
        // not classified. In an earlier round a score of 0 keeps its rank, as reaching that round
        // already places him.
        if (round == lastRound && score == 0)
            rank = 0;
        previousRank = rank;
        Entry e;
        e.Rank = rank;
        e.Classified = rank > 0;
        if (!e.Classified) {
            const int status = RoundStatus(h, comp.HalfPRound[round]);
            e.Status = status == JudgedDSQ   ? QStringLiteral("DSQ")
                       : status == JudgedDNF ? QStringLiteral("DNF")
                                             : QStringLiteral("DNS");
        }
        entries << e;
        // The round is kept for each position, because by the time the lists are written the
        // loop's own round has moved on to its final value.
        rounds << round;
    }
    const QString result = c.sector + QStringLiteral("_result");
    WriteLists(w, c, entries, [&](const Entry &e, int p) {
        const int r = rounds[p - 1];
        w.SkiDataOpen(4, result);
        if (e.Classified)
            w.SkiDataElement(5, QStringLiteral("Racepoints"), PlacePointsText(c, e.Rank));
        // Round 1 is the final and round 2 the semi-final. Later rounds get no Level element.
        if (r == 1)
            w.SkiDataElement(5, QStringLiteral("Level"), QStringLiteral("Final"));
        else if (r == 2)
            w.SkiDataElement(5, QStringLiteral("Level"), QStringLiteral("semi-final"));
        w.SkiDataClose(4, result);
    });
}

// Status text, run, and the run whose gate and rule go with it (0: none), of a competitor who is
// not classified on a timed race.
struct Stop {
    QString Status;
    int Run = 1;
    int GateRun = 0;
    // Set for NPS: the rule is written but the gate number is not.
    bool RuleOnly = false;
};

// Run 1 decides first, and run 2 is looked at only when run 1 has a time and the race has two
// runs. A disqualification in run 2 after a time in run 1 gives "DSQ2", run 2 and gate run 2; a
// fall-out in run 1 gives "DNF" and run 1, whatever run 2 holds.
Stop NotClassifiedStop(const CompetitorType &comp, int numRuns)
{
    Stop s;
    const qint32 one = comp.Time[1].Status;
    switch (one) {
    case StatusDNS: s.Status = QStringLiteral("DNS"); break;
    case StatusTime:
        // A time in run 1 alone does not explain why he is not classified in a race without a
        // second run, so he is reported as "DNS".
        if (numRuns != 2) {
            s.Status = QStringLiteral("DNS");
            break;
        }
        s.Run = 2;
        switch (comp.Time[2].Status) {
        case StatusDNS: s.Status = QStringLiteral("DNS2"); break;
        case StatusDNF: s.Status = QStringLiteral("DNF2"); break;
        case StatusDSQ: s.Status = QStringLiteral("DSQ2"); s.GateRun = 2; break;
        // The stop is found in the status of run 2, but it is reported with run 1, the run in
        // which he failed to qualify.
        case StatusDNQ: s.Status = QStringLiteral("DNQ"); s.Run = 1; break;
        case StatusNPS: s.Status = QStringLiteral("NPS"); s.GateRun = 2; s.RuleOnly = true; break;
        default: s.Status = QStringLiteral("DNS"); break;
        }
        break;
    case StatusDNF: s.Status = QStringLiteral("DNF"); break;
    case StatusDSQ: s.Status = QStringLiteral("DSQ"); s.GateRun = 1; break;
    case StatusNPS: s.Status = QStringLiteral("NPS"); s.GateRun = 1; s.RuleOnly = true; break;
    case StatusDNS2: s.Status = QStringLiteral("DNS2"); break;
    case StatusDNF2: s.Status = QStringLiteral("DNF2"); break;
    case StatusDSQ2: s.Status = QStringLiteral("DSQ2"); break;
    case StatusNPS2: s.Status = QStringLiteral("NPS2"); break;
    default: s.Status = QStringLiteral("DNS"); break;
    }
    return s;
}

void WriteTimedResults(TSkiDataXmlWriter &w, Context &c)
{
    const HeaderDataType &h = c.header;
    const bool alpineOrMasters = c.sector == u"AL" || c.sector == u"MA";
    const bool twoRuns = h.NumRuns == 2;
    QList<Entry> entries;
    QList<Stop> stops;
    for (int p = 1; p <= c.half.NumberComps; ++p) {
        const CompetitorType &comp = c.half.Comp[p];
        Entry e;
        Stop s;
        // The combined result decides, so in a race over two runs a time in run 1 alone does not
        // classify him.
        e.Classified = GetRunStatus(comp, CodeCombined, c.rules) == StatusTime;
        if (e.Classified) {
            e.Rank = RunRank(c.half, comp, p, CodeCombined);
        } else {
            s = NotClassifiedStop(comp, h.NumRuns);
            e.Status = s.Status;
            e.Run = s.Run;
        }
        entries << e;
        // Added for the classified too, with its default values, so that the stops keep the same
        // index as the entries.
        stops << s;
    }
    const QString result = c.sector + QStringLiteral("_result");
    WriteLists(w, c, entries, [&](const Entry &e, int p) {
        const CompetitorType &comp = c.half.Comp[p];
        w.SkiDataOpen(4, result);
        if (e.Classified) {
            // Points are worked out against the whole half, hence the full range of positions.
            const int points = RacePoints(c.half, comp, 1, c.half.NumberComps);
            if (alpineOrMasters) {
                w.SkiDataElement(5, QStringLiteral("Timerun1"), TimeText(RunTimeMs(comp, CodeRun1, c.rules), c.precision));
                if (twoRuns)
                    w.SkiDataElement(5, QStringLiteral("Timerun2"), TimeText(RunTimeMs(comp, CodeRun2, c.rules), c.precision));
                w.SkiDataElement(5, QStringLiteral("Totaltime"), TimeText(RunTimeMs(comp, CodeCombined, c.rules), c.precision));
                // Alpine results carry points on each level, masters results only on a FIS level.
                // A competitor without race points has the element left out instead of a filler
                // value.
                if (points != NoRacePoints && (c.sector == u"AL" || c.fisLevel))
                    w.SkiDataElement(5, QStringLiteral("Racepoints"), Points(points));
                if (c.sector == u"AL" && h.ParaEvent) {
                    w.SkiDataElement(5, QStringLiteral("ParaClass"), comp.ParaClass);
                    // The times are worked out a second time on a copy with the factor at 0, so
                    // the Audit elements show them without it. Changing the competitor in the half
                    // instead would alter the results written after him.
                    CompetitorType plain = comp;
                    plain.ParaFactor = 0;
                    w.SkiDataElement(5, QStringLiteral("Audit_Timerun1"), TimeText(RunTimeMs(plain, CodeRun1, c.rules), c.precision));
                    if (twoRuns)
                        w.SkiDataElement(5, QStringLiteral("Audit_Timerun2"),
                                         TimeText(RunTimeMs(plain, CodeRun2, c.rules), c.precision));
                    w.SkiDataElement(5, QStringLiteral("Audit_Totaltime"),
                                     TimeText(RunTimeMs(plain, CodeCombined, c.rules), c.precision));
                }
            } else if (c.sector == u"CC") {
                // The kind of cross-country race selects the run whose time is the total: run 1
                // for types 1 and 2, the combined time for type 3. Type 4 gets neither a total nor
                // the Level element.
                if (h.XCRaceType == 1 || h.XCRaceType == 2)
                    w.SkiDataElement(5, QStringLiteral("Totaltime"), TimeText(RunTimeMs(comp, CodeRun1, c.rules), c.precision));
                else if (h.XCRaceType == 3)
                    w.SkiDataElement(5, QStringLiteral("Totaltime"),
                                     TimeText(RunTimeMs(comp, CodeCombined, c.rules), c.precision));
                if (points != NoRacePoints)
                    w.SkiDataElement(5, QStringLiteral("Racepoints"), Points(points));
                if (h.XCRaceType != 4)
                    w.SkiDataElement(5, QStringLiteral("Level"), QStringLiteral("Final"));
            }
            w.SkiDataClose(4, result);
            // A classified competitor is finished here; what follows is for the not classified
            // only.
            return;
        }
        if (comp.Time[1].Status == StatusTime)
            w.SkiDataElement(5, QStringLiteral("Timerun1"), TrimBlanks(RunResultText(comp, CodeRun1, c.rules)));
        // A second run is normally shown only when it has a time. Masters results below the FIS
        // levels have it in each case, with whatever text the run result gives.
        if (twoRuns && (comp.Time[2].Status == StatusTime || (h.Masters && !c.fisLevel)))
            w.SkiDataElement(5, QStringLiteral("Timerun2"), TrimBlanks(RunResultText(comp, CodeRun2, c.rules)));
        w.SkiDataClose(4, result);
        const Stop &s = stops[p - 1];
        // Gate and rule follow the closed result element as its neighbours, one level further out.
        // A disqualification in run 2 at gate 14 gives Gate 14 and, when one is recorded, its
        // rule. Gate number 0 counts as not recorded.
        if (alpineOrMasters && s.GateRun > 0) {
            const TimeType &run = comp.Time[s.GateRun];
            if (!s.RuleOnly && run.GateNumber != 0)
                w.SkiDataElement(4, QStringLiteral("Gate"), Num(run.GateNumber));
            if (!run.DSQRule.isEmpty())
                w.SkiDataElement(4, QStringLiteral("Rule"), run.DSQRule);
        }
    });
}

void WriteSkiDataRace(TSkiDataXmlWriter &w, Context &c)
{
    const QString race = c.sector + QStringLiteral("_race");
    w.SkiDataOpen(1, race);
    // Only alpine and masters files have a jury and courses; the other sectors start directly with
    // the race information.
    if (c.sector == u"AL" || c.sector == u"MA") {
        WriteJuryList(w, c);
        WriteSkiDataCourse(w, c, 1);
        if (c.header.NumRuns == 2)
            WriteSkiDataCourse(w, c, 2);
    }
    WriteRaceInfo(w, c);
    const HeaderDataType &h = c.header;
    // The first match wins, so a cross event is never tried as a parallel or judged one. Whatever
    // fits none of the three is written as a timed race.
    if (IsCrossEvent(h))
        WriteCrossResults(w, c);
    else if (IsParallelRace(h))
        WriteParallelResults(w, c);
    else if ((h.Snowboard || h.Freestyle) && (IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h)))
        WriteJudgedResults(w, c);
    else
        WriteTimedResults(w, c);
    w.SkiDataClose(1, race);
}

} // namespace

QString FoldToSevenBit(const QString &text)
{
    return Guarded(Module, 201, QString(), [&] {
        // Most text needs no change, so it is checked first and handed back as it is. Only a
        // control character or one beyond ASCII leads to the rebuilding below.
        bool plain = true;
        for (QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
                plain = false;
                break;
            }
        }
        if (plain)
            return text;
        QString out;
        out.reserve(text.size());
        // Taken as whole code points, not 16-bit units, so a character stored as a surrogate pair
        // becomes one blank and not two.
        for (char32_t code : text.toUcs4())
            out += FoldOne(code);
        return out;
    });
}

void TSkiDataXmlWriter::SkiDataLine(int level, const QString &text)
{
    // Four blanks per level, with a negative level treated as 0. Folding comes after the values
    // were escaped and cannot bring in new markup, since a character beyond ASCII turns only into
    // letters or blanks.
    lines_ << FoldToSevenBit(QString(4 * qMax(level, 0), u' ') + text);
}

namespace {

QString AttributeText(const TSkiDataXmlWriter::Attributes &attributes)
{
    QString out;
    // The blank stands in front of each attribute, so an empty list adds nothing to the tag. Only
    // the values are escaped; names must already be valid.
    for (const auto &a : attributes)
        out += u' ' + a.first + QStringLiteral("=\"") + EscapeXml(a.second) + u'"';
    return out;
}

} // namespace

// The writer keeps no record of open elements. The caller must close each one with the same tag
// and level, in reverse order of opening.
void TSkiDataXmlWriter::SkiDataOpen(int level, const QString &tag, const Attributes &attributes)
{
    SkiDataLine(level, u'<' + tag + AttributeText(attributes) + u'>');
}

void TSkiDataXmlWriter::SkiDataClose(int level, const QString &tag)
{
    SkiDataLine(level, QStringLiteral("</") + tag + u'>');
}

// An empty value still writes the opening and closing tags. Leaving an element out is the caller's
// decision.
void TSkiDataXmlWriter::SkiDataElement(int level, const QString &tag, const QString &value)
{
    SkiDataLine(level, u'<' + tag + u'>' + EscapeXml(value) + QStringLiteral("</") + tag + u'>');
}

void TSkiDataXmlWriter::SkiDataEmpty(int level, const QString &tag, const Attributes &attributes)
{
    SkiDataLine(level, u'<' + tag + AttributeText(attributes) + QStringLiteral("/>"));
}

// Expects a copy that has been through the penalty pass, which sorts it and supplies the
// penalties. The half may come back in another order, as some result writers sort it. An empty
// list means failure, since a finished document has at least its first line and root element.
QStringList SkiDataXmlLines(SkiDataWorkCopy &work, const SkiDataWindowType &window, const SkiDataPenaltiesType &penalties,
                            bool toFIS)
{
    // A document cut short by a failure is no document: nothing rather than a part of one.
    return Guarded(Module, 202, QStringList(), [&] {
        TSkiDataXmlWriter w;
        SexType &half = work.Half();
        const HeaderDataType &h = half.NonComp.Header;
        Context c{half, h, half.NonComp.Officials, window, penalties, SkiDataSectorCode(h)};
        c.sex = work.Sex();
        c.rules = TimeRulesOf(h);
        c.fisLevel = IsFISLevel(h.RaceLevel);
        c.us = h.Country == u"USA";
        // An answer of false counts only for a race that raises the destination question;
        // otherwise the file is treated as bound for FIS. The next line needs this value as well
        // as the level and country set before it. A US race on a FIS level answered with no has a
        // national target, and so has a US race on a national level, where no question is asked.
        c.toFIS = toFIS || !SkiDataAsksDestination(h);
        c.nationalTarget = c.us && (!c.toFIS || !c.fisLevel);
        c.canadianNational = IsCanadianNationalRace(h);
        c.precision = TimePrecisionOf(h);
        w.SkiDataLine(0, IsFreeskiSX(h) ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")
                                        : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        w.SkiDataOpen(0, QStringLiteral("Fisresults"));
        WriteSkiDataRaceHeader(w, c);
        WriteSkiDataRace(w, c);
        w.SkiDataClose(0, QStringLiteral("Fisresults"));
        return w.Lines();
    });
}

bool SaveSkiDataXml(const SkiDataWindowType &window, QString &fileName)
{
    // Emptied first and set only after the file is written, so the caller finds a name there only
    // on success.
    fileName.clear();
    return Guarded(Module, 203, false, [&] {
        SkiDataWorkCopy work(window);
        bool toFIS = true;
        if (SkiDataAsksDestination(work.Header()))
            toFIS = ThePrompts().confirmYesNo(SkiDataDestinationQuestion(), PromptButton::Yes);
        // Asked of the work copy and not of the race, so that a women's masters file gets the
        // women's race code. A name that is refused ends the send before the penalty pass has
        // handed out any report.
        const SkiDataFileNameType name = SkiDataFileNameFor(work.Half(), true);
        if (!name.Ok()) {
            ThePrompts().error(name.Refusal);
            return false;
        }
        // Must run before the lines are built: it sorts the copy into result order as well as
        // computing the penalties.
        const SkiDataPenaltiesType penalties = RunSkiDataPenaltyPass(work, window.PenaltyReports);
        const QStringList lines = SkiDataXmlLines(work, window, penalties, toFIS);
        if (lines.isEmpty()) {
            ThePrompts().error(QStringLiteral("Unable to Save SkiData File\r\r") + name.Name);
            return false;
        }
        // The lines are plain ASCII by now, so the conversion to Latin-1 loses nothing and the
        // bytes also fit the UTF-8 named in the first line. The function shows its own error box,
        // so a failure needs no second message here.
        if (!WriteSkiDataFile(name.Name, JoinCrLf(lines).toLatin1(), QStringLiteral("Unable to Save SkiData File")))
            return false;
        fileName = name.Name;
        return true;
    });
}

} // namespace pistora
