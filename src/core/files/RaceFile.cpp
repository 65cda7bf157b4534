/*
 * Saves a race as a document of nested tagged sections, reads it back, and builds companion
 * packets from the same descriptions. Each record type has a table of rows tying a tag to a member
 * and to the type that converts its value, and WriteSection and ReadSection work from that table,
 * so one row serves both directions. The tables nest from the root through the two halves to
 * competitors and their runs. SaveRaceFile streams the global Race to disk while computing a
 * digest; OpenRaceFile looks for the root element, clears Race and then reads into it. The timing
 * and keypad logs travel with the document but live outside the race.
 */
#include "core/files/RaceFile.h"

#include "core/model/AuditLine.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FileUtils.h"
#include "core/files/FieldCodecs.h"
#include "core/model/RaceKinds.h"
#include "core/ports/MainView.h"
#include "core/files/OpenRace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/Secrets.h"
#include "core/base/TextUtils.h"
#include "core/model/TimingLogData.h"
#include "core/ports/VolaLink.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cmath>
#include <limits>

namespace pistora {

namespace {

const char *const Module = "XMLLib";

bool InRange(qint32 index, int low, int high)
{
    // Both ends belong to the range.
    return index >= low && index <= high;
}

// The FIS live password is kept sealed for this user. Sealing draws a fresh nonce each time, so
// the sealed form of a password is remembered: saving an unchanged race writes the same bytes.

QMutex &SealedMutex()
{
    // Guards SealedTable, which SealPassword and UnsealPassword both change.
    static QMutex mutex;
    return mutex;
}

QHash<QString, QString> &SealedTable()
{
    // Maps each plain password to its sealed form. It lives in memory as long as the program, so
    // several passwords can be remembered at once.
    static QHash<QString, QString> table;
    return table;
}

QString SealPassword(const QString &plain)
{
    // Held during the sealing as well: two callers with the same new password would otherwise each
    // draw a nonce and end up with different sealed forms.
    QMutexLocker lock(&SealedMutex());
    auto it = SealedTable().constFind(plain);
    if (it != SealedTable().constEnd())
        return it.value();
    const QString value = ProtectSecret(plain);
    // A failed sealing is not remembered, so the next save tries again. The empty result tells
    // SealedPassword::Put to leave the element out.
    if (!value.isEmpty())
        SealedTable().insert(plain, value);
    return value;
}

QString UnsealPassword(const QString &stored)
{
    if (!IsProtectedSecret(stored))
        return stored; // older files keep it in the clear
    const QString plain = UnprotectSecret(stored);
    if (!plain.isEmpty()) {
        QMutexLocker lock(&SealedMutex());
        // Remembers the form found in the file, so saving the reopened race writes these same
        // bytes instead of sealing the password anew. It replaces a form remembered earlier for
        // the same password.
        SealedTable().insert(plain, stored);
    }
    return plain;
}

// Whether a run holds anything the writer would put down. A run that has only audit lines,
// intermediates, a rule text or impulse numbers is kept, so none of them is lost on reopening.
bool RunHasContent(const TimeType &run, bool withAudit)
{
    // One value that differs from its empty state is enough. The two alternative sets of times are
    // asked through BackupTimesEmpty, once for each set.
    if (run.Status != 0 || run.Start != 0 || run.Finish != 0 || run.AssStart != 0 || run.GateNumber != 0 ||
        run.SystemStart != 0 || run.StartSequence != 0 || run.FinishSequence != 0 || run.TeleGate != 0 ||
        run.TeleJump != 0 || !run.DSQRule.isEmpty() || !BackupTimesEmpty(run, 1) || !BackupTimesEmpty(run, 2))
        return true;
    for (int n = 1; n <= MaxIntervals; ++n)
        if (run.Interval[n] != 0)
            return true;
    for (int n = 1; n <= MaxSpeedTraps; ++n)
        if (run.StartOfSpeed[n] != 0 || run.EndOfSpeed[n] != 0)
            return true;
    // Audit lines made up of blanks do not count, in step with AuditLine::IsSet, which would not
    // write them either.
    if (withAudit)
        for (int n = 1; n <= MaxAuditLines; ++n)
            if (!TrimBlanks(run.Audit[n]).isEmpty())
                return true;
    return false;
}

// ---- value encodings of the race file ------------------------------------------------------

// Older files spelt the national federation in two other ways.
struct GoverningBodyText : XmlText {
    static void Take(const XmlElement &e, QString &value)
    {
        value = e.Value;
        // Compared exactly, capitals included. Only reading is replaced here; writing comes from
        // XmlText, so the next save puts the new spelling into the file.
        if (value == QLatin1String("U.S. SKI AND SNOWBOARD ASSOCIATION") || value == QLatin1String("U.S. SKI & AND SNOWBOARD"))
            value = QStringLiteral("U.S. SKI & SNOWBOARD");
    }
};

// Older files named the national governing body "USSA".
struct LGBText : XmlText {
    static void Take(const XmlElement &e, QString &value)
    {
        // An exact match only: "USSA" becomes "NAT", and other texts are taken over unchanged.
        value = e.Value == QLatin1String("USSA") ? QStringLiteral("NAT") : e.Value;
    }
};

// A bib is kept without the blanks around it.
struct BibText : XmlText {
    static void Take(const XmlElement &e, QString &value) { value = TrimBlanks(e.Value); }
};

// An official as a nested section of its name and number (WriteOfficialXml, ReadOfficialXml).
struct OfficialSection {
    // Either part is enough, so an official known only by number is kept too.
    static bool IsSet(const OfficialType &value) { return !value.Name.isEmpty() || !value.USSANum.isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const OfficialType &value)
    {
        WriteOfficialXml(out, level, tag, index, value);
    }
    static void Take(XmlReader &in, const XmlElement &e, OfficialType &value) { ReadOfficialXml(in, e.Tag, value); }
};

// Never the password itself: one "*" per character, which is what reads back.
struct PasswordStars : XmlText {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        // A password "abcd" is written as "****". After reopening, the field holds those four
        // stars, and saving again writes the same four.
        out.Element(level, tag, index, QString(value.size(), QLatin1Char('*')));
    }
};

// Sealed for this user (see SealPassword); an unsealed value of an older file is taken as it is.
struct SealedPassword : XmlText {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        // When sealing fails, the element is left out rather than written with the plain password
        // in it.
        const QString sealed = SealPassword(value);
        if (!sealed.isEmpty())
            out.Element(level, tag, index, sealed);
    }
    static void Take(const XmlElement &e, QString &value) { value = UnsealPassword(e.Value); }
};

// A points-list choice; "none" is not written.
struct ListChoice : XmlText {
    // Leaving "none" out means the reader never sees the element, so the field keeps whatever it
    // held before the section was read.
    static bool IsSet(const QString &value) { return !value.isEmpty() && value != QLatin1String("none"); }
};

// A page of notes on one line: its line breaks as "|", and every "|" read back as a line break.
struct NotesPage {
    static bool IsSet(const QString &value) { return !value.isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        QString page = value;
        // "A", a line break and "B" become "A|B". Only the pair of carriage return and line feed
        // is replaced; a line feed standing alone goes through as it is.
        page.replace(QLatin1String("\r\n"), QLatin1String("|"));
        out.Element(level, tag, index, page);
    }
    static void Take(const XmlElement &e, QString &value)
    {
        value = e.Value;
        value.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    }
};

// The amount paid, "Comp" for a complimentary entry.
struct AmountPaid {
    static bool IsSet(qint32 value) { return value != 0; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, qint32 value)
    {
        // The complimentary mark shares the field with real amounts, as one reserved number. The
        // file spells it as a word, so that number itself never appears there.
        if (value == ComplimentaryEntry)
            out.Element(level, tag, index, u"Comp");
        else
            out.NumberElement(level, tag, index, value);
    }
    static void Take(const XmlElement &e, qint32 &value)
    {
        value = e.Value == QLatin1String("Comp") ? ComplimentaryEntry : XmlInt32(e.Number);
    }
};

// The text without the blanks around it, as TrimBlanks gives it, without a copy.
QStringView WithoutBlanks(QStringView text)
{
    // Strips the blank character alone, not tabs. In a text of blanks only, the first loop runs up
    // to the end and the result is empty. The view points into the caller's text, which must
    // outlive it.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// An audit line, trimmed and scrambled by its number (EncodeAuditLine); a blank one is not written.
struct AuditLine {
    static bool IsSet(const QString &value) { return !WithoutBlanks(value).isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        // Trimmed the same way as in IsSet, so a line that gets this far is not empty. A line of
        // 10 characters asks for 20 bytes of room, which the encoder fills.
        const QStringView line = WithoutBlanks(value);
        // Two hexadecimal digits for each character, written straight into the file's bytes.
        out.RawElement(level, tag, index, 2 * line.size(),
                       [&](char *room) { return EncodeAuditLineTo(index, line, room); });
    }
    // The line's number takes part in the encoding, so the text decodes properly only under the
    // index it was written with.
    static void Take(const XmlElement &e, QString &value) { value = DecodeAuditLine(e.Index, e.Value); }
};

// Impulses of older files, in milliseconds; read as microseconds, never written.
struct Milliseconds {
    static void Take(const XmlElement &e, qint64 &value)
    {
        // The limits are divided instead of the value being multiplied first, so the test itself
        // cannot overflow. A value of 1500 becomes 1500000; one beyond the limits throws and
        // leaves the field untouched.
        if (e.Number > std::numeric_limits<qint64>::max() / 1000 || e.Number < std::numeric_limits<qint64>::min() / 1000)
            throw ERangeError("millisecond value too large");
        value = e.Number * 1000;
    }
};

// The current half: "Men" for half 1, otherwise "Women"; 1 and 2 read as well.
struct CurrentSexName {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, qint32 value)
    {
        // Any value other than 1 is written as "Women", so a half outside 1 and 2 reads back as 2.
        out.Element(level, tag, index, value == 1 ? u"Men" : u"Women");
    }
    static void Take(const XmlElement &e, qint32 &value)
    {
        // Another text leaves the value alone; when a race file is opened, that is the half 1 set
        // by ClearRace.
        if (e.Value == QLatin1String("Men") || e.Value == QLatin1String("1"))
            value = 1;
        else if (e.Value == QLatin1String("Women") || e.Value == QLatin1String("2"))
            value = 2;
    }
};

// A cell of the keypad log, trimmed; only a cell that is not blank is written.
struct KeyPadCell {
    static bool IsSet(const QString &value) { return !TrimBlanks(value).isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        // Trimming here also removes the indent that KeyPadJudgeCell adds on reading, so "   Head"
        // goes back into the file as "Head" and the round trip is stable.
        out.Element(level, tag, index, TrimBlanks(value));
    }
    static void Take(const XmlElement &e, QString &value) { value = e.Value; }
};

// The judge column shows the head judge indented.
struct KeyPadJudgeCell : KeyPadCell {
    static void Take(const XmlElement &e, QString &value)
    {
        value = e.Value == QLatin1String("Head") ? QStringLiteral("   Head") : e.Value;
    }
};

// The rows of the keypad log, one nested section each. The empty log's one row is filled by the
// first row read rather than kept before it.
struct KeyPadRows {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int, const KeyPadLogType &log)
    {
        // All rows share one tag and have no number; their order in the file is their order in the
        // log.
        for (const KeyPadLogRowType &row : log.Rows)
            WriteSection(out, KeyPadLogRowFields(), row, tag, 0, level);
    }
    static void Take(XmlReader &in, const XmlElement &e, KeyPadLogType &log)
    {
        if (!log.IsEmpty())
            log.Rows.append(KeyPadLogRowType());
        // Fills the row just appended, or the single row of an empty log. The log must therefore
        // hold at least one row before the first read.
        ReadSection(in, KeyPadLogRowFields(), log.Rows.back(), e.Tag);
    }
};

// ---- records of the sections that are views of the race --------------------------------------

// A competitor as its section stands: the competitor, whether it is a hidden one, and its half
// (which the companion's packet names). The writers only read through it.
struct CompetitorEntry {
    // Not const, because the same record serves the reader, which fills the competitor through it.
    // It must be set before a row is used: the rows follow it without a test.
    CompetitorType *Competitor = nullptr;
    bool Hidden = false;
    int Half = 1;
};

// A half of the race as its section stands (inside "Men" or "Women"), and where the reader lists
// the competitors that found no slot. The writers only read through it.
struct HalfEntry {
    SexType *Sex = nullptr;
    int Half = 1;
    // May be null, as it is for the writers; the code that adds to the list tests it first.
    QStringList *NotPlaced = nullptr;
};

// The race under the root element, and where the reader lists the competitors that found no slot.
struct RaceEntry {
    RaceType *Race = nullptr;
    QStringList *NotPlaced = nullptr;
};

// Declared ahead of the rows because WriteHalfCompetitors uses the competitor table before the
// place where it is defined.
const FieldTable<CompetitorEntry> &CompetitorEntryFields();
const FieldTable<HalfEntry> &HalfFields();
const FieldTable<RaceEntry> &RaceRootFields();

} // namespace

// ---------------------------------------------------------------------------------------------
// The sections of the race file. The level of a section's elements is one below its own.

namespace {

using H = HeaderDataType;
using ST = STDataType;

// All three are arrays inside ST that share the trap number; HeaderRows takes them as one
// interleaved group rather than as three separate rows.
constexpr FieldRow<H> SpeedTrapLimitRows[] = {
    Indexed<XmlInteger, &H::ST, &ST::STMinTime>("STMinTime"),
    Indexed<XmlInteger, &H::ST, &ST::STMinSpeed>("STMinSpeed"),
    Indexed<XmlInteger, &H::ST, &ST::STMaxSpeed>("STMaxSpeed"),
};

// The tag texts are the file format, unusual spellings such as "SSOPtionsRail" included: changing
// one makes existing files lose that value on reading. A new field needs just one row here to be
// both written and read. The USCSAVideoOutput row reaches past the header to the global Race, so
// both halves write the same value, and reading any header, even one outside the race, changes
// that switch.
constexpr FieldRow<H> HeaderRows[] = {
    Field<XmlText, &H::Country>("Country"),
    Field<GoverningBodyText, &H::GoverningBody>("GoverningBody"),
    Field<LGBText, &H::LGB>("LGB"),
    Field<XmlText, &H::ClubName>("ClubName"),
    Field<XmlText, &H::SkiAreaName>("SkiAreaName"),
    Field<XmlText, &H::Division>("Division"),
    Field<XmlText, &H::State>("State"),
    Field<XmlText, &H::TimingEquipment>("TimingEquipment"),
    Field<XmlText, &H::RaceName>("RaceName"),
    Field<XmlText, &H::USSARaceCode>("USSARaceCode"),
    Field<XmlText, &H::USSARaceCodeF>("USSARaceCodeF"),
    Field<XmlInteger, &H::NumIntervals>("NumIntervals"),
    Field<XmlInteger, &H::ST, &ST::STNumSTs>("STNumSTs", [](qint32 traps) { return traps > 0; }),
    Indexed<XmlInteger, &H::ST, &ST::STLength>("STLength"),
    Field<XmlInteger, &H::ST, &ST::STDistanceUnits>("STDistanceUnits"),
    Indexed<XmlText, &H::ST, &ST::STDescription>("STDescription"),
    Field<XmlInteger, &H::ST, &ST::STSpeedUnits>("STSpeedUnits"),
    Interleaved(SpeedTrapLimitRows),
    Field<XmlWholeDays, &H::RaceDate>("RaceDate"),
    Field<XmlInteger, &H::RaceType>("RaceType"),
    Field<XmlLetter, &H::RaceLevel>("RaceLevel"),
    Field<XmlInteger, &H::RaceFee>("RaceFee"),
    Field<XmlText, &H::RaceLocation>("RaceLocation"),
    Field<XmlInteger, &H::StartElev>("StartElev"),
    Field<XmlInteger, &H::FinishElev>("FinishElev"),
    Field<XmlInteger, &H::CrsLength>("CrsLength"),
    Field<XmlText, &H::SCRaceLocation>("SCRaceLocation"),
    Field<XmlInteger, &H::SCStartElev>("SCStartElev"),
    Field<XmlInteger, &H::SCFinishElev>("SCFinishElev"),
    Field<XmlInteger, &H::SCCrsLength>("SCCrsLength"),
    Field<XmlText, &H::SCEventOne>("SCEventOne"),
    Field<XmlText, &H::SCEventTwo>("SCEventTwo"),
    Field<XmlText, &H::Weather>("Weather"),
    Field<XmlText, &H::Snow>("Snow"),
    Field<XmlInteger, &H::StartTemp>("StartTemp"),
    Field<XmlInteger, &H::FinishTemp>("FinishTemp"),
    Field<XmlInteger, &H::NumRuns>("NumRuns"),
    Field<XmlText, &H::FisRaceCode>("FisRaceCode"),
    Field<XmlInteger, &H::NumInTopSeed>("NumInTopSeed"),
    Field<XmlInteger, &H::NumToReverse>("NumToReverse"),
    Field<XmlFlagYN, &H::ScoredRace>("ScoredRace"),
    Field<XmlInteger, &H::USSAAppPenalty>("USSAAppPenalty"),
    Field<XmlInteger, &H::FISAppPenalty>("FISAppPenalty"),
    Field<XmlInteger, &H::NumQual2ndRun>("NumQual2ndRun"),
    Field<XmlFlagYN, &H::Snowboard>("Snowboard"),
    Field<XmlInteger, &H::SnowboardLevel>("SnowboardLevel"),
    Field<XmlFlagYN, &H::SnowboardOverwritePtsRange>("SnowboardOverwritePtsRange"),
    Field<XmlInteger, &H::SnowboardOverwriteMaxPts>("SnowboardOverwriteMaxPts"),
    Field<XmlInteger, &H::SnowboardOverwriteMinPts>("SnowboardOverwriteMinPts"),
    Field<XmlInteger, &H::SnowboardRounds>("SnowboardRounds"),
    Field<XmlInteger, &H::SnowboardCurrentRound>("SnowboardCurrentRound"),
    Field<XmlInteger, &H::SnowboardNumJudges>("SnowboardNumJudges"),
    Field<XmlInteger, &H::SnowboardNumBest>("SnowboardNumBest"),
    Field<XmlInteger, &H::SnowboardBestOf>("SnowboardBestOf"),
    // For the companion program, from the sport and event; the reader derives them itself.
    Derived<H, XmlFlagYN>("HalfP", [](const H &h) { return IsHalfpipe(h); }),
    Derived<H, XmlFlagYN>("SlopeS", [](const H &h) { return IsSlopestyle(h); }),
    Derived<H, XmlFlagYN>("BigAir", [](const H &h) { return IsBigAir(h); }),
    Derived<H, XmlFlagYN>("BoarderX", [](const H &h) { return IsCrossEvent(h); }),
    Indexed<OfficialSection, &H::HalfPJudge>("HalfPJudge"),
    Indexed<XmlText, &H::HalfPJudgeFunction>("HalfPJudgeFunction"),
    Field<OfficialSection, &H::HalfPHeadJudge>("HalfPHeadJudge"),
    Field<XmlInteger, &H::HalfPInclination>("HalfPInclination"),
    Field<XmlInteger, &H::HalfPLength>("HalfPLength"),
    Field<XmlInteger, &H::HalfPWidth>("HalfPWidth"),
    Field<XmlFlagYN, &H::HalfPAverage>("HalfPAverage"),
    Field<XmlFlagYN, &H::TTR>("TTR"),
    Field<XmlFlagYN, &H::SwapSnowboardFreeski>("SwapSnowboardFreeski"),
    Field<XmlFlagYN, &H::BXBest>("BXBest"),
    Field<XmlFlagYN, &H::HalfPDropHiLow>("HalfPDropHiLow"),
    Field<XmlInteger, &H::SSJumps>("SSJumps"),
    Field<XmlText, &H::SSOptionsTable>("SSOptionsTable"),
    Field<XmlInteger, &H::SSRails>("SSRails"),
    Field<XmlInteger, &H::SSOPtionsRail>("SSOPtionsRail"),
    Field<XmlInteger, &H::SSRailOne>("SSRailOne"),
    Field<XmlInteger, &H::SSRailTwo>("SSRailTwo"),
    Field<XmlInteger, &H::SSRailThree>("SSRailThree"),
    Field<XmlInteger, &H::BXNumberInHeat>("BXNumberInHeat"),
    Field<XmlInteger, &H::BXNumberAdvance>("BXNumberAdvance"),
    Field<XmlFlagYN, &H::BXConsolationHeat>("BXConsolationHeat"),
    Field<XmlFlagYN, &H::XC>("XC"),
    Field<XmlInteger, &H::XCRaceType>("XCRaceType"),
    Field<XmlInteger, &H::XCHD>("XCHD"),
    Field<XmlInteger, &H::XCMC>("XCMC"),
    Field<XmlInteger, &H::XCTC>("XCTC"),
    Indexed<OfficialSection, &H::XCJury>("XCJury"),
    Field<XmlFlagYN, &H::XCClassic>("XCClassic"),
    Field<XmlText, &H::XCDistance>("XCDistance"),
    Field<XmlFlagYN, &H::Masters>("Masters"),
    Field<XmlFlagYN, &H::Freestyle>("Freestyle"),
    Field<XmlText, &H::ExtraLineForReport>("ExtraLineForReport"),
    Field<XmlInteger, &H::PGSHowQualify>("PGSHowQualify"),
    Field<XmlInteger, &H::PGSNumQualify>("PGSNumQualify"),
    Field<XmlInteger, &H::PGSPSL>("PGSPSL"),
    Field<XmlFlagYN, &H::USCSAEvent>("USCSAEvent"),
    Field<XmlText, &H::USCSARaceCode>("USCSARaceCode"),
    Field<XmlText, &H::USCSARaceType>("USCSARaceType"),
    // The race's own switch for the USCSA video output, kept in every header.
    FieldOf<H, XmlFlagYN>("USCSAVideoOutput", [](auto &) -> bool & { return Race.USCSAVideoOutput; }),
    Field<XmlFlagYN, &H::TelemarkEvent>("TelemarkEvent"),
    Field<XmlFlagYN, &H::ParaEvent>("ParaEvent"),
    Field<XmlText, &H::Graphic1Name>("Graphic1Name"),
    Field<XmlText, &H::Graphic2Name>("Graphic2Name"),
    Field<XmlText, &H::Graphic3Name>("Graphic3Name"),
    Field<XmlFlagYN, &H::Graphic1Checked>("Graphic1Checked"),
    Field<XmlFlagYN, &H::Graphic2Checked>("Graphic2Checked"),
    Field<XmlFlagYN, &H::Graphic3Checked>("Graphic3Checked"),
};

using O = OfficialsDataType;

// The two course setters are separate members but one numbered tag in the file; the function in
// their row maps 1 to CrsSetter1 and 2 to CrsSetter2.
constexpr FieldRow<O> OfficialsRows[] = {
    Field<OfficialSection, &O::TD>("TD"),
    Field<XmlText, &O::TDFISNumber>("TDFISNumber"),
    Field<OfficialSection, &O::Ref>("Ref"),
    Field<OfficialSection, &O::AsstRef>("AsstRef"),
    Field<OfficialSection, &O::ChiefOfRace>("ChiefOfRace"),
    Field<OfficialSection, &O::ChiefOfCrs>("ChiefOfCrs"),
    Field<OfficialSection, &O::StartRef>("StartRef"),
    Field<OfficialSection, &O::FinishRef>("FinishRef"),
    Field<OfficialSection, &O::RaceAdmin>("RaceAdmin"),
    Field<OfficialSection, &O::ChiefOfTC>("ChiefOfTC"),
    Field<OfficialSection, &O::PacketAssembler>("PacketAssembler"),
    IndexedOf<O, OfficialSection>("CrsSetter", 1, 2,
                                  [](auto &o, int n) -> auto & { return n == 1 ? o.CrsSetter1 : o.CrsSetter2; }),
    Field<XmlText, &O::PacketAssemblerPhone>("PacketAssemblerPhone"),
};

using T = TimeType;

// Start and end of a speed trap share the trap number and form one interleaved group in TimeRows.
// The "Micro" tags carry the values unchanged, unlike the plain tags at the end of that table.
constexpr FieldRow<T> SpeedImpulseRows[] = {
    Indexed<XmlInteger, &T::StartOfSpeed>("MicroStartOfSpeed"),
    Indexed<XmlInteger, &T::EndOfSpeed>("MicroEndOfSpeed"),
};

// Several members have two rows: "MicroStart" 1500000 and an older "Start" 1500 both leave 1500000
// in Start. Just the first is written. If a document holds both, the one that comes later
// overwrites the other.
constexpr FieldRow<T> TimeRows[] = {
    Field<XmlInteger, &T::Status>("Status"),
    Field<XmlInteger, &T::Start>("MicroStart"),
    Field<XmlInteger, &T::Finish>("MicroFinish"),
    Indexed<XmlInteger, &T::Interval>("MicroInterval"),
    Interleaved(SpeedImpulseRows),
    Field<XmlInteger, &T::GateNumber>("GateNumber"),
    Field<XmlText, &T::DSQRule>("DSQRule"),
    Field<XmlInteger, &T::SystemStart>("SystemStart"),
    Field<XmlInteger, &T::StartSequence>("StartSequence"),
    Field<XmlInteger, &T::FinishSequence>("FinishSequence"),
    Field<XmlInteger, &T::AssStart>("AssStart"),
    Field<XmlInteger, &T::Alt1Start>("Alt1Start"),
    Field<XmlInteger, &T::Alt1Fini>("Alt1Fini"),
    Field<XmlInteger, &T::Alt1Elapsed>("Alt1Elapsed"),
    Field<XmlInteger, &T::Alt2Start>("Alt2Start"),
    Field<XmlInteger, &T::Alt2Fini>("Alt2Fini"),
    Field<XmlInteger, &T::Alt2Elapsed>("Alt2Elapsed"),
    // The companion program gets no audit lines.
    Indexed<AuditLine, &T::Audit>("Audit").Only(WrittenIn::FileOnly),
    Field<XmlInteger, &T::TeleGate>("TeleGate"),
    Field<XmlInteger, &T::TeleJump>("TeleJump"),
    // Older files kept the impulses in milliseconds.
    Field<Milliseconds, &T::Start>("Start").ReadOnly(),
    Field<Milliseconds, &T::Finish>("Finish").ReadOnly(),
    Indexed<Milliseconds, &T::Interval>("Interval").ReadOnly(),
    Indexed<Milliseconds, &T::StartOfSpeed>("StartOfSpeed").ReadOnly(),
    Indexed<Milliseconds, &T::EndOfSpeed>("EndOfSpeed").ReadOnly(),
};

using RD = RunDataType;

// A forerunner's name and times share a number. The times use the same table as a competitor's
// run, so changes to TimeRows show up here as well.
constexpr FieldRow<RD> ForerunnerRows[] = {
    Indexed<OfficialSection, &RD::Forunner>("Forunner"),
    Indexed<XmlSection<&TimeFields>, &RD::ForunnerTimes>("ForunnerTimes"),
};

// StartTime passes through the time-of-day encoding, while the header's RaceDate passes through
// whole days: the date of the race and the starting hour of a run are stored apart.
constexpr FieldRow<RD> RunDataRows[] = {
    Interleaved(ForerunnerRows),
    Field<XmlText, &RD::Homologation>("Homologation"),
    Field<XmlTimeOfDay, &RD::StartTime>("StartTime"),
    Field<XmlInteger, &RD::NumGates>("NumGates"),
    Field<XmlInteger, &RD::NumDirChanges>("NumDirChanges"),
    Field<XmlInteger, &RD::MinimumTime>("MinimumTime"),
    Indexed<XmlInteger, &RD::IntervalMinTime>("IntervalMinTime"),
};

using F = FFactorsDataType;

// The list names leave out "none", and the numbers are followed by FillCombinedFactors, which
// FFactorsFields attaches to run after a section has been read.
constexpr FieldRow<F> FFactorsRows[] = {
    Indexed<XmlInteger, &F::FNumber>("FNumber"),
    Indexed<XmlInteger, &F::USSAMaxSeed>("USSAMaxSeed"),
    Indexed<XmlInteger, &F::FISMaxSeed>("FISMaxSeed"),
    Indexed<XmlInteger, &F::CategoryAdder>("CategoryAdder"),
    Indexed<ListChoice, &F::SeedListUsed>("SeedListUsed"),
    Indexed<ListChoice, &F::XCSeedListUsed>("XCSeedListUsed"),
    Indexed<ListChoice, &F::SBSeedListUsed>("SBSeedListUsed"),
    Indexed<ListChoice, &F::MastersSeedListUsed>("MastersSeedListUsed"),
    Indexed<ListChoice, &F::FreeskiSeedListUsed>("FreeskiSeedListUsed"),
    Indexed<XmlInteger, &F::XCFNumber>("XCFNumber"),
    Field<ListChoice, &F::ParaListUsed>("ParaListUsed"),
};

using RT = RTDataType;

// The rows marked as always written appear even when they are empty, so these elements can be
// counted on in each RTData section. The password goes out as stars and cannot be recovered from
// the file.
constexpr FieldRow<RT> RTDataRows[] = {
    Field<XmlText, &RT::RTCountry>("RTCountry"),
    Field<XmlText, &RT::RTState>("RTState"),
    Field<XmlText, &RT::RTResort>("RTResort", Written::Always),
    Field<XmlText, &RT::RTRaceName>("RTRaceName"),
    Field<XmlText, &RT::RTUserID>("RTUserID"),
    Field<PasswordStars, &RT::RTPassword>("RTPassword"),
    Field<XmlText, &RT::RTRaceType>("RTRaceType"),
    Field<XmlText, &RT::RTSex>("RTSex", Written::Always),
    Field<XmlWholeDays, &RT::RTDate>("RTDate", Written::Always),
    Field<XmlTimeOfDay, &RT::RTTime>("RTTime", Written::Always),
    Field<XmlInteger, &RT::RTRaceID>("RTRaceID"),
    Field<XmlText, &RT::RTLocationLogo>("RTLocationLogo"),
    Field<XmlText, &RT::RTRaceLogo>("RTRaceLogo"),
    Field<XmlPresence, &RT::RTDontSend>("RTDontSend"),
    Field<XmlPresence, &RT::RTDisableChatter>("RTDisableChatter"),
};

using FL = FISLiveDataType;

// Unlike the RTData password, this one can be used again after reopening, because the file holds
// its sealed form and not stars.
constexpr FieldRow<FL> FISLiveDataRows[] = {
    Field<XmlPresence, &FL::FISLiveSending>("FISLiveSending"),
    Field<XmlInteger, &FL::FISLiveWhoRegistered>("FISLiveWhoRegistered"),
    Field<SealedPassword, &FL::FISLivePassword>("FISLivePassword"),
};

// The page number is written even when there are no notes, while empty pages are left out. A page
// keeps its number, so a gap between filled pages survives.
constexpr FieldRow<NotesType> NotesRows[] = {
    Field<XmlInteger, &NotesType::CurrentPage>("CurrentPage", Written::Always),
    Indexed<NotesPage, &NotesType::Page>("Page"),
};

using E = EETDataType;

// The always-written rows matter only in a record that is in use: the test in EETDataFields drops
// the whole section when no equivalent competitor is named, whatever these numbers hold.
constexpr FieldRow<E> EETDataRows[] = {
    Field<XmlInteger, &E::NumEETs>("NumEETs", Written::Always),
    Field<XmlInteger, &E::EETrun>("EETrun", Written::Always),
    Field<XmlInteger, &E::SourceNum>("SourceNum", Written::Always),
    Field<XmlInteger, &E::InputData>("InputData", Written::Always),
    Field<XmlInteger, &E::EETType>("EETType", Written::Always),
    Indexed<XmlText, &E::GoodComp>("GoodComp"),
    Indexed<XmlText, &E::EETComp>("EETComp"),
};

constexpr FieldRow<JudgedRunType> JudgedRunRows[] = {
    Field<XmlInteger, &JudgedRunType::Status>("Status"),
    Indexed<XmlInteger, &JudgedRunType::Score>("Score"),
};

// Once a round is written, its runs are written too, empty ones included. Whether the round
// appears at all is decided by the test in HalfPRoundFields.
constexpr FieldRow<HalfPipeScoresType> HalfPRoundRows[] = {
    Indexed<XmlSection<&JudgedRunFields>, &HalfPipeScoresType::Run>("Run", Written::Always),
};

// Both values are written even when one is 0, so a heat without a rank yet is still recorded in
// full.
constexpr FieldRow<BXScoresType> BXRoundRows[] = {
    Field<XmlInteger, &BXScoresType::Heat>("Heat", Written::Always),
    Field<XmlInteger, &BXScoresType::Rank>("Rank", Written::Always),
};

using C = CompetitorType;

// Bib and name are written even when empty. Custom and XRef texts made up of blanks are dropped.
// Runs and rounds are nested sections that appear only when their own tables find something in
// them.
constexpr FieldRow<C> CompetitorRows[] = {
    Field<BibText, &C::Bib>("Bib", Written::Always),
    Field<XmlText, &C::Name>("Name", Written::Always),
    Field<XmlText, &C::StartNumber>("StartNumber"),
    Field<XmlText, &C::USSANumber>("USSANumber"),
    Field<XmlText, &C::FISNumber>("FISNumber"),
    Field<XmlText, &C::CompClass>("CompClass"),
    Field<XmlText, &C::USCSAClass>("USCSAClass"),
    Field<XmlText, &C::USCSANumber>("USCSANumber"),
    Field<XmlText, &C::Team>("Team"),
    Field<XmlInteger, &C::YearOfBirth>("YearOfBirth"),
    Indexed<XmlInteger, &C::UssaPoints>("UssaPoints"),
    Indexed<XmlInteger, &C::FisPoints>("FisPoints"),
    Field<XmlFlagYN, &C::Disabled>("Disabled"),
    Field<AmountPaid, &C::AmountPaid>("AmountPaid"),
    Field<XmlText, &C::Notes>("Notes"),
    Field<XmlFlagYN, &C::LicenceFulfilled>("LicenceFulfilled"),
    Field<XmlFlagYN, &C::SnowSeed>("SnowSeed"),
    Field<XmlText, &C::ClubQuota>("ClubQuota"),
    Indexed<XmlInteger, &C::XCPoints>("XCPoints"),
    Indexed<XmlInteger, &C::XCFISPoints>("XCFISPoints"),
    Indexed<XmlInteger, &C::SBPoints>("SBPoints"),
    Indexed<XmlInteger, &C::SBFISPoints>("SBFISPoints"),
    Indexed<XmlInteger, &C::FreestylePoints>("FreestylePoints"),
    Indexed<XmlInteger, &C::FreestyleFISPoints>("FreestyleFISPoints"),
    Field<XmlLetter, &C::MastersSex>("MastersSex"),
    Field<XmlInteger, &C::Distance>("Distance"),
    Field<XmlText, &C::XCSeed>("XCSeed"),
    Indexed<XmlSection<&TimeFields>, &C::Time>("Time"),
    Indexed<XmlSection<&HalfPRoundFields>, &C::HalfPRound>("HalfPRound"),
    Field<XmlFlagYN, &C::SnowboardPreQ>("SnowboardPreQ"),
    Indexed<XmlSection<&BXRoundFields>, &C::BXRound>("BXRound"),
    Field<XmlText, &C::TTRGR>("TTRGR"),
    Field<XmlText, &C::TTRNationality>("TTRNationality"),
    Field<XmlText, &C::TTRSponsor>("TTRSponsor"),
    Field<XmlText, &C::TTRBirthdate>("TTRBirthdate"),
    Field<XmlText, &C::TTRID>("TTRID"),
    Indexed<XmlText, &C::Custom>("Custom", Written::WhenNotBlank),
    Indexed<XmlText, &C::XRef>("XRef", Written::WhenNotBlank),
    Field<XmlText, &C::ParaClass>("ParaClass"),
    Field<XmlInteger, &C::ParaFactor>("ParaFactor"),
    Field<XmlText, &C::ParaGuide>("ParaGuide"),
};

using CE = CompetitorEntry;

// The two packet-only rows are derived, so a race file has neither. Hidden belongs to the entry
// and not to the competitor, and it stands after the competitor's own fields; a reader therefore
// knows the flag only when the section is finished.
constexpr FieldRow<CE> CompetitorEntryRows[] = {
    // The companion program matches competitors by their change number and half.
    Derived<CE, XmlInteger>("CompID", [](const CE &c) { return ReadCompID(*c.Competitor); }, Written::Always)
        .Only(WrittenIn::PacketOnly),
    Derived<CE, XmlText>("Sex", [](const CE &c) { return c.Half == 2 ? QStringLiteral("F") : QStringLiteral("M"); },
                         Written::Always)
        .Only(WrittenIn::PacketOnly),
    Inline<CE, &CompetitorFields>([](auto &c) -> CompetitorType & { return *c.Competitor; }),
    FieldOf<CE, XmlFlagYN>("Hidden", [](auto &c) -> auto & { return c.Hidden; }),
};

using KR = KeyPadLogRowType;

// The row is an indexed set of cells, so each tag is tied to a column constant rather than to a
// member. Empty cells are left out, and the order of columns can change without changing the file.
constexpr FieldRow<KR> KeyPadLogRowRows[] = {
    FieldOf<KR, KeyPadCell>("Stamp", [](auto &row) -> auto & { return row[KeyPadStampColumn]; }),
    FieldOf<KR, KeyPadCell>("KeyPad", [](auto &row) -> auto & { return row[KeyPadColumn]; }),
    FieldOf<KR, KeyPadJudgeCell>("Judge", [](auto &row) -> auto & { return row[KeyPadJudgeColumn]; }),
    FieldOf<KR, KeyPadCell>("Bib", [](auto &row) -> auto & { return row[KeyPadBibColumn]; }),
    FieldOf<KR, KeyPadCell>("Score", [](auto &row) -> auto & { return row[KeyPadScoreColumn]; }),
    FieldOf<KR, KeyPadCell>("Notes", [](auto &row) -> auto & { return row[KeyPadNotesColumn]; }),
};

// The second row's field is the log itself, because KeyPadRows needs the whole log to append to it
// while reading.
constexpr FieldRow<KeyPadLogType> KeyPadLogRows[] = {
    Field<XmlInteger, &KeyPadLogType::PosInGrid>("PosInGrid", Written::Always),
    FieldOf<KeyPadLogType, KeyPadRows>("KeyPadLogRow", [](auto &log) -> auto & { return log; }, Written::Always),
};

// ---- the half and the root: rows that are whole records, lists or documents -------------------

void WriteHalfHeader(XmlWriter &out, int level, const FieldRow<HalfEntry> &row, int, const HalfEntry &h)
{
    // Writing needs nothing special; the row is a custom one because reading a header also has to
    // send a notice.
    WriteSection(out, HeaderFields(), h.Sex->NonComp.Header, row.TagText(), 0, level);
}

// The companion program is told each half's header as it is read.
void ReadHalfHeader(XmlReader &in, const XmlElement &e, HalfEntry &h)
{
    ReadSection(in, HeaderFields(), h.Sex->NonComp.Header, e.Tag);
    // Sent after the section has been read to its end. The packet is built anew from the header in
    // memory, so values converted while reading, such as an older federation name, reach the
    // companion in their new form.
    QueueHeaderNotice(h.Half, h.Sex->NonComp.Header);
}

void WriteHalfCompetitors(XmlWriter &out, int level, const FieldRow<HalfEntry> &row, int, const HalfEntry &h)
{
    // Both lists count from 1, so slot 0 is never written.
    for (int p = 1; p <= h.Sex->NumberComps; ++p) {
        const CompetitorEntry entry{&h.Sex->Comp[p], false, h.Half};
        WriteSection(out, CompetitorEntryFields(), entry, row.TagText(), 0, level);
    }
    for (int p = 1; p <= h.Sex->NumberHidden; ++p) {
        const CompetitorEntry entry{&h.Sex->Hidden[p], true, h.Half};
        WriteSection(out, CompetitorEntryFields(), entry, row.TagText(), 0, level);
    }
}

void ReadHalfCompetitor(XmlReader &in, const XmlElement &, HalfEntry &h)
{
    SexType &sex = *h.Sex;
    // Read into a local record first: which list it belongs to depends on the hidden flag, and
    // that is known only after the whole section has been read.
    CompetitorType competitor;
    bool hidden = false;
    ReadCompXml(in, competitor, hidden);
    // Hidden competitors go straight to the hidden list, so a half of 500 visible and some
    // hidden ones reads back whole; one that finds no free slot is reported.
    CompetitorType *slot = nullptr;
    // Room is tested before the count goes up, so a full list keeps its count. From a count of 0
    // the first competitor goes to slot 1.
    if (hidden && sex.NumberHidden < MaxHidden)
        slot = &sex.Hidden[++sex.NumberHidden];
    else if (!hidden && sex.NumberComps < MaxCompetitors)
        slot = &sex.Comp[++sex.NumberComps];
    if (!slot) {
        // The entry names half, bib and name, such as "Men: 12 " followed by the name, so the user
        // can tell who is missing.
        if (h.NotPlaced)
            *h.NotPlaced << (h.Half == 1 ? QStringLiteral("Men: ") : QStringLiteral("Women: ")) + competitor.Bib +
                                QLatin1Char(' ') + competitor.Name;
        // Thrown after the competitor's section has been read to its end, so the reader already
        // stands behind it and the next competitor is not disturbed.
        throw ERangeError("no free slot for a competitor");
    }
    *slot = std::move(competitor);
    // Marked after the move, which would otherwise overwrite the mark with what the local record
    // holds.
    MarkCompetitorChanged(*slot);
}

using HE = HalfEntry;

// NumberComps is written for other readers of the file and counts the visible competitors alone.
// On reading it is derived, not stored: the count grows with each competitor placed. Comp comes
// last, so header, runs and factors are in the half before the first competitor is read.
constexpr FieldRow<HE> HalfRows[] = {
    // The reader counts the competitors it places.
    Derived<HE, XmlInteger>("NumberComps", [](const HE &h) { return h.Sex->NumberComps; }, Written::Always),
    CustomRow<HE>("Header", &WriteHalfHeader, &ReadHalfHeader),
    FieldOf<HE, XmlSection<&OfficialsFields>>("Officials", [](auto &h) -> auto & { return h.Sex->NonComp.Officials; },
                                              Written::Always),
    IndexedOf<HE, XmlSection<&RunDataFields>>("RunData", 1, MaxRuns,
                                              [](auto &h, int r) -> auto & { return h.Sex->NonComp.RunData[r]; },
                                              Written::Always),
    FieldOf<HE, XmlSection<&FFactorsFields>>("FFactors", [](auto &h) -> auto & { return h.Sex->NonComp.FFactors; },
                                             Written::Always),
    FieldOf<HE, XmlSection<&RTDataFields>>("RTData", [](auto &h) -> auto & { return h.Sex->NonComp.RTData; },
                                           Written::Always),
    FieldOf<HE, XmlSection<&FISLiveDataFields>>(
        "FISLiveData", [](auto &h) -> auto & { return h.Sex->NonComp.FISLiveData; }, Written::Always),
    FieldOf<HE, XmlSection<&NotesFields>>("Notes", [](auto &h) -> auto & { return h.Sex->NonComp.Notes; },
                                          Written::Always),
    IndexedOf<HE, XmlSection<&EETDataFields>>("EETData", 1, MaxEETRecords,
                                              [](auto &h, int n) -> auto & { return h.Sex->NonComp.EETData[n]; }),
    // The visible competitors in list order, then the hidden ones.
    CustomRow<HE>("Comp", &WriteHalfCompetitors, &ReadHalfCompetitor),
};

// The half is a template argument so that each of the two functions has the plain signature a
// custom row expects, with no place to carry a number.
template <int Half>
void WriteRaceHalf(XmlWriter &out, int level, const FieldRow<RaceEntry> &row, int, const RaceEntry &r)
{
    out.OpenTag(level, row.TagText());
    // Writes just the contents of the half; the tags around them come from the lines before and
    // after.
    WriteSexXml(out, r.Race->Sex[Half], Half);
    out.CloseTag(level, row.TagText());
}

template <int Half>
void ReadRaceHalf(XmlReader &in, const XmlElement &, RaceEntry &r)
{
    // The list comes back even when the half was read only in part, and is added to what the other
    // half has reported.
    const QStringList notPlaced = ReadSexXml(in, *r.Race, Half);
    if (r.NotPlaced)
        *r.NotPlaced << notPlaced;
}

void WriteTimingLogRow(XmlWriter &out, int level, const FieldRow<RaceEntry> &row, int, const RaceEntry &)
{
    // Takes the lines from the program's timing log and not from the entry, which is why
    // WriteTimingLogXml can pass an empty one.
    GuardedVoid(Module, 201, [&] {
        out.OpenTag(level, row.TagText());
        // Lines are padded to 80 characters, as readers of the file have always found them; a
        // longer line is kept whole.
        for (const QString &line : TimingLogLines())
            out.Element(level + 1, QLatin1String("Log"), 0, line.size() < 80 ? PadRight(line, 80) : line);
        out.CloseTag(level, row.TagText());
    });
}

void ReadTimingLogRow(XmlReader &in, const XmlElement &, RaceEntry &)
{
    ReadTimingLogXml(in);
}

void ReadReportGraphicsRow(XmlReader &in, const XmlElement &, RaceEntry &r)
{
    ReadReportGraphicsXml(in, r.Race->ReportGraphics);
}

using RE = RaceEntry;

// Each line padded to 80 characters (a longer one whole); read back without printing or echo.
constexpr FieldRow<RE> TimingLogRow = CustomRow<RE>("TimingLog", &WriteTimingLogRow, &ReadTimingLogRow).AtLevel(2);

// The order is that of the file: the half to show, both halves, then the logs. The keypad log is
// the program's own, so its row ignores the entry. The picture row has no writer, so pictures
// found in a file are read but not written back with the race.
constexpr FieldRow<RE> RaceRootRows[] = {
    FieldOf<RE, CurrentSexName>("CurrentSex", [](auto &r) -> auto & { return r.Race->CurrentSex; }, Written::Always),
    CustomRow<RE>("Men", &WriteRaceHalf<1>, &ReadRaceHalf<1>),
    CustomRow<RE>("Women", &WriteRaceHalf<2>, &ReadRaceHalf<2>),
    TimingLogRow,
    FieldOf<RE, XmlSection<&KeyPadLogFields>>("KeyPadLog", [](auto &) -> KeyPadLogType & { return KeyPadLog(); }),
    // Older files kept the report pictures in the race.
    CustomRow<RE>("ReportGraphics", nullptr, &ReadReportGraphicsRow),
};

// The combined event's values that older files may lack.
void FillCombinedFactors(FFactorsDataType &f)
{
    // A 0 stands for a missing value, and position 5 is the combined event. Values other than 0
    // are kept, so running this twice changes nothing more.
    if (f.FNumber[5] == 0)
        f.FNumber[5] = 1000;
    if (f.USSAMaxSeed[5] == 0)
        f.USSAMaxSeed[5] = 990;
    if (f.FISMaxSeed[5] == 0)
        f.FISMaxSeed[5] = 990;
}

bool HalfEnds(QStringView tag)
{
    // A closing tag arrives with its slash as part of the tag. Either half's closing tag ends the
    // section, whichever half is being read.
    return tag == QLatin1String("/Men") || tag == QLatin1String("/Women");
}

const FieldTable<CompetitorEntry> &CompetitorEntryFields()
{
    // Built on first use, so tables that refer to one another do not depend on the order in which
    // static objects are created. The same holds for the other table functions.
    static const FieldTable<CompetitorEntry> table(CompetitorEntryRows, {.WriteLine = 202, .ReadLine = 203, .ElementLine = 204});
    return table;
}

const FieldTable<HalfEntry> &HalfFields()
{
    // No number for writing is given because the half is written with WriteFields, inside the
    // guard that WriteSexXml sets up itself.
    static const FieldTable<HalfEntry> table(HalfRows, {.ReadLine = 205, .ElementLine = 206, .IsClosing = &HalfEnds});
    return table;
}

const FieldTable<RaceEntry> &RaceRootFields()
{
    // The root is neither written nor read as an ordinary section: WriteRaceDocument puts the tags
    // around it, and ReadRaceFileRoot runs the loop over its elements.
    static const FieldTable<RaceEntry> table(RaceRootRows, {.ElementLine = 207});
    return table;
}

} // namespace

const FieldTable<HeaderDataType> &HeaderFields()
{
    static const FieldTable<HeaderDataType> table(HeaderRows, {.WriteLine = 208, .ReadLine = 209, .ElementLine = 210});
    return table;
}

const FieldTable<OfficialsDataType> &OfficialsFields()
{
    static const FieldTable<OfficialsDataType> table(OfficialsRows, {.WriteLine = 211, .ReadLine = 212, .ElementLine = 213});
    return table;
}

const FieldTable<TimeType> &TimeFields()
{
    // The test for content depends on where the run is going. A run with nothing but an audit line
    // is written to a file with that line, while in a packet it would be an empty section and is
    // dropped.
    static const FieldTable<TimeType> table(
        TimeRows, {.WriteLine = 214,
                   .ReadLine = 215,
                   .ElementLine = 216,
                   // Audit lines alone keep a run in the file, but not in a packet, which has none.
                   .Holds = [](const TimeType &run, const XmlWriter &out) { return RunHasContent(run, !out.IsPacket()); }});
    return table;
}

const FieldTable<RunDataType> &RunDataFields()
{
    static const FieldTable<RunDataType> table(RunDataRows, {.WriteLine = 217, .ReadLine = 218, .ElementLine = 219});
    return table;
}

const FieldTable<FFactorsDataType> &FFactorsFields()
{
    // The combined event's values are completed here for each factors section read, also outside a
    // race file. ReadRaceFileRoot repeats the step for halves that have no such section.
    static const FieldTable<FFactorsDataType> table(FFactorsRows, {.WriteLine = 220,
                                                                   .ReadLine = 221,
                                                                   .ElementLine = 222,
                                                                   .AfterReading = &FillCombinedFactors});
    return table;
}

const FieldTable<RTDataType> &RTDataFields()
{
    static const FieldTable<RTDataType> table(RTDataRows, {.WriteLine = 223, .ReadLine = 224, .ElementLine = 225});
    return table;
}

const FieldTable<FISLiveDataType> &FISLiveDataFields()
{
    static const FieldTable<FISLiveDataType> table(FISLiveDataRows, {.WriteLine = 226, .ReadLine = 227, .ElementLine = 228});
    return table;
}

const FieldTable<NotesType> &NotesFields()
{
    static const FieldTable<NotesType> table(NotesRows, {.WriteLine = 229, .ReadLine = 230, .ElementLine = 231});
    return table;
}

const FieldTable<EETDataType> &EETDataFields()
{
    // One of the three equivalent competitors is enough. GoodComp names or numbers alone do not
    // keep a record in the file.
    static const FieldTable<EETDataType> table(
        EETDataRows, {.WriteLine = 232,
                      .ReadLine = 233,
                      .ElementLine = 234,
                      // A record is in use when it names a competitor whose time is equivalent.
                      .Holds = [](const EETDataType &eet, const XmlWriter &) {
                          return !eet.EETComp[1].isEmpty() || !eet.EETComp[2].isEmpty() || !eet.EETComp[3].isEmpty();
                      }});
    return table;
}

const FieldTable<JudgedRunType> &JudgedRunFields()
{
    static const FieldTable<JudgedRunType> table(JudgedRunRows, {.ElementLine = 235});
    return table;
}

const FieldTable<HalfPipeScoresType> &HalfPRoundFields()
{
    static const FieldTable<HalfPipeScoresType> table(
        HalfPRoundRows, {.WriteLine = 236,
                         .ReadLine = 237,
                         .ElementLine = 238,
                         .Holds = [](const HalfPipeScoresType &round, const XmlWriter &) {
                             // A status or score other than 0 in any run keeps the whole round: a
                             // single score from judge 3 in run 2 is enough to have all runs
                             // written.
                             for (int r = 1; r <= MaxJudgedRuns; ++r) {
                                 if (round.Run[r].Status != 0)
                                     return true;
                                 for (int j = 1; j <= MaxJudges; ++j)
                                     if (round.Run[r].Score[j] != 0)
                                         return true;
                             }
                             return false;
                         }});
    return table;
}

const FieldTable<BXScoresType> &BXRoundFields()
{
    // A heat or a rank alone keeps the round; with both at 0 it is left out.
    static const FieldTable<BXScoresType> table(
        BXRoundRows, {.WriteLine = 239,
                      .ReadLine = 240,
                      .ElementLine = 241,
                      .Holds = [](const BXScoresType &round, const XmlWriter &) { return round.Heat != 0 || round.Rank != 0; }});
    return table;
}

const FieldTable<CompetitorType> &CompetitorFields()
{
    // Has no numbers and no test of its own because its rows are written inside
    // CompetitorEntryRows, whose table supplies them.
    static const FieldTable<CompetitorType> table(CompetitorRows);
    return table;
}

const FieldTable<KeyPadLogType> &KeyPadLogFields()
{
    // An empty log writes no section at all, PosInGrid included, although that row is marked as
    // always written.
    static const FieldTable<KeyPadLogType> table(
        KeyPadLogRows, {.WriteLine = 242,
                        .ReadLine = 243,
                        .ElementLine = 244,
                        .Holds = [](const KeyPadLogType &log, const XmlWriter &) { return !log.IsEmpty(); }});
    return table;
}

const FieldTable<KeyPadLogRowType> &KeyPadLogRowFields()
{
    static const FieldTable<KeyPadLogRowType> table(KeyPadLogRowRows, {.ElementLine = 245});
    return table;
}

// ---------------------------------------------------------------------------------------------
// Writers

void WriteHeaderXml(XmlWriter &out, const HeaderDataType &header)
{
    // Level 2 is the depth of a header in a race file, with the root at 0 and the half at 1, so a
    // section written alone looks the same as one inside the document.
    WriteSection(out, HeaderFields(), header, QLatin1String("Header"), 0, 2);
}

void WriteOfficialsXml(XmlWriter &out, const OfficialsDataType &officials)
{
    WriteSection(out, OfficialsFields(), officials, QLatin1String("Officials"), 0, 2);
}

void WriteTimeXml(XmlWriter &out, const QString &tag, const TimeType &run)
{
    // WriteSection is called directly here, so the question whether the run holds anything has to
    // be asked first. The answer differs between file and packet, which is why the writer is
    // passed along.
    if (!XmlSection<&TimeFields>::IsSet(run, out))
        return;
    // QLatin1String merely points at bytes, so this array must live until the section has been
    // written.
    const QByteArray latin = tag.toLatin1();
    WriteSection(out, TimeFields(), run, QLatin1String(latin.constData(), latin.size()), 0, 3);
}

void WriteRunDataXml(XmlWriter &out, const RunsDataType &runs)
{
    // Runs are written even when they are empty, and the number in the tag tells the reader which
    // run a section belongs to.
    for (int r = 1; r <= MaxRuns; ++r)
        WriteSection(out, RunDataFields(), runs[r], QLatin1String("RunData"), r, 2);
}

void WriteFFactorsXml(XmlWriter &out, const FFactorsDataType &factors)
{
    WriteSection(out, FFactorsFields(), factors, QLatin1String("FFactors"), 0, 2);
}

void WriteRTDataXml(XmlWriter &out, const RTDataType &rt)
{
    WriteSection(out, RTDataFields(), rt, QLatin1String("RTData"), 0, 2);
}

void WriteFISLiveDataXml(XmlWriter &out, const FISLiveDataType &fisLive)
{
    WriteSection(out, FISLiveDataFields(), fisLive, QLatin1String("FISLiveData"), 0, 2);
}

void WriteNotesXml(XmlWriter &out, const NotesType &notes)
{
    WriteSection(out, NotesFields(), notes, QLatin1String("Notes"), 0, 2);
}

void WriteEETDataXml(XmlWriter &out, const EETDataType &eet, int number)
{
    // An unused record writes nothing. The number stays with the record, so record 3 keeps its 3
    // when records 1 and 2 are left out.
    if (XmlSection<&EETDataFields>::IsSet(eet, out))
        WriteSection(out, EETDataFields(), eet, QLatin1String("EETData"), number, 2);
}

void WriteHalfPRoundXml(XmlWriter &out, const HalfPipeScoresType &round, int number)
{
    // Level 3, one deeper than the header, because a round stands inside a competitor.
    if (XmlSection<&HalfPRoundFields>::IsSet(round, out))
        WriteSection(out, HalfPRoundFields(), round, QLatin1String("HalfPRound"), number, 3);
}

void WriteBXRoundXml(XmlWriter &out, const BXScoresType &round, int number)
{
    if (XmlSection<&BXRoundFields>::IsSet(round, out))
        WriteSection(out, BXRoundFields(), round, QLatin1String("BXRound"), number, 3);
}

void WriteCompXml(XmlWriter &out, const CompetitorType &competitor, bool hidden, int half)
{
    // The entry only reads the competitor.
    const CompetitorEntry entry{const_cast<CompetitorType *>(&competitor), hidden, half};
    // The half matters in a packet, where 2 gives the sex "F" and other values "M". In a race file
    // that row is not written, and the enclosing section tells the half.
    WriteSection(out, CompetitorEntryFields(), entry, QLatin1String("Comp"), 0, 2);
}

void WriteSexXml(XmlWriter &out, const SexType &sex, int half)
{
    GuardedVoid(Module, 246, [&] {
        // The entry only reads the half.
        const HalfEntry entry{const_cast<SexType *>(&sex), half, nullptr};
        // Writes no "Men" or "Women" tag of its own; WriteRaceHalf puts those around it.
        WriteFields(out, HalfFields(), entry, 2);
    });
}

void WriteTimingLogXml(XmlWriter &out)
{
    // Uses the same row as the whole document, so the log has one layout in both. The empty entry
    // is enough because the row never looks at it.
    WriteRow(out, TimingLogRow, RaceEntry(), 1);
}

void WriteKeyPadLogXml(XmlWriter &out)
{
    const KeyPadLogType &log = KeyPadLog();
    if (XmlSection<&KeyPadLogFields>::IsSet(log, out))
        WriteSection(out, KeyPadLogFields(), log, QLatin1String("KeyPadLog"), 0, 1);
}

void WriteRaceDocument(XmlWriter &out, const RaceType &race)
{
    // Has no guard of its own, so an exception here travels to SaveRaceFile or RaceDocumentDigest.
    // Neither then reports a document: the save ends before its commit and the digest comes back
    // empty. RaceDocumentHead repeats the first two calls, and both places must change together.
    WriteXmlDeclaration(out);
    out.OpenTag(0, QLatin1String("QVL_USSA_FIS_Race"));
    // The entry only reads the race.
    const RaceEntry entry{const_cast<RaceType *>(&race), nullptr};
    WriteFields(out, RaceRootFields(), entry, 1);
    out.CloseTag(0, QLatin1String("QVL_USSA_FIS_Race"));
}

void QueueHeaderNotice(int half, const HeaderDataType &header)
{
    GuardedVoid(Module, 247, [&] {
        const QString packet = BuildXmlPacket([&](XmlWriter &p) { WriteHeaderXml(p, header); });
        const QString description = QStringLiteral("Header") + QString::number(half);
        // For half 1 the description is "Header1" and the data is "Header1|" followed by the
        // packet, so the receiver finds the half in front of the contents.
        UpdateChangeQueue(description, description + QLatin1Char('|') + packet);
    });
}

// ---------------------------------------------------------------------------------------------
// Readers

void ReadHeaderXml(XmlReader &in, HeaderDataType &header)
{
    // The opening tag has already been taken when a section reader is called; the name passed here
    // is the one whose closing tag ends the section.
    ReadSection(in, HeaderFields(), header, u"Header");
}

void ReadOfficialsXml(XmlReader &in, OfficialsDataType &officials)
{
    ReadSection(in, OfficialsFields(), officials, u"Officials");
}

void ReadTimeXml(XmlReader &in, const QString &tag, TimeType &run)
{
    // The tag must be the one the run was written under, since the end of the section is
    // recognised by it.
    ReadSection(in, TimeFields(), run, tag);
}

void ReadRunDataXml(XmlReader &in, RunDataType &run)
{
    ReadSection(in, RunDataFields(), run, u"RunData");
}

void ReadFFactorsXml(XmlReader &in, FFactorsDataType &factors)
{
    ReadSection(in, FFactorsFields(), factors, u"FFactors");
}

void ReadRTDataXml(XmlReader &in, RTDataType &rt)
{
    ReadSection(in, RTDataFields(), rt, u"RTData");
}

void ReadFISLiveDataXml(XmlReader &in, FISLiveDataType &fisLive)
{
    ReadSection(in, FISLiveDataFields(), fisLive, u"FISLiveData");
}

void ReadNotesXml(XmlReader &in, NotesType &notes)
{
    ReadSection(in, NotesFields(), notes, u"Notes");
}

void ReadEETDataXml(XmlReader &in, EETDataType &eet)
{
    ReadSection(in, EETDataFields(), eet, u"EETData");
}

void ReadHalfPRoundXml(XmlReader &in, HalfPipeScoresType &round)
{
    ReadSection(in, HalfPRoundFields(), round, u"HalfPRound");
}

void ReadBXRoundXml(XmlReader &in, BXScoresType &round)
{
    ReadSection(in, BXRoundFields(), round, u"BXRound");
}

void ReadCompXml(XmlReader &in, CompetitorType &competitor, bool &hidden)
{
    // Elements that are missing leave the competitor's fields as they were, so a fresh record
    // should be passed in, as ReadHalfCompetitor does. Without a "Hidden" element the flag stays
    // false. The half is 0 because the rows that use it are never read.
    CompetitorEntry entry{&competitor, false, 0};
    ReadSection(in, CompetitorEntryFields(), entry, u"Comp");
    // Copied out after the section has been read, since the flag stands behind the competitor's
    // fields.
    hidden = entry.Hidden;
}

QStringList ReadSexXml(XmlReader &in, RaceType &race, int half)
{
    QStringList notPlaced;
    // Reads into the race's own half and appends to its lists, so the half has to be empty
    // beforehand; OpenRaceFile sees to that with ClearRace.
    HalfEntry entry{&race.Sex[half], half, &notPlaced};
    ReadSection(in, HalfFields(), entry, half == 1 ? u"Men" : u"Women");
    return notPlaced;
}

void ReadTimingLogXml(XmlReader &in)
{
    GuardedVoid(Module, 248, [&] {
        // Must be a named object: it has to stay in force for the whole loop and end with it, also
        // when reading stops on an exception.
        const TimingLogReplay replay;
        ReadXmlSection(in, u"/TimingLog", Module, 249, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Log"))
                AddToLog(e.Value, false);
        });
    });
}

void ReadKeyPadLogXml(XmlReader &in)
{
    // Goes straight into the program's keypad log and appends to rows already there; when a race
    // is opened, ClearRace has emptied it before.
    ReadSection(in, KeyPadLogFields(), KeyPadLog(), u"KeyPadLog");
}

void ReadReportGraphicsXml(XmlReader &in, ReportGraphicsType &pictures)
{
    GuardedVoid(Module, 250, [&] {
        // The picture that the following elements belong to; 0 means that there is none and they
        // are skipped.
        int selected = 0;
        ReadXmlSection(in, u"/ReportGraphics", Module, 251, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Graphic")) {
                // The tens give the set and the units the position: index 23 is set 2, position 3,
                // and goes to picture 8. Index 15 gives 5 and 21 gives 6. Index 16 has no such
                // position and gives 0.
                const int set = e.Index / 10;
                const int position = e.Index % 10;
                selected = InRange(set, 1, 2) && InRange(position, 1, 5) ? (set - 1) * 5 + position : 0;
                return;
            }
            // Skips details that come before the first valid picture, and those that follow a
            // picture with an index outside the range.
            if (selected == 0)
                return;
            ReportImageType &picture = pictures[selected];
            if (e.Tag == QLatin1String("ImageName")) {
                // Only the name: a file from elsewhere must not point the program at other folders.
                const QString name = e.Value;
                // Takes the later of the two kinds of separator. "C:\Pics\logo.bmp" gives
                // "logo.bmp"; without a separator the search gives -1, and the name is kept from
                // position 0.
                const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
                picture.ImageName = name.mid(cut + 1);
            } else if (e.Tag == QLatin1String("Size")) picture.Size = XmlInt32(e.Number);
            else if (e.Tag == QLatin1String("XOffset")) picture.XOffset = XmlInt32(e.Number);
            else if (e.Tag == QLatin1String("YOffset")) picture.YOffset = XmlInt32(e.Number);
        });
    });
}

QStringList ReadRaceFileRoot(XmlReader &in, RaceType &race)
{
    // Declared outside the guard, so competitors already reported as not placed are returned even
    // when the reading stops early.
    QStringList notPlaced;
    GuardedVoid(Module, 252, [&] {
        ReadXmlSection(in, u"/QVL_USSA_FIS_Race", Module, 253, [&](const XmlElement &e) {
            // Holds just two pointers, so building it for each element costs nothing and carries
            // no state from one element to the next.
            RaceEntry root{&race, &notPlaced};
            ReadField(in, RaceRootFields(), root, e);
        });
        // A half whose factors the file lacks (or a half it lacks) gets them as a half with an
        // empty factors section does, so the race reads the same before and after it is saved.
        for (int half = 1; half <= 2; ++half)
            FillCombinedFactors(race.Sex[half].NonComp.FFactors);
    });
    return notPlaced;
}

// ---------------------------------------------------------------------------------------------
// Saving and opening

namespace {

// The pieces a race file is written in.
constexpr qsizetype SaveChunkBytes = 256 * 1024;
// Only telling one document from another, never a secret: the fastest will do.
constexpr QCryptographicHash::Algorithm DocumentDigest = QCryptographicHash::Md5;

// How every race file begins: the declaration and the root's opening tag.
QByteArray RaceDocumentHead()
{
    // Built with the same calls that WriteRaceDocument starts with, so the bytes match what a save
    // writes first. SaveRaceFile uses them to recognise the remains of an interrupted save of a
    // race.
    XmlWriter out(XmlFileMode);
    WriteXmlDeclaration(out);
    out.OpenTag(0, QLatin1String("QVL_USSA_FIS_Race"));
    return out.Bytes();
}

QString CurrentDataFolder()
{
    if (!DataFolder.isEmpty())
        return DataFolder;
    return DefaultDataFolder();
}

} // namespace

SaveRaceResult SaveRaceFile(QString &fileName)
{
    SaveRaceResult result;
    GuardedVoid(Module, 254, [&] {
        const QString path = FromStoredPath(fileName);
        QFileInfo info(path);
        // Just a missing folder leads to another place. A folder that exists but refuses the file
        // is dealt with further down, where the user is told.
        if (!info.absoluteDir().exists()) {
            const QString folder = CurrentDataFolder();
            const QString name = info.fileName();
            QString target = JoinPath(folder, name);
            // With "Race.Pistora" already there, "Copy2_Race.Pistora" is tried first and
            // "Copy99_Race.Pistora" last, so an existing file in the data folder is never chosen
            // as the target.
            if (QFileInfo::exists(target)) {
                target.clear();
                for (int n = 2; n <= 99 && target.isEmpty(); ++n) {
                    const QString candidate = JoinPath(folder, QStringLiteral("Copy%1_").arg(n) + name);
                    if (!QFileInfo::exists(candidate))
                        target = candidate;
                }
                // All 98 names are taken. The caller's file name is still unchanged at this point,
                // and the result says that nothing was saved.
                if (target.isEmpty()) {
                    ThePrompts().error(QStringLiteral("Unable to Save File!"));
                    return;
                }
            }
            // Changes the caller's file name before anything is written. The new name stays even
            // if the save fails afterwards, so the caller must look at Relocated and Saved
            // separately.
            fileName = target;
            result.Relocated = true;
            ThePrompts().warning(QStringLiteral("File could not be saved under original name.\rFolder no longer "
                                                "exists!\r\rFile will be saved as:\r\r") +
                                 target);
            TheMainView().SetMainTitle();
        }
        // Worked out again because the name may just have changed; the path from the start may
        // lead to the missing folder.
        const QString savePath = FromStoredPath(fileName);
        // Has already told the user when it returns false, so no second message follows.
        if (!EnsureFileWritable(savePath))
            return;
        // The document goes to the file in pieces as it is built: a race of tens of megabytes is
        // never held whole a second time.
        SafeFileWriter file(savePath);
        // Carries success through the steps below: an open, write or commit that fails ends at the
        // same message.
        bool written = file.Open();
        QCryptographicHash digest(DocumentDigest);
        if (written) {
            XmlWriter out(XmlFileMode);
            out.SetSink(
                [&](const char *bytes, qsizetype size) {
                    // The digest takes the same bytes as the file, in the same order, so the
                    // result can be compared with RaceDocumentDigest without reading the file
                    // back.
                    digest.addData(QByteArrayView(bytes, size));
                    return file.Write(bytes, size);
                },
                SaveChunkBytes);
            WriteRaceDocument(out, Race);
            // The last piece, usually smaller than a full one, leaves the writer only with the
            // flush, so the commit has to follow it. If the flush reports a failure, the commit is
            // not attempted and an incomplete document does not count as saved.
            written = out.Flush() && file.Commit();
        }
        if (!written) {
            ThePrompts().error(QStringLiteral(
                "Unable to Save Race File\r\r- File may be open by another application\r- Media (such as Memory "
                "Stick) may have been removed\r\rOr, you may need to use 'Save As' and save under a different name."));
            return;
        }
        // What an earlier save that was killed before its end left beside the file goes to the
        // backups folder.
        MoveSaveLeftovers(savePath, RaceDocumentHead(), BackupsFolder());
        // Set after everything else, so each earlier return, and an exception on the way, leaves
        // it false.
        result.Saved = true;
        result.Digest = digest.result();
    });
    return result;
}

QByteArray RaceDocumentDigest(const RaceType &race)
{
    return Guarded(Module, 256, QByteArray(), [&] {
        // Uses the same writer and file mode as a save but drops the bytes after counting them in.
        // Equal digests for an unchanged race also depend on SealPassword, which returns the
        // remembered form; a fresh nonce would change the document each time.
        QCryptographicHash digest(DocumentDigest);
        XmlWriter out(XmlFileMode);
        out.SetSink(
            [&](const char *bytes, qsizetype size) {
                digest.addData(QByteArrayView(bytes, size));
                return true;
            },
            SaveChunkBytes);
        WriteRaceDocument(out, race);
        // Without this the last piece would be missing from the digest, and changes near the end
        // of the race would go unnoticed.
        out.Flush();
        // An error gives an empty array instead, which a caller must not take for the digest of a
        // race.
        return digest.result();
    });
}

OpenRaceResult OpenRaceFile(const QString &fileName)
{
    OpenRaceResult result;
    GuardedVoid(Module, 255, [&] {
        // Read piece by piece as the race is taken in: a file of tens of megabytes is never held
        // whole beside the race it holds.
        bool opened = false;
        XmlReader in = XmlReader::FromFile(FromStoredPath(fileName), &opened);
        bool rootSeen = false;
        // Passes over whatever comes before the root element. It stops right behind the root's
        // opening tag, which is where ReadRaceFileRoot expects to begin.
        while (opened && !in.AtEnd()) {
            if (in.Next().Tag == QLatin1String("QVL_USSA_FIS_Race")) {
                rootSeen = true;
                break;
            }
        }
        // A failure before the root was found is reported as a reading problem. A file that could
        // be read to its end without a root is told apart below, as one that holds no race. In
        // both cases the race in memory has not been touched.
        if (!opened || (!rootSeen && in.ReadFailed())) {
            ThePrompts().error(QStringLiteral("Unable to Read Race File\r\r") + fileName);
            return;
        }
        if (!rootSeen) {
            ThePrompts().error(fileName + QStringLiteral("\r\rThis file does not contain a race or an error occured "
                                                         "reading the file!"));
            return;
        }
        // From here on the race in memory is no longer the one held before: a failure further
        // down must still say so, so the caller treats it as a race read in part.
        result.RaceRead = true;
        // Has to come before the reading: competitors and log lines are appended to what is there,
        // and fields missing from the file would otherwise keep values of the previous race.
        ClearRace(Race);
        result.NotPlaced = ReadRaceFileRoot(in, Race);
        // Taken once the root has been read, when the reader has counted all its failures.
        result.FailedElements = in.Failures();
        // A file that ends before its race does (cut short, or not readable to its end) holds
        // only part of it, whatever was read of it.
        result.CutShort = in.Truncated() || in.ReadFailed();
        // A single competitor without a slot is enough to make this false, although RaceRead stays
        // true.
        result.Complete = result.FailedElements == 0 && result.NotPlaced.isEmpty() && !result.CutShort;
        // The file is listed as recent even when it was read only in part.
        TheMainView().AddRecentFile(fileName);
        if (IsVolaEventFileName(fileName)) {
            TheVolaLink().OpenVolaEvent();
            // Copied after the link has opened the event, so changes it makes to the race are
            // already part of the snapshot. For other race files the snapshot is left alone here.
            RaceSnapshot = Race;
        }
    });
    return result;
}

} // namespace pistora
