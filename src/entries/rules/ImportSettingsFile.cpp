/*
 * Reads and writes the small tagged settings files used by both import and export, and holds the
 * import side's own options and preset. Saving goes from a list of elements through
 * SettingsFileBytes to WriteSettingsFile; loading goes from ReadSettingsFileLines through
 * ForEachSettingsElement, which parses one line at a time and passes tag, text and number to a
 * callback. The format is line based: an element must stand on one line with its closing tag. The
 * dialog helpers wrap these steps with prompts, and two globals remember the folders last used.
 */
#include "entries/rules/ImportSettingsFile.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"
#include "core/files/FileUtils.h"
#include "entries/rules/DelimitedText.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace pistora {

namespace {

const char *const Module = "Import";

const QString ImportRoot = QStringLiteral("ImportOptions");

} // namespace

// Shared by the whole program; while one of these is empty, the matching function below offers the
// data folder instead.
QString LastImportFolder;
QString LastExportFolder;

QString ImportFolderToOffer()
{
    return LastImportFolder.isEmpty() ? DataFolder : LastImportFolder;
}

QString ExportFolderToOffer()
{
    return LastExportFolder.isEmpty() ? DataFolder : LastExportFolder;
}

void ReadSettingsElement(const QString &line, QString &tag, QString &value, qint32 &number)
{
    // The results are cleared first because callers reuse the same variables: a line that holds no
    // element must not repeat the previous one.
    tag.clear();
    value.clear();
    number = 0;
    GuardedVoid(Module, 401, [&] {
        // The question mark test skips the XML declaration on the first line.
        if (line.contains(u'?') || !line.contains(u'<'))
            return;
        const QString text = TrimWhiteSpace(line);
        const qsizetype close = text.indexOf(u'>');
        if (close < 1)
            return;
        tag = text.mid(1, close - 1);
        // For "<Delimiter>1</Delimiter>" the first ">" is at 10 and the last "<" at 12, which
        // leaves the value "1". A line with a single tag has its last "<" before the ">", so the
        // value stays empty; a closing tag is returned with its slash, as in "/ImportOptions".
        const qsizetype end = text.lastIndexOf(u'<');
        if (end > close)
            value = text.mid(close + 1, end - close - 1);
        const qint64 n = StrToInt64Safe(value);
        // A value beyond 32 bits leaves the number at 0, while its text is still returned in full.
        if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            number = qint32(n);
    });
}

QByteArray SettingsFileBytes(const QString &root, const QList<SettingsElement> &elements)
{
    return Guarded(Module, 402, QByteArray(), [&] {
        const QString crlf = QStringLiteral("\r\n");
        QString text = QStringLiteral("<?xml version='1.0' ?>") + crlf + u'<' + root + u'>' + crlf;
        for (const SettingsElement &e : elements)
            text += QStringLiteral("  <") + e.Tag + u'>' + e.Value + QStringLiteral("</") + e.Tag + u'>' + crlf;
        text += QStringLiteral("</") + root + u'>' + crlf;
        return ToCp1252(text);
    });
}

bool WriteSettingsFile(const QString &path, const QString &root, const QList<SettingsElement> &elements)
{
    return Guarded(Module, 403, false, [&] {
        const QByteArray bytes = SettingsFileBytes(root, elements);
        // Empty bytes mean that building the text failed, since even a file without elements has
        // its declaration and root lines. Nothing is written then, so an existing file is kept.
        return !bytes.isEmpty() && WriteFileSafely(path, bytes);
    });
}

bool ReadSettingsFileLines(const QString &path, QStringList &lines)
{
    return ReadTextFileLines(path, false, lines);
}

void ForEachSettingsElement(const QStringList &lines, const QString &root,
                            const std::function<void(const QString &tag, const QString &value, qint32 number)> &element)
{
    QString tag;
    QString value;
    qint32 number = 0;
    qsizetype i = 0;
    // Skips everything up to the opening root tag. If it is missing, this loop uses up the lines
    // and the callback is never called, so a file of another kind leaves the caller's defaults.
    while (i < lines.size()) {
        ReadSettingsElement(lines[i++], tag, value, number);
        if (tag == root)
            break;
    }
    // Goes on from where the first loop stopped. Without a closing root tag it runs to the last
    // line. Lines that hold no element are passed on with an empty tag, so a callback has to
    // ignore tags it does not know.
    while (i < lines.size()) {
        ReadSettingsElement(lines[i++], tag, value, number);
        if (tag == u'/' + root)
            break;
        element(tag, value, number);
    }
}

void CreateSettingsFolder(const QString &folder, const QString &presetPath, const QString &root,
                          const QList<SettingsElement> &preset)
{
    // An existing folder ends the work here, so a preset the user has deleted or changed is not
    // written again. Without a data folder there is no place to create anything.
    if (DataFolder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        return;
    WriteSettingsFile(presetPath, root, preset);
}

void SaveSettingsFileAs(const QString &title, const QString &folder, const QString &filter, const QString &extension,
                        const QString &root, const QList<SettingsElement> &elements, const QString &failure)
{
    for (;;) {
        QString name = ThePrompts().chooseSaveFile(title, folder, filter, QString());
        if (name.isEmpty())
            return;
        // The extension is added before the check for an existing file, so the question names the
        // file that will really be written. Refusing to replace it opens the dialog again; a
        // failed write shows the message and ends.
        name = WithSettingsExtension(name, extension);
        if (QFileInfo::exists(name) &&
            !ThePrompts().confirmYesNo(QStringLiteral("File '") + name +
                                       QStringLiteral("' already exists\r\rDo you want to replace it ?")))
            continue;
        if (!WriteSettingsFile(name, root, elements))
            ThePrompts().error(failure);
        return;
    }
}

bool ChooseSettingsFileLines(const QString &title, const QString &folder, const QString &filter, QStringList &lines)
{
    const QString name = ThePrompts().chooseOpenFile(title, folder, filter);
    if (name.isEmpty())
        return false;
    // Tested before reading so that a locked file gets its own message. Cancelling the dialog also
    // returns false, but without a message.
    if (IsFileLocked(name)) {
        ThePrompts().error(name + QStringLiteral("\r\rFile is locked by another application!"));
        return false;
    }
    if (!ReadSettingsFileLines(name, lines)) {
        ThePrompts().error(QStringLiteral("Unable to Read File"));
        return false;
    }
    return true;
}

QString ImportSettingsFolder()
{
    return JoinPath(DataFolder, ImportSettingsFolderName);
}

QList<SettingsElement> ImportSettingsElements(const ImportType &settings, bool withUTF8)
{
    QList<SettingsElement> elements = {{QStringLiteral("Delimiter"), QString::number(settings.Delimiter)},
                                       {QStringLiteral("LinesToIgnore"), QString::number(settings.LinesToIgnore)},
                                       {QStringLiteral("Overwrite"), QString::number(settings.Overwrite)}};
    // The position in the list is the column number of the file to import, so the order must be
    // kept; unused columns are written as "--" to hold their place.
    for (const QString &use : settings.ColumnUse)
        elements.append({QStringLiteral("ColumnUse"), use});
    if (withUTF8)
        elements.append({QStringLiteral("UTFEight"), BoolToYN(settings.UTF8)});
    return elements;
}

void EnsureImportSettingsFolder()
{
    GuardedVoid(Module, 404, [] {
        ImportType preset;
        preset.ColumnUse = {QStringLiteral("Bib"),       QStringLiteral("Class"),
                            QStringLiteral("Team"),      QStringLiteral("Full Name"),
                            QStringLiteral("First Run Result"), QStringLiteral("Second Run Result"),
                            QStringLiteral("--")};
        const QString folder = ImportSettingsFolder();
        // As the preset carries no UTF-8 element, reading it leaves that option at its default.
        CreateSettingsFolder(folder, JoinPath(folder, ImportPresetName + u'.' + ImportSettingsExtension), ImportRoot,
                             ImportSettingsElements(preset, false));
    });
}

ImportType ImportSettingsFromLines(const QStringList &lines)
{
    ImportType settings;
    GuardedVoid(Module, 405, [&] {
        // Starts from default settings, so a missing element keeps its default. The UTF-8 flag is
        // true only for "Y" here, whereas the export settings use "T".
        ForEachSettingsElement(lines, ImportRoot, [&](const QString &tag, const QString &value, qint32 number) {
            if (tag == QLatin1String("Delimiter"))
                settings.Delimiter = number;
            else if (tag == QLatin1String("LinesToIgnore"))
                settings.LinesToIgnore = number;
            else if (tag == QLatin1String("Overwrite"))
                settings.Overwrite = number;
            else if (tag == QLatin1String("ColumnUse"))
                settings.ColumnUse << TrimWhiteSpace(value);
            else if (tag == QLatin1String("UTFEight"))
                settings.UTF8 = value == QLatin1String("Y");
        });
    });
    return settings;
}

QString WithSettingsExtension(const QString &path, const QString &extension)
{
    // Letter case is ignored, and a different extension is kept rather than replaced: "list.txt"
    // with "PistoraExport" becomes "list.txt.PistoraExport". An empty path stays empty, so a
    // cancelled choice does not turn into a file name.
    if (path.isEmpty() || QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + u'.' + extension;
}

} // namespace pistora
