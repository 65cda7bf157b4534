#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/ReportMenuController.h"
#include "reports/SecretaryRaces.h"
#include "support/CleanProgram.h"

#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/CompetitorListsOptionsForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/SeedCardForm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class AdministrativeReportCommands : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::BuildAlpineRace();
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->FillCompetitorGrid();
    }
    void TearDown() override
    {
        form.reset();
        CleanProgramTest::TearDown();
    }
    // Runs a command; each modal window it opens in turn gets the next of `acts` (the preview's
    // lines and seed-card mode are kept).
    void trigger(const QString &command, QList<std::function<void(QWidget *)>> acts)
    {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || acts.isEmpty() || modal == lastModal)
                return;
            lastModal = modal;
            if (auto *preview = qobject_cast<TPrintForm *>(modal)) {
                previewLines = preview->PreviewLines();
                seedCardModeInPreview = TheReport().DoingSeedCards;
            }
            acts.takeFirst()(modal);
        });
        timer.start();
        QAction *item = form->Commands().Action(command);
        ASSERT_NE(item, nullptr) << command.toStdString();
        ASSERT_TRUE(item->isEnabled()) << command.toStdString();
        item->trigger();
    }
    static void close(QWidget *w) { static_cast<QDialog *>(w)->reject(); }

    std::unique_ptr<TMainForm> form;
    QWidget *lastModal = nullptr;
    QStringList previewLines;
    bool seedCardModeInPreview = false;
};

} // namespace

TEST_F(AdministrativeReportCommands, TheReportMenuOffersTheSecretarysAndTheDelegatesReports)
{
    for (const char *name : {"PointsListOriginalFormat1", "GraphicsFormatPointsList", "Timesforproofing1", "Timesforproofing2",
                             "TransmittalSheet1", "NameOrder1", "TeamOrder1", "ClassOrder1", "PointsOrder1", "CurrentOrder1",
                             "withAllPoints1", "ClubOrder1", "FinancialReport1", "NotesReport1", "SeedCards1", "Audit1stRun",
                             "Audit2ndRun", "AuditBothRuns"}) {
        QAction *item = form->Commands().Action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
    }
}

TEST_F(AdministrativeReportCommands, TheAuditReportLeavesTheListInItsOrder)
{
    std::reverse(&CurrentHalf().Comp[1], &CurrentHalf().Comp[CurrentHalf().NumberComps + 1]);
    CurrentHalf().Comp[3].Time[1].Audit[1] = QStringLiteral("1/20/2024,10:15:00 am, 1:01.23, TOD Edit");
    CurrentHalf().Comp[3].Time[1].Audit[2] = QStringLiteral("1/20/2024,10:14:00 am, 1:01.20, Import");
    form->CompetitorList()->FillCompetitorGrid();
    const QStringList before = test::ListBibs();
    trigger(QStringLiteral("AuditBothRuns"), {close});
    EXPECT_EQ(test::ListBibs(), before);
    EXPECT_TRUE(previewLines.contains(QStringLiteral("Run 1 - TOD Edit")));
    EXPECT_TRUE(previewLines.contains(QStringLiteral("Run 2 - No Audit Entries")));
}

TEST_F(AdministrativeReportCommands, SeedCardsShowInTheLabelModeOnlyWhileThePreviewShows)
{
    trigger(QStringLiteral("SeedCards1"), {[](QWidget *w) {
                                               auto *dialog = qobject_cast<TSeedCardForm *>(w);
                                               ASSERT_NE(dialog, nullptr);
                                               dialog->BigWide->setChecked(true);
                                               dialog->okButton->click();
                                           },
                                           close});
    EXPECT_TRUE(seedCardModeInPreview);
    EXPECT_FALSE(TheReport().DoingSeedCards);
    EXPECT_EQ(TheReport().SeedCardLabels, SeedCardStock::BigWide);
    EXPECT_EQ(previewLines.value(1).trimmed(), QStringLiteral("Anders, Kai"));
}

TEST_F(AdministrativeReportCommands, TheListByNameOrdersTheListAfterItsOptionsWindow)
{
    std::reverse(&CurrentHalf().Comp[1], &CurrentHalf().Comp[CurrentHalf().NumberComps + 1]);
    form->CompetitorList()->FillCompetitorGrid();
    trigger(QStringLiteral("NameOrder1"), {[](QWidget *w) {
                                               auto *options = qobject_cast<TCompetitorListsOptionsForm *>(w);
                                               ASSERT_NE(options, nullptr);
                                               options->okButton->click();
                                           },
                                           close});
    EXPECT_EQ(CurrentHalf().Comp[1].Name, QStringLiteral("Anders, Kai"));
    EXPECT_EQ(previewLines.filter(QStringLiteral("LIST OF COMPETITORS")).size(), 1);
}
