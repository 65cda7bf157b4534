#include "core/files/DefaultsFile.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FileUtils.h"
#include "core/records/ImportExportSettings.h"
#include "core/records/OnlineSettings.h"
#include "core/files/DataFolder.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/model/ProxySettings.h"
#include "core/files/RaceFile.h"
#include "core/model/ReportPictures.h"
#include "core/records/ReportSettings.h"
#include "core/base/SafeFile.h"
#include "core/records/ScoreboardSettings.h"
#include "core/base/Secrets.h"
#include "core/ports/SettingsWindows.h"
#include "core/base/TextUtils.h"
#include "core/records/TimingWindowSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pistora {

namespace {

const char *const Module = "XMLLib";

QString Indexed(const char *tag, int index)
{
    return QLatin1String(tag) + QString::number(index);
}

bool IsTag(const XmlElement &e, const char *tag)
{
    return e.Tag == QLatin1String(tag);
}

// Older files wrote some keys with a ">" after the tag name, so their values begin with ">".
QString WithoutLeadingGt(const QString &value)
{
    return value.startsWith(QLatin1Char('>')) ? value.mid(1) : value;
}

// Skips the rest of a section the reader does not take.
void SkipSection(XmlReader &in, const QString &tag)
{
    ReadXmlSection(in, QString(QLatin1Char('/') + tag), Module, 949, [](const XmlElement &) {});
}

// A mapping key's index: 100 * course + n, course 1 or 2, n 1..max. False when it is none.
bool MappingIndex(qint32 index, int max, int &course, int &n)
{
    course = index / 100;
    n = index % 100;
    return (course == 1 || course == 2) && n >= 1 && n <= max;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Section writers

void WriteOptionsXml(XmlWriter &out, const OptionsType &o)
{
    GuardedVoid(Module, 901, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("Options"));
        WriteXmlElement(out, L, QStringLiteral("AutoSort"), BoolToYN(o.AutoSort));
        WriteXmlElement(out, L, QStringLiteral("AutoCapitalize"), BoolToYN(o.AutoCapitalize));
        // Always, so that "never" (0) is kept whatever the reader starts from.
        WriteXmlNumberAlways(out, L, QStringLiteral("MinutesPerSave"), o.MinutesPerSave);
        WriteXmlNumberAlways(out, L, QStringLiteral("MinutesPerBackup"), o.MinutesPerBackup);
        WriteXmlNumberAlways(out, L, QStringLiteral("BackupsToKeep"), o.BackupsToKeep);
        WriteXmlElement(out, L, QStringLiteral("AutoPrintLog"), BoolToYN(o.AutoPrintLog));
        WriteXmlText(out, L, QStringLiteral("ProxyServer"), o.ProxyServer);
        WriteXmlNumber(out, L, QStringLiteral("ProxyPort"), o.ProxyPort);
        WriteXmlText(out, L, QStringLiteral("ProxyUserName"), o.ProxyUserName);
        // Only ever the protected form; the plain and the older scrambled forms are read, never
        // written.
        if (!o.ProxyPassword.isEmpty())
            WriteXmlText(out, L, QStringLiteral("ProxyPasswordX"), ProtectSecret(o.ProxyPassword));
        WriteXmlCloseTag(out, 2, QStringLiteral("Options"));
    });
}

void WriteClassDataXml(XmlWriter &out, const QString &tag, const ClassDataType &table)
{
    GuardedVoid(Module, 902, [&] {
        WriteXmlOpenTag(out, 2, tag);
        for (int i = 1; i <= MaxClassItems; ++i) {
            const ClassItemType &item = table.ClassItem[i];
            if (item.ClassAge == 0 && item.ClassDescription.isEmpty())
                continue;
            const QString section = Indexed("ClassItem", i);
            WriteXmlOpenTag(out, 3, section);
            WriteXmlNumberAlways(out, 4, QStringLiteral("ClassAge"), item.ClassAge);
            WriteXmlElement(out, 4, QStringLiteral("ClassDescription"), item.ClassDescription);
            WriteXmlCloseTag(out, 3, section);
        }
        if (tag == QLatin1String("MastersClassData") && table.MastersMinAge > 0)
            WriteXmlNumber(out, 4, QStringLiteral("MastersMinAge"), table.MastersMinAge);
        WriteXmlCloseTag(out, 2, tag);
    });
}

void WriteTimingDataXml(XmlWriter &out, const TimingDataType &t)
{
    GuardedVoid(Module, 903, [&] {
        const int L = 3;
        const auto number = [&](const char *tag, qint64 value) { WriteXmlNumber(out, L, QLatin1String(tag), value); };
        const auto always = [&](const char *tag, qint64 value) {
            WriteXmlNumberAlways(out, L, QLatin1String(tag), value);
        };
        const auto text = [&](const char *tag, const QString &value) { WriteXmlText(out, L, QLatin1String(tag), value); };
        const auto textAlways = [&](const char *tag, const QString &value) {
            WriteXmlElement(out, L, QLatin1String(tag), value);
        };
        const auto mapping = [&](const char *tag, const TimerMappingType &map) {
            for (int course = 1; course <= TimerCourses; ++course)
                for (int n = 1; n <= TimerMappingInputs; ++n)
                    WriteXmlNumber(out, L, Indexed(tag, 100 * course + n), map[course][n]);
        };

        WriteXmlOpenTag(out, 2, QStringLiteral("TimingData"));
        number("TimerSerialPort", t.TimerSerialPort);
        number("TimerIndex", t.TimerIndex);
        mapping("TimerMapping", t.TimerMapping);
        number("TimerSerialPortTwo", t.TimerSerialPortTwo);
        number("TimerIndexTwo", t.TimerIndexTwo);
        mapping("TimerMappingTwo", t.TimerMappingTwo);
        textAlways("DualSimultaneousStart", BoolToYN(t.DualSimultaneousStart));
        number("SBSerialPort", t.SBSerialPort);
        number("SBIndex", t.SBIndex);
        WriteXmlFlag(out, L, QStringLiteral("SBWorldCupFormat"), t.SBWorldCupFormat);
        for (int course = 1; course <= TimerCourses; ++course)
            for (int n = 1; n <= InputDelaysPerCourse; ++n)
                WriteXmlNumber(out, L, Indexed("InputDelay", 100 * course + n), t.InputDelay[course][n]);
        number("SBBaud", t.SBBaud);
        number("SBDisplayTime", t.SBDisplayTime);
        for (int n = 1; n <= 3; ++n) {
            WriteXmlNumber(out, L, Indexed("STStart", n), t.STStart[n]);
            WriteXmlNumber(out, L, Indexed("STEnd", n), t.STEnd[n]);
        }
        if (StrToInt64Safe(TimingWindowSettings.SRTNumDevices) != 0)
            textAlways("SRTNumDevices", TimingWindowSettings.SRTNumDevices);
        always("SBAlgeFormat", t.SBAlgeFormat);
        number("TAG980output", t.TAG980output);
        number("TAG980intensity", t.TAG980intensity);
        number("SerialLAN", t.SerialLAN);
        number("LANTimerIndex", t.LANTimerIndex);
        text("LANTimerIP", t.LANTimerIP);
        number("LANTimerPort", t.LANTimerPort);
        number("USBTimerIndex", t.USBTimerIndex);
        WriteXmlFlag(out, L, QStringLiteral("TimerPrintingOff"), !TimingWindowSettings.TimerPrinting);
        WriteXmlFlag(out, L, QStringLiteral("MicrotabNumeric"), ScoreboardSettings.MicrotabNumericOnly);
        textAlways("MicrotabHundreds", ScoreboardSettings.MicrotabScrollSpeed);
        textAlways("MicrotabWidth", ScoreboardSettings.MicrotabBoardsWide);
        always("CustomSBPort", t.CustomSBPort);
        always("CustomSBBaud", t.CustomSBBaud);
        always("CustomSBBits", t.CustomSBBits);
        always("CustomSBStopBits", t.CustomSBStopBits);
        textAlways("CustomSBParity", t.CustomSBParity);
        always("CustomSBDisplayTime", t.CustomSBDisplayTime);
        textAlways("CustomSBWorldCupFormat", BoolToTF(t.CustomSBWorldCupFormat));
        textAlways("CustomSBTime", t.CustomSBTime);
        textAlways("CustomSBClear", t.CustomSBClear);
        text("CustomSBLStart", t.CustomSBLStart);
        text("CustomSBLData", t.CustomSBLData);
        text("CustomSBLAlt", t.CustomSBLAlt);
        text("CustomSBLEnd", t.CustomSBLEnd);
        always("CustomSBLNum", t.CustomSBLNum);
        always("CustomSBLFreeze", t.CustomSBLFreeze);
        text("CustomSBUDPIP", t.CustomSBUDPIP);
        text("CustomSBUDPPort", t.CustomSBUDPPort);
        textAlways("CustomSBUDPChecked", BoolToYN(t.CustomSBUDPChecked));
        WriteXmlCloseTag(out, 2, QStringLiteral("TimingData"));
    });
}

void WriteImportExportOptionsXml(XmlWriter &out, const ImportType &im, const ExportType &ex)
{
    GuardedVoid(Module, 904, [&] {
        const int L = 3;
        WriteXmlOpenTag(out, 2, QStringLiteral("ImportOptions"));
        WriteXmlNumberAlways(out, L, QStringLiteral("Delimiter"), im.Delimiter);
        WriteXmlNumberAlways(out, L, QStringLiteral("LinesToIgnore"), im.LinesToIgnore);
        WriteXmlNumberAlways(out, L, QStringLiteral("OverwriteMethod"), im.OverwriteMethod);
        WriteXmlNumberAlways(out, L, QStringLiteral("Overwrite"), im.Overwrite);
        for (const QString &column : im.ColumnUse)
            WriteXmlElement(out, L, QStringLiteral("ColumnUse"), column);
        WriteXmlElement(out, L, QStringLiteral("UTFEight"), BoolToYN(im.UTF8));
        WriteXmlCloseTag(out, 2, QStringLiteral("ImportOptions"));

        WriteXmlOpenTag(out, 2, QStringLiteral("ExportOptions"));
        WriteXmlNumberAlways(out, L, QStringLiteral("Delimiter"), ex.Delimiter);
        WriteXmlElement(out, L, QStringLiteral("Quoted"), BoolToTF(ex.QuotedTextFields));
        WriteXmlElement(out, L, QStringLiteral("Header"), BoolToTF(ex.IncludeHeaderLine));
        WriteXmlNumberAlways(out, L, QStringLiteral("TimeFormat"), ex.TimeFormat);
        for (const QString &column : ex.ExportColumn)
            WriteXmlElement(out, L, QStringLiteral("ExportColumn"), column);
        WriteXmlElement(out, L, QStringLiteral("UTFEight"), BoolToTF(ex.ExportUTF8));
        WriteXmlCloseTag(out, 2, QStringLiteral("ExportOptions"));
    });
}

void WriteRTNMXml(XmlWriter &out, const Array1<QString, MaxRTNMTexts> &texts)
{
    GuardedVoid(Module, 905, [&] {
        for (int i = 1; i <= MaxRTNMTexts; ++i)
            WriteXmlText(out, 2, Indexed("RTNM", i), texts[i]);
    });
}

// ---------------------------------------------------------------------------------------------
// The document

void WriteDefaultsDocument(XmlWriter &out)
{
    GuardedVoid(Module, 906, [&] {
        const DefaultsType &d = ProgramDefaults;
        const auto text = [&](const char *tag, const QString &value) { WriteXmlText(out, 2, QLatin1String(tag), value); };
        const auto number = [&](const char *tag, qint64 value) { WriteXmlNumber(out, 2, QLatin1String(tag), value); };
        const auto flag = [&](const char *tag, bool value) { WriteXmlFlag(out, 2, QLatin1String(tag), value); };
        // The settings of other windows at level 1. Escaped like every value, so that a value
        // holding "&", "<" or a line break reads back as it was.
        const auto line = [&](const QString &tag, const QString &value) { WriteXmlElement(out, 1, tag, value); };

        WriteXmlDeclaration(out);
        WriteXmlOpenTag(out, 0, DefaultsRootTag);
        WriteXmlNumberAlways(out, 2, DefaultsFormTag, WholeDefaultsForm);
        WriteHeaderXml(out, d.Header);
        WriteOfficialsXml(out, d.Officials);
        WriteRunDataXml(out, d.RunData);
        WriteFFactorsXml(out, d.FFactors);
        WriteOptionsXml(out, d.Options);
        text("CurrentRace", d.CurrentRace);
        WriteClassDataXml(out, QStringLiteral("ClassData"), d.ClassData);
        flag("UseUsersSMTPServer", d.UseUsersSMTPServer);
        text("UsersSMTPServer", d.UsersSMTPServer);
        text("UsersSMTPUserName", d.UsersSMTPUserName);
        number("UsersSMTPPort", d.UsersSMTPPort);
        text("FTPProxyIP", d.FTPProxyIP);
        number("FTPProxyPort", d.FTPProxyPort);
        flag("FactorsUpdated2223x", d.FactorsUpdated2223x);
        WriteTimingDataXml(out, d.TimingData);
        number("DakPortNum", d.DakPortNum);
        number("ReportLanguage", d.ReportLanguage);
        number("CodiPortNum", d.CodiPortNum);
        number("CodiTextColor", d.CodiTextColor);
        number("CodiFont", d.CodiFont);
        number("CodiTimeX", d.CodiTimeX);
        number("CodiTimeY", d.CodiTimeY);
        number("CodiToBeatX", d.CodiToBeatX);
        number("CodiToBeatY", d.CodiToBeatY);
        number("CodiPlaceX", d.CodiPlaceX);
        number("CodiPlaceY", d.CodiPlaceY);
        number("CodiFreezeTime", d.CodiFreezeTime);
        number("CodiToBeatTime", d.CodiToBeatTime);
        number("CodiFreezeInterval", d.CodiFreezeInterval);
        number("CodiFreezeIntervalB", d.CodiFreezeIntervalB);
        number("CodiFreezeSpeed", d.CodiFreezeSpeed);
        number("CodiFreezeIntervalTime", d.CodiFreezeIntervalTime);
        WriteImportExportOptionsXml(out, ImportSettings, ExportSettings);
        WriteXmlNumberAlways(out, 2, QStringLiteral("SerialPortForLog"), TimingWindowSettings.LogSerialPort);
        WriteClassDataXml(out, QStringLiteral("MastersClassData"), d.MastersClassData);
        WriteRTNMXml(out, d.RTNM);
        WriteXmlNumberAlways(out, 2, QStringLiteral("SkeynaPort"), TimingWindowSettings.SkeynaPort);
        text("USCSAName", d.USCSAName);
        text("USCSAEmail", d.USCSAEmail);
        text("USCSAPhone", d.USCSAPhone);
        text("EmailTo", d.EmailTo);
        text("EmailFromName", d.EmailFromName);
        text("EmailFromEmail", d.EmailFromEmail);
        text("VolaPath", d.VolaPath);
        WriteXmlElement(out, 2, QStringLiteral("DSTOD1Text"), d.DSTOD1Text);
        WriteXmlElement(out, 2, QStringLiteral("DSTOD2Text"), d.DSTOD2Text);
        WriteXmlElement(out, 2, QStringLiteral("DSTOD3Text"), d.DSTOD3Text);
        WriteXmlNumberAlways(out, 2, QStringLiteral("ZVConnectionMethod"), OnlineSettings.ZVConnectionMethod);
        flag("CondensedClass", ReportSettings.CondensedClass);
        flag("CondensedYOB", ReportSettings.CondensedYOB);
        flag("CondensedTeam", ReportSettings.CondensedTeam);
        flag("CondensedClub", ReportSettings.CondensedClub);
        for (int board = 1; board <= 2; ++board) {
            const UDPBoardType &b = ScoreboardSettings.UDPBoard[board];
            const QString suffix = board == 1 ? QString() : QString::number(board);
            if (!b.Address.isEmpty())
                line(QStringLiteral("UDPID") + suffix, b.Address);
            if (!b.Port.isEmpty())
                line(QStringLiteral("UDPPort") + suffix, b.Port);
            if (b.On)
                line(QStringLiteral("UDP") + suffix, QStringLiteral("Y"));
        }
        for (int n = 1; n <= 4; ++n)
            if (!ReportSettings.ReportCRS[n].isEmpty())
                line(Indexed("CRS", n), ReportSettings.ReportCRS[n]);
        if (OnlineSettings.CaptureDiagnostics)
            line(QStringLiteral("CaptureDiagnostics"), QStringLiteral("Y"));
        line(QStringLiteral("DualLeftColor"), TimingWindowSettings.DualLeftColor);
        line(QStringLiteral("DualRightColor"), TimingWindowSettings.DualRightColor);
        for (int i = MaxRecentRaces; i >= 1; --i)
            if (!d.RecentRace[i].isEmpty())
                line(QStringLiteral("RecentRace"), d.RecentRace[i]);
        line(QStringLiteral("DSReplacementGraphic"), ScoreboardSettings.DSReplacementGraphic);
        WriteXmlCloseTag(out, 0, DefaultsRootTag);
    });
}

bool SaveDefaultsFile()
{
    return Guarded(Module, 907, false, [] {
        const QString path = DefaultsFileName();
        if (!EnsureFileWritable(path))
            return false;
        XmlWriter out(XmlFileMode);
        WriteDefaultsDocument(out);
        QString error;
        if (!WriteFileSafely(path, out.Bytes(), &error)) {
            ThePrompts().error(QStringLiteral("Unable to Save Defaults File"));
            return false;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Section readers

void ReadOptionsXml(XmlReader &in, OptionsType &o)
{
    GuardedVoid(Module, 911, [&] {
        ReadXmlSection(in, u"/Options", Module, 912, [&](const XmlElement &e) {
            if (IsTag(e, "AutoSort"))
                o.AutoSort = e.Value == u"Y";
            else if (IsTag(e, "AutoCapitalize"))
                o.AutoCapitalize = e.Value == u"Y";
            else if (IsTag(e, "AutoPrintLog"))
                o.AutoPrintLog = e.Value == u"Y";
            else if (IsTag(e, "MinutesPerSave"))
                o.MinutesPerSave = XmlInt32(e.Number);
            else if (IsTag(e, "MinutesPerBackup"))
                o.MinutesPerBackup = XmlInt32(e.Number);
            else if (IsTag(e, "BackupsToKeep"))
                o.BackupsToKeep = XmlInt32(e.Number);
            else if (IsTag(e, "ProxyPort"))
                o.ProxyPort = XmlInt32(e.Number);
            else if (IsTag(e, "Proxy") || IsTag(e, "ProxyServer"))
                o.ProxyServer = e.Value;
            else if (IsTag(e, "ProxyUserName"))
                o.ProxyUserName = e.Value;
            else if (IsTag(e, "ProxyPassword"))
                o.ProxyPassword = e.Value; // older files kept it plain
            else if (IsTag(e, "ProxyPasswordX"))
                // The protected form opens for this user only; the older scrambled form cannot be
                // carried over. Either way the user types the password again when it is empty.
                o.ProxyPassword = IsProtectedSecret(e.Value) ? UnprotectSecret(e.Value) : QString();
        });
    });
}

void ReadClassDataXml(XmlReader &in, const QString &tag, ClassDataType &table)
{
    GuardedVoid(Module, 913, [&] {
        ReadXmlSection(in, QString(QLatin1Char('/') + tag), Module, 914, [&](const XmlElement &e) {
            if (IsTag(e, "ClassItem")) {
                if (e.Index < 1 || e.Index > MaxClassItems) {
                    SkipSection(in, e.Tag);
                    return;
                }
                ClassItemType &item = table.ClassItem[e.Index];
                ReadXmlSection(in, u"/ClassItem", Module, 915, [&](const XmlElement &f) {
                    if (IsTag(f, "ClassAge"))
                        item.ClassAge = XmlInt32(f.Number);
                    else if (IsTag(f, "ClassDescription"))
                        item.ClassDescription = f.Value;
                });
            } else if (IsTag(e, "MastersMinAge")) {
                if (e.Number >= 1 && e.Number <= 99)
                    table.MastersMinAge = qint32(e.Number);
            }
        });
    });
}

void ReadTimingDataXml(XmlReader &in, TimingDataType &t)
{
    GuardedVoid(Module, 916, [&] {
        ReadXmlSection(in, u"/TimingData", Module, 917, [&](const XmlElement &e) {
            int course = 0;
            int n = 0;
            const QString &v = e.Value;
            const qint64 x = e.Number;
            if (IsTag(e, "TimerSerialPort"))
                t.TimerSerialPort = XmlInt8(x);
            else if (IsTag(e, "TimerIndex"))
                t.TimerIndex = XmlInt8(x);
            else if (IsTag(e, "TimerSerialPortTwo"))
                t.TimerSerialPortTwo = XmlInt8(x);
            else if (IsTag(e, "TimerIndexTwo"))
                t.TimerIndexTwo = XmlInt8(x);
            else if (IsTag(e, "TimerMapping")) {
                if (MappingIndex(e.Index, TimerMappingInputs, course, n))
                    t.TimerMapping[course][n] = XmlInt8(x);
            } else if (IsTag(e, "TimerMappingTwo")) {
                if (MappingIndex(e.Index, TimerMappingInputs, course, n))
                    t.TimerMappingTwo[course][n] = XmlInt8(x);
            } else if (IsTag(e, "InputDelay")) {
                if (MappingIndex(e.Index, InputDelaysPerCourse, course, n))
                    t.InputDelay[course][n] = XmlInt32(x);
            } else if (IsTag(e, "SBSerialPort"))
                t.SBSerialPort = XmlUInt8(XmlInt8(x));
            else if (IsTag(e, "SBIndex"))
                t.SBIndex = XmlUInt8(XmlInt8(x));
            else if (IsTag(e, "DualSimultaneousStart"))
                t.DualSimultaneousStart = v == u"Y";
            else if (IsTag(e, "SBWorldCupFormat"))
                t.SBWorldCupFormat = v == u"Y";
            else if (IsTag(e, "SBBaud"))
                t.SBBaud = XmlUInt16(x);
            else if (IsTag(e, "SBDisplayTime") || IsTag(e, "NumIntervals")) // older files: NumIntervals
                t.SBDisplayTime = XmlUInt16(x);
            else if (IsTag(e, "STStart")) {
                if (e.Index >= 1 && e.Index <= 3)
                    t.STStart[e.Index] = XmlInt32(x);
            } else if (IsTag(e, "STEnd")) {
                if (e.Index >= 1 && e.Index <= 3)
                    t.STEnd[e.Index] = XmlInt32(x);
            } else if (IsTag(e, "SRTNumDevices"))
                TimingWindowSettings.SRTNumDevices = v;
            else if (IsTag(e, "SBAlgeFormat"))
                t.SBAlgeFormat = XmlInt32(x);
            else if (IsTag(e, "TAG980output"))
                t.TAG980output = XmlInt32(x);
            else if (IsTag(e, "TAG980intensity"))
                t.TAG980intensity = XmlInt32(x);
            else if (IsTag(e, "SerialLAN"))
                t.SerialLAN = XmlInt32(x);
            else if (IsTag(e, "LANTimerIndex"))
                t.LANTimerIndex = XmlInt32(x);
            else if (IsTag(e, "LANTimerIP"))
                t.LANTimerIP = v;
            else if (IsTag(e, "LANTimerPort"))
                t.LANTimerPort = XmlInt32(x);
            else if (IsTag(e, "USBTimerIndex"))
                t.USBTimerIndex = XmlInt32(x);
            else if (IsTag(e, "TimerPrintingOff"))
                TimingWindowSettings.TimerPrinting = false; // whatever its value
            else if (IsTag(e, "MicrotabNumeric"))
                ScoreboardSettings.MicrotabNumericOnly = v == u"Y";
            else if (IsTag(e, "MicrotabHundreds"))
                ScoreboardSettings.MicrotabScrollSpeed = v;
            else if (IsTag(e, "MicrotabWidth"))
                ScoreboardSettings.MicrotabBoardsWide = v;
            else if (IsTag(e, "CustomSBPort"))
                t.CustomSBPort = XmlInt32(x);
            else if (IsTag(e, "CustomSBBaud"))
                t.CustomSBBaud = XmlInt32(x);
            else if (IsTag(e, "CustomSBBits"))
                t.CustomSBBits = XmlInt32(x);
            else if (IsTag(e, "CustomSBStopBits"))
                t.CustomSBStopBits = XmlInt32(x);
            else if (IsTag(e, "CustomSBParity"))
                t.CustomSBParity = v;
            else if (IsTag(e, "CustomSBDisplayTime"))
                t.CustomSBDisplayTime = XmlInt32(x);
            else if (IsTag(e, "CustomSBWorldCupFormat"))
                t.CustomSBWorldCupFormat = v == u"T";
            else if (IsTag(e, "CustomSBTime"))
                t.CustomSBTime = v;
            else if (IsTag(e, "CustomSBClear"))
                t.CustomSBClear = v;
            else if (IsTag(e, "CustomSBLStart"))
                t.CustomSBLStart = v;
            else if (IsTag(e, "CustomSBLData"))
                t.CustomSBLData = v;
            else if (IsTag(e, "CustomSBLAlt"))
                t.CustomSBLAlt = v;
            else if (IsTag(e, "CustomSBLEnd"))
                t.CustomSBLEnd = v;
            else if (IsTag(e, "CustomSBLNum"))
                t.CustomSBLNum = XmlInt32(x);
            else if (IsTag(e, "CustomSBLFreeze"))
                t.CustomSBLFreeze = XmlInt32(x);
            else if (IsTag(e, "CustomSBUDPIP"))
                t.CustomSBUDPIP = WithoutLeadingGt(v);
            else if (IsTag(e, "CustomSBUDPPort"))
                t.CustomSBUDPPort = WithoutLeadingGt(v);
            else if (IsTag(e, "CustomSBUDPChecked"))
                t.CustomSBUDPChecked = WithoutLeadingGt(v) == u"Y";
        });
    });
}

void ReadImportOptionsXml(XmlReader &in, ImportType &im)
{
    GuardedVoid(Module, 918, [&] {
        im.UTF8 = false;
        ReadXmlSection(in, u"/ImportOptions", Module, 919, [&](const XmlElement &e) {
            if (IsTag(e, "Delimiter"))
                im.Delimiter = XmlInt32(e.Number);
            else if (IsTag(e, "LinesToIgnore"))
                im.LinesToIgnore = XmlInt32(e.Number);
            else if (IsTag(e, "OverwriteMethod"))
                im.OverwriteMethod = XmlInt32(e.Number);
            else if (IsTag(e, "Overwrite"))
                im.Overwrite = XmlInt32(e.Number);
            else if (IsTag(e, "ColumnUse"))
                im.ColumnUse << TrimBlanks(e.Value);
            else if (IsTag(e, "UTFEight"))
                im.UTF8 = e.Value == u"Y";
        });
    });
}

void ReadExportOptionsXml(XmlReader &in, ExportType &ex)
{
    GuardedVoid(Module, 920, [&] {
        ReadXmlSection(in, u"/ExportOptions", Module, 921, [&](const XmlElement &e) {
            if (IsTag(e, "Delimiter"))
                ex.Delimiter = XmlInt32(e.Number);
            else if (IsTag(e, "TimeFormat"))
                ex.TimeFormat = XmlInt32(e.Number);
            else if (IsTag(e, "Quoted"))
                ex.QuotedTextFields = e.Value == u"T";
            else if (IsTag(e, "Header"))
                ex.IncludeHeaderLine = e.Value == u"T";
            else if (IsTag(e, "UTFEight"))
                ex.ExportUTF8 = e.Value == u"T";
            else if (IsTag(e, "ExportColumn"))
                ex.ExportColumn << TrimBlanks(e.Value);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Reading the document

namespace {

// A CurrentRace of an older version names a race file ending in ".xml"; it becomes ".Pistora",
// and the file itself is renamed when it is a plain file that exists and no file of the new name
// does. The new name is the same file name in the same folder, so the rename never leaves it.
QString TakeCurrentRace(const QString &path)
{
    if (path.size() <= 4 || !path.endsWith(QLatin1String(".xml")))
        return path;
    const QString renamed = path.left(path.size() - 4) + QLatin1String(".Pistora");
    const QFileInfo old(path);
    const QFileInfo target(renamed);
    const bool oldIsRace = old.exists() && old.isFile() && !old.isSymLink();
    if (!oldIsRace)
        return old.exists() ? path : renamed; // a folder or link of that name is left alone
    if (target.exists())
        return path; // both exist: keep the one the file names
    return QFile::rename(path, renamed) ? renamed : path;
}

void TakeLogSerialPort(qint64 number)
{
    const qint32 port = XmlInt32(number);
    if (port != 0 && !TheSettingsWindows().LogSerialPortOffered(port)) {
        ThePrompts().warning(QStringLiteral("Serial Port ") + QString::number(port) + QStringLiteral("\r\r") +
                             QStringLiteral("Port for Serial Log Output not found. It will be set to 'none'."));
        TimingWindowSettings.LogSerialPort = 0;
        return;
    }
    TimingWindowSettings.LogSerialPort = port;
    if (port != 0)
        TheSettingsWindows().OpenLogSerialPort(port);
}

UDPBoardType *BoardOf(qint32 index)
{
    if (index == 0)
        return &ScoreboardSettings.UDPBoard[1];
    if (index == 2)
        return &ScoreboardSettings.UDPBoard[2];
    return nullptr;
}

} // namespace

bool ReadDefaultsDocument(XmlReader &in)
{
    return Guarded(Module, 922, false, [&] {
        DefaultsType &d = ProgramDefaults;
        d.RTNM[1] = QStringLiteral("Race 1");
        d.RTNM[2] = QStringLiteral("Race 2");
        d.RTNM[3] = QStringLiteral("Custom Text");
        SetGraphicsToDefault(d.ReportGraphics);
        ImportSettings.ColumnUse.clear();
        ExportSettings.ExportColumn.clear();

        bool rootFound = false;
        while (!in.AtEnd()) {
            if (in.Next().Tag == DefaultsRootTag) {
                rootFound = true;
                break;
            }
        }
        if (!rootFound)
            return false;

        bool firstElement = true;
        ReadXmlSection(in, QString(QLatin1Char('/') + DefaultsRootTag), Module, 923, [&](const XmlElement &e) {
            const bool first = firstElement;
            firstElement = false;
            const QString &v = e.Value;
            const qint64 x = e.Number;
            if (e.Tag == DefaultsFormTag) {
                // Written first by this program: the file holds every value that is not zero,
                // empty or false, so what it leaves out is zero, empty or false.
                if (first && x >= WholeDefaultsForm) {
                    const ReportGraphicsType pictures = d.ReportGraphics;
                    d = DefaultsType();
                    d.ReportGraphics = pictures;
                    // The factors writer leaves out a list choice of "none", so that is what a
                    // choice it left out was.
                    for (int n = 1; n <= 5; ++n) {
                        d.FFactors.SeedListUsed[n] = QStringLiteral("none");
                        d.FFactors.XCSeedListUsed[n] = QStringLiteral("none");
                        d.FFactors.SBSeedListUsed[n] = QStringLiteral("none");
                        d.FFactors.MastersSeedListUsed[n] = QStringLiteral("none");
                    }
                }
            } else if (IsTag(e, "Header")) {
                ReadHeaderXml(in, d.Header);
            } else if (IsTag(e, "Officials")) {
                ReadOfficialsXml(in, d.Officials);
            } else if (IsTag(e, "RunData")) {
                if (e.Index >= 1 && e.Index <= MaxRuns)
                    ReadRunDataXml(in, d.RunData[e.Index]);
                else
                    SkipSection(in, e.Tag);
            } else if (IsTag(e, "FFactors")) {
                ReadFFactorsXml(in, d.FFactors);
                d.FactorsUpdated2223x = false;
            } else if (IsTag(e, "Options")) {
                ReadOptionsXml(in, d.Options);
                ApplyProxySettings(d.Options);
            } else if (IsTag(e, "CurrentRace")) {
                d.CurrentRace = TakeCurrentRace(v);
            } else if (IsTag(e, "ClassData")) {
                ReadClassDataXml(in, e.Tag, d.ClassData);
            } else if (IsTag(e, "MastersClassData")) {
                ReadClassDataXml(in, e.Tag, d.MastersClassData);
            } else if (IsTag(e, "UseUsersSMTPServer")) {
                d.UseUsersSMTPServer = v == u"Y";
            } else if (IsTag(e, "FactorsUpdated2223x")) {
                d.FactorsUpdated2223x = v == u"Y";
            } else if (IsTag(e, "UsersSMTPServer")) {
                d.UsersSMTPServer = v;
            } else if (IsTag(e, "UsersSMTPUserName")) {
                d.UsersSMTPUserName = v;
            } else if (IsTag(e, "FTPProxyIP")) {
                d.FTPProxyIP = v;
            } else if (IsTag(e, "USCSAName")) {
                d.USCSAName = v;
            } else if (IsTag(e, "USCSAEmail")) {
                d.USCSAEmail = v;
            } else if (IsTag(e, "USCSAPhone")) {
                d.USCSAPhone = v;
            } else if (IsTag(e, "EmailTo")) {
                d.EmailTo = v;
            } else if (IsTag(e, "EmailFromName")) {
                d.EmailFromName = v;
            } else if (IsTag(e, "EmailFromEmail")) {
                d.EmailFromEmail = v;
            } else if (IsTag(e, "VolaPath")) {
                d.VolaPath = v;
            } else if (IsTag(e, "DSTOD1Text")) {
                d.DSTOD1Text = v;
            } else if (IsTag(e, "DSTOD2Text")) {
                d.DSTOD2Text = v;
            } else if (IsTag(e, "DSTOD3Text")) {
                d.DSTOD3Text = v;
            } else if (IsTag(e, "UsersSMTPPort")) {
                d.UsersSMTPPort = XmlInt32(x);
            } else if (IsTag(e, "FTPProxyPort")) {
                d.FTPProxyPort = XmlInt32(x);
            } else if (IsTag(e, "DakPortNum")) {
                d.DakPortNum = XmlInt32(x);
            } else if (e.Tag.startsWith(QLatin1String("Codi"))) {
                static const struct {
                    const char *tag;
                    qint32 DefaultsType::*field;
                } codi[] = {
                    {"CodiPortNum", &DefaultsType::CodiPortNum},
                    {"CodiTextColor", &DefaultsType::CodiTextColor},
                    {"CodiFont", &DefaultsType::CodiFont},
                    {"CodiTimeX", &DefaultsType::CodiTimeX},
                    {"CodiTimeY", &DefaultsType::CodiTimeY},
                    {"CodiToBeatX", &DefaultsType::CodiToBeatX},
                    {"CodiToBeatY", &DefaultsType::CodiToBeatY},
                    {"CodiPlaceX", &DefaultsType::CodiPlaceX},
                    {"CodiPlaceY", &DefaultsType::CodiPlaceY},
                    {"CodiFreezeTime", &DefaultsType::CodiFreezeTime},
                    {"CodiToBeatTime", &DefaultsType::CodiToBeatTime},
                    {"CodiFreezeInterval", &DefaultsType::CodiFreezeInterval},
                    {"CodiFreezeIntervalB", &DefaultsType::CodiFreezeIntervalB},
                    {"CodiFreezeSpeed", &DefaultsType::CodiFreezeSpeed},
                    {"CodiFreezeIntervalTime", &DefaultsType::CodiFreezeIntervalTime},
                };
                for (const auto &c : codi)
                    if (IsTag(e, c.tag)) {
                        d.*c.field = XmlInt32(x);
                        break;
                    }
            } else if (IsTag(e, "TimingData")) {
                ReadTimingDataXml(in, d.TimingData);
            } else if (IsTag(e, "ImportOptions")) {
                ReadImportOptionsXml(in, ImportSettings);
            } else if (IsTag(e, "ExportOptions")) {
                ReadExportOptionsXml(in, ExportSettings);
            } else if (IsTag(e, "UDPID")) {
                if (UDPBoardType *b = BoardOf(e.Index))
                    b->Address = v;
            } else if (IsTag(e, "UDPPort")) {
                if (UDPBoardType *b = BoardOf(e.Index))
                    b->Port = v;
            } else if (IsTag(e, "UDP")) {
                if (UDPBoardType *b = BoardOf(e.Index))
                    b->On = v == u"Y";
            } else if (IsTag(e, "ReportLanguage")) {
                d.ReportLanguage = XmlInt32(x);
                TheSettingsWindows().SetReportLanguage(d.ReportLanguage);
            } else if (IsTag(e, "SerialPortForLog")) {
                TakeLogSerialPort(x);
            } else if (IsTag(e, "SkeynaPort")) {
                TimingWindowSettings.SkeynaPort = XmlUInt16(x);
                TheSettingsWindows().ShowSkeynaPort(QStringLiteral("Port : ") +
                                                    QString::number(TimingWindowSettings.SkeynaPort));
            } else if (IsTag(e, "RTNM")) {
                if (e.Index >= 1 && e.Index <= MaxRTNMTexts)
                    d.RTNM[e.Index] = v;
            } else if (IsTag(e, "CondensedClass")) {
                ReportSettings.CondensedClass = true; // whatever the value
            } else if (IsTag(e, "CondensedYOB")) {
                ReportSettings.CondensedYOB = true;
            } else if (IsTag(e, "CondensedTeam")) {
                ReportSettings.CondensedTeam = true;
            } else if (IsTag(e, "CondensedClub")) {
                ReportSettings.CondensedClub = true;
            } else if (IsTag(e, "ZVConnectionMethod")) {
                OnlineSettings.ZVConnectionMethod = XmlInt32(x);
            } else if (IsTag(e, "ReportGraphics")) {
                ReadReportGraphicsXml(in, d.ReportGraphics);
            } else if (IsTag(e, "CRS")) {
                if (e.Index >= 1 && e.Index <= 4)
                    ReportSettings.ReportCRS[e.Index] = v;
            } else if (IsTag(e, "CaptureDiagnostics")) {
                OnlineSettings.CaptureDiagnostics = v == u"Y";
            } else if (IsTag(e, "DualLeftColor")) {
                TimingWindowSettings.DualLeftColor = v;
            } else if (IsTag(e, "DualRightColor")) {
                TimingWindowSettings.DualRightColor = v;
            } else if (IsTag(e, "RecentRace")) {
                PutRecentRaceFirst(d.RecentRace, v);
            } else if (IsTag(e, "DSReplacementGraphic")) {
                ScoreboardSettings.DSReplacementGraphic = v;
            }
        });
        return true;
    });
}

QString UnreadableDefaultsName(const QString &path)
{
    return Guarded(Module, 924, QString(), [&] {
        const QFileInfo info(path);
        const QString stamp = FromDateTimeValue(NowDateTime()).toString(QStringLiteral("yyyy-MM-dd HHmmss"));
        const QString base = info.completeBaseName() + QStringLiteral(" (unreadable ") + stamp;
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        QString candidate = info.dir().filePath(base + QLatin1Char(')') + suffix);
        for (int n = 2; QFileInfo::exists(candidate) && n < 1000; ++n)
            candidate = info.dir().filePath(base + QLatin1Char(' ') + QString::number(n) + QLatin1Char(')') + suffix);
        return candidate;
    });
}

namespace {

// Moves an unreadable defaults file out of the way, so that the next save cannot destroy what
// may still be recovered from it. Returns where it went; empty when it could not be moved.
QString KeepUnreadableFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    const QString kept = UnreadableDefaultsName(path);
    if (kept.isEmpty() || QFileInfo::exists(kept))
        return {};
    if (QFile::rename(path, kept))
        return kept;
    // It may be held open by another program: a copy keeps what it holds.
    if (CopyFileSafely(path, kept))
        return kept;
    return {};
}

} // namespace

DefaultsReadResult ReadDefaultsFile()
{
    DefaultsReadResult result;
    GuardedVoid(Module, 925, [&] {
        const QString path = DefaultsFileName();
        QByteArray bytes;
        bool readable = ReadWholeFile(path, &bytes);
        if (readable) {
            XmlReader in = XmlReader::FromBytes(bytes);
            readable = ReadDefaultsDocument(in);
            result.FailedElements = in.Failures();
        }
        if (readable) {
            result.Read = true;
            return;
        }
        result.KeptAs = KeepUnreadableFile(path);
        QString text = QStringLiteral("Unable to Read Defaults File\r\r");
        if (!result.KeptAs.isEmpty())
            text += QStringLiteral("The file was kept as\r") + result.KeptAs + QStringLiteral("\r");
        else if (QFileInfo::exists(path))
            text += QStringLiteral("The file could not be kept aside:\r") + path +
                    QStringLiteral("\rCopy it elsewhere before changing any setting.\r");
        text += QStringLiteral("A new defaults file will be created.");
        ThePrompts().error(text);
    });
    return result;
}

QString DefaultsFileName()
{
    return JoinPath(DataFolder, DefaultsFileBaseName);
}

QString OldDefaultsFileName()
{
    return JoinPath(DataFolder, OldDefaultsFileBaseName);
}

bool DefaultsFileExists()
{
    return Guarded("USSALib", 4001, false, [] { return QFileInfo(DefaultsFileName()).isFile(); });
}

} // namespace pistora
