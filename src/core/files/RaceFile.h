#pragma once

// The race file: both halves of the race with every section and competitor, the timing log and
// the keypad log, in the element format of XmlFormat.h. The section writers also build, in packet
// mode, the header and competitor packets of the companion program, and the defaults file uses the
// header, officials, run data and factors writers and readers.

#include "core/model/RaceData.h"
#include "core/model/TimingLogData.h"
#include "core/files/FieldTable.h"
#include "core/files/XmlFormat.h"

#include <QStringList>

namespace pistora {

// ---------------------------------------------------------------------------------------------
// Saving and opening

struct SaveRaceResult {
    bool Saved = false;     // the file now holds the race
    bool Relocated = false; // the file name was changed because its folder no longer exists; the
                            // caller saves the defaults so the new path is remembered
    QByteArray Digest;      // of the document written (RaceDocumentDigest), when Saved
};

// Writes `Race` to the file. When the file's folder no longer exists the race goes to the data
// folder under the same name, or "Copy" + n + "_" + name (n = 2..99) when that exists, and
// `fileName` (the caller's CurrentRace) becomes the new path, with a warning. The file is replaced
// whole or not at all: a failed save leaves the old file as it was and shows the save error.
SaveRaceResult SaveRaceFile(QString &fileName);

struct OpenRaceResult {
    // The file held a race and `Race` now holds what was read of it.
    bool RaceRead = false;
    // Every element was taken. False when an element failed (the error trace has it) or a
    // competitor did not fit: the race in memory is then not the whole file, and must not be
    // saved over it.
    bool Complete = false;
    int FailedElements = 0;
    // The file ended before the race did: its root element, or a record in it, is not closed
    // (a file cut short), or it could not be read to its end.
    bool CutShort = false;
    // The competitors that had no free slot, as "Men" / "Women" + ": " + bib + " " + name.
    QStringList NotPlaced;
};

// Clears `Race` and reads the file into it. When the file cannot be read, or holds no race, an
// error is shown and `Race` is left untouched (RaceRead false).
OpenRaceResult OpenRaceFile(const QString &fileName);

// The whole document, as SaveRaceFile writes it.
void WriteRaceDocument(XmlWriter &out, const RaceType &race);

// A digest of the document that SaveRaceFile would write for the race now (the timing and keypad
// logs included), built in pieces as a save is: two races with the same digest write the same file.
QByteArray RaceDocumentDigest(const RaceType &race);

// Reads the root element of a document into `race` (cleared by the caller); returns the
// competitors that did not fit.
QStringList ReadRaceFileRoot(XmlReader &in, RaceType &race);

// ---------------------------------------------------------------------------------------------
// The tables of the sections (FieldTable.h): each section is described once, and its writer and
// reader below both run its table. The defaults file uses the header, officials, run data and
// factors tables too.

const FieldTable<HeaderDataType> &HeaderFields();
const FieldTable<OfficialsDataType> &OfficialsFields();
const FieldTable<RunDataType> &RunDataFields();
const FieldTable<FFactorsDataType> &FFactorsFields();
const FieldTable<RTDataType> &RTDataFields();
const FieldTable<FISLiveDataType> &FISLiveDataFields();
const FieldTable<NotesType> &NotesFields();
const FieldTable<EETDataType> &EETDataFields();
// A run of a competitor or a forerunner.
const FieldTable<TimeType> &TimeFields();
// A judged round ("HalfPRound") and its runs ("Run").
const FieldTable<HalfPipeScoresType> &HalfPRoundFields();
const FieldTable<JudgedRunType> &JudgedRunFields();
const FieldTable<BXScoresType> &BXRoundFields();
// The fields of a competitor; its section ("Comp") adds, around them, the companion's CompID and
// half (packets only) and the hidden mark.
const FieldTable<CompetitorType> &CompetitorFields();
const FieldTable<KeyPadLogType> &KeyPadLogFields();
const FieldTable<KeyPadLogRowType> &KeyPadLogRowFields();

// ---------------------------------------------------------------------------------------------
// Section writers (the mode is the writer's)

void WriteHeaderXml(XmlWriter &out, const HeaderDataType &header);
void WriteOfficialsXml(XmlWriter &out, const OfficialsDataType &officials);
void WriteRunDataXml(XmlWriter &out, const RunsDataType &runs);
void WriteFFactorsXml(XmlWriter &out, const FFactorsDataType &factors);
void WriteRTDataXml(XmlWriter &out, const RTDataType &rt);
void WriteFISLiveDataXml(XmlWriter &out, const FISLiveDataType &fisLive);
void WriteNotesXml(XmlWriter &out, const NotesType &notes);
void WriteEETDataXml(XmlWriter &out, const EETDataType &eet, int number);
// A run at level 3 ("Time1", "ForunnerTimes4"); nothing when the run holds nothing to write.
void WriteTimeXml(XmlWriter &out, const QString &tag, const TimeType &run);
void WriteHalfPRoundXml(XmlWriter &out, const HalfPipeScoresType &round, int number);
void WriteBXRoundXml(XmlWriter &out, const BXScoresType &round, int number);
// A competitor; in packet mode with its CompID and half ("M"/"F") first.
void WriteCompXml(XmlWriter &out, const CompetitorType &competitor, bool hidden, int half);
void WriteSexXml(XmlWriter &out, const SexType &sex, int half);
void WriteTimingLogXml(XmlWriter &out);
void WriteKeyPadLogXml(XmlWriter &out);

// The companion program's header notice of a half: "Header" + half, with the data "Header" + half
// + "|" + the header packet.
void QueueHeaderNotice(int half, const HeaderDataType &header);

// ---------------------------------------------------------------------------------------------
// Section readers, each called after its opening tag and reading up to its closing tag

void ReadHeaderXml(XmlReader &in, HeaderDataType &header);
void ReadOfficialsXml(XmlReader &in, OfficialsDataType &officials);
void ReadRunDataXml(XmlReader &in, RunDataType &run);
void ReadFFactorsXml(XmlReader &in, FFactorsDataType &factors);
void ReadRTDataXml(XmlReader &in, RTDataType &rt);
void ReadFISLiveDataXml(XmlReader &in, FISLiveDataType &fisLive);
void ReadNotesXml(XmlReader &in, NotesType &notes);
void ReadEETDataXml(XmlReader &in, EETDataType &eet);
// `tag` without its index ("Time", "ForunnerTimes"), as the closing tag reads.
void ReadTimeXml(XmlReader &in, const QString &tag, TimeType &run);
void ReadHalfPRoundXml(XmlReader &in, HalfPipeScoresType &round);
void ReadBXRoundXml(XmlReader &in, BXScoresType &round);
// One competitor into `slot`; `hidden` tells whether it is marked hidden.
void ReadCompXml(XmlReader &in, CompetitorType &slot, bool &hidden);
// One half; returns the competitors that did not fit (as in OpenRaceResult::NotPlaced).
QStringList ReadSexXml(XmlReader &in, RaceType &race, int half);
void ReadTimingLogXml(XmlReader &in);
void ReadKeyPadLogXml(XmlReader &in);
// The pictures of an older file's "ReportGraphics" section. Only the file name of a picture is
// kept: pictures are looked up in the data folder, never at a place a foreign file names.
void ReadReportGraphicsXml(XmlReader &in, ReportGraphicsType &pictures);

} // namespace pistora
