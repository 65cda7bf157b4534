#pragma once

// What a report routine is told of the report it writes, instead of reading program-wide flags:
// the form (text or graphic), whether the penalty calculation also goes into the graphic table,
// whether it is the national pass of a FIS race, and the time precision of the half. The caller
// builds it (ReportContextOf) and hands it down with the writer the lines go to.

namespace pistora {

struct HeaderDataType;
struct SexType;

struct ReportContext {
    // The graphic form: the routine fills the graphic report table instead of (or besides) text
    // lines; the shared blocks fill the bands' fields and the report language looks in the
    // graphic labels first.
    bool Graphic = false;
    // The penalty calculation also appends its rows to the graphic report table (the graphic
    // penalty report's own calculation).
    bool GraphicPenalty = false;
    // The national pass of a FIS race: the penalty is computed with the race level "U" and the
    // national points (NationalPassScope) for the one calculation.
    bool NationalPass = false;
    // 10 (tenths) or 100 (hundredths): the decimals of the half's times (TimePrecisionOf).
    int TimePrecision = 100;
    // The half the report is about, when it is not the current one (a results file's work copy,
    // whose race code may be the other sex's); nullptr: the current half.
    const SexType *Half = nullptr;
};

// The context of a report of the half with this header: the form as asked, its time precision.
ReportContext ReportContextOf(const HeaderDataType &header, bool graphic = false);

// The same context for the national pass of a FIS race.
ReportContext NationalPassOf(ReportContext context);

// The half a report with this context is about: its own half, else the current one.
const SexType &ReportHalf(const ReportContext &context);

} // namespace pistora
