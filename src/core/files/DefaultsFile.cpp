#include "core/files/DefaultsFile.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/files/FieldCodecs.h"
#include "core/files/FileUtils.h"
#include "core/records/ImportExportSettings.h"
#include "core/records/OnlineSettings.h"
#include "core/files/DataFolder.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/model/ProxySettings.h"
#include "core/files/RaceFile.h"
#include "core/files/SeasonHousekeeping.h"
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

// Older files wrote some keys with a ">" after the tag name, so their values begin with ">".
QString WithoutLeadingGt(const QString &value)
{
    return value.startsWith(QLatin1Char('>')) ? value.mid(1) : value;
}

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

// ---- value encodings of the defaults file ---------------------------------------------------

struct TextAfterGt : XmlText {
    static void Take(const XmlElement &e, QString &value) { value = WithoutLeadingGt(e.Value); }
};

struct FlagYNAfterGt : XmlFlagYN {
    static void Take(const XmlElement &e, bool &value) { value = WithoutLeadingGt(e.Value) == u"Y"; }
};

// Only ever the protected form; the plain and the older scrambled forms are read, never written.
// The protected form opens for this user only, and the scrambled one cannot be carried over:
// either way the user types the password again when it reads as empty.
struct ProxyPasswordSealed : XmlText {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        const QString sealed = ProtectSecret(value);
        if (!sealed.isEmpty())
            out.Element(level, tag, index, sealed);
    }
    static void Take(const XmlElement &e, QString &value)
    {
        value = IsProtectedSecret(e.Value) ? UnprotectSecret(e.Value) : QString();
    }
};

// The masters minimum age, taken only from 1 to 99; any other value is left out without a fault.
struct MinimumAge : XmlInteger {
    static void Take(const XmlElement &e, qint32 &value)
    {
        if (e.Number >= 1 && e.Number <= 99)
            value = qint32(e.Number);
    }
};

// The proxy settings reach every HTTP client as soon as they are read.
struct OptionsSection : XmlSection<&OptionsFields> {
    static void Take(XmlReader &in, const XmlElement &e, OptionsType &options)
    {
        XmlSection<&OptionsFields>::Take(in, e, options);
        ApplyProxySettings(options);
    }
};

struct CurrentRacePath : XmlText {
    static void Take(const XmlElement &e, QString &value) { value = TakeCurrentRace(e.Value); }
};

// The timing log's serial echo: a port the window does not offer becomes "none", with a warning;
// any other is opened.
struct LogSerialPort : XmlInteger {
    static void Take(const XmlElement &e, qint32 &value)
    {
        const qint32 port = XmlInt32(e.Number);
        if (port != 0 && !TheSettingsWindows().LogSerialPortOffered(port)) {
            ThePrompts().warning(QStringLiteral("Serial Port ") + QString::number(port) + QStringLiteral("\r\r") +
                                 QStringLiteral("Port for Serial Log Output not found. It will be set to 'none'."));
            value = 0;
            return;
        }
        value = port;
        if (port != 0)
            TheSettingsWindows().OpenLogSerialPort(port);
    }
};

// The companion server's port, shown on the main window's companion tab.
struct CompanionPort : XmlInteger {
    static void Take(const XmlElement &e, quint16 &value)
    {
        value = XmlUInt16(e.Number);
        TheSettingsWindows().ShowSkeynaPort(QStringLiteral("Port : ") + QString::number(value));
    }
};

// The report language, ticked in the main window's menu.
struct ReportLanguageChoice : XmlInteger {
    static void Take(const XmlElement &e, qint32 &value)
    {
        value = XmlInt32(e.Number);
        TheSettingsWindows().SetReportLanguage(value);
    }
};

// The recent races, the oldest first, so that putting each first as it is read leaves them in
// their order of recency.
struct RecentRaces {
    static void Put(XmlWriter &out, int level, QLatin1String tag, int, const Array1<QString, MaxRecentRaces> &recent)
    {
        for (int i = MaxRecentRaces; i >= 1; --i)
            if (!recent[i].isEmpty())
                out.Element(level, tag, 0, recent[i]);
    }
    static void Take(const XmlElement &e, Array1<QString, MaxRecentRaces> &recent) { PutRecentRaceFirst(recent, e.Value); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The sections of the defaults file. The level of a section's elements is one below its own.

namespace {

using OT = OptionsType;

constexpr FieldRow<OT> OptionsRows[] = {
    Field<XmlFlagYN, &OT::AutoSort>("AutoSort", Written::Always),
    Field<XmlFlagYN, &OT::AutoCapitalize>("AutoCapitalize", Written::Always),
    // Always, so that "never" (0) is kept whatever the reader starts from.
    Field<XmlInteger, &OT::MinutesPerSave>("MinutesPerSave", Written::Always),
    Field<XmlInteger, &OT::MinutesPerBackup>("MinutesPerBackup", Written::Always),
    Field<XmlInteger, &OT::BackupsToKeep>("BackupsToKeep", Written::Always),
    Field<XmlFlagYN, &OT::AutoPrintLog>("AutoPrintLog", Written::Always),
    Field<XmlText, &OT::ProxyServer>("ProxyServer"),
    Field<XmlInteger, &OT::ProxyPort>("ProxyPort"),
    Field<XmlText, &OT::ProxyUserName>("ProxyUserName"),
    Field<ProxyPasswordSealed, &OT::ProxyPassword>("ProxyPasswordX"),
    // Older files: the server under its first name, and the password in the clear.
    Field<XmlText, &OT::ProxyServer>("Proxy").ReadOnly(),
    Field<XmlText, &OT::ProxyPassword>("ProxyPassword").ReadOnly(),
};

constexpr FieldRow<ClassItemType> ClassItemRows[] = {
    Field<XmlInteger, &ClassItemType::ClassAge>("ClassAge", Written::Always),
    Field<XmlText, &ClassItemType::ClassDescription>("ClassDescription", Written::Always),
};

using CD = ClassDataType;

constexpr FieldRow<CD> ClassItemsRow =
    Indexed<XmlSection<&ClassItemFields>, &CD::ClassItem>("ClassItem").SkippingOutOfRange();

constexpr FieldRow<CD> ClassDataRows[] = {
    ClassItemsRow,
    // The regular table has no minimum age, but one in the file is taken all the same.
    Field<MinimumAge, &CD::MastersMinAge>("MastersMinAge").ReadOnly(),
};

constexpr FieldRow<CD> MastersClassDataRows[] = {
    ClassItemsRow,
    // A level deeper than the classes, as the file has always had it.
    Field<MinimumAge, &CD::MastersMinAge>("MastersMinAge", [](qint32 age) { return age > 0; }).AtLevel(4),
};

using TD = TimingDataType;

constexpr FieldRow<TD> SpeedTrapInputRows[] = {
    Indexed<XmlInteger, &TD::STStart>("STStart"),
    Indexed<XmlInteger, &TD::STEnd>("STEnd"),
};

constexpr FieldRow<TD> TimingDataRows[] = {
    Field<XmlInteger, &TD::TimerSerialPort>("TimerSerialPort"),
    Field<XmlInteger, &TD::TimerIndex>("TimerIndex"),
    CourseIndexed<XmlInteger, &TD::TimerMapping>("TimerMapping"),
    Field<XmlInteger, &TD::TimerSerialPortTwo>("TimerSerialPortTwo"),
    Field<XmlInteger, &TD::TimerIndexTwo>("TimerIndexTwo"),
    CourseIndexed<XmlInteger, &TD::TimerMappingTwo>("TimerMappingTwo"),
    Field<XmlFlagYN, &TD::DualSimultaneousStart>("DualSimultaneousStart", Written::Always),
    // Ports and types are taken within −128..127, as the file's int8 keys are.
    Field<XmlIntegerAs<qint8>, &TD::SBSerialPort>("SBSerialPort"),
    Field<XmlIntegerAs<qint8>, &TD::SBIndex>("SBIndex"),
    Field<XmlFlagYN, &TD::SBWorldCupFormat>("SBWorldCupFormat"),
    CourseIndexed<XmlInteger, &TD::InputDelay>("InputDelay"),
    Field<XmlInteger, &TD::SBBaud>("SBBaud"),
    Field<XmlInteger, &TD::SBDisplayTime>("SBDisplayTime"),
    // Older files kept the display time under this name.
    Field<XmlInteger, &TD::SBDisplayTime>("NumIntervals").ReadOnly(),
    Interleaved(SpeedTrapInputRows),
    // The device count of the Summit SRT1000 window, as chosen there.
    FieldOf<TD, XmlText>("SRTNumDevices", [](auto &) -> QString & { return TimingWindowSettings.SRTNumDevices; },
                         [](const QString &count) { return StrToInt64Safe(count) != 0; }),
    Field<XmlInteger, &TD::SBAlgeFormat>("SBAlgeFormat", Written::Always),
    Field<XmlInteger, &TD::TAG980output>("TAG980output"),
    Field<XmlInteger, &TD::TAG980intensity>("TAG980intensity"),
    Field<XmlInteger, &TD::SerialLAN>("SerialLAN"),
    Field<XmlInteger, &TD::LANTimerIndex>("LANTimerIndex"),
    Field<XmlText, &TD::LANTimerIP>("LANTimerIP"),
    Field<XmlInteger, &TD::LANTimerPort>("LANTimerPort"),
    Field<XmlInteger, &TD::USBTimerIndex>("USBTimerIndex"),
    // The timing set-up window's "Enable Timer Printing", stored as its opposite.
    PairOf<TD, XmlPresence>(
        "TimerPrintingOff", [](const TD &) { return !TimingWindowSettings.TimerPrinting; },
        [](TD &, bool off) { TimingWindowSettings.TimerPrinting = !off; }),
    // Settings of the scoreboard windows, kept with the timing set-up.
    FieldOf<TD, XmlFlagYN>("MicrotabNumeric", [](auto &) -> bool & { return ScoreboardSettings.MicrotabNumericOnly; }),
    FieldOf<TD, XmlText>("MicrotabHundreds", [](auto &) -> QString & { return ScoreboardSettings.MicrotabScrollSpeed; },
                         Written::Always),
    FieldOf<TD, XmlText>("MicrotabWidth", [](auto &) -> QString & { return ScoreboardSettings.MicrotabBoardsWide; },
                         Written::Always),
    Field<XmlInteger, &TD::CustomSBPort>("CustomSBPort", Written::Always),
    Field<XmlInteger, &TD::CustomSBBaud>("CustomSBBaud", Written::Always),
    Field<XmlInteger, &TD::CustomSBBits>("CustomSBBits", Written::Always),
    Field<XmlInteger, &TD::CustomSBStopBits>("CustomSBStopBits", Written::Always),
    Field<XmlText, &TD::CustomSBParity>("CustomSBParity", Written::Always),
    Field<XmlInteger, &TD::CustomSBDisplayTime>("CustomSBDisplayTime", Written::Always),
    Field<XmlFlagTF, &TD::CustomSBWorldCupFormat>("CustomSBWorldCupFormat", Written::Always),
    Field<XmlText, &TD::CustomSBTime>("CustomSBTime", Written::Always),
    Field<XmlText, &TD::CustomSBClear>("CustomSBClear", Written::Always),
    Field<XmlText, &TD::CustomSBLStart>("CustomSBLStart"),
    Field<XmlText, &TD::CustomSBLData>("CustomSBLData"),
    Field<XmlText, &TD::CustomSBLAlt>("CustomSBLAlt"),
    Field<XmlText, &TD::CustomSBLEnd>("CustomSBLEnd"),
    Field<XmlInteger, &TD::CustomSBLNum>("CustomSBLNum", Written::Always),
    Field<XmlInteger, &TD::CustomSBLFreeze>("CustomSBLFreeze", Written::Always),
    Field<TextAfterGt, &TD::CustomSBUDPIP>("CustomSBUDPIP"),
    Field<TextAfterGt, &TD::CustomSBUDPPort>("CustomSBUDPPort"),
    Field<FlagYNAfterGt, &TD::CustomSBUDPChecked>("CustomSBUDPChecked", Written::Always),
};

constexpr FieldRow<ImportType> ImportOptionsRows[] = {
    Field<XmlInteger, &ImportType::Delimiter>("Delimiter", Written::Always),
    Field<XmlInteger, &ImportType::LinesToIgnore>("LinesToIgnore", Written::Always),
    Field<XmlInteger, &ImportType::OverwriteMethod>("OverwriteMethod", Written::Always),
    Field<XmlInteger, &ImportType::Overwrite>("Overwrite", Written::Always),
    Field<XmlTextEntries, &ImportType::ColumnUse>("ColumnUse", Written::Always),
    Field<XmlFlagYN, &ImportType::UTF8>("UTFEight", Written::Always),
};

constexpr FieldRow<ExportType> ExportOptionsRows[] = {
    Field<XmlInteger, &ExportType::Delimiter>("Delimiter", Written::Always),
    Field<XmlFlagTF, &ExportType::QuotedTextFields>("Quoted", Written::Always),
    Field<XmlFlagTF, &ExportType::IncludeHeaderLine>("Header", Written::Always),
    Field<XmlInteger, &ExportType::TimeFormat>("TimeFormat", Written::Always),
    Field<XmlTextEntries, &ExportType::ExportColumn>("ExportColumn", Written::Always),
    Field<XmlFlagTF, &ExportType::ExportUTF8>("UTFEight", Written::Always),
};

using D = DefaultsType;

void WriteFactorsPreset(XmlWriter &out, int level, const FieldRow<D> &row, int, const D &d)
{
    WriteSection(out, FFactorsFields(), d.FFactors, row.TagText(), 0, level);
}

// New factors undo the season's housekeeping, unless the file says further on that it is done.
void ReadFactorsPreset(XmlReader &in, const XmlElement &e, D &d)
{
    ReadSection(in, FFactorsFields(), d.FFactors, e.Tag);
    d.HousekeepingSeason = 0;
}

void ReadReportGraphicsPreset(XmlReader &in, const XmlElement &, D &d)
{
    ReadReportGraphicsXml(in, d.ReportGraphics);
}

// The two UDP outputs of the Daktronics window: board 1 under the tags alone, board 2 under the
// tags followed by 2.
constexpr qint16 UDPBoardIndexes[] = {0, 2};

UDPBoardType &UDPBoardOf(int index)
{
    return ScoreboardSettings.UDPBoard[index == 2 ? 2 : 1];
}

constexpr FieldRow<D> UDPBoardRows[] = {
    FieldOf<D, XmlText>("UDPID", [](auto &, int n) -> QString & { return UDPBoardOf(n).Address; }),
    FieldOf<D, XmlText>("UDPPort", [](auto &, int n) -> QString & { return UDPBoardOf(n).Port; }),
    FieldOf<D, XmlFlagYN>("UDP", [](auto &, int n) -> bool & { return UDPBoardOf(n).On; }),
};

constexpr FieldRow<D> RTNMRow = Indexed<XmlText, &D::RTNM>("RTNM");

// The season whose housekeeping is done, as "Y" under that season's own key
// ("FactorsUpdated2223x" for 2022 / 23); a key of any season is read, the latest one marked "Y"
// counting.
constexpr FieldRow<D> SeasonHousekeepingRow()
{
    FieldRow<D> row;
    row.When = Written::WhenSet;
    row.Write = [](XmlWriter &out, int level, const FieldRow<D> &, int, const D &d) {
        if (d.HousekeepingSeason <= 0)
            return;
        const QByteArray key = SeasonHousekeepingKey(d.HousekeepingSeason).toLatin1();
        out.Element(level, QLatin1String(key.constData(), key.size()), 0, u"Y");
    };
    row.ReadInline = [](XmlReader &, const XmlElement &e, D &d) {
        const int season = SeasonOfHousekeepingKey(e.Tag);
        if (season == 0)
            return false;
        if (e.Value == u"Y")
            d.HousekeepingSeason = std::max(d.HousekeepingSeason, season);
        else if (d.HousekeepingSeason == season)
            d.HousekeepingSeason = 0;
        return true;
    };
    return row;
}

constexpr FieldRow<D> DefaultsRows[] = {
    // Read by ReadDefaultsDocument, which takes it only as the first element.
    Derived<D, XmlInteger>(
        "DefaultsForm", [](const D &) { return WholeDefaultsForm; }, Written::Always),
    Field<XmlSection<&HeaderFields>, &D::Header>("Header", Written::Always),
    Field<XmlSection<&OfficialsFields>, &D::Officials>("Officials", Written::Always),
    Indexed<XmlSection<&RunDataFields>, &D::RunData>("RunData", Written::Always).SkippingOutOfRange(),
    CustomRow<D>("FFactors", &WriteFactorsPreset, &ReadFactorsPreset),
    Field<OptionsSection, &D::Options>("Options", Written::Always),
    Field<CurrentRacePath, &D::CurrentRace>("CurrentRace"),
    Field<XmlSection<&ClassDataFields>, &D::ClassData>("ClassData", Written::Always),
    Field<XmlFlagYN, &D::UseUsersSMTPServer>("UseUsersSMTPServer"),
    Field<XmlText, &D::UsersSMTPServer>("UsersSMTPServer"),
    Field<XmlText, &D::UsersSMTPUserName>("UsersSMTPUserName"),
    Field<XmlInteger, &D::UsersSMTPPort>("UsersSMTPPort"),
    Field<XmlText, &D::FTPProxyIP>("FTPProxyIP"),
    Field<XmlInteger, &D::FTPProxyPort>("FTPProxyPort"),
    SeasonHousekeepingRow(),
    Field<XmlSection<&TimingDataFields>, &D::TimingData>("TimingData", Written::Always),
    Field<XmlInteger, &D::DakPortNum>("DakPortNum"),
    Field<ReportLanguageChoice, &D::ReportLanguage>("ReportLanguage"),
    Field<XmlInteger, &D::CodiPortNum>("CodiPortNum"),
    Field<XmlInteger, &D::CodiTextColor>("CodiTextColor"),
    Field<XmlInteger, &D::CodiFont>("CodiFont"),
    Field<XmlInteger, &D::CodiTimeX>("CodiTimeX"),
    Field<XmlInteger, &D::CodiTimeY>("CodiTimeY"),
    Field<XmlInteger, &D::CodiToBeatX>("CodiToBeatX"),
    Field<XmlInteger, &D::CodiToBeatY>("CodiToBeatY"),
    Field<XmlInteger, &D::CodiPlaceX>("CodiPlaceX"),
    Field<XmlInteger, &D::CodiPlaceY>("CodiPlaceY"),
    Field<XmlInteger, &D::CodiFreezeTime>("CodiFreezeTime"),
    Field<XmlInteger, &D::CodiToBeatTime>("CodiToBeatTime"),
    Field<XmlInteger, &D::CodiFreezeInterval>("CodiFreezeInterval"),
    Field<XmlInteger, &D::CodiFreezeIntervalB>("CodiFreezeIntervalB"),
    Field<XmlInteger, &D::CodiFreezeSpeed>("CodiFreezeSpeed"),
    Field<XmlInteger, &D::CodiFreezeIntervalTime>("CodiFreezeIntervalTime"),
    // The last-used competitor import and export settings.
    FieldOf<D, XmlSection<&ImportOptionsFields>>("ImportOptions", [](auto &) -> ImportType & { return ImportSettings; },
                                                 Written::Always),
    FieldOf<D, XmlSection<&ExportOptionsFields>>("ExportOptions", [](auto &) -> ExportType & { return ExportSettings; },
                                                 Written::Always),
    FieldOf<D, LogSerialPort>("SerialPortForLog", [](auto &) -> qint32 & { return TimingWindowSettings.LogSerialPort; },
                              Written::Always),
    Field<XmlSection<&MastersClassDataFields>, &D::MastersClassData>("MastersClassData", Written::Always),
    RTNMRow,
    FieldOf<D, CompanionPort>("SkeynaPort", [](auto &) -> quint16 & { return TimingWindowSettings.SkeynaPort; },
                              Written::Always),
    Field<XmlText, &D::USCSAName>("USCSAName"),
    Field<XmlText, &D::USCSAEmail>("USCSAEmail"),
    Field<XmlText, &D::USCSAPhone>("USCSAPhone"),
    Field<XmlText, &D::EmailTo>("EmailTo"),
    Field<XmlText, &D::EmailFromName>("EmailFromName"),
    Field<XmlText, &D::EmailFromEmail>("EmailFromEmail"),
    Field<XmlText, &D::VolaPath>("VolaPath"),
    Field<XmlText, &D::DSTOD1Text>("DSTOD1Text", Written::Always),
    Field<XmlText, &D::DSTOD2Text>("DSTOD2Text", Written::Always),
    Field<XmlText, &D::DSTOD3Text>("DSTOD3Text", Written::Always),
    FieldOf<D, XmlInteger>("ZVConnectionMethod", [](auto &) -> qint32 & { return OnlineSettings.ZVConnectionMethod; },
                           Written::Always),
    // Condensed report columns: a check box switched off is left out, and reading never
    // switches one off.
    FieldOf<D, XmlPresence>("CondensedClass", [](auto &) -> bool & { return ReportSettings.CondensedClass; }),
    FieldOf<D, XmlPresence>("CondensedYOB", [](auto &) -> bool & { return ReportSettings.CondensedYOB; }),
    FieldOf<D, XmlPresence>("CondensedTeam", [](auto &) -> bool & { return ReportSettings.CondensedTeam; }),
    FieldOf<D, XmlPresence>("CondensedClub", [](auto &) -> bool & { return ReportSettings.CondensedClub; }),
    // The settings of other windows, a level up as the file has always had them.
    InterleavedOver(UDPBoardIndexes, UDPBoardRows).AtLevel(1),
    IndexedOf<D, XmlText>("CRS", 1, 4, [](auto &, int n) -> QString & { return ReportSettings.ReportCRS[n]; }).AtLevel(1),
    FieldOf<D, XmlFlagYN>("CaptureDiagnostics", [](auto &) -> bool & { return OnlineSettings.CaptureDiagnostics; })
        .AtLevel(1),
    FieldOf<D, XmlText>("DualLeftColor", [](auto &) -> QString & { return TimingWindowSettings.DualLeftColor; },
                        Written::Always)
        .AtLevel(1),
    FieldOf<D, XmlText>("DualRightColor", [](auto &) -> QString & { return TimingWindowSettings.DualRightColor; },
                        Written::Always)
        .AtLevel(1),
    Field<RecentRaces, &D::RecentRace>("RecentRace", Written::Always).AtLevel(1),
    FieldOf<D, XmlText>("DSReplacementGraphic",
                        [](auto &) -> QString & { return ScoreboardSettings.DSReplacementGraphic; }, Written::Always)
        .AtLevel(1),
    // Older files kept the default report pictures here.
    CustomRow<D>("ReportGraphics", nullptr, &ReadReportGraphicsPreset),
};

} // namespace

const FieldTable<OptionsType> &OptionsFields()
{
    static const FieldTable<OptionsType> table(OptionsRows, {.WriteLine = 101, .ReadLine = 102, .ElementLine = 103});
    return table;
}

const FieldTable<ClassItemType> &ClassItemFields()
{
    static const FieldTable<ClassItemType> table(
        ClassItemRows, {.ElementLine = 104, .Holds = [](const ClassItemType &item, const XmlWriter &) {
                            return item.ClassAge != 0 || !item.ClassDescription.isEmpty();
                        }});
    return table;
}

const FieldTable<ClassDataType> &ClassDataFields()
{
    static const FieldTable<ClassDataType> table(ClassDataRows, {.WriteLine = 105, .ReadLine = 106, .ElementLine = 107});
    return table;
}

const FieldTable<ClassDataType> &MastersClassDataFields()
{
    static const FieldTable<ClassDataType> table(MastersClassDataRows,
                                                 {.WriteLine = 108, .ReadLine = 109, .ElementLine = 110});
    return table;
}

const FieldTable<TimingDataType> &TimingDataFields()
{
    static const FieldTable<TimingDataType> table(TimingDataRows, {.WriteLine = 111, .ReadLine = 112, .ElementLine = 113});
    return table;
}

const FieldTable<ImportType> &ImportOptionsFields()
{
    static const FieldTable<ImportType> table(ImportOptionsRows, {.WriteLine = 114,
                                                                 .ReadLine = 115,
                                                                 .ElementLine = 116,
                                                                 // A file without the key reads as not UTF-8.
                                                                 .BeforeReading = [](ImportType &im) { im.UTF8 = false; }});
    return table;
}

const FieldTable<ExportType> &ExportOptionsFields()
{
    static const FieldTable<ExportType> table(ExportOptionsRows, {.WriteLine = 117, .ReadLine = 118, .ElementLine = 119});
    return table;
}

const FieldTable<DefaultsType> &DefaultsFields()
{
    static const FieldTable<DefaultsType> table(DefaultsRows, {.ElementLine = 120});
    return table;
}

// ---------------------------------------------------------------------------------------------
// Section writers

void WriteOptionsXml(XmlWriter &out, const OptionsType &options)
{
    WriteSection(out, OptionsFields(), options, QLatin1String("Options"), 0, 2);
}

void WriteClassDataXml(XmlWriter &out, const QString &tag, const ClassDataType &table)
{
    const QByteArray latin = tag.toLatin1();
    const auto &fields = tag == QLatin1String("MastersClassData") ? MastersClassDataFields() : ClassDataFields();
    WriteSection(out, fields, table, QLatin1String(latin.constData(), latin.size()), 0, 2);
}

void WriteTimingDataXml(XmlWriter &out, const TimingDataType &timing)
{
    WriteSection(out, TimingDataFields(), timing, QLatin1String("TimingData"), 0, 2);
}

void WriteImportExportOptionsXml(XmlWriter &out, const ImportType &import, const ExportType &exportSettings)
{
    WriteSection(out, ImportOptionsFields(), import, QLatin1String("ImportOptions"), 0, 2);
    WriteSection(out, ExportOptionsFields(), exportSettings, QLatin1String("ExportOptions"), 0, 2);
}

void WriteRTNMXml(XmlWriter &out, const Array1<QString, MaxRTNMTexts> &texts)
{
    GuardedVoid(Module, 121, [&] {
        DefaultsType defaults;
        defaults.RTNM = texts;
        WriteRow(out, RTNMRow, defaults, 2);
    });
}

// ---------------------------------------------------------------------------------------------
// The document

void WriteDefaultsDocument(XmlWriter &out)
{
    GuardedVoid(Module, 122, [&] {
        WriteXmlDeclaration(out);
        const QByteArray root = DefaultsRootTag.toLatin1();
        out.OpenTag(0, QLatin1String(root.constData(), root.size()));
        WriteFields(out, DefaultsFields(), ProgramDefaults, 2);
        out.CloseTag(0, QLatin1String(root.constData(), root.size()));
    });
}

namespace {

// A defaults file read in part that the user chose to keep as it was found: never saved over in
// this run.
QString KeptDefaultsFile;

} // namespace

bool SaveDefaultsFile()
{
    return Guarded(Module, 123, false, [] {
        const QString path = DefaultsFileName();
        if (!KeptDefaultsFile.isEmpty() && KeptDefaultsFile == path)
            return false;
        if (!EnsureFileWritable(path))
            return false;
        XmlWriter out(XmlFileMode);
        WriteDefaultsDocument(out);
        QString error;
        const QByteArray bytes = out.Bytes();
        if (!WriteFileSafely(path, bytes, &error)) {
            ThePrompts().error(QStringLiteral("Unable to Save Defaults File"));
            return false;
        }
        // What an earlier save that was killed before its end left beside the file goes to the
        // backups folder.
        MoveSaveLeftovers(path, bytes.left(bytes.indexOf(">\r\n", bytes.indexOf(DefaultsRootTag.toLatin1())) + 3),
                          BackupsFolder());
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Section readers

void ReadOptionsXml(XmlReader &in, OptionsType &options)
{
    ReadSection(in, OptionsFields(), options, u"Options");
}

void ReadClassDataXml(XmlReader &in, const QString &tag, ClassDataType &table)
{
    const auto &fields = tag == QLatin1String("MastersClassData") ? MastersClassDataFields() : ClassDataFields();
    ReadSection(in, fields, table, tag);
}

void ReadTimingDataXml(XmlReader &in, TimingDataType &timing)
{
    ReadSection(in, TimingDataFields(), timing, u"TimingData");
}

void ReadImportOptionsXml(XmlReader &in, ImportType &import)
{
    ReadSection(in, ImportOptionsFields(), import, u"ImportOptions");
}

void ReadExportOptionsXml(XmlReader &in, ExportType &exportSettings)
{
    ReadSection(in, ExportOptionsFields(), exportSettings, u"ExportOptions");
}

// ---------------------------------------------------------------------------------------------
// Reading the document

bool ReadDefaultsDocument(XmlReader &in)
{
    return Guarded(Module, 124, false, [&] {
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
        ReadXmlSection(in, QString(QLatin1Char('/') + DefaultsRootTag), Module, 125, [&](const XmlElement &e) {
            const bool first = std::exchange(firstElement, false);
            if (e.Tag != DefaultsFormTag) {
                ReadField(in, DefaultsFields(), d, e);
                return;
            }
            // Written first by this program: the file holds every value that is not zero, empty
            // or false, so what it leaves out is zero, empty or false.
            if (first && e.Number >= WholeDefaultsForm) {
                const ReportGraphicsType pictures = d.ReportGraphics;
                d = DefaultsType();
                d.ReportGraphics = pictures;
                // The factors writer leaves out a list choice of "none", so that is what a choice
                // it left out was.
                for (int n = 1; n <= 5; ++n) {
                    d.FFactors.SeedListUsed[n] = QStringLiteral("none");
                    d.FFactors.XCSeedListUsed[n] = QStringLiteral("none");
                    d.FFactors.SBSeedListUsed[n] = QStringLiteral("none");
                    d.FFactors.MastersSeedListUsed[n] = QStringLiteral("none");
                }
            }
        });
        return true;
    });
}

QString UnreadableDefaultsName(const QString &path)
{
    return Guarded(Module, 126, QString(), [&] {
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

namespace {

// A defaults file that ends before its defaults do: kept as found in the backups folder, and
// saved over only when the user chooses so (never when no copy could be made).
void KeepDefaultsReadInPart(const QString &path, DefaultsReadResult &result)
{
    result.CutShort = true;
    result.KeptAs = KeepFileAsFound(path);
    QString text = path + QStringLiteral("\r\rNot all of the defaults file could be read: it ends before the "
                                         "settings do. It may have been cut short (by a copy, a full disk or a "
                                         "memory stick taken out).");
    bool saveOver = false;
    if (result.KeptAs.isEmpty()) {
        text += QStringLiteral("\r\rNo copy of it could be kept, so the settings will not be saved over it. Copy it "
                               "elsewhere before changing any setting.");
        ThePrompts().warning(text);
    } else {
        text += QStringLiteral("\r\rThe file as it was found has been kept as:\r\r") + result.KeptAs +
                QStringLiteral("\r\rSave the settings over this file from now on?\r(No: the file stays as it was "
                               "found, and settings changed now are not kept.)");
        saveOver = ThePrompts().ask(text, PromptKind::Warning, {PromptButton::Yes, PromptButton::No},
                                    PromptButton::No) == PromptButton::Yes;
    }
    result.KeptAsFound = !saveOver;
    KeptDefaultsFile = saveOver ? QString() : path;
}

} // namespace

DefaultsReadResult ReadDefaultsFile()
{
    DefaultsReadResult result;
    GuardedVoid(Module, 127, [&] {
        const QString path = DefaultsFileName();
        KeptDefaultsFile.clear();
        QByteArray bytes;
        bool readable = ReadWholeFile(path, &bytes);
        bool cutShort = false;
        if (readable) {
            XmlReader in = XmlReader::FromBytes(bytes);
            readable = ReadDefaultsDocument(in);
            result.FailedElements = in.Failures();
            cutShort = in.Truncated();
        }
        if (readable) {
            result.Read = true;
            if (cutShort)
                KeepDefaultsReadInPart(path, result);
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
    return Guarded("USSALib", 301, false, [] { return QFileInfo(DefaultsFileName()).isFile(); });
}

} // namespace pistora
