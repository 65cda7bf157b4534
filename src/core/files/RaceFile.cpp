#include "core/files/RaceFile.h"

#include "core/model/AuditLine.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FileUtils.h"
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

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cmath>
#include <limits>

namespace pistora {

namespace {

const char *const Module = "XMLLib";

// ---- value encodings ------------------------------------------------------------------------

QString Indexed(const char *tag, int index)
{
    return QLatin1String(tag) + QString::number(index);
}

// Whole days of a date-time.
qint64 WholeDays(DateTimeValue value)
{
    return qint64(std::trunc(value));
}

// The time of day of a date-time in whole seconds: the day fraction times 86400, halves to even.
qint64 WholeSeconds(DateTimeValue value)
{
    const double seconds = (value - std::trunc(value)) * 86400.0;
    const double lower = std::floor(seconds);
    const double rest = seconds - lower;
    qint64 result = qint64(lower);
    if (rest > 0.5 || (rest == 0.5 && (result % 2) != 0))
        ++result;
    return result;
}

// Old millisecond values in microseconds.
qint64 MillisecondsToMicro(qint64 ms)
{
    if (ms > std::numeric_limits<qint64>::max() / 1000 || ms < std::numeric_limits<qint64>::min() / 1000)
        throw ERangeError("millisecond value too large");
    return ms * 1000;
}

// The element rules of the file, written without building each line first: a text only when not
// empty, an integer only when not 0, a flag only when true (as "Y").
void PutElement(XmlWriter &out, int level, const char *tag, int index, QStringView value)
{
    out.Element(level, QLatin1String(tag), index, value);
}

void PutText(XmlWriter &out, int level, const char *tag, int index, const QString &value)
{
    if (!value.isEmpty())
        out.Element(level, QLatin1String(tag), index, value);
}

void PutNumber(XmlWriter &out, int level, const char *tag, int index, qint64 value)
{
    if (value != 0)
        out.NumberElement(level, QLatin1String(tag), index, value);
}

void PutNumberAlways(XmlWriter &out, int level, const char *tag, int index, qint64 value)
{
    out.NumberElement(level, QLatin1String(tag), index, value);
}

void PutFlag(XmlWriter &out, int level, const char *tag, int index, bool value)
{
    if (value)
        out.Element(level, QLatin1String(tag), index, u"Y");
}

bool IsYes(const XmlElement &e)
{
    return e.Value == QLatin1String("Y");
}

bool InRange(qint32 index, int low, int high)
{
    return index >= low && index <= high;
}

QString StoredListChoice(const QString &choice)
{
    return choice == QLatin1String("none") ? QString() : choice;
}

// The FIS live password is kept sealed for this user. Sealing draws a fresh nonce each time, so
// the sealed form of a password is remembered: saving an unchanged race writes the same bytes.

QMutex &SealedMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, QString> &SealedTable()
{
    static QHash<QString, QString> table;
    return table;
}

QString SealPassword(const QString &plain)
{
    QMutexLocker lock(&SealedMutex());
    auto it = SealedTable().constFind(plain);
    if (it != SealedTable().constEnd())
        return it.value();
    const QString value = ProtectSecret(plain);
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
        WriteXmlOpenTag(out, 2, QStringLiteral("Header"));
        PutText(out, L, "Country", 0, h.Country);
        PutText(out, L, "GoverningBody", 0, h.GoverningBody);
        PutText(out, L, "LGB", 0, h.LGB);
        PutText(out, L, "ClubName", 0, h.ClubName);
        PutText(out, L, "SkiAreaName", 0, h.SkiAreaName);
        PutText(out, L, "Division", 0, h.Division);
        PutText(out, L, "State", 0, h.State);
        PutText(out, L, "TimingEquipment", 0, h.TimingEquipment);
        PutText(out, L, "RaceName", 0, h.RaceName);
        PutText(out, L, "USSARaceCode", 0, h.USSARaceCode);
        PutText(out, L, "USSARaceCodeF", 0, h.USSARaceCodeF);
        PutNumber(out, L, "NumIntervals", 0, h.NumIntervals);
        if (h.ST.STNumSTs > 0)
            PutNumber(out, L, "STNumSTs", 0, h.ST.STNumSTs);
        for (int n = 1; n <= MaxSpeedTraps; ++n)
            PutNumber(out, L, "STLength", n, h.ST.STLength[n]);
        PutNumber(out, L, "STDistanceUnits", 0, h.ST.STDistanceUnits);
        for (int n = 1; n <= MaxSpeedTraps; ++n)
            PutText(out, L, "STDescription", n, h.ST.STDescription[n]);
        PutNumber(out, L, "STSpeedUnits", 0, h.ST.STSpeedUnits);
        for (int n = 1; n <= MaxSpeedTraps; ++n) {
            PutNumber(out, L, "STMinTime", n, h.ST.STMinTime[n]);
            PutNumber(out, L, "STMinSpeed", n, h.ST.STMinSpeed[n]);
            PutNumber(out, L, "STMaxSpeed", n, h.ST.STMaxSpeed[n]);
        }
        if (h.RaceDate != 0)
            PutNumberAlways(out, L, "RaceDate", 0, WholeDays(h.RaceDate));
        PutNumber(out, L, "RaceType", 0, h.RaceType);
        if (!h.RaceLevel.isNull())
            PutElement(out, L, "RaceLevel", 0, QString(h.RaceLevel));
        PutNumber(out, L, "RaceFee", 0, h.RaceFee);
        PutText(out, L, "RaceLocation", 0, h.RaceLocation);
        PutNumber(out, L, "StartElev", 0, h.StartElev);
        PutNumber(out, L, "FinishElev", 0, h.FinishElev);
        PutNumber(out, L, "CrsLength", 0, h.CrsLength);
        PutText(out, L, "SCRaceLocation", 0, h.SCRaceLocation);
        PutNumber(out, L, "SCStartElev", 0, h.SCStartElev);
        PutNumber(out, L, "SCFinishElev", 0, h.SCFinishElev);
        PutNumber(out, L, "SCCrsLength", 0, h.SCCrsLength);
        PutText(out, L, "SCEventOne", 0, h.SCEventOne);
        PutText(out, L, "SCEventTwo", 0, h.SCEventTwo);
        PutText(out, L, "Weather", 0, h.Weather);
        PutText(out, L, "Snow", 0, h.Snow);
        PutNumber(out, L, "StartTemp", 0, h.StartTemp);
        PutNumber(out, L, "FinishTemp", 0, h.FinishTemp);
        PutNumber(out, L, "NumRuns", 0, h.NumRuns);
        PutText(out, L, "FisRaceCode", 0, h.FisRaceCode);
        PutNumber(out, L, "NumInTopSeed", 0, h.NumInTopSeed);
        PutNumber(out, L, "NumToReverse", 0, h.NumToReverse);
        PutFlag(out, L, "ScoredRace", 0, h.ScoredRace);
        PutNumber(out, L, "USSAAppPenalty", 0, h.USSAAppPenalty);
        PutNumber(out, L, "FISAppPenalty", 0, h.FISAppPenalty);
        PutNumber(out, L, "NumQual2ndRun", 0, h.NumQual2ndRun);
        PutFlag(out, L, "Snowboard", 0, h.Snowboard);
        PutNumber(out, L, "SnowboardLevel", 0, h.SnowboardLevel);
        PutFlag(out, L, "SnowboardOverwritePtsRange", 0, h.SnowboardOverwritePtsRange);
        PutNumber(out, L, "SnowboardOverwriteMaxPts", 0, h.SnowboardOverwriteMaxPts);
        PutNumber(out, L, "SnowboardOverwriteMinPts", 0, h.SnowboardOverwriteMinPts);
        PutNumber(out, L, "SnowboardRounds", 0, h.SnowboardRounds);
        PutNumber(out, L, "SnowboardCurrentRound", 0, h.SnowboardCurrentRound);
        PutNumber(out, L, "SnowboardNumJudges", 0, h.SnowboardNumJudges);
        PutNumber(out, L, "SnowboardNumBest", 0, h.SnowboardNumBest);
        PutNumber(out, L, "SnowboardBestOf", 0, h.SnowboardBestOf);
        // Derived from the sport and event, for the companion program; the reader ignores them.
        PutFlag(out, L, "HalfP", 0, IsHalfpipe(h));
        PutFlag(out, L, "SlopeS", 0, IsSlopestyle(h));
        PutFlag(out, L, "BigAir", 0, IsBigAir(h));
        PutFlag(out, L, "BoarderX", 0, IsCrossEvent(h));
        for (int n = 1; n <= MaxJudges; ++n)
            WriteOfficialXml(out, Indexed("HalfPJudge", n), h.HalfPJudge[n]);
        for (int n = 1; n <= MaxJudges; ++n)
            PutText(out, L, "HalfPJudgeFunction", n, h.HalfPJudgeFunction[n]);
        WriteOfficialXml(out, QStringLiteral("HalfPHeadJudge"), h.HalfPHeadJudge);
        PutNumber(out, L, "HalfPInclination", 0, h.HalfPInclination);
        PutNumber(out, L, "HalfPLength", 0, h.HalfPLength);
        PutNumber(out, L, "HalfPWidth", 0, h.HalfPWidth);
        PutFlag(out, L, "HalfPAverage", 0, h.HalfPAverage);
        PutFlag(out, L, "TTR", 0, h.TTR);
        PutFlag(out, L, "SwapSnowboardFreeski", 0, h.SwapSnowboardFreeski);
        PutFlag(out, L, "BXBest", 0, h.BXBest);
        PutFlag(out, L, "HalfPDropHiLow", 0, h.HalfPDropHiLow);
        PutNumber(out, L, "SSJumps", 0, h.SSJumps);
        PutText(out, L, "SSOptionsTable", 0, h.SSOptionsTable);
        PutNumber(out, L, "SSRails", 0, h.SSRails);
        PutNumber(out, L, "SSOPtionsRail", 0, h.SSOPtionsRail);
        PutNumber(out, L, "SSRailOne", 0, h.SSRailOne);
        PutNumber(out, L, "SSRailTwo", 0, h.SSRailTwo);
        PutNumber(out, L, "SSRailThree", 0, h.SSRailThree);
        PutNumber(out, L, "BXNumberInHeat", 0, h.BXNumberInHeat);
        PutNumber(out, L, "BXNumberAdvance", 0, h.BXNumberAdvance);
        PutFlag(out, L, "BXConsolationHeat", 0, h.BXConsolationHeat);
        PutFlag(out, L, "XC", 0, h.XC);
        PutNumber(out, L, "XCRaceType", 0, h.XCRaceType);
        PutNumber(out, L, "XCHD", 0, h.XCHD);
        PutNumber(out, L, "XCMC", 0, h.XCMC);
        PutNumber(out, L, "XCTC", 0, h.XCTC);
        WriteOfficialXml(out, QStringLiteral("XCJury1"), h.XCJury[1]);
        WriteOfficialXml(out, QStringLiteral("XCJury2"), h.XCJury[2]);
        PutFlag(out, L, "XCClassic", 0, h.XCClassic);
        PutText(out, L, "XCDistance", 0, h.XCDistance);
        PutFlag(out, L, "Masters", 0, h.Masters);
        PutFlag(out, L, "Freestyle", 0, h.Freestyle);
        PutText(out, L, "ExtraLineForReport", 0, h.ExtraLineForReport);
        PutNumber(out, L, "PGSHowQualify", 0, h.PGSHowQualify);
        PutNumber(out, L, "PGSNumQualify", 0, h.PGSNumQualify);
        PutNumber(out, L, "PGSPSL", 0, h.PGSPSL);
        PutFlag(out, L, "USCSAEvent", 0, h.USCSAEvent);
        PutText(out, L, "USCSARaceCode", 0, h.USCSARaceCode);
        PutText(out, L, "USCSARaceType", 0, h.USCSARaceType);
        PutFlag(out, L, "USCSAVideoOutput", 0, Race.USCSAVideoOutput); // the race's, in every header
        PutFlag(out, L, "TelemarkEvent", 0, h.TelemarkEvent);
        PutFlag(out, L, "ParaEvent", 0, h.ParaEvent);
        PutText(out, L, "Graphic1Name", 0, h.Graphic1Name);
        PutText(out, L, "Graphic2Name", 0, h.Graphic2Name);
        PutText(out, L, "Graphic3Name", 0, h.Graphic3Name);
        PutFlag(out, L, "Graphic1Checked", 0, h.Graphic1Checked);
        PutFlag(out, L, "Graphic2Checked", 0, h.Graphic2Checked);
        PutFlag(out, L, "Graphic3Checked", 0, h.Graphic3Checked);
        WriteXmlCloseTag(out, 2, QStringLiteral("Header"));
    });
}

void WriteOfficialsXml(XmlWriter &out, const OfficialsDataType &o)
{
    GuardedVoid(Module, 802, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("Officials"));
        WriteOfficialXml(out, QStringLiteral("TD"), o.TD);
        PutText(out, 3, "TDFISNumber", 0, o.TDFISNumber);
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
        PutText(out, 3, "PacketAssemblerPhone", 0, o.PacketAssemblerPhone);
        WriteXmlCloseTag(out, 2, QStringLiteral("Officials"));
    });
}

namespace {

// Whether a run holds anything the writer would put down. A run that has only audit lines,
// intermediates, a rule text or impulse numbers is kept, so none of them is lost on reopening.
bool RunHasContent(const TimeType &run, bool withAudit)
{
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
        if (!RunHasContent(run, !out.IsPacket()))
            return;
        const int L = 4;
        WriteXmlOpenTag(out, 3, tag);
        PutNumber(out, L, "Status", 0, run.Status);
        PutNumber(out, L, "MicroStart", 0, run.Start);
        PutNumber(out, L, "MicroFinish", 0, run.Finish);
        for (int n = 1; n <= MaxIntervals; ++n)
            PutNumber(out, L, "MicroInterval", n, run.Interval[n]);
        for (int n = 1; n <= MaxSpeedTraps; ++n) {
            PutNumber(out, L, "MicroStartOfSpeed", n, run.StartOfSpeed[n]);
            PutNumber(out, L, "MicroEndOfSpeed", n, run.EndOfSpeed[n]);
        }
        PutNumber(out, L, "GateNumber", 0, run.GateNumber);
        PutText(out, L, "DSQRule", 0, run.DSQRule);
        PutNumber(out, L, "SystemStart", 0, run.SystemStart);
        PutNumber(out, L, "StartSequence", 0, run.StartSequence);
        PutNumber(out, L, "FinishSequence", 0, run.FinishSequence);
        PutNumber(out, L, "AssStart", 0, run.AssStart);
        PutNumber(out, L, "Alt1Start", 0, run.Alt1Start);
        PutNumber(out, L, "Alt1Fini", 0, run.Alt1Fini);
        PutNumber(out, L, "Alt1Elapsed", 0, run.Alt1Elapsed);
        PutNumber(out, L, "Alt2Start", 0, run.Alt2Start);
        PutNumber(out, L, "Alt2Fini", 0, run.Alt2Fini);
        PutNumber(out, L, "Alt2Elapsed", 0, run.Alt2Elapsed);
        if (!out.IsPacket()) {
            for (int n = 1; n <= MaxAuditLines; ++n) {
                const QString line = TrimBlanks(run.Audit[n]);
                if (!line.isEmpty())
                    PutElement(out, L, "Audit", n, EncodeAuditLine(n, line));
            }
        }
        PutNumber(out, L, "TeleGate", 0, run.TeleGate);
        PutNumber(out, L, "TeleJump", 0, run.TeleJump);
        WriteXmlCloseTag(out, 3, tag);
    });
}

void WriteRunDataXml(XmlWriter &out, const RunsDataType &runs)
{
    GuardedVoid(Module, 804, [&] {
        for (int r = 1; r <= MaxRuns; ++r) {
            const RunDataType &run = runs[r];
            const QString section = Indexed("RunData", r);
            WriteXmlOpenTag(out, 2, section);
            for (int i = 1; i <= MaxForerunners; ++i) {
                WriteOfficialXml(out, Indexed("Forunner", i), run.Forunner[i]);
                WriteTimeXml(out, Indexed("ForunnerTimes", i), run.ForunnerTimes[i]);
            }
            PutText(out, 3, "Homologation", 0, run.Homologation);
            if (run.StartTime != 0)
                PutNumberAlways(out, 3, "StartTime", 0, WholeSeconds(run.StartTime));
            PutNumber(out, 3, "NumGates", 0, run.NumGates);
            PutNumber(out, 3, "NumDirChanges", 0, run.NumDirChanges);
            PutNumber(out, 3, "MinimumTime", 0, run.MinimumTime);
            for (int n = 1; n <= MaxIntervals; ++n)
                PutNumber(out, 3, "IntervalMinTime", n, run.IntervalMinTime[n]);
            WriteXmlCloseTag(out, 2, section);
        }
    });
}

void WriteFFactorsXml(XmlWriter &out, const FFactorsDataType &f)
{
    GuardedVoid(Module, 805, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("FFactors"));
        for (int n = 1; n <= 10; ++n)
            PutNumber(out, L, "FNumber", n, f.FNumber[n]);
        for (int n = 1; n <= 10; ++n)
            PutNumber(out, L, "USSAMaxSeed", n, f.USSAMaxSeed[n]);
        for (int n = 1; n <= 10; ++n)
            PutNumber(out, L, "FISMaxSeed", n, f.FISMaxSeed[n]);
        for (int n = 1; n <= 4; ++n)
            PutNumber(out, L, "CategoryAdder", n, f.CategoryAdder[n]);
        const auto lists = [&](const char *tag, const Array1<QString, 5> &list) {
            for (int n = 1; n <= 5; ++n)
                PutText(out, L, tag, n, StoredListChoice(list[n]));
        };
        lists("SeedListUsed", f.SeedListUsed);
        lists("XCSeedListUsed", f.XCSeedListUsed);
        lists("SBSeedListUsed", f.SBSeedListUsed);
        lists("MastersSeedListUsed", f.MastersSeedListUsed);
        lists("FreeskiSeedListUsed", f.FreeskiSeedListUsed);
        for (int n = 1; n <= 3; ++n)
            PutNumber(out, L, "XCFNumber", n, f.XCFNumber[n]);
        PutText(out, L, "ParaListUsed", 0, StoredListChoice(f.ParaListUsed));
        WriteXmlCloseTag(out, 2, QStringLiteral("FFactors"));
    });
}

void WriteRTDataXml(XmlWriter &out, const RTDataType &rt)
{
    GuardedVoid(Module, 806, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("RTData"));
        PutText(out, L, "RTCountry", 0, rt.RTCountry);
        PutText(out, L, "RTState", 0, rt.RTState);
        PutElement(out, L, "RTResort", 0, rt.RTResort);
        PutText(out, L, "RTRaceName", 0, rt.RTRaceName);
        PutText(out, L, "RTUserID", 0, rt.RTUserID);
        // Never the password itself: one "*" per character.
        if (!rt.RTPassword.isEmpty())
            PutElement(out, L, "RTPassword", 0, QString(rt.RTPassword.size(), QLatin1Char('*')));
        PutText(out, L, "RTRaceType", 0, rt.RTRaceType);
        PutElement(out, L, "RTSex", 0, rt.RTSex);
        PutNumberAlways(out, L, "RTDate", 0, WholeDays(rt.RTDate));
        PutNumberAlways(out, L, "RTTime", 0, WholeSeconds(rt.RTTime));
        PutNumber(out, L, "RTRaceID", 0, rt.RTRaceID);
        PutText(out, L, "RTLocationLogo", 0, rt.RTLocationLogo);
        PutText(out, L, "RTRaceLogo", 0, rt.RTRaceLogo);
        PutFlag(out, L, "RTDontSend", 0, rt.RTDontSend);
        PutFlag(out, L, "RTDisableChatter", 0, rt.RTDisableChatter);
        WriteXmlCloseTag(out, 2, QStringLiteral("RTData"));
    });
}

void WriteFISLiveDataXml(XmlWriter &out, const FISLiveDataType &fisLive)
{
    GuardedVoid(Module, 807, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("FISLiveData"));
        PutFlag(out, 3, "FISLiveSending", 0, fisLive.FISLiveSending);
        PutNumber(out, 3, "FISLiveWhoRegistered", 0, fisLive.FISLiveWhoRegistered);
        if (!fisLive.FISLivePassword.isEmpty())
            PutText(out, 3, "FISLivePassword", 0, SealPassword(fisLive.FISLivePassword));
        WriteXmlCloseTag(out, 2, QStringLiteral("FISLiveData"));
    });
}

void WriteNotesXml(XmlWriter &out, const NotesType &notes)
{
    GuardedVoid(Module, 808, [&] {
        WriteXmlOpenTag(out, 2, QStringLiteral("Notes"));
        PutNumberAlways(out, 3, "CurrentPage", 0, notes.CurrentPage);
        for (int n = 1; n <= 5; ++n) {
            if (notes.Page[n].isEmpty())
                continue;
            QString page = notes.Page[n];
            page.replace(QLatin1String("\r\n"), QLatin1String("|"));
            PutElement(out, 3, "Page", n, page);
        }
        WriteXmlCloseTag(out, 2, QStringLiteral("Notes"));
    });
}

void WriteEETDataXml(XmlWriter &out, const EETDataType &eet, int number)
{
    GuardedVoid(Module, 809, [&] {
        if (eet.EETComp[1].isEmpty() && eet.EETComp[2].isEmpty() && eet.EETComp[3].isEmpty())
            return;
        const QString section = Indexed("EETData", number);
        WriteXmlOpenTag(out, 2, section);
        PutNumberAlways(out, 3, "NumEETs", 0, eet.NumEETs);
        PutNumberAlways(out, 3, "EETrun", 0, eet.EETrun);
        PutNumberAlways(out, 3, "SourceNum", 0, eet.SourceNum);
        PutNumberAlways(out, 3, "InputData", 0, eet.InputData);
        PutNumberAlways(out, 3, "EETType", 0, eet.EETType);
        for (int n = 1; n <= 10; ++n)
            PutText(out, 3, "GoodComp", n, eet.GoodComp[n]);
        for (int n = 1; n <= 3; ++n)
            PutText(out, 3, "EETComp", n, eet.EETComp[n]);
        WriteXmlCloseTag(out, 2, section);
    });
}

void WriteHalfPRoundXml(XmlWriter &out, const HalfPipeScoresType &round, int number)
{
    GuardedVoid(Module, 810, [&] {
        bool any = false;
        for (int r = 1; r <= MaxJudgedRuns && !any; ++r) {
            any = round.Run[r].Status != 0;
            for (int j = 1; j <= MaxJudges && !any; ++j)
                any = round.Run[r].Score[j] != 0;
        }
        if (!any)
            return;
        const QString section = Indexed("HalfPRound", number);
        WriteXmlOpenTag(out, 3, section);
        for (int r = 1; r <= MaxJudgedRuns; ++r) {
            const QString run = Indexed("Run", r);
            WriteXmlOpenTag(out, 4, run);
            PutNumber(out, 5, "Status", 0, round.Run[r].Status);
            for (int j = 1; j <= MaxJudges; ++j)
                PutNumber(out, 5, "Score", j, round.Run[r].Score[j]);
            WriteXmlCloseTag(out, 4, run);
        }
        WriteXmlCloseTag(out, 3, section);
    });
}

void WriteBXRoundXml(XmlWriter &out, const BXScoresType &round, int number)
{
    GuardedVoid(Module, 811, [&] {
        if (round.Heat == 0 && round.Rank == 0)
            return;
        const QString section = Indexed("BXRound", number);
        WriteXmlOpenTag(out, 3, section);
        PutNumberAlways(out, 4, "Heat", 0, round.Heat);
        PutNumberAlways(out, 4, "Rank", 0, round.Rank);
        WriteXmlCloseTag(out, 3, section);
    });
}

void WriteCompXml(XmlWriter &out, const CompetitorType &c, bool hidden, int half)
{
    GuardedVoid(Module, 812, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("Comp"));
        if (out.IsPacket()) {
            PutNumberAlways(out, L, "CompID", 0, ReadCompID(c));
            PutElement(out, L, "Sex", 0, half == 2 ? QStringLiteral("F") : QStringLiteral("M"));
        }
        PutElement(out, L, "Bib", 0, c.Bib);
        PutElement(out, L, "Name", 0, c.Name);
        PutText(out, L, "StartNumber", 0, c.StartNumber);
        PutText(out, L, "USSANumber", 0, c.USSANumber);
        PutText(out, L, "FISNumber", 0, c.FISNumber);
        PutText(out, L, "CompClass", 0, c.CompClass);
        PutText(out, L, "USCSAClass", 0, c.USCSAClass);
        PutText(out, L, "USCSANumber", 0, c.USCSANumber);
        PutText(out, L, "Team", 0, c.Team);
        PutNumber(out, L, "YearOfBirth", 0, c.YearOfBirth);
        for (int n = 1; n <= 10; ++n)
            PutNumber(out, L, "UssaPoints", n, c.UssaPoints[n]);
        for (int n = 1; n <= 10; ++n)
            PutNumber(out, L, "FisPoints", n, c.FisPoints[n]);
        PutFlag(out, L, "Disabled", 0, c.Disabled);
        if (c.AmountPaid == ComplimentaryEntry)
            PutElement(out, L, "AmountPaid", 0, QStringLiteral("Comp"));
        else
            PutNumber(out, L, "AmountPaid", 0, c.AmountPaid);
        PutText(out, L, "Notes", 0, c.Notes);
        PutFlag(out, L, "LicenceFulfilled", 0, c.LicenceFulfilled);
        PutFlag(out, L, "SnowSeed", 0, c.SnowSeed);
        PutText(out, L, "ClubQuota", 0, c.ClubQuota);
        for (int n = 1; n <= 3; ++n)
            PutNumber(out, L, "XCPoints", n, c.XCPoints[n]);
        for (int n = 1; n <= 3; ++n)
            PutNumber(out, L, "XCFISPoints", n, c.XCFISPoints[n]);
        for (int n = 1; n <= 8; ++n)
            PutNumber(out, L, "SBPoints", n, c.SBPoints[n]);
        for (int n = 1; n <= 8; ++n)
            PutNumber(out, L, "SBFISPoints", n, c.SBFISPoints[n]);
        for (int n = 1; n <= 5; ++n)
            PutNumber(out, L, "FreestylePoints", n, c.FreestylePoints[n]);
        for (int n = 1; n <= 5; ++n)
            PutNumber(out, L, "FreestyleFISPoints", n, c.FreestyleFISPoints[n]);
        if (!c.MastersSex.isNull())
            PutElement(out, L, "MastersSex", 0, QString(c.MastersSex));
        PutNumber(out, L, "Distance", 0, c.Distance);
        PutText(out, L, "XCSeed", 0, c.XCSeed);
        WriteTimeXml(out, QStringLiteral("Time1"), c.Time[1]);
        WriteTimeXml(out, QStringLiteral("Time2"), c.Time[2]);
        for (int n = 1; n <= MaxJudgedRounds; ++n)
            WriteHalfPRoundXml(out, c.HalfPRound[n], n);
        PutFlag(out, L, "SnowboardPreQ", 0, c.SnowboardPreQ);
        for (int n = 1; n <= MaxCrossRounds; ++n)
            WriteBXRoundXml(out, c.BXRound[n], n);
        PutText(out, L, "TTRGR", 0, c.TTRGR);
        PutText(out, L, "TTRNationality", 0, c.TTRNationality);
        PutText(out, L, "TTRSponsor", 0, c.TTRSponsor);
        PutText(out, L, "TTRBirthdate", 0, c.TTRBirthdate);
        PutText(out, L, "TTRID", 0, c.TTRID);
        for (int n = 1; n <= 2; ++n)
            if (!TrimBlanks(c.Custom[n]).isEmpty())
                PutElement(out, L, "Custom", n, c.Custom[n]);
        for (int n = 1; n <= 2; ++n)
            if (!TrimBlanks(c.XRef[n]).isEmpty())
                PutElement(out, L, "XRef", n, c.XRef[n]);
        PutText(out, L, "ParaClass", 0, c.ParaClass);
        PutNumber(out, L, "ParaFactor", 0, c.ParaFactor);
        PutText(out, L, "ParaGuide", 0, c.ParaGuide);
        PutFlag(out, L, "Hidden", 0, hidden);
        WriteXmlCloseTag(out, 2, QStringLiteral("Comp"));
    });
}

void WriteSexXml(XmlWriter &out, const SexType &sex, int half)
{
    GuardedVoid(Module, 813, [&] {
        PutNumberAlways(out, 2, "NumberComps", 0, sex.NumberComps);
        WriteHeaderXml(out, sex.NonComp.Header);
        WriteOfficialsXml(out, sex.NonComp.Officials);
        WriteRunDataXml(out, sex.NonComp.RunData);
        WriteFFactorsXml(out, sex.NonComp.FFactors);
        WriteRTDataXml(out, sex.NonComp.RTData);
        WriteFISLiveDataXml(out, sex.NonComp.FISLiveData);
        WriteNotesXml(out, sex.NonComp.Notes);
        for (int n = 1; n <= MaxEETRecords; ++n)
            WriteEETDataXml(out, sex.NonComp.EETData[n], n);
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
        for (const QString &line : TimingLogLines())
            PutElement(out, 3, "Log", 0, PadRight(line, 80));
        WriteXmlCloseTag(out, 2, QStringLiteral("TimingLog"));
    });
}

void WriteKeyPadLogXml(XmlWriter &out)
{
    GuardedVoid(Module, 815, [&] {
        const KeyPadLogType &log = KeyPadLog();
        if (log.IsEmpty())
            return;
        static const char *const cells[KeyPadLogColumns] = {"Stamp", "KeyPad", "Judge", "Bib", "Score", "Notes"};
        WriteXmlOpenTag(out, 1, QStringLiteral("KeyPadLog"));
        PutNumberAlways(out, 2, "PosInGrid", 0, log.PosInGrid);
        for (const KeyPadLogRowType &row : log.Rows) {
            WriteXmlOpenTag(out, 2, QStringLiteral("KeyPadLogRow"));
            for (int column = 0; column < KeyPadLogColumns; ++column)
                PutText(out, 3, cells[column], 0, TrimBlanks(row[size_t(column)]));
            WriteXmlCloseTag(out, 2, QStringLiteral("KeyPadLogRow"));
        }
        WriteXmlCloseTag(out, 1, QStringLiteral("KeyPadLog"));
    });
}

void WriteRaceDocument(XmlWriter &out, const RaceType &race)
{
    WriteXmlDeclaration(out);
    WriteXmlOpenTag(out, 0, QStringLiteral("QVL_USSA_FIS_Race"));
    PutElement(out, 1, "CurrentSex", 0, race.CurrentSex == 1 ? QStringLiteral("Men") : QStringLiteral("Women"));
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

void QueueHeaderNotice(int half, const HeaderDataType &header)
{
    GuardedVoid(Module, 816, [&] {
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
        ReadXmlSection(in, u"/Header", Module, 832, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("Country")) h.Country = e.Value;
            else if (t == QLatin1String("GoverningBody")) {
                h.GoverningBody = e.Value;
                if (h.GoverningBody == QLatin1String("U.S. SKI AND SNOWBOARD ASSOCIATION") || h.GoverningBody == QLatin1String("U.S. SKI & AND SNOWBOARD"))
                    h.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
            } else if (t == QLatin1String("LGB")) h.LGB = e.Value == QLatin1String("USSA") ? QStringLiteral("NAT") : e.Value;
            else if (t == QLatin1String("ClubName")) h.ClubName = e.Value;
            else if (t == QLatin1String("SkiAreaName")) h.SkiAreaName = e.Value;
            else if (t == QLatin1String("Division")) h.Division = e.Value;
            else if (t == QLatin1String("State")) h.State = e.Value;
            else if (t == QLatin1String("TimingEquipment")) h.TimingEquipment = e.Value;
            else if (t == QLatin1String("RaceName")) h.RaceName = e.Value;
            else if (t == QLatin1String("USSARaceCode")) h.USSARaceCode = e.Value;
            else if (t == QLatin1String("USSARaceCodeF")) h.USSARaceCodeF = e.Value;
            else if (t == QLatin1String("NumIntervals")) h.NumIntervals = XmlInt32(e.Number);
            else if (t == QLatin1String("STNumSTs")) h.ST.STNumSTs = XmlInt32(e.Number);
            else if (t == QLatin1String("STLength")) { if (InRange(i, 1, 3)) h.ST.STLength[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("STDistanceUnits")) h.ST.STDistanceUnits = XmlInt32(e.Number);
            else if (t == QLatin1String("STDescription")) { if (InRange(i, 1, 3)) h.ST.STDescription[i] = e.Value; }
            else if (t == QLatin1String("STSpeedUnits")) h.ST.STSpeedUnits = XmlInt32(e.Number);
            else if (t == QLatin1String("STMinTime")) { if (InRange(i, 1, 3)) h.ST.STMinTime[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("STMinSpeed")) { if (InRange(i, 1, 3)) h.ST.STMinSpeed[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("STMaxSpeed")) { if (InRange(i, 1, 3)) h.ST.STMaxSpeed[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("RaceDate")) h.RaceDate = DateTimeValue(e.Number);
            else if (t == QLatin1String("RaceType")) h.RaceType = XmlInt32(e.Number);
            else if (t == QLatin1String("RaceLevel")) { if (!e.Value.isEmpty()) h.RaceLevel = e.Value[0]; }
            else if (t == QLatin1String("RaceFee")) h.RaceFee = XmlInt32(e.Number);
            else if (t == QLatin1String("RaceLocation")) h.RaceLocation = e.Value;
            else if (t == QLatin1String("StartElev")) h.StartElev = XmlInt32(e.Number);
            else if (t == QLatin1String("FinishElev")) h.FinishElev = XmlInt32(e.Number);
            else if (t == QLatin1String("CrsLength")) h.CrsLength = XmlInt32(e.Number);
            else if (t == QLatin1String("SCRaceLocation")) h.SCRaceLocation = e.Value;
            else if (t == QLatin1String("SCStartElev")) h.SCStartElev = XmlInt32(e.Number);
            else if (t == QLatin1String("SCFinishElev")) h.SCFinishElev = XmlInt32(e.Number);
            else if (t == QLatin1String("SCCrsLength")) h.SCCrsLength = XmlInt32(e.Number);
            else if (t == QLatin1String("SCEventOne")) h.SCEventOne = e.Value;
            else if (t == QLatin1String("SCEventTwo")) h.SCEventTwo = e.Value;
            else if (t == QLatin1String("Weather")) h.Weather = e.Value;
            else if (t == QLatin1String("Snow")) h.Snow = e.Value;
            else if (t == QLatin1String("StartTemp")) h.StartTemp = XmlInt32(e.Number);
            else if (t == QLatin1String("FinishTemp")) h.FinishTemp = XmlInt32(e.Number);
            else if (t == QLatin1String("NumRuns")) h.NumRuns = XmlInt32(e.Number);
            else if (t == QLatin1String("FisRaceCode")) h.FisRaceCode = e.Value;
            else if (t == QLatin1String("NumInTopSeed")) h.NumInTopSeed = XmlInt32(e.Number);
            else if (t == QLatin1String("NumToReverse")) h.NumToReverse = XmlInt32(e.Number);
            else if (t == QLatin1String("ScoredRace")) h.ScoredRace = IsYes(e);
            else if (t == QLatin1String("USSAAppPenalty")) h.USSAAppPenalty = XmlInt32(e.Number);
            else if (t == QLatin1String("FISAppPenalty")) h.FISAppPenalty = XmlInt32(e.Number);
            else if (t == QLatin1String("NumQual2ndRun")) h.NumQual2ndRun = XmlInt32(e.Number);
            else if (t == QLatin1String("Snowboard")) h.Snowboard = IsYes(e);
            else if (t == QLatin1String("SnowboardLevel")) h.SnowboardLevel = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardOverwritePtsRange")) h.SnowboardOverwritePtsRange = IsYes(e);
            else if (t == QLatin1String("SnowboardOverwriteMaxPts")) h.SnowboardOverwriteMaxPts = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardOverwriteMinPts")) h.SnowboardOverwriteMinPts = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardRounds")) h.SnowboardRounds = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardCurrentRound")) h.SnowboardCurrentRound = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardNumJudges")) h.SnowboardNumJudges = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardNumBest")) h.SnowboardNumBest = XmlInt32(e.Number);
            else if (t == QLatin1String("SnowboardBestOf")) h.SnowboardBestOf = XmlInt32(e.Number);
            else if (t == QLatin1String("HalfPJudge")) {
                // An index out of bounds skips the opening tag; its lines are then unknown here.
                if (InRange(i, 1, MaxJudges)) ReadOfficialXml(in, QStringLiteral("HalfPJudge"), h.HalfPJudge[i]);
            } else if (t == QLatin1String("HalfPJudgeFunction")) { if (InRange(i, 1, MaxJudges)) h.HalfPJudgeFunction[i] = e.Value; }
            else if (t == QLatin1String("HalfPHeadJudge")) ReadOfficialXml(in, QStringLiteral("HalfPHeadJudge"), h.HalfPHeadJudge);
            else if (t == QLatin1String("HalfPInclination")) h.HalfPInclination = XmlInt32(e.Number);
            else if (t == QLatin1String("HalfPLength")) h.HalfPLength = XmlInt32(e.Number);
            else if (t == QLatin1String("HalfPWidth")) h.HalfPWidth = XmlInt32(e.Number);
            else if (t == QLatin1String("HalfPAverage")) h.HalfPAverage = IsYes(e);
            else if (t == QLatin1String("TTR")) h.TTR = IsYes(e);
            else if (t == QLatin1String("SwapSnowboardFreeski")) h.SwapSnowboardFreeski = IsYes(e);
            else if (t == QLatin1String("BXBest")) h.BXBest = IsYes(e);
            else if (t == QLatin1String("HalfPDropHiLow")) h.HalfPDropHiLow = IsYes(e);
            else if (t == QLatin1String("SSJumps")) h.SSJumps = XmlInt32(e.Number);
            else if (t == QLatin1String("SSOptionsTable")) h.SSOptionsTable = e.Value;
            else if (t == QLatin1String("SSRails")) h.SSRails = XmlInt32(e.Number);
            else if (t == QLatin1String("SSOPtionsRail")) h.SSOPtionsRail = XmlInt32(e.Number);
            else if (t == QLatin1String("SSRailOne")) h.SSRailOne = XmlInt32(e.Number);
            else if (t == QLatin1String("SSRailTwo")) h.SSRailTwo = XmlInt32(e.Number);
            else if (t == QLatin1String("SSRailThree")) h.SSRailThree = XmlInt32(e.Number);
            else if (t == QLatin1String("BXNumberInHeat")) h.BXNumberInHeat = XmlInt32(e.Number);
            else if (t == QLatin1String("BXNumberAdvance")) h.BXNumberAdvance = XmlInt32(e.Number);
            else if (t == QLatin1String("BXConsolationHeat")) h.BXConsolationHeat = IsYes(e);
            else if (t == QLatin1String("XC")) h.XC = IsYes(e);
            else if (t == QLatin1String("XCRaceType")) h.XCRaceType = XmlInt32(e.Number);
            else if (t == QLatin1String("XCHD")) h.XCHD = XmlInt32(e.Number);
            else if (t == QLatin1String("XCMC")) h.XCMC = XmlInt32(e.Number);
            else if (t == QLatin1String("XCTC")) h.XCTC = XmlInt32(e.Number);
            else if (t == QLatin1String("XCJury")) { if (InRange(i, 1, 2)) ReadOfficialXml(in, QStringLiteral("XCJury"), h.XCJury[i]); }
            else if (t == QLatin1String("XCClassic")) h.XCClassic = IsYes(e);
            else if (t == QLatin1String("XCDistance")) h.XCDistance = e.Value;
            else if (t == QLatin1String("Masters")) h.Masters = IsYes(e);
            else if (t == QLatin1String("Freestyle")) h.Freestyle = IsYes(e);
            else if (t == QLatin1String("ExtraLineForReport")) h.ExtraLineForReport = e.Value;
            else if (t == QLatin1String("PGSHowQualify")) h.PGSHowQualify = XmlInt32(e.Number);
            else if (t == QLatin1String("PGSNumQualify")) h.PGSNumQualify = XmlInt32(e.Number);
            else if (t == QLatin1String("PGSPSL")) h.PGSPSL = XmlInt32(e.Number);
            else if (t == QLatin1String("USCSAEvent")) h.USCSAEvent = IsYes(e);
            else if (t == QLatin1String("USCSARaceCode")) h.USCSARaceCode = e.Value;
            else if (t == QLatin1String("USCSARaceType")) h.USCSARaceType = e.Value;
            else if (t == QLatin1String("USCSAVideoOutput")) Race.USCSAVideoOutput = IsYes(e);
            else if (t == QLatin1String("TelemarkEvent")) h.TelemarkEvent = IsYes(e);
            else if (t == QLatin1String("ParaEvent")) h.ParaEvent = IsYes(e);
            else if (t == QLatin1String("Graphic1Name")) h.Graphic1Name = e.Value;
            else if (t == QLatin1String("Graphic2Name")) h.Graphic2Name = e.Value;
            else if (t == QLatin1String("Graphic3Name")) h.Graphic3Name = e.Value;
            else if (t == QLatin1String("Graphic1Checked")) h.Graphic1Checked = IsYes(e);
            else if (t == QLatin1String("Graphic2Checked")) h.Graphic2Checked = IsYes(e);
            else if (t == QLatin1String("Graphic3Checked")) h.Graphic3Checked = IsYes(e);
        });
    });
}

void ReadOfficialsXml(XmlReader &in, OfficialsDataType &o)
{
    GuardedVoid(Module, 833, [&] {
        ReadXmlSection(in, u"/Officials", Module, 834, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == QLatin1String("TD")) ReadOfficialXml(in, t, o.TD);
            else if (t == QLatin1String("TDFISNumber")) o.TDFISNumber = e.Value;
            else if (t == QLatin1String("Ref")) ReadOfficialXml(in, t, o.Ref);
            else if (t == QLatin1String("AsstRef")) ReadOfficialXml(in, t, o.AsstRef);
            else if (t == QLatin1String("ChiefOfRace")) ReadOfficialXml(in, t, o.ChiefOfRace);
            else if (t == QLatin1String("ChiefOfCrs")) ReadOfficialXml(in, t, o.ChiefOfCrs);
            else if (t == QLatin1String("StartRef")) ReadOfficialXml(in, t, o.StartRef);
            else if (t == QLatin1String("FinishRef")) ReadOfficialXml(in, t, o.FinishRef);
            else if (t == QLatin1String("RaceAdmin")) ReadOfficialXml(in, t, o.RaceAdmin);
            else if (t == QLatin1String("ChiefOfTC")) ReadOfficialXml(in, t, o.ChiefOfTC);
            else if (t == QLatin1String("PacketAssembler")) ReadOfficialXml(in, t, o.PacketAssembler);
            else if (t == QLatin1String("CrsSetter")) {
                if (e.Index == 1) ReadOfficialXml(in, t, o.CrsSetter1);
                else if (e.Index == 2) ReadOfficialXml(in, t, o.CrsSetter2);
            } else if (t == QLatin1String("PacketAssemblerPhone")) o.PacketAssemblerPhone = e.Value;
        });
    });
}

void ReadTimeXml(XmlReader &in, const QString &tag, TimeType &run)
{
    GuardedVoid(Module, 835, [&] {
        const QString closing = QLatin1Char('/') + tag;
        ReadXmlSection(in, closing, Module, 836, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("Status")) run.Status = XmlInt32(e.Number);
            else if (t == QLatin1String("MicroStart")) run.Start = e.Number;
            else if (t == QLatin1String("MicroFinish")) run.Finish = e.Number;
            else if (t == QLatin1String("MicroInterval")) { if (InRange(i, 1, MaxIntervals)) run.Interval[i] = e.Number; }
            else if (t == QLatin1String("MicroStartOfSpeed")) { if (InRange(i, 1, MaxSpeedTraps)) run.StartOfSpeed[i] = e.Number; }
            else if (t == QLatin1String("MicroEndOfSpeed")) { if (InRange(i, 1, MaxSpeedTraps)) run.EndOfSpeed[i] = e.Number; }
            // Older files kept the impulses in milliseconds.
            else if (t == QLatin1String("Start")) run.Start = MillisecondsToMicro(e.Number);
            else if (t == QLatin1String("Finish")) run.Finish = MillisecondsToMicro(e.Number);
            else if (t == QLatin1String("Interval")) { if (InRange(i, 1, MaxIntervals)) run.Interval[i] = MillisecondsToMicro(e.Number); }
            else if (t == QLatin1String("StartOfSpeed")) { if (InRange(i, 1, MaxSpeedTraps)) run.StartOfSpeed[i] = MillisecondsToMicro(e.Number); }
            else if (t == QLatin1String("EndOfSpeed")) { if (InRange(i, 1, MaxSpeedTraps)) run.EndOfSpeed[i] = MillisecondsToMicro(e.Number); }
            else if (t == QLatin1String("GateNumber")) run.GateNumber = XmlInt32(e.Number);
            else if (t == QLatin1String("DSQRule")) run.DSQRule = e.Value;
            else if (t == QLatin1String("SystemStart")) run.SystemStart = XmlInt32(e.Number);
            else if (t == QLatin1String("StartSequence")) run.StartSequence = XmlInt32(e.Number);
            else if (t == QLatin1String("FinishSequence")) run.FinishSequence = XmlInt32(e.Number);
            else if (t == QLatin1String("AssStart")) run.AssStart = XmlInt32(e.Number);
            else if (t == QLatin1String("Alt1Start")) run.Alt1Start = e.Number;
            else if (t == QLatin1String("Alt1Fini")) run.Alt1Fini = e.Number;
            else if (t == QLatin1String("Alt1Elapsed")) run.Alt1Elapsed = e.Number;
            else if (t == QLatin1String("Alt2Start")) run.Alt2Start = e.Number;
            else if (t == QLatin1String("Alt2Fini")) run.Alt2Fini = e.Number;
            else if (t == QLatin1String("Alt2Elapsed")) run.Alt2Elapsed = e.Number;
            else if (t == QLatin1String("Audit")) { if (InRange(i, 1, MaxAuditLines)) run.Audit[i] = DecodeAuditLine(i, e.Value); }
            else if (t == QLatin1String("TeleGate")) run.TeleGate = XmlInt32(e.Number);
            else if (t == QLatin1String("TeleJump")) run.TeleJump = XmlInt32(e.Number);
        });
    });
}

void ReadRunDataXml(XmlReader &in, RunDataType &run)
{
    GuardedVoid(Module, 837, [&] {
        ReadXmlSection(in, u"/RunData", Module, 838, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("Forunner")) { if (InRange(i, 1, MaxForerunners)) ReadOfficialXml(in, t, run.Forunner[i]); }
            else if (t == QLatin1String("ForunnerTimes")) {
                if (InRange(i, 1, MaxForerunners)) ReadTimeXml(in, t, run.ForunnerTimes[i]);
            } else if (t == QLatin1String("Homologation")) run.Homologation = e.Value;
            else if (t == QLatin1String("StartTime")) run.StartTime = double(e.Number) / 86400.0;
            else if (t == QLatin1String("NumGates")) run.NumGates = XmlInt32(e.Number);
            else if (t == QLatin1String("NumDirChanges")) run.NumDirChanges = XmlInt32(e.Number);
            else if (t == QLatin1String("MinimumTime")) run.MinimumTime = XmlInt32(e.Number);
            else if (t == QLatin1String("IntervalMinTime")) { if (InRange(i, 1, MaxIntervals)) run.IntervalMinTime[i] = XmlInt32(e.Number); }
        });
    });
}

void ReadFFactorsXml(XmlReader &in, FFactorsDataType &f)
{
    GuardedVoid(Module, 839, [&] {
        ReadXmlSection(in, u"/FFactors", Module, 840, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("FNumber")) { if (InRange(i, 1, 10)) f.FNumber[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("USSAMaxSeed")) { if (InRange(i, 1, 10)) f.USSAMaxSeed[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("FISMaxSeed")) { if (InRange(i, 1, 10)) f.FISMaxSeed[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("CategoryAdder")) { if (InRange(i, 1, 4)) f.CategoryAdder[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("SeedListUsed")) { if (InRange(i, 1, 5)) f.SeedListUsed[i] = e.Value; }
            else if (t == QLatin1String("XCSeedListUsed")) { if (InRange(i, 1, 5)) f.XCSeedListUsed[i] = e.Value; }
            else if (t == QLatin1String("SBSeedListUsed")) { if (InRange(i, 1, 5)) f.SBSeedListUsed[i] = e.Value; }
            else if (t == QLatin1String("MastersSeedListUsed")) { if (InRange(i, 1, 5)) f.MastersSeedListUsed[i] = e.Value; }
            else if (t == QLatin1String("FreeskiSeedListUsed")) { if (InRange(i, 1, 5)) f.FreeskiSeedListUsed[i] = e.Value; }
            else if (t == QLatin1String("XCFNumber")) { if (InRange(i, 1, 3)) f.XCFNumber[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("ParaListUsed")) f.ParaListUsed = e.Value;
        });
        // The combined event's values that older files may lack.
        if (f.FNumber[5] == 0)
            f.FNumber[5] = 1000;
        if (f.USSAMaxSeed[5] == 0)
            f.USSAMaxSeed[5] = 990;
        if (f.FISMaxSeed[5] == 0)
            f.FISMaxSeed[5] = 990;
    });
}

void ReadRTDataXml(XmlReader &in, RTDataType &rt)
{
    GuardedVoid(Module, 841, [&] {
        ReadXmlSection(in, u"/RTData", Module, 842, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == QLatin1String("RTCountry")) rt.RTCountry = e.Value;
            else if (t == QLatin1String("RTState")) rt.RTState = e.Value;
            else if (t == QLatin1String("RTResort")) rt.RTResort = e.Value;
            else if (t == QLatin1String("RTRaceName")) rt.RTRaceName = e.Value;
            else if (t == QLatin1String("RTUserID")) rt.RTUserID = e.Value;
            else if (t == QLatin1String("RTPassword")) rt.RTPassword = e.Value;
            else if (t == QLatin1String("RTRaceType")) rt.RTRaceType = e.Value;
            else if (t == QLatin1String("RTSex")) rt.RTSex = e.Value;
            else if (t == QLatin1String("RTDate")) rt.RTDate = DateTimeValue(e.Number);
            else if (t == QLatin1String("RTTime")) rt.RTTime = double(e.Number) / 86400.0;
            else if (t == QLatin1String("RTRaceID")) rt.RTRaceID = XmlInt32(e.Number);
            else if (t == QLatin1String("RTLocationLogo")) rt.RTLocationLogo = e.Value;
            else if (t == QLatin1String("RTRaceLogo")) rt.RTRaceLogo = e.Value;
            else if (t == QLatin1String("RTDontSend")) rt.RTDontSend = true;
            else if (t == QLatin1String("RTDisableChatter")) rt.RTDisableChatter = true;
        });
    });
}

void ReadFISLiveDataXml(XmlReader &in, FISLiveDataType &fisLive)
{
    GuardedVoid(Module, 843, [&] {
        ReadXmlSection(in, u"/FISLiveData", Module, 844, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == QLatin1String("FISLiveSending")) fisLive.FISLiveSending = true;
            else if (t == QLatin1String("FISLiveWhoRegistered")) fisLive.FISLiveWhoRegistered = XmlInt32(e.Number);
            else if (t == QLatin1String("FISLivePassword")) fisLive.FISLivePassword = UnsealPassword(e.Value);
        });
    });
}

void ReadNotesXml(XmlReader &in, NotesType &notes)
{
    GuardedVoid(Module, 845, [&] {
        ReadXmlSection(in, u"/Notes", Module, 846, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("CurrentPage")) {
                notes.CurrentPage = XmlInt32(e.Number);
            } else if (e.Tag == QLatin1String("Page") && InRange(e.Index, 1, 5)) {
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
        ReadXmlSection(in, u"/EETData", Module, 848, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("NumEETs")) eet.NumEETs = XmlInt32(e.Number);
            else if (t == QLatin1String("EETrun")) eet.EETrun = XmlInt32(e.Number);
            else if (t == QLatin1String("SourceNum")) eet.SourceNum = XmlInt32(e.Number);
            else if (t == QLatin1String("InputData")) eet.InputData = XmlInt32(e.Number);
            else if (t == QLatin1String("EETType")) eet.EETType = XmlInt32(e.Number);
            else if (t == QLatin1String("GoodComp")) { if (InRange(i, 1, 10)) eet.GoodComp[i] = e.Value; }
            else if (t == QLatin1String("EETComp")) { if (InRange(i, 1, 3)) eet.EETComp[i] = e.Value; }
        });
    });
}

void ReadHalfPRoundXml(XmlReader &in, HalfPipeScoresType &round)
{
    GuardedVoid(Module, 849, [&] {
        ReadXmlSection(in, u"/HalfPRound", Module, 850, [&](const XmlElement &e) {
            if (e.Tag != QLatin1String("Run") || !InRange(e.Index, 1, MaxJudgedRuns))
                return;
            JudgedRunType &run = round.Run[e.Index];
            ReadXmlSection(in, u"/Run", Module, 851, [&](const XmlElement &s) {
                if (s.Tag == QLatin1String("Status"))
                    run.Status = XmlUInt8(s.Number);
                else if (s.Tag == QLatin1String("Score") && InRange(s.Index, 1, MaxJudges))
                    run.Score[s.Index] = XmlUInt16(s.Number);
            });
        });
    });
}

void ReadBXRoundXml(XmlReader &in, BXScoresType &round)
{
    GuardedVoid(Module, 852, [&] {
        ReadXmlSection(in, u"/BXRound", Module, 853, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Heat"))
                round.Heat = XmlUInt16(e.Number);
            else if (e.Tag == QLatin1String("Rank"))
                round.Rank = XmlUInt16(e.Number);
        });
    });
}

void ReadCompXml(XmlReader &in, CompetitorType &c, bool &hidden)
{
    GuardedVoid(Module, 854, [&] {
        hidden = false;
        ReadXmlSection(in, u"/Comp", Module, 855, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("Bib")) c.Bib = TrimBlanks(e.Value);
            else if (t == QLatin1String("Name")) c.Name = e.Value;
            else if (t == QLatin1String("StartNumber")) c.StartNumber = e.Value;
            else if (t == QLatin1String("USSANumber")) c.USSANumber = e.Value;
            else if (t == QLatin1String("FISNumber")) c.FISNumber = e.Value;
            else if (t == QLatin1String("CompClass")) c.CompClass = e.Value;
            else if (t == QLatin1String("USCSAClass")) c.USCSAClass = e.Value;
            else if (t == QLatin1String("USCSANumber")) c.USCSANumber = e.Value;
            else if (t == QLatin1String("Team")) c.Team = e.Value;
            else if (t == QLatin1String("YearOfBirth")) c.YearOfBirth = XmlInt32(e.Number);
            else if (t == QLatin1String("UssaPoints")) { if (InRange(i, 1, 10)) c.UssaPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("FisPoints")) { if (InRange(i, 1, 10)) c.FisPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("Disabled")) c.Disabled = IsYes(e);
            else if (t == QLatin1String("AmountPaid")) c.AmountPaid = e.Value == QLatin1String("Comp") ? ComplimentaryEntry : XmlInt32(e.Number);
            else if (t == QLatin1String("Notes")) c.Notes = e.Value;
            else if (t == QLatin1String("LicenceFulfilled")) c.LicenceFulfilled = IsYes(e);
            else if (t == QLatin1String("SnowSeed")) c.SnowSeed = IsYes(e);
            else if (t == QLatin1String("ClubQuota")) c.ClubQuota = e.Value;
            else if (t == QLatin1String("XCPoints")) { if (InRange(i, 1, 3)) c.XCPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("XCFISPoints")) { if (InRange(i, 1, 3)) c.XCFISPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("SBPoints")) { if (InRange(i, 1, 8)) c.SBPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("SBFISPoints")) { if (InRange(i, 1, 8)) c.SBFISPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("FreestylePoints")) { if (InRange(i, 1, 5)) c.FreestylePoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("FreestyleFISPoints")) { if (InRange(i, 1, 5)) c.FreestyleFISPoints[i] = XmlInt32(e.Number); }
            else if (t == QLatin1String("MastersSex")) { if (!e.Value.isEmpty()) c.MastersSex = e.Value[0]; }
            else if (t == QLatin1String("Distance")) c.Distance = XmlInt32(e.Number);
            else if (t == QLatin1String("XCSeed")) c.XCSeed = e.Value;
            else if (t == QLatin1String("Time")) { if (InRange(i, 1, MaxRuns)) ReadTimeXml(in, t, c.Time[i]); }
            else if (t == QLatin1String("HalfPRound")) { if (InRange(i, 1, MaxJudgedRounds)) ReadHalfPRoundXml(in, c.HalfPRound[i]); }
            else if (t == QLatin1String("SnowboardPreQ")) c.SnowboardPreQ = IsYes(e);
            else if (t == QLatin1String("BXRound")) { if (InRange(i, 1, MaxCrossRounds)) ReadBXRoundXml(in, c.BXRound[i]); }
            else if (t == QLatin1String("TTRGR")) c.TTRGR = e.Value;
            else if (t == QLatin1String("TTRNationality")) c.TTRNationality = e.Value;
            else if (t == QLatin1String("TTRSponsor")) c.TTRSponsor = e.Value;
            else if (t == QLatin1String("TTRBirthdate")) c.TTRBirthdate = e.Value;
            else if (t == QLatin1String("TTRID")) c.TTRID = e.Value;
            else if (t == QLatin1String("Custom")) { if (InRange(i, 1, 2)) c.Custom[i] = e.Value; }
            else if (t == QLatin1String("XRef")) { if (InRange(i, 1, 2)) c.XRef[i] = e.Value; }
            else if (t == QLatin1String("ParaClass")) c.ParaClass = e.Value;
            else if (t == QLatin1String("ParaFactor")) c.ParaFactor = XmlInt32(e.Number);
            else if (t == QLatin1String("ParaGuide")) c.ParaGuide = e.Value;
            else if (t == QLatin1String("Hidden")) hidden = IsYes(e);
        });
    });
}

QStringList ReadSexXml(XmlReader &in, RaceType &race, int half)
{
    QStringList notPlaced;
    GuardedVoid(Module, 856, [&] {
        SexType &sex = race.Sex[half];
        NonCompType &nc = sex.NonComp;
        CompetitorType competitor;
        const auto endOfHalf = [](const QString &tag) { return tag == QLatin1String("/Men") || tag == QLatin1String("/Women"); };
        ReadXmlSectionUntil(in, endOfHalf, Module, 857, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            const qint32 i = e.Index;
            if (t == QLatin1String("Header")) {
                ReadHeaderXml(in, nc.Header);
                QueueHeaderNotice(half, nc.Header);
            } else if (t == QLatin1String("Officials")) ReadOfficialsXml(in, nc.Officials);
            else if (t == QLatin1String("RunData")) { if (InRange(i, 1, MaxRuns)) ReadRunDataXml(in, nc.RunData[i]); }
            else if (t == QLatin1String("FFactors")) ReadFFactorsXml(in, nc.FFactors);
            else if (t == QLatin1String("RTData")) ReadRTDataXml(in, nc.RTData);
            else if (t == QLatin1String("FISLiveData")) ReadFISLiveDataXml(in, nc.FISLiveData);
            else if (t == QLatin1String("Notes")) ReadNotesXml(in, nc.Notes);
            else if (t == QLatin1String("EETData")) { if (InRange(i, 1, MaxEETRecords)) ReadEETDataXml(in, nc.EETData[i]); }
            else if (t == QLatin1String("Comp")) {
                competitor = CompetitorType();
                bool hidden = false;
                ReadCompXml(in, competitor, hidden);
                // Hidden competitors go straight to the hidden list, so a half of 500 visible and
                // some hidden ones reads back whole; one that finds no free slot is reported.
                CompetitorType *slot = nullptr;
                if (hidden && sex.NumberHidden < MaxHidden)
                    slot = &sex.Hidden[++sex.NumberHidden];
                else if (!hidden && sex.NumberComps < MaxCompetitors)
                    slot = &sex.Comp[++sex.NumberComps];
                if (!slot) {
                    notPlaced << (half == 1 ? QStringLiteral("Men: ") : QStringLiteral("Women: ")) + competitor.Bib +
                                     QLatin1Char(' ') + competitor.Name;
                    throw ERangeError("no free slot for a competitor");
                }
                *slot = std::move(competitor);
                MarkCompetitorChanged(*slot);
            }
        });
    });
    return notPlaced;
}

void ReadTimingLogXml(XmlReader &in)
{
    GuardedVoid(Module, 858, [&] {
        ReadXmlSection(in, u"/TimingLog", Module, 859, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Log"))
                AddToLog(e.Value, false);
        });
    });
}

void ReadKeyPadLogXml(XmlReader &in)
{
    GuardedVoid(Module, 860, [&] {
        KeyPadLogType &log = KeyPadLog();
        ReadXmlSection(in, u"/KeyPadLog", Module, 861, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("PosInGrid")) {
                log.PosInGrid = XmlInt32(e.Number);
                return;
            }
            if (e.Tag != QLatin1String("KeyPadLogRow"))
                return;
            if (!log.IsEmpty())
                log.Rows.append(KeyPadLogRowType());
            KeyPadLogRowType &row = log.Rows.back();
            ReadXmlSection(in, u"/KeyPadLogRow", Module, 862, [&](const XmlElement &c) {
                if (c.Tag == QLatin1String("Stamp")) row[KeyPadStampColumn] = c.Value;
                else if (c.Tag == QLatin1String("KeyPad")) row[KeyPadColumn] = c.Value;
                else if (c.Tag == QLatin1String("Judge")) row[KeyPadJudgeColumn] = c.Value == QLatin1String("Head") ? QStringLiteral("   Head") : c.Value;
                else if (c.Tag == QLatin1String("Bib")) row[KeyPadBibColumn] = c.Value;
                else if (c.Tag == QLatin1String("Score")) row[KeyPadScoreColumn] = c.Value;
                else if (c.Tag == QLatin1String("Notes")) row[KeyPadNotesColumn] = c.Value;
            });
        });
    });
}

void ReadReportGraphicsXml(XmlReader &in, ReportGraphicsType &pictures)
{
    GuardedVoid(Module, 863, [&] {
        int selected = 0;
        ReadXmlSection(in, u"/ReportGraphics", Module, 864, [&](const XmlElement &e) {
            if (e.Tag == QLatin1String("Graphic")) {
                const int set = e.Index / 10;
                const int position = e.Index % 10;
                selected = InRange(set, 1, 2) && InRange(position, 1, 5) ? (set - 1) * 5 + position : 0;
                return;
            }
            if (selected == 0)
                return;
            ReportImageType &picture = pictures[selected];
            if (e.Tag == QLatin1String("ImageName")) {
                // Only the name: a file from elsewhere must not point the program at other folders.
                const QString name = e.Value;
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
    QStringList notPlaced;
    GuardedVoid(Module, 865, [&] {
        ReadXmlSection(in, u"/QVL_USSA_FIS_Race", Module, 866, [&](const XmlElement &e) {
            const QString &t = e.Tag;
            if (t == QLatin1String("CurrentSex")) {
                if (e.Value == QLatin1String("Men") || e.Value == QLatin1String("1"))
                    race.CurrentSex = 1;
                else if (e.Value == QLatin1String("Women") || e.Value == QLatin1String("2"))
                    race.CurrentSex = 2;
            } else if (t == QLatin1String("Men")) notPlaced << ReadSexXml(in, race, 1);
            else if (t == QLatin1String("Women")) notPlaced << ReadSexXml(in, race, 2);
            else if (t == QLatin1String("TimingLog")) ReadTimingLogXml(in);
            else if (t == QLatin1String("KeyPadLog")) ReadKeyPadLogXml(in);
            else if (t == QLatin1String("ReportGraphics")) ReadReportGraphicsXml(in, race.ReportGraphics);
        });
    });
    return notPlaced;
}

// ---------------------------------------------------------------------------------------------
// Saving and opening

namespace {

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
    GuardedVoid(Module, 871, [&] {
        const QString path = FromStoredPath(fileName);
        QFileInfo info(path);
        if (!info.absoluteDir().exists()) {
            const QString folder = CurrentDataFolder();
            const QString name = info.fileName();
            QString target = JoinPath(folder, name);
            if (QFileInfo::exists(target)) {
                target.clear();
                for (int n = 2; n <= 99 && target.isEmpty(); ++n) {
                    const QString candidate = JoinPath(folder, QStringLiteral("Copy%1_").arg(n) + name);
                    if (!QFileInfo::exists(candidate))
                        target = candidate;
                }
                if (target.isEmpty()) {
                    ThePrompts().error(QStringLiteral("Unable to Save File!"));
                    return;
                }
            }
            fileName = target;
            result.Relocated = true;
            ThePrompts().warning(QStringLiteral("File could not be saved under original name.\rFolder no longer "
                                                "exists!\r\rFile will be saved as:\r\r") +
                                 target);
            TheMainView().SetMainTitle();
        }
        const QString savePath = FromStoredPath(fileName);
        if (!EnsureFileWritable(savePath))
            return;
        XmlWriter out(XmlFileMode);
        // The file is about as large as when it was last saved: room for that (and a little more)
        // saves growing the buffer step by step.
        static qsizetype lastSize = 0;
        out.ReserveBytes(lastSize + lastSize / 8);
        WriteRaceDocument(out, Race);
        lastSize = out.BytesView().size();
        if (!WriteFileSafely(savePath, out.BytesView())) {
            ThePrompts().error(QStringLiteral(
                "Unable to Save Race File\r\r- File may be open by another application\r- Media (such as Memory "
                "Stick) may have been removed\r\rOr, you may need to use 'Save As' and save under a different name."));
            return;
        }
        result.Saved = true;
    });
    return result;
}

OpenRaceResult OpenRaceFile(const QString &fileName)
{
    OpenRaceResult result;
    GuardedVoid(Module, 872, [&] {
        QByteArray bytes;
        if (!ReadWholeFile(FromStoredPath(fileName), &bytes)) {
            ThePrompts().error(QStringLiteral("Unable to Read Race File\r\r") + fileName);
            return;
        }
        XmlReader in = XmlReader::FromBytes(bytes);
        bool rootSeen = false;
        while (!in.AtEnd()) {
            if (in.Next().Tag == QLatin1String("QVL_USSA_FIS_Race")) {
                rootSeen = true;
                break;
            }
        }
        if (!rootSeen) {
            ThePrompts().error(fileName + QStringLiteral("\r\rThis file does not contain a race or an error occured "
                                                         "reading the file!"));
            return;
        }
        // From here on the race in memory is no longer the one held before: a failure further
        // down must still say so, so the caller treats it as a race read in part.
        result.RaceRead = true;
        ClearRace(Race);
        result.NotPlaced = ReadRaceFileRoot(in, Race);
        result.FailedElements = in.Failures();
        result.Complete = result.FailedElements == 0 && result.NotPlaced.isEmpty();
        TheMainView().AddRecentFile(fileName);
        if (IsVolaEventFileName(fileName)) {
            TheVolaLink().OpenVolaEvent();
            RaceSnapshot = Race;
        }
    });
    return result;
}

} // namespace pistora
