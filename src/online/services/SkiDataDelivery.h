#pragma once

// What the results dialogs do with the files once they are written: the covering text of the
// results e-mail, the copy of the XML file and its printable hard copy in a folder the user picks,
// the view's text for the desktop's editor, and the relay requests of the two e-mails.

#include "online/services/EMailRelay.h"

#include <QString>
#include <QStringList>

namespace pistora {

struct HeaderDataType;

// The lines that open the results e-mail's body (and the hard copy): what the results are, the
// program that made them and a rule of 80 "~".
QStringList SkiDataCoveringText(const HeaderDataType &header);

// Copies the XML results file from the SkiData folder into `folder` under its own name and, with
// `hardCopy`, writes "<older file's name> Hard Copy.txt" there from the preview's lines (all but
// the second). Every failure is told to the user and the result is false; "Files Saved to
// folder:" is shown only when everything was saved.
bool SaveSkiDataToFolder(const QString &folder, const QString &xmlFileName, const QString &skiDataFileName,
                         bool hardCopy, const QStringList &previewLines);

// Writes the view's lines as "QuorvelXML.txt" in the user's documents folder; its path, or an
// empty text after the user was told why not ("Unable to determine 'My Documents' path").
QString SaveSkiDataViewForEditor(const QStringList &lines);

// The relay request of the results e-mail: the ticked recipients trimmed and joined with ";", the
// subject by the race level, the preview as body and the XML file attached.
EmailRelayRequestType ResultsEmailRequest(const QStringList &ticked, const QString &replyTo, const QString &name,
                                          const HeaderDataType &header, const QString &body,
                                          const QString &xmlFileName, const QString &xmlContent);

} // namespace pistora
