#include "core/files/DataFolder.h"
#include "core/base/Platform.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace pistora;

TEST(DataFolder, FirstStartStoresTheDefaultAndCreatesTheFolder)
{
    SetDataFolderSetting(QString());
    InitDataFolder();
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(MyDocumentsFolder, docs);
    EXPECT_EQ(DataFolderSetting(), QStringLiteral("<my documents>/Quorvel/Pistora"));
    EXPECT_EQ(DataFolder, docs + QStringLiteral("/Quorvel/Pistora/"));
    EXPECT_TRUE(QDir(DataFolder).exists());
}

TEST(DataFolder, AStoredSettingIsExpandedAndUsedWithoutATrailingSeparator)
{
    MyDocumentsPath();
    SetDataFolderSetting(QStringLiteral("<my documents>/Races"));
    InitDataFolder();
    EXPECT_EQ(DataFolder, MyDocumentsFolder + QStringLiteral("/Races"));
    SetDataFolderSetting(QStringLiteral("/srv/pistora"));
    InitDataFolder();
    EXPECT_EQ(DataFolder, QStringLiteral("/srv/pistora"));
}

TEST(DataFolder, FoldersInsideDocumentsAreStoredWithThePlaceholder)
{
    MyDocumentsPath();
    EXPECT_EQ(CollapseMyDocuments(MyDocumentsFolder + QStringLiteral("/Club")), QStringLiteral("<my documents>/Club"));
    EXPECT_EQ(CollapseMyDocuments(QStringLiteral("/mnt/usb/races")), QStringLiteral("/mnt/usb/races"));
    // Only the first placeholder is replaced, and its case counts.
    EXPECT_EQ(ExpandMyDocuments(QStringLiteral("<My Documents>/x")), QStringLiteral("<My Documents>/x"));
}
