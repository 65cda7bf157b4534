#pragma once

// A judged half for the keypad tests: three judges scoring round 1 (finals) of two runs, the
// best run counting; competitors 12 (Lane, Amy, heat A), 20 (Roe, Bea, heat B) and
// 31 (O'Hara & <Sons>, heat B).

#include "core/model/RaceData.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"

#include <QByteArray>

#include <cstring>

namespace pistora::test {

inline void AddJudgedCompetitor(const char *bib, const char *name, const char *team, QChar heat)
{
    SexType &half = CurrentHalf();
    CompetitorType &c = half.Comp[++half.NumberComps];
    c.Bib = QString::fromLatin1(bib);
    c.Name = QString::fromUtf8(name);
    c.Team = QString::fromLatin1(team);
    c.MastersSex = heat;
}

inline void MakeJudgedHalf(int judges = 3)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.SnowboardNumJudges = judges;
    h.SnowboardCurrentRound = 1;
    h.SnowboardBestOf = 2;
    h.SnowboardNumBest = 1;
    AddJudgedCompetitor("12", "Lane, Amy", "USA", QLatin1Char('A'));
    AddJudgedCompetitor("20", "Roe, Bea", "CAN", QLatin1Char('B'));
    AddJudgedCompetitor("31", "O'Hara & <Sons>", "IRL", QLatin1Char('B'));
}

// A stored run 1 of round 1 with the scores in hundredths.
inline void StoreRun(int position, std::initializer_list<int> scores, int run = 1)
{
    JudgedRunType &r = CurrentHalf().Comp[position].HalfPRound[1].Run[run];
    int j = 1;
    for (int s : scores)
        r.Score[j++] = quint16(s);
    r.Status = JudgedOK;
}

// A keypad record as the devices send it: each field followed by one more character.
inline Srt1000Record KeyPadRecord(qint32 device, const QByteArray &bib, const QByteArray &score)
{
    Srt1000Record record;
    record.Device = device;
    const QByteArray b = bib + "#";
    const QByteArray s = score + "#";
    std::memcpy(record.Field(14).data(), b.constData(), size_t(b.size()));
    std::memcpy(record.Field(10).data(), s.constData(), size_t(s.size()));
    return record;
}

} // namespace pistora::test
