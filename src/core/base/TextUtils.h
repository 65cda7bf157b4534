#pragma once

// Small routines that turn numbers, times and dates into fixed-width report and screen text, read
// numbers typed by the user or found in imported files, and tidy names. A blank is U+0020 only;
// upper- and lower-casing for comparing (bibs, codes, names, file names) and the word capitals
// touch the ASCII letters only; the automatic capitals cover the letters of the code page. Every routine is guarded: a failure inside
// it is recorded in the error trace and the routine returns empty text, 0 or false.
//
// The time of day in milliseconds is TimeOfDayMs() in Clock.h.

#include "core/base/Array1.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace pistora {

// Day names, 1 = Sunday; English month names; French month names in upper case as printed on
// French reports.
const Array1<QString, 7> &DayNames();
const Array1<QString, 12> &MonthNames();
const Array1<QString, 12> &FrenchMonthNames();

// ---- Text ----

QString TrimBlanks(const QString &text);
// Without leading and trailing white space: every character up to U+0020 (typed and imported
// numbers and times are read this way).
QString TrimWhiteSpace(const QString &text);
QString RemoveBlanks(const QString &text);
// Blanks appended (PadRight) or put in front (PadLeft) up to width; a longer text keeps its first
// width characters.
QString PadRight(const QString &text, int width);
QString PadLeft(const QString &text, int width);
// Centred in width, the odd spare blank on the right; a longer text keeps its first width
// characters.
QString CenterText(const QString &text, int width);
QString Blanks(int n);
QString RepeatChar(QChar character, int n);
// 'ABC' -> 'A B C'.
QString SpaceOutLetters(const QString &text);
// The ASCII letters a..z upper-cased, every other character unchanged (bibs, codes, names compared
// without regard to case).
QString UpperCaseAscii(const QString &text);
// Every small letter of the Windows-1252 code page upper-cased (a..z, the accented letters such as
// é, ë and ñ, š, œ, ž and ÿ), every other character unchanged: text shown or stored in capitals
// (the automatic capitals of typed names). Letters without a capital in the code page (ß) stay.
QString UpperCaseCp1252(const QString &text);
// Upper-cases every a..z at the start or after a blank or "-".
QString CapitalizeWords(const QString &text);
// The first word (up to the first blank) as 'Smith'; the rest unchanged.
QString ProperCaseFirstWord(const QString &text);
// Upper-cased (UpperCaseCp1252) when `autoCapitalize` (the AutoCapitalize option of the program
// defaults) is on.
QString ApplyAutoCapitalize(const QString &text, bool autoCapitalize);
// Removes every "<" with the text up to the next ">"; a "<" without a ">" after it is kept.
QString StripHtmlTags(const QString &text);
// From the first digit on; empty when there is none.
QString StripLeadingNonDigits(const QString &text);
QString Plural(const QString &word, qint64 count);
// True when the text without leading and trailing blanks is digits only (also when it is empty).
bool IsAllDigits(const QString &text);
QString BoolToTF(bool flag);
QString BoolToYN(bool flag);
// "Women"/"WOMEN" for half 2, "Men"/"MEN" otherwise.
QString GenderWord(int half);
QString GenderWordUpper(int half);
// '1st', '22nd', '13th', '111th', '0th'.
QString OrdinalSuffix(const QString &numberText);
// "Last, First" and the nation laid out as "Last, First      (NAT)" in 26 characters.
QString FormatOfficialWithNation(const QString &name, const QString &nation);
// A text as a button, menu item, tab or box title shows it: every "&" doubled, so a name from
// the race, a path or a fixed text with "&" never turns a letter (or a blank, "_") into a
// keyboard mnemonic. CaptionTextBack gives the text again.
QString CaptionText(const QString &text);
QString CaptionTextBack(const QString &caption);

// ---- Numbers ----

// A plain integer (optionally negative); 0 for anything else or a value beyond 64 bits.
qint64 StrToInt64Safe(const QString &text);
// Decimal text as a whole number of hundredths, thousandths or ten-thousandths; further decimals
// are dropped, a decimal group that is not digits reads as 0, and a result beyond 32 bits gives 0.
qint32 DecimalToHundredths(const QString &text);
qint32 DecimalToThousandths(const QString &text);
qint32 DecimalToTenThousandths(const QString &text);
// The nearest integer, exact halves away from zero (2.5 -> 3, -2.5 -> -3).
qint64 RoundHalfUp(double x);
// 10^n for n in 0..9, else 0.
qint32 PowerOfTen(int n);
// Decimal text right-aligned in width; width 0 leaves it as it is; a number too long for the
// width shows width "*" characters, so the column keeps its width and no wrong digits show.
QString IntToTextWidth(qint64 value, int width);
// IntToTextWidth, or width blanks when the value is 0.
QString IntToTextWidthOrBlank(qint64 value, int width);
// Leading zeros up to width (7 in width 2 -> '07'); a longer number is kept whole.
QString IntToTextZeroPad(qint64 value, int width);
// A scaled integer (points in hundredths, factors in ten-thousandths) with `decimals` decimals,
// right-aligned in width (0 = no alignment); too long for the width: width "*" characters.
QString ScaledToText(qint64 value, int width, int decimals);
QString ScaledToTextOrBlank(qint64 value, int width, int decimals);

// ---- Times and dates ----

// A run time or time of day in milliseconds with the decimals of `precision` (10, 100 or 1000;
// any other value shows hundredths), truncated: the whole-second part is 8 characters while under
// 100 hours ('    1:05.43'); right-aligned in width, where only leading blanks give way to a
// narrow width: a time whose digits do not fit is kept whole, never cut (a scoreboard field that
// must keep its width cuts for itself). Width 0 gives the empty text; a negative time gives
// "[-error]" whatever the width, and 0 the empty text.
QString FormatTimeMs(qint64 ms, int width, int precision);
// FormatTimeMs with thousandths.
QString FormatTimeMsThousandths(qint64 ms, int width);
// FormatTimeMs with hundredths on a cross-country sprint (`sprint`: XCRaceType 4), else tenths.
QString FormatTimeXC(qint64 ms, int width, bool sprint);
// Whole seconds as FormatTimeMs lays them out, without point and decimals; 0 gives width blanks.
QString FormatSeconds(qint64 seconds, int width);
// Microseconds with six decimals ('       5.432123' in width 15); empty for 0, for negative values
// and from 2147483647000 on.
QString FormatTime64(int width, qint64 microseconds);
// The same with four decimals.
QString FormatTime64TenThousandths(int width, qint64 microseconds);
// Minutes, an apostrophe, seconds and hundredths ('12'34.56', '  45.67'); 0 gives seven blanks.
QString FormatTimeApostrophe(qint64 ms);
// year * 10000 + month * 100 + day; 0 for an invalid date.
qint32 DateToYmd(const QDate &date);
// A yyyymmdd date in style 1..7 (1 'March 5, 2023', or '5 MARS 2023' when `french`: the report
// language of the program defaults is French; 2 ' 3/ 5/23', 3 '05-03-23', 4 '05-03-2023',
// 5 ' 3/ 5/2023', 6 'Sunday  3/ 5/2023', 7 'Sunday').
QString FormatYmdDate(qint32 ymd, int style, bool french);

} // namespace pistora
