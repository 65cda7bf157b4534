#pragma once

#include "core/base/Array1.h"
#include "core/model/RaceData.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace pistora {

// The "Officials" tab of the main window: the race officials of the current half, the two
// cross-country jury members and the judges of judged events (head judge and judges A..F with
// their functions), and the look-up panel that lists matching people of the officials list while
// a name is typed. The controls are public and carry their component names; the window's handlers
// drive them.
class TOfficialsTab : public QWidget {
    Q_OBJECT

public:
    explicit TOfficialsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Officials"); }

    // Officials: name box, number box, copy button ("Copy from other sex").
    QComboBox *tdNameBox = nullptr; // Technical Delegate
    QLineEdit *tdNumberEdit = nullptr;
    QLabel *tdFISNumberLabel = nullptr;
    QLineEdit *tdFISNumberEdit = nullptr;
    QToolButton *tdCopyButton = nullptr;
    QComboBox *refereeNameBox = nullptr; // Referee
    QLineEdit *refereeNumberEdit = nullptr;
    QToolButton *refereeCopyButton = nullptr;
    QComboBox *assistantRefNameBox = nullptr; // Assistant Ref
    QLineEdit *assistantRefNumberEdit = nullptr;
    QToolButton *assistantRefCopyButton = nullptr;
    QComboBox *chiefOfRaceNameBox = nullptr; // Chief of Race
    QLineEdit *chiefOfRaceNumberEdit = nullptr;
    QToolButton *chiefOfRaceCopyButton = nullptr;
    QComboBox *chiefOfCourseNameBox = nullptr; // Chief of Course
    QLineEdit *chiefOfCourseNumberEdit = nullptr;
    QToolButton *chiefOfCourseCopyButton = nullptr;
    QComboBox *startRefereeNameBox = nullptr; // Start Referee
    QLineEdit *startRefereeNumberEdit = nullptr;
    QToolButton *startRefereeCopyButton = nullptr;
    QComboBox *finishRefereeNameBox = nullptr; // Finish Referee
    QLineEdit *finishRefereeNumberEdit = nullptr;
    QToolButton *finishRefereeCopyButton = nullptr;
    QComboBox *courseSetterOneNameBox = nullptr; // Course Setter 1
    QLineEdit *courseSetterOneNumberEdit = nullptr;
    QToolButton *courseSetterOneCopyButton = nullptr;
    QComboBox *courseSetterTwoNameBox = nullptr; // Course Setter 2
    QLineEdit *courseSetterTwoNumberEdit = nullptr;
    QToolButton *courseSetterTwoCopyButton = nullptr;
    QComboBox *raceAdminNameBox = nullptr; // Race Administrator
    QLineEdit *raceAdminNumberEdit = nullptr;
    QToolButton *raceAdminCopyButton = nullptr;
    QComboBox *chiefOfTCNameBox = nullptr; // Chief of T + C
    QLineEdit *chiefOfTCNumberEdit = nullptr;
    QToolButton *chiefOfTCCopyButton = nullptr;
    QComboBox *packetAssemblerNameBox = nullptr;   // Packet Assembler
    QLineEdit *packetAssemblerPhoneEdit = nullptr; // its phone
    QToolButton *packetAssemblerCopyButton = nullptr;

    // Cross-country jury.
    QLabel *juryOneLabel = nullptr;
    QComboBox *juryOneNameBox = nullptr;
    QLineEdit *juryOneNumberEdit = nullptr;
    QToolButton *juryOneCopyButton = nullptr;
    QLabel *juryTwoLabel = nullptr;
    QComboBox *juryTwoNameBox = nullptr;
    QLineEdit *juryTwoNumberEdit = nullptr;
    QToolButton *juryTwoCopyButton = nullptr;

    // Judges: head judge, then A..F with name, number, function and two copy buttons each.
    QLabel *headJudgeLabel = nullptr;
    QComboBox *headJudgeNameBox = nullptr;
    QLineEdit *headJudgeNumberEdit = nullptr;
    QToolButton *headJudgeCopyButton = nullptr;
    // Judges A..F: name, number and function, the copy buttons of the name and of the function,
    // and the row captions of both.
    Array1<QComboBox *, MaxJudges> judgeNameBoxes{};
    Array1<QLineEdit *, MaxJudges> judgeNumberEdits{};
    Array1<QLineEdit *, MaxJudges> judgeFunctionEdits{};
    Array1<QToolButton *, MaxJudges> judgeCopyButtons{};
    Array1<QToolButton *, MaxJudges> judgeFunctionCopyButtons{};
    Array1<QLabel *, MaxJudges> judgeLabels{};
    Array1<QLabel *, MaxJudges> judgeFunctionLabels{};
    QLabel *judgesCaption = nullptr;        // "Judges"
    QLabel *judgeCopyCaption = nullptr;     // "Copy"
    QLabel *judgeFunctionCaption = nullptr; // "Judge Function"

    // Column captions of the national numbers (set to the list body's abbreviation).
    QLabel *officialsNumberCaption = nullptr; // officials
    QLabel *judgesNumberCaption = nullptr;    // judges

    QToolButton *copyOfficialsButton = nullptr;

    // The look-up panel, hidden until a name is typed.
    QFrame *lookupPanel = nullptr;
    QListWidget *lookupList = nullptr;

    // The officials' rows in tab order: caption, name box, number box (the packet assembler's
    // phone box), copy button.
    struct PersonRow {
        QLabel *Caption;
        QComboBox *NameBox;
        QLineEdit *NumberBox;
        QToolButton *CopyButton;
    };
    QList<PersonRow> OfficialRows() const;
    // The judges A..F: name, number, function, name copy, function copy.
    struct JudgeRow {
        QComboBox *NameBox;
        QLineEdit *NumberBox;
        QLineEdit *FunctionBox;
        QToolButton *CopyButton;
        QToolButton *CopyFunctionButton;
    };
    QList<JudgeRow> JudgeRows() const;

    // Every name box that has the look-up: officials, jury, head judge and judges.
    QList<QComboBox *> LookupNameBoxes() const;
    // The number box of a name box of this tab (the phone box for the packet assembler); nullptr
    // for a box that is not on this tab.
    QLineEdit *NumberBoxOf(const QComboBox *nameBox) const;
    // The head judge's and the judges' name boxes place the look-up panel elsewhere.
    bool IsJudgeNameBox(const QComboBox *nameBox) const;

    // The judges stand beside the officials where the tab is wide enough, else under them.
    bool JudgesBeside() const;
    // Where the look-up panel of a name box lies.
    QPoint LookupPanelPlace(const QComboBox *nameBox) const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeJudges(bool beside);
    void fitJudges();

    QList<QLabel *> officialLabels_;
    QGridLayout *grid_ = nullptr;
    // The judges' controls and their cells in a block of their own.
    struct JudgeCell {
        QWidget *Widget;
        int Row;
        int Column;
    };
    QList<JudgeCell> judgeCells_;
    int officialsRows_ = 0;
    bool judgesBeside_ = true;
    int besideWidth_ = 0;
    int underWidth_ = 0;
};

} // namespace pistora
