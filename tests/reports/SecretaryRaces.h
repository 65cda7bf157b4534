#pragma once

// Fixture races for the race secretary's and the technical delegate's reports, built into the
// men's half of Race from the start-list fixtures: a two-run giant slalom of any size (the
// twenty fixture competitors, then numbered ones), on the national level or a FIS level.

#include "reports/ResultsRaces.h"
#include "reports/StartListRaces.h"

namespace pistora::test {

// A two-run men's giant slalom of `count` competitors in start order: the twenty fixture
// competitors first, then "Racer 021, Anna" and on, bibs 100 + n.
inline void BuildSecretaryRace(int count, QChar level = QLatin1Char('U'))
{
    BuildAlpineRace();
    SexType &half = Race.Sex[1];
    half.NonComp.Header.RaceLevel = level;
    half.NumberComps = 0;
    AddField(half, AlpineField, std::min(count, 20));
    for (int n = 21; n <= count; ++n) {
        CompetitorType &c = half.Comp[++half.NumberComps];
        ClearCompetitor(c);
        c.StartNumber = QString::number(n);
        c.Bib = QString::number(100 + n);
        c.Name = QStringLiteral("Racer %1, Anna").arg(n, 3, 10, QLatin1Char('0'));
        c.Team = n % 3 == 0 ? QStringLiteral("CAN") : QStringLiteral("USA");
        c.ClubQuota = n % 2 == 0 ? QStringLiteral("AVSC") : QStringLiteral("SVSEF");
        c.CompClass = QStringLiteral("U19");
        c.YearOfBirth = 2000 + n % 10;
        c.USSANumber = QStringLiteral("E%1").arg(6400000 + n);
        c.FISNumber = QStringLiteral("%1").arg(6530000 + n);
        for (int d = 1; d <= 10; ++d) {
            c.UssaPoints[d] = 5000 + n * 37;
            c.FisPoints[d] = 5500 + n * 41;
        }
        Finished(c, 1, 60000 + n * 123);
    }
}

// The report's pages: the lines between page markers (each page ends with its marker).
inline QList<QStringList> PagesOf(const QStringList &lines)
{
    QList<QStringList> pages{{}};
    for (const QString &line : lines) {
        pages.last() << line;
        if (IsPageMarker(line))
            pages << QStringList();
    }
    if (pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// The end of a men's page footer line of `code` on page `page` ("M0 / 2").
inline QString FooterEnd(int code, int page)
{
    return QStringLiteral("M%1 /%2").arg(code).arg(page, 2);
}

// The bibs of the current half in list order.
inline QStringList ListBibs()
{
    QStringList bibs;
    for (int i = 1; i <= CurrentHalf().NumberComps; ++i)
        bibs << CurrentHalf().Comp[i].Bib;
    return bibs;
}

inline int CountContaining(const QStringList &lines, const QString &text)
{
    int n = 0;
    for (const QString &line : lines)
        if (line.contains(text))
            ++n;
    return n;
}

} // namespace pistora::test
