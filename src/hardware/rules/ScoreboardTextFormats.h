#pragma once

// The lines of the text scoreboards: the TAG HL 980 alphanumeric board (types 13 and 23), the two
// text outputs for the ALGE RTNM board (14 and 15, one packet per competitor, repeated every
// second) and the Infomaster boards (18 and 19). The text outputs and the 3-line Infomaster look
// the competitor up by bib in the current half; everything else is a pure function.
//
// As with the numeric boards (ScoreboardFormats.h), a field too long for its place keeps its first
// characters (the TAG HL 980's time its last, BoardTimeField), so every field stays at its column.

#include <QString>
#include <QtGlobal>

namespace pistora {

// The TAG HL 980's brightness digit of an intensity item: 0 "3 Brightest" .. 2 "1 Low".
QChar Tag980Brightness(int intensityItem);

// Types 13 and 23; `precision` is the decimals of the time (10, 100, 1000).
QString Tag980ResultLine(int type, const QString &bib, int place, qint64 ms, int intensityItem, int precision);
QString Tag980RunningLine(int type, const QString &runningBib, qint64 elapsedMs, int intensityItem);
// Nine messages, one per board line.
QString Tag980BlankLine();

// Types 18 and 19.
QString InfomasterResultLine(int type, const QString &bib, int place, qint64 ms);
QString InfomasterRunningLine(int type, const QString &runningBib, qint64 elapsedMs);
QString InfomasterBlankLine(int type);

// Text output 1: the packet laid out from its fields (bib 1-4, name 5-24, team 25-27, time 28-38,
// then the 49 characters of the leader part, the rank 88-91, the club 92-96 when `withClub`, CR).
QString TextOutput1Packet(const QString &bib, const QString &name, const QString &team, const QString &time,
                          const QString &leaderPart, int rank, const QString &club, bool withClub);
// The leader part: the difference (right-aligned in 8; empty for none), 10 blanks, the leader's name
// and time.
QString TextOutput1LeaderPart(const QString &difference, const QString &leaderName, const QString &leaderTime);
// Text output 2: bib, name, team and class, then three blocks of 15 (time and rank of run 1, of
// run 2 and combined), CR.
QString TextOutput2Packet(const QString &bib, const QString &name, const QString &team, const QString &compClass,
                          const QString &run1, const QString &run2, const QString &combined);
// A block of text output 2: the time right-aligned in 10 and the rank in 5 (blank for none).
QString TextOutput2Block(const QString &time, int rank);

// The text outputs' result and running packets for the competitor with the bib in the current half;
// empty when no competitor has the bib. `crs`: 1 first run, 2 second, 3 combined (0 cross-country);
// `run`: the run being timed. `elapsedIncludesRun1`: the running time given already holds the
// first-run time (the set-up's "Include 1st run time when displaying 2nd run elapsed").
QString TextOutputResultLine(int type, const QString &bib, int crs);
QString TextOutputRunningLine(int type, const QString &runningBib, int run, qint64 elapsedMs,
                              bool elapsedIncludesRun1);
// What the text outputs repeat once blanked.
QString TextOutputBlankLine();

} // namespace pistora
