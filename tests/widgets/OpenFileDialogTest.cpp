// The open-file dialog that leaves files out of its list (the defaults file among the race files).

#include "widgets/QtPrompts.h"

#include "support/TestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

// The names the dialog's file list shows, once its folder has been read.
QStringList ListedNames(QFileDialog &dialog, int expected)
{
    // The object name of the list in Qt's own file dialog; a native dialog would have no such
    // child.
    auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
    // Returned as a name so that the comparison fails with a readable text instead of a crash on a
    // null list.
    if (!list)
        return {QStringLiteral("<no list>")};
    // Reads only the rows under the folder shown, and sorts them so that the view's own order does
    // not matter.
    const auto read = [list] {
        QStringList names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        names.sort();
        return names;
    };
    // The folder is read in the background and its rows arrive through the event loop, so events
    // are run until enough names are there, for at most 10 seconds.
    QDeadlineTimer deadline(10000);
    while (read().size() < expected && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Rows that come later (a file wrongly listed) are given their time too.
    QDeadlineTimer settle(200);
    while (!settle.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Read afresh, so that rows added during the settling time are in the result.
    return read();
}

} // namespace

TEST(OpenFileDialog, TheFilesLeftOutAreNotListed)
{
    QTemporaryDir data;
    // "notes.txt" is in no expected list, because the name filter already keeps it out.
    for (const char *name : {"Club Race.Pistora", "Pistora Defaults.Pistora", "Slalom.Pistora", "notes.txt"})
        ASSERT_TRUE(test::WriteBytes(data.filePath(QString::fromLatin1(name)), "x"));
    // Folders stay listed whatever the filter says, and this one also makes the "/Backups/../"
    // path of the second case a real one.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Backups")));
    // The `listed` names must be in sorted order, as they are joined and compared with the sorted
    // names of the dialog.
    const struct {
        const char *name;
        QStringList leftOut;
        QStringList listed;
    } cases[] = {
        {"the defaults file left out",
         {data.filePath(QStringLiteral("Pistora Defaults.Pistora"))},
         {"Backups", "Club Race.Pistora", "Slalom.Pistora"}},
        {"named through another path to the same folder",
         {data.path() + QStringLiteral("/Backups/../Pistora Defaults.Pistora")},
         {"Backups", "Club Race.Pistora", "Slalom.Pistora"}},
        {"nothing left out",
         {},
         {"Backups", "Club Race.Pistora", "Pistora Defaults.Pistora", "Slalom.Pistora"}},
    };
    for (const auto &c : cases) {
        // The dialog has no parent to delete it, so the test owns it.
        std::unique_ptr<QFileDialog> dialog(OpenFileDialogLeavingOut(nullptr, QStringLiteral("Open"), data.path(),
                                                                     QStringLiteral("Race File (*.Pistora)|*.Pistora"),
                                                                     c.leftOut));
        dialog->show();
        EXPECT_EQ(ListedNames(*dialog, int(c.listed.size())).join(QStringLiteral(" | ")).toStdString(),
                  c.listed.join(QStringLiteral(" | ")).toStdString())
            << c.name;
    }
}
