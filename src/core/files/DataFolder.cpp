/*
 * Finds the program's data folder at start-up and converts paths between their stored form, with a
 * placeholder, and their real form. InitDataFolder looks up the documents folder first, because
 * expanding a setting relies on it. It then takes the user's setting or, when none can be read,
 * stores the default and uses that. The results stay in two globals.
 */
#include "core/files/DataFolder.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace pistora {

QString DataFolder;
QString MyDocumentsFolder;

namespace {

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                     QStringLiteral("Pistora"));
}

} // namespace

void MyDocumentsPath()
{
    GuardedVoid("SetDataPath", 101, [] {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (docs.isEmpty())
            throw EInOutError("Could not determine My Documents path");
        // The separator is dropped because the text after the placeholder brings its own: "<my
        // documents>/Quorvel" would otherwise expand with a double slash.
        MyDocumentsFolder = docs.endsWith(u'/') ? docs.left(docs.size() - 1) : docs;
    });
}

QString ExpandMyDocuments(const QString &path)
{
    return Guarded("SetDataPath", 102, QString(), [&] {
        QString out = path;
        const qsizetype at = out.indexOf(MyDocumentsPlaceholder);
        if (at >= 0)
            out.replace(at, MyDocumentsPlaceholder.size(), MyDocumentsFolder);
        return out;
    });
}

bool ReadDataFolderSetting(QString &path)
{
    return Guarded("SetDataPath", 103, false, [&] {
        QSettings s = userSettings();
        if (s.status() != QSettings::NoError) {
            ThePrompts().error(QStringLiteral("Error reading from registry"));
            return false;
        }
        path = ExpandMyDocuments(DataFolderSetting());
        return !path.isEmpty();
    });
}

void WriteDataFolderSetting(const QString &path)
{
    GuardedVoid("SetDataPath", 104, [&] {
        SetDataFolderSetting(path);
        if (userSettings().status() != QSettings::NoError) {
            ThePrompts().error(QStringLiteral("Error writing to registry"));
            return;
        }
        // With no documents folder the placeholder expands to nothing, so "<my
        // documents>/Quorvel/Pistora" would become "/Quorvel/Pistora" and be created at the root.
        if (!MyDocumentsFolder.isEmpty()) {
            const QString expanded = ExpandMyDocuments(path);
            if (!QDir(expanded).exists())
                QDir().mkpath(expanded);
        }
    });
}

QString CollapseMyDocuments(const QString &folder)
{
    // An empty search text matches at position 0, which would put the placeholder in front of an
    // unrelated path.
    if (MyDocumentsFolder.isEmpty())
        return folder;
    QString out = folder;
    const qsizetype at = out.indexOf(MyDocumentsFolder);
    if (at >= 0)
        out.replace(at, MyDocumentsFolder.size(), MyDocumentsPlaceholder);
    return out;
}

void InitDataFolder()
{
    GuardedVoid("SetDataPath", 105, [] {
        DataFolder.clear();
        MyDocumentsPath();
        QString path;
        if (ReadDataFolderSetting(path)) {
            DataFolder = path;
            return;
        }
        WriteDataFolderSetting(DefaultDataFolderSetting);
        DataFolder = ExpandMyDocuments(DefaultDataFolderSetting) + u'/';
    });
}

} // namespace pistora
