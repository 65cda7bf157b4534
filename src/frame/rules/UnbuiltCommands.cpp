#include "frame/rules/UnbuiltCommands.h"

namespace pistora {

namespace {

struct Row {
    const char *Name;
    const char *What;
};

// Grouped by what is missing; each text is a phrase of the README's "What it does not do".
const Row Rows[] = {
    // Main menu, Other Options and the tabs' buttons.
    {"CourseColorsforDual1", "dual-course timing"},
    {"PGSDualQualifier1", "dual-course timing"},
    {"N1stRun1", "judges' keypads"},
    {"N2ndRun1", "judges' keypads"},
    {"N3rdRun1", "judges' keypads"},
    {"View1", "judges' keypads"},
    {"Clear1", "judges' keypads"},
    {"RTOtherOptionsButton", "Zentrova messages, attachments or logos"},
    {"RTLoadLogosButton", "Zentrova messages, attachments or logos"},
    {"UploadUserPDFtoZentrova1", "Zentrova messages, attachments or logos"},
    // The report pop-up.
    {"PointsListOriginalFormat1", "the points list report"},
    {"GraphicsFormatPointsList", "the points list report"},
    {"Run1ResultsGraphicsFormat1", "the graphic forms of the results and the penalty calculation"},
    {"Run2ResultsGraphicsFormat1", "the graphic forms of the results and the penalty calculation"},
    {"RaceResultsGraphicsFormat", "the graphic forms of the results and the penalty calculation"},
    {"GraphicsFormatPenalty", "the graphic forms of the results and the penalty calculation"},
    {"Timesforproofing2", "times for proofing"},
    {"Timesforproofing1", "times for proofing"},
    {"RefereeReport1", "the referee reports"},
    {"RefereeReport2", "the referee reports"},
    {"Results3", "judged results by round"},
    {"StartListoriginal1", "parallel start lists and results"},
    {"StartList5", "parallel start lists and results"},
    {"Results5", "parallel start lists and results"},
    {"StartListforFinalsbrackets1", "parallel start lists and results"},
    {"XCStartListReport", "cross-country start lists and results"},
    {"RaceResultsdifferentXCformat1", "cross-country start lists and results"},
    {"XCResultsbyClass1", "cross-country start lists and results"},
    {"N2ndRunStartListforFreestyle1", "cross-country start lists and results"},
    {"BXQualifyingResultswhenbest21", "cross heats and qualifying results"},
    {"BoarderXHeats1", "cross heats and qualifying results"},
    {"PointReport1", "the snowboard point report"},
    {"TransmittalSheet1", "the transmittal sheet"},
    {"NameOrder1", "competitor lists"},
    {"TeamOrder1", "competitor lists"},
    {"ClassOrder1", "competitor lists"},
    {"PointsOrder1", "competitor lists"},
    {"CurrentOrder1", "competitor lists"},
    {"withAllPoints1", "competitor lists"},
    {"ClubOrder1", "competitor lists"},
    {"USCSATeamScoring1", "team scoring"},
    {"TeamScoring1", "team scoring"},
    {"RedevovodurideSkikids10TeamReport1", "team scoring"},
    {"RaceResultswithRanks1", "results with ranks and by best time"},
    {"ResultsbyBestTime1", "results with ranks and by best time"},
    {"FinancialReport1", "financial, notes and quota reports"},
    {"NotesReport1", "financial, notes and quota reports"},
    {"QuotaReport1", "financial, notes and quota reports"},
    {"SeedCards1", "seed cards"},
    {"Audit1stRun", "audit reports"},
    {"Audit2ndRun", "audit reports"},
    {"AuditBothRuns", "audit reports"},
};

} // namespace

const QList<UnbuiltCommandType> &UnbuiltCommands()
{
    static const QList<UnbuiltCommandType> commands = [] {
        QList<UnbuiltCommandType> list;
        for (const Row &row : Rows)
            list.append({QString::fromUtf8(row.Name), QString::fromUtf8(row.What)});
        return list;
    }();
    return commands;
}

bool IsUnbuiltCommand(const QString &name)
{
    for (const UnbuiltCommandType &command : UnbuiltCommands())
        if (command.Name == name)
            return true;
    return false;
}

QStringList UnbuiltFeatures()
{
    QStringList features;
    for (const UnbuiltCommandType &command : UnbuiltCommands())
        if (!features.contains(command.What))
            features << command.What;
    return features;
}

QString NotAvailableTip()
{
    return QStringLiteral("Not available in this version");
}

} // namespace pistora
