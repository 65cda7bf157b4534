#include "frame/window/MainForm.h"

#include "core/model/RaceData.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/PrintForm.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class ResultsCommandsTest : public ResultsReportTest {
protected:
    // Ten finishers of a national GS, listed in reverse result order.
    static void TenFinishersReversed()
    {
        SetUpAlpineRace(3, QLatin1Char('U'));
        for (int n = 10; n >= 1; --n)
            Behind(AddRacer(QString::number(n), QStringLiteral("Racer %1").arg(n), 1000 * n), 1, 100 * (n - 1));
    }

    // Triggers a command and returns the lines of the preview it showed (none when it showed
    // none), closing the preview.
    static QStringList PreviewOf(TMainForm &form, const char *command)
    {
        QStringList shown;
        // Owned here, so it never fires after this returns.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *preview = qobject_cast<TPrintForm *>(QApplication::activeModalWidget())) {
                shown = preview->PreviewLines();
                preview->reject();
            }
        });
        closer.start();
        form.Action(QString::fromLatin1(command))->trigger();
        return shown;
    }
};

TEST_F(ResultsCommandsTest, ThePenaltyReportSortsWhenAskedAndShowsThePreview)
{
    TMainForm form;
    TenFinishersReversed();
    form.FillCompetitorGrid();
    ASSERT_TRUE(form.Action(QStringLiteral("PenaltyReportOriginalFormat1"))->isEnabled());

    prompts.answer(PromptButton::Yes);
    const QStringList shown = PreviewOf(form, "PenaltyReportOriginalFormat1");
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_EQ(prompts.texts.first(), "Sort first ?");
    EXPECT_FALSE(shown.filter(QStringLiteral("NAT PENALTY CALCULATION")).isEmpty());
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, "1") << "sorted into result order in place";
}

TEST_F(ResultsCommandsTest, NoPreviewWhenNoPenaltyCouldBeComputed)
{
    TMainForm form;
    SetUpAlpineRace(3, QLatin1Char('U'));
    Behind(AddRacer(QStringLiteral("1"), QStringLiteral("Only"), 1000), 1, 0);
    form.FillCompetitorGrid();

    prompts.answer(PromptButton::No);
    const QStringList shown = PreviewOf(form, "PenaltyReportOriginalFormat1");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Penalty must be calculated manually")));
}

} // namespace
