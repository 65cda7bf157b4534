/*
 * Checks the settings files that keep the choices of the import and export forms. Settings become
 * a list of tagged elements, which are written one to a line under a root element, and reading
 * takes the lines apart again with ReadSettingsElement. The expected bytes are spelled out in
 * full, so order, indentation and line ends are part of the format. The rest covers the preset
 * folders, the prompts around saving and opening, file extensions and the export form's two
 * ready-made settings.
 */
#include "entries/rules/ExportSettingsFile.h"
#include "entries/rules/ImportSettingsFile.h"

#include "core/files/DataFolder.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

using SettingsFiles = test::CleanProgramTest;

TEST(SettingsElements, ReadTagValueAndNumber)
{
    // The value keeps its inner blanks, and the number is 0 when the value is no number or too big
    // for 32 bits, as 99999999999 is. A line with a question mark gives nothing at all, even
    // inside a value, and a tag without its end gives the tag but no value.
    struct Case {
        const char *line, *tag, *value;
        qint32 number;
    } cases[] = {
        {"<ImportOptions>", "ImportOptions", "", 0},
        {"</ImportOptions>", "/ImportOptions", "", 0},
        {"  <Delimiter>1</Delimiter>  ", "Delimiter", "1", 1},
        {"  <ColumnUse> Full Name </ColumnUse>", "ColumnUse", " Full Name ", 0},
        {"<LinesToIgnore>-3</LinesToIgnore>", "LinesToIgnore", "-3", -3},
        {"<Overwrite>99999999999</Overwrite>", "Overwrite", "99999999999", 0},
        {"<?xml version='1.0' ?>", "", "", 0},
        {"<Odd>what?</Odd>", "", "", 0},
        {"plain text", "", "", 0},
        {"<Open>no end", "Open", "", 0},
        {"<Broken", "", "", 0},
    };
    for (const Case &c : cases) {
        // Filled with junk first, so the test fails if a line without an element leaves an output
        // untouched.
        QString tag = QStringLiteral("x"), value = QStringLiteral("x");
        qint32 number = 7;
        ReadSettingsElement(QString::fromLatin1(c.line), tag, value, number);
        EXPECT_EQ(tag, QString::fromLatin1(c.tag)) << c.line;
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.line;
        EXPECT_EQ(number, c.number) << c.line;
    }
}

TEST_F(SettingsFiles, ImportSettingsAreWrittenLineByLineAndReadBack)
{
    ImportType settings;
    settings.Delimiter = 1;
    settings.LinesToIgnore = 2;
    // Set to something other than its default to show that it is not written; the comparison below
    // has to reset it.
    settings.OverwriteMethod = 1;
    settings.Overwrite = 2;
    settings.ColumnUse = {"Bib", "Full Name"};
    settings.UTF8 = true;
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("Mine.PistoraImport"));
    ASSERT_TRUE(WriteSettingsFile(path, QStringLiteral("ImportOptions"), ImportSettingsElements(settings)));
    // Lines end in CR LF, and elements are indented by two blanks. Each column is an element of
    // its own, in column order, so the file has as many ColumnUse lines as there are columns.
    EXPECT_EQ(test::ReadBytes(path), QByteArray("<?xml version='1.0' ?>\r\n<ImportOptions>\r\n"
                                                "  <Delimiter>1</Delimiter>\r\n  <LinesToIgnore>2</LinesToIgnore>\r\n"
                                                "  <Overwrite>2</Overwrite>\r\n  <ColumnUse>Bib</ColumnUse>\r\n"
                                                "  <ColumnUse>Full Name</ColumnUse>\r\n  <UTFEight>Y</UTFEight>\r\n"
                                                "</ImportOptions>\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadSettingsFileLines(path, lines));
    ImportType back = ImportSettingsFromLines(lines);
    // The detection choice is no part of a settings file.
    settings.OverwriteMethod = 0;
    EXPECT_EQ(back, settings);

    // Elements outside the root and after its end are not read; unknown ones are skipped.
    back = ImportSettingsFromLines({"<Delimiter>1</Delimiter>", "<ImportOptions>", "<Colour>red</Colour>",
                                    "<ColumnUse> Team </ColumnUse>", "</ImportOptions>", "<Overwrite>2</Overwrite>"});
    // Starts from defaults: the Delimiter before the root and the Overwrite after it would both
    // show as differences. The column name is expected without its blanks, so trimming is done by
    // ImportSettingsFromLines, as ReadSettingsElement keeps them.
    ImportType expected;
    expected.ColumnUse = {"Team"};
    EXPECT_EQ(back, expected);
}

TEST_F(SettingsFiles, ExportSettingsAreWrittenLineByLineAndReadBack)
{
    ExportType settings;
    settings.Delimiter = 1;
    settings.TimeFormat = 3;
    settings.QuotedTextFields = true;
    // The commas in the second name must not split it, since each column has its own element.
    settings.ExportColumn = {"Bib", "HP/SS Finals, Run 1, Judge 1"};
    settings.ExportUTF8 = true;
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("Mine.PistoraExport"));
    ASSERT_TRUE(WriteSettingsFile(path, ExportRoot, ExportSettingsElements(settings)));
    // Flags are written as T or F here, and a false one such as Header is written too. The import
    // file marks UTF-8 with Y instead, so the two formats cannot share a reader for flags.
    EXPECT_EQ(test::ReadBytes(path),
              QByteArray("<?xml version='1.0' ?>\r\n<ExportOptions>\r\n  <Delimiter>1</Delimiter>\r\n"
                         "  <TimeFormat>3</TimeFormat>\r\n  <Quoted>T</Quoted>\r\n  <Header>F</Header>\r\n"
                         "  <ExportColumn>Bib</ExportColumn>\r\n"
                         "  <ExportColumn>HP/SS Finals, Run 1, Judge 1</ExportColumn>\r\n"
                         "  <ExportUTFEight>T</ExportUTFEight>\r\n</ExportOptions>\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadSettingsFileLines(path, lines));
    EXPECT_EQ(ExportSettingsFromLines(lines), settings);
}

TEST_F(SettingsFiles, MissingFoldersGetTheirPresetOnce)
{
    // Neither folder is there yet, so each call has to create its folder and put the preset in it.
    EnsureImportSettingsFolder();
    EnsureExportSettingsFolder();
    const QString importPreset = QDir(dataFolder()).filePath(QStringLiteral("Import Settings/DOS tmg format.PistoraImport"));
    const QString exportPreset = QDir(dataFolder()).filePath(QStringLiteral("Export Settings/DOS tmg format.PistoraExport"));
    EXPECT_EQ(test::ReadBytes(importPreset),
              QByteArray("<?xml version='1.0' ?>\r\n<ImportOptions>\r\n  <Delimiter>0</Delimiter>\r\n"
                         "  <LinesToIgnore>0</LinesToIgnore>\r\n  <Overwrite>0</Overwrite>\r\n"
                         "  <ColumnUse>Bib</ColumnUse>\r\n  <ColumnUse>Class</ColumnUse>\r\n"
                         "  <ColumnUse>Team</ColumnUse>\r\n  <ColumnUse>Full Name</ColumnUse>\r\n"
                         "  <ColumnUse>First Run Result</ColumnUse>\r\n  <ColumnUse>Second Run Result</ColumnUse>\r\n"
                         "  <ColumnUse>--</ColumnUse>\r\n</ImportOptions>\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadSettingsFileLines(exportPreset, lines));
    // Read back through the parser rather than compared byte by byte, so only the columns and the
    // missing UTF-8 element are fixed for this preset.
    ExportType preset = ExportSettingsFromLines(lines);
    EXPECT_EQ(preset.ExportColumn, QStringList({"Bib", "Class", "Team", "Full Name", "First Run Result",
                                                "Second Run Result", "Combined Result"}));
    EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("UTFEight")));

    // An existing folder is left as it is, even without its preset.
    ASSERT_TRUE(QFile::remove(importPreset));
    // What counts is whether the folder exists, not the preset. A preset the user deleted
    // therefore does not come back.
    EnsureImportSettingsFolder();
    EXPECT_FALSE(QFileInfo::exists(importPreset));
}

TEST_F(SettingsFiles, SavingKeepsAnOldFileUnlessReplacedAndSaysWhenItFails)
{
    const QString folder = dataFolder();
    const QString old = QDir(folder).filePath(QStringLiteral("Old.PistoraImport"));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    // Closed before saving starts, so that its content is on disk when the existing file is looked
    // for and compared.
    file.close();
    const QList<SettingsElement> elements = {{QStringLiteral("Delimiter"), QStringLiteral("1")}};
    // Each call works through the answers queued just before it, so choices and answers have to be
    // queued in the order the dialogs appear.
    const auto save = [&] {
        SaveSettingsFileAs(QStringLiteral("Save"), folder, ImportSettingsFilter, ImportSettingsExtension,
                           QStringLiteral("ImportOptions"), elements, QStringLiteral("Could not save"));
    };

    // No to replacing asks for a name again; the new one is written, the old one kept.
    prompts.choose(QDir(folder).filePath(QStringLiteral("Old")));
    prompts.answer(PromptButton::No);
    prompts.choose(QDir(folder).filePath(QStringLiteral("New")));
    save();
    EXPECT_EQ(test::ReadBytes(old), QByteArray("mine"));
    EXPECT_EQ(test::ReadBytes(QDir(folder).filePath(QStringLiteral("New.PistoraImport"))),
              SettingsFileBytes(QStringLiteral("ImportOptions"), elements));

    // The folder does not exist, so writing fails and the message handed to the save call is
    // shown.
    prompts.choose(QDir(folder).filePath(QStringLiteral("No Such Folder/Other")));
    save();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Could not save"));

    QStringList lines;
    // No choice is queued for the next call, which stands for a cancelled dialog. Cancelling and a
    // file that cannot be read both return false; only the second shows a message.
    const int shown = prompts.texts.size();
    EXPECT_FALSE(ChooseSettingsFileLines(QStringLiteral("Open"), folder, ImportSettingsFilter, lines));
    EXPECT_EQ(prompts.texts.size(), shown) << "a cancelled choice says nothing";
    prompts.choose(QDir(folder).filePath(QStringLiteral("Gone.PistoraImport")));
    EXPECT_FALSE(ChooseSettingsFileLines(QStringLiteral("Open"), folder, ImportSettingsFilter, lines));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Unable to Read File"));
}

TEST(SettingsFileNames, GetTheirExtension)
{
    // An extension already there is recognised in any case and kept as typed. The .2 of v1.2 is
    // part of the name, so the extension is added after it, and an empty name stays empty instead
    // of becoming a bare extension.
    EXPECT_EQ(WithSettingsExtension(QStringLiteral("/s/Mine"), ImportSettingsExtension),
              QStringLiteral("/s/Mine.PistoraImport"));
    EXPECT_EQ(WithSettingsExtension(QStringLiteral("/s/Mine.pistoraimport"), ImportSettingsExtension),
              QStringLiteral("/s/Mine.pistoraimport"));
    EXPECT_EQ(WithSettingsExtension(QStringLiteral("/s/v1.2"), ExportSettingsExtension),
              QStringLiteral("/s/v1.2.PistoraExport"));
    EXPECT_EQ(WithSettingsExtension(QString(), ExportSettingsExtension), QString());
}

TEST(ExportPresets, ClearAndSystemBKeepWhatTheySay)
{
    // Every field set here differs from its default, so whatever a preset resets or keeps can be
    // seen.
    ExportType current;
    current.Delimiter = 1;
    current.TimeFormat = 2;
    current.QuotedTextFields = true;
    current.IncludeHeaderLine = true;
    current.ExportUTF8 = true;
    current.ExportColumn = {"Bib"};
    ExportType cleared = ClearedExportSettings(current);
    EXPECT_EQ(cleared.TimeFormat, 0);
    EXPECT_TRUE(cleared.ExportUTF8);
    EXPECT_TRUE(cleared.ExportColumn.isEmpty());
    // The delimiter is a number used as a condition: it has to be 0 for the whole expression to be
    // false.
    EXPECT_FALSE(cleared.QuotedTextFields || cleared.IncludeHeaderLine || cleared.Delimiter);
    // Keeps the time format and drops the UTF-8 flag, the opposite of clearing. The old columns
    // are replaced, not added to.
    ExportType systemB = SystemBExportSettings(current);
    EXPECT_EQ(systemB.TimeFormat, 2);
    EXPECT_FALSE(systemB.ExportUTF8 || systemB.QuotedTextFields || systemB.IncludeHeaderLine || systemB.Delimiter);
    // These are the export's names for the times of day, not the 1st and 2nd Run names the import
    // uses.
    EXPECT_EQ(systemB.ExportColumn, QStringList({"Bib", "First Run Start TOD", "First Run Finish TOD",
                                                 "Second Run Start TOD", "Second Run Finish TOD"}));
}

} // namespace
