/*
 * Builds the XML text of one half's results and the name the results file is saved under. The text
 * function appends the software, sender and race blocks and then a block for each competitor to a
 * line buffer that looks after indents, line ends and escaping. The byte function only encodes
 * that text. The half is read and not changed, and nothing here writes a file or contacts a
 * server.
 */
#include "online/services/USCSAResults.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/VersionInfo.h"
#include "core/files/XmlFormat.h"
#include "core/model/NameParts.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"

#include <QStringList>

namespace pistora {

namespace {

const char *const Module = "ConnectToUSCSA";

// Collects the document line by line. Only Element escapes what it is given; Open, Close and Line
// take their text as it stands, so free text must go through Element or be escaped by the caller.
// A level of 2 gives four blanks of indent.
class Lines {
public:
    void Open(int level, const QString &tag) { Line(level, u'<' + tag + u'>'); }
    void Close(int level, const QString &tag) { Line(level, QStringLiteral("</") + tag + u'>'); }
    void Element(int level, const QString &tag, const QString &value)
    {
        Line(level, u'<' + tag + u'>' + Escaped(value) + QStringLiteral("</") + tag + u'>');
    }
    void Line(int level, const QString &text) { text_ += QString(2 * level, u' ') + text + QStringLiteral("\r\n"); }
    const QString &Text() const { return text_; }

private:
    // Control characters other than line breaks are not allowed in an XML document at all.
    static QString Escaped(const QString &value)
    {
        // The cleaning comes before the escaping and puts a blank in place of each bad character,
        // so the words on both sides of it stay apart.
        QString clean = value;
        for (QChar &c : clean)
            if (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t')
                c = u' ';
        return EscapeXml(clean);
    }
    QString text_;
};

// DNF, DSQ and DNQ take their word from the run's result text. A status not listed here goes out
// as DNS.
QString StatusText(const CompetitorType &competitor, int run)
{
    switch (competitor.Time[run].Status) {
    case StatusTime: return QStringLiteral("Time");
    case StatusDNF:
    case StatusDSQ:
    case StatusDNQ: return RunResultText(competitor, run).trimmed();
    default: return QStringLiteral("DNS");
    }
}

// The numbers and the class are left out when empty, but bib and names are written even then. A
// FIS number also needs a race of FIS level.
void WriteCompetitor(Lines &out, const CompetitorType &c, int sex, bool fisLevel)
{
    out.Open(1, QStringLiteral("Competitor"));
    if (!c.USCSANumber.isEmpty())
        out.Element(2, QStringLiteral("USCSANum"), c.USCSANumber);
    if (!c.USSANumber.isEmpty())
        out.Element(2, QStringLiteral("USSANum"), c.USSANumber);
    if (!c.FISNumber.isEmpty() && fisLevel)
        out.Element(2, QStringLiteral("FISNum"), c.FISNumber);
    out.Element(2, QStringLiteral("Bib"), c.Bib);
    out.Element(2, QStringLiteral("FirstName"), CompetitorFirstName(c));
    out.Element(2, QStringLiteral("LastName"), CompetitorLastName(c));
    // A value other than 1 goes out as "F", so the caller must pass 1 or 2.
    out.Element(2, QStringLiteral("Gender"), sex == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    // A competitor without a team, or of the class "Unscored/Guest", is sent with the team "NONE";
    // the class itself is still written below.
    const bool scored = !c.Team.isEmpty() && c.USCSAClass != QLatin1String("Unscored/Guest");
    out.Element(2, QStringLiteral("Team"), scored ? c.Team : QStringLiteral("NONE"));
    if (!c.USCSAClass.isEmpty())
        out.Element(2, QStringLiteral("Class"), c.USCSAClass);
    // A one-run race still sends its second course, as not started.
    for (int run = 1; run <= 2; ++run) {
        out.Open(2, QStringLiteral("Result"));
        out.Element(3, QStringLiteral("Course"), QString::number(run));
        out.Element(3, QStringLiteral("Status"), StatusText(c, run));
        // Without a time the result holds just course and status.
        if (c.Time[run].Status == StatusTime)
            out.Element(3, QStringLiteral("Time"), ResultSecondsText(c, run).trimmed());
        out.Close(2, QStringLiteral("Result"));
    }
    out.Close(1, QStringLiteral("Competitor"));
}

} // namespace

QString USCSAResultsText(const SexType &half, int sex, const USCSASubmissionType &submission, const QString &webHost)
{
    return Guarded(Module, 101, QString(), [&] {
        const HeaderDataType &header = half.NonComp.Header;
        Lines out;
        out.Line(0, QStringLiteral("<?xml version='1.0' ?>"));
        // Line does not escape, so the host is escaped here before it goes into the attribute.
        out.Line(0, QStringLiteral("<USCSAResults xmlns=\"http://") + EscapeXml(webHost.trimmed()) +
                        QStringLiteral("/schema/results/alpxc\">"));
        out.Open(1, QStringLiteral("Software"));
        out.Element(2, QStringLiteral("Company"), QStringLiteral("Quorvel"));
        out.Element(2, QStringLiteral("Name"), QStringLiteral("Pistora"));
        out.Element(2, QStringLiteral("Version"), VersionNumber);
        out.Element(2, QStringLiteral("Revision"), RevisionNumber);
        out.Close(1, QStringLiteral("Software"));
        out.Open(1, QStringLiteral("Sender"));
        out.Element(2, QStringLiteral("Name"), submission.Name.trimmed());
        out.Element(2, QStringLiteral("Email"), submission.Email.trimmed());
        out.Element(2, QStringLiteral("Phone"), submission.Phone.trimmed());
        out.Close(1, QStringLiteral("Sender"));
        out.Open(1, QStringLiteral("Header"));
        out.Element(2, QStringLiteral("RaceCode"), submission.RaceCode.trimmed());
        out.Element(2, QStringLiteral("RaceDate"), FromDateValue(header.RaceDate).toString(QStringLiteral("yyyy-MM-dd")));
        // The box text starts with the two-letter code: "CL  (Classic - XC)" gives "CL".
        out.Element(2, QStringLiteral("RaceType"), submission.RaceType.left(2));
        if (!header.RaceName.isEmpty())
            out.Element(2, QStringLiteral("Description1"), header.RaceName);
        out.Close(1, QStringLiteral("Header"));
        const bool fisLevel = IsFISLevel(header.RaceLevel);
        // Competitors are numbered from 1, so entry 0 is not written.
        for (int i = 1; i <= half.NumberComps; ++i)
            WriteCompetitor(out, half.Comp[i], sex, fisLevel);
        out.Close(0, QStringLiteral("USCSAResults"));
        return out.Text();
    });
}

// When the guarded build fails, its empty text gives empty bytes here.
QByteArray USCSAResultsFile(const SexType &half, int sex, const USCSASubmissionType &submission, const QString &webHost)
{
    return USCSAResultsText(half, sex, submission, webHost).toUtf8();
}

// Outer blanks are cut before the check, so " AB-12 " gives "AB-12.xml" while "AB 12" is refused.
// Only ASCII letters and digits pass, so accented letters, dots and slashes are refused too. On
// success `why` is not touched and keeps what the caller had in it.
QString USCSAFileName(const QString &raceCode, QString *why)
{
    const QString code = raceCode.trimmed();
    bool allowed = !code.isEmpty();
    for (QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
              u == u'_'))
            allowed = false;
    }
    if (!allowed) {
        if (why)
            *why = QStringLiteral("The Race Code \"") + code +
                   QStringLiteral("\" can not be used.\rIt names the results file, so it may hold only letters, "
                                  "digits, \"-\" and \"_\".");
        return QString();
    }
    return code + QStringLiteral(".xml");
}

} // namespace pistora
