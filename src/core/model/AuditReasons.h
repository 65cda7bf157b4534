#pragma once

// The reasons the program writes into a run's audit lines, in one table. Every routine that
// creates or changes a result names its reason from here, and the result audit report makes one
// section of each entry, so a reason written is never a reason no section lists.
//
// The EET reasons carry the record's number after the source ("EET Start TOD (EET 3)"); a
// section matches the source as a part of the reason.

#include <QString>
#include <QStringList>

namespace pistora {

inline const QString ElectronicTimeSingleCourseReason = QStringLiteral("Electronic Time (via Single Course Timing)");
inline const QString ElectronicTimeTODFixReason = QStringLiteral("Electronic Time (via TOD Fix)");
inline const QString ImportReason = QStringLiteral("Import");
inline const QString TODEditReason = QStringLiteral("TOD Edit");
inline const QString EditCompetitorReason = QStringLiteral("Edit Competitor");
inline const QString TODEntryCompetitorsTabReason = QStringLiteral("TOD Entry via Competitors Tab");
inline const QString TimeEntryCompetitorsTabReason = QStringLiteral("Time Entry via Competitors Tab");
inline const QString EETStartSource = QStringLiteral("EET Start");
inline const QString EETFinishSource = QStringLiteral("EET Finish");
inline const QString EETTimeSource = QStringLiteral("EET Time");
inline const QString PracticeTimeSingleCourseReason = QStringLiteral("Practice Time (via Single Course Timing)");
// The second run's qualifier cut marks a competitor DNQ, and takes its own DNQ back.
inline const QString QualifierCutLiftedReason = QStringLiteral("Qualifier cut lifted");
inline const QString QualifierCutReason = QStringLiteral("Qualifier cut");

// "EET Start TOD (EET n)", "EET Finish TOD (EET n)", "EET Time (EET n)" for EET record n.
inline QString EETStartReason(int eetNum)
{
    return EETStartSource + QStringLiteral(" TOD (EET ") + QString::number(eetNum) + u')';
}
inline QString EETFinishReason(int eetNum)
{
    return EETFinishSource + QStringLiteral(" TOD (EET ") + QString::number(eetNum) + u')';
}
inline QString EETTimeReason(int eetNum)
{
    return EETTimeSource + QStringLiteral(" (EET ") + QString::number(eetNum) + u')';
}

// The audit report's sources, in the order of its sections. A reason belongs to the first source
// it contains: "Qualifier cut lifted" comes before "Qualifier cut", which it contains.
inline const QStringList &AuditSources()
{
    static const QStringList sources{
        ElectronicTimeSingleCourseReason, ElectronicTimeTODFixReason, ImportReason,
        TODEditReason, EditCompetitorReason, TODEntryCompetitorsTabReason,
        TimeEntryCompetitorsTabReason, EETStartSource, EETFinishSource,
        EETTimeSource, PracticeTimeSingleCourseReason, QualifierCutLiftedReason,
        QualifierCutReason,
    };
    return sources;
}

// The source of the audit report a reason is listed under: the first of AuditSources it
// contains, or the empty text when none does.
inline QString AuditSourceOf(const QString &reason)
{
    for (const QString &source : AuditSources())
        if (reason.contains(source))
            return source;
    return QString();
}

} // namespace pistora
