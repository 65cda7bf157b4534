#pragma once

// E-mail through the maker's relay page: one HTTP POST of form fields ("EmailFromSoftware.php"),
// the page does the mailing and answers with a text. Also the recipient list file of the results
// e-mail, the checks of the addresses typed, and the file names and texts the e-mail dialogs use.

#include "core/records/ServiceSettings.h"

#include <QString>
#include <QStringList>

namespace pistora {

struct HeaderDataType;


// The page on the maker's site (Services/Maker Site); empty when no site is set.
inline const QString EmailRelayPage = QStringLiteral("EmailFromSoftware.php");
QString EmailRelayUrl();
// The relay's host name as the failure message names it.
QString EmailRelayHost();

// The relay's own encoding of a value: printable ASCII other than the blank and the signs the
// page reads as its own (" & ' : ; < > ? _ { | }) passes; every other character, and "#" itself so
// that a "#" typed in a text comes back as it was, becomes "#" and its code in upper-case hex (at
// least two digits): " " #20, "&" #26, CR LF #0D#0A, "é" #E9, "€" #20AC, "#" #23.
QString EmailMyEncode(const QString &text);

// A file's lines (Windows-1252) joined with CR LF, without a break after the last; an empty text
// after the error box "Unable to Read Race File" when it cannot be read.
QString EmailReadWholeFile(const QString &fileName, bool *ok = nullptr);

// One request of the relay page.
struct EmailRelayRequestType {
    QString To;        // recipients, ";" between them
    QString From;      // the sender's (reply) address
    QString FromName;
    QString Subject;
    QString Body;
    QString FileName;  // the attachment's name without folder
    QString File;      // its whole content
};
// The form: "&to=", "&From=", "&FromName=", "&sendTo=" (the recipients again), "&Subject=",
// "&Body=", "&fileName=", "&file=", each value relay-encoded and then form-encoded, so the page
// reads back exactly the relay's text.
QString EmailRelayFormBody(const EmailRelayRequestType &request);

struct EmailRelayResultType {
    bool Sent = false; // the page answered with a success status and a reply that says so
    QString Reply;     // its reply as text, for the user
    QString Failure;   // the error box's text when not sent
};
// Whether the page's reply tells of a mail sent: a text that does not report a failure.
bool EmailRelayReplySaysSent(const QString &reply);
// "Error sending email\r\rProbably because not online\ror HTML access is not being allowed to "
// and the host.
QString EmailSendFailureText();
// Posts the request and waits (window events keep running). Not sent without a relay page set,
// when another post is out, on a connection failure, an error status, an empty reply or a reply
// that reports a failure.
EmailRelayResultType SendEmailThroughRelay(const EmailRelayRequestType &request);
// Tells the user how it went: the reply as information when sent, else the error box.
void ShowEmailRelayResult(const EmailRelayResultType &result);

// ---- The results e-mail ---------------------------------------------------------------------------

// "EMailList.txt" in the data folder: line 1 the sender's reply address, then one line per
// recipient the user added (never the presets).
QString EmailListFileName();
// False (with the reason) when the file exists but cannot be read; a missing file is an empty list.
bool ReadEmailList(QString &replyTo, QStringList &recipients, QString *error = nullptr);
// Writes the file through the safe writer; false after the error box "File Error saving email
// list file" (or the box of a file that cannot be replaced).
bool SaveEmailList(const QString &replyTo, const QStringList &recipients);

// The preset recipients of a race: snowboard, cross-country, or the alpine desks (FIS levels: FIS
// and the further national contact too; the Canadian entries desk on levels A, C and W).
QStringList PresetRecipients(const HeaderDataType &header);

// The most recipients the relay takes at once, unless the user sends through his own server.
inline constexpr int MaxRelayRecipients = 10;
QString TooManyRecipientsText(int count);
// The errors of the results e-mail's addresses ("Invalid 'To' Email: ..." per recipient without "@"
// or ".", and the reply address), one per line; empty when all are good.
QString ResultsRecipientErrors(const QStringList &ticked, const QString &replyTo);
// The errors of the race-file e-mail's boxes (recipients split at ";", the sender, the subject).
QString RaceFileRecipientErrors(const QString &to, const QString &from, const QString &subject);
// "The following error(s) will need to be corrected before the file can be sent:\r\r" + errors.
QString CorrectErrorsText(const QString &errors);

// The results e-mail's subject: Country "." FIS race code on FIS levels, else the race code.
QString ResultsEmailSubject(const HeaderDataType &header);

// The hard copy saved beside the results file: the older file's name without ".txt", then
// " Hard Copy.txt" ("ABCDE.txt" gives "ABCDE Hard Copy.txt", "USA0123.1234" gives
// "USA0123.1234 Hard Copy.txt").
QString HardCopyFileName(const QString &skiDataFileName);

} // namespace pistora
