#pragma once

// Attaching a text report to the Zentrova live-results listing of the current half: the report's
// lines are queued as report items ('R') of the live-results ring, under a name of at most 20
// characters, and the upload timer sends them (after the print preview has closed: the timer
// does not run while it is shown). Each item carries the half it was queued for.
//
// Standard method (items sent one by one): a start item (who 1), the lines in chunks of at most
// ten, each line followed by "^^^" (who 2; a page marker ends a chunk early), a page-break item
// at each page marker that has more than three lines after it (who 3), and an end item (who 4).
// Alternate method: one item (who 9) holding every line followed by "^^^", a page marker
// written as "*PB*".

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

inline constexpr int ReportNameMaxLength = 20;

struct ReportItemType {
    qint32 Who = 0;
    QString Line;
    bool operator==(const ReportItemType &) const = default;
};

// The items of the standard method, in order.
QList<ReportItemType> StandardReportItems(const QStringList &lines);
// The one text of the alternate method.
QString AlternateReportText(const QStringList &lines);

// "Attach to " and the word Zentrova in double quotes: the button's caption.
QString AttachButtonCaption();
// The hint of the help button.
QString AttachHelpHint();
// The text of the help button's message.
QString AttachHelpText();

// The attach command: asks for the report's name, queues the items by the method chosen on the
// Zentrova page (OnlineSettings.ZVConnectionMethod: 0 standard, else alternate) and confirms.
// Nothing is queued when the ring has no room for the whole report, or when the half's data is
// not being sent ("Send Data" unticked): the user is told, and the result is false.
bool AttachReportToZentrova(const QStringList &lines);

} // namespace pistora
