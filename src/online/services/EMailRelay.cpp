/*
 * Sends mail by posting a doubly encoded form to a web page and judging success from the text that
 * comes back. A request passes through the relay encoding, the form encoding and the post; the
 * reply is stripped to plain text and searched for words of failure, and the outcome is handed
 * back for a separate call to display. Around this stand the reading and writing of the recipient
 * list, the choice of preset recipients and the checks of typed addresses. These checks return
 * their errors as text and show nothing, and the sending does not call them, so the caller must
 * run them first.
 */
#include "online/services/EMailRelay.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"
#include "core/files/FileUtils.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "core/results/RaceCodes.h"
#include "online/net/HttpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace pistora {

namespace {

const char *const Module = "SkiDataEMail";

// The gaps between the ranges are the signs to be coded: 0x3A to 0x3C and 0x3E to 0x3F leave out :
// ; < > and ?, while = (0x3D) between them passes. A control character or anything above 0x7E
// fails every range.
bool PassesUnencoded(char32_t u)
{
    return u == 0x21 || (u >= 0x24 && u <= 0x25) || (u >= 0x28 && u <= 0x39) || u == 0x3D || (u >= 0x40 && u <= 0x5E) ||
           (u >= 0x60 && u <= 0x7A) || u == 0x7E;
}

// Only the presence of both signs counts, not their order or number: "a.b@c" passes, "a@b" does
// not.
bool LooksLikeAddress(const QString &address)
{
    return address.contains(u'@') && address.contains(u'.');
}

} // namespace

QString EmailRelayUrl()
{
    return PageUrl(ServiceSettings().MakerSite, EmailRelayPage);
}

QString EmailRelayHost()
{
    const QString url = EmailRelayUrl();
    const QString host = QUrl(url).host();
    // When the URL parses to no host, the setting's own text stands in, so the failure message
    // still has something to name unless the setting is blank.
    return host.isEmpty() ? ServiceSettings().MakerSite.trimmed() : host;
}

QString EmailMyEncode(const QString &text)
{
    return Guarded(Module, 101, QString(), [&] {
        QString out;
        out.reserve(text.size() * 2);
        // Going by whole code points gives a character outside the 16-bit range one code: U+1F600
        // becomes "#1F600", not two surrogate codes. The padding matters below 0x10: a CR is 13,
        // hex "D", written "#0D".
        for (char32_t u : text.toUcs4()) {
            if (PassesUnencoded(u))
                out += QChar(char16_t(u));
            else
                out += u'#' + QString::number(uint(u), 16).toUpper().rightJustified(2, u'0');
        }
        return out;
    });
}

QString EmailReadWholeFile(const QString &fileName, bool *ok)
{
    // Set before anything can fail, so each early way out reports false. The flag is also what
    // tells an empty file from an unreadable one, as both give an empty text.
    if (ok)
        *ok = false;
    QByteArray bytes;
    if (!ReadWholeFile(fileName, &bytes)) {
        ThePrompts().error(QStringLiteral("Unable to Read Race File\r\r") + fileName);
        return QString();
    }
    QString text = FromCp1252(bytes);
    // The pairs must go first; were lone CRs replaced before them, each CR LF would become two
    // breaks and every second line would be blank.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // "a", CR LF, "b", CR LF splits into "a", "b" and an empty piece. Just that one last piece is
    // dropped, so blank lines further up survive.
    QStringList lines = text.split(u'\n');
    // A last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (ok)
        *ok = true;
    return lines.join(QStringLiteral("\r\n"));
}

QString EmailRelayFormBody(const EmailRelayRequestType &r)
{
    // Each field brings its own "&", so the body starts with one, and an empty value still sends
    // its name. The relay encoding must be the inner one, since the page undoes the form encoding
    // first.
    const auto field = [](const char *name, const QString &value) {
        return u'&' + QString::fromLatin1(name) + u'=' + FormEncode(EmailMyEncode(value));
    };
    return field("to", r.To) + field("From", r.From) + field("FromName", r.FromName) + field("sendTo", r.To) +
           field("Subject", r.Subject) + field("Body", r.Body) + field("fileName", r.FileName) + field("file", r.File);
}

bool EmailRelayReplySaysSent(const QString &reply)
{
    const QString text = reply.trimmed().toLower();
    if (text.isEmpty())
        return false;
    // The reply is in lower case by now, so words added here must be too. They match anywhere,
    // also inside longer words: "failed" is caught by "fail".
    for (const char *word : {"error", "fail", "invalid", "not sent", "unable", "could not", "cannot", "denied"})
        if (text.contains(QLatin1String(word)))
            return false;
    return true;
}

QString EmailSendFailureText()
{
    return QStringLiteral("Error sending email\r\rProbably because not online\ror HTML access is not being allowed to ") +
           EmailRelayHost();
}

EmailRelayResultType SendEmailThroughRelay(const EmailRelayRequestType &request)
{
    // Sent starts as false, and each early return below fills in Failure, so the caller can always
    // show one text or the other.
    EmailRelayResultType out;
    GuardedVoid(Module, 102, [&] {
        const QString url = EmailRelayUrl();
        if (url.isEmpty()) {
            out.Failure = QStringLiteral("Error sending email\r\rNo address is set for the e-mail relay page "
                                         "(Maker Site under [Services] in the settings file).");
            return;
        }
        const HttpResultType result = PostFormAndWait(url, EmailRelayFormBody(request));
        if (!result.Ok()) {
            out.Failure = EmailSendFailureText();
            const QString why = result.FailureText();
            if (!why.isEmpty())
                out.Failure += QStringLiteral("\r\r") + why;
            return;
        }
        // The tags go before the test for emptiness, so a page of nothing but markup counts as no
        // reply.
        out.Reply = TrimBlanks(StripHtmlTags(ReplyText(result.Body)).trimmed());
        if (out.Reply.isEmpty()) {
            out.Failure = EmailSendFailureText();
            return;
        }
        out.Sent = EmailRelayReplySaysSent(out.Reply);
        if (!out.Sent)
            out.Failure = QStringLiteral("Error sending email\r\r") + out.Reply;
    });
    // Catches a way out of the block above that set neither Sent nor a reason, so the error box is
    // not left blank.
    if (!out.Sent && out.Failure.isEmpty())
        out.Failure = EmailSendFailureText();
    return out;
}

void ShowEmailRelayResult(const EmailRelayResultType &result)
{
    if (result.Sent)
        ThePrompts().information(result.Reply);
    else
        ThePrompts().error(result.Failure);
}

// ---- The results e-mail ---------------------------------------------------------------------------

QString EmailListFileName()
{
    return JoinPath(DataFolder, QStringLiteral("EMailList.txt"));
}

bool ReadEmailList(QString &replyTo, QStringList &recipients, QString *error)
{
    // Both outputs are emptied first, so a missing or unreadable file never leaves entries from an
    // earlier call behind.
    replyTo.clear();
    recipients.clear();
    const QString path = EmailListFileName();
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    QString why;
    if (!ReadWholeFile(path, &bytes, &why)) {
        if (error)
            *error = why;
        return false;
    }
    QString text = FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0)
            replyTo = lines[i].trimmed();
        else if (!lines[i].trimmed().isEmpty())
            recipients << lines[i].trimmed();
    }
    return true;
}

bool SaveEmailList(const QString &replyTo, const QStringList &recipients)
{
    const QString path = EmailListFileName();
    return Guarded(Module, 103, false, [&] {
        if (!EnsureFileWritable(path))
            return false;
        // The reply line is written even when it is empty; without it ReadEmailList would take the
        // first recipient for the reply address.
        QString text = replyTo.trimmed() + QStringLiteral("\r\n");
        for (const QString &r : recipients)
            text += r + QStringLiteral("\r\n");
        if (!WriteFileSafely(path, ToCp1252(text))) {
            ThePrompts().error(QStringLiteral("File Error saving email list file\r\r") + path);
            return false;
        }
        return true;
    });
}

QStringList PresetRecipients(const HeaderDataType &header)
{
    const EmailSettingsType s = EmailSettings();
    QStringList out;
    // Two settings may hold the same address, and it is then listed once, at its first place. The
    // comparison is exact, so spellings that differ in case both stay.
    const auto add = [&out](const QString &address) {
        if (!address.isEmpty() && !out.contains(address))
            out << address;
    };
    const bool fis = IsFISLevel(header.RaceLevel);
    // Snowboard is tested before cross-country, so a header with both flags set gets the snowboard
    // address alone. The level matters in the alpine branch only.
    if (header.Snowboard) {
        add(s.NationalSnowboardResults);
    } else if (header.XC) {
        add(s.NationalCrossCountryResults);
    } else {
        if (fis)
            add(s.FISAlpineResults);
        add(s.NationalAlpineResults);
        if (fis)
            add(s.NationalContact);
        // This goes by the level letter itself, whatever IsFISLevel said, so it can add to either
        // kind of list.
        if (header.RaceLevel == u'A' || header.RaceLevel == u'C' || header.RaceLevel == u'W')
            add(s.CanadianRaceEntries);
    }
    return out;
}

QString TooManyRecipientsText(int count)
{
    return QStringLiteral("Sorry, can't have more than ") + QString::number(MaxRelayRecipients) +
           QStringLiteral(" recipients with the default mail server (you selected ") + QString::number(count) +
           QStringLiteral(")") + QStringLiteral("\r\r") +
           QStringLiteral("To send to more people send in 2 groups, but for the second group") + QStringLiteral("\r") +
           QStringLiteral("uncheck all the preset names at the top of the list to avoid duplicates.");
}

QString ResultsRecipientErrors(const QStringList &ticked, const QString &replyTo)
{
    // The errors are gathered, not stopped at the first, so the user can correct them in one go.
    // The reply address comes last.
    QString errors;
    for (const QString &r : ticked)
        if (!LooksLikeAddress(r))
            errors += QStringLiteral("Invalid 'To' Email: ") + r + u'\r';
    if (!LooksLikeAddress(replyTo))
        errors += QStringLiteral("'Your Email' Address is Invalid: ") + replyTo + u'\r';
    return errors;
}

QString RaceFileRecipientErrors(const QString &to, const QString &from, const QString &subject)
{
    QString errors;
    // Missing is tested before invalid, so an empty box gives one message, not two.
    if (TrimBlanks(to).isEmpty()) {
        errors += QStringLiteral("Missing 'To' Email address") + u'\r';
    } else {
        const QStringList parts = to.split(u';');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString part = parts[i].trimmed();
            if (LooksLikeAddress(part))
                continue;
            errors += (i + 1 < parts.size() ? QStringLiteral("Invalid 'To'  Email: ") : QStringLiteral("Invalid 'To' Email: ")) +
                      part + u'\r';
        }
    }
    if (TrimBlanks(from).isEmpty())
        errors += QStringLiteral("Missing 'From' Email address") + u'\r';
    else if (!LooksLikeAddress(from.trimmed()))
        errors += QStringLiteral("Invalid 'From Email: ") + from + u'\r';
    if (TrimBlanks(subject).isEmpty())
        errors += QStringLiteral("Missing 'Subject'") + u'\r';
    return errors;
}

QString CorrectErrorsText(const QString &errors)
{
    return QStringLiteral("The following error(s) will need to be corrected before the file can be sent:\r\r") + errors;
}

QString ResultsEmailSubject(const HeaderDataType &header)
{
    // With country "USA" and FIS code "0123" the subject is "USA.0123".
    if (IsFISLevel(header.RaceLevel))
        return header.Country + u'.' + header.FisRaceCode;
    return header.USSARaceCode;
}

QString HardCopyFileName(const QString &skiDataFileName)
{
    QString base = skiDataFileName;
    // The ending is matched in any case, so "ABCDE.TXT" also becomes "ABCDE Hard Copy.txt"; other
    // endings are kept as part of the name.
    if (base.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(" Hard Copy.txt");
}

} // namespace pistora
