/*
 * Turns race data into the XML text that FIS live timing takes, and reads sequence numbers back
 * out of its replies. The body builders append to one string through XmlOpenTag, XmlTextElement
 * and XmlCloseTag, and the private helpers add the raceevent or command wrapper where a message
 * needs one. A finished body goes into FISLiveEnvelope, which adds codex, password, sequence and
 * time stamp. The builders keep nothing between calls; the reply reader alone holds state, the
 * unread end of the stream.
 */
#include "online/services/FISLiveMessages.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/files/XmlFormat.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "core/results/RunTimes.h"

#include <QRegularExpression>

namespace pistora {

namespace {

// Passed to each guarded call below with a number of its own, 101 to 105. A new guarded function
// needs a number not yet taken here.
constexpr const char *Module = "FISLive";

const QChar CR = u'\r';

// Gives the inside of a tag without angle brackets, which XmlOpenTag adds later. Tag("start",
// {{"bib", "12"}}, true) gives `start bib="12"/`, written out as `<start bib="12"/>`. Attributes
// keep the order of the list, and their values are escaped here, so callers pass them raw.
QString Tag(const QString &name, std::initializer_list<std::pair<const char *, QString>> attributes,
            bool empty = false)
{
    QString tag = name;
    for (const auto &[attribute, value] : attributes)
        tag += FISAttribute(QString::fromLatin1(attribute), value);
    return empty ? tag + u'/' : tag;
}

QString RaceEvent(const QString &inner)
{
    QString text;
    XmlOpenTag(text, QStringLiteral("raceevent"));
    text += inner;
    XmlCloseTag(text, QStringLiteral("raceevent"));
    return text;
}

// Shared by intermediates and finishes, which differ only in the tag. Time, diff and rank are
// written even when empty, so the three elements keep their places.
QString TimedEvent(const QString &tag, const QString &time, const QString &diff, const QString &rank)
{
    QString inner;
    XmlOpenTag(inner, tag);
    XmlTextElement(inner, QStringLiteral("time"), time);
    XmlTextElement(inner, QStringLiteral("diff"), diff);
    XmlTextElement(inner, QStringLiteral("rank"), rank);
    // The tag still carries its attributes here, and an end tag may not have any: `inter i="1"
    // bib="12"` has to close as `inter`.
    XmlCloseTag(inner, tag.section(u' ', 0, 0));
    return RaceEvent(inner);
}

// Writes no end tag for the inner tag, so it must already be an empty element ending in "/", as
// "clear/" is.
QString Command(const QString &tag)
{
    QString text;
    XmlOpenTag(text, QStringLiteral("command"));
    XmlOpenTag(text, tag);
    XmlCloseTag(text, QStringLiteral("command"));
    return text;
}

} // namespace

void XmlOpenTag(QString &text, const QString &tag)
{
    text += u'<' + tag + u'>' + CR;
}

// Writes the tag as given, unlike XmlTextElement, which cuts the attributes off. Pass the bare
// element name.
void XmlCloseTag(QString &text, const QString &tag)
{
    text += QStringLiteral("</") + tag + u'>' + CR;
}

// The value is escaped here, so an already escaped one would be escaped twice. An empty value
// still gives a start and an end tag.
void XmlTextElement(QString &text, const QString &tag, const QString &value)
{
    text += u'<' + tag + u'>' + EscapeXml(value) + QStringLiteral("</") + tag.section(u' ', 0, 0) + u'>' + CR;
}

QString FISAttribute(const QString &name, const QString &value)
{
    return u' ' + name + QStringLiteral("=\"") + EscapeXml(value) + u'"';
}

// The body goes in unescaped because it is XML already; the attributes are escaped. Sequence 42 is
// written as 00042. The codex is trimmed but the password is sent exactly as given, blanks
// included.
QString FISLiveEnvelope(const QString &codex, const QString &password, qint32 sequence, const QString &timestamp,
                        const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + CR + QStringLiteral("<livetiming") +
           FISAttribute(QStringLiteral("codex"), codex.trimmed()) + FISAttribute(QStringLiteral("passwd"), password) +
           FISAttribute(QStringLiteral("sequence"), QStringLiteral("%1").arg(sequence, 5, 10, QLatin1Char('0'))) +
           FISAttribute(QStringLiteral("timestamp"), timestamp) + u'>' + CR + body + QStringLiteral("</livetiming>");
}

QString FISLiveRaceInformation(const FISLiveRaceValuesType &v, int half, int run)
{
    return Guarded(Module, 101, QString(), [&] {
        QString text;
        XmlOpenTag(text, QStringLiteral("raceinfo"));
        XmlTextElement(text, QStringLiteral("event"), v.RaceName);
        XmlTextElement(text, QStringLiteral("slope"), v.CourseName);
        XmlTextElement(text, QStringLiteral("discipline"), v.DisciplineCode);
        // Any half other than 2 is announced as men.
        XmlTextElement(text, QStringLiteral("gender"), half == 2 ? QStringLiteral("F") : QStringLiteral("M"));
        XmlTextElement(text, QStringLiteral("category"), QStringLiteral("NAC"));
        XmlTextElement(text, QStringLiteral("place"), v.SkiAreaName);
        XmlTextElement(text, QStringLiteral("tempunit"), QStringLiteral("c"));
        XmlTextElement(text, QStringLiteral("longunit"), QStringLiteral("m"));
        XmlTextElement(text, QStringLiteral("speedunit"), QStringLiteral("kmh"));
        XmlOpenTag(text, Tag(QStringLiteral("run"), {{"no", QString::number(run)}}));
        // Written through XmlOpenTag but complete in itself: the "/" makes it `<discipline />`, so
        // no XmlCloseTag follows. The finish entry below works the same way.
        XmlOpenTag(text, QStringLiteral("discipline /"));
        XmlTextElement(text, QStringLiteral("start"), v.StartElevation);
        XmlTextElement(text, QStringLiteral("finish"), v.FinishElevation);
        XmlTextElement(text, QStringLiteral("height"), v.VerticalDrop);
        XmlTextElement(text, QStringLiteral("length"), v.CourseLength);
        XmlTextElement(text, QStringLiteral("gates"), QString::number(v.Gates));
        XmlTextElement(text, QStringLiteral("turninggates"), QString::number(v.TurningGates));
        // The course in order: intermediates, speed traps, finish. With 2 intermediates and 1 trap
        // it lists inter 1, inter 2, speed 1 and finish; with counts of 0 only the finish remains.
        XmlOpenTag(text, QStringLiteral("racedef"));
        for (int n = 1; n <= v.Intermediates; ++n)
            XmlOpenTag(text, Tag(QStringLiteral("inter"), {{"i", QString::number(n)}}, true));
        for (int n = 1; n <= v.SpeedTraps; ++n)
            XmlOpenTag(text, Tag(QStringLiteral("speed"), {{"s", QString::number(n)}}, true));
        XmlOpenTag(text, QStringLiteral("finish /"));
        XmlCloseTag(text, QStringLiteral("racedef"));
        XmlCloseTag(text, QStringLiteral("run"));
        XmlCloseTag(text, QStringLiteral("raceinfo"));
        return text;
    });
}

QString FISLiveStartList(const SexType &half, int run)
{
    return Guarded(Module, 102, QString(), [&] {
        QString text;
        XmlOpenTag(text, Tag(QStringLiteral("startlist"), {{"runno", QString::number(run)}}));
        // Competitors are numbered from 1, and the list order is the order sent. Nothing is sorted
        // here, so for the second run the half must already be in that run's start order.
        for (int p = 1; p <= half.NumberComps; ++p) {
            const CompetitorType &c = half.Comp[p];
            // StartNumber is text and goes out as typed for run 1. For any other run the third
            // competitor in the list gets order 3, whatever the start number says.
            XmlOpenTag(text, Tag(QStringLiteral("racer"), {{"order", run == 1 ? c.StartNumber : QString::number(p)}}));
            XmlTextElement(text, QStringLiteral("bib"), c.Bib);
            XmlTextElement(text, QStringLiteral("lastname"), CompetitorLastName(c));
            XmlTextElement(text, QStringLiteral("firstname"), CompetitorFirstName(c));
            XmlTextElement(text, QStringLiteral("nat"), c.Team);
            XmlTextElement(text, QStringLiteral("fiscode"), c.FISNumber);
            XmlCloseTag(text, QStringLiteral("racer"));
        }
        XmlCloseTag(text, QStringLiteral("startlist"));
        return text;
    });
}

QString FISLiveNextStartMessage(const QString &bib)
{
    QString inner;
    XmlOpenTag(inner, Tag(QStringLiteral("nextstart"), {{"bib", bib}}));
    XmlOpenTag(inner, QStringLiteral("startsin"));
    // A fixed value: the message says 30 whatever the actual start interval is.
    XmlTextElement(inner, QStringLiteral("time"), QStringLiteral("30"));
    XmlCloseTag(inner, QStringLiteral("startsin"));
    XmlCloseTag(inner, QStringLiteral("nextstart"));
    return RaceEvent(inner);
}

QString FISLiveStartMessage(const QString &bib)
{
    QString inner;
    XmlOpenTag(inner, Tag(QStringLiteral("start"), {{"bib", bib}}, true));
    return RaceEvent(inner);
}

QString FISLiveIntermediateMessage(const QString &bib, const QString &time, int number, const QString &diff,
                                   const QString &rank)
{
    return TimedEvent(Tag(QStringLiteral("inter"), {{"i", QString::number(number)}, {"bib", bib}}), time, diff, rank);
}

QString FISLiveSpeedMessage(const QString &bib, const QString &number, const QString &speed)
{
    // Two elements share the name speed: the outer one carries the trap number and bib, the inner
    // one the measured value.
    QString inner;
    XmlOpenTag(inner, Tag(QStringLiteral("speed"), {{"s", number}, {"bib", bib}}));
    XmlTextElement(inner, QStringLiteral("speed"), speed);
    XmlCloseTag(inner, QStringLiteral("speed"));
    return RaceEvent(inner);
}

QString FISLiveFinishMessage(const QString &bib, const QString &time, const QString &diff, const QString &rank)
{
    return TimedEvent(Tag(QStringLiteral("finish"), {{"bib", bib}}), time, diff, rank);
}

QString FISLiveDNFMessage(const QString &bib)
{
    QString inner;
    XmlOpenTag(inner, Tag(QStringLiteral("dnf"), {{"bib", bib}}, true));
    return RaceEvent(inner);
}

QString FISLiveClearCommand()
{
    return Command(QStringLiteral("clear/"));
}

QString FISLiveActiveRunCommand(int run)
{
    return Command(Tag(QStringLiteral("activerun"), {{"no", QString::number(run)}}, true));
}

// Stands on its own, without the raceevent or command wrapper of the other short messages.
QString FISLiveTextMessage(const QString &text)
{
    QString message;
    XmlOpenTag(message, QStringLiteral("message"));
    XmlTextElement(message, QStringLiteral("text"), text.trimmed());
    XmlCloseTag(message, QStringLiteral("message"));
    return message;
}

QString FISLiveCompetitorResult(const SexType &half, int position, int run, const QString &diff)
{
    return Guarded(Module, 103, QString(), [&] {
        // Both values index arrays below, Comp by position and Time by run, so they are checked
        // before anything is read. An empty result means there is nothing to send.
        if (position < 1 || position > MaxCompetitors || (run != 1 && run != 2))
            return QString();
        const CompetitorType &c = half.Comp[position];
        // Only the status of the run asked for counts: for run 2 a DNF in the second run is sent
        // as such, whatever the first run was.
        const qint32 status = c.Time[run].Status;
        if (status == StatusDNF)
            return FISLiveDNFMessage(c.Bib);
        if (status != StatusTime)
            return QString();
        // The same code picks the time and the rank, so the two agree: a run 2 finish shows the
        // combined time with the combined rank, not the second run's own.
        const int code = run == 1 ? CodeRun1 : CodeCombined;
        return FISLiveFinishMessage(
            c.Bib, TrimBlanks(FormatTimeMs(RunTimeMs(c, code), 10, TimePrecisionOf(half.NonComp.Header))), diff,
            QString::number(RunRank(half, c, position, code)));
    });
}

QList<int> FISLiveBibPositions(const SexType &half, const QString &bibs)
{
    return Guarded(Module, 104, QList<int>(), [&] {
        QList<int> positions;
        // For "12, 7, 99" with 99 unknown, the positions of 12 and 7 come back in that order. A
        // bib typed twice is returned twice.
        for (const QString &piece : bibs.split(u',')) {
            int position = 0;
            if (FindCompetitorByBib(half, piece.trimmed(), position, ForerunnerForms::Plain))
                positions << position;
        }
        return positions;
    });
}

QList<qint32> FISLiveReplyReader::Take(const QByteArray &received)
{
    return Guarded(Module, 105, QList<qint32>(), [&] {
        // The character required after the digits shows that the number is complete. Without it,
        // `sequence="000` arriving ahead of `12"` would be read as 0 instead of 12. Nine digits at
        // most keep the value within qint32.
        static const QRegularExpression sequence(QStringLiteral("sequence\\s*=\\s*[\"']?(\\d{1,9})[\"'\\s/>]"));
        pending_ += received;
        const QString text = QString::fromUtf8(pending_);
        QList<qint32> numbers;
        qsizetype consumed = 0;
        for (auto it = sequence.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            numbers << m.captured(1).toInt();
            // Moves past the whole match, so a number already returned is not found again on the
            // next call.
            consumed = m.capturedEnd(0);
        }
        // What follows the last number may be the start of the next reply's: keep its tail only.
        QString rest = text.mid(consumed);
        // After `<reply sequence="000` the text from `sequence` on is kept, and the next piece
        // completes it. If the word itself was cut, as in `sequ`, the 32-character tail holds it.
        // Either way fewer than 64 characters wait, so a stream without numbers can't make the
        // buffer grow.
        const qsizetype start = rest.lastIndexOf(QStringLiteral("sequence"));
        constexpr qsizetype Tail = 32;
        if (start >= 0 && rest.size() - start < 64)
            rest = rest.mid(start);
        else if (rest.size() > Tail)
            rest = rest.right(Tail);
        pending_ = rest.toUtf8();
        return numbers;
    });
}

} // namespace pistora
