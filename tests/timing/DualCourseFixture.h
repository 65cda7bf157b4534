#pragma once

// What the dual-course tests share: a clean program with a two-run race of numbered competitors,
// a timer set-up whose dual mapping is in force, the screen's rules wired to the recording
// outputs of the single-course tests.

#include "timing/SingleCourseFixture.h"
#include "timing/rules/DualCourseTiming.h"

namespace pistora::test {

class DualCourseTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 2;
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
        timing.SetTimerSetup(&setup);
        timing.SetOutputs(&outputs);
    }

    // n competitors with bibs 1..n, named "Racer<n>, First".
    void addCompetitors(int n)
    {
        SexType &half = Race.Sex[1];
        for (int i = 0; i < n; ++i) {
            ++half.NumberComps;
            CompetitorType &c = half.Comp[half.NumberComps];
            ClearCompetitor(c);
            c.Bib = QString::number(half.NumberComps);
            c.Name = QStringLiteral("Racer%1, First").arg(half.NumberComps);
        }
    }

    void open()
    {
        timing.FormShow(QStringLiteral("Pistora"));
        outputs.calls.clear();
    }

    // A dual impulse (1 left start, 2 left finish, 3 right start, 4 right finish) through the
    // queue, then one tick of the screen.
    void impulse(qint64 code, qint64 micro)
    {
        setup.Impulses->AddTimerInput(0, code, micro, code);
        timing.DualCourseTimerTimer();
    }
    void gate(int course, const QString &bib) { timing.EnterGateBib(course, bib); }

    CompetitorType &comp(int position) { return Race.Sex[1].Comp[position]; }
    QString action(int sequence) const
    {
        const ImpulseGrid &grid = setup.Impulses->DualGrid;
        const int row = grid.IndexOfSequence(sequence);
        return row < 0 ? QStringLiteral("<none>") : grid.Row(row).Action;
    }
    // The on-course bibs of a course, rows 7, 5, 3, 1.
    QStringList onCourse(int course) const
    {
        QStringList bibs;
        for (int row : {7, 5, 3, 1})
            bibs << timing.Course(course).OnCourseBib(row);
        return bibs;
    }
    QStringList finished(int course) const
    {
        QStringList bibs;
        const TTimingGrid &grid = timing.Course(course).FinishedGrid;
        for (int r = 1; r < grid.RowCount(); ++r)
            bibs << grid.Cell(r, 0);
        return bibs;
    }
    QStringList logs(const QString &prefix = QString()) const
    {
        QStringList found;
        for (const QString &c : outputs.only(QStringLiteral("Log ") + prefix))
            found << c.mid(4);
        return found;
    }

    TimerSetup setup;
    RecordingOutputs outputs;
    DualCourseTiming timing;
};

} // namespace pistora::test
