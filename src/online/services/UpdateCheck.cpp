/*
 * Builds the address of the update check and turns the server's reply into a list of steps for the
 * program. The reply is first split into lines, then each line is split into tag and value, and
 * the tags decide which steps are added, in reply order. Nothing here contacts the server or shows
 * a message; that is left to the caller.
 */
#include "online/services/UpdateCheck.h"

#include "online/net/HttpClient.h"
#include "core/base/ErrorTrace.h"
#include "core/base/VersionInfo.h"

namespace pistora {

namespace {

QString blankFree(const QString &text)
{
    QString out = text;
    out.replace(u' ', u'_');
    return out;
}

// Empty text counts as blank, but a tab does not.
bool blankOnly(const QString &text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

QString UpdateCheckUrl(const QString &page, const QString &computerName, const QString &userName,
                       const QString &clubName, const QString &skiAreaName)
{
    return Guarded("Main", 2201, QString(), [&] {
        QString url = blankFree(page) + QStringLiteral("?ver=") + VersionInHundredths() + QStringLiteral("&rev=") +
                      RevisionNumber;
        const struct {
            const char *key;
            const QString &value;
        } fields[] = {{"&CName=", computerName}, {"&CUser=", userName}, {"&ClubName=", clubName},
                      {"&SAName=", skiAreaName}};
        // A blank value drops its key as well. Blanks turn into "_" before the encoding, so "Ski
        // Club" is encoded as "Ski_Club".
        for (const auto &f : fields)
            if (!blankOnly(f.value))
                url += QString::fromLatin1(f.key) + UrlEncode(blankFree(f.value));
        return url;
    });
}

QStringList ParseUpdateReply(const QString &reply)
{
    return Guarded("Main", 2202, QStringList(), [&] {
        QStringList lines;
        const QString br = QStringLiteral("<br>");
        QString rest = reply;
        while (lines.size() < 1000 && !blankOnly(rest)) {
            // A last piece without "<br>" gets one, so the search below succeeds and each round
            // shortens the rest. "a<br>b" gives "a" and "b"; "a<br>" gives only "a".
            if (!rest.contains(br))
                rest += br;
            const qsizetype at = rest.indexOf(br);
            lines << rest.left(at);
            rest = rest.mid(at + br.size());
        }
        return lines;
    });
}

void SplitTagValue(const QString &line, QString &tag, QString &value, int &number)
{
    tag.clear();
    value.clear();
    number = 0;
    GuardedVoid("Main", 2203, [&] {
        // A reply written with a line break after each "<br>" still has its tags read.
        qsizetype start = 0;
        while (start < line.size() && (line[start] == u' ' || line[start] < QChar(0x20)))
            ++start;
        const QString text = line.mid(start);
        // Without a ">", or with one as the first character, tag and value stay empty and the
        // number stays 0.
        const qsizetype close = text.indexOf(u'>');
        if (close < 1)
            return;
        tag = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        // The value ends at the last "<", so markup inside it is kept: "<Change>a
        // <b>c</b></Change>" gives "a <b>c</b>". A lone tag such as "</Message>" has no further
        // "<" and returns with just its tag, "/Message".
        const qsizetype open = rest.lastIndexOf(u'<');
        if (open < 0)
            return;
        value = rest.left(open);
        bool ok = false;
        const qlonglong n = value.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        // 4000000000 fits 64 bits but not 32, so it is reported as an error; tag and value are
        // already set by then and the number stays 0.
        if (n > 2147483647LL || n < -2147483648LL)
            throw ERangeError("number beyond 32 bits");
        number = int(n);
    });
}

// Kind and text are gathered as their lines come and become a step only at "/Message", so they may
// arrive in either order. Lines with other tags are skipped.
QList<UpdateStepType> InterpretUpdateReply(const QStringList &lines)
{
    QList<UpdateStepType> steps;
    PromptKind kind = PromptKind::Information;
    QString text;
    for (const QString &line : lines) {
        QString tag, value;
        int number = 0;
        SplitTagValue(line, tag, value, number);
        if (tag == QLatin1String("MessageType")) {
            if (value == QLatin1String("Error"))
                kind = PromptKind::Error;
            else if (value == QLatin1String("Warning"))
                kind = PromptKind::Warning;
        } else if (tag == QLatin1String("MessageText")) {
            text = value;
        } else if (tag == QLatin1String("/Message")) {
            steps << UpdateStepType{UpdateStepType::Message, kind, text};
        } else if (tag == QLatin1String("NewVersion")) {
            // Only a capital "Y" announces a version change; other values, an empty one included,
            // give the milder note.
            steps << UpdateStepType{UpdateStepType::Note, PromptKind::Information,
                                    value == QLatin1String("Y")
                                        ? QStringLiteral("The Version Number has changed, so you *SHOULD* Download and Install now!")
                                        : QStringLiteral("This does not include a Version change so you may not need the "
                                                         "update, please read the changes and decide...")};
        } else if (tag == QLatin1String("Changes")) {
            steps << UpdateStepType{UpdateStepType::ClearChanges, PromptKind::Information, QString()};
        } else if (tag == QLatin1String("Change")) {
            steps << UpdateStepType{UpdateStepType::AddChange, PromptKind::Information, value};
        } else if (tag == QLatin1String("/Changes")) {
            // The dialog is asked for at the closing tag, after the steps that clear and fill the
            // change list.
            steps << UpdateStepType{UpdateStepType::ShowUpdateDialog, PromptKind::Information, QString()};
        }
    }
    return steps;
}

} // namespace pistora
