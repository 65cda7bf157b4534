#pragma once

#include <QString>

namespace pistora {

// The folder the program keeps everything it owns in: the defaults file, race files by default,
// backups, points lists, history lists. Set at start-up from the user's "Data Folder" setting, which
// may hold the placeholder "<my documents>" for the user's documents folder.
extern QString DataFolder;
// The user's documents folder, without a trailing separator; empty when it cannot be told.
extern QString MyDocumentsFolder;

inline const QString MyDocumentsPlaceholder = QStringLiteral("<my documents>");
inline const QString DefaultDataFolderSetting = QStringLiteral("<my documents>/Quorvel/Pistora");

void MyDocumentsPath();
// The setting with the placeholder expanded; true when it is not empty.
bool ReadDataFolderSetting(QString &path);
// The path with the first "<my documents>" replaced by the documents folder.
QString ExpandMyDocuments(const QString &path);
// Stores the setting (placeholder left in) and creates the expanded folder when missing.
void WriteDataFolderSetting(const QString &path);
// The setting form of a folder: the documents folder at its front becomes the placeholder.
QString CollapseMyDocuments(const QString &folder);
void InitDataFolder();

} // namespace pistora
