/*
 * Turns the race in memory into an XML document and back, and saves or opens it as a file. Writers
 * nest from the whole document down to a single run. Readers mirror them on one shared XmlReader:
 * a caller takes the opening tag, and the nested reader then consumes lines up to its closing tag
 * before the caller goes on. Readers set only what they find, so opening a file clears the race
 * first. The logs, the window state and the table of sealed passwords are shared state outside the
 * race itself.
 */
#include "RaceFile.h"

#include "AuditLine.h"
#include "ChangeStamps.h"
#include "CompanionQueue.h"
#include "DataFolder.h"
#include "ErrorTrace.h"
#include "FileUtils.h"
#include "Judged.h"
#include "MainView.h"
#include "OpenRace.h"
#include "Platform.h"
#include "Prompts.h"
#include "RaceLock.h"
#include "SafeFile.h"
#include "Secrets.h"
#include "TextUtils.h"
#include "TimingLogData.h"
#include "VolaLink.h"
#include "WindowState.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QWriteLocker>

#include <cmath>
#include <limits>

namespace pistora {

namespace {

// Handed with a number to each guarded block and section read. No number occurs twice in this
// code, so a new block needs one of its own for the pair to keep pointing at a single place.
const char *const Module = "XMLLib";

// ---- value encodings ------------------------------------------------------------------------

QString Indexed(const char *tag, int index)
{
    // Makes the tag of one array element: STLength and 2 give STLength2. The readers get such a
    // tag back in two parts, the name in e.Tag and the number in e.Index.
    return QLatin1String(tag) + QString::number(index);
}

// Whole days of a date-time.
qint64 WholeDays(DateTimeValue value)
{
    // Truncates toward zero, so 45000.75 gives 45000. The time of day is lost here and has to be
    // stored through WholeSeconds where it matters.
    return qint64(std::trunc(value));
}

// The time of day of a date-time in whole seconds: the day fraction times 86400, halves to even.
qint64 WholeSeconds(DateTimeValue value)
{
    // The day part is taken off first, so 45000.25 and 0.25 both give 21600 seconds.
    const double seconds = (value - std::trunc(value)) * 86400.0;
    const double lower = std::floor(seconds);
    const double rest = seconds - lower;
    // Starts from the lower second and goes up when the rest is over a half, or exactly a half
    // with an odd second: 10.5 stays 10 and 11.5 becomes 12. From 86399.5 on the result is 86400,
    // one more than the last second of a day.
    qint64 result = qint64(lower);
    if (rest > 0.5 || (rest == 0.5 && (result % 2) != 0))
        ++result;
    return result;
}

// Old millisecond values in microseconds.
qint64 MillisecondsToMicro(qint64 ms)
{
    // The test comes before the multiplication because overflow of a signed integer is undefined
    // in C++ and can't be detected afterwards. Dividing the limits by 1000 truncates toward zero,
    // so a value that passes still fits once multiplied.
    if (ms > std::numeric_limits<qint64>::max() / 1000 || ms < std::numeric_limits<qint64>::min() / 1000)
        throw ERangeError("millisecond value too large");
    return ms * 1000;
}

// The match is exact: a lower-case y, the word Yes or an empty element all read as false.
bool IsYes(const XmlElement &e)
{
    return e.Value == u"Y";
}

// Both ends count as inside. Readers ask this before they use a number from a tag as an array
// index, because a file can carry any number there.
bool InRange(qint32 index, int low, int high)
{
    return index >= low && index <= high;
}

// The word none is stored as no text, and other choices pass through unchanged. ReadFFactorsXml
// has no opposite step, so such an entry doesn't come back as the word none.
QString StoredListChoice(const QString &choice)
{
    return choice == u"none" ? QString() : choice;
}

// The FIS live password is kept sealed for this user. Sealing draws a fresh nonce each time, so
// the sealed form of a password is remembered: saving an unchanged race writes the same bytes.

QMutex &SealedMutex()
{
    // Guards SealedTable. Being a local static it is built on first use, which C++ does once even
    // when several threads arrive together.
    static QMutex mutex;
    return mutex;
}

// Maps a plain password to the sealed form last seen or made for it. Touch it only while holding
// SealedMutex; entries stay for the life of the process.
QHash<QString, QString> &SealedTable()
{
    static QHash<QString, QString> table;
    return table;
}

QString SealPassword(const QString &plain)
{
    // Held over the sealing as well as the lookup. Otherwise two threads with the same new
    // password could each seal it and return different forms, and the bytes of the saved file
    // would then depend on which came first.
    QMutexLocker lock(&SealedMutex());
    auto it = SealedTable().constFind(plain);
    if (it != SealedTable().constEnd())
        return it.value();
    const QString value = ProtectSecret(plain);
    // An empty result is returned but not remembered, so the next save calls ProtectSecret again
    // instead of repeating the empty answer.
    if (!value.isEmpty())
        SealedTable().insert(plain, value);
    return value;
}

QString UnsealPassword(const QString &stored)
{
    if (!IsProtectedSecret(stored))
        return stored; // older files keep it in the clear
    const QString plain = UnprotectSecret(stored);
    // Remembers the stored form under its password, so that SealPassword hands out exactly this
    // text on the next save. An insert replaces an earlier form of the same password, which makes
    // the file opened last decide. The lock isn't needed for the unsealing above, since that
    // doesn't touch the table.
    if (!plain.isEmpty()) {
        QMutexLocker lock(&SealedMutex());
        SealedTable().insert(plain, stored);
    }
    return plain;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Writers

void WriteHeaderXml(XmlWriter &out, const HeaderDataType &h)
{
    GuardedVoid(Module, 801, [&] {
        const int L = 3;
        // The section tag lies at depth 2 and its fields one deeper, at L. ReadHeaderXml finds
        // fields by name, so their order may change, but a renamed tag must be renamed there too
        // or its value is dropped on opening.
        WriteXmlOpenTag(out, 2, QStringLiteral("Header"));
        WriteXmlText(out, L, QStringLiteral("Country"), h.Country);
        WriteXmlText(out, L, QStringLiteral("GoverningBody"), h.GoverningBody);
        WriteXmlText(out, L, QStringLiteral("LGB"), h.LGB);
        WriteXmlText(out, L, QStringLiteral("ClubName"), h.ClubName);
        WriteXmlText(out, L, QStringLiteral("SkiAreaName"), h.SkiAreaName);
        WriteXmlText(out, L, QStringLiteral("Division"), h.Division);
        WriteXmlText(out, L, QStringLiteral("State"), h.State);
        WriteXmlText(out, L, QStringLiteral("TimingEquipment"), h.TimingEquipment);
        WriteXmlText(out, L, QStringLiteral("RaceName"), h.RaceName);
        WriteXmlText(out, L, QStringLiteral("USSARaceCode"), h.USSARaceCode);
        WriteXmlText(out, L, QStringLiteral("USSARaceCodeF"), h.USSARaceCodeF);
        WriteXmlNumber(out, L, QStringLiteral("NumIntervals"), h.NumIntervals);
        // With no speed traps the count is left out altogether, and a reader then keeps what the
        // header held before. That is correct only for a header that was cleared beforehand, as
        // OpenRaceFile does.
        if (h.ST.STNumSTs > 0)
            WriteXmlNumber(out, L, QStringLiteral("STNumSTs"), h.ST.STNumSTs);
        for (int n = 1; n <= MaxSpeedTraps; ++n)
            WriteXmlNumber(out, L, Indexed("STLength", n), h.ST.STLength[n]);
        WriteXmlNumber(out, L, QStringLiteral("STDistanceUnits"), h.ST.STDistanceUnits);
        for (int n = 1; n <= MaxSpeedTraps; ++n)
            WriteXmlText(out, L, Indexed("STDescription", n), h.ST.STDescription[n]);
        WriteXmlNumber(out, L, QStringLiteral("STSpeedUnits"), h.ST.STSpeedUnits);
        for (int n = 1; n <= MaxSpeedTraps; ++n) {
            WriteXmlNumber(out, L, Indexed("STMinTime", n), h.ST.STMinTime[n]);
            WriteXmlNumber(out, L, Indexed("STMinSpeed", n), h.ST.STMinSpeed[n]);
            WriteXmlNumber(out, L, Indexed("STMaxSpeed", n), h.ST.STMaxSpeed[n]);
        }
        // Zero stands for no date. The test looks at the full value but only whole days are
        // written, so 45000.75 goes out as 45000 and comes back without its time of day.
        if (h.RaceDate != 0)
            WriteXmlNumberAlways(out, L, QStringLiteral("RaceDate"), WholeDays(h.RaceDate));
        WriteXmlNumber(out, L, QStringLiteral("RaceType"), h.RaceType);
        // The level is a single character, and a null one leaves no tag. It is wrapped in a string
        // to be written, and the reader takes the first character back.
        if (!h.RaceLevel.isNull())
            WriteXmlElement(out, L, QStringLiteral("RaceLevel"), QString(h.RaceLevel));
        WriteXmlNumber(out, L, QStringLiteral("RaceFee"), h.RaceFee);
        WriteXmlText(out, L, QStringLiteral("RaceLocation"), h.RaceLocation);
        WriteXmlNumber(out, L, QStringLiteral("StartElev"), h.StartElev);
        WriteXmlNumber(out, L, QStringLiteral("FinishElev"), h.FinishElev);
        WriteXmlNumber(out, L, QStringLiteral("CrsLength"), h.CrsLength);
        WriteXmlText(out, L, QStringLiteral("SCRaceLocation"), h.SCRaceLocation);
        WriteXmlNumber(out, L, QStringLiteral("SCStartElev"), h.SCStartElev);
        WriteXmlNumber(out, L, QStringLiteral("SCFinishElev"), h.SCFinishElev);
        WriteXmlNumber(out, L, QStringLiteral("SCCrsLength"), h.SCCrsLength);
        WriteXmlText(out, L, QStringLiteral("SCEventOne"), h.SCEventOne);
        WriteXmlText(out, L, QStringLiteral("SCEventTwo"), h.SCEventTwo);
        WriteXmlText(out, L, QStringLiteral("Weather"), h.Weather);
        WriteXmlText(out, L, QStringLiteral("Snow"), h.Snow);
        WriteXmlNumber(out, L, QStringLiteral("StartTemp"), h.StartTemp);
        WriteXmlNumber(out, L, QStringLiteral("FinishTemp"), h.FinishTemp);
        WriteXmlNumber(out, L, QStringLiteral("NumRuns"), h.NumRuns);
        WriteXmlText(out, L, QStringLiteral("FisRaceCode"), h.FisRaceCode);
        WriteXmlNumber(out, L, QStringLiteral("NumInTopSeed"), h.NumInTopSeed);
        WriteXmlNumber(out, L, QStringLiteral("NumToReverse"), h.NumToReverse);
        WriteXmlFlag(out, L, QStringLiteral("ScoredRace"), h.ScoredRace);
        WriteXmlNumber(out, L, QStringLiteral("USSAAppPenalty"), h.USSAAppPenalty);
        WriteXmlNumber(out, L, QStringLiteral("FISAppPenalty"), h.FISAppPenalty);
        WriteXmlNumber(out, L, QStringLiteral("NumQual2ndRun"), h.NumQual2ndRun);
        WriteXmlFlag(out, L, QStringLiteral("Snowboard"), h.Snowboard);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardLevel"), h.SnowboardLevel);
        WriteXmlFlag(out, L, QStringLiteral("SnowboardOverwritePtsRange"), h.SnowboardOverwritePtsRange);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardOverwriteMaxPts"), h.SnowboardOverwriteMaxPts);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardOverwriteMinPts"), h.SnowboardOverwriteMinPts);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardRounds"), h.SnowboardRounds);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardCurrentRound"), h.SnowboardCurrentRound);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardNumJudges"), h.SnowboardNumJudges);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardNumBest"), h.SnowboardNumBest);
        WriteXmlNumber(out, L, QStringLiteral("SnowboardBestOf"), h.SnowboardBestOf);
        // Derived from the sport and event, for the companion program; the reader ignores them.
        WriteXmlFlag(out, L, QStringLiteral("HalfP"), IsHalfpipe(h));
        // These answers may depend on the event chosen in the window state, so the same header can
        // produce different flags at different times. That is one more reason for not reading them
        // back.
        WriteXmlFlag(out, L, QStringLiteral("SlopeS"), IsSlopestyle(h));
        WriteXmlFlag(out, L, QStringLiteral("BigAir"), IsBigAir(h));
        WriteXmlFlag(out, L, QStringLiteral("BoarderX"), IsCrossEvent(h));
        for (int n = 1; n <= MaxJudges; ++n)
            WriteOfficialXml(out, Indexed("HalfPJudge", n), h.HalfPJudge[n]);
        // A judge and his function are written in separate series and belong together only through
        // their number, so both loops must cover the same range.
        for (int n = 1; n <= MaxJudges; ++n)
            WriteXmlText(out, L, Indexed("HalfPJudgeFunction", n), h.HalfPJudgeFunction[n]);
        WriteOfficialXml(out, QStringLiteral("HalfPHeadJudge"), h.HalfPHeadJudge);
        WriteXmlNumber(out, L, QStringLiteral("HalfPInclination"), h.HalfPInclination);
        WriteXmlNumber(out, L, QStringLiteral("HalfPLength"), h.HalfPLength);
        WriteXmlNumber(out, L, QStringLiteral("HalfPWidth"), h.HalfPWidth);
        WriteXmlFlag(out, L, QStringLiteral("HalfPAverage"), h.HalfPAverage);
        WriteXmlFlag(out, L, QStringLiteral("TTR"), h.TTR);
        WriteXmlFlag(out, L, QStringLiteral("SwapSnowboardFreeski"), h.SwapSnowboardFreeski);
        WriteXmlFlag(out, L, QStringLiteral("BXBest"), h.BXBest);
        WriteXmlFlag(out, L, QStringLiteral("HalfPDropHiLow"), h.HalfPDropHiLow);
        WriteXmlNumber(out, L, QStringLiteral("SSJumps"), h.SSJumps);
        WriteXmlText(out, L, QStringLiteral("SSOptionsTable"), h.SSOptionsTable);
        WriteXmlNumber(out, L, QStringLiteral("SSRails"), h.SSRails);
        WriteXmlNumber(out, L, QStringLiteral("SSOPtionsRail"), h.SSOPtionsRail);
        WriteXmlNumber(out, L, QStringLiteral("SSRailOne"), h.SSRailOne);
        WriteXmlNumber(out, L, QStringLiteral("SSRailTwo"), h.SSRailTwo);
        WriteXmlNumber(out, L, QStringLiteral("SSRailThree"), h.SSRailThree);
        WriteXmlNumber(out, L, QStringLiteral("BXNumberInHeat"), h.BXNumberInHeat);
        WriteXmlNumber(out, L, QStringLiteral("BXNumberAdvance"), h.BXNumberAdvance);
        WriteXmlFlag(out, L, QStringLiteral("BXConsolationHeat"), h.BXConsolationHeat);
        WriteXmlFlag(out, L, QStringLiteral("XC"), h.XC);
        WriteXmlNumber(out, L, QStringLiteral("XCRaceType"), h.XCRaceType);
        WriteXmlNumber(out, L, QStringLiteral("XCHD"), h.XCHD);
        WriteXmlNumber(out, L, QStringLiteral("XCMC"), h.XCMC);
        WriteXmlNumber(out, L, QStringLiteral("XCTC"), h.XCTC);
        // The two jury members have their tags spelled out, yet they are read like other numbered
        // tags, as XCJury with index 1 or 2.
        WriteOfficialXml(out, QStringLiteral("XCJury1"), h.XCJury[1]);
        WriteOfficialXml(out, QStringLiteral("XCJury2"), h.XCJury[2]);
        WriteXmlFlag(out, L, QStringLiteral("XCClassic"), h.XCClassic);
        WriteXmlText(out, L, QStringLiteral("XCDistance"), h.XCDistance);
        WriteXmlFlag(out, L, QStringLiteral("Masters"), h.Masters);
        WriteXmlFlag(out, L, QStringLiteral("Freestyle"), h.Freestyle);
        WriteXmlText(out, L, QStringLiteral("ExtraLineForReport"), h.ExtraLineForReport);
        WriteXmlNumber(out, L, QStringLiteral("PGSHowQualify"), h.PGSHowQualify);
        WriteXmlNumber(out, L, QStringLiteral("PGSNumQualify"), h.PGSNumQualify);
        WriteXmlNumber(out, L, QStringLiteral("PGSPSL"), h.PGSPSL);
        WriteXmlFlag(out, L, QStringLiteral("USCSAEvent"), h.USCSAEvent);
        WriteXmlText(out, L, QStringLiteral("USCSARaceCode"), h.USCSARaceCode);
        WriteXmlText(out, L, QStringLiteral("USCSARaceType"), h.USCSARaceType);
        // This setting lives in the window state and not in the header, so the men's and the
        // women's section carry the same value in one save. Reading it changes the window state as
        // well.
        WriteXmlFlag(out, L, QStringLiteral("USCSAVideoOutput"), WindowState().USCSAOutputForVideoChecked);
        WriteXmlFlag(out, L, QStringLiteral("TelemarkEvent"), h.TelemarkEvent);
        WriteXmlFlag(out, L, QStringLiteral("ParaEvent"), h.ParaEvent);
        WriteXmlText(out, L, QStringLiteral("Graphic1Name"), h.Graphic1Name);
        WriteXmlText(out, L, QStringLiteral("Graphic2Name"), h.Graphic2Name);
        WriteXmlText(out, L, QStringLiteral("Graphic3Name"), h.Graphic3Name);
        WriteXmlFlag(out, L, QStringLiteral("Graphic1Checked"), h.Graphic1Checked);
        WriteXmlFlag(out, L, QStringLiteral("Graphic2Checked"), h.Graphic2Checked);
        WriteXmlFlag(out, L, QStringLiteral("Graphic3Checked"), h.Graphic3Checked);
        WriteXmlCloseTag(out, 2, QStringLiteral("Header"));
    });
}

// People are written as nested sections through WriteOfficialXml, and the two loose items, a FIS
// number and a phone number, as plain text beside them. The two course setters are separate
// members here but share a numbered tag, which ReadOfficialsXml maps back by index.
void WriteOfficialsXml(XmlWriter &out, const OfficialsDataType &o)
{
    GuardedVoid(Module, 802, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("Officials"));
        WriteOfficialXml(out, QStringLiteral("TD"), o.TD);
        WriteXmlText(out, 3, QStringLiteral("TDFISNumber"), o.TDFISNumber);
        WriteOfficialXml(out, QStringLiteral("Ref"), o.Ref);
        WriteOfficialXml(out, QStringLiteral("AsstRef"), o.AsstRef);
        WriteOfficialXml(out, QStringLiteral("ChiefOfRace"), o.ChiefOfRace);
        WriteOfficialXml(out, QStringLiteral("ChiefOfCrs"), o.ChiefOfCrs);
        WriteOfficialXml(out, QStringLiteral("StartRef"), o.StartRef);
        WriteOfficialXml(out, QStringLiteral("FinishRef"), o.FinishRef);
        WriteOfficialXml(out, QStringLiteral("RaceAdmin"), o.RaceAdmin);
        WriteOfficialXml(out, QStringLiteral("ChiefOfTC"), o.ChiefOfTC);
        WriteOfficialXml(out, QStringLiteral("PacketAssembler"), o.PacketAssembler);
        WriteOfficialXml(out, QStringLiteral("CrsSetter1"), o.CrsSetter1);
        WriteOfficialXml(out, QStringLiteral("CrsSetter2"), o.CrsSetter2);
        WriteXmlText(out, 3, QStringLiteral("PacketAssemblerPhone"), o.PacketAssemblerPhone);
        WriteXmlCloseTag(out, 2, QStringLiteral("Officials"));
    });
}

namespace {

// Whether a run holds anything the writer would put down. A run that has only audit lines,
// intermediates, a rule text or impulse numbers is kept, so none of them is lost on reopening.
bool RunHasContent(const TimeType &run, bool withAudit)
{
    // One value that isn't zero is enough. The two sets of backup times aren't compared field by
    // field here but asked about through BackupTimesEmpty. A new field of TimeType has to be added
    // to this test too, or a run holding nothing else would be lost on saving.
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
    // Audit lines count only if they will also be written, or a packet would get a run section
    // with nothing in it. Lines of blanks don't count, since WriteTimeXml trims and skips them.
    if (withAudit)
        for (int n = 1; n <= MaxAuditLines; ++n)
            if (!TrimBlanks(run.Audit[n]).isEmpty())
                return true;
    return false;
}

} // namespace

void WriteTimeXml(XmlWriter &out, const QString &tag, const TimeType &run)
{
    GuardedVoid(Module, 803, [&] {
        // A run without content leaves no tags at all, not even an empty section. Packets leave
        // audit lines out of both the test and the output, so a run that has only audit lines is
        // stored in the race file but is absent from a packet.
        if (!RunHasContent(run, !out.IsPacket()))
            return;
        const int L = 4;
        WriteXmlOpenTag(out, 3, tag);
        WriteXmlNumber(out, L, QStringLiteral("Status"), run.Status);
        // The Micro prefix tells the reader the unit. Start and Finish without it are taken as
        // milliseconds and multiplied by 1000, so dropping the prefix here would make times come
        // back a thousand times too large.
        WriteXmlNumber(out, L, QStringLiteral("MicroStart"), run.Start);
        WriteXmlNumber(out, L, QStringLiteral("MicroFinish"), run.Finish);
        for (int n = 1; n <= MaxIntervals; ++n)
            WriteXmlNumber(out, L, Indexed("MicroInterval", n), run.Interval[n]);
        for (int n = 1; n <= MaxSpeedTraps; ++n) {
            WriteXmlNumber(out, L, Indexed("MicroStartOfSpeed", n), run.StartOfSpeed[n]);
            WriteXmlNumber(out, L, Indexed("MicroEndOfSpeed", n), run.EndOfSpeed[n]);
        }
        WriteXmlNumber(out, L, QStringLiteral("GateNumber"), run.GateNumber);
        WriteXmlText(out, L, QStringLiteral("DSQRule"), run.DSQRule);
        WriteXmlNumber(out, L, QStringLiteral("SystemStart"), run.SystemStart);
        WriteXmlNumber(out, L, QStringLiteral("StartSequence"), run.StartSequence);
        WriteXmlNumber(out, L, QStringLiteral("FinishSequence"), run.FinishSequence);
        WriteXmlNumber(out, L, QStringLiteral("AssStart"), run.AssStart);
        WriteXmlNumber(out, L, QStringLiteral("Alt1Start"), run.Alt1Start);
        WriteXmlNumber(out, L, QStringLiteral("Alt1Fini"), run.Alt1Fini);
        WriteXmlNumber(out, L, QStringLiteral("Alt1Elapsed"), run.Alt1Elapsed);
        WriteXmlNumber(out, L, QStringLiteral("Alt2Start"), run.Alt2Start);
        WriteXmlNumber(out, L, QStringLiteral("Alt2Fini"), run.Alt2Fini);
        WriteXmlNumber(out, L, QStringLiteral("Alt2Elapsed"), run.Alt2Elapsed);
        if (!out.IsPacket()) {
            for (int n = 1; n <= MaxAuditLines; ++n) {
                const QString line = TrimBlanks(run.Audit[n]);
                if (!line.isEmpty())
                    WriteXmlElement(out, L, Indexed("Audit", n), EncodeAuditLine(n, line));
            }
        }
        WriteXmlNumber(out, L, QStringLiteral("TeleGate"), run.TeleGate);
        WriteXmlNumber(out, L, QStringLiteral("TeleJump"), run.TeleJump);
        WriteXmlCloseTag(out, 3, tag);
    });
}

void WriteRunDataXml(XmlWriter &out, const RunsDataType &runs)
{
    GuardedVoid(Module, 804, [&] {
        // A section is written for each run up to MaxRuns, used or not, and its number decides
        // where ReadSexXml puts it.
        for (int r = 1; r <= MaxRuns; ++r) {
            const RunDataType &run = runs[r];
            const QString section = Indexed("RunData", r);
            WriteXmlOpenTag(out, 2, section);
            // A forerunner and his times are separate sections tied by the same number. Since a
            // run without content leaves no ForunnerTimes tag, the two must be matched by number
            // and not by their position in the file.
            for (int i = 1; i <= MaxForerunners; ++i) {
                WriteOfficialXml(out, Indexed("Forunner", i), run.Forunner[i]);
                WriteTimeXml(out, Indexed("ForunnerTimes", i), run.ForunnerTimes[i]);
            }
            WriteXmlText(out, 3, QStringLiteral("Homologation"), run.Homologation);
            // Only the time of day is stored, in seconds: 0.5 goes out as 43200, and the reader
            // divides by 86400 to get 0.5 again. A day part in StartTime is lost. A value of
            // exactly zero is taken as not set, so midnight on day zero leaves no tag.
            if (run.StartTime != 0)
                WriteXmlNumberAlways(out, 3, QStringLiteral("StartTime"), WholeSeconds(run.StartTime));
            WriteXmlNumber(out, 3, QStringLiteral("NumGates"), run.NumGates);
            WriteXmlNumber(out, 3, QStringLiteral("NumDirChanges"), run.NumDirChanges);
            WriteXmlNumber(out, 3, QStringLiteral("MinimumTime"), run.MinimumTime);
            for (int n = 1; n <= MaxIntervals; ++n)
                WriteXmlNumber(out, 3, Indexed("IntervalMinTime", n), run.IntervalMinTime[n]);
            WriteXmlCloseTag(out, 2, section);
        }
    });
}

void WriteFFactorsXml(XmlWriter &out, const FFactorsDataType &f)
{
    GuardedVoid(Module, 805, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("FFactors"));
        // The limits 10, 4, 5 and 3 in this section are repeated as range checks in
        // ReadFFactorsXml. If an array grows, both places must change, or the reader drops the
        // added entries.
        for (int n = 1; n <= 10; ++n)
            WriteXmlNumber(out, L, Indexed("FNumber", n), f.FNumber[n]);
        for (int n = 1; n <= 10; ++n)
            WriteXmlNumber(out, L, Indexed("USSAMaxSeed", n), f.USSAMaxSeed[n]);
        for (int n = 1; n <= 10; ++n)
            WriteXmlNumber(out, L, Indexed("FISMaxSeed", n), f.FISMaxSeed[n]);
        for (int n = 1; n <= 4; ++n)
            WriteXmlNumber(out, L, Indexed("CategoryAdder", n), f.CategoryAdder[n]);
        // The five lists differ only in tag and array, so one lambda writes them and passes each
        // entry through StoredListChoice. The same treatment is given to ParaListUsed below, which
        // is a single value.
        const auto lists = [&](const char *tag, const Array1<QString, 5> &list) {
            for (int n = 1; n <= 5; ++n)
                WriteXmlText(out, L, Indexed(tag, n), StoredListChoice(list[n]));
        };
        lists("SeedListUsed", f.SeedListUsed);
        lists("XCSeedListUsed", f.XCSeedListUsed);
        lists("SBSeedListUsed", f.SBSeedListUsed);
        lists("MastersSeedListUsed", f.MastersSeedListUsed);
        lists("FreeskiSeedListUsed", f.FreeskiSeedListUsed);
        for (int n = 1; n <= 3; ++n)
            WriteXmlNumber(out, L, Indexed("XCFNumber", n), f.XCFNumber[n]);
        WriteXmlText(out, L, QStringLiteral("ParaListUsed"), StoredListChoice(f.ParaListUsed));
        WriteXmlCloseTag(out, 2, QStringLiteral("FFactors"));
    });
}

void WriteRTDataXml(XmlWriter &out, const RTDataType &rt)
{
    GuardedVoid(Module, 806, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("RTData"));
        WriteXmlText(out, L, QStringLiteral("RTCountry"), rt.RTCountry);
        WriteXmlText(out, L, QStringLiteral("RTState"), rt.RTState);
        WriteXmlElement(out, L, QStringLiteral("RTResort"), rt.RTResort);
        WriteXmlText(out, L, QStringLiteral("RTRaceName"), rt.RTRaceName);
        WriteXmlText(out, L, QStringLiteral("RTUserID"), rt.RTUserID);
        // Never the password itself: one "*" per character.
        if (!rt.RTPassword.isEmpty())
            WriteXmlElement(out, L, QStringLiteral("RTPassword"), QString(rt.RTPassword.size(), QLatin1Char('*')));
        WriteXmlText(out, L, QStringLiteral("RTRaceType"), rt.RTRaceType);
        WriteXmlElement(out, L, QStringLiteral("RTSex"), rt.RTSex);
        // Date and time are two fields, each cut down to the part it stands for: whole days from
        // one, seconds of the day from the other. Neither is tested for zero, so a date not set is
        // written as 0.
        WriteXmlNumberAlways(out, L, QStringLiteral("RTDate"), WholeDays(rt.RTDate));
        WriteXmlNumberAlways(out, L, QStringLiteral("RTTime"), WholeSeconds(rt.RTTime));
        WriteXmlNumber(out, L, QStringLiteral("RTRaceID"), rt.RTRaceID);
        WriteXmlText(out, L, QStringLiteral("RTLocationLogo"), rt.RTLocationLogo);
        WriteXmlText(out, L, QStringLiteral("RTRaceLogo"), rt.RTRaceLogo);
        WriteXmlFlag(out, L, QStringLiteral("RTDontSend"), rt.RTDontSend);
        WriteXmlFlag(out, L, QStringLiteral("RTDisableChatter"), rt.RTDisableChatter);
        WriteXmlCloseTag(out, 2, QStringLiteral("RTData"));
    });
}

void WriteFISLiveDataXml(XmlWriter &out, const FISLiveDataType &fisLive)
{
    GuardedVoid(Module, 807, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("FISLiveData"));
        WriteXmlFlag(out, 3, QStringLiteral("FISLiveSending"), fisLive.FISLiveSending);
        WriteXmlNumber(out, 3, QStringLiteral("FISLiveWhoRegistered"), fisLive.FISLiveWhoRegistered);
        // An empty password is kept away from SealPassword, which would otherwise seal it and
        // remember it. For any other, the remembered form is used again when there is one.
        if (!fisLive.FISLivePassword.isEmpty())
            WriteXmlText(out, 3, QStringLiteral("FISLivePassword"), SealPassword(fisLive.FISLivePassword));
        WriteXmlCloseTag(out, 2, QStringLiteral("FISLiveData"));
    });
}

void WriteNotesXml(XmlWriter &out, const NotesType &notes)
{
    GuardedVoid(Module, 808, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("Notes"));
        WriteXmlNumberAlways(out, 3, QStringLiteral("CurrentPage"), notes.CurrentPage);
        for (int n = 1; n <= 5; ++n) {
            // An empty page leaves no tag, and the number in the tag keeps the others in place: if
            // only page 3 has text, Page3 is the only one written.
            if (notes.Page[n].isEmpty())
                continue;
            // Edited in a copy, because the notes are const here. Each CR LF pair becomes a bar,
            // so two lines a and b are stored as a|b. A lone CR or LF is not replaced.
            QString page = notes.Page[n];
            page.replace(QLatin1String("\r\n"), QLatin1String("|"));
            WriteXmlElement(out, 3, Indexed("Page", n), page);
        }
        WriteXmlCloseTag(out, 2, QStringLiteral("Notes"));
    });
}

void WriteEETDataXml(XmlWriter &out, const EETDataType &eet, int number)
{
    GuardedVoid(Module, 809, [&] {
        // EETComp alone decides whether a record is in use. With all three entries empty nothing
        // is written, even if GoodComp or the numbers are filled.
        if (eet.EETComp[1].isEmpty() && eet.EETComp[2].isEmpty() && eet.EETComp[3].isEmpty())
            return;
        const QString section = Indexed("EETData", number);
        WriteXmlOpenTag(out, 2, section);
        // The five numbers are written even when zero, so a stored record states each of them and
        // doesn't depend on what the target held before.
        WriteXmlNumberAlways(out, 3, QStringLiteral("NumEETs"), eet.NumEETs);
        WriteXmlNumberAlways(out, 3, QStringLiteral("EETrun"), eet.EETrun);
        WriteXmlNumberAlways(out, 3, QStringLiteral("SourceNum"), eet.SourceNum);
        WriteXmlNumberAlways(out, 3, QStringLiteral("InputData"), eet.InputData);
        WriteXmlNumberAlways(out, 3, QStringLiteral("EETType"), eet.EETType);
        for (int n = 1; n <= 10; ++n)
            WriteXmlText(out, 3, Indexed("GoodComp", n), eet.GoodComp[n]);
        for (int n = 1; n <= 3; ++n)
            WriteXmlText(out, 3, Indexed("EETComp", n), eet.EETComp[n]);
        WriteXmlCloseTag(out, 2, section);
    });
}

void WriteHalfPRoundXml(XmlWriter &out, const HalfPipeScoresType &round, int number)
{
    GuardedVoid(Module, 810, [&] {
        bool any = false;
        // Looks for one status or score that isn't zero and stops both loops at the first hit. The
        // loop conditions test the flag before the next assignment, so a later zero can't wipe out
        // a hit.
        for (int r = 1; r <= MaxJudgedRuns && !any; ++r) {
            any = round.Run[r].Status != 0;
            for (int j = 1; j <= MaxJudges && !any; ++j)
                any = round.Run[r].Score[j] != 0;
        }
        if (!any)
            return;
        const QString section = Indexed("HalfPRound", number);
        WriteXmlOpenTag(out, 3, section);
        // Once a round is written, all its runs up to MaxJudgedRuns get their tags, including
        // those that hold nothing. The number in the tag, not the position, tells the reader which
        // run it is.
        for (int r = 1; r <= MaxJudgedRuns; ++r) {
            const QString run = Indexed("Run", r);
            WriteXmlOpenTag(out, 4, run);
            WriteXmlNumber(out, 5, QStringLiteral("Status"), round.Run[r].Status);
            for (int j = 1; j <= MaxJudges; ++j)
                WriteXmlNumber(out, 5, Indexed("Score", j), round.Run[r].Score[j]);
            WriteXmlCloseTag(out, 4, run);
        }
        WriteXmlCloseTag(out, 3, section);
    });
}

void WriteBXRoundXml(XmlWriter &out, const BXScoresType &round, int number)
{
    GuardedVoid(Module, 811, [&] {
        // Heat and rank both zero mean no part in this round. If one of them is set, both are
        // written: heat 3 without a rank goes out as Heat 3 and Rank 0.
        if (round.Heat == 0 && round.Rank == 0)
            return;
        const QString section = Indexed("BXRound", number);
        WriteXmlOpenTag(out, 3, section);
        WriteXmlNumberAlways(out, 4, QStringLiteral("Heat"), round.Heat);
        WriteXmlNumberAlways(out, 4, QStringLiteral("Rank"), round.Rank);
        WriteXmlCloseTag(out, 3, section);
    });
}

void WriteCompXml(XmlWriter &out, const CompetitorType &c, bool hidden, int half)
{
    GuardedVoid(Module, 812, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("Comp"));
        // In a file the enclosing Men or Women tag tells the half, and no ID is stored. A packet
        // has no such frame around the competitor, so it carries both itself. Only half 2 gives F;
        // any other value gives M. ReadCompXml has no case for these two tags and passes over
        // them.
        if (out.IsPacket()) {
            WriteXmlNumberAlways(out, L, QStringLiteral("CompID"), ReadCompID(c));
            WriteXmlElement(out, L, QStringLiteral("Sex"), half == 2 ? QStringLiteral("F") : QStringLiteral("M"));
        }
        WriteXmlElement(out, L, QStringLiteral("Bib"), c.Bib);
        WriteXmlElement(out, L, QStringLiteral("Name"), c.Name);
        WriteXmlText(out, L, QStringLiteral("StartNumber"), c.StartNumber);
        WriteXmlText(out, L, QStringLiteral("USSANumber"), c.USSANumber);
        WriteXmlText(out, L, QStringLiteral("FISNumber"), c.FISNumber);
        WriteXmlText(out, L, QStringLiteral("CompClass"), c.CompClass);
        WriteXmlText(out, L, QStringLiteral("USCSAClass"), c.USCSAClass);
        WriteXmlText(out, L, QStringLiteral("USCSANumber"), c.USCSANumber);
        WriteXmlText(out, L, QStringLiteral("Team"), c.Team);
        WriteXmlNumber(out, L, QStringLiteral("YearOfBirth"), c.YearOfBirth);
        for (int n = 1; n <= 10; ++n)
            WriteXmlNumber(out, L, Indexed("UssaPoints", n), c.UssaPoints[n]);
        for (int n = 1; n <= 10; ++n)
            WriteXmlNumber(out, L, Indexed("FisPoints", n), c.FisPoints[n]);
        WriteXmlFlag(out, L, QStringLiteral("Disabled"), c.Disabled);
        // A free entry is kept in memory as a special number but stored as the word Comp, so that
        // number doesn't appear in a file. The reader compares with the word before it takes the
        // text as an amount, and the two must stay in step.
        if (c.AmountPaid == ComplimentaryEntry)
            WriteXmlElement(out, L, QStringLiteral("AmountPaid"), QStringLiteral("Comp"));
        else
            WriteXmlNumber(out, L, QStringLiteral("AmountPaid"), c.AmountPaid);
        WriteXmlText(out, L, QStringLiteral("Notes"), c.Notes);
        WriteXmlFlag(out, L, QStringLiteral("LicenceFulfilled"), c.LicenceFulfilled);
        WriteXmlFlag(out, L, QStringLiteral("SnowSeed"), c.SnowSeed);
        WriteXmlText(out, L, QStringLiteral("ClubQuota"), c.ClubQuota);
        for (int n = 1; n <= 3; ++n)
            WriteXmlNumber(out, L, Indexed("XCPoints", n), c.XCPoints[n]);
        for (int n = 1; n <= 3; ++n)
            WriteXmlNumber(out, L, Indexed("XCFISPoints", n), c.XCFISPoints[n]);
        for (int n = 1; n <= 8; ++n)
            WriteXmlNumber(out, L, Indexed("SBPoints", n), c.SBPoints[n]);
        for (int n = 1; n <= 8; ++n)
            WriteXmlNumber(out, L, Indexed("SBFISPoints", n), c.SBFISPoints[n]);
        for (int n = 1; n <= 5; ++n)
            WriteXmlNumber(out, L, Indexed("FreestylePoints", n), c.FreestylePoints[n]);
        for (int n = 1; n <= 5; ++n)
            WriteXmlNumber(out, L, Indexed("FreestyleFISPoints", n), c.FreestyleFISPoints[n]);
        if (!c.MastersSex.isNull())
            WriteXmlElement(out, L, QStringLiteral("MastersSex"), QString(c.MastersSex));
        WriteXmlNumber(out, L, QStringLiteral("Distance"), c.Distance);
        WriteXmlText(out, L, QStringLiteral("XCSeed"), c.XCSeed);
        // The runs carry numbered tags, and the reader puts them back by index. A run without
        // content is simply absent, so Time2 may occur without Time1.
        WriteTimeXml(out, QStringLiteral("Time1"), c.Time[1]);
        WriteTimeXml(out, QStringLiteral("Time2"), c.Time[2]);
        for (int n = 1; n <= MaxJudgedRounds; ++n)
            WriteHalfPRoundXml(out, c.HalfPRound[n], n);
        WriteXmlFlag(out, L, QStringLiteral("SnowboardPreQ"), c.SnowboardPreQ);
        for (int n = 1; n <= MaxCrossRounds; ++n)
            WriteBXRoundXml(out, c.BXRound[n], n);
        WriteXmlText(out, L, QStringLiteral("TTRGR"), c.TTRGR);
        WriteXmlText(out, L, QStringLiteral("TTRNationality"), c.TTRNationality);
        WriteXmlText(out, L, QStringLiteral("TTRSponsor"), c.TTRSponsor);
        WriteXmlText(out, L, QStringLiteral("TTRBirthdate"), c.TTRBirthdate);
        WriteXmlText(out, L, QStringLiteral("TTRID"), c.TTRID);
        // Trimmed for the test only. A text of nothing but blanks is dropped, while one with
        // blanks around it is written with them.
        for (int n = 1; n <= 2; ++n)
            if (!TrimBlanks(c.Custom[n]).isEmpty())
                WriteXmlElement(out, L, Indexed("Custom", n), c.Custom[n]);
        for (int n = 1; n <= 2; ++n)
            if (!TrimBlanks(c.XRef[n]).isEmpty())
                WriteXmlElement(out, L, Indexed("XRef", n), c.XRef[n]);
        WriteXmlText(out, L, QStringLiteral("ParaClass"), c.ParaClass);
        WriteXmlNumber(out, L, QStringLiteral("ParaFactor"), c.ParaFactor);
        WriteXmlText(out, L, QStringLiteral("ParaGuide"), c.ParaGuide);
        // Being hidden isn't a field of the competitor but follows from the list he is in, so the
        // caller passes it. ReadSexXml needs the tag to choose the list again.
        WriteXmlFlag(out, L, QStringLiteral("Hidden"), hidden);
        WriteXmlCloseTag(out, 2, QStringLiteral("Comp"));
    });
}

void WriteSexXml(XmlWriter &out, const SexType &sex, int half)
{
    GuardedVoid(Module, 813, [&] {
        // The count covers visible competitors only. ReadSexXml doesn't use it; it counts the
        // competitors as they arrive.
        WriteXmlNumberAlways(out, 2, QStringLiteral("NumberComps"), sex.NumberComps);
        WriteHeaderXml(out, sex.NonComp.Header);
        WriteOfficialsXml(out, sex.NonComp.Officials);
        WriteRunDataXml(out, sex.NonComp.RunData);
        WriteFFactorsXml(out, sex.NonComp.FFactors);
        WriteRTDataXml(out, sex.NonComp.RTData);
        WriteFISLiveDataXml(out, sex.NonComp.FISLiveData);
        WriteNotesXml(out, sex.NonComp.Notes);
        for (int n = 1; n <= MaxEETRecords; ++n)
            WriteEETDataXml(out, sex.NonComp.EETData[n], n);
        // Visible competitors come first and hidden ones after them, under the same Comp tag. The
        // reader appends each to its list in the order of the file, so positions within both lists
        // survive saving and reopening.
        for (int p = 1; p <= sex.NumberComps; ++p)
            WriteCompXml(out, sex.Comp[p], false, half);
        for (int h = 1; h <= sex.NumberHidden; ++h)
            WriteCompXml(out, sex.Hidden[h], true, half);
    });
}

void WriteTimingLogXml(XmlWriter &out)
{
    GuardedVoid(Module, 814, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("TimingLog"));
        // Only the lines depend on the log; the section tags are written even when it has none,
        // unlike the keypad log, which is then left out whole.
        for (const QString &line : TimingLogLines())
            WriteXmlElement(out, 3, QStringLiteral("Log"), PadRight(line, 80));
        WriteXmlCloseTag(out, 2, QStringLiteral("TimingLog"));
    });
}

void WriteKeyPadLogXml(XmlWriter &out)
{
    GuardedVoid(Module, 815, [&] {
        const KeyPadLogType &log = KeyPadLog();
        if (log.IsEmpty())
            return;
        // The names must stand in the order of the column constants, because the loop picks them
        // by column number while ReadKeyPadLogXml fills cells by constant. A larger
        // KeyPadLogColumns without a name added here would leave a null pointer at the end of the
        // array.
        static const char *const cells[KeyPadLogColumns] = {"Stamp", "KeyPad", "Judge", "Bib", "Score", "Notes"};
        WriteXmlOpenTag(out, 1, QStringLiteral("KeyPadLog"));
        WriteXmlNumberAlways(out, 2, QStringLiteral("PosInGrid"), log.PosInGrid);
        for (const KeyPadLogRowType &row : log.Rows) {
            WriteXmlOpenTag(out, 2, QStringLiteral("KeyPadLogRow"));
            // Trimming takes off the blanks that put the head judge's name in place on the grid;
            // the reader adds them again.
            for (int column = 0; column < KeyPadLogColumns; ++column)
                WriteXmlText(out, 3, QLatin1String(cells[column]), TrimBlanks(row[size_t(column)]));
            WriteXmlCloseTag(out, 2, QStringLiteral("KeyPadLogRow"));
        }
        WriteXmlCloseTag(out, 1, QStringLiteral("KeyPadLog"));
    });
}

void WriteRaceDocument(XmlWriter &out, const RaceType &race)
{
    WriteXmlDeclaration(out);
    WriteXmlOpenTag(out, 0, QStringLiteral("QVL_USSA_FIS_Race"));
    // Any value other than 1 is written as Women. The same numbers, 1 for men and 2 for women,
    // index race.Sex and are passed on as the half.
    WriteXmlElement(out, 1, QStringLiteral("CurrentSex"), race.CurrentSex == 1 ? QStringLiteral("Men") : QStringLiteral("Women"));
    WriteXmlOpenTag(out, 1, QStringLiteral("Men"));
    WriteSexXml(out, race.Sex[1], 1);
    WriteXmlCloseTag(out, 1, QStringLiteral("Men"));
    WriteXmlOpenTag(out, 1, QStringLiteral("Women"));
    WriteSexXml(out, race.Sex[2], 2);
    WriteXmlCloseTag(out, 1, QStringLiteral("Women"));
    WriteTimingLogXml(out);
    WriteKeyPadLogXml(out);
    WriteXmlCloseTag(out, 0, QStringLiteral("QVL_USSA_FIS_Race"));
}

// Wraps one header in a packet and puts it in the change queue. The text queued for half 1 is
// Header1, a bar and then the packet; the key Header1 is also passed by itself, which keeps the
// notices of the two halves apart.
void QueueHeaderNotice(int half, const HeaderDataType &header)
{
    GuardedVoid(Module, 816, [&] {
        // The packet comes from the same writer as the file, so a field added to WriteHeaderXml
        // reaches both without further work.
        const QString packet = BuildXmlPacket([&](XmlWriter &p) { WriteHeaderXml(p, header); });
        const QString description = QStringLiteral("Header") + QString::number(half);
        UpdateChangeQueue(description, description + QLatin1Char('|') + packet);
    });
}

// ---------------------------------------------------------------------------------------------
// Readers

void ReadHeaderXml(XmlReader &in, HeaderDataType &h)
{
    GuardedVoid(Module, 831, [&] {
        // Expects the opening Header tag to have been taken already and reads through the closing
        // one. Tags with no case in the chain are passed over, which is how the derived event
        // flags are ignored, and fields without a tag keep their old value.
        ReadXmlSection(in, u"/Header", Module, 832, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            // The number at the end of a tag, so STLength2 arrives as STLength with 2. Digits
            // inside a name stay in the tag, as in Graphic1Name. The speed trap cases check
            // against a plain 3 while the writer loops to MaxSpeedTraps, so these two limits must
            // be kept equal by hand.
            const qint32 i = e.Index;
            if (t == u"Country") h.Country = e.Value;
            else if (t == u"GoverningBody") {
                // Stored first and then compared, so the two earlier spellings are brought to the
                // present one as the file is read. The comparison is exact; any other text stays
                // as it was stored.
                h.GoverningBody = e.Value;
                if (h.GoverningBody == u"U.S. SKI AND SNOWBOARD ASSOCIATION" || h.GoverningBody == u"U.S. SKI & AND SNOWBOARD")
                    h.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
            } else if (t == u"LGB") h.LGB = e.Value == u"USSA" ? QStringLiteral("NAT") : e.Value;
            else if (t == u"ClubName") h.ClubName = e.Value;
            else if (t == u"SkiAreaName") h.SkiAreaName = e.Value;
            else if (t == u"Division") h.Division = e.Value;
            else if (t == u"State") h.State = e.Value;
            else if (t == u"TimingEquipment") h.TimingEquipment = e.Value;
            else if (t == u"RaceName") h.RaceName = e.Value;
            else if (t == u"USSARaceCode") h.USSARaceCode = e.Value;
            else if (t == u"USSARaceCodeF") h.USSARaceCodeF = e.Value;
            else if (t == u"NumIntervals") h.NumIntervals = XmlInt32(e.Number);
            else if (t == u"STNumSTs") h.ST.STNumSTs = XmlInt32(e.Number);
            else if (t == u"STLength") { if (InRange(i, 1, 3)) h.ST.STLength[i] = XmlInt32(e.Number); }
            else if (t == u"STDistanceUnits") h.ST.STDistanceUnits = XmlInt32(e.Number);
            else if (t == u"STDescription") { if (InRange(i, 1, 3)) h.ST.STDescription[i] = e.Value; }
            else if (t == u"STSpeedUnits") h.ST.STSpeedUnits = XmlInt32(e.Number);
            else if (t == u"STMinTime") { if (InRange(i, 1, 3)) h.ST.STMinTime[i] = XmlInt32(e.Number); }
            else if (t == u"STMinSpeed") { if (InRange(i, 1, 3)) h.ST.STMinSpeed[i] = XmlInt32(e.Number); }
            else if (t == u"STMaxSpeed") { if (InRange(i, 1, 3)) h.ST.STMaxSpeed[i] = XmlInt32(e.Number); }
            else if (t == u"RaceDate") h.RaceDate = DateTimeValue(e.Number);
            else if (t == u"RaceType") h.RaceType = XmlInt32(e.Number);
            else if (t == u"RaceLevel") { if (!e.Value.isEmpty()) h.RaceLevel = e.Value[0]; }
            else if (t == u"RaceFee") h.RaceFee = XmlInt32(e.Number);
            else if (t == u"RaceLocation") h.RaceLocation = e.Value;
            else if (t == u"StartElev") h.StartElev = XmlInt32(e.Number);
            else if (t == u"FinishElev") h.FinishElev = XmlInt32(e.Number);
            else if (t == u"CrsLength") h.CrsLength = XmlInt32(e.Number);
            else if (t == u"SCRaceLocation") h.SCRaceLocation = e.Value;
            else if (t == u"SCStartElev") h.SCStartElev = XmlInt32(e.Number);
            else if (t == u"SCFinishElev") h.SCFinishElev = XmlInt32(e.Number);
            else if (t == u"SCCrsLength") h.SCCrsLength = XmlInt32(e.Number);
            else if (t == u"SCEventOne") h.SCEventOne = e.Value;
            else if (t == u"SCEventTwo") h.SCEventTwo = e.Value;
            else if (t == u"Weather") h.Weather = e.Value;
            else if (t == u"Snow") h.Snow = e.Value;
            else if (t == u"StartTemp") h.StartTemp = XmlInt32(e.Number);
            else if (t == u"FinishTemp") h.FinishTemp = XmlInt32(e.Number);
            else if (t == u"NumRuns") h.NumRuns = XmlInt32(e.Number);
            else if (t == u"FisRaceCode") h.FisRaceCode = e.Value;
            else if (t == u"NumInTopSeed") h.NumInTopSeed = XmlInt32(e.Number);
            else if (t == u"NumToReverse") h.NumToReverse = XmlInt32(e.Number);
            else if (t == u"ScoredRace") h.ScoredRace = IsYes(e);
            else if (t == u"USSAAppPenalty") h.USSAAppPenalty = XmlInt32(e.Number);
            else if (t == u"FISAppPenalty") h.FISAppPenalty = XmlInt32(e.Number);
            else if (t == u"NumQual2ndRun") h.NumQual2ndRun = XmlInt32(e.Number);
            else if (t == u"Snowboard") h.Snowboard = IsYes(e);
            else if (t == u"SnowboardLevel") h.SnowboardLevel = XmlInt32(e.Number);
            else if (t == u"SnowboardOverwritePtsRange") h.SnowboardOverwritePtsRange = IsYes(e);
            else if (t == u"SnowboardOverwriteMaxPts") h.SnowboardOverwriteMaxPts = XmlInt32(e.Number);
            else if (t == u"SnowboardOverwriteMinPts") h.SnowboardOverwriteMinPts = XmlInt32(e.Number);
            else if (t == u"SnowboardRounds") h.SnowboardRounds = XmlInt32(e.Number);
            else if (t == u"SnowboardCurrentRound") h.SnowboardCurrentRound = XmlInt32(e.Number);
            else if (t == u"SnowboardNumJudges") h.SnowboardNumJudges = XmlInt32(e.Number);
            else if (t == u"SnowboardNumBest") h.SnowboardNumBest = XmlInt32(e.Number);
            else if (t == u"SnowboardBestOf") h.SnowboardBestOf = XmlInt32(e.Number);
            else if (t == u"HalfPJudge") {
                // An index out of bounds skips the opening tag; its lines are then unknown here.
                if (InRange(i, 1, MaxJudges)) ReadOfficialXml(in, QStringLiteral("HalfPJudge"), h.HalfPJudge[i]);
            } else if (t == u"HalfPJudgeFunction") { if (InRange(i, 1, MaxJudges)) h.HalfPJudgeFunction[i] = e.Value; }
            else if (t == u"HalfPHeadJudge") ReadOfficialXml(in, QStringLiteral("HalfPHeadJudge"), h.HalfPHeadJudge);
            else if (t == u"HalfPInclination") h.HalfPInclination = XmlInt32(e.Number);
            else if (t == u"HalfPLength") h.HalfPLength = XmlInt32(e.Number);
            else if (t == u"HalfPWidth") h.HalfPWidth = XmlInt32(e.Number);
            else if (t == u"HalfPAverage") h.HalfPAverage = IsYes(e);
            else if (t == u"TTR") h.TTR = IsYes(e);
            else if (t == u"SwapSnowboardFreeski") h.SwapSnowboardFreeski = IsYes(e);
            else if (t == u"BXBest") h.BXBest = IsYes(e);
            else if (t == u"HalfPDropHiLow") h.HalfPDropHiLow = IsYes(e);
            else if (t == u"SSJumps") h.SSJumps = XmlInt32(e.Number);
            else if (t == u"SSOptionsTable") h.SSOptionsTable = e.Value;
            else if (t == u"SSRails") h.SSRails = XmlInt32(e.Number);
            else if (t == u"SSOPtionsRail") h.SSOPtionsRail = XmlInt32(e.Number);
            else if (t == u"SSRailOne") h.SSRailOne = XmlInt32(e.Number);
            else if (t == u"SSRailTwo") h.SSRailTwo = XmlInt32(e.Number);
            else if (t == u"SSRailThree") h.SSRailThree = XmlInt32(e.Number);
            else if (t == u"BXNumberInHeat") h.BXNumberInHeat = XmlInt32(e.Number);
            else if (t == u"BXNumberAdvance") h.BXNumberAdvance = XmlInt32(e.Number);
            else if (t == u"BXConsolationHeat") h.BXConsolationHeat = IsYes(e);
            else if (t == u"XC") h.XC = IsYes(e);
            else if (t == u"XCRaceType") h.XCRaceType = XmlInt32(e.Number);
            else if (t == u"XCHD") h.XCHD = XmlInt32(e.Number);
            else if (t == u"XCMC") h.XCMC = XmlInt32(e.Number);
            else if (t == u"XCTC") h.XCTC = XmlInt32(e.Number);
            else if (t == u"XCJury") { if (InRange(i, 1, 2)) ReadOfficialXml(in, QStringLiteral("XCJury"), h.XCJury[i]); }
            else if (t == u"XCClassic") h.XCClassic = IsYes(e);
            else if (t == u"XCDistance") h.XCDistance = e.Value;
            else if (t == u"Masters") h.Masters = IsYes(e);
            else if (t == u"Freestyle") h.Freestyle = IsYes(e);
            else if (t == u"ExtraLineForReport") h.ExtraLineForReport = e.Value;
            else if (t == u"PGSHowQualify") h.PGSHowQualify = XmlInt32(e.Number);
            else if (t == u"PGSNumQualify") h.PGSNumQualify = XmlInt32(e.Number);
            else if (t == u"PGSPSL") h.PGSPSL = XmlInt32(e.Number);
            else if (t == u"USCSAEvent") h.USCSAEvent = IsYes(e);
            else if (t == u"USCSARaceCode") h.USCSARaceCode = e.Value;
            else if (t == u"USCSARaceType") h.USCSARaceType = e.Value;
            else if (t == u"USCSAVideoOutput") WindowState().USCSAOutputForVideoChecked = IsYes(e);
            else if (t == u"TelemarkEvent") h.TelemarkEvent = IsYes(e);
            else if (t == u"ParaEvent") h.ParaEvent = IsYes(e);
            else if (t == u"Graphic1Name") h.Graphic1Name = e.Value;
            else if (t == u"Graphic2Name") h.Graphic2Name = e.Value;
            else if (t == u"Graphic3Name") h.Graphic3Name = e.Value;
            else if (t == u"Graphic1Checked") h.Graphic1Checked = IsYes(e);
            else if (t == u"Graphic2Checked") h.Graphic2Checked = IsYes(e);
            else if (t == u"Graphic3Checked") h.Graphic3Checked = IsYes(e);
        });
    });
}

void ReadOfficialsXml(XmlReader &in, OfficialsDataType &o)
{
    GuardedVoid(Module, 833, [&] {
        // Each person is a nested section that ReadOfficialXml consumes, so this loop sees the
        // next person only after the one before is complete.
        ReadXmlSection(in, u"/Officials", Module, 834, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == u"TD") ReadOfficialXml(in, t, o.TD);
            else if (t == u"TDFISNumber") o.TDFISNumber = e.Value;
            else if (t == u"Ref") ReadOfficialXml(in, t, o.Ref);
            else if (t == u"AsstRef") ReadOfficialXml(in, t, o.AsstRef);
            else if (t == u"ChiefOfRace") ReadOfficialXml(in, t, o.ChiefOfRace);
            else if (t == u"ChiefOfCrs") ReadOfficialXml(in, t, o.ChiefOfCrs);
            else if (t == u"StartRef") ReadOfficialXml(in, t, o.StartRef);
            else if (t == u"FinishRef") ReadOfficialXml(in, t, o.FinishRef);
            else if (t == u"RaceAdmin") ReadOfficialXml(in, t, o.RaceAdmin);
            else if (t == u"ChiefOfTC") ReadOfficialXml(in, t, o.ChiefOfTC);
            else if (t == u"PacketAssembler") ReadOfficialXml(in, t, o.PacketAssembler);
            else if (t == u"CrsSetter") {
                // The number is gone from the tag, so both setters would look alike without the
                // index. Numbers other than 1 and 2 are passed over.
                if (e.Index == 1) ReadOfficialXml(in, t, o.CrsSetter1);
                else if (e.Index == 2) ReadOfficialXml(in, t, o.CrsSetter2);
            } else if (t == u"PacketAssemblerPhone") o.PacketAssemblerPhone = e.Value;
        });
    });
}

void ReadTimeXml(XmlReader &in, const QString &tag, TimeType &run)
{
    GuardedVoid(Module, 835, [&] {
        // The tag is passed without its number because closing tags are compared without one too:
        // /Time ends both Time1 and Time2. Passing Time1 here would give a closing tag that is
        // never matched.
        const QString closing = QLatin1Char('/') + tag;
        // Impulses under a Micro tag are microseconds and taken as they are. Those under the older
        // tags are scaled, so 12345 under Start becomes 12345000. If a run held both forms, the
        // later one in the file would stand. An old value too large to scale throws before the
        // assignment, and the field keeps what it had.
        ReadXmlSection(in, closing, Module, 836, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == u"Status") run.Status = XmlInt32(e.Number);
            else if (t == u"MicroStart") run.Start = e.Number;
            else if (t == u"MicroFinish") run.Finish = e.Number;
            else if (t == u"MicroInterval") { if (InRange(i, 1, MaxIntervals)) run.Interval[i] = e.Number; }
            else if (t == u"MicroStartOfSpeed") { if (InRange(i, 1, MaxSpeedTraps)) run.StartOfSpeed[i] = e.Number; }
            else if (t == u"MicroEndOfSpeed") { if (InRange(i, 1, MaxSpeedTraps)) run.EndOfSpeed[i] = e.Number; }
            // Older files kept the impulses in milliseconds.
            else if (t == u"Start") run.Start = MillisecondsToMicro(e.Number);
            else if (t == u"Finish") run.Finish = MillisecondsToMicro(e.Number);
            else if (t == u"Interval") { if (InRange(i, 1, MaxIntervals)) run.Interval[i] = MillisecondsToMicro(e.Number); }
            else if (t == u"StartOfSpeed") { if (InRange(i, 1, MaxSpeedTraps)) run.StartOfSpeed[i] = MillisecondsToMicro(e.Number); }
            else if (t == u"EndOfSpeed") { if (InRange(i, 1, MaxSpeedTraps)) run.EndOfSpeed[i] = MillisecondsToMicro(e.Number); }
            else if (t == u"GateNumber") run.GateNumber = XmlInt32(e.Number);
            else if (t == u"DSQRule") run.DSQRule = e.Value;
            else if (t == u"SystemStart") run.SystemStart = XmlInt32(e.Number);
            else if (t == u"StartSequence") run.StartSequence = XmlInt32(e.Number);
            else if (t == u"FinishSequence") run.FinishSequence = XmlInt32(e.Number);
            else if (t == u"AssStart") run.AssStart = XmlInt32(e.Number);
            else if (t == u"Alt1Start") run.Alt1Start = e.Number;
            else if (t == u"Alt1Fini") run.Alt1Fini = e.Number;
            else if (t == u"Alt1Elapsed") run.Alt1Elapsed = e.Number;
            else if (t == u"Alt2Start") run.Alt2Start = e.Number;
            else if (t == u"Alt2Fini") run.Alt2Fini = e.Number;
            else if (t == u"Alt2Elapsed") run.Alt2Elapsed = e.Number;
            else if (t == u"Audit") { if (InRange(i, 1, MaxAuditLines)) run.Audit[i] = DecodeAuditLine(i, e.Value); }
            else if (t == u"TeleGate") run.TeleGate = XmlInt32(e.Number);
            else if (t == u"TeleJump") run.TeleJump = XmlInt32(e.Number);
        });
    });
}

void ReadRunDataXml(XmlReader &in, RunDataType &run)
{
    GuardedVoid(Module, 837, [&] {
        // The number of the run was used by ReadSexXml to choose the target, so here an index
        // belongs to a forerunner or an interval. StartTime comes as seconds and is turned back
        // into a fraction of a day: 43200 gives 0.5.
        ReadXmlSection(in, u"/RunData", Module, 838, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == u"Forunner") { if (InRange(i, 1, MaxForerunners)) ReadOfficialXml(in, t, run.Forunner[i]); }
            else if (t == u"ForunnerTimes") {
                // If the number is out of range the section isn't entered, and its inner lines
                // reach this same chain. None of the tags of a run has a case here, so they are
                // passed over one by one.
                if (InRange(i, 1, MaxForerunners)) ReadTimeXml(in, t, run.ForunnerTimes[i]);
            } else if (t == u"Homologation") run.Homologation = e.Value;
            else if (t == u"StartTime") run.StartTime = double(e.Number) / 86400.0;
            else if (t == u"NumGates") run.NumGates = XmlInt32(e.Number);
            else if (t == u"NumDirChanges") run.NumDirChanges = XmlInt32(e.Number);
            else if (t == u"MinimumTime") run.MinimumTime = XmlInt32(e.Number);
            else if (t == u"IntervalMinTime") { if (InRange(i, 1, MaxIntervals)) run.IntervalMinTime[i] = XmlInt32(e.Number); }
        });
    });
}

void ReadFFactorsXml(XmlReader &in, FFactorsDataType &f)
{
    GuardedVoid(Module, 839, [&] {
        // Indexes are checked against the same limits that WriteFFactorsXml loops to. An entry
        // with another number is dropped and the rest of the section is still read.
        ReadXmlSection(in, u"/FFactors", Module, 840, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == u"FNumber") { if (InRange(i, 1, 10)) f.FNumber[i] = XmlInt32(e.Number); }
            else if (t == u"USSAMaxSeed") { if (InRange(i, 1, 10)) f.USSAMaxSeed[i] = XmlInt32(e.Number); }
            else if (t == u"FISMaxSeed") { if (InRange(i, 1, 10)) f.FISMaxSeed[i] = XmlInt32(e.Number); }
            else if (t == u"CategoryAdder") { if (InRange(i, 1, 4)) f.CategoryAdder[i] = XmlInt32(e.Number); }
            else if (t == u"SeedListUsed") { if (InRange(i, 1, 5)) f.SeedListUsed[i] = e.Value; }
            else if (t == u"XCSeedListUsed") { if (InRange(i, 1, 5)) f.XCSeedListUsed[i] = e.Value; }
            else if (t == u"SBSeedListUsed") { if (InRange(i, 1, 5)) f.SBSeedListUsed[i] = e.Value; }
            else if (t == u"MastersSeedListUsed") { if (InRange(i, 1, 5)) f.MastersSeedListUsed[i] = e.Value; }
            else if (t == u"FreeskiSeedListUsed") { if (InRange(i, 1, 5)) f.FreeskiSeedListUsed[i] = e.Value; }
            else if (t == u"XCFNumber") { if (InRange(i, 1, 3)) f.XCFNumber[i] = XmlInt32(e.Number); }
            else if (t == u"ParaListUsed") f.ParaListUsed = e.Value;
        });
        // The combined event's values that older files may lack.
        if (f.FNumber[5] == 0)
            f.FNumber[5] = 1000;
        // Done after the section has been read, so a value from the file comes first. A stored
        // zero can't be told from a missing tag and is replaced as well: zero becomes 990, while
        // 500 stays 500.
        if (f.USSAMaxSeed[5] == 0)
            f.USSAMaxSeed[5] = 990;
        if (f.FISMaxSeed[5] == 0)
            f.FISMaxSeed[5] = 990;
    });
}

void ReadRTDataXml(XmlReader &in, RTDataType &rt)
{
    GuardedVoid(Module, 841, [&] {
        // The two flags at the end of the chain are set by their tag being there, whatever its
        // text, unlike those read through IsYes. Nothing here sets them back to false, so the
        // record must be cleared before it is read into.
        ReadXmlSection(in, u"/RTData", Module, 842, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == u"RTCountry") rt.RTCountry = e.Value;
            else if (t == u"RTState") rt.RTState = e.Value;
            else if (t == u"RTResort") rt.RTResort = e.Value;
            else if (t == u"RTRaceName") rt.RTRaceName = e.Value;
            else if (t == u"RTUserID") rt.RTUserID = e.Value;
            else if (t == u"RTPassword") rt.RTPassword = e.Value;
            else if (t == u"RTRaceType") rt.RTRaceType = e.Value;
            else if (t == u"RTSex") rt.RTSex = e.Value;
            else if (t == u"RTDate") rt.RTDate = DateTimeValue(e.Number);
            else if (t == u"RTTime") rt.RTTime = double(e.Number) / 86400.0;
            else if (t == u"RTRaceID") rt.RTRaceID = XmlInt32(e.Number);
            else if (t == u"RTLocationLogo") rt.RTLocationLogo = e.Value;
            else if (t == u"RTRaceLogo") rt.RTRaceLogo = e.Value;
            else if (t == u"RTDontSend") rt.RTDontSend = true;
            else if (t == u"RTDisableChatter") rt.RTDisableChatter = true;
        });
    });
}

void ReadFISLiveDataXml(XmlReader &in, FISLiveDataType &fisLive)
{
    GuardedVoid(Module, 843, [&] {
        // FISLiveSending is set by the presence of its tag. The password goes through
        // UnsealPassword, so the field holds it in plain form afterwards, and a sealed one is also
        // entered in the table that the next save consults.
        ReadXmlSection(in, u"/FISLiveData", Module, 844, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == u"FISLiveSending") fisLive.FISLiveSending = true;
            else if (t == u"FISLiveWhoRegistered") fisLive.FISLiveWhoRegistered = XmlInt32(e.Number);
            else if (t == u"FISLivePassword") fisLive.FISLivePassword = UnsealPassword(e.Value);
        });
    });
}

void ReadNotesXml(XmlReader &in, NotesType &notes)
{
    GuardedVoid(Module, 845, [&] {
        ReadXmlSection(in, u"/Notes", Module, 846, [&](const XmlElement &e) {
            if (e.Tag == u"CurrentPage") {
                notes.CurrentPage = XmlInt32(e.Number);
            } else if (e.Tag == u"Page" && InRange(e.Index, 1, 5)) {
                // The reverse of the step in WriteNotesXml: each bar in the stored text becomes CR
                // LF, so a|b is two lines again. A page number outside 1 to 5 never gets this far,
                // because the condition above tests it first.
                QString page = e.Value;
                page.replace(QLatin1Char('|'), QLatin1String("\r\n"));
                notes.Page[e.Index] = page;
            }
        });
    });
}

void ReadEETDataXml(XmlReader &in, EETDataType &eet)
{
    GuardedVoid(Module, 847, [&] {
        // Which record this is was settled by ReadSexXml from the number of the EETData tag. The
        // indexes seen here count within the record's own two lists, up to 10 and up to 3.
        ReadXmlSection(in, u"/EETData", Module, 848, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == u"NumEETs") eet.NumEETs = XmlInt32(e.Number);
            else if (t == u"EETrun") eet.EETrun = XmlInt32(e.Number);
            else if (t == u"SourceNum") eet.SourceNum = XmlInt32(e.Number);
            else if (t == u"InputData") eet.InputData = XmlInt32(e.Number);
            else if (t == u"EETType") eet.EETType = XmlInt32(e.Number);
            else if (t == u"GoodComp") { if (InRange(i, 1, 10)) eet.GoodComp[i] = e.Value; }
            else if (t == u"EETComp") { if (InRange(i, 1, 3)) eet.EETComp[i] = e.Value; }
        });
    });
}

void ReadHalfPRoundXml(XmlReader &in, HalfPipeScoresType &round)
{
    GuardedVoid(Module, 849, [&] {
        ReadXmlSection(in, u"/HalfPRound", Module, 850, [&](const XmlElement &e) {
            // Leaving the lambda skips only this element; the section goes on with the next. The
            // tags inside a run with a bad number then arrive here too, and are skipped in the
            // same way because they aren't Run.
            if (e.Tag != u"Run" || !InRange(e.Index, 1, MaxJudgedRuns))
                return;
            JudgedRunType &run = round.Run[e.Index];
            // Reads from the same XmlReader as the outer call. It takes everything up to /Run, so
            // the outer loop goes on with the next run. The values are narrowed to the small types
            // that judged runs use.
            ReadXmlSection(in, u"/Run", Module, 851, [&](const XmlElement &s) {
                if (s.Tag == u"Status")
                    run.Status = XmlUInt8(s.Number);
                else if (s.Tag == u"Score" && InRange(s.Index, 1, MaxJudges))
                    run.Score[s.Index] = XmlUInt16(s.Number);
            });
        });
    });
}

void ReadBXRoundXml(XmlReader &in, BXScoresType &round)
{
    GuardedVoid(Module, 852, [&] {
        // A missing tag leaves its value alone. The writer puts down both numbers whenever it
        // writes the round, so that matters only for files from elsewhere.
        ReadXmlSection(in, u"/BXRound", Module, 853, [&](const XmlElement &e) {
            if (e.Tag == u"Heat")
                round.Heat = XmlUInt16(e.Number);
            else if (e.Tag == u"Rank")
                round.Rank = XmlUInt16(e.Number);
        });
    });
}

void ReadCompXml(XmlReader &in, CompetitorType &c, bool &hidden)
{
    GuardedVoid(Module, 854, [&] {
        // Set first, so a competitor without the Hidden tag counts as visible whatever the caller
        // passed in.
        hidden = false;
        // The competitor must be a fresh one, since tags that are missing leave their fields
        // untouched. A run or round whose number is out of range isn't entered; none of its inner
        // tags has a case in this chain, so they are passed over without changing the competitor.
        ReadXmlSection(in, u"/Comp", Module, 855, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            // The bib is the one text here that is trimmed, so a 7 stored with blanks before it
            // comes back as plain 7.
            if (t == u"Bib") c.Bib = TrimBlanks(e.Value);
            else if (t == u"Name") c.Name = e.Value;
            else if (t == u"StartNumber") c.StartNumber = e.Value;
            else if (t == u"USSANumber") c.USSANumber = e.Value;
            else if (t == u"FISNumber") c.FISNumber = e.Value;
            else if (t == u"CompClass") c.CompClass = e.Value;
            else if (t == u"USCSAClass") c.USCSAClass = e.Value;
            else if (t == u"USCSANumber") c.USCSANumber = e.Value;
            else if (t == u"Team") c.Team = e.Value;
            else if (t == u"YearOfBirth") c.YearOfBirth = XmlInt32(e.Number);
            else if (t == u"UssaPoints") { if (InRange(i, 1, 10)) c.UssaPoints[i] = XmlInt32(e.Number); }
            else if (t == u"FisPoints") { if (InRange(i, 1, 10)) c.FisPoints[i] = XmlInt32(e.Number); }
            else if (t == u"Disabled") c.Disabled = IsYes(e);
            else if (t == u"AmountPaid") c.AmountPaid = e.Value == u"Comp" ? ComplimentaryEntry : XmlInt32(e.Number);
            else if (t == u"Notes") c.Notes = e.Value;
            else if (t == u"LicenceFulfilled") c.LicenceFulfilled = IsYes(e);
            else if (t == u"SnowSeed") c.SnowSeed = IsYes(e);
            else if (t == u"ClubQuota") c.ClubQuota = e.Value;
            else if (t == u"XCPoints") { if (InRange(i, 1, 3)) c.XCPoints[i] = XmlInt32(e.Number); }
            else if (t == u"XCFISPoints") { if (InRange(i, 1, 3)) c.XCFISPoints[i] = XmlInt32(e.Number); }
            else if (t == u"SBPoints") { if (InRange(i, 1, 8)) c.SBPoints[i] = XmlInt32(e.Number); }
            else if (t == u"SBFISPoints") { if (InRange(i, 1, 8)) c.SBFISPoints[i] = XmlInt32(e.Number); }
            else if (t == u"FreestylePoints") { if (InRange(i, 1, 5)) c.FreestylePoints[i] = XmlInt32(e.Number); }
            else if (t == u"FreestyleFISPoints") { if (InRange(i, 1, 5)) c.FreestyleFISPoints[i] = XmlInt32(e.Number); }
            else if (t == u"MastersSex") { if (!e.Value.isEmpty()) c.MastersSex = e.Value[0]; }
            else if (t == u"Distance") c.Distance = XmlInt32(e.Number);
            else if (t == u"XCSeed") c.XCSeed = e.Value;
            else if (t == u"Time") { if (InRange(i, 1, MaxRuns)) ReadTimeXml(in, t, c.Time[i]); }
            else if (t == u"HalfPRound") { if (InRange(i, 1, MaxJudgedRounds)) ReadHalfPRoundXml(in, c.HalfPRound[i]); }
            else if (t == u"SnowboardPreQ") c.SnowboardPreQ = IsYes(e);
            else if (t == u"BXRound") { if (InRange(i, 1, MaxCrossRounds)) ReadBXRoundXml(in, c.BXRound[i]); }
            else if (t == u"TTRGR") c.TTRGR = e.Value;
            else if (t == u"TTRNationality") c.TTRNationality = e.Value;
            else if (t == u"TTRSponsor") c.TTRSponsor = e.Value;
            else if (t == u"TTRBirthdate") c.TTRBirthdate = e.Value;
            else if (t == u"TTRID") c.TTRID = e.Value;
            else if (t == u"Custom") { if (InRange(i, 1, 2)) c.Custom[i] = e.Value; }
            else if (t == u"XRef") { if (InRange(i, 1, 2)) c.XRef[i] = e.Value; }
            else if (t == u"ParaClass") c.ParaClass = e.Value;
            else if (t == u"ParaFactor") c.ParaFactor = XmlInt32(e.Number);
            else if (t == u"ParaGuide") c.ParaGuide = e.Value;
            else if (t == u"Hidden") hidden = IsYes(e);
        });
    });
}

QStringList ReadSexXml(XmlReader &in, RaceType &race, int half)
{
    // Declared outside the guarded block, so the names collected so far are still returned if the
    // block ends early.
    QStringList notPlaced;
    GuardedVoid(Module, 856, [&] {
        SexType &sex = race.Sex[half];
        NonCompType &nc = sex.NonComp;
        CompetitorType competitor;
        // Either closing tag ends the half. Whether it is the men's or the women's was decided by
        // the opening tag, and arrives as the argument.
        const auto endOfHalf = [](const QString &tag) { return tag == u"/Men" || tag == u"/Women"; };
        ReadXmlSectionUntil(in, endOfHalf, Module, 857, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == u"Header") {
                // The header must be read to its end before the notice is queued, because the
                // packet is built from the header as it stands at that moment. A half without a
                // Header tag queues no notice.
                ReadHeaderXml(in, nc.Header);
                QueueHeaderNotice(half, nc.Header);
            } else if (t == u"Officials") ReadOfficialsXml(in, nc.Officials);
            else if (t == u"RunData") { if (InRange(i, 1, MaxRuns)) ReadRunDataXml(in, nc.RunData[i]); }
            else if (t == u"FFactors") ReadFFactorsXml(in, nc.FFactors);
            else if (t == u"RTData") ReadRTDataXml(in, nc.RTData);
            else if (t == u"FISLiveData") ReadFISLiveDataXml(in, nc.FISLiveData);
            else if (t == u"Notes") ReadNotesXml(in, nc.Notes);
            else if (t == u"EETData") { if (InRange(i, 1, MaxEETRecords)) ReadEETDataXml(in, nc.EETData[i]); }
            else if (t == u"Comp") {
                // One object serves all competitors of the half, and its contents are moved out
                // each time. Without this reset, fields that a competitor's section lacks could
                // show values left from the one before.
                competitor = CompetitorType();
                bool hidden = false;
                ReadCompXml(in, competitor, hidden);
                // Hidden competitors go straight to the hidden list, so a half of 500 visible and
                // some hidden ones reads back whole; one that finds no free slot is reported.
                CompetitorType *slot = nullptr;
                // The counter is raised first and then used as the index, so with NumberComps at 0
                // the first competitor goes to Comp[1]. Each list has its own limit, and a full
                // one leaves the slot null even if the other has room. The counters have to be
                // zero when the half starts, or these competitors are added behind the old ones.
                if (hidden && sex.NumberHidden < MaxHidden)
                    slot = &sex.Hidden[++sex.NumberHidden];
                else if (!hidden && sex.NumberComps < MaxCompetitors)
                    slot = &sex.Comp[++sex.NumberComps];
                if (!slot) {
                    // The competitor's section has been consumed by now, so the next Comp can be
                    // read normally. The entry has the form "Men: 12 Name" and is added before the
                    // throw, because nothing after the throw runs for this competitor.
                    notPlaced << (half == 1 ? QStringLiteral("Men: ") : QStringLiteral("Women: ")) + competitor.Bib +
                                     QLatin1Char(' ') + competitor.Name;
                    throw ERangeError("no free slot for a competitor");
                }
                *slot = std::move(competitor);
                // Takes the competitor in its lasting place; the local object was moved from on
                // the line above and no longer holds the data.
                MarkCompetitorChanged(*slot);
            }
        });
    });
    return notPlaced;
}

void ReadTimingLogXml(XmlReader &in)
{
    GuardedVoid(Module, 858, [&] {
        // Lines are added behind whatever the log already holds, since nothing here empties it.
        // They come back with the padding the writer gave them, as the text is passed on
        // untrimmed.
        ReadXmlSection(in, u"/TimingLog", Module, 859, [&](const XmlElement &e) {
            if (e.Tag == u"Log")
                AddToLog(e.Value, false);
        });
    });
}

void ReadKeyPadLogXml(XmlReader &in)
{
    GuardedVoid(Module, 860, [&] {
        // Taken by reference, so the rows go straight into the shared log that WriteKeyPadLogXml
        // reads.
        KeyPadLogType &log = KeyPadLog();
        ReadXmlSection(in, u"/KeyPadLog", Module, 861, [&](const XmlElement &e) {
            if (e.Tag == u"PosInGrid") {
                log.PosInGrid = XmlInt32(e.Number);
                return;
            }
            if (e.Tag != u"KeyPadLogRow")
                return;
            // A log that counts as empty still has to hold one blank row, which the first stored
            // row fills; appending there would leave a blank line at the top. Three stored rows
            // thus make two appends when the log starts empty.
            if (!log.IsEmpty())
                log.Rows.append(KeyPadLogRowType());
            // Bound after the append, because growing the list may move its rows and leave an
            // earlier reference dangling.
            KeyPadLogRowType &row = log.Rows.back();
            ReadXmlSection(in, u"/KeyPadLogRow", Module, 862, [&](const XmlElement &c) {
                // Cells are placed by tag, so their order in the file doesn't matter and a missing
                // one stays blank. The judge called Head gets back the three leading blanks that
                // the writer trimmed.
                if (c.Tag == u"Stamp") row[KeyPadStampColumn] = c.Value;
                else if (c.Tag == u"KeyPad") row[KeyPadColumn] = c.Value;
                else if (c.Tag == u"Judge") row[KeyPadJudgeColumn] = c.Value == u"Head" ? QStringLiteral("   Head") : c.Value;
                else if (c.Tag == u"Bib") row[KeyPadBibColumn] = c.Value;
                else if (c.Tag == u"Score") row[KeyPadScoreColumn] = c.Value;
                else if (c.Tag == u"Notes") row[KeyPadNotesColumn] = c.Value;
            });
        });
    });
}

void ReadReportGraphicsXml(XmlReader &in, ReportGraphicsType &pictures)
{
    GuardedVoid(Module, 863, [&] {
        // Remembers which picture the following lines belong to. The details aren't read by a
        // nested call but arrive in this same loop after their Graphic tag, so the choice has to
        // outlive a single element.
        int selected = 0;
        ReadXmlSection(in, u"/ReportGraphics", Module, 864, [&](const XmlElement &e) {
            if (e.Tag == u"Graphic") {
                // The number holds two digits, set and position. Graphic23 is set 2, position 3,
                // which gives slot (2 - 1) * 5 + 3 = 8; Graphic15 gives 5 and Graphic21 gives 6.
                // Numbers such as 16 or 31 fit no slot and select 0.
                const int set = e.Index / 10;
                const int position = e.Index % 10;
                selected = InRange(set, 1, 2) && InRange(position, 1, 5) ? (set - 1) * 5 + position : 0;
                return;
            }
            // No picture is selected, either because no Graphic tag has come yet or because the
            // last one had a number that doesn't fit. Skipping the details keeps them from
            // overwriting the picture selected before.
            if (selected == 0)
                return;
            ReportImageType &picture = pictures[selected];
            if (e.Tag == u"ImageName") {
                // Only the name: a file from elsewhere must not point the program at other folders.
                const QString name = e.Value;
                // Looks for both kinds of separator and takes the later one. In logos\a.png it
                // stands at 5, so the name starts at 6 and is a.png. Without a separator both
                // searches give -1, and the text is kept from position 0, which is the whole of
                // it.
                const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
                picture.ImageName = name.mid(cut + 1);
            } else if (e.Tag == u"Size") picture.Size = XmlInt32(e.Number);
            else if (e.Tag == u"XOffset") picture.XOffset = XmlInt32(e.Number);
            else if (e.Tag == u"YOffset") picture.YOffset = XmlInt32(e.Number);
        });
    });
}

QStringList ReadRaceFileRoot(XmlReader &in, RaceType &race)
{
    QStringList notPlaced;
    GuardedVoid(Module, 865, [&] {
        // OpenRaceFile already holds this lock for writing when it calls here, so RaceLock has to
        // be a recursive lock; with one that isn't, the thread would wait for itself. Taking it
        // here as well covers callers that don't hold it.
        QWriteLocker lock(&RaceLock());
        // The root's opening tag must have been taken by the caller. Sections may come in any
        // order and are told apart by tag alone. The reports' pictures are accepted too, although
        // WriteRaceDocument doesn't write them.
        ReadXmlSection(in, u"/QVL_USSA_FIS_Race", Module, 866, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == u"CurrentSex") {
                // Both the word and the number are understood. Any other text leaves CurrentSex as
                // it was.
                if (e.Value == u"Men" || e.Value == u"1")
                    race.CurrentSex = 1;
                else if (e.Value == u"Women" || e.Value == u"2")
                    race.CurrentSex = 2;
            } else if (t == u"Men") notPlaced << ReadSexXml(in, race, 1);
            else if (t == u"Women") notPlaced << ReadSexXml(in, race, 2);
            else if (t == u"TimingLog") ReadTimingLogXml(in);
            else if (t == u"KeyPadLog") ReadKeyPadLogXml(in);
            else if (t == u"ReportGraphics") ReadReportGraphicsXml(in, race.ReportGraphics);
        });
    });
    return notPlaced;
}

// ---------------------------------------------------------------------------------------------
// Saving and opening

namespace {

QString CurrentDataFolder()
{
    // The folder that has been set comes first and the default is only the fallback. It is looked
    // up at each call, so a change of folder counts from the next save on.
    if (!DataFolder.isEmpty())
        return DataFolder;
    return DefaultDataFolder();
}

} // namespace

SaveRaceResult SaveRaceFile(QString &fileName)
{
    // Reports two separate things: a race can be relocated and still not saved, if writing fails
    // after the new name was chosen. The caller's fileName is changed in that case too.
    SaveRaceResult result;
    GuardedVoid(Module, 871, [&] {
        const QString path = FromStoredPath(fileName);
        QFileInfo info(path);
        // Only the folder is tested, not the file, so a first save under a new name in an existing
        // folder takes the normal path.
        if (!info.absoluteDir().exists()) {
            const QString folder = CurrentDataFolder();
            const QString name = info.fileName();
            QString target = JoinPath(folder, name);
            // A file of that name in the data folder may be a different race, so it isn't
            // overwritten. The name gets a prefix instead: spring.xml becomes Copy2_spring.xml, or
            // Copy3_spring.xml if that is taken too. Clearing the target lets the loop stop at the
            // first free name.
            if (QFileInfo::exists(target)) {
                target.clear();
                for (int n = 2; n <= 99 && target.isEmpty(); ++n) {
                    const QString candidate = JoinPath(folder, QStringLiteral("Copy%1_").arg(n) + name);
                    if (!QFileInfo::exists(candidate))
                        target = candidate;
                }
                // All 98 names from Copy2_ to Copy99_ are taken. Nothing has been changed yet, so
                // the caller keeps the old fileName and Relocated isn't set.
                if (target.isEmpty()) {
                    ThePrompts().error(QStringLiteral("Unable to Save File!"));
                    return;
                }
            }
            // Assigned before the title is refreshed below. SetMainTitle is given no path, so a
            // title built from the caller's variable needs the new value to be there already.
            fileName = target;
            result.Relocated = true;
            ThePrompts().warning(QStringLiteral("File could not be saved under original name.\rFolder no longer "
                                                "exists!\r\rFile will be saved as:\r\r") +
                                 target);
            TheMainView().SetMainTitle();
        }
        // Worked out again, because the branch above may have replaced fileName; the path from the
        // start could still point into the folder that is gone.
        const QString savePath = FromStoredPath(fileName);
        // No message is shown here when the answer is no. The result just stays without Saved.
        if (!EnsureFileWritable(savePath))
            return;
        // The document is built completely in memory and handed over in one piece, so the target
        // file isn't touched while the race is being written out.
        XmlWriter out(XmlFileMode);
        WriteRaceDocument(out, Race);
        if (!WriteFileSafely(savePath, out.Bytes())) {
            ThePrompts().error(QStringLiteral(
                "Unable to Save Race File\r\r- File may be open by another application\r- Media (such as Memory "
                "Stick) may have been removed\r\rOr, you may need to use 'Save As' and save under a different name."));
            return;
        }
        // Set only once WriteFileSafely has reported success, so each early return above leaves it
        // unset.
        result.Saved = true;
    });
    return result;
}

OpenRaceResult OpenRaceFile(const QString &fileName)
{
    OpenRaceResult result;
    GuardedVoid(Module, 872, [&] {
        QByteArray bytes;
        // The whole file is in memory before anything is cleared, so one that can't be read leaves
        // the race that is open now as it was.
        if (!ReadWholeFile(FromStoredPath(fileName), &bytes)) {
            ThePrompts().error(QStringLiteral("Unable to Read Race File\r\r") + fileName);
            return;
        }
        XmlReader in = XmlReader::FromBytes(bytes);
        bool rootSeen = false;
        // Skips the declaration and anything else before the root. The root tag is taken off the
        // reader here, because ReadRaceFileRoot starts with what lies inside it.
        while (!in.AtEnd()) {
            if (in.Next().Tag == u"QVL_USSA_FIS_Race") {
                rootSeen = true;
                break;
            }
        }
        // Checked before the race is cleared, so choosing a file that holds no race costs nothing
        // but the message.
        if (!rootSeen) {
            ThePrompts().error(fileName + QStringLiteral("\r\rThis file does not contain a race or an error occured "
                                                         "reading the file!"));
            return;
        }
        {
            // One lock covers clearing and filling, so a thread that takes it to read sees either
            // the old race or the finished new one. The inner braces release it before the calls
            // to the main view and the event link below.
            QWriteLocker lock(&RaceLock());
            // Needed because the readers leave missing fields alone and add competitors behind the
            // current count. Without it the new race would be mixed with the old one.
            ClearRace(Race);
            result.NotPlaced = ReadRaceFileRoot(in, Race);
        }
        result.RaceRead = true;
        // RaceRead says only that a root was found and read; Complete asks for more. With two
        // failed elements and everyone placed, RaceRead is true and Complete is false, and the
        // caller can tell the user what was left out. The failures are counted by the reader over
        // the whole file.
        result.FailedElements = in.Failures();
        result.Complete = result.FailedElements == 0 && result.NotPlaced.isEmpty();
        // A race that was read only in part is added to the recent files as well, since nothing
        // here looks at Complete.
        TheMainView().AddRecentFile(fileName);
        if (IsVolaEventFileName(fileName)) {
            // The snapshot is a full copy taken after this call, so whatever the call changes in
            // Race is already part of it. For files with other names the snapshot isn't touched.
            TheVolaLink().OpenVolaEvent();
            RaceSnapshot = Race;
        }
    });
    return result;
}

} // namespace pistora
