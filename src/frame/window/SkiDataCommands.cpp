/*
 * Runs the commands that hand a race on to others: the email window, the USCSA connection and the
 * results files. The results command checks the bibs and asks its questions, then writes a text
 * file, builds a preview in the shared report, writes an XML file and opens a window with the
 * outcome. One PreviewPenaltyReports object serves both file writers and adds their penalty
 * reports to that same report, so the order of writing, clearing and listing decides what the
 * preview holds. The half is put back as it was before the XML file is made.
 */
#include "frame/window/OnlineController.h"

#include "frame/window/MainForm.h"
#include "frame/window/PointsListsController.h"

#include "frame/window/CompetitorListView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/RaceCodes.h"
#include "frame/dialogs/MastersGenderForms.h"
#include "frame/rules/USCSAClassCheck.h"
#include "frame/tabs/HeaderTab.h"
#include "widgets/ControlLookup.h"
#include "widgets/TabControls.h"
#include "online/services/FISResultsFile.h"
#include "online/services/OldResultsFormat.h"
#include "online/services/SkiDataDelivery.h"
#include "online/windows/ConnectToUSCSAForm.h"
#include "online/windows/EmailRaceFileForm.h"
#include "online/windows/SkiDataForm.h"
#include "reports/rules/JudgedResults.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/XCReports.h"

#include <QFile>
#include <QPlainTextEdit>

#include <memory>

namespace pistora {

namespace {

const char *const Module = "SkiDataCommands";

// A box of the header tabs that the race kind hides is no part of the results file.
bool Shown(const QObject *window, const char *name)
{
    // isHidden() is true just for a box hidden itself, so a box on a tab page that is not in front
    // still counts as shown. A name that finds no box counts as not shown.
    const QWidget *box = FindControl<QWidget>(window, name);
    return box && !box->isHidden();
}

QString NoBibText(int count)
{
    // The caller asks for this text with a count above zero. One has its own wording; 3 gives
    // "There are 3 competitors without a Bib."
    if (count == 1)
        return QStringLiteral("There is one competitor without a Bib.\rAll competitors must have a Bib before the data may be sent");
    return QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" competitors without a Bib.") +
           QStringLiteral("\r") + QStringLiteral("All competitors must have a Bib before the data may be sent");
}

// The penalty reports of the results files go into the preview, under the results list.
class PreviewPenaltyReports : public SkiDataPenaltyReports {
public:
    void PenaltyComputed(const PenaltyRecordType &record, bool withReport, const SexType &half) override
    {
        // The results files show the minimum-penalty warning themselves.
        QStringList shownByTheFiles;
        // The report is of the copy the files were made from (a masters sex's own race code).
        ReportContext context = ReportContextOf(half.NonComp.Header);
        // The context is built from the header alone, so the half is set separately; header and
        // competitors then come from the same copy.
        context.Half = &half;
        ReportPenalty(record, withReport, context, TheReport(), &shownByTheFiles);
    }
    // Both files compute the penalty, and the FIS level twice: the user is told once.
    void MinimumPenaltyWarned(const QString &warning) override
    {
        // The whole text is compared, so two levels whose warnings differ are both told. The list
        // lasts as long as this object, which is one send, and the next send warns afresh.
        if (warned_.contains(warning))
            return;
        warned_ << warning;
        SkiDataPenaltyReports::MinimumPenaltyWarned(warning);
    }

private:
    QStringList warned_;
};

} // namespace

void TOnlineController::EMailRaceFile1Click()
{
    GuardedVoid(Module, 101, [this] {
        TEmailRaceFileForm form(&shell_);
        form.exec();
    });
}

void TOnlineController::SendUSCSAButtonClick()
{
    GuardedVoid("Main", 5917, [this] {
        QString message;
        // A failed check fills the message and ends the command before the connection window is
        // made.
        if (!CheckUSCSAClasses(CurrentHalf(), message)) {
            ThePrompts().error(message);
            return;
        }
        TConnectToUSCSAForm form(&shell_);
        form.Prepare(CurrentHalf(), Race.CurrentSex);
        form.exec();
    });
}

void TOnlineController::SendSkiDataFile1Click()
{
    GuardedVoid(Module, 102, [this] {
        const SexType &half = CurrentHalf();
        int noBib = 0;
        // Competitors count from 1, so the loop includes NumberComps. A bib of blanks counts as
        // missing: "12", "  " and "" give 2. A half with no competitors passes.
        for (int i = 1; i <= half.NumberComps; ++i)
            if (TrimBlanks(half.Comp[i].Bib).isEmpty())
                ++noBib;
        if (noBib > 0) {
            ThePrompts().error(NoBibText(noBib));
            list_.FillCompetitorGrid();
            return;
        }
        const HeaderDataType &header = half.NonComp.Header;
        // The order is not checked here, just confirmed by the user, and the alpine and the other
        // parallel races word it differently. Cancel leaves before a file is written.
        if (IsParallelRace(header)) {
            if (IsAlpineRace(header)) {
                const QString text = QStringLiteral(
                    "This expects the competitors to be sorted correctly\rbefore taking this option.\r\rYou should have "
                    "the competitors in the following order:\r\r - Top 4 in the correct order from the brackets\r - 5th "
                    "through 8th grouped together\r - 9th through 16th grouped together (if 16 or 32 qualifiers)\r - 17th "
                    "through 32th grouped together (if 32 qualifiers)\r");
                if (ThePrompts().ask(text, PromptKind::Warning, {PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok) !=
                    PromptButton::Ok)
                    return;
            } else {
                const QString text = QStringLiteral(
                    "For PGS/PSL this expects the competitors to be sorted correctly\rbefore taking this option.\r\rYou "
                    "should have the competitors in the following order:\r\r - Top 4 in the right order\r - 5th through 8th "
                    "sorted by Qualifying Time\r - 9th through 16th sorted by Qualifying Time (if 16 finalists)\r - "
                    "Non-qualifiers sorted by Qualifying Time\r - Competitors with only 1 result should be sorted by "
                    "Best\r\rContinue?");
                if (!ThePrompts().confirmOkCancel(text, PromptButton::Ok))
                    return;
            }
        }
        SkiDataWindowType window;
        window.AssistantRefereeShown = Shown(&shell_, "ComboBox8");
        window.CourseLengthShown = Shown(&shell_, "Edit27");
        if (header.Masters) {
            const QString toNational = QStringLiteral(
                "Is this being sent to USSA?\r\rWhen sending to USSA the file is sent one\rgender (M/F) at a time.\rIf this "
                "is being created for other purposes,\rsuch as sending to Far West Masters for\rprocessing then choose No "
                "and both genders\rwill be sent in the same file which is the\rformat they prefer.");
            if (ThePrompts().confirmYesNo(toNational, PromptButton::Yes)) {
                MastersByGender = true;
                // Cancelling, or accepting without a sex chosen, ends the command with no file
                // written.
                TMastersSkiDataSelectForm select(&shell_);
                if (select.exec() != QDialog::Accepted || select.Chosen.isNull())
                    return;
                // The files are made from a copy that holds only this sex; the race keeps everyone.
                window.MastersSex = select.Chosen;
            } else {
                // With both sexes in one file, a FIS level race needs a gender named for it. The
                // dialog's result is not tested; Gender() is read however it was closed.
                if (IsFISLevel(header.RaceLevel)) {
                    TMastersFisGenderForm gender(&shell_);
                    gender.exec();
                    window.MastersFisGender = gender.Gender();
                }
                MastersByGender = false;
            }
        }
        window.MastersByGender = MastersByGender;
        // One object serves both file writers, which is how a warning from the first is known in
        // the second. The window data holds just its address, so it must live until the XML file
        // is done.
        PreviewPenaltyReports penaltyReports;
        window.PenaltyReports = &penaltyReports;

        QString textFileName;
        if (SaveSkiData(window, textFileName)) {
            TReportWriter &report = TheReport();
            // Clearing after the text file is written drops any penalty report that its writer put
            // here. The XML writer's report comes later and so lands below the results list.
            report.Clear();
            for (const QString &line : SkiDataCoveringText(header))
                report.AddLine(line);
            // The results list goes under the covering text. It sorts its range; like the files,
            // it leaves the list the user sees in the order it had.
            const int first = list_.GridSelectionStart();
            const int last = list_.GridSelectionEnd();
            SexType &current = CurrentHalf();
            // The whole half is copied, so the restore below undoes other changes the reports make
            // to it as well as the sorting.
            const auto kept = std::make_unique<SexType>(current);
            // The first matching branch makes the list. A race that fits none of them has just the
            // covering text in its preview.
            if ((IsAlpineRace(header) && !IsParallelRace(header)) || IsCrossEvent(header)) {
                RaceResults(ReportContextOf(CurrentHeader()), report, first, last, true, false, true);
            } else if (header.XC) {
                // The radio group counts from 0 and the report from 1: the first entry, 0, is
                // passed as 1.
                const int technique = shell_.HeaderTab->techniqueGroup->ItemIndex() + 1;
                XCResults(ReportContextOf(CurrentHeader()), report, first, last, true, true, technique);
            } else if ((header.Snowboard || header.Freestyle) && (IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header))) {
                // The judged list gets a writer of its own, so nothing done to that writer can
                // touch the covering text already in the report.
                TReportWriter judged;
                HalfPResults(ReportContextOf(CurrentHeader()), judged, first, last, true);
                for (const QString &line : judged.Lines())
                    report.AddLine(line);
            }
            // This must come before the XML file is written, or that file would be made from the
            // sorted half. The assignment keeps the same object, so the header and half references
            // above stay valid.
            current = *kept;
            QString xmlFileName;
            // If this fails the window does not open, though the text file has been written by
            // then.
            if (SaveSkiDataXml(window, xmlFileName)) {
                TSkiDataForm form(&shell_);
                form.SkiDataFileName = textFileName;
                form.XMLSkiDataFileName = xmlFileName;
                // The lines are taken after the XML file is made, so that its penalty report is
                // among them.
                form.PreviewLines = report.Lines();
                QFile file(JoinPath(SkiDataFilesFolder(), xmlFileName));
                // If the file cannot be opened, the window still opens with this box empty.
                // Carriage returns are dropped so that line feeds alone end the lines.
                if (file.open(QIODevice::ReadOnly))
                    form.SkiDataViewMemo->setPlainText(QString::fromLatin1(file.readAll()).remove(u'\r'));
                form.exec();
            }
        }
        // Reached after a failed save too, but not after a cancelled question.
        list_.FillCompetitorGrid();
        shell_.PointsLists()->LoadPointsLists();
    });
}

} // namespace pistora
