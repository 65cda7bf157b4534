#pragma once

// Races for the results-file tests: a two-run FIS slalom of the USA, a cross-country race and an
// alpine parallel race, each in the men's half with every field the files read set, and readers
// that turn an XML document into a comparable list of its tokens.

#include "core/base/Clock.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"

#include "support/HandTimed.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QStringList>
#include <QXmlStreamReader>

namespace pistora::test {

inline OfficialType Official(const QString &name, const QString &number = QString())
{
    OfficialType o;
    o.Name = name;
    o.USSANum = number;
    return o;
}

inline void FillSkiDataHeader(HeaderDataType &h)
{
    h.Country = QStringLiteral("USA");
    h.LGB = QStringLiteral("USSA");
    h.ClubName = QStringLiteral("Mountain Racing Club");
    h.SkiAreaName = QStringLiteral("BIG SKY-north peak");
    h.State = QStringLiteral("MT");
    h.TimingEquipment = QStringLiteral("Alge TdC 8001");
    h.RaceName = QStringLiteral("Spring Cup <Men> & Friends");
    h.USSARaceCode = QStringLiteral("n0123");
    h.FisRaceCode = QStringLiteral("0123");
    h.RaceDate = ToDateValue(QDate(2025, 1, 18));
    h.RaceLevel = QLatin1Char('F');
    h.RaceType = 2; // slalom
    h.NumRuns = 2;
    h.RaceLocation = QStringLiteral("Headwaters");
    h.StartElev = 2400;
    h.FinishElev = 2220;
    h.CrsLength = 560;
    h.Weather = QStringLiteral("Sunny");
    h.Snow = QStringLiteral("Hard");
    h.StartTemp = -8;
    h.FinishTemp = -5;
    h.ScoredRace = true;
}

inline void FillSkiDataOfficials(SexType &half)
{
    OfficialsDataType &o = half.NonComp.Officials;
    o.TD = Official(QStringLiteral("Smith, John (USA)"));
    o.TDFISNumber = QStringLiteral("1234");
    o.Ref = Official(QStringLiteral("Jones, Mary (USA)"), QStringLiteral("E123456x"));
    o.ChiefOfRace = Official(QStringLiteral("Brown, Bob"), QStringLiteral("E2"));
    o.ChiefOfCrs = Official(QStringLiteral("Green, Al"), QStringLiteral("E3"));
    o.StartRef = Official(QStringLiteral("White, Sue"), QStringLiteral("E4"));
    o.FinishRef = Official(QStringLiteral("Black, Tom"), QStringLiteral("E5"));
    o.RaceAdmin = Official(QStringLiteral("Gray, Ann"), QStringLiteral("E6"));
    o.ChiefOfTC = Official(QStringLiteral("Timer, Tim"), QStringLiteral("E7"));
    o.CrsSetter1 = Official(QStringLiteral("van der Berg, Hans (NED)"), QStringLiteral("F1"));
    o.CrsSetter2 = Official(QString::fromUtf8("Dupr\xc3\xa9, Jean (FRA)"), QStringLiteral("F2"));
    RunDataType &run1 = half.NonComp.RunData[1];
    run1.Homologation = QStringLiteral("12345/01/22");
    run1.StartTime = 10.0 / 24.0;
    run1.NumGates = 58;
    run1.NumDirChanges = 56;
    run1.Forunner[1] = Official(QStringLiteral("Fast, Frank (CAN)"));
    RunDataType &run2 = half.NonComp.RunData[2];
    run2.StartTime = 13.5 / 24.0;
    run2.NumGates = 60;
    run2.NumDirChanges = 58;
}

inline CompetitorType &SkiDataCompetitor(const QString &name, const QString &fis, int year)
{
    CompetitorType &c = AddCompetitor();
    c.Name = name;
    c.FISNumber = fis;
    c.USSANumber = fis.isEmpty() ? QString() : QStringLiteral("X") + fis;
    c.Team = QStringLiteral("USA");
    c.ClubQuota = QStringLiteral("MRC");
    c.YearOfBirth = year;
    c.StartNumber = c.Bib;
    return c;
}

// A two-run FIS slalom of the USA (code 0123, TD 1234) in the men's half; the list is in bib order,
// which is not the result order.
inline void MakeAlpineSkiDataRace()
{
    SexType &half = Race.Sex[1];
    FillSkiDataHeader(half.NonComp.Header);
    FillSkiDataOfficials(half);
    CompetitorType &a = SkiDataCompetitor(QString::fromUtf8("M\xc3\xbcller, J\xc3\xb6rg"), QStringLiteral("500001"), 1998);
    Finished(a, 1, 50120);
    Finished(a, 2, 51000);
    CompetitorType &b = SkiDataCompetitor(QStringLiteral("Quick, Sam"), QStringLiteral("500002"), 5);
    Finished(b, 1, 49870);
    Finished(b, 2, 50500);
    CompetitorType &c = SkiDataCompetitor(QStringLiteral("Gate, Miss"), QStringLiteral("500003"), 2001);
    Finished(c, 1, 51500);
    c.Time[2].Status = StatusDSQ;
    c.Time[2].GateNumber = 12;
    c.Time[2].DSQRule = QStringLiteral("614.2");
    CompetitorType &d = SkiDataCompetitor(QStringLiteral("Fall, Down"), QString(), 0);
    d.Time[1].Status = StatusDNF;
    CompetitorType &e = SkiDataCompetitor(QStringLiteral("Late, Never"), QStringLiteral("500005"), 1999);
    e.Time[1].Status = StatusDNS;
}

// An individual cross-country race of Canada on a FIS level.
inline void MakeCrossCountrySkiDataRace()
{
    SexType &half = Race.Sex[1];
    HeaderDataType &h = half.NonComp.Header;
    FillSkiDataHeader(h);
    h.Country = QStringLiteral("CAN");
    h.XC = true;
    h.XCRaceType = 1;
    h.XCClassic = true;
    h.XCDistance = QStringLiteral(" 10 km ");
    h.XCHD = 45;
    h.XCMC = 30;
    h.XCTC = 380;
    h.NumRuns = 2; // the export counts a cross-country race as one run, on its copy
    h.XCJury[1] = Official(QStringLiteral("Nordic, Nils (NOR)"), QStringLiteral("J1"));
    h.XCJury[2] = Official(QStringLiteral("Skate, Kim"), QString());
    FillSkiDataOfficials(half);
    CompetitorType &a = SkiDataCompetitor(QStringLiteral("Long; Way, Lars"), QStringLiteral("3500001"), 1995);
    Finished(a, 1, 1500000);
    CompetitorType &b = SkiDataCompetitor(QStringLiteral("Short, Sven"), QStringLiteral("3500002"), 1996);
    Finished(b, 1, 1450000);
    CompetitorType &c = SkiDataCompetitor(QStringLiteral("Slow, Stan"), QStringLiteral("3500003"), 1997);
    c.Time[1].Status = StatusDNF;
}

// An alpine parallel slalom of the USA on a FIS level, already in bracket order, qualified on the
// total of both courses.
inline void MakeParallelSkiDataRace()
{
    SexType &half = Race.Sex[1];
    HeaderDataType &h = half.NonComp.Header;
    FillSkiDataHeader(h);
    h.RaceType = 7;
    h.PGSPSL = 1;
    h.PGSHowQualify = 1;
    h.PGSNumQualify = 0;
    FillSkiDataOfficials(half);
    const int times[] = {30100, 30500, 31000, 31200, 31300, 31400};
    for (int i = 0; i < 6; ++i) {
        CompetitorType &c = SkiDataCompetitor(QStringLiteral("Racer%1, Pat").arg(i + 1),
                                              QStringLiteral("60000%1").arg(i + 1), 2000);
        Finished(c, 1, times[i]);
        Finished(c, 2, times[i] + 400);
    }
    CompetitorType &out = SkiDataCompetitor(QStringLiteral("Out, Ollie"), QStringLiteral("600007"), 2000);
    out.Time[1].Status = StatusDSQ;
}

// The tokens of an XML document ("<Tag a=v>", "text", "</Tag>"), blanks between elements left
// out; the document's first error when it is not well formed.
struct XmlTokens {
    QStringList Tokens;
    QString Error;
};

inline XmlTokens ReadXmlTokens(const QByteArray &bytes)
{
    XmlTokens out;
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            QString t = u'<' + r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                t += u' ' + a.name().toString() + u'=' + a.value().toString();
            out.Tokens << t + u'>';
        } else if (r.isEndElement()) {
            out.Tokens << QStringLiteral("</") + r.name().toString() + u'>';
        } else if (r.isCharacters() && !r.isWhitespace()) {
            out.Tokens << r.text().toString();
        }
    }
    if (r.hasError())
        out.Error = r.errorString();
    return out;
}

// The text of the first element of that name; a null text when there is none.
inline QString FirstElementText(const QByteArray &bytes, const QString &name)
{
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == name)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return QString();
}

} // namespace pistora::test
