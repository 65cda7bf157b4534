#pragma once

// "Single Course Timing - Announcer Screen": the single-course timing screen's four lists, its
// status bar and its caption in a larger layout for the announcer's monitor. The lists are views
// on the screen's own grid models, so they follow every change; the status bar and the caption
// are copied ten times a second. It only reads the screen.

#include <QWidget>

class QGroupBox;
class QLabel;
class QTableView;
class QTimer;

namespace pistora {

class SingleCourseTiming;
class TTimingGrid;

class TSingleCourseAnnouncerForm : public QWidget {
    Q_OBJECT

public:
    explicit TSingleCourseAnnouncerForm(SingleCourseTiming &timing, QWidget *parent = nullptr);
    ~TSingleCourseAnnouncerForm() override;

    QGroupBox *StartBox = nullptr;
    QGroupBox *OnCourseBox = nullptr;
    QGroupBox *FinishedBox = nullptr;
    QGroupBox *LeadersBox = nullptr;
    QTableView *StartGrid = nullptr;
    QTableView *OnCourseGrid = nullptr;
    QTableView *FinishedGrid = nullptr;
    QTableView *LeadersGrid = nullptr;
    QLabel *StatusPanel[3] = {};
    QTimer *MirrorTimer = nullptr; // 100 ms, shown or not

    // One copy of the status bar and the caption.
    void MirrorTick();
    void FormResize();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *makeGrid(TTimingGrid &model, const QString &name);

    SingleCourseTiming &timing_;
};

} // namespace pistora
