/*
 * Checks that the import and export commands are registered, follow the race's open state, and
 * lead to their dialogs. Each test builds its own main form. The first looks commands up by name
 * and switches them through the race file controller; the second fills the current half with one
 * competitor and calls the import controller's click handlers directly.
 */
#include "frame/window/RaceFileController.h"
#include "frame/window/ImportController.h"
#include "frame/window/MainForm.h"

#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

using ImportExportCommands = test::CleanProgramTest;

TEST_F(ImportExportCommands, FollowTheOpenRace)
{
    TMainForm form;
    for (const char *name : {"ImportCustom", "Export1", "Import1"})
        EXPECT_TRUE(form.Commands().HasCommand(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Import1"))->isEnabled());
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Export1"))->isEnabled());
    form.RaceFile()->EnableRaceCommands(true);
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Import1"))->isEnabled());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Export1"))->isEnabled());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("ImportCustom"))->isEnabled());
    form.RaceFile()->EnableRaceCommands(false);
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Export1"))->isEnabled());
}

TEST_F(ImportExportCommands, OpenTheirDialogs)
{
    TMainForm form;
    CurrentHalf().NumberComps = 1;
    CurrentHalf().Comp[1].Bib = QStringLiteral("7");
    // Without a file chosen the import dialog closes itself.
    form.Imports()->ImportCustomClick();
    EXPECT_TRUE(prompts.texts.isEmpty());

    QString caption;
    // The timer has to run before Export1Click, because the caption is read and the dialog
    // rejected from its timeout while the modal dialog is up. One competitor gives the singular
    // caption.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start(10);
    form.Imports()->Export1Click();
    EXPECT_EQ(caption, QStringLiteral("Export 1 Competitor"));
}

} // namespace
