#pragma once

// What the report tests share: golden report files, reading back the PDFs we write with the
// poppler tools, and a sample report built on the report writer.
//
// Golden files live under tests/reports/fixtures. A deliberate change of a layout rewrites them:
// run the test binary once with PISTORA_WRITE_GOLDEN=1 (the fixtures are then written, not
// compared) and review the difference.

#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace pistora::test {

inline bool WritingGolden()
{
    return qEnvironmentVariableIntValue("PISTORA_WRITE_GOLDEN") == 1;
}

// Compares bytes with a golden fixture ("reports/fixtures/<name>"), or writes the fixture when
// asked to. A difference names its first differing line.
inline void ExpectGoldenBytes(const QString &name, const QByteArray &bytes)
{
    const QString fixture = QStringLiteral("reports/fixtures/") + name;
    if (WritingGolden()) {
        const QString path = FixturePath(fixture);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(WriteBytes(path, bytes)) << path.toStdString();
        return;
    }
    const QByteArray golden = ReadFixture(fixture);
    ASSERT_FALSE(golden.isEmpty()) << fixture.toStdString() << " is missing";
    if (bytes == golden)
        return;
    const QList<QByteArray> a = bytes.split('\n');
    const QList<QByteArray> b = golden.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray got = a.value(i), want = b.value(i);
        if (got != want) {
            ADD_FAILURE() << fixture.toStdString() << " differs at line " << i + 1 << "\n  made:   [" << got.toStdString()
                          << "]\n  golden: [" << want.toStdString() << "]";
            return;
        }
    }
}

// A report's lines against a golden text file (UTF-8, one line per report line, LF ends).
inline void ExpectGoldenLines(const QString &name, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    ExpectGoldenBytes(name, bytes);
}

// ---- PDFs read back ----

inline bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file, one text line per printed line with its blanks kept, read at the
// character pitch of the 10-point report font; pages end with a form feed.
inline QString PdfText(const QString &path)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
}

// One of the PDF's properties as pdfinfo shows it ("Pages", "Title").
inline QString PdfInfo(const QString &path, const QString &key)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// ---- A sample report ----

// A competitor list of the current half laid out as every text report is: a title block, column
// headings, rows counted against a limit of 40 lines, and a footer with the page number ending
// in the page marker; the last page is padded to the limit.
inline void WriteSampleReport(TReportWriter &report, int first, int last)
{
    const SexType &half = CurrentHalf();
    report.Clear();
    auto title = [&] {
        report.AddLine(CenterText(half.NonComp.Header.RaceName, ReportLineWidth));
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
    };
    auto headings = [&] {
        report.AddLine(QStringLiteral("  BIB  NAME                            NAT   CLUB       YB"));
        report.AddBlankLines(1);
    };
    TReportPaginator pages(report, {.Limit = 40, .FooterCode = 9});
    pages.EndPage = [](TReportPaginator &p) {
        p.Writer().AddBlankLines(1);
        p.Writer().AddLine(PadRight(QStringLiteral("SAMPLE LIST"), 70) + QString::number(p.FooterCode()) +
                           QStringLiteral(" /") + PadLeft(QString::number(p.Page()), 2));
        p.Writer().AddPageMarker();
    };
    pages.StartPage = [&](TReportPaginator &) {
        title();
        headings();
    };
    title();
    report.AddBlankLines(1);
    headings();
    pages.Begin(3);
    for (int i = first; i <= last; ++i) {
        const CompetitorType &c = half.Comp[i];
        pages.NextRow();
        report.AddLine(PadLeft(c.Bib, 5) + QStringLiteral("  ") + PadRight(c.Name, 30) + QStringLiteral("  ") +
                       PadRight(c.Team, 5) + QStringLiteral(" ") + PadRight(c.ClubQuota, 10) +
                       (c.YearOfBirth == 0 ? QStringLiteral("   ")
                                           : QStringLiteral("/%1").arg(c.YearOfBirth % 100, 2, 10, QLatin1Char('0'))));
    }
    pages.Finish();
}

} // namespace pistora::test
