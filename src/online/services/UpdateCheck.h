#pragma once

#include "core/base/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

// The update check's address: the update page, the version, the revision and, where not blank,
// computer, user, club and ski area. Blanks become "_" as the page expects; every value is also
// percent-encoded so that a "&" or "=" in a club name cannot add or change query fields.
QString UpdateCheckUrl(const QString &page, const QString &computerName, const QString &userName,
                       const QString &clubName, const QString &skiAreaName);

// The reply split at "<br>" into at most 1000 lines.
QStringList ParseUpdateReply(const QString &reply);

// "<Tag>value</Tag>" into tag, value and the value as a number (0 when it is not one).
void SplitTagValue(const QString &line, QString &tag, QString &value, int &number);

// What a reply asks the program to do, in the order the reply says it.
struct UpdateStepType {
    enum Kind { Message, Note, ClearChanges, AddChange, ShowUpdateDialog };
    Kind Step = Message;
    PromptKind MessageKind = PromptKind::Information; // for Message
    QString Text;                                      // message, note or change line
};

QList<UpdateStepType> InterpretUpdateReply(const QStringList &lines);

inline const QString UpdatePagePath = QStringLiteral("updatesPS.php");
inline const QString DownloadPagePath = QStringLiteral("software.php");

} // namespace pistora
