/*
 * Fills the global defaults and settings records with recognisable values that a test can save,
 * read back and compare. FillSampleDefaults is the entry point: it resets each record, then sets
 * its fields, using the two helpers here for timing data and class tables and those of
 * RaceSamples.h for the race parts. Neighbouring fields mostly get different values, so that two
 * fields swapped on the way show up as well as one that is lost. A setting newly added to the
 * defaults file needs a value here, or the round trip cannot notice its loss.
 */
#pragma once

// Program defaults and window settings with every stored value set and none at its built-in or
// empty value, for the defaults-file round trips. Texts hold characters that need escaping or the
// code page, so that a value stored the wrong way shows.

#include "core/model/Defaults.h"
#include "core/model/ReportPictures.h"
#include "core/records/ImportExportSettings.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ReportSettings.h"
#include "core/records/ScoreboardSettings.h"
#include "core/records/TimingWindowSettings.h"
#include "support/RaceSamples.h"

namespace pistora::test {

// Fills the record in place without resetting it first, so fields not named here keep what the
// caller had in them. The arrays are filled from index 1; element 0 is left alone.
inline void FillSampleTimingData(TimingDataType &t)
{
    t.TimerSerialPort = 3;
    t.TimerSerialPortTwo = 4;
    t.TimerIndex = 17;
    // A negative index, so that reading it back as unsigned would show.
    t.TimerIndexTwo = -5;
    for (int course = 1; course <= TimerCourses; ++course) {
        for (int n = 1; n <= TimerMappingInputs; ++n) {
            // Course and input are both readable from the value: course 2, input 3 gives 43, and
            // -43 in the second table. The results have to fit a qint8, which ends at 127, so
            // larger limits for courses or inputs would need a smaller factor.
            t.TimerMapping[course][n] = qint8(course * 20 + n);
            t.TimerMappingTwo[course][n] = qint8(-(course * 20 + n));
        }
        for (int n = 1; n <= InputDelaysPerCourse; ++n)
            t.InputDelay[course][n] = 100 * course + n;
    }
    t.DualSimultaneousStart = true;
    t.SBSerialPort = 6;
    t.SBIndex = 9;
    t.SBWorldCupFormat = true;
    t.SBBaud = 9600;
    // The largest value of an unsigned 16-bit number, which a signed 16-bit field on the way would
    // turn negative.
    t.SBDisplayTime = 65535;
    for (int n = 1; n <= 3; ++n) {
        // Start and end interleave without repeating: 4 and 5, then 6 and 7, then 8 and 9.
        t.STStart[n] = 2 + 2 * n;
        t.STEnd[n] = 3 + 2 * n;
    }
    t.SBAlgeFormat = 1;
    t.TAG980output = 2;
    t.TAG980intensity = 7;
    t.SerialLAN = 1;
    t.LANTimerIndex = 3;
    t.USBTimerIndex = 1;
    t.LANTimerIP = QStringLiteral("192.168.0.9");
    t.LANTimerPort = 7000;
    t.CustomSBPort = 8;
    t.CustomSBBaud = 19200;
    t.CustomSBBits = 7;
    t.CustomSBStopBits = 2;
    t.CustomSBParity = QStringLiteral("E");
    t.CustomSBTime = QStringLiteral("<T> & \"t\"");
    // These are the plain characters of a character reference, not the control character itself.
    // The ampersand must be escaped when stored, or reading would try to decode the reference.
    t.CustomSBClear = QStringLiteral("&#2;clear");
    t.CustomSBDisplayTime = 12;
    t.CustomSBWorldCupFormat = true;
    // This one does start with the real control character 2, which XML 1.0 does not allow as it
    // stands. The hex escape ends before the s, since s is not a hex digit.
    t.CustomSBLStart = QStringLiteral("\x02start");
    t.CustomSBLData = QStringLiteral("data 'd'");
    t.CustomSBLAlt = QStringLiteral("alt");
    // An XML parser turns a bare CR LF into LF, so the line end survives only if the CR is written
    // in escaped form.
    t.CustomSBLEnd = QStringLiteral("end\r\n");
    t.CustomSBLNum = 8;
    t.CustomSBLFreeze = 5;
    t.CustomSBUDPIP = QStringLiteral("10.1.1.1");
    t.CustomSBUDPPort = QStringLiteral("4000");
    t.CustomSBUDPChecked = true;
}

inline void FillSampleClasses(ClassDataType &table, const QString &prefix)
{
    // With prefix U, item 1 becomes 15 and "U 1 élève & <co>". The bytes are UTF-8, two for each
    // accented letter, hence fromUtf8. The prefix is inserted before the number, so it must not
    // contain a place marker such as %2 itself.
    for (int i = 1; i <= MaxClassItems; ++i)
        table.ClassItem[i] = {10 + 5 * i, QString::fromUtf8("%1 %2 \xc3\xa9l\xc3\xa8ve & <co>").arg(prefix).arg(i)};
}

// ProgramDefaults and every window setting that the defaults file keeps.
inline void FillSampleDefaults()
{
    DefaultsType &d = ProgramDefaults;
    // Starting from a fresh record makes the result independent of what an earlier test or call
    // left in the global.
    d = DefaultsType();
    FillSampleHeader(d.Header, 1);
    FillSampleOfficials(d.Officials, 1);
    FillSampleRunData(d.RunData);
    FillSampleFactors(d.FFactors);
    d.Options.AutoSort = true;
    d.Options.AutoCapitalize = true;
    d.Options.MinutesPerSave = 5;
    d.Options.MinutesPerBackup = 15;
    d.Options.BackupsToKeep = 12;
    d.Options.AutoPrintLog = true;
    d.Options.ProxyServer = QStringLiteral("proxy.local");
    d.Options.ProxyUserName = QStringLiteral("crew & co");
    d.Options.ProxyPassword = QStringLiteral("S3cret<&>pw");
    d.Options.ProxyPort = 3128;
    d.CurrentRace = QStringLiteral("/races/Cup & Co.Pistora");
    // The number in each path shows whether the order of the list was kept.
    for (int i = 1; i <= MaxRecentRaces; ++i)
        d.RecentRace[i] = QStringLiteral("/races/Recent %1 <&>.Pistora").arg(i);
    FillSampleClasses(d.ClassData, QStringLiteral("U"));
    d.UseUsersSMTPServer = true;
    d.UsersSMTPServer = QStringLiteral("smtp.local");
    d.UsersSMTPUserName = QStringLiteral("mailer");
    d.UsersSMTPPort = 587;
    d.FTPProxyIP = QStringLiteral("10.2.2.2");
    d.FTPProxyPort = 2121;
    FillSampleTimingData(d.TimingData);
    FillSampleClasses(d.MastersClassData, QStringLiteral("M"));
    // Set apart from the items because the helper fills only ClassItem.
    d.MastersClassData.MastersMinAge = 25;
    d.HousekeepingSeason = 2022;
    d.DakPortNum = 2;
    // From here the Codi fields run from 11 to 25 without a repeat, so a value read into the wrong
    // field can be traced to its source.
    d.CodiPortNum = 11;
    d.CodiTextColor = 12;
    d.CodiFont = 13;
    d.CodiTimeX = 14;
    d.CodiTimeY = 15;
    d.CodiToBeatX = 16;
    d.CodiToBeatY = 17;
    d.CodiPlaceX = 18;
    d.CodiPlaceY = 19;
    d.CodiFreezeTime = 20;
    d.CodiToBeatTime = 21;
    d.CodiFreezeInterval = 22;
    d.CodiFreezeIntervalB = 23;
    d.CodiFreezeSpeed = 24;
    d.CodiFreezeIntervalTime = 25;
    for (int i = 1; i <= MaxRTNMTexts; ++i)
        d.RTNM[i] = QStringLiteral("Board text %1 <&>").arg(i);
    d.ReportLanguage = 1;
    d.USCSAName = QStringLiteral("Coach, Carl");
    d.USCSAEmail = QStringLiteral("coach@example.org");
    d.USCSAPhone = QStringLiteral("555-0100");
    SetGraphicsToDefault(d.ReportGraphics); // not stored: reading sets these
    d.EmailTo = QStringLiteral("results@example.org");
    d.EmailFromName = QString::fromUtf8("Ren\xc3\xa9 Secr\xc3\xa9taire");
    d.EmailFromEmail = QStringLiteral("secretary@example.org");
    d.VolaPath = QStringLiteral("/vola/events");
    d.DSTOD1Text = QStringLiteral("Line <1> & \"one\"");
    d.DSTOD2Text = QStringLiteral("Welcome");
    // Holds a CR LF inside the text, where trimming the ends would not hide a changed line break.
    d.DSTOD3Text = QStringLiteral("Third\r\nline");

    ImportSettings = ImportType();
    ImportSettings.Delimiter = 1;
    ImportSettings.LinesToIgnore = 2;
    ImportSettings.OverwriteMethod = 3;
    ImportSettings.Overwrite = 4;
    // The second entry is empty and the third is not, so a reader that skips empty entries would
    // move the third one up.
    ImportSettings.ColumnUse = {QStringLiteral("Bib"), QString(), QStringLiteral("Name & Club")};
    ImportSettings.UTF8 = true;
    ExportSettings = ExportType();
    ExportSettings.Delimiter = 2;
    ExportSettings.QuotedTextFields = true;
    ExportSettings.IncludeHeaderLine = true;
    ExportSettings.TimeFormat = 3;
    ExportSettings.ExportColumn = {QStringLiteral("Bib"), QStringLiteral("Run <1>")};
    ExportSettings.ExportUTF8 = true;
    ScoreboardSettings = ScoreboardSettingsType();
    ScoreboardSettings.UDPBoard[1] = {QStringLiteral("10.0.0.5"), QStringLiteral("3000"), true};
    ScoreboardSettings.UDPBoard[2] = {QStringLiteral("10.0.0.6"), QStringLiteral("3001"), true};
    ScoreboardSettings.DSReplacementGraphic = QStringLiteral("logo & co.png");
    ScoreboardSettings.MicrotabNumericOnly = true;
    ScoreboardSettings.MicrotabScrollSpeed = QStringLiteral("Fast");
    ScoreboardSettings.MicrotabBoardsWide = QStringLiteral("2");
    ReportSettings = ReportSettingsType();
    for (int n = 1; n <= 4; ++n)
        ReportSettings.ReportCRS[n] = QStringLiteral("Setting %1 <&>").arg(n);
    ReportSettings.CondensedClass = true;
    ReportSettings.CondensedYOB = true;
    ReportSettings.CondensedTeam = true;
    ReportSettings.CondensedClub = true;
    OnlineSettings = OnlineSettingsType();
    OnlineSettings.ZVConnectionMethod = 2;
    OnlineSettings.CaptureDiagnostics = true;
    TimingWindowSettings = TimingWindowSettingsType();
    // The only switch in these functions that is set to false; the others are set to true.
    TimingWindowSettings.TimerPrinting = false;
    TimingWindowSettings.SRTNumDevices = QStringLiteral("3");
    TimingWindowSettings.LogSerialPort = 5;
    TimingWindowSettings.SkeynaPort = 7600;
    TimingWindowSettings.DualLeftColor = QStringLiteral("Red");
    TimingWindowSettings.DualRightColor = QStringLiteral("Blue & Green");
}

} // namespace pistora::test
